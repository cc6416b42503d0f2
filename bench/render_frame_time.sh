#!/usr/bin/env bash
# Average frame time of the window renderer under Xvfb with Mesa's software rasteriser, vsync
# off, at 1280x720, measured over the whole process (world frames, drawing and presenting):
#   1. a 40-object primitive scene;
#   2. the arena with 40 units, 20 a side (the hero, two companions and 17 allies against 20
#      enemies).
# Builds a release isekai unless ISEKAI points at one.
#   bench/render_frame_time.sh [FRAMES]      (default 300)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
frames="${1:-300}"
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

measure() {
  local name="$1"
  shift
  local result
  result="$(xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$binary" --size 1280x720 --frames "$frames" --data-dir "$saves" "$@")"
  echo "$name: $result"
  echo "$result" | sed -n "s/.*average frame \([0-9.]*\) ms.*/$name average frame ms: \1/p"
}

repeat() {  # repeat KIND COUNT: KIND,KIND,... COUNT times
  local list="$1" i
  for ((i = 1; i < $2; i++)); do list="$list,$1"; done
  echo "$list"
}

measure "objects" --demo-objects 40
# Mixed kinds so melee, ranged and casting units, projectiles and effects all show.
allies="$(repeat KingdomSwordman 9),$(repeat KingdomArcher 8)"
enemies="$(repeat Wolf 10),$(repeat KingdomSpearman 5),$(repeat KingdomMage 5)"
measure "arena40" --arena --seed 1 --allies "$allies" --enemies "$enemies"
