# The game program a benchmark script measures: $NINERIDER when set, else a Release build of it
# in the folder given (made first). Sets exe.
release_game() {
  exe=${NINERIDER:-}
  [[ -n $exe ]] && return
  "$root/scripts/setup"
  cmake -S "$root" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNR_TESTS=OFF >/dev/null
  cmake --build "$1" --target ninerider >/dev/null
  exe="$1/app/ninerider"
}
