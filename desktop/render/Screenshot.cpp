// Screenshots: the running scene (or the running transition) drawn by SDL's software renderer on a
// surface of the asked size, saved as an RGBA PNG (fast compression). The renderer and its texture
// copies are kept between shots. Needs no display, so the headless mode and the
// window mode take the same picture. Depends on desktop/render/SdlRenderer, engine/media/Texture.
#include "desktop/cli/Session.h"
#include "desktop/render/SdlRenderer.h"
#include "engine/media/Texture.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <memory>
#include <vector>

namespace desktop {

namespace {

// The shot's software renderer and its copies of the textures stay from one shot to the next (of one
// size): a run taking a shot a second then re-uploads only the pictures that changed.
struct ShotTarget {
    int w = 0, h = 0;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    void release() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        sdl = nullptr;
        surface = nullptr;
        w = h = 0;
    }
    bool prepare(int width, int height, std::string& why) {
        if (renderer && width == w && height == h) return true;
        release();
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) {
            why = std::string("cannot make a picture: ") + SDL_GetError();
            return false;
        }
        sdl = SDL_CreateSoftwareRenderer(surface);
        if (!sdl) {
            why = std::string("cannot make a software renderer: ") + SDL_GetError();
            release();
            return false;
        }
        renderer = std::make_unique<SdlRenderer>(sdl);
        w = width;
        h = height;
        return true;
    }
};

ShotTarget& shotTarget() {
    static ShotTarget* target = new ShotTarget(); // released by finishSession, never destroyed at exit
    return *target;
}

// Renders the running scene and hands back its pixels, RGBA, rows from the top.
bool renderToPixels(int w, int h, std::vector<uint8_t>& rgba, std::string& why) {
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        why = "unusable picture size " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    ShotTarget& t = shotTarget();
    if (!t.prepare(w, h, why)) return false;
    t.renderer->renderScene(fl::Director::instance().runningScene());
    rgba.resize(static_cast<std::size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(t.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        why = std::string("cannot read the picture back: ") + SDL_GetError();
        return false;
    }
    return true;
}

} // namespace

bool shotRunningScene(const std::string& path, int w, int h, std::string& why) {
    std::vector<uint8_t> rgba;
    if (!renderToPixels(w, h, rgba, why)) return false;
    // The fastest compression: a shot is written in a few milliseconds instead of a hundred, larger.
    return fl::Texture::encodePngFile(path, w, h, rgba, why, fl::Texture::kFastestCompression);
}

void releaseShotRenderer() {
    shotTarget().release();
}

} // namespace desktop
