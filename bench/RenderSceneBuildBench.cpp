// Scene building, screen by screen, from a cold picture cache: building the screen (which decodes
// every picture it uses into its texture) against decoding the same PNG files with libpng alone
// (the plain reference: libpng's simplified reader into one buffer per picture), measured in turns in
// the same run; "build_over_decode" is the ratio. "first_frame_ms" is the frame after building: one
// game step and a full draw through the software renderer with a fresh texture cache (every picture
// uploaded), the most a window's first frame can cost. Every menu and job screen is listed.
#include "HeadlessGame.h"
#include "desktop/render/SdlRenderer.h"
#include "scenes/care/Bug_Killing_View.h"
#include "scenes/care/Crow_View.h"
#include "scenes/care/Dust_View.h"
#include "scenes/care/Grass_Cutting_View.h"
#include "scenes/care/Plant_Watering_View.h"
#include "scenes/menus/Choose_Flower.h"
#include "scenes/menus/Choose_Plant.h"
#include "scenes/menus/HelloWorld.h"
#include "scenes/menus/Level_screen.h"
#include "scenes/planting/Plant_Flower_View.h"
#include "scenes/planting/Plant_Fruit_View.h"
#include "scenes/planting/Plant_Vegetable_View.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <png.h>
#include <vector>

namespace {

double since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The picture files in the cache now, from its own listing in the log.
std::vector<std::string> cachedPictures() {
    fl::Log::clear();
    fl::TextureCache::instance().dumpCachedTextureInfo();
    std::vector<std::string> files;
    for (const std::string& l : fl::Log::lines()) {
        auto a = l.find("texture: \""), b = l.find("\" rc=");
        if (a != 0 || b == std::string::npos) continue;
        std::string name = l.substr(10, b - 10);
        if (fl::Files::exists(fl::Files::fullPath(name))) files.push_back(name); // not embedded ones
    }
    return files;
}

// libpng alone: each file read into one RGBA buffer.
bool decodeAlone(const std::vector<std::string>& files) {
    bool ok = true;
    for (const std::string& name : files) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        std::string path = fl::Files::fullPath(name);
        if (!png_image_begin_read_from_file(&image, path.c_str())) {
            ok = false;
            continue;
        }
        image.format = PNG_FORMAT_RGBA;
        void* buffer = std::malloc(PNG_IMAGE_SIZE(image));
        ok = buffer && png_image_finish_read(&image, nullptr, buffer, 0, nullptr) && ok;
        benchmark::DoNotOptimize(buffer);
        std::free(buffer);
        png_image_free(&image);
    }
    return ok;
}

template <class T> void BM_BuildScreen(benchmark::State& state) {
    double build = 1e30, decode = 1e30, firstFrame = 0;
    std::size_t pictures = 0;
    bool ok = true;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    for (auto _ : state) {
        HeadlessGame game(nullptr);
        auto t0 = std::chrono::steady_clock::now();
        fl::Scene* scene = T::scene();
        build = std::min(build, since(t0));
        std::vector<std::string> files = cachedPictures();
        pictures = files.size();
        state.PauseTiming();
        auto t1 = std::chrono::steady_clock::now();
        ok = decodeAlone(files) && ok;
        decode = std::min(decode, since(t1));
        state.ResumeTiming();
        auto t2 = std::chrono::steady_clock::now();
        fl::Director::instance().runWithScene(scene);
        game.driver.frames(1);
        {
            desktop::SdlRenderer renderer(sdl);
            renderer.renderScene(fl::Director::instance().runningScene());
        }
        firstFrame = std::max(firstFrame, since(t2));
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    state.counters["build_over_decode"] = build / decode;
    state.counters["build_ms"] = build * 1e3;
    state.counters["first_frame_ms"] = firstFrame * 1e3;
    state.counters["pictures"] = double(pictures);
    state.counters["decoded"] = ok ? 1 : 0;
}

BENCHMARK_TEMPLATE(BM_BuildScreen, HelloWorld)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_TEMPLATE(BM_BuildScreen, Level_screen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_TEMPLATE(BM_BuildScreen, Choose_Plant)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_TEMPLATE(BM_BuildScreen, Choose_Flower)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_TEMPLATE(BM_BuildScreen, Dust_View)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_TEMPLATE(BM_BuildScreen, Grass_Cutting_View)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_TEMPLATE(BM_BuildScreen, Crow_View)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_TEMPLATE(BM_BuildScreen, Bug_Killing_View)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_TEMPLATE(BM_BuildScreen, Plant_Watering_View)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_TEMPLATE(BM_BuildScreen, Plant_Flower_View)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_TEMPLATE(BM_BuildScreen, Plant_Fruit_View)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_TEMPLATE(BM_BuildScreen, Plant_Vegetable_View)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
