// SdlRenderer: draw lists to SDL triangles, texture uploads, off-screen pictures for grids and layers.
#include "desktop/render/SdlRenderer.h"

#include "engine/action/Grid.h"
#include "engine/base/Log.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Director.h"
#include "engine/transition/TransitionVisual.h"

#include <algorithm>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace desktop {

namespace {

SDL_Color sdlColour(fl::Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

// Textures of the engine are RGBA bytes in memory order.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_RGBA32;

// Textures not drawn for this many frames give their SDL copy back.
constexpr unsigned kIdleFrames = 120;

// A frame that let go of at least this many bytes of pictures hands the freed pages back.
constexpr std::size_t kTrimBytes = 1 << 20;

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlRenderer::~SdlRenderer() {
    clearCache();
}

SDL_BlendMode SdlRenderer::blendModeFor(fl::BlendFunc blend) {
    using namespace fl::gl;
    // Pictures keep straight alpha, so a "premultiplied" function draws like the normal one: the
    // colour was meant to be weighted by its alpha either way.
    if (blend.dst == ONE_MINUS_SRC_ALPHA && (blend.src == SRC_ALPHA || blend.src == ONE))
        return SDL_BLENDMODE_BLEND;
    if (blend.dst == ONE && (blend.src == SRC_ALPHA || blend.src == ONE)) return SDL_BLENDMODE_ADD;
    if ((blend.src == DST_COLOR && blend.dst == ZERO) || (blend.src == ZERO && blend.dst == SRC_COLOR))
        return SDL_BLENDMODE_MOD;
    if (blend.src == DST_COLOR && blend.dst == ONE_MINUS_SRC_ALPHA) return SDL_BLENDMODE_MUL;
    if (blend.dst == ZERO && (blend.src == ONE || blend.src == SRC_ALPHA)) return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_BLEND;
}

SDL_Texture* SdlRenderer::textureFor(const fl::Texture* texture) {
    if (!texture || texture->empty()) return nullptr;
    Cached& c = textures_[texture];
    c.lastFrame = frame_;
    if (c.texture && c.version == texture->version() && c.width == texture->width() &&
        c.height == texture->height())
        return c.texture;
    const std::vector<uint8_t>& pixels = texture->pixels();
    int w = texture->width(), h = texture->height();
    if (pixels.size() < static_cast<std::size_t>(w) * h * 4) {
        // The picture could not be decoded (its loader logged why): draw nothing for it.
        if (c.texture) SDL_DestroyTexture(c.texture);
        textures_.erase(texture);
        return nullptr;
    }
    if (c.texture && (c.width != w || c.height != h)) {
        SDL_DestroyTexture(c.texture);
        c.texture = nullptr;
    }
    if (!c.texture) {
        c.texture = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!c.texture) {
            fl::Log::writeLine(std::string("render: cannot make a texture for \"") + texture->key() +
                               "\": " + SDL_GetError());
            textures_.erase(texture);
            return nullptr;
        }
        c.width = w;
        c.height = h;
    }
    SDL_UpdateTexture(c.texture, nullptr, pixels.data(), w * 4);
    c.version = texture->version();
    ++uploads_;
    if (releaseUploaded_ && !texture->pixelsReleased()) {
        std::size_t bytes = pixels.capacity(); // `pixels` is empty once let go
        texture->releasePixels();
        if (texture->pixelsReleased()) freedBytes_ += bytes;
    }
    return c.texture;
}

void SdlRenderer::collect(unsigned idleFrames) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastFrame > idleFrames) {
            freedBytes_ += static_cast<std::size_t>(it->second.width) * it->second.height * 4;
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::clearCache() {
    for (auto& [key, c] : textures_)
        SDL_DestroyTexture(c.texture);
    textures_.clear();
    for (SDL_Texture* t : freeTargets_)
        SDL_DestroyTexture(t);
    freeTargets_.clear();
}

SDL_FPoint SdlRenderer::toPixels(float x, float y, float z) const {
    if (z != 0) {
        // Depth of grid effects: perspective from an eye in front of the canvas centre.
        float eye = fl::TransitionVisual::eyeDistance(canvas_.height);
        float f = eye / std::max(eye - z, eye * 0.05f);
        float cx = canvas_.width / 2, cy = canvas_.height / 2;
        x = cx + (x - cx) * f;
        y = cy + (y - cy) * f;
    }
    return {x * outW_ / canvas_.width, (canvas_.height - y) * outH_ / canvas_.height};
}

void SdlRenderer::beginFrame() {
    SDL_SetRenderTarget(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != outW_ || h != outH_) {
        for (SDL_Texture* t : freeTargets_)
            SDL_DestroyTexture(t);
        freeTargets_.clear();
        outW_ = w;
        outH_ = h;
    }
    canvas_ = fixedCanvas_.width > 0 && fixedCanvas_.height > 0 ? fixedCanvas_
                                                                : fl::Director::instance().designSize();
    if (canvas_.width <= 0 || canvas_.height <= 0) canvas_ = {1024, 768};
}

void SdlRenderer::endFrame() {
    // Close whatever a malformed list left open, so the next frame starts on the output.
    stack_.clear();
    layers_.clear();
    SDL_SetRenderTarget(renderer_, nullptr);
    // Off-screen pictures (a window's size each) are kept from frame to frame while a transition or
    // grid effect runs, and let go at the first frame that needs none.
    if (usedTargets_.empty()) {
        freedBytes_ += freeTargets_.size() * static_cast<std::size_t>(outW_) * outH_ * 4;
        for (SDL_Texture* t : freeTargets_)
            SDL_DestroyTexture(t);
        freeTargets_.clear();
    }
    for (SDL_Texture* t : usedTargets_)
        freeTargets_.push_back(t);
    usedTargets_.clear();
    for (SDL_Texture* t : scratch_)
        SDL_DestroyTexture(t);
    scratch_.clear();
}

SDL_Texture* SdlRenderer::acquireTarget() {
    SDL_Texture* t = nullptr;
    if (!freeTargets_.empty()) {
        t = freeTargets_.back();
        freeTargets_.pop_back();
    } else {
        t = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, outW_, outH_);
        if (!t) {
            fl::Log::writeLine(std::string("render: cannot make an off-screen picture: ") + SDL_GetError());
            return nullptr;
        }
    }
    usedTargets_.push_back(t);
    return t;
}

void SdlRenderer::bindTop() {
    SDL_Texture* top = nullptr;
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (it->texture) {
            top = it->texture;
            break;
        }
    SDL_SetRenderTarget(renderer_, top);
}

void SdlRenderer::pushTarget(fl::Color4B clear) {
    Target t;
    t.texture = acquireTarget();
    t.opaque = clear.a == 255;
    stack_.push_back(t);
    if (!t.texture) return; // drawing goes on into the enclosing picture
    SDL_SetRenderTarget(renderer_, t.texture);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

SdlRenderer::Target SdlRenderer::popTarget() {
    Target t;
    if (!stack_.empty()) {
        t = stack_.back();
        stack_.pop_back();
    }
    bindTop();
    return t;
}

SDL_Texture* SdlRenderer::straightCopy(SDL_Texture* target, const SDL_Rect& rect) {
    // Drawing into a cleared, see-through picture leaves colours weighted by their alpha; SDL cannot
    // draw such pictures with the (one, one minus source alpha) function everywhere, so they are
    // read back and divided by their alpha once. `rect` may reach past the output: that part is
    // transparent (nothing was drawn there).
    if (rect.w <= 0 || rect.h <= 0) return nullptr;
    SDL_Rect output{0, 0, outW_, outH_}, inside;
    std::vector<uint8_t> pixels(static_cast<std::size_t>(rect.w) * rect.h * 4, 0);
    if (SDL_IntersectRect(&rect, &output, &inside)) {
        std::vector<uint8_t> read(static_cast<std::size_t>(inside.w) * inside.h * 4);
        SDL_SetRenderTarget(renderer_, target);
        int failed = SDL_RenderReadPixels(renderer_, &inside, kPixelFormat, read.data(), inside.w * 4);
        bindTop();
        if (failed) return nullptr;
        for (int y = 0; y < inside.h; ++y)
            std::copy_n(
                &read[static_cast<std::size_t>(y) * inside.w * 4], inside.w * 4,
                &pixels[(static_cast<std::size_t>(y + inside.y - rect.y) * rect.w + (inside.x - rect.x)) *
                        4]);
    }
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        unsigned a = pixels[i + 3];
        if (a == 0 || a == 255) continue;
        for (int k = 0; k < 3; ++k)
            pixels[i + k] = static_cast<uint8_t>(std::min(255u, (pixels[i + k] * 255u + a / 2) / a));
    }
    SDL_Texture* copy = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, rect.w, rect.h);
    if (!copy) return nullptr;
    SDL_UpdateTexture(copy, nullptr, pixels.data(), rect.w * 4);
    scratch_.push_back(copy);
    return copy;
}

void SdlRenderer::drawTriangles(SDL_Texture* texture, SDL_BlendMode mode, const SDL_Vertex* vertices,
                                int vertexCount, const int* indices, int indexCount) {
    if (indexCount < 3) return;
    if (texture)
        SDL_SetTextureBlendMode(texture, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices, indexCount);
}

void SdlRenderer::drawGrid(const fl::DrawCommand& command, const Target& picture) {
    const fl::GridBase* grid = command.grid;
    if (!grid || !picture.texture) return;
    // The part of the picture the grid covers, in output pixels.
    fl::Rect area = command.world.applyToRect(fl::Rect(0, 0, grid->size().width, grid->size().height));
    SDL_FPoint p0 = toPixels(area.minX(), area.maxY()), p1 = toPixels(area.maxX(), area.minY());
    // Parts off the output are kept (a wave may bring them in), up to half an output beyond each
    // side, so the copy stays a reasonable texture size.
    SDL_Rect rect;
    rect.x = std::max(-outW_ / 2, static_cast<int>(std::floor(std::min(p0.x, p1.x))));
    rect.y = std::max(-outH_ / 2, static_cast<int>(std::floor(std::min(p0.y, p1.y))));
    int x1 = std::min(outW_ + outW_ / 2, static_cast<int>(std::ceil(std::max(p0.x, p1.x))));
    int y1 = std::min(outH_ + outH_ / 2, static_cast<int>(std::ceil(std::max(p0.y, p1.y))));
    rect.w = x1 - rect.x;
    rect.h = y1 - rect.y;
    if (rect.w <= 0 || rect.h <= 0) return;
    SDL_Texture* source = straightCopy(picture.texture, rect);
    if (!source) return;

    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    auto vertex = [&](const fl::Vec3& now, const fl::Vec3& original, uint8_t alpha) {
        fl::Vec2 w = command.world.apply({now.x, now.y});
        fl::Vec2 o = command.world.apply({original.x, original.y});
        SDL_FPoint at = toPixels(w.x, w.y, now.z);
        SDL_FPoint from = toPixels(o.x, o.y);
        SDL_FPoint uv{std::clamp((from.x - rect.x) / rect.w, 0.0f, 1.0f),
                      std::clamp((from.y - rect.y) / rect.h, 0.0f, 1.0f)};
        verts.push_back({at, {255, 255, 255, alpha}, uv});
    };
    const auto& now = grid->vertices();
    const auto& original = grid->originalVertices();
    if (grid->tiled()) {
        const auto& opacity = grid->tileOpacity();
        std::size_t tiles = now.size() / 4;
        for (std::size_t k = 0; k < tiles; ++k) {
            uint8_t a = k < opacity.size() ? opacity[k] : 255;
            if (a == 0) continue;
            int base = static_cast<int>(verts.size());
            for (int c = 0; c < 4; ++c)
                vertex(now[k * 4 + c], original[k * 4 + c], a);
            idx.insert(idx.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
        }
    } else {
        int columns = grid->columns(), rows = grid->rows();
        for (std::size_t k = 0; k < now.size(); ++k)
            vertex(now[k], original[k], 255);
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i) {
                int v0 = j * (columns + 1) + i, v1 = v0 + 1, v2 = v0 + columns + 1, v3 = v2 + 1;
                idx.insert(idx.end(), {v0, v1, v2, v2, v1, v3});
            }
    }
    drawTriangles(source, SDL_BLENDMODE_BLEND, verts.data(), static_cast<int>(verts.size()), idx.data(),
                  static_cast<int>(idx.size()));
}

void SdlRenderer::render(const fl::DrawList& list) {
    beginFrame();
    if (outW_ <= 0 || outH_ <= 0) return;
    const auto& src = list.vertices();
    vertices_.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
        const fl::DrawVertex& v = src[i];
        vertices_[i] = {toPixels(v.x, v.y), sdlColour(v.color), {v.u, v.v}};
    }
    const auto& srcIdx = list.indices();
    indices_.resize(srcIdx.size());
    const int vertexCount = static_cast<int>(vertices_.size());
    for (std::size_t i = 0; i < srcIdx.size(); ++i) {
        // An index outside the list would make SDL refuse the whole batch; point it at vertex 0.
        indices_[i] = srcIdx[i] < src.size() ? static_cast<int>(srcIdx[i]) : 0;
    }

    using Kind = fl::DrawCommand::Kind;
    for (const fl::DrawCommand& c : list.commands()) {
        if (c.firstIndex + c.indexCount > indices_.size()) continue;
        const int* idx = indices_.data() + c.firstIndex;
        int n = static_cast<int>(c.indexCount);
        switch (c.kind) {
        case Kind::Triangles: {
            SDL_Texture* t = nullptr;
            if (c.texture) {
                t = textureFor(c.texture);
                if (!t) break; // an empty picture draws nothing
            }
            drawTriangles(t, blendModeFor(c.blend), vertices_.data(), vertexCount, idx, n);
            break;
        }
        case Kind::BeginGrid:
            pushTarget({0, 0, 0, 0});
            break;
        case Kind::EndGrid: {
            Target picture = popTarget();
            drawGrid(c, picture);
            break;
        }
        case Kind::BeginLayer:
            pushTarget(c.clearColor);
            break;
        case Kind::EndLayer:
            layers_[c.layer] = popTarget();
            break;
        case Kind::DrawLayer: {
            auto it = layers_.find(c.layer);
            if (it == layers_.end() || !it->second.texture) break;
            Target& layer = it->second;
            SDL_Texture* t = layer.texture;
            if (!layer.opaque) {
                if (!layer.straight) layer.straight = straightCopy(layer.texture, {0, 0, outW_, outH_});
                t = layer.straight;
                if (!t) break;
            }
            drawTriangles(t, blendModeFor(c.blend), vertices_.data(), vertexCount, idx, n);
            break;
        }
        }
    }
    endFrame();
}

void SdlRenderer::renderScene(const fl::Node* root, fl::Color4B background) {
    ++frame_;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    SDL_RenderClear(renderer_);
    fl::DrawList list;
    fl::buildDrawList(root, list);
    render(list);
    collect(kIdleFrames);
    if (releaseUploaded_) releaseUndrawnPictures();
    // The allocator keeps freed pages for reuse; after a screen's pictures moved into the renderer
    // (their decoded pixels let go) or an old screen's copies went, that is tens of MiB kept
    // resident beside the new screen. Hand them back to the system.
    if (freedBytes_ >= kTrimBytes) {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
        ++trims_;
    }
    freedBytes_ = 0;
}

void SdlRenderer::releaseUndrawnPictures() {
    // A screen decodes all its pictures as it is built, the hidden ones too (the night sky, the rain);
    // those would otherwise hold their pixels until first shown, through the peak of a transition.
    // Each one goes once: one that is read again without being drawn (a picture the CPU paints from)
    // keeps its pixels from then on.
    fl::TextureCache::instance().forEachTexture([this](fl::Texture* t) {
        if (t->pixelsReleased() || textures_.count(t)) return;
        if (!releasedUndrawn_.insert(t->version()).second) return;
        std::size_t bytes = t->pixels().capacity();
        t->releasePixels();
        if (t->pixelsReleased()) freedBytes_ += bytes;
    });
}

} // namespace desktop
