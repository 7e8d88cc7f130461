// SdlRenderer: draws the engine's draw lists on an SDL_Renderer (a window's, or the software renderer
// of an SDL_Surface for screenshots and tests). Every command becomes textured triangles through
// SDL_RenderGeometry, so any affine transform draws. The design canvas (points, origin bottom left)
// is stretched over the whole output in both directions. It owns the SDL copies of the engine's
// textures (uploaded once, again when a texture's version changes, freed when unused for a while)
// and the off-screen targets of grid effects and transition layers.
// Depends on engine/render/DrawList, engine/media/Texture, engine/action/Grid and SDL2.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <SDL.h>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace fl {
class DrawList;
class GridBase;
class Node;
class Texture;
struct DrawCommand;
} // namespace fl

namespace desktop {

class SdlRenderer {
public:
    /// Draws through `renderer` (not owned; it must outlive this object).
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// The canvas in design points stretched over the output. Until set, each frame takes the
    /// director's design size at that time.
    void setCanvas(fl::Size points) { fixedCanvas_ = points; }
    /// The canvas the last frame used.
    fl::Size canvas() const { return canvas_; }

    /// One frame: clears the output to `background`, draws the tree under `root` (a scene or a running
    /// transition) and lets go of textures nobody drew for a while. Does not present.
    void renderScene(const fl::Node* root, fl::Color4B background = {0, 0, 0, 255});
    /// Draws the commands of `list` over what the output holds now.
    void render(const fl::DrawList& list);

    /// The SDL copy of a texture: uploaded on first use and again after its pixels changed; null for
    /// an empty texture.
    SDL_Texture* textureFor(const fl::Texture* texture);
    /// After each upload, let the texture drop its own pixels if it can read them again (a window's
    /// renderer: the picture then lives once, in SDL). Then also, after each frame, the file pictures
    /// of the texture cache that were not drawn (hidden until later) let their pixels go, once each:
    /// they are read again when first drawn. Off by default.
    void setReleaseUploadedPixels(bool on) { releaseUploaded_ = on; }
    /// Frees the copies of textures not drawn during the last `idleFrames` frames.
    void collect(unsigned idleFrames);
    /// Frees every texture copy and target.
    void clearCache();
    std::size_t cachedTextures() const { return textures_.size(); }
    /// How many times pixels were sent to SDL so far (first uploads and re-uploads).
    uint64_t uploads() const { return uploads_; }
    /// How many frames so far handed freed memory back to the system (after letting go of at least
    /// a MiB of pictures: decoded pixels moved into SDL, idle copies, off-screen pictures).
    uint64_t trims() const { return trims_; }

    /// The SDL blend mode that draws a GL-style blend function on straight-alpha pictures.
    static SDL_BlendMode blendModeFor(fl::BlendFunc blend);

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        uint64_t lastFrame = 0;
    };
    struct Target {
        SDL_Texture* texture = nullptr;
        bool opaque = true;              // every pixel has alpha 255 (cleared to an opaque colour)
        SDL_Texture* straight = nullptr; // straight-alpha copy of a see-through target, made on demand
        SDL_Rect straightRect{0, 0, 0, 0};
    };
    void beginFrame();
    void endFrame();
    SDL_Texture* acquireTarget();
    void pushTarget(fl::Color4B clear);
    Target popTarget();
    void bindTop();
    // A straight-alpha texture holding the part `rect` (pixels) of a see-through target.
    SDL_Texture* straightCopy(SDL_Texture* target, const SDL_Rect& rect);
    void drawGrid(const fl::DrawCommand& command, const Target& picture);
    SDL_FPoint toPixels(float x, float y, float z = 0) const;
    void drawTriangles(SDL_Texture* texture, SDL_BlendMode mode, const SDL_Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount);

    SDL_Renderer* renderer_;
    fl::Size canvas_{1024, 768};
    fl::Size fixedCanvas_{0, 0}; // none: follow the director
    int outW_ = 0, outH_ = 0;
    uint64_t frame_ = 0;
    bool releaseUploaded_ = false;
    std::size_t freedBytes_ = 0; // let go of during the current frame
    uint64_t trims_ = 0;
    std::unordered_set<uint64_t> releasedUndrawn_; // versions of undrawn pictures let go once already
    void releaseUndrawnPictures();
    uint64_t uploads_ = 0;
    std::unordered_map<const fl::Texture*, Cached> textures_;
    std::vector<SDL_Texture*> freeTargets_;  // output-sized targets ready for reuse
    std::vector<SDL_Texture*> usedTargets_;  // handed out this frame
    std::vector<SDL_Texture*> scratch_;      // straight-alpha copies made this frame
    std::vector<Target> stack_;              // open grid and layer pictures, innermost last
    std::unordered_map<int, Target> layers_; // closed transition layers of the current list
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace desktop
