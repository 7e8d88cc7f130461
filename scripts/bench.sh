#!/usr/bin/env bash
# Builds Florimbo (normal build) and runs every benchmark in one go, printing each one's figures and
# keeping them in build/test/bench-results.txt. Each figure is a ratio against a plain reference
# measured in the same run (see the README's performance section).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/common.sh"
ensure_packages
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
cmake -S "$here" -B "$here/build/test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$here/build/test" -j "${JOBS:-$(nproc)}"
out="$here/build/test/bench-results.txt"
: > "$out"
for bench in LawnBench MowingBench RenderShotBench RenderSceneBuildBench StartupBench RenderBench; do
    echo "== $bench" | tee -a "$out"
    "$here/build/test/bench/$bench" --benchmark_counters_tabular=false 2>&1 | grep -E '^BM_' | tee -a "$out"
done
