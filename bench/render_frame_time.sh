#!/usr/bin/env bash
# Average frame time of the window renderer under Xvfb with Mesa's software rasteriser, vsync
# off, at 1280x720, measured over the whole process (world frames, drawing and presenting):
#   1. a 40-object primitive scene;
#   2. the arena with 40 units, 20 a side (the hero, two companions and 17 allies against 20
#      enemies), at graphics quality 5 and 1, with llvmpipe's default threads;
#   3. the same arena with two rasteriser threads (LP_NUM_THREADS=2) and the whole program
#      pinned to two cores (taskset), at quality 5 and 1: the goal is 60 fps (16.7 ms) or more.
# Each line also gives the draw calls, triangles, models and primitives of the last frame.
# Builds a release isekai unless ISEKAI points at one.
#   bench/render_frame_time.sh [FRAMES]      (default 300)
#   CORES=4,5 bench/render_frame_time.sh     (the two cores to pin to; default 2,3)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
frames="${1:-300}"
cores="${CORES:-2,3}"
binary="${ISEKAI:-}"
if [ -z "$binary" ]; then
  build="${BUILD_DIR:-$root/build/release}"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_BUILD_TESTS=OFF \
    -DGAME_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build" -j "${JOBS:-4}" --target isekai >/dev/null
  binary="$build/isekai"
fi
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
saves="$(mktemp -d)"
trap 'rm -rf "$saves"' EXIT

measure() {  # measure NAME [PREFIX...] -- ARGS...
  local name="$1" result
  shift
  local prefix=()
  while [ "$1" != "--" ]; do
    prefix+=("$1")
    shift
  done
  shift
  result="$("${prefix[@]}" xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$binary" --size 1280x720 --frames "$frames" --data-dir "$saves" "$@")"
  echo "$name: $result"
  echo "$result" | sed -n "s/.*average frame \([0-9.]*\) ms.*/$name average frame ms: \1/p"
}

repeat() {  # repeat KIND COUNT: KIND,KIND,... COUNT times
  local list="$1" i
  for ((i = 1; i < $2; i++)); do list="$list,$1"; done
  echo "$list"
}

measure "objects" env -- --demo-objects 40
# Mixed kinds so melee, ranged and casting units, projectiles and effects all show.
allies="$(repeat KingdomSwordman 9),$(repeat KingdomArcher 8)"
enemies="$(repeat Wolf 10),$(repeat KingdomSpearman 5),$(repeat KingdomMage 5)"
arena=(--arena --seed 1 --allies "$allies" --enemies "$enemies")
for quality in 5 1; do
  measure "arena40 q$quality" env -- "${arena[@]}" --quality "$quality"
done
for quality in 5 1; do
  measure "arena40 q$quality 2 threads on cores $cores" env LP_NUM_THREADS=2 taskset -c "$cores" \
    -- "${arena[@]}" --quality "$quality"
done
