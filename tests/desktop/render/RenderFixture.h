// Render test fixture: a running director (EngineTest) and an SdlRenderer on SDL's software renderer
// over a 1024 x 768 surface, so one design point is one pixel. Pixels are read back by design point
// (origin bottom left) and compared per channel within a stated tolerance.
#pragma once

#include "desktop/render/SoftwareTarget.h"
#include "engine/EngineFixture.h"
#include "engine/media/Texture.h"

#include <SDL.h>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace rendertest {

struct Rgb {
    int r, g, b;
};
inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
    return o << "(" << c.r << "," << c.g << "," << c.b << ")";
}
inline bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

/// A 2 x 2 quadrant picture (each quadrant `half` pixels): red top left, green top right, blue bottom
/// left, white bottom right. Not autoreleased: the test owns it.
inline fl::Texture* quadrantTexture(int half = 32) {
    int n = half * 2;
    std::vector<uint8_t> px(static_cast<std::size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &px[(static_cast<std::size_t>(y) * n + x) * 4];
            bool right = x >= half, bottom = y >= half;
            Rgb c = !bottom ? (right ? Rgb{0, 255, 0} : Rgb{255, 0, 0})
                            : (right ? Rgb{255, 255, 255} : Rgb{0, 0, 255});
            p[0] = uint8_t(c.r), p[1] = uint8_t(c.g), p[2] = uint8_t(c.b), p[3] = 255;
        }
    fl::Texture* t = fl::Texture::createFromPixels(n, n, std::move(px), "quadrants");
    t->retain();
    return t;
}

class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        open(1024, 768);
    }
    void TearDown() override {
        close();
        EngineTest::TearDown();
    }
    void open(int w, int h) {
        std::string why;
        ASSERT_TRUE(target.open(w, h, why)) << why;
        surface = target.surface();
        sdl = target.sdl();
        renderer = target.renderer();
    }
    void close() {
        target.close();
        surface = nullptr;
        sdl = nullptr;
        renderer = nullptr;
    }
    /// Draws the tree under `root` (the running scene by default) and reads the picture back.
    void draw(const fl::Node* root = nullptr) {
        renderer->renderScene(root ? root : fl::Director::instance().runningScene());
        std::string why;
        ASSERT_TRUE(target.readPixels(pixels, why)) << why;
    }
    /// The colour at a design point of the last drawing.
    Rgb at(float x, float y) const {
        int px = static_cast<int>(x * surface->w / 1024.0f),
            py = static_cast<int>((768 - y) * surface->h / 768.0f);
        px = std::clamp(px, 0, surface->w - 1);
        py = std::clamp(py, 0, surface->h - 1);
        const uint8_t* p = &pixels[(static_cast<std::size_t>(py) * surface->w + px) * 4];
        return {p[0], p[1], p[2]};
    }

    desktop::SoftwareTarget target;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    desktop::SdlRenderer* renderer = nullptr;
    std::vector<uint8_t> pixels;
};

/// The colours of the quadrant picture (and black), and how far a drawn channel may be from them.
constexpr int kTolerance = 3;
const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

/// A render test holding the quadrant picture.
class QuadrantRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        texture = quadrantTexture();
    }
    void TearDown() override {
        texture->release();
        RenderTest::TearDown();
    }
    fl::Texture* texture = nullptr;
};

} // namespace rendertest
