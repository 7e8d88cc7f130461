// Screenshots: the running scene (or the running transition) drawn by SDL's software renderer on a
// surface of the asked size, saved as an RGBA PNG. Needs no display, so the headless mode and the
// window mode take the same picture. Depends on desktop/render/SdlRenderer, engine/media/Texture.
#include "desktop/cli/Session.h"
#include "desktop/render/SdlRenderer.h"
#include "engine/media/Texture.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <vector>

namespace desktop {

namespace {

// Renders into a fresh software surface and hands back its pixels, RGBA, rows from the top.
bool renderToPixels(int w, int h, std::vector<uint8_t>& rgba, std::string& why) {
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        why = "unusable picture size " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        why = std::string("cannot make a picture: ") + SDL_GetError();
        return false;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        why = std::string("cannot make a software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return false;
    }
    bool ok = true;
    {
        SdlRenderer renderer(sdl);
        renderer.renderScene(fl::Director::instance().runningScene());
        rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
        if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
            why = std::string("cannot read the picture back: ") + SDL_GetError();
            ok = false;
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace

bool shotRunningScene(const std::string& path, int w, int h, std::string& why) {
    std::vector<uint8_t> rgba;
    if (!renderToPixels(w, h, rgba, why)) return false;
    return fl::Texture::encodePngFile(path, w, h, rgba, why);
}

} // namespace desktop
