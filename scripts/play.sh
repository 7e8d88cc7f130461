#!/usr/bin/env bash
# Builds Florimbo (the program and its asset pack) and starts it in a window.
# Extra arguments go to the program, e.g. scripts/play.sh --size 1280x720
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/common.sh"
ensure_packages
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLORIMBO_BUILD_TESTS=OFF \
      -DFLORIMBO_BUILD_BENCH=OFF -DFLORIMBO_BUILD_JNI=OFF >/dev/null
cmake --build "$here/build/release" --target florimbo asset_pack
exec "$here/build/release/desktop/florimbo" "$@"
