#!/usr/bin/env bash
# Frames per second of the real renderer: a race ridden by the autopilot in a 1280x720 window
# under Xvfb, drawn by Mesa's software rasteriser (llvmpipe), with the cost of a frame split by
# phase (--profile: input, update, physics, draw, end; ms per frame, after 30 frames of warm-up).
# From Mesa's own frame times (GALLIUM_HUD), the frame rate as a check and the slowest 5 % of
# frames (p95_ms), leaving out the first quarter of the run (start-up). Runs with every core,
# then with one (LP_NUM_THREADS=1). Then, unless PEERS is "no", for the peers installed (Debian:
# supertuxkart, torcs; TORCS needs xdotool to start its race from the menus), the same measure
# of their computer-driven races of ten in the same window size, each beside ours in turn:
# frames per second and the slowest 5 % of frames, from Mesa's frame times, leaving out the
# start-up, and our ratios to them.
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

# Mesa's frame times of one presented frame each (ms), lines FROM to TO of the dump (default:
# leaving out the first quarter): mean frame rate and the 95th percentile.
frames() {
  local file="$1/frametime_(ms)"
  [[ -s $file ]] || { echo "- -"; return; }
  local from=${2:-$(( $(wc -l <"$file") / 4 + 1 ))} to=${3:-$(wc -l <"$file")}
  sed -n "${from},${to}p" "$file" | sort -g | awk '{ v[NR] = $1; sum += $1 } END {
    if (NR == 0 || sum <= 0) { print "- -"; exit }
    k = int(NR * 0.95); if (k < 1) k = 1
    printf "%.1f %.1f\n", NR * 1000 / sum, v[k]
  }'
}

race=(--qa-scenes --scene "$scene" --level 10 --autoplay)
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
      "$exe" "${race[@]}" --seconds "$seconds" --size 1280x720 --profile --data-dir "$work" \
      2>/dev/null | grep '^profile ')
  field() { sed -n "s/.* $1=\([0-9.]*\).*/\1/p" <<<"$line"; }
  read -r mesa p95 < <(frames "$hud")
  printf '%-8s %8s %9s %9s %9s %9s %9s %9s %10s %9s\n' "$threads" "$(field fps)" "$(field total_ms)" "$(field input_ms)" \
    "$(field update_ms)" "$(field physics_ms)" "$(field draw_ms)" "$(field end_ms)" "$mesa" "$p95"
done

# One run under Xvfb with Mesa's frame-time dump: threads (all or a count), then the command
# ({} in it stands for the dump's folder). Prints the dump's folder.
measure() {
  local threads=$1 hud
  shift
  hud=$(mktemp -d -p "$work")
  local env_threads=() args=("${@//\{\}/$hud}")
  [[ $threads == all ]] || env_threads=(LP_NUM_THREADS="$threads")
  env "${env_threads[@]}" LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe \
    GALLIUM_HUD=frametime GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_PERIOD=0 GALLIUM_HUD_DUMP_DIR="$hud" \
    xvfb-run -a -s "-screen 0 1280x720x24" "${args[@]}" >/dev/null 2>&1 || true
  echo "$hud"
}

# TORCS keeps its settings under HOME: a private one, with a 1280x720 window and a quick race
# of ten robots (berniw 1 to 10) watched from the first one's car.
torcs_home() {
  local home="$work/torcs" data=/usr/share/games/torcs
  mkdir -p "$home/.torcs"
  (cd "$data" && HOME=$home bash /usr/lib/x86_64-linux-gnu/torcs/setup_linux.sh "$home/.torcs" >/dev/null 2>&1)
  sed -i 's|name="x" val="[0-9]*"|name="x" val="1280"|; s|name="y" val="[0-9]*"|name="y" val="720"|' "$home/.torcs/config/screen.xml"
  awk '
    /<section name="Drivers">/ { print; print "      <attnum name=\"maximum number\" val=\"40\"/>"
      print "      <attstr name=\"focused module\" val=\"berniw\"/>"; print "      <attnum name=\"focused idx\" val=\"1\"/>"
      for (i = 1; i <= 10; i++) printf "      <section name=\"%d\"><attnum name=\"idx\" val=\"%d\"/><attstr name=\"module\" val=\"berniw\"/></section>\n", i, i
      skip = 1; next }
    skip && /^    <\/section>/ { skip = 0 }
    !skip { print }' "$data/config/raceman/quickrace.xml" >"$home/.torcs/config/raceman/quickrace.xml"
  echo "$home"
}

stk= torcs=
if [[ ${PEERS:-yes} != no ]]; then
  stk=$(command -v supertuxkart || ls /usr/games/supertuxkart 2>/dev/null || true)
  torcs=$(ls /usr/lib/x86_64-linux-gnu/torcs/torcs-bin 2>/dev/null || true)
fi
[[ -n $torcs ]] && ! command -v xdotool >/dev/null && { echo "frame_rate: TORCS needs xdotool (Debian: xdotool)" >&2; torcs=; }
if [[ -n $stk || -n $torcs ]]; then
  [[ -n $torcs ]] && home=$(torcs_home)
  echo
  echo "side by side, $seconds s per run (frame rate, slowest 5 % of frames in ms; ours over theirs)"
  printf '%-14s %-8s %8s %9s %12s %12s\n' program threads fps p95_ms fps_ratio p95_ratio
  for threads in all 1; do
    read -r ours ours_p95 < <(frames "$(measure "$threads" "$exe" "${race[@]}" --seconds "$seconds" --size 1280x720 --data-dir "$work")")
    printf '%-14s %-8s %8s %9s\n' ninerider "$threads" "$ours" "$ours_p95"
    peer() {
      local name=$1 fps=$2 p95=$3
      printf '%-14s %-8s %8s %9s %12s %12s\n' "$name" "$threads" "$fps" "$p95" \
        "$(awk -v a="$ours" -v b="$fps" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')" \
        "$(awk -v a="$ours_p95" -v b="$p95" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')"
    }
    if [[ -n $stk ]]; then
      read -r fps p95 < <(frames "$(measure "$threads" "$stk" -w --screensize=1280x720 --numkarts=10 --track=lighthouse \
        --profile-time="$seconds" --no-sound)")
      peer supertuxkart "$fps" "$p95"
    fi
    if [[ -n $torcs ]]; then
      hud=$(measure "$threads" "$root/bench/lib/torcs_race.sh" "$home" {} "$seconds" 5)
      if [[ -s $hud/marks ]]; then
        read -r from to <"$hud/marks"
        read -r fps p95 < <(frames "$hud" $((from + 1)) "$to")
      else
        fps=- p95=-
      fi
      peer torcs "$fps" "$p95"
    fi
  done
fi
