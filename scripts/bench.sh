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
run_bench() { # NAME [ARGS...]
    "$here/build/test/bench/$1" --benchmark_counters_tabular=false "${@:2}" 2>&1 | grep -E '^BM_' | tee -a "$out"
}
for bench in LawnBench MowingBench RenderShotBench RenderSceneBuildBench StartupBench RenderBench; do
    echo "== $bench" | tee -a "$out"
    if [[ $bench != StartupBench ]]; then
        run_bench "$bench"
        continue
    fi
    run_bench StartupBench --benchmark_filter=LaunchToFirstFrame
    # Peak memory only means something against a real window: with the dummy video driver the bare
    # window costs next to nothing. Without a display, both programs run under Xvfb (SDL's x11 driver).
    if [[ -n "${DISPLAY:-}" && "$SDL_VIDEODRIVER" != dummy ]]; then
        run_bench StartupBench --benchmark_filter=PeakMemory
    elif command -v xvfb-run >/dev/null; then
        echo "(memory: under Xvfb, SDL_VIDEODRIVER=x11)" | tee -a "$out"
        xvfb-run -a -s "-screen 0 1280x1024x24" env SDL_VIDEODRIVER=x11 \
            "$here/build/test/bench/StartupBench" --benchmark_counters_tabular=false \
            --benchmark_filter=PeakMemory 2>&1 | grep -E '^BM_' | tee -a "$out"
    else
        echo "(memory: no display and no xvfb-run: the dummy video driver, so the ratio says little)" | tee -a "$out"
        run_bench StartupBench --benchmark_filter=PeakMemory
    fi
done
