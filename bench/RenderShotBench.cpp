// `shot` speed: the lawn job (creatures flying, particles) run headless for 10 s of game time with one
// shot a second through the program's own shot (renderer and texture copies kept, fast compression).
// "x_real_time" is game time over wall time. In the same run each shot is also taken the plain way
// (a fresh software renderer uploading every texture, libpng's default compression):
// "plain_over_kept" is that shot's time over the program's.
#include "HeadlessGame.h"
#include "desktop/cli/Session.h"
#include "desktop/render/SoftwareTarget.h"
#include "engine/media/Texture.h"
#include "scenes/care/Grass_Cutting_View.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

constexpr int kW = 1024, kH = 768;

bool plainShot(const std::string& path) {
    desktop::SoftwareTarget target;
    std::vector<uint8_t> rgba;
    std::string why;
    if (!target.open(kW, kH, why)) return false;
    target.renderer()->renderScene(fl::Director::instance().runningScene());
    if (!target.readPixels(rgba, why)) return false;
    target.close();
    return fl::Texture::encodePngFile(path, kW, kH, rgba, why);
}

double since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_OneShotASecond(benchmark::State& state) {
    double wall = 0, kept = 0, plain = 0;
    int shots = 0, frames = 0;
    bool ok = true;
    for (auto _ : state) {
        HeadlessGame game(&Grass_Cutting_View::scene, 1);
        const std::string shot = game.dataDir + "/shot.png";
        auto t0 = std::chrono::steady_clock::now();
        for (int s = 0; s < 10; ++s) {
            game.driver.frames(60);
            frames += 60;
            auto t1 = std::chrono::steady_clock::now();
            std::string why;
            ok = desktop::shotRunningScene(shot, kW, kH, why) && ok;
            kept += since(t1);
            ++shots;
        }
        wall += since(t0);
        // The same shots the plain way, outside the timed run.
        state.PauseTiming();
        for (int s = 0; s < 3; ++s) {
            auto t1 = std::chrono::steady_clock::now();
            ok = plainShot(game.dataDir + "/plain.png") && ok;
            plain += since(t1) / 3 * 10;
        }
        desktop::releaseShotRenderer();
        state.ResumeTiming();
    }
    state.counters["x_real_time"] = (frames / 60.0) / wall;
    state.counters["ms_per_shot"] = kept / shots * 1e3;
    state.counters["plain_over_kept"] = plain / kept;
    state.counters["written"] = ok ? 1 : 0;
}
BENCHMARK(BM_OneShotASecond)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
