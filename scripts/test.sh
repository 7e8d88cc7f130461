#!/usr/bin/env bash
# Builds Florimbo with its asset pack and runs every test: once in a normal build, then again
# with address, leak and undefined-behaviour sanitizers, float-to-integer casts included (reusing the
# first build's asset pack). Every corpus file of the fuzz targets is replayed in both builds.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/common.sh"
ensure_packages
jobs="$(nproc)"
# No display and no sound card are needed: SDL draws in software and plays into a dummy device.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"

echo "== normal build"
cmake -S "$here" -B "$here/build/test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$here/build/test" -j "$jobs"
ctest --test-dir "$here/build/test" --output-on-failure -j "$jobs" --timeout 600

echo "== sanitizer build (address, leaks, undefined, float-cast-overflow)"
cmake -S "$here" -B "$here/build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFLORIMBO_SANITIZE=ON \
      -DFLORIMBO_BUILD_BENCH=OFF -DFLORIMBO_ASSET_DIR="$here/build/test/pack"
cmake --build "$here/build/sanitize" -j "$jobs"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" LSAN_OPTIONS="report_objects=1" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir "$here/build/sanitize" --output-on-failure -j "$jobs" --timeout 900
