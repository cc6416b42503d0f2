#!/usr/bin/env bash
# Average frame time of the window renderer: a 40-object scene at 1280x720 under Xvfb with
# Mesa's software rasteriser, vsync off. Builds a release isekai unless ISEKAI points at one.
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
result="$(xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$binary" --size 1280x720 --demo-objects 40 --frames "$frames")"
echo "$result"
echo "$result" | sed -n 's/.*average frame \([0-9.]*\) ms.*/average frame ms: \1/p'
