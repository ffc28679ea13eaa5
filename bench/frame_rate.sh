#!/usr/bin/env bash
# Frames per second of the real renderer, beside the peers: a race ridden by the autopilot
# (level 10) in a 1280x720 window under Xvfb, drawn by Mesa's software rasteriser (llvmpipe),
# with every core and with one (LP_NUM_THREADS=1); and, unless PEERS is "no", the computer-driven
# races of ten of the peers installed (Debian: supertuxkart; torcs, with xdotool to start its
# race from the menus) in the same window and Mesa settings. Every program is measured the same
# way, from Mesa's own frame times (GALLIUM_HUD): once it draws its race, WARMUP seconds of
# racing are left out and the next SECONDS measured, for the frame rate (the frames presented
# over the wall time) and the slowest 5 % of frames (p95_ms). After a run of each that fills
# the caches, the programs take turns run after run (A B C A B C) for ROUNDS rounds; the
# medians come with our ratios to each peer, and every run with the load average at its start.
# Ours runs unpaced (--profile), as the peers do, and so also gives the average cost of each
# phase of its frames (ms per frame: input, update, physics, draw, end).
#
#   bench/frame_rate.sh [SCENE [SECONDS]]    default: the desert race, 20 s measured
#
# ROUNDS (default 3), WARMUP (30 s), LOAD_TIMEOUT (300 s, from the start to the race drawing).
# RUNS=DIR keeps each run's folder there (the program's log, Mesa's frame times, the screen
# half-way through the measured seconds as screen.png; default: a new folder in build/bench-runs).
# BUILD=DIR picks the build folder (default build/bench, Release); NINERIDER=FILE measures that
# program instead of building one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/bench}
scene=${1:-5_GamplayDesert}
seconds=${2:-20}
rounds=${ROUNDS:-3} warmup=${WARMUP:-30} load_timeout=${LOAD_TIMEOUT:-300}

source "$root/bench/lib/game.sh"
source "$root/bench/lib/peers.sh"
release_game "$build"

runs=${RUNS:-$root/build/bench-runs/frame_rate-$(date -u +%Y%m%dT%H%M%S)}
mkdir -p "$runs"
if ! "$exe" --headless --qa-scenes --scene "$scene" --seconds 0 --data-dir "$runs/scene-check" >/dev/null 2>"$runs/scene-check.log"; then
  echo "frame_rate: $exe cannot start \"$scene\":" >&2
  cat "$runs/scene-check.log" >&2
  exit 2
fi

programs=(ninerider)
add_peers frame_rate "$runs" window

# The frames presented in the measured seconds, from lines FROM to TO of Mesa's frame-time dump
# (ms, a line per frame) over the wall time they took: the frame rate and the 95th percentile
# of the frame times.
frames() {
  sed -n "$2,$3p" "$1/frametime_(ms)" | sort -g | awk -v wall="$4" '{ v[NR] = $1 } END {
    if (wall <= 0) { print "- -"; exit }
    if (NR == 0) { print "0.0 - no frame presented in the measured seconds"; exit }
    k = int(NR * 0.95); if (k < 1) k = 1
    printf "%.1f %.1f\n", NR / wall, v[k]
  }'
}

# One run of PROGRAM with THREADS (all or a count) in ROUND: prints the frame rate and the
# slowest 5 % of frames, or "- -" and why not.
run_window() {
  local program=$1 threads=$2 run="$runs/$3-$2-$1" start=none command
  mkdir -p "$run"
  case $program in
    ninerider)
      command=("$exe" --qa-scenes --scene "$scene" --level 10 --autoplay --size 1280x720 --profile --data-dir "$run/data") ;;
    # --anisotropic=0: every preset of its options screen filters textures anisotropically (2x
    # at the lowest), which llvmpipe does at about a frame a second with stalls of many seconds;
    # its command line is the only way to turn it off. --race-now skips the start lights; the
    # race is stopped, not left to count --profile-time.
    supertuxkart)
      command=(env HOME="$runs/supertuxkart-home" "$stk_exe" -w --screensize=1280x720 --numkarts=10 --track=lighthouse
        --race-now --profile-time=100000 --anisotropic=0 --no-sound --xmas=2 --easter=2) ;;
    torcs)
      command=(env -C "$torcs_data" HOME="$runs/torcs-home" LD_LIBRARY_PATH="$torcs_lib/lib" "$torcs_exe"
        -l "$runs/torcs-home/.torcs" -L "$torcs_lib" -D "$torcs_data")
      start=torcs ;;
  esac
  local env_threads=() status=0
  [[ $threads == all ]] || env_threads=(LP_NUM_THREADS="$threads")
  env "${env_threads[@]}" LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe MESA_SHADER_CACHE_DIR="$runs/mesa-shader-cache" \
      GALLIUM_HUD=frametime GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_PERIOD=0 GALLIUM_HUD_DUMP_DIR="$run" \
      timeout -k 10 $((load_timeout + warmup + seconds + 120)) \
      xvfb-run -a -e "$run/xvfb.log" -s "-screen 0 1280x720x24 -fbdir $run" \
      "$root/bench/lib/window_race.sh" "$run" "$seconds" "$warmup" "$load_timeout" "$start" "${command[@]}" \
      2>"$run/why" || status=$?
  rm -f "$run/Xvfb_screen0"
  if [[ -s $run/marks ]]; then
    local from to wall
    read -r from to wall <"$run/marks"
    frames "$run" $((from + 1)) "$to" "$wall"
  elif (( status == 124 || status == 137 )); then
    echo "- - timed out (log: $run/log)"
  elif [[ -s $run/why ]]; then
    echo "- - $(tail -n 1 "$run/why")"
  else
    echo "- - failed with status $status (log: $run/log, $run/xvfb.log)"
  fi
}

echo "frame_rate: $scene level 10 and the peers' races of ten, 1280x720, llvmpipe under Xvfb, $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "$rounds rounds; each run leaves out $warmup s of racing, then measures $seconds s; runs kept in $runs"
printf '%-5s %-7s %-13s %7s %7s %6s  %s\n' round threads program fps p95_ms load note
# A first start fills caches, which start empty in the runs' folder (Mesa's compiled shaders for
# every program, SuperTuxKart's textures), and stalls its race while it does: so each program
# runs once before the rounds, not counted.
for program in "${programs[@]}"; do
  load=$(load_now)
  read -r fps p95 note < <(run_window "$program" all 0)
  printf '%-5s %-7s %-13s %7s %7s %6s  %s\n' 0 all "$program" "$fps" "$p95" "$load" "warm-up, not counted${note:+; $note}"
done
results="$runs/results"
: >"$results"
for round in $(seq "$rounds"); do
  for threads in all 1; do
    for program in "${programs[@]}"; do
      load=$(load_now)
      read -r fps p95 note < <(run_window "$program" "$threads" "$round")
      printf '%-5s %-7s %-13s %7s %7s %6s  %s\n' "$round" "$threads" "$program" "$fps" "$p95" "$load" "$note"
      echo "$threads $program $fps $p95 $load" >>"$results"
    done
  done
done

echo
echo "medians (ratios: ours over theirs; fps higher is better, p95_ms lower is better)"
printf '%-7s %-13s %7s %7s %9s %9s %6s  %s\n' threads program fps p95_ms fps_ratio p95_ratio runs load
for threads in all 1; do
  column() { awk -v t="$threads" -v p="$1" -v c="$2" '$1 == t && $2 == p { print $c }' "$results" | median; }
  ours=$(column ninerider 3) ours_p95=$(column ninerider 4)
  for program in "${programs[@]}"; do
    fps=$(column "$program" 3) p95=$(column "$program" 4)
    measured=$(awk -v t="$threads" -v p="$program" '$1 == t && $2 == p && $3 != "-"' "$results" | wc -l)
    loads=$(awk -v t="$threads" -v p="$program" '$1 == t && $2 == p { print $5 }' "$results" | sort -g | sed -n '1p;$p' | paste -sd-)
    if [[ $program == ninerider ]]; then
      printf '%-7s %-13s %7s %7s %9s %9s %6s  %s\n' "$threads" "$program" "$fps" "$p95" "" "" "$measured/$rounds" "$loads"
    else
      printf '%-7s %-13s %7s %7s %9s %9s %6s  %s\n' "$threads" "$program" "$fps" "$p95" "$(ratio "$ours" "$fps")" \
        "$(ratio "$ours_p95" "$p95")" "$measured/$rounds" "$loads"
    fi
  done
done

echo
echo "ninerider, average cost of a frame's phases over each run (ms; medians of the runs)"
printf '%-7s %8s %9s %9s %9s %9s %9s %9s\n' threads fps frame_ms input update physics draw end
for threads in all 1; do
  row=("$threads")
  for key in fps total_ms input_ms update_ms physics_ms draw_ms end_ms; do
    row+=("$(for round in $(seq "$rounds"); do
      sed -n "s/^profile .* $key=\([0-9.]*\).*/\1/p" "$runs/$round-$threads-ninerider/log" 2>/dev/null
    done | median)")
  done
  printf '%-7s %8s %9s %9s %9s %9s %9s %9s\n' "${row[@]}"
done
