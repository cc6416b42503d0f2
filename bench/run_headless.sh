#!/usr/bin/env bash
# Times a whole headless run of the game in a release build and prints its speed factor (game
# seconds per wall-clock second). Usage: bench/run_headless.sh [game seconds, default 600]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-600}"
"$root/scripts/setup"
build="${BUILD_DIR:-$root/build/release}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_BUILD_TESTS=OFF \
  -DGAME_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target isekai >/dev/null

saves="$(mktemp -d)"
trap 'rm -rf "$saves"' EXIT
start=$(date +%s.%N)
"$build/isekai" --headless --time-limit "$seconds" --data-dir "$saves" >/dev/null
end=$(date +%s.%N)
awk -v s="$seconds" -v a="$start" -v b="$end" 'BEGIN {
  wall = b - a
  printf "headless run: %s s of game time in %.3f s wall: %.0fx real time\n", s, wall, s / wall
}'
