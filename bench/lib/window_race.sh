#!/usr/bin/env bash
# Inside an X server (xvfb-run) whose screen is the file RUN/Xvfb_screen0 (Xvfb -fbdir RUN), with
# Mesa dumping a line per presented frame into RUN/frametime_(ms) (GALLIUM_HUD_DUMP_DIR=RUN):
# runs a race program, waits until it draws all the time (the race: menus and loading screens
# draw now and then), and WARMUP seconds later marks in RUN/marks the lines of the dump where
# SECONDS of racing begin and end, and the wall time between them (a stall still going on at
# the end has no line yet). Keeps the screen half-way through as RUN/screen.png and stops
# the program. When it cannot measure, it says why on stderr and exits 1. The program's output
# goes to RUN/log.
#
#   window_race.sh RUN SECONDS WARMUP LOAD_TIMEOUT START COMMAND...
#
# START is "none", or "torcs" to click Race > Quick Race > New Race in TORCS's menus (xdotool).
set -euo pipefail
run=$1 seconds=$2 warmup=$3 load_timeout=$4 start=$5
shift 5
lib=$(cd "$(dirname "$0")" && pwd)
frames() { { wc -l <"$run/frametime_(ms)"; } 2>/dev/null || echo 0; }
fail() { echo "$*" >&2; exit 1; }

"$@" >"$run/log" 2>&1 &
pid=$!
# Some programs ignore SIGTERM while they load: a few seconds' grace, then SIGKILL.
stop() {
  kill -0 "$pid" 2>/dev/null || return 0
  kill "$pid" 2>/dev/null || true
  for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
trap stop EXIT
trap 'exit 1' TERM INT
alive() { kill -0 "$pid" 2>/dev/null || fail "the program ended $1 (see its log, $run/log)"; }

# Drawing all the time: at least 2 frames in each of three 2-second spans.
drawing() {
  local before
  for _ in 1 2 3; do
    before=$(frames)
    sleep 2
    (( $(frames) - before >= 2 )) || return 1
  done
}

# TORCS's menus act on a click that follows a move onto the button (the first one on each menu
# is where the button sits at 1280x720).
click() { xdotool mousemove 700 400 sleep 0.5 mousemove 560 136 sleep 0.5 click 1; sleep 3; }
if [[ $start == torcs ]]; then
  sleep 5
  alive "before its menus"
  click
  click
  for try in 1 2 3 4 5 6; do
    click
    drawing && break
    (( try < 6 )) || fail "its race did not start from the menus"
  done
fi

deadline=$((SECONDS + load_timeout))
until drawing; do
  alive "before its race drew"
  (( SECONDS < deadline )) || fail "no race drawn after $load_timeout s (loading or stuck; $(frames) frames)"
done
sleep "$warmup"
alive "in the warm-up"
from=$(frames) began=$(date +%s.%N)
sleep "$(awk -v s="$seconds" 'BEGIN { print s / 2 }')"
cp "$run/Xvfb_screen0" "$run/screen.xwd" 2>/dev/null || true
sleep "$(awk -v s="$seconds" 'BEGIN { print s / 2 }')"
to=$(frames) ended=$(date +%s.%N)
alive "while it was measured"
echo "$from $to $(awk -v a="$began" -v b="$ended" 'BEGIN { printf "%.3f", b - a }')" >"$run/marks"
stop
# Converted once the measurement is over, so that it takes none of the measured time.
if [[ -f $run/screen.xwd ]]; then python3 "$lib/xwd_png.py" "$run/screen.xwd" "$run/screen.png" && rm "$run/screen.xwd"; fi
