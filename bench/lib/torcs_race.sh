#!/usr/bin/env bash
# Inside an X server (xvfb-run): starts TORCS with the settings in $1 (a HOME made by
# bench/frame_rate.sh), clicks Race > Quick Race > New Race, and once the race draws, marks in
# $2/marks the lines of Mesa's frame-time dump ($2) where $3 seconds of racing begin and end,
# after $4 seconds of the start lights.
#
#   torcs_race.sh HOME HUD_DIR SECONDS WARMUP
set -euo pipefail
home=$1 hud=$2 seconds=$3 warmup=$4
lib=/usr/lib/x86_64-linux-gnu/torcs
data=/usr/share/games/torcs
frames() { wc -l <"$hud/frametime_(ms)" 2>/dev/null || echo 0; }
# Its menus act on a click that follows a move onto the button (the first one on each menu is
# where the button sits at 1280x720).
click() { xdotool mousemove 700 400 sleep 0.5 mousemove 560 136 sleep 0.5 click 1; sleep 3; }

cd "$data"
HOME=$home LD_LIBRARY_PATH=$lib/lib "$lib/torcs-bin" -l "$home/.torcs" -L "$lib" -D "$data" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
sleep 5
click
click
# The menus draw only when something changes; a race draws all the time.
for try in 1 2 3 4 5 6; do
  click
  before=$(frames)
  sleep 3
  (( $(frames) - before > 5 )) && break
  (( try < 6 )) || { echo "torcs_race: the race did not start" >&2; exit 1; }
done
sleep "$warmup"
from=$(frames)
sleep "$seconds"
echo "$from $(frames)" >"$hud/marks"
