// SoftwareTarget: an SdlRenderer drawing with SDL's software renderer on an RGBA surface of a given
// size, for pictures taken without a window (shots, render tests). Depends on desktop/render/SdlRenderer.
#pragma once

#include "desktop/render/SdlRenderer.h"

#include <SDL.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace desktop {

class SoftwareTarget {
public:
    SoftwareTarget() = default;
    ~SoftwareTarget() { close(); }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    /// Makes a surface of `w` x `h` and its renderer (after closing any made before); false with the
    /// reason when SDL cannot.
    bool open(int w, int h, std::string& why) {
        close();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface_) {
            why = std::string("cannot make a picture: ") + SDL_GetError();
            return false;
        }
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        if (!sdl_) {
            why = std::string("cannot make a software renderer: ") + SDL_GetError();
            close();
            return false;
        }
        renderer_ = std::make_unique<SdlRenderer>(sdl_);
        return true;
    }
    /// Frees the renderer (its texture copies) and the surface.
    void close() {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
        sdl_ = nullptr;
        surface_ = nullptr;
    }
    bool isOpen() const { return renderer_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    SDL_Surface* surface() const { return surface_; }
    SDL_Renderer* sdl() const { return sdl_; }
    SdlRenderer* renderer() const { return renderer_.get(); }

    /// The picture drawn, RGBA, rows from the top; false with the reason when SDL cannot read it.
    bool readPixels(std::vector<uint8_t>& rgba, std::string& why) const {
        rgba.resize(static_cast<std::size_t>(width()) * height() * 4);
        if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width() * 4) != 0) {
            why = std::string("cannot read the picture back: ") + SDL_GetError();
            return false;
        }
        return true;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

} // namespace desktop
