// Particle and lawn-brush costs: stepping and drawing a full 500-particle system, and stamping a
// 130 x 130 eraser brush into a 1024 x 768 render texture through the scene graph and the pixel
// canvas, against a plain loop doing the same alpha cut by hand (the ratio is the budget to watch).
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/media/Texture.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

fl::Texture* dotTexture() {
    std::vector<uint8_t> px(16 * 16 * 4, 255);
    return fl::Texture::createFromPixels(16, 16, std::move(px), "bench-dot");
}

fl::ParticleDescription fullSystem(fl::ParticleDescription::Mode mode) {
    fl::ParticleDescription d;
    d.valid = true;
    d.mode = mode;
    d.maxParticles = 500;
    d.duration = -1;
    d.lifespan = 2;
    d.lifespanVariance = 0.5f;
    d.angle = 90;
    d.angleVariance = 60;
    d.speed = 80;
    d.speedVariance = 20;
    d.gravity = {0, -40};
    d.radialAcceleration = 5;
    d.tangentialAcceleration = 10;
    d.maxRadius = 120;
    d.minRadius = 10;
    d.rotatePerSecond = 90;
    d.startColor = {1, 0.8f, 0.2f, 1};
    d.startColorVariance = {0.1f, 0.1f, 0.1f, 0};
    d.finishColor = {1, 1, 1, 0};
    d.startSize = 12;
    d.startSizeVariance = 4;
    d.finishSize = 4;
    d.rotationEnd = 180;
    d.sourcePositionVariance = {30, 10};
    d.texture = dotTexture();
    return d;
}

void BM_ParticleUpdate500(benchmark::State& state) {
    fl::Log::setEcho(false);
    fl::Random::seed(1);
    auto mode =
        state.range(0) ? fl::ParticleDescription::Mode::Radius : fl::ParticleDescription::Mode::Gravity;
    fl::RefPtr<fl::ParticleSystem> p(fl::ParticleSystem::createWithDescription(fullSystem(mode)));
    for (int i = 0; i < 240; ++i)
        p->update(1 / 60.0f); // fill the pool
    for (auto _ : state) {
        p->update(1 / 60.0f);
        benchmark::DoNotOptimize(p->particles().data());
    }
    state.counters["particles"] = double(p->particleCount());
    state.counters["ns_per_particle"] =
        benchmark::Counter(double(state.iterations()) * p->particleCount(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParticleUpdate500)->Arg(0)->Arg(1)->ArgName("radius")->Unit(benchmark::kMicrosecond);

void BM_ParticleDraw500(benchmark::State& state) {
    fl::Random::seed(1);
    fl::RefPtr<fl::ParticleSystem> p(
        fl::ParticleSystem::createWithDescription(fullSystem(fl::ParticleDescription::Mode::Gravity)));
    for (int i = 0; i < 240; ++i)
        p->update(1 / 60.0f);
    fl::DrawList list;
    for (auto _ : state) {
        list.clear();
        fl::buildDrawList(p.get(), list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["particles"] = double(p->particleCount());
}
BENCHMARK(BM_ParticleDraw500)->Unit(benchmark::kMicrosecond);

// The lawn brush: opaque inside a circle, soft at its rim, clear outside.
std::vector<uint8_t> brushPixels(int n) {
    std::vector<uint8_t> px(std::size_t(n) * n * 4, 0);
    float r = n / 2.0f - 1;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f);
            float a = std::fmax(0.0f, std::fmin(1.0f, (r - d) / 4));
            px[(std::size_t(y) * n + x) * 4 + 3] = uint8_t(a * 255);
        }
    return px;
}

constexpr int kBrush = 130;

// Stamp positions of a drag across the lawn, one per point of travel.
fl::Vec2 stampAt(int64_t i) {
    return {float(100 + i % 800), float(100 + (i / 800) % 500)};
}

void BM_BrushStampRenderTexture(benchmark::State& state) {
    fl::RefPtr<fl::RenderTexture> rt(fl::RenderTexture::create(1024, 768));
    rt->clear(0.3f, 0.6f, 0.2f, 1);
    fl::RefPtr<fl::Sprite> brush(
        fl::Sprite::createWithTexture(fl::Texture::createFromPixels(kBrush, kBrush, brushPixels(kBrush))));
    brush->setBlendFunc({fl::gl::ZERO, fl::gl::ONE_MINUS_SRC_ALPHA});
    int64_t i = 0;
    for (auto _ : state) {
        brush->setPosition(stampAt(i++));
        rt->begin();
        rt->setColorMask(false, false, false, true);
        rt->visit(brush.get());
        rt->setColorMask(true, true, true, true);
        rt->end();
    }
    benchmark::DoNotOptimize(rt->pixel(500, 300));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BrushStampRenderTexture)->Unit(benchmark::kMicrosecond);

// The same alpha cut written as a bare loop over the brush's pixels (axis-aligned, one texel per pixel,
// the stamp rounded to whole pixels: no filtering).
void BM_BrushStampPlainLoop(benchmark::State& state) {
    const int w = 1024, h = 768;
    std::vector<uint8_t> lawn(std::size_t(w) * h * 4, 255);
    std::vector<uint8_t> brush = brushPixels(kBrush);
    int64_t i = 0;
    for (auto _ : state) {
        fl::Vec2 at = stampAt(i++);
        int left = int(std::lround(at.x)) - kBrush / 2, top = h - (int(std::lround(at.y)) + kBrush / 2);
        for (int y = 0; y < kBrush; ++y) {
            int row = top + y;
            if (row < 0 || row >= h) continue;
            for (int x = 0; x < kBrush; ++x) {
                int col = left + x;
                if (col < 0 || col >= w) continue;
                uint8_t& a = lawn[(std::size_t(row) * w + col) * 4 + 3];
                int sa = brush[(std::size_t(y) * kBrush + x) * 4 + 3];
                a = uint8_t((a * (255 - sa) + 127) / 255);
            }
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(lawn.data());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BrushStampPlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace
