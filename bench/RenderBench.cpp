// Frame cost of drawing through SDL's software renderer at 1024 x 768: a scene of 300 tinted, turned,
// half-transparent sprites drawn by SdlRenderer (tree walk, draw list, texture cache, SDL triangles),
// against a bare loop that hands SDL the very same quads, prepared once. The scene benchmark also
// reports its cost as a ratio of the bare loop's, measured in the same run ("over_bare").
#include "desktop/render/SdlRenderer.h"
#include "engine/base/Log.h"
#include "engine/media/Texture.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr int kSprites = 300;
constexpr int kWidth = 1024, kHeight = 768;

// A round picture with a soft edge (so blending has work to do), in one of four colours.
fl::Texture* ball(int size, fl::Color3B c) {
    std::vector<uint8_t> px(static_cast<std::size_t>(size) * size * 4);
    float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
            p[3] = static_cast<uint8_t>(std::clamp((r - d) * 64.0f, 0.0f, 255.0f));
        }
    return fl::Texture::createFromPixels(size, size, std::move(px));
}

struct Fixture {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    fl::Scene* scene = nullptr;
    Fixture() {
        fl::Log::setEcho(false);
        fl::Director& d = fl::Director::instance();
        d.end();
        d.setFrameSize({kWidth, kHeight});
        d.setDesignResolutionSize({kWidth, kHeight});
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        scene = fl::Scene::create();
        scene->retain();
        const fl::Color3B colours[] = {{250, 90, 60}, {90, 200, 80}, {70, 120, 240}, {250, 220, 60}};
        fl::Texture* pictures[4];
        for (int k = 0; k < 4; ++k)
            pictures[k] = ball(48 + 16 * k, colours[k]);
        for (int i = 0; i < kSprites; ++i) {
            fl::Sprite* s = fl::Sprite::createWithTexture(pictures[i % 4]);
            s->setPosition(float((i * 97) % kWidth), float((i * 61) % kHeight));
            s->setRotation(float((i * 37) % 360));
            s->setScale(0.75f + 0.5f * float(i % 5) / 4);
            s->setColor({255, uint8_t(160 + i % 96), uint8_t(200 - i % 64)});
            s->setOpacity(uint8_t(128 + i % 128));
            scene->addChild(s);
        }
    }
    ~Fixture() {
        scene->release();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        fl::Director::instance().end();
    }
};

// The bare loop: the scene's quads turned into SDL vertices once, and drawn as they are.
struct BareQuads {
    std::vector<SDL_Texture*> textures; // one per quad
    std::vector<SDL_Vertex> vertices;   // four per quad
    std::vector<SDL_Texture*> owned;
    BareQuads(SDL_Renderer* sdl, const fl::Scene* scene) {
        fl::DrawList list;
        fl::buildDrawList(scene, list);
        std::vector<std::pair<const fl::Texture*, SDL_Texture*>> made;
        for (const fl::DrawCommand& c : list.commands()) {
            if (c.kind != fl::DrawCommand::Kind::Triangles || !c.texture) continue;
            SDL_Texture* t = nullptr;
            for (auto& [from, to] : made)
                if (from == c.texture) t = to;
            if (!t) {
                t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      c.texture->width(), c.texture->height());
                SDL_UpdateTexture(t, nullptr, c.texture->pixels().data(), c.texture->width() * 4);
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                made.push_back({c.texture, t});
                owned.push_back(t);
            }
            for (uint32_t k = 0; k < c.indexCount; k += 6) {
                // addQuad's corners are consecutive: the first index of each quad is its first corner.
                uint32_t base = list.indices()[c.firstIndex + k];
                for (uint32_t v = 0; v < 4; ++v) {
                    const fl::DrawVertex& d = list.vertices()[base + v];
                    vertices.push_back(
                        {{d.x, kHeight - d.y}, {d.color.r, d.color.g, d.color.b, d.color.a}, {d.u, d.v}});
                }
                textures.push_back(t);
            }
        }
    }
    ~BareQuads() {
        for (SDL_Texture* t : owned)
            SDL_DestroyTexture(t);
    }
    void draw(SDL_Renderer* sdl) const {
        static const int quad[6] = {0, 1, 2, 2, 1, 3};
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (std::size_t q = 0; q < textures.size(); ++q)
            SDL_RenderGeometry(sdl, textures[q], &vertices[q * 4], 4, quad, 6);
        SDL_RenderFlush(sdl);
    }
};

double secondsPerFrame(const std::function<void()>& frame, int frames) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
}

void BM_SceneFrame300Sprites(benchmark::State& state) {
    Fixture f;
    desktop::SdlRenderer renderer(f.sdl);
    auto frame = [&] {
        renderer.renderScene(f.scene);
        SDL_RenderFlush(f.sdl);
    };
    frame(); // uploads the pictures once
    for (auto _ : state)
        frame();
    BareQuads bare(f.sdl, f.scene);
    // Both draw the same picture (up to rounding at triangle edges): the share of equal pixels.
    auto picture = [&] {
        std::vector<uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight * 4);
        SDL_RenderReadPixels(f.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kWidth * 4);
        return px;
    };
    frame();
    std::vector<uint8_t> drawn = picture();
    bare.draw(f.sdl);
    std::vector<uint8_t> reference = picture();
    std::size_t same = 0;
    for (std::size_t i = 0; i < drawn.size(); i += 4)
        same += std::equal(&drawn[i], &drawn[i] + 4, &reference[i]);
    state.counters["same_pixels"] = double(same) / double(kWidth * kHeight);
    double sceneTime = secondsPerFrame(frame, 30);
    double bareTime = secondsPerFrame([&] { bare.draw(f.sdl); }, 30);
    state.counters["over_bare"] = sceneTime / bareTime;
    state.counters["quads"] = double(bare.textures.size());
}
BENCHMARK(BM_SceneFrame300Sprites)->Unit(benchmark::kMillisecond);

void BM_BareQuads300(benchmark::State& state) {
    Fixture f;
    BareQuads bare(f.sdl, f.scene);
    for (auto _ : state)
        bare.draw(f.sdl);
    state.counters["quads"] = double(bare.textures.size());
}
BENCHMARK(BM_BareQuads300)->Unit(benchmark::kMillisecond);

} // namespace
