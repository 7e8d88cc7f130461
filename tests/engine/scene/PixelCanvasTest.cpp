// PixelCanvas: the fill rule over shared edges, the blend factor pairs, the colour mask, sampling,
// huge coordinates and off-screen layers.
#include "engine/render/PixelCanvas.h"
#include "engine/action/Grid.h"
#include "engine/base/Random.h"
#include "engine/media/Texture.h"
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>
#include <limits>

#include <cmath>
#include <vector>

namespace {

using fl::BlendFunc;
using fl::Color4B;
namespace gl = fl::gl;

struct Buffer {
    int w, h;
    std::vector<uint8_t> px;
    Buffer(int w_, int h_, Color4B fill = {0, 0, 0, 0}) : w(w_), h(h_), px(std::size_t(w_) * h_ * 4) {
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = fill.r, px[i + 1] = fill.g, px[i + 2] = fill.b, px[i + 3] = fill.a;
        }
    }
    fl::PixelCanvas canvas() { return fl::PixelCanvas(px.data(), w, h); }
    /// Window orientation: y from the bottom.
    Color4B at(int x, int y) const {
        const uint8_t* p = px.data() + (std::size_t(h - 1 - y) * w + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

fl::DrawVertex vtx(float x, float y, Color4B c, float u = 0, float v = 0) {
    return {x, y, u, v, c};
}

TEST(PixelCanvasTest, TrianglesSharingEdgesCoverEveryPixelExactlyOnce) {
    // A rectangle cut into a mesh of triangles, drawn additively with 1/255 of white: each pixel's value
    // is the number of times it was covered. Jittered meshes (seeds 1-3) have edges at any angle; the
    // aligned mesh (seed 0) puts vertices on pixel centres so that edges run through centres.
    for (uint64_t seed : {0u, 1u, 2u, 3u}) {
        fl::Random::seed(seed);
        const int cols = 7, rows = 5;
        const bool aligned = seed == 0;
        const float x0 = aligned ? 2.5f : 3.3f, y0 = aligned ? 1.5f : 2.6f, w = 42, h = 30;
        std::vector<fl::DrawVertex> v;
        for (int j = 0; j <= rows; ++j)
            for (int i = 0; i <= cols; ++i) {
                float x = x0 + w * i / cols, y = y0 + h * j / rows;
                if (!aligned && i > 0 && i < cols) x += float(fl::Random::minusOneToOne()) * 2.0f;
                if (!aligned && j > 0 && j < rows) y += float(fl::Random::minusOneToOne()) * 2.0f;
                v.push_back(vtx(x, y, {1, 1, 1, 1}));
            }
        std::vector<uint32_t> idx;
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                uint32_t a = j * (cols + 1) + i, b = a + 1, c = a + cols + 1, d = c + 1;
                if ((i + j) % 2)
                    idx.insert(idx.end(), {a, b, c, c, b, d});
                else
                    idx.insert(idx.end(), {a, b, d, a, d, c}); // both diagonals and both windings
            }
        Buffer buf(50, 40);
        buf.canvas().drawTriangles(nullptr, v.data(), idx.data(), idx.size(), {gl::ONE, gl::ONE});
        for (int y = 0; y < buf.h; ++y)
            for (int x = 0; x < buf.w; ++x) {
                float cx = x + 0.5f, cy = y + 0.5f;
                bool inside = cx > x0 && cx < x0 + w && cy > y0 && cy < y0 + h;
                bool outside = cx < x0 || cx > x0 + w || cy < y0 || cy > y0 + h;
                int covered = buf.at(x, y).a;
                if (inside)
                    ASSERT_EQ(covered, 1) << "pixel " << x << "," << y << " seed " << seed;
                else if (outside)
                    ASSERT_EQ(covered, 0) << "pixel " << x << "," << y << " seed " << seed;
                else
                    ASSERT_LE(covered, 1) << "pixel " << x << "," << y << " seed " << seed; // on the rim
            }
    }
}

TEST(PixelCanvasTest, BlendFactorPairs) {
    struct Case {
        const char* name;
        Color4B src, dst;
        BlendFunc f;
        Color4B out;
    };
    const Case cases[] = {
        {"over opaque",
         {255, 0, 0, 128},
         {0, 0, 255, 255},
         {gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA},
         {128, 0, 127, 255}},
        {"over transparent keeps colour",
         {255, 0, 0, 128},
         {0, 0, 0, 0},
         {gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA},
         {255, 0, 0, 128}},
        {"over half",
         {255, 255, 255, 255},
         {9, 9, 9, 128},
         {gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA},
         {255, 255, 255, 255}},
        {"over invisible",
         {255, 255, 255, 0},
         {9, 8, 7, 6},
         {gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA},
         {9, 8, 7, 6}},
        {"premultiplied",
         {100, 50, 0, 128},
         {200, 200, 200, 255},
         {gl::ONE, gl::ONE_MINUS_SRC_ALPHA},
         {200, 150, 100, 255}},
        {"additive",
         {200, 100, 0, 255},
         {100, 100, 100, 100},
         {gl::SRC_ALPHA, gl::ONE},
         {255, 200, 100, 255}},
        {"one one", {10, 20, 30, 40}, {1, 2, 3, 4}, {gl::ONE, gl::ONE}, {11, 22, 33, 44}},
        {"eraser", {0, 0, 0, 255}, {10, 200, 30, 255}, {gl::ZERO, gl::ONE_MINUS_SRC_ALPHA}, {0, 0, 0, 0}},
        {"half eraser",
         {0, 0, 0, 128},
         {10, 200, 30, 255},
         {gl::ZERO, gl::ONE_MINUS_SRC_ALPHA},
         {5, 100, 15, 127}},
        {"multiply", {128, 255, 0, 255}, {200, 100, 50, 255}, {gl::DST_COLOR, gl::ZERO}, {100, 100, 0, 255}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fl::PixelCanvas::blend(c.src, c.dst, c.f), c.out) << c.name;
}

TEST(PixelCanvasTest, TheColourMaskLimitsDrawingAndClearing) {
    Buffer buf(8, 8, {10, 200, 30, 255});
    fl::PixelCanvas canvas = buf.canvas();
    canvas.setColorMask(false, false, false, true);
    fl::DrawVertex v[4] = {vtx(0, 0, {0, 0, 0, 255}), vtx(4, 0, {0, 0, 0, 255}), vtx(0, 8, {0, 0, 0, 255}),
                           vtx(4, 8, {0, 0, 0, 255})};
    const uint32_t quad[6] = {0, 1, 2, 2, 1, 3};
    canvas.drawTriangles(nullptr, v, quad, 6, {gl::ZERO, gl::ONE_MINUS_SRC_ALPHA});
    EXPECT_EQ(buf.at(1, 1), (Color4B{10, 200, 30, 0}));   // alpha cut, colour kept
    EXPECT_EQ(buf.at(6, 1), (Color4B{10, 200, 30, 255})); // outside the quad
    canvas.clear({1, 2, 3, 77});
    EXPECT_EQ(buf.at(6, 6), (Color4B{10, 200, 30, 77}));
    canvas.setColorMask(true, true, true, true);
    canvas.clear({1, 2, 3, 4});
    EXPECT_EQ(buf.at(6, 6), (Color4B{1, 2, 3, 4}));
}

TEST(PixelCanvasTest, TexturesAreSampledAndTintedByTheVertexColour) {
    // A 2 x 2 picture: red, green / blue, white (rows from the top).
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    fl::Texture* tex = fl::Texture::createFromPixels(2, 2, rgba);
    tex->retain();
    auto drawQuad = [&](Buffer& buf, float size, Color4B tint, fl::PixelCanvas::Sampling s) {
        fl::PixelCanvas canvas = buf.canvas();
        canvas.setSampling(s);
        fl::DrawVertex v[4] = {vtx(0, 0, tint, 0, 1), vtx(size, 0, tint, 1, 1), vtx(0, size, tint, 0, 0),
                               vtx(size, size, tint, 1, 0)};
        const uint32_t quad[6] = {0, 1, 2, 2, 1, 3};
        canvas.drawTriangles(tex, v, quad, 6, fl::BlendFunc::alphaNonPremultiplied());
    };
    for (auto s : {fl::PixelCanvas::Sampling::Nearest, fl::PixelCanvas::Sampling::Bilinear}) {
        Buffer one(2, 2);
        drawQuad(one, 2, {255, 255, 255, 255}, s); // texel for pixel: both modes give the picture itself
        EXPECT_EQ(one.at(0, 1), (Color4B{255, 0, 0, 255}));
        EXPECT_EQ(one.at(1, 1), (Color4B{0, 255, 0, 255}));
        EXPECT_EQ(one.at(0, 0), (Color4B{0, 0, 255, 255}));
        EXPECT_EQ(one.at(1, 0), (Color4B{255, 255, 255, 255}));
    }
    Buffer tinted(2, 2);
    drawQuad(tinted, 2, {128, 255, 255, 255}, fl::PixelCanvas::Sampling::Nearest);
    EXPECT_EQ(tinted.at(1, 0), (Color4B{128, 255, 255, 255}));

    Buffer big(8, 8);
    drawQuad(big, 8, {255, 255, 255, 255}, fl::PixelCanvas::Sampling::Nearest);
    EXPECT_EQ(big.at(3, 7), (Color4B{255, 0, 0, 255})); // hard edge between red and green
    EXPECT_EQ(big.at(4, 7), (Color4B{0, 255, 0, 255}));
    drawQuad(big, 8, {255, 255, 255, 255}, fl::PixelCanvas::Sampling::Bilinear);
    Color4B mid = big.at(3, 7); // between the red and green texel centres: a mix, red heavier
    EXPECT_GT(mid.r, mid.g);
    EXPECT_GT(mid.g, 0);
    EXPECT_EQ(big.at(0, 7), (Color4B{255, 0, 0, 255})); // clamped at the edge
    tex->release();
}

TEST(PixelCanvasTest, VertexColoursShadeAcrossTheTriangle) {
    // Red at the left edge, blue at the right: the colour runs linearly across, pixel centre by centre.
    Buffer buf(10, 4);
    Color4B red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    fl::DrawVertex v[4] = {vtx(0, 0, red), vtx(10, 0, blue), vtx(0, 4, red), vtx(10, 4, blue)};
    const uint32_t quad[6] = {0, 1, 2, 2, 1, 3};
    buf.canvas().drawTriangles(nullptr, v, quad, 6, {gl::ONE, gl::ZERO});
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 4; ++y) {
            float t = (x + 0.5f) / 10;
            ASSERT_NEAR(buf.at(x, y).r, 255 * (1 - t), 1) << x << "," << y;
            ASSERT_NEAR(buf.at(x, y).b, 255 * t, 1) << x << "," << y;
        }
}

TEST(PixelCanvasTest, HugeAndOffCanvasTrianglesAreSafe) {
    Buffer buf(16, 16);
    fl::PixelCanvas canvas = buf.canvas();
    Color4B c{9, 9, 9, 255};
    const uint32_t tri[3] = {0, 1, 2};
    fl::DrawVertex far[3] = {vtx(-1e9f, -1e9f, c), vtx(1e9f, -1e9f, c), vtx(0, 1e9f, c)};
    canvas.drawTriangles(nullptr, far, tri, 3, fl::BlendFunc::alphaNonPremultiplied());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(buf.at(x, y), c);
    Buffer clean(16, 16);
    fl::DrawVertex away[3] = {vtx(1e6f, 1e6f, c), vtx(1e6f + 50, 1e6f, c), vtx(1e6f, 1e6f + 50, c)};
    fl::DrawVertex nan[3] = {vtx(0, 0, c), vtx(16, 0, c), vtx(0, std::nanf(""), c)};
    fl::DrawVertex flat[3] = {vtx(0, 0, c), vtx(8, 8, c), vtx(16, 16, c)};
    for (auto* t : {away, nan, flat})
        clean.canvas().drawTriangles(nullptr, t, tri, 3, {gl::ONE, gl::ZERO});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(clean.at(x, y), (Color4B{0, 0, 0, 0}));
}

// A particle grown to 4.5e22 points (or as far as a float goes) still fills exactly the pixels its
// edges enclose: here the left half, the edge x = 8 running through the canvas. An infinite corner
// draws nothing.
TEST(PixelCanvasTest, TrianglesReachingFarBeyondTheCanvasFillOnlyTheirSide) {
    Color4B c{9, 9, 9, 255};
    const uint32_t tri[3] = {0, 1, 2};
    for (float far : {4.5e22f, 3.0e38f}) {
        SCOPED_TRACE(far);
        Buffer buf(16, 16);
        fl::DrawVertex t[3] = {vtx(8, -far, c), vtx(8, far, c), vtx(-far, 0, c)};
        buf.canvas().drawTriangles(nullptr, t, tri, 3, {gl::ONE, gl::ZERO});
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(buf.at(x, y), (x < 8 ? c : Color4B{0, 0, 0, 0})) << x << "," << y;
    }
    Buffer clean(16, 16);
    fl::DrawVertex inf[3] = {vtx(0, 0, c), vtx(16, 0, c), vtx(0, std::numeric_limits<float>::infinity(), c)};
    clean.canvas().drawTriangles(nullptr, inf, tri, 3, {gl::ONE, gl::ZERO});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(clean.at(x, y), (Color4B{0, 0, 0, 0}));
}

TEST(PixelCanvasTest, LayersDrawOffCanvasAndComeBackThroughTheirTriangles) {
    // Paint a red square into a layer, then show only the layer's left half on a black canvas.
    Buffer buf(8, 8, {0, 0, 0, 255});
    fl::DrawList list;
    int layer = list.beginLayer({0, 0, 0, 0});
    list.addRect(fl::AffineTransform::identity(), fl::Rect(0, 0, 8, 8), {255, 0, 0, 255},
                 fl::BlendFunc::alphaNonPremultiplied());
    list.endLayer(layer);
    Color4B w{255, 255, 255, 255};
    fl::DrawVertex v[4] = {vtx(0, 0, w, 0, 1), vtx(4, 0, w, 0.5f, 1), vtx(0, 8, w, 0, 0),
                           vtx(4, 8, w, 0.5f, 0)};
    const uint32_t quad[6] = {0, 1, 2, 2, 1, 3};
    list.drawLayer(layer, v, 4, quad, 6);
    buf.canvas().drawList(list);
    EXPECT_EQ(buf.at(1, 1), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(buf.at(6, 1), (Color4B{0, 0, 0, 255})); // the layer did not draw straight onto the canvas
}

TEST(PixelCanvasTest, GridBracketsDrawTheirContentThroughTheDeformedMesh) {
    // An 8 x 8 node at (4, 4) painted half red (left) and half blue, seen through a 2 x 1 grid.
    fl::RefPtr<fl::GridBase> grid(new fl::GridBase(2, 1, fl::Size(8, 8), false));
    grid->release(); // the RefPtr holds the only reference
    fl::AffineTransform world{1, 0, 0, 1, 4, 4};
    auto draw = [&](Buffer& buf) {
        fl::DrawList list;
        list.beginGrid(grid.get(), world, 255);
        list.addRect(world, fl::Rect(0, 0, 4, 8), {255, 0, 0, 255}, fl::BlendFunc::alphaNonPremultiplied());
        list.addRect(world, fl::Rect(4, 0, 4, 8), {0, 0, 255, 255}, fl::BlendFunc::alphaNonPremultiplied());
        list.endGrid(grid.get(), world, 255);
        buf.canvas().drawList(list);
    };
    Buffer flat(16, 16, {0, 0, 0, 255});
    draw(flat); // an undeformed grid shows the picture as it is
    EXPECT_EQ(flat.at(5, 5), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(flat.at(10, 10), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(flat.at(3, 5), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(flat.at(12, 5), (Color4B{0, 0, 0, 255}));
    // Pull the middle column of vertices 2 points right: red widens to 6 points, blue narrows to 2.
    grid->vertex(1, 0).x += 2;
    grid->vertex(1, 1).x += 2;
    Buffer bent(16, 16, {0, 0, 0, 255});
    draw(bent);
    EXPECT_EQ(flat.at(8, 5), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(bent.at(8, 5), (Color4B{255, 0, 0, 255}));
    EXPECT_GT(bent.at(9, 5).r, bent.at(9, 5).b); // filtered across the stretched seam
    EXPECT_EQ(bent.at(11, 5), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(bent.at(12, 5), (Color4B{0, 0, 0, 255}));
}

TEST(PixelCanvasTest, UnscaledPicturesOffThePixelGridMatchTheGeneralSampler) {
    // Unscaled, unturned pictures take a shortcut; a picture 0.003% larger takes the general per-pixel
    // sampler. Both must agree (to one step) for every sampling, blend and mask the lawn uses.
    fl::Random::seed(9);
    std::vector<uint8_t> rgba(16 * 16 * 4);
    for (auto& b : rgba)
        b = uint8_t(fl::Random::next());
    fl::RefPtr<fl::Texture> tex(fl::Texture::createFromPixels(16, 16, rgba));
    struct Case {
        fl::Vec2 at;
        BlendFunc blend;
        bool alphaOnly;
        fl::PixelCanvas::Sampling sampling;
    };
    const BlendFunc erase{gl::ZERO, gl::ONE_MINUS_SRC_ALPHA};
    const Case cases[] = {
        {{3.3f, 2.7f}, fl::BlendFunc::alphaNonPremultiplied(), false, fl::PixelCanvas::Sampling::Bilinear},
        {{3.3f, 2.7f}, erase, true, fl::PixelCanvas::Sampling::Bilinear},
        {{5.5f, 4.0f}, erase, false, fl::PixelCanvas::Sampling::Bilinear},
        {{3.3f, 2.7f}, fl::BlendFunc::alphaNonPremultiplied(), false, fl::PixelCanvas::Sampling::Nearest},
        {{2.75f, 6.2f}, erase, true, fl::PixelCanvas::Sampling::Nearest},
    };
    for (const Case& c : cases) {
        auto draw = [&](float size) {
            Buffer buf(24, 24, {200, 150, 100, 255});
            fl::PixelCanvas canvas = buf.canvas();
            canvas.setSampling(c.sampling);
            if (c.alphaOnly) canvas.setColorMask(false, false, false, true);
            Color4B w{255, 255, 255, 255};
            float x = c.at.x, y = c.at.y;
            fl::DrawVertex v[4] = {vtx(x, y, w, 0, 1), vtx(x + size, y, w, 1, 1), vtx(x, y + size, w, 0, 0),
                                   vtx(x + size, y + size, w, 1, 0)};
            const uint32_t quad[6] = {0, 1, 2, 2, 1, 3};
            canvas.drawTriangles(tex.get(), v, quad, 6, c.blend);
            return buf;
        };
        Buffer fast = draw(16), general = draw(16 * 1.00003f);
        int changed = 0;
        for (std::size_t i = 0; i < fast.px.size(); ++i) {
            ASSERT_NEAR(fast.px[i], general.px[i], 1) << "byte " << i << " at " << c.at.x << "," << c.at.y;
            changed += fast.px[i] != Buffer(1, 1, {200, 150, 100, 255}).px[i % 4];
        }
        EXPECT_GT(changed, 200);
    }
}

} // namespace
