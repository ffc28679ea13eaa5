#!/usr/bin/env bash
# The cores a still main menu keeps busy: the processor time (user and system, /usr/bin/time)
# of SECONDS of the main menu in a 1280x720 window on Mesa's llvmpipe under Xvfb, over the wall
# time, for ROUNDS runs, each with the load average at its start, and their median.
#
#   bench/still_menu.sh
#
# MENU_SECONDS (default 20), ROUNDS (default 3). RUNS=DIR keeps each run's folder there (default: a
# new folder in build/bench-runs). BUILD=DIR picks the build folder (default build/bench,
# Release); NINERIDER=FILE measures that program instead of building one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/bench}
seconds=${MENU_SECONDS:-20}
rounds=${ROUNDS:-3}

source "$root/bench/lib/game.sh"
source "$root/bench/lib/peers.sh"
release_game "$build"

runs=${RUNS:-$root/build/bench-runs/still_menu-$(date -u +%Y%m%dT%H%M%S)}
mkdir -p "$runs"
echo "still_menu: $seconds s of the main menu, 1280x720, llvmpipe under Xvfb, $(date -u '+%Y-%m-%d %H:%M UTC'); runs kept in $runs"
printf '%-5s %7s %7s %7s %6s  %s\n' round cpu_s wall_s cores load note
for round in $(seq "$rounds"); do
  run="$runs/$round" status=0
  mkdir -p "$run"
  load=$(load_now)
  LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe \
    timeout -k 10 $((seconds + 120)) xvfb-run -a -e "$run/xvfb.log" -s "-screen 0 1280x720x24" \
    /usr/bin/time -f "%U %S %e" -o "$run/time" \
    "$exe" --scene 0_MainMenu --seconds "$seconds" --size 1280x720 --data-dir "$run/data" >"$run/log" 2>&1 || status=$?
  if (( status == 0 )) && [[ -s $run/time ]]; then
    read -r cpu wall < <(awk '{ print $1 + $2, $3 }' "$run/time")
    cores=$(awk -v c="$cpu" -v w="$wall" 'BEGIN { printf "%.2f", c / w }')
    printf '%-5s %7s %7s %7s %6s\n' "$round" "$cpu" "$wall" "$cores" "$load"
    echo "$cores" >>"$runs/cores"
  else
    printf '%-5s %7s %7s %7s %6s  %s\n' "$round" - - - "$load" "failed with status $status (log: $run/log, $run/xvfb.log)"
  fi
done
echo "median: $(median <"$runs/cores" 2>/dev/null || echo -) cores busy"
