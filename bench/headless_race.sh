#!/usr/bin/env bash
# Whole races without graphics, beside the peers: ours ridden by the autopilot (Normal desert
# level 10, Rage snow level 10) and, unless PEERS is "no", the races of ten computer drivers of
# the peers installed (Debian: torcs, `torcs -r` with ten berniw robots; supertuxkart,
# --no-graphics with three laps of ten karts). For each run: the game seconds it simulated per
# second of processor time (user and system, from /usr/bin/time) and its peak memory (maximum
# resident set). The programs take turns run after run (A B C A B C) for ROUNDS rounds; the
# medians come with our ratios to each peer, and every run with the load average at its start.
#
#   bench/headless_race.sh
#
# The game time: ours, the last line of its trace (--trace, field t); TORCS, its last "Sim Time"
# line (printed each lap, the last as the leader finishes); SuperTuxKart, the slowest kart's race
# time in its profile table.
#
# ROUNDS (default 3), TIMEOUT (600 s a run). RUNS=DIR keeps each run's folder there (the
# program's output; default: a new folder in build/bench-runs). BUILD=DIR picks the build folder
# (default build/bench, Release); NINERIDER=FILE measures that program instead of building one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/bench}
rounds=${ROUNDS:-3} limit=${TIMEOUT:-600}

source "$root/bench/lib/game.sh"
source "$root/bench/lib/peers.sh"
release_game "$build"

runs=${RUNS:-$root/build/bench-runs/headless_race-$(date -u +%Y%m%dT%H%M%S)}
mkdir -p "$runs"

programs=(normal rage)
add_peers headless_race "$runs" headless

# The game seconds a finished run simulated, from its folder; nothing when it did not say.
game_seconds() {
  local program=$1 run=$2
  case $program in
    normal | rage) tail -n 1 "$run/trace.jsonl" 2>/dev/null | sed -n 's/^{"t":\([0-9.]*\),.*/\1/p' ;;
    torcs) sed -n 's/^Sim Time: *\([0-9.]*\) \[s\].*/\1/p' "$run/log" | tail -n 1 ;;
    supertuxkart)  # rows: name, start, end, race time
      sed -n 's/.*profile: \S\+ \+[0-9]\+ \+[0-9]\+ \+\([0-9.]\+\) .*/\1/p' "$run/log" | sort -g | tail -n 1 ;;
  esac
}

# The racers of a peer's finished run (the ranks of TORCS's results, the rows of SuperTuxKart's
# profile table).
racers() {
  case $1 in
    torcs) awk '/<section name="Rank">/ { rank = 1 } /<section name="Standings">/ { rank = 0 } rank && /name="module"/ { n++ }
             END { print n + 0 }' "$(ls -t "$runs"/torcs-home/.torcs/results/*/*.xml | head -n 1)" ;;
    supertuxkart) grep -c 'profile: \S\+ \+[0-9]\+ \+[0-9]\+ \+[0-9.]\+ ' "$2/log" ;;
    *) echo 10 ;;
  esac
}

# One run of PROGRAM in ROUND: prints the game seconds per processor second and the peak memory
# (MB), or "- -" and why not.
run_headless() {
  local program=$1 run="$runs/$2-$1" command status=0
  mkdir -p "$run"
  case $program in
    normal)
      command=("$exe" --headless --scene 5_GamplayDesert --level 10 --mode Normal --autoplay
        --trace "$run/trace.jsonl" --data-dir "$run/data") ;;
    rage)
      command=("$exe" --headless --scene 5_GamplaySnowRoad --level 10 --mode Rage --env Snow --autoplay
        --trace "$run/trace.jsonl" --data-dir "$run/data") ;;
    torcs)
      command=(env -C "$torcs_data" HOME="$runs/torcs-home" LD_LIBRARY_PATH="$torcs_lib/lib" "$torcs_exe"
        -l "$runs/torcs-home/.torcs" -L "$torcs_lib" -D "$torcs_data" -r "$runs/torcs-home/.torcs/config/raceman/quickrace.xml") ;;
    supertuxkart)
      command=(env -u DISPLAY HOME="$runs/supertuxkart-home" "$stk_exe" --no-graphics --numkarts=10 --track=lighthouse
        --profile-laps=3 --no-sound --xmas=2 --easter=2) ;;
  esac
  /usr/bin/time -f "%U %S %M" -o "$run/time" timeout -s KILL "$limit" "${command[@]}" >"$run/log" 2>&1 || status=$?
  local game cpu memory
  game=$(game_seconds "$program" "$run")
  rm -f "$run/trace.jsonl"
  if (( status != 0 )); then
    (( status == 137 )) && echo "- - timed out after $limit s (log: $run/log)" || echo "- - failed with status $status (log: $run/log)"
    return
  fi
  [[ -n $game ]] || { echo "- - no game time in its output (log: $run/log)"; return; }
  read -r cpu memory < <(awk '{ print $1 + $2, $3 }' "$run/time")
  local count
  count=$(racers "$program" "$run" 2>/dev/null || echo 0)
  echo "$(awk -v g="$game" -v c="$cpu" 'BEGIN { if (c > 0) printf "%.1f", g / c; else print "-" }') $((memory / 1024))" \
    "$game s in $cpu s, $count racers"
}

echo "headless_race: ours (normal: Normal desert level 10; rage: Rage snow level 10) and the peers' races of ten, $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "$rounds rounds; runs kept in $runs"
printf '%-5s %-13s %9s %8s %6s  %s\n' round program game/cpu peak_MB load note
results="$runs/results"
: >"$results"
for round in $(seq "$rounds"); do
  for program in "${programs[@]}"; do
    load=$(load_now)
    read -r speed memory note < <(run_headless "$program" "$round")
    printf '%-5s %-13s %9s %8s %6s  %s\n' "$round" "$program" "$speed" "$memory" "$load" "$note"
    echo "$program $speed $memory $load" >>"$results"
  done
done

echo
echo "medians (game seconds per processor second, higher is better; peak memory, lower is better; ratios: ours over theirs)"
printf '%-13s %9s %8s %6s  %s\n' program game/cpu peak_MB runs load
column() { awk -v p="$1" -v c="$2" '$1 == p { print $c }' "$results" | median; }
for program in "${programs[@]}"; do
  measured=$(awk -v p="$program" '$1 == p && $2 != "-"' "$results" | wc -l)
  loads=$(awk -v p="$program" '$1 == p { print $4 }' "$results" | sort -g | sed -n '1p;$p' | paste -sd-)
  printf '%-13s %9s %8s %6s  %s\n' "$program" "$(column "$program" 2)" "$(column "$program" 3)" "$measured/$rounds" "$loads"
done
for peer in supertuxkart torcs; do
  [[ " ${programs[*]} " == *" $peer "* ]] || continue
  for ours in normal rage; do
    echo "$ours over $peer: speed $(ratio "$(column "$ours" 2)" "$(column "$peer" 2)"), peak memory $(ratio "$(column "$ours" 3)" "$(column "$peer" 3)")"
  done
done
