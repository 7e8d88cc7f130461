// The lawn's eraser: the cutter brush (the pack's cuter_chip.png, 130 x 130) stamped into a 1024 x 768
// picture with only the alpha channel open, as the mowing job does.
// - EraserWholeStamps: stamps on the pixel grid through PixelCanvas, against a plain loop doing the
//   same alpha write over the same pixels; "over_plain" is the canvas's throughput over the loop's, and
//   "identical" says whether both pictures are the same byte for byte.
// - EraserFractionalStamps: stamps off the grid, sampled nearest (the lawn's choice) and bilinear,
//   each as a throughput ratio over whole stamps; the bilinear picture is checked against a plain
//   bilinear loop.
// - StrokeMerged: one move of a fast child (24 points of travel, one stamp a point) as one list (the
//   stamps merged, applied row by row) against the same stamps drawn one list each; "same_alpha" says
//   whether the two pictures are the same, "speedup" is the merged throughput over point by point.
// Times are the best of interleaved rounds, so both sides of each ratio see the same machine load.
#include "engine/base/Log.h"
#include "engine/media/Texture.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelCanvas.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kW = 1024, kH = 768;
const fl::BlendFunc kEraser{fl::gl::ZERO, fl::gl::ONE_MINUS_SRC_ALPHA};

struct Brush {
    fl::Texture* texture = nullptr;
    int w = 0, h = 0;
    Brush() {
        fl::Log::setEcho(false);
        texture = fl::Texture::openFile(std::string(FLORIMBO_PACK_DIR) + "/cuter_chip.png", "cuter_chip.png");
        w = texture->width();
        h = texture->height();
    }
    ~Brush() { texture->release(); }
};

// A lawn picture: opaque colours, alpha varying so that every write has work to do.
std::vector<uint8_t> lawnPicture() {
    std::vector<uint8_t> px(std::size_t(kW) * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = &px[(std::size_t(y) * kW + x) * 4];
            p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = 90, p[3] = uint8_t(128 + (x * 7 + y * 3) % 128);
        }
    return px;
}

// Bottom-left corners (window points) of stamps spread over the picture, all wholly inside it.
std::vector<fl::Vec2> spots(int n, float fx, float fy) {
    std::vector<fl::Vec2> at;
    for (int i = 0; i < n; ++i)
        at.emplace_back(float(20 + (i * 131) % 850) + fx, float(20 + (i * 71) % 600) + fy);
    return at;
}

void addStamp(fl::DrawList& list, const Brush& b, fl::Vec2 at) {
    fl::AffineTransform world;
    world.tx = at.x, world.ty = at.y;
    list.addQuad(b.texture, world, fl::Rect(0, 0, float(b.w), float(b.h)), fl::Rect(0, 0, 1, 1), {255, 255, 255, 255},
                 kEraser);
}

fl::PixelCanvas alphaCanvas(std::vector<uint8_t>& px, fl::PixelCanvas::Sampling s) {
    fl::PixelCanvas c(px.data(), kW, kH);
    c.setColorMask(false, false, false, true);
    c.setSampling(s);
    return c;
}

inline uint8_t mul255(int a, int b) {
    return uint8_t((a * b + 127) / 255);
}

// The plain loop: the brush on the pixel grid, dst alpha x (1 - brush alpha).
void plainWhole(std::vector<uint8_t>& px, const Brush& b, fl::Vec2 at) {
    const uint8_t* tex = b.texture->pixels().data();
    const int x0 = int(at.x), top = kH - int(at.y) - b.h;
    for (int j = 0; j < b.h; ++j) {
        uint8_t* d = &px[(std::size_t(top + j) * kW + x0) * 4 + 3];
        const uint8_t* t = tex + std::size_t(j) * b.w * 4 + 3;
        for (int i = 0; i < b.w; ++i)
            d[i * 4] = mul255(d[i * 4], 255 - t[i * 4]);
    }
}

// A plain bilinear loop: pixels whose centre lies in the stamp, each reading the four texels around
// its centre (clamped to the brush), weights in 1/256.
void plainBilinear(std::vector<uint8_t>& px, const Brush& b, fl::Vec2 at) {
    const uint8_t* tex = b.texture->pixels().data();
    const double left = at.x, top = double(kH) - at.y - b.h;
    const int c0 = int(std::ceil(left - 0.5)), c1 = int(std::ceil(left + b.w - 0.5));
    const int r0 = int(std::ceil(top - 0.5)), r1 = int(std::ceil(top + b.h - 0.5));
    auto alpha = [&](int x, int y) {
        return int(tex[(std::size_t(std::clamp(y, 0, b.h - 1)) * b.w + std::clamp(x, 0, b.w - 1)) * 4 + 3]);
    };
    for (int r = r0; r < r1; ++r) {
        long fy = long(std::floor((r - top) * 256 + 0.5));
        int ty = int(fy >> 8), wy = int(fy & 255);
        for (int c = c0; c < c1; ++c) {
            long fx = long(std::floor((c - left) * 256 + 0.5));
            int tx = int(fx >> 8), wx = int(fx & 255);
            int sa = (alpha(tx, ty) * (256 - wx) * (256 - wy) + alpha(tx + 1, ty) * wx * (256 - wy) +
                      alpha(tx, ty + 1) * (256 - wx) * wy + alpha(tx + 1, ty + 1) * wx * wy + 32768) >>
                     16;
            uint8_t* d = &px[(std::size_t(r) * kW + c) * 4 + 3];
            *d = mul255(*d, 255 - sa);
        }
    }
}

// Best seconds per call of each job, run in turns.
std::vector<double> bestOfTurns(const std::vector<std::function<void()>>& jobs, int rounds, int reps) {
    std::vector<double> best(jobs.size(), 1e30);
    for (int r = 0; r < rounds; ++r)
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            auto t0 = std::chrono::steady_clock::now();
            for (int k = 0; k < reps; ++k)
                jobs[j]();
            best[j] = std::min(best[j],
                               std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / reps);
        }
    return best;
}

constexpr int kStamps = 64;

void BM_EraserWholeStamps(benchmark::State& state) {
    Brush b;
    const std::vector<fl::Vec2> at = spots(kStamps, 0, 0);
    std::vector<fl::DrawList> lists(at.size());
    for (std::size_t i = 0; i < at.size(); ++i)
        addStamp(lists[i], b, at[i]);
    std::vector<uint8_t> canvasPx = lawnPicture(), plainPx = canvasPx;
    auto canvasStamps = [&] {
        fl::PixelCanvas c = alphaCanvas(canvasPx, fl::PixelCanvas::Sampling::Bilinear);
        for (const fl::DrawList& l : lists)
            c.drawList(l);
    };
    auto plainStamps = [&] {
        for (fl::Vec2 p : at)
            plainWhole(plainPx, b, p);
    };
    canvasStamps();
    plainStamps();
    state.counters["identical"] = canvasPx == plainPx ? 1 : 0;
    for (auto _ : state)
        canvasStamps();
    std::vector<double> t = bestOfTurns({canvasStamps, plainStamps}, 15, 4);
    state.counters["over_plain"] = t[1] / t[0];
    state.counters["Mpixel_per_s"] = double(kStamps) * b.w * b.h / t[0] / 1e6;
}
BENCHMARK(BM_EraserWholeStamps)->Unit(benchmark::kMicrosecond);

void BM_EraserFractionalStamps(benchmark::State& state) {
    Brush b;
    const std::vector<fl::Vec2> whole = spots(kStamps, 0, 0), part = spots(kStamps, 0.25f, 0.75f);
    std::vector<fl::DrawList> wholeLists(kStamps), partLists(kStamps);
    for (int i = 0; i < kStamps; ++i) {
        addStamp(wholeLists[i], b, whole[i]);
        addStamp(partLists[i], b, part[i]);
    }
    std::vector<uint8_t> px = lawnPicture();
    auto run = [&](const std::vector<fl::DrawList>& lists, fl::PixelCanvas::Sampling s) {
        fl::PixelCanvas c = alphaCanvas(px, s);
        for (const fl::DrawList& l : lists)
            c.drawList(l);
    };
    auto wholeStamps = [&] { run(wholeLists, fl::PixelCanvas::Sampling::Bilinear); };
    auto nearest = [&] { run(partLists, fl::PixelCanvas::Sampling::Nearest); };
    auto bilinear = [&] { run(partLists, fl::PixelCanvas::Sampling::Bilinear); };
    {
        std::vector<uint8_t> reference = lawnPicture();
        px = reference;
        bilinear();
        for (fl::Vec2 p : part)
            plainBilinear(reference, b, p);
        state.counters["identical_bilinear"] = px == reference ? 1 : 0;
    }
    for (auto _ : state)
        nearest();
    std::vector<double> t = bestOfTurns({wholeStamps, nearest, bilinear}, 15, 4);
    state.counters["nearest_over_whole"] = t[0] / t[1];
    state.counters["bilinear_over_whole"] = t[0] / t[2];
}
BENCHMARK(BM_EraserFractionalStamps)->Unit(benchmark::kMicrosecond);

void BM_StrokeMerged(benchmark::State& state) {
    Brush b;
    // One frame's move of a child mowing fast: 24 points of travel on a slant, a stamp a point, as the
    // job places them (fractional positions).
    std::vector<fl::Vec2> stroke;
    for (int i = 0; i < 24; ++i)
        stroke.emplace_back(300.0f + float(i) * 0.8f, 200.0f + float(i) * 0.6f);
    fl::DrawList merged;
    std::vector<fl::DrawList> single(stroke.size());
    for (std::size_t i = 0; i < stroke.size(); ++i) {
        addStamp(merged, b, stroke[i]);
        addStamp(single[i], b, stroke[i]);
    }
    for (auto sampling : {fl::PixelCanvas::Sampling::Nearest, fl::PixelCanvas::Sampling::Bilinear}) {
        std::vector<uint8_t> a = lawnPicture(), p = a;
        alphaCanvas(a, sampling).drawList(merged);
        fl::PixelCanvas c = alphaCanvas(p, sampling);
        for (const fl::DrawList& l : single)
            c.drawList(l);
        state.counters[sampling == fl::PixelCanvas::Sampling::Nearest ? "same_alpha_nearest" : "same_alpha_bilinear"] =
            a == p ? 1 : 0;
    }
    std::vector<uint8_t> px = lawnPicture();
    auto mergedStroke = [&] { alphaCanvas(px, fl::PixelCanvas::Sampling::Nearest).drawList(merged); };
    auto pointByPoint = [&] {
        fl::PixelCanvas c = alphaCanvas(px, fl::PixelCanvas::Sampling::Nearest);
        for (const fl::DrawList& l : single)
            c.drawList(l);
    };
    for (auto _ : state)
        mergedStroke();
    std::vector<double> t = bestOfTurns({mergedStroke, pointByPoint}, 15, 4);
    state.counters["speedup"] = t[1] / t[0];
    state.counters["stamps"] = double(stroke.size());
}
BENCHMARK(BM_StrokeMerged)->Unit(benchmark::kMicrosecond);

} // namespace
