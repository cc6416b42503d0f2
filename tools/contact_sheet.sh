#!/usr/bin/env bash
# The contact sheet of the unit models: every kind standing and at the hit of its attack, with
# its name, in one PNG (docs/images/models.png, shown in docs/content.md). Renders offscreen
# with Mesa's software rasteriser under a private Xvfb; the same data gives the same picture.
#   tools/contact_sheet.sh [OUT.png] [extra isekai flags, e.g. --kinds Wolf,Bear --cell 256]
# Builds a release isekai unless ISEKAI points at one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/docs/images/models.png}"
shift || true
binary="${ISEKAI:-}"
if [ -z "$binary" ]; then
  build="${BUILD_DIR:-$root/build/release}"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_BUILD_TESTS=OFF \
    -DGAME_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build" -j "${JOBS:-4}" --target isekai >/dev/null
  binary="$build/isekai"
fi
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1280x1024x24" "$binary" --content "$root/data" --model-sheet "$out" \
  --cell 128 --columns 6 "$@"
