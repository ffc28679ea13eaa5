# What the whole-process scripts share (sourced): where the peers live, their private settings,
# and the arithmetic of interleaved rounds.

stk_exe=$(command -v supertuxkart || ls /usr/games/supertuxkart 2>/dev/null || true)
torcs_lib=/usr/lib/x86_64-linux-gnu/torcs
torcs_data=/usr/share/games/torcs
torcs_exe=$(ls "$torcs_lib/torcs-bin" 2>/dev/null || true)

# The 1-minute load average: the machine may be shared, so every figure carries it.
load_now() { cut -d' ' -f1 /proc/loadavg; }

# The median of the numbers on stdin, anything else left out; "-" when there are none.
median() {
  { grep -E '^[0-9]+(\.[0-9]+)?$' || true; } | sort -g | awk '{ v[NR] = $1 }
    END { if (!NR) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# A over B to two decimals; "-" unless both are numbers and B is not 0.
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN {
    if (a ~ /^[0-9.]+$/ && b ~ /^[0-9.]+$/ && b > 0) printf "%.2f", a / b; else print "-" }'
}

# A HOME of TORCS's own in $1: its setup script's copy of the settings, a 1280x720 window and a
# quick race of ten robots (berniw 1 to 10) watched from the first one's car, which `torcs -r`
# also runs without graphics ($1/.torcs/config/raceman/quickrace.xml).
torcs_home() {
  local home=$1
  mkdir -p "$home/.torcs"
  (cd "$torcs_data" && HOME=$home bash "$torcs_lib/setup_linux.sh" "$home/.torcs" >/dev/null 2>&1)
  sed -i 's|name="x" val="[0-9]*"|name="x" val="1280"|; s|name="y" val="[0-9]*"|name="y" val="720"|' \
    "$home/.torcs/config/screen.xml"
  awk '
    /<section name="Drivers">/ { print; print "      <attnum name=\"maximum number\" val=\"40\"/>"
      print "      <attstr name=\"focused module\" val=\"berniw\"/>"; print "      <attnum name=\"focused idx\" val=\"1\"/>"
      for (i = 1; i <= 10; i++) printf "      <section name=\"%d\"><attnum name=\"idx\" val=\"%d\"/><attstr name=\"module\" val=\"berniw\"/></section>\n", i, i
      skip = 1; next }
    skip && /^    <\/section>/ { skip = 0 }
    !skip { print }' "$torcs_data/config/raceman/quickrace.xml" >"$home/.torcs/config/raceman/quickrace.xml"
}

# A HOME of SuperTuxKart's own in $1 (its settings, and the texture cache its first start fills):
# its defaults, without the network and with dynamic lights off, as the two lowest presets of
# its options screen have them: on llvmpipe they cost half its frame rate, so a player here
# turns them off (and its window figure is then the harder one to beat).
stk_home() {
  local config=$1/.config/supertuxkart/config-0.10
  mkdir -p "$config"
  cat >"$config/config.xml" <<'XML'
<?xml version="1.0"?>
<stkconfig version="8" >
    <Video enable_dynamic_lights="false" />
    <enable_internet value="0" />
</stkconfig>
XML
}

# Adds to the array `programs` the peers PEERS names ("supertuxkart torcs" by default, "no" for
# none) that are installed, each with its HOME made in the runs' folder RUNS, and says on stderr
# which is missing. With WINDOW "window", TORCS also needs xdotool to start its race from the
# menus.
#
#   add_peers SCRIPT RUNS WINDOW
add_peers() {
  local script=$1 runs=$2 window=$3 peer
  [[ ${PEERS:-} != no ]] || return 0
  for peer in ${PEERS:-supertuxkart torcs}; do
    case $peer in
      supertuxkart)
        [[ -n $stk_exe ]] || { echo "$script: SuperTuxKart is not installed (Debian: supertuxkart); measuring without it" >&2; continue; }
        stk_home "$runs/supertuxkart-home" ;;
      torcs)
        [[ -n $torcs_exe ]] || { echo "$script: TORCS is not installed (Debian: torcs); measuring without it" >&2; continue; }
        if [[ $window == window ]] && ! command -v xdotool >/dev/null; then
          echo "$script: TORCS needs xdotool to start its race (Debian: xdotool); measuring without it" >&2
          continue
        fi
        torcs_home "$runs/torcs-home" ;;
      *) echo "$script: PEERS names \"$peer\"; the peers are supertuxkart and torcs" >&2; exit 2 ;;
    esac
    programs+=("$peer")
  done
}
