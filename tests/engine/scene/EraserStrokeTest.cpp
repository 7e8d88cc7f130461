// The alpha-only eraser along a stroke: stamps merged into one pass cut exactly what stamping them one
// by one cuts, and an upright quad drawn as one run a row covers exactly the pixels of its two
// triangles, on and off the pixel grid, with either sampling, at the picture's edges too.
#include "engine/media/Texture.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelCanvas.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include "../EngineFixture.h"

#include <cmath>

namespace {

const fl::BlendFunc kEraser{fl::gl::ZERO, fl::gl::ONE_MINUS_SRC_ALPHA};

// A soft round brush like the lawn's: a solid core and an alpha ramp to the rim.
fl::Texture* softBrush(int size) {
    std::vector<uint8_t> px(std::size_t(size) * size * 4);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            uint8_t* p = &px[(std::size_t(y) * size + x) * 4];
            p[0] = 10, p[1] = 20, p[2] = 30;
            p[3] = uint8_t(std::clamp((r - d) * 40.0f, 0.0f, 255.0f));
        }
    return fl::Texture::createFromPixels(size, size, std::move(px));
}

// Opaque picture with varied colours and alphas.
void paint(fl::RenderTexture* rt) {
    std::vector<uint8_t>& px = rt->texture()->mutablePixels();
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(i * 7), px[i + 1] = uint8_t(i / 5), px[i + 2] = 99, px[i + 3] = uint8_t(160 + i % 96);
    }
}

class EraserStrokeTest : public EngineTest {};

TEST_F(EraserStrokeTest, AMergedStrokeCutsExactlyWhatStampingPointByPointCuts) {
    struct Case {
        const char* name;
        fl::PixelCanvas::Sampling sampling;
        float scale, rotation;
        uint8_t opacity;
    } cases[] = {
        {"nearest", fl::PixelCanvas::Sampling::Nearest, 1, 0, 255},
        {"bilinear", fl::PixelCanvas::Sampling::Bilinear, 1, 0, 255},
        {"half-strength", fl::PixelCanvas::Sampling::Bilinear, 1, 0, 128},
        {"window-scaled", fl::PixelCanvas::Sampling::Bilinear, 1.3f, 0, 255},
        {"turned", fl::PixelCanvas::Sampling::Nearest, 1, 30, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fl::Sprite* brush = fl::Sprite::createWithTexture(softBrush(40));
        brush->setBlendFunc(kEraser);
        brush->setScale(c.scale);
        brush->setRotation(c.rotation);
        brush->setOpacity(c.opacity);
        // A fast diagonal move, one stamp a point of travel, running off the picture's left edge.
        std::vector<fl::Vec2> stroke;
        for (int i = 0; i < 60; ++i)
            stroke.emplace_back(70.0f - float(i) * 1.37f, 30.0f + float(i) * 0.71f);
        fl::RenderTexture* merged = fl::RenderTexture::create(160, 120);
        fl::RenderTexture* single = fl::RenderTexture::create(160, 120);
        for (fl::RenderTexture* rt : {merged, single}) {
            paint(rt);
            rt->setSampling(c.sampling);
            rt->setColorMask(false, false, false, true);
        }
        const std::vector<uint8_t> before = merged->texture()->pixels();
        brush->setPosition(5, 6);
        merged->visitAt(brush, stroke);
        EXPECT_EQ(brush->position(), fl::Vec2(5, 6)) << "the brush is put back";
        for (fl::Vec2 p : stroke) {
            brush->setPosition(p);
            single->visit(brush);
        }
        const std::vector<uint8_t>& a = merged->texture()->pixels();
        const std::vector<uint8_t>& b = single->texture()->pixels();
        int cut = 0, differ = 0, colourChanged = 0;
        for (std::size_t i = 0; i < a.size(); i += 4) {
            cut += a[i + 3] != before[i + 3];
            differ += a[i + 3] != b[i + 3];
            colourChanged += a[i] != before[i] || a[i + 1] != before[i + 1] || a[i + 2] != before[i + 2];
        }
        EXPECT_GT(cut, 2000) << "the stroke cuts a band";
        EXPECT_EQ(differ, 0) << "merged and point-by-point alpha differ";
        EXPECT_EQ(colourChanged, 0);
    }
}

TEST_F(EraserStrokeTest, UprightQuadsCoverThePixelsOfTheirTwoTriangles) {
    // The same quad drawn as DrawList makes it (one run a row) and as triangles in another order
    // (drawn triangle by triangle): the pictures must match, at whole, half and odd offsets, scaled,
    // mirrored and across every edge of the canvas.
    fl::Texture* brush = softBrush(24);
    struct Spot {
        float x, y, w, h;
    } spots[] = {{10, 10, 24, 24},   {10.5f, 20.5f, 24, 24}, {3.25f, 7.75f, 24, 24}, {-9.3f, 40.2f, 24, 24},
                 {70.6f, -5.5f, 24, 24}, {80, 50, 24, 24},     {30.1f, 30.9f, 36, 12}, {50.5f, 10, -24, 24}};
    for (auto sampling : {fl::PixelCanvas::Sampling::Nearest, fl::PixelCanvas::Sampling::Bilinear}) {
        for (const Spot& s : spots) {
            SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
            fl::DrawList quad, tris;
            fl::AffineTransform at;
            at.tx = s.x, at.ty = s.y, at.a = s.w / 24, at.d = s.h / 24;
            quad.addQuad(brush, at, fl::Rect(0, 0, 24, 24), fl::Rect(0, 0, 1, 1), {255, 255, 255, 200}, kEraser);
            const uint32_t order[6] = {1, 2, 0, 1, 3, 2};
            tris.addTriangles(brush, quad.vertices().data(), 4, order, 6, kEraser);
            std::vector<uint8_t> a(96 * 64 * 4, 255), b = a;
            for (auto* px : {&a, &b}) {
                fl::PixelCanvas c(px->data(), 96, 64);
                c.setColorMask(false, false, false, true);
                c.setSampling(sampling);
                c.drawList(px == &a ? quad : tris);
            }
            int changed = 0;
            for (std::size_t i = 3; i < a.size(); i += 4)
                changed += a[i] != 255;
            EXPECT_GT(changed, 50);
            EXPECT_EQ(a, b);
        }
    }
}

} // namespace
