# Headless races on the autopilot, for scripts/sweep and scripts/soak (sourced, not run).

# The six race scenes, each with the mode and environment that lead to it: scene|mode|env.
RACE_SCENES=(
  "5_GamplayDesert|Normal|Desert"
  "5_GamplaySnow|Normal|Snow"
  "5_Gamplay 2|Normal|City"
  "5_GamplayDesertRoad|Rage|Desert"
  "5_GamplaySnowRoad|Rage|Snow"
  "5_GamplayRoad 2|Rage|City"
)

# Game seconds a race may take before it counts as undecided. The slowest races (two laps,
# levels 8 to 10) are decided within about five minutes of game time.
RACE_GAME_SECONDS=${RACE_GAME_SECONDS:-900}

# race_run EXE WORK WALL_LIMIT ID SCENE MODE ENV LEVEL SEED [EXTRA_ARGS...]
# Runs one race in a fresh data folder under WORK, for at most WALL_LIMIT seconds of wall time,
# and prints one tab-separated line: verdict, id, scene, mode, env, level, seed, wall seconds,
# the autopilot's result line and the extra arguments. The verdict is one of:
#   won, lost   the race was decided
#   undecided   the run ended with no result ("none yet")
#   hang        it was still running at WALL_LIMIT
#   sanitizer   AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer reported
#   crash       any other exit status but 0, or no result line at all
# The run's output stays in WORK/ID.out and WORK/ID.err unless the verdict is won or lost.
race_run() {
  local exe=$1 work=$2 limit=$3 id=$4 scene=$5 mode=$6 env=$7 level=$8 seed=$9
  shift 9
  local data="$work/$id.data" out="$work/$id.out" err="$work/$id.err"
  local start end rc=0 verdict result
  mkdir -p "$data"
  start=$(date +%s.%N)
  timeout --kill-after=10 "$limit" "$exe" --headless --autoplay --data-dir "$data" --scene "$scene" --mode "$mode" \
    --env "$env" --level "$level" --seed "$seed" --seconds "$RACE_GAME_SECONDS" "$@" >"$out" 2>"$err" || rc=$?
  end=$(date +%s.%N)
  result=$(grep -m1 '^autoplay: result: ' "$out" || true)
  if [[ $rc -eq 124 || $rc -eq 137 ]]; then
    verdict=hang
  elif grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: UndefinedBehaviorSanitizer' "$err"; then
    verdict=sanitizer
  elif [[ $rc -ne 0 || -z $result ]]; then
    verdict="crash($rc)"
  elif [[ $result == "autoplay: result: won"* ]]; then
    verdict=won
  elif [[ $result == "autoplay: result: lost"* ]]; then
    verdict=lost
  else
    verdict=undecided
  fi
  rm -rf "$data"
  if [[ $verdict == won || $verdict == lost ]]; then rm -f "$out" "$err"; fi
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%.1f\t%s\t%s\n' "$verdict" "$id" "$scene" "$mode" "$env" "$level" "$seed" \
    "$(awk "BEGIN { print $end - $start }")" "${result#autoplay: result: }" "$*"
}

# run_jobs PARALLEL FUNCTION JOBFILE: calls FUNCTION with each line of JOBFILE split on tabs,
# at most PARALLEL at a time, and prints their output lines as they finish.
run_jobs() {
  local parallel=$1 fn=$2 jobs=$3 line
  local -a fields
  while IFS= read -r line; do
    IFS=$'\t' read -r -a fields <<<"$line"
    while (($(jobs -rp | wc -l) >= parallel)); do wait -n || true; done
    "$fn" "${fields[@]}" &
  done <"$jobs"
  wait
}
