#!/usr/bin/env bash
# Peak memory of headless runs (maximum resident set size, /usr/bin/time -v): the two level-10
# races, the menu-to-race script, a still menu, and one process that rides the same race again
# and again (retried from its end screen), whose peak should not grow with the count.
#
#   bench/peak_memory.sh [RACES]    # RACES in one process, default 40
#
# BUILD=DIR picks the build folder (default build/bench, Release); NINERIDER=FILE measures that
# program instead of building one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/bench}
source "$root/bench/lib/game.sh"
release_game "$build"
races=${1:-40}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# peak NAME ARGS...: one headless run in a data folder of its own.
peak() {
  local name=$1 data="$work/$1"
  shift
  mkdir "$data"
  /usr/bin/time -v "$exe" --headless --data-dir "$data" --trace "$data/trace.jsonl" "$@" >"$data/out.txt" 2>&1
  printf '%-34s peak %6d KiB' "$name" "$(awk -F': ' '/Maximum resident set size/ {print $2}' "$data/out.txt")"
}

peak "Normal desert 10" --scene 5_GamplayDesert --level 10 --mode Normal --autoplay; echo
peak "Rage snow 10" --scene 5_GamplaySnowRoad --level 10 --mode Rage --env Snow --autoplay; echo
peak "menu to race" --input "$root/tests/menus/scripts/menu_to_race.txt" --autoplay --seconds 200; echo
peak "still menu, 20 s" --seconds 20; echo

# The autopilot wins Normal desert 1 every time; every third win the rate-us prompt comes over the
# end screen and is declined. A lost race would hold the script, so the run is capped.
again() {
  local n=$1 t=1 i
  {
    for ((i = 0; i < n; i++)); do
      echo "$t wait level_complete_screen"
      if ((i < n - 1)); then
        ((i % 3 == 2)) && echo "$((t + 12)) tap NO THANKSButton"
        echo "$((t + 13)) tap RETRYButton"
      fi
      t=$((t + 14))
    done
    echo "$t quit"
  } >"$work/again_$n.txt"
  peak "Normal desert 1, $n in one process" --scene 5_GamplayDesert --level 1 --mode Normal --autoplay \
    --input "$work/again_$n.txt" --seconds $((n * 60))
  echo "  ($(grep -c '"ev":"scene"' "$work/Normal desert 1, $n in one process/trace.jsonl") races ridden)"
}
again 1
again "$races"
