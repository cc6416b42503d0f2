#!/usr/bin/env bash
# Times a whole headless run of the game in a release build and prints its speed factor (game
# seconds per wall-clock second): full auto from stage scene 1 (the default hero with two random
# companions) until the game-over, or until the given game seconds.
# Usage: bench/run_headless.sh [game seconds, default: to the end of the run] [seed]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
limit="${1:-36000}"
seed="${2:-20240501}"
"$root/scripts/setup"
build="${BUILD_DIR:-$root/build/release}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_BUILD_TESTS=OFF \
  -DGAME_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target isekai >/dev/null

saves="$(mktemp -d)"
trap 'rm -rf "$saves"' EXIT
start=$(date +%s.%N)
line="$("$build/isekai" --headless --scene 1 --seed "$seed" --time-limit "$limit" \
  --data-dir "$saves")"
end=$(date +%s.%N)
echo "$line"
game=$(echo "$line" | sed -n 's/.* at \([0-9.]*\) s of game time.*/\1/p')
awk -v s="$game" -v a="$start" -v b="$end" 'BEGIN {
  wall = b - a
  printf "headless run: %s s of game time in %.3f s wall: %.0fx real time\n", s, wall, s / wall
}'
