#!/usr/bin/env bash
# Frames per second of the real renderer: a scene in a 1280x720 window under Xvfb, drawn by
# Mesa's software rasteriser (llvmpipe), with the cost of a frame split by phase (--profile:
# input, update, physics, draw, end; ms per frame, after 30 frames of warm-up), and from Mesa's
# own frame times (GALLIUM_HUD) the frame rate as a check and the slowest 5 % of frames (p95_ms),
# leaving out the first quarter of the run (start-up). Runs with every core, then with one
# (LP_NUM_THREADS=1). Then, when SuperTuxKart is installed (Debian: supertuxkart) and PEERS is
# not "no", the same measure of its AI-driven race (--profile-time) in the same window size
# beside ours. bench/README.md says how to measure TORCS.
#
#   bench/frame_rate.sh [SCENE [SECONDS]]    default: the desert race, 20 s of wall time per run
#
# BUILD=DIR picks the build folder (default build/bench, Release); NINERIDER=FILE measures that
# program instead of building one. Until the race scenes are
# registered, an unknown scene falls back to the QA scene (qa_controls), and says so.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/bench}
scene=${1:-5_GamplayDesert}
seconds=${2:-20}

source "$root/bench/lib/game.sh"
release_game "$build"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$exe" --headless --qa-scenes --scene "$scene" --seconds 0 --data-dir "$work" >/dev/null 2>&1; then
  echo "frame_rate: no scene \"$scene\" yet; measuring qa_controls instead" >&2
  scene=qa_controls
fi

# Mesa's frame times of one presented frame each (ms): mean frame rate and the 95th percentile,
# leaving out the first quarter of the frames.
frames() {
  local file="$1/frametime_(ms)"
  [[ -s $file ]] || { echo "- -"; return; }
  local from=$(( $(wc -l <"$file") / 4 + 1 ))
  tail -n +"$from" "$file" | sort -g | awk '{ v[NR] = $1; sum += $1 } END {
    if (NR == 0 || sum <= 0) { print "- -"; exit }
    k = int(NR * 0.95); if (k < 1) k = 1
    printf "%.1f %.1f\n", NR * 1000 / sum, v[k]
  }'
}

echo "scene $scene, 1280x720, llvmpipe under Xvfb, $seconds s per run"
printf '%-8s %8s %9s %9s %9s %9s %9s %9s %10s %9s\n' threads fps frame_ms input update physics draw end mesa_fps p95_ms
for threads in all 1; do
  hud="$work/hud-$threads"
  mkdir -p "$hud"
  env_threads=()
  [[ $threads == all ]] || env_threads=(LP_NUM_THREADS="$threads")
  line=$(env "${env_threads[@]}" LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe \
      GALLIUM_HUD=frametime GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_PERIOD=0 GALLIUM_HUD_DUMP_DIR="$hud" \
      xvfb-run -a -s "-screen 0 1280x720x24" \
      "$exe" --qa-scenes --scene "$scene" --seconds "$seconds" --size 1280x720 --profile --data-dir "$work" \
      2>/dev/null | grep '^profile ')
  field() { sed -n "s/.* $1=\([0-9.]*\).*/\1/p" <<<"$line"; }
  read -r mesa p95 < <(frames "$hud")
  printf '%-8s %8s %9s %9s %9s %9s %9s %9s %10s %9s\n' "$threads" "$(field fps)" "$(field total_ms)" "$(field input_ms)" \
    "$(field update_ms)" "$(field physics_ms)" "$(field draw_ms)" "$(field end_ms)" "$mesa" "$p95"
done

# One run under Xvfb with Mesa's frame-time dump: threads (all or a count), then the command.
measure() {
  local threads=$1 hud
  shift
  hud=$(mktemp -d -p "$work")
  local env_threads=()
  [[ $threads == all ]] || env_threads=(LP_NUM_THREADS="$threads")
  env "${env_threads[@]}" LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe \
    GALLIUM_HUD=frametime GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_PERIOD=0 GALLIUM_HUD_DUMP_DIR="$hud" \
    xvfb-run -a -s "-screen 0 1280x720x24" "$@" >/dev/null 2>&1 || true
  frames "$hud"
}

stk=
[[ ${PEERS:-yes} == no ]] || stk=$(command -v supertuxkart || ls /usr/games/supertuxkart 2>/dev/null || true)
if [[ -n $stk ]]; then
  echo
  echo "side by side, $seconds s per run (frame rate, slowest 5 % of frames in ms)"
  printf '%-14s %-8s %8s %9s\n' program threads fps p95_ms
  for threads in all 1; do
    read -r fps p95 < <(measure "$threads" "$exe" --qa-scenes --scene "$scene" --seconds "$seconds" --size 1280x720 --data-dir "$work")
    printf '%-14s %-8s %8s %9s\n' ninerider "$threads" "$fps" "$p95"
    read -r fps p95 < <(measure "$threads" "$stk" -w --screensize=1280x720 --numkarts=10 --track=lighthouse \
      --profile-time="$seconds" --no-sound)
    printf '%-14s %-8s %8s %9s\n' supertuxkart "$threads" "$fps" "$p95"
  done
fi
