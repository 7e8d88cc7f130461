// transition_sheet: draws every scene transition kind at chosen moments into one contact sheet PNG,
// to look at them side by side. Kind k is cell k, row after row (6 per row); each cell shows an
// orange checkerboard scene (outgoing) giving way to a blue one (incoming).
//   transition_sheet OUT.png [PROGRESS] [CELL_WIDTH]
// Depends on desktop/render and the engine's transitions.
#include "desktop/render/SdlRenderer.h"
#include "engine/base/Log.h"
#include "engine/media/Texture.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/HeadlessDriver.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/transition/Transitions.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A 1024 x 768 checkerboard of two colours with a light frame and a dark diagonal marker, so
// flips, turns and mirrors show.
fl::Texture* board(fl::Color3B a, fl::Color3B b) {
    const int w = 1024, h = 768, cell = 64;
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            fl::Color3B c = ((x / cell + y / cell) % 2) ? a : b;
            if (x < 12 || y < 12 || x >= w - 12 || y >= h - 12) c = {250, 250, 250};
            if (std::abs(x * h / w - y) < 10 && x < w / 2)
                c = {30, 30, 30}; // top-left quarter of the diagonal
            uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    return fl::Texture::createFromPixels(w, h, std::move(px));
}

fl::Scene* sceneShowing(fl::Texture* picture) {
    fl::Scene* s = fl::Scene::create();
    fl::Sprite* sp = fl::Sprite::createWithTexture(picture);
    sp->setPosition(512, 384);
    s->addChild(sp);
    return s;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: transition_sheet OUT.png [PROGRESS] [CELL_WIDTH]\n");
        return 2;
    }
    float progress = argc > 2 ? std::strtof(argv[2], nullptr) : 0.5f;
    int cw = argc > 3 ? std::atoi(argv[3]) : 256;
    int ch = cw * 3 / 4;
    const int perRow = 6, gap = 4;
    int rows = (fl::kTransitionKinds + perRow - 1) / perRow;
    int sw = perRow * (cw + gap) + gap, sh = rows * (ch + gap) + gap;
    std::vector<uint8_t> sheet(static_cast<std::size_t>(sw) * sh * 4, 255);

    fl::Log::setEcho(false);
    fl::Director& d = fl::Director::instance();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, cw, ch, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        std::fprintf(stderr, "transition_sheet: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<uint8_t> cellPixels(static_cast<std::size_t>(cw) * ch * 4);
    {
        desktop::SdlRenderer renderer(sdl);
        fl::HeadlessDriver driver;
        for (int kind = 0; kind < fl::kTransitionKinds; ++kind) {
            d.end();
            d.setFrameSize({1024, 768});
            d.setDesignResolutionSize({1024, 768});
            fl::Texture* outPicture = board({235, 140, 40}, {250, 200, 90});
            fl::Texture* inPicture = board({40, 90, 200}, {110, 180, 240});
            d.runWithScene(sceneShowing(outPicture));
            fl::Scene* in = sceneShowing(inPicture);
            in->retain();
            driver.frames(1);
            fl::TransitionScene* t = fl::createTransition(kind, 1.0f, in);
            in->release();
            d.replaceScene(t);
            driver.frames(1);
            t->showProgress(progress);
            renderer.renderScene(t);
            SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, cellPixels.data(), cw * 4);
            int ox = gap + (kind % perRow) * (cw + gap), oy = gap + (kind / perRow) * (ch + gap);
            for (int y = 0; y < ch; ++y)
                std::copy_n(&cellPixels[static_cast<std::size_t>(y) * cw * 4], cw * 4,
                            &sheet[(static_cast<std::size_t>(oy + y) * sw + ox) * 4]);
            std::printf("%2d %s\n", kind, fl::transitionKindName(kind));
        }
        d.end();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    std::string why;
    if (!fl::Texture::encodePngFile(argv[1], sw, sh, sheet, why)) {
        std::fprintf(stderr, "transition_sheet: %s\n", why.c_str());
        return 1;
    }
    return 0;
}
