// Start-up and memory.
// LaunchToFirstFrame: launch to the first frame in a window, the program (window mode, the splash screen)
// against a bare SDL program that opens a window and shows one PNG (the splash picture), each ended at
// its first present by a preloaded shim. Run in turns, medians of 15 launches each:
// "over_bare" is the ratio of the two; "splash_on_first_present" is the share of lit pixels in the
// program's first frame (0 when it shows black); "peak_kib" and "bare_peak_kib" are the peak memory of
// each process at that frame.
// PeakMemory/<screen>: the program in a window, driven by a script from the splash through the menus
// to a busy job screen (the lawn: creatures, particles, the lawn picture; the crows, watering,
// clean-up and bug spraying) and a few drags or taps there, against the bare program run to its end;
// "over_bare" is the ratio of their peak resident memory. The video and audio drivers are whatever
// the environment says; the label names the video driver. scripts/bench.sh runs these under Xvfb
// (SDL's x11 driver) when there is no display, so that both programs pay for a real window.
#include "FreshFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Launch {
    double seconds = 0;
    double lit = 0;
    long peakKib = 0;
    bool ok = false;
};

Launch launch(const std::vector<std::string>& args, const std::string& outFile) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string("LD_PRELOAD=") + FIRST_PRESENT);
    env.push_back("FLORIMBO_FIRST_PRESENT_OUT=" + outFile);
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    std::remove(outFile.c_str());
    Launch r;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return r;
    int status = 0;
    waitpid(pid, &status, 0);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::ifstream in(outFile);
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && bool(in >> r.lit >> r.peakKib);
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
    const std::string dir = freshFolder("florimbo-startup");
    if (dir.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::vector<std::string> program = {FLORIMBO_PROGRAM, "--data-dir", dir, "--size", "1024x768"};
    const std::vector<std::string> bare = {BARE_WINDOW, std::string(FLORIMBO_PACK_DIR) + "/splash_plimbart_landscape.png"};
    std::vector<double> ours, plain;
    double lit = 1;
    long peak = 0, barePeak = 0;
    bool ok = true;
    for (auto _ : state) {
        for (int i = 0; i < 15; ++i) {
            Launch a = launch(program, dir + "/first.txt");
            Launch b = launch(bare, dir + "/bare.txt");
            ok = ok && a.ok && b.ok;
            ours.push_back(a.seconds);
            plain.push_back(b.seconds);
            lit = std::min(lit, a.lit);
            peak = std::max(peak, a.peakKib);
            barePeak = std::max(barePeak, b.peakKib);
        }
    }
    std::filesystem::remove_all(dir);
    if (!ok) state.SkipWithError("a launch did not reach its first frame");
    state.counters["program_ms"] = median(ours) * 1e3;
    state.counters["bare_ms"] = median(plain) * 1e3;
    state.counters["over_bare"] = median(ours) / median(plain);
    state.counters["splash_on_first_present"] = lit;
    state.counters["peak_kib"] = double(peak);
    state.counters["bare_peak_kib"] = double(barePeak);
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

// Peak resident memory (KiB) of a program run to its end; -1 if it failed.
long peakOfRun(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    struct rusage use {};
    if (wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return use.ru_maxrss;
}

// The way from the level list to each busy screen: pages turned with the arrow (724, 91), then the
// tile on the left (271, 371) or the right (782, 371); after the job screen opens, what a child does
// (at the crows: night, then rain, with their pictures and sounds).
struct Screen {
    const char* pages;
    const char* tile;
    const char* play;
};

long peakOfScreen(const std::string& dir, const Screen& screen) {
    {
        std::ofstream script(dir + "/screen.txt");
        script << "wait 1\ntap 538 203\nwait 3\ntap 530 227\nwait 4\n" << screen.pages << screen.tile
               << "wait 4\n" << screen.play << "wait 2\nquit\n";
    }
    return peakOfRun({FLORIMBO_PROGRAM, "--data-dir", dir, "--size", "1024x768", "--seed", "1", "--script",
                      dir + "/screen.txt"});
}

const char* videoDriver() {
    const char* d = std::getenv("SDL_VIDEODRIVER");
    return d && *d ? d : "default";
}

void BM_PeakMemory(benchmark::State& state, Screen screen) {
    const std::string dir = freshFolder("florimbo-memory");
    if (dir.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    long program = 0, bare = 0;
    for (auto _ : state) {
        program = std::max(program, peakOfScreen(dir, screen));
        bare = std::max(bare, peakOfRun({BARE_WINDOW, std::string(FLORIMBO_PACK_DIR) + "/splash_plimbart_landscape.png"}));
    }
    std::filesystem::remove_all(dir);
    if (program <= 0 || bare <= 0) state.SkipWithError("a run failed");
    state.counters["peak_kib"] = double(program);
    state.counters["bare_peak_kib"] = double(bare);
    state.counters["over_bare"] = double(program) / double(bare);
    // With the dummy driver the bare window costs next to nothing, so the ratio says little there.
    state.SetLabel(std::string("video driver ") + videoDriver());
}
BENCHMARK_CAPTURE(BM_PeakMemory, Lawn, Screen{"tap 724 91\nwait 2.5\n", "tap 782 371\n",
                                              "drag 900 200 300 300 1\ndrag 300 300 900 500 1\n"})
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PeakMemory, Crows, Screen{"", "tap 271 371\n", "tap 810 53\nwait 3\ntap 950 53\nwait 2\n"})
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PeakMemory, Watering, Screen{"tap 724 91\nwait 2.5\n", "tap 271 371\n",
                                                  "drag 900 600 500 400 1\ndrag 500 400 300 400 1\n"})
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PeakMemory, CleanUp, Screen{"tap 724 91\nwait 1.5\ntap 724 91\nwait 1.5\n", "tap 271 371\n",
                                                 "drag 370 365 200 420 0.5\nwait 1\ndrag 355 520 200 420 0.5\n"})
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PeakMemory, Bugs, Screen{"tap 724 91\nwait 1.5\ntap 724 91\nwait 1.5\n", "tap 782 371\n",
                                              "drag 900 600 500 400 1\ndrag 500 400 300 300 1\n"})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
