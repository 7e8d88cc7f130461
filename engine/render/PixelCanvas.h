// PixelCanvas: a CPU rasteriser that draws DrawList triangles into an RGBA buffer (8 bits per channel,
// straight alpha, rows from the top) that it does not own. It samples textures (bilinear or nearest,
// clamped at the edges), multiplies by the vertex colour, blends with GL-style factor pairs and
// writes only the channels of its colour mask. Pixel centres are sampled with the top-left fill rule in
// exact fixed point, so triangles that share an edge cover each pixel once (a quad never blends its
// diagonal twice).
// Blending: the usual (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) pair composites "over" in straight alpha (the
// same as GL wherever the canvas is opaque, and correct where it is transparent); every other pair
// applies its factors to all four channels, as GL does.
// Layer and grid brackets draw into canvas-size pictures: DrawLayer samples a layer's picture through
// its triangles, and the end of a grid bracket draws the picture through the grid's deformed mesh (each
// mesh vertex showing the part of the picture under its undeformed place).
// Depends on render/DrawList, action/Grid, media/Texture.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <vector>

namespace fl {

class Texture;

class PixelCanvas {
public:
    enum class Sampling { Nearest, Bilinear };

    /// A canvas over `pixels` (width x height x 4 bytes, rows from the top). Window point (0, 0) is the
    /// bottom-left corner of the buffer and one point is one pixel, unless setView says otherwise.
    PixelCanvas(uint8_t* pixels, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    /// Maps window points to buffer pixels (x right, y down from the top row).
    void setView(const AffineTransform& pointsToPixels) { view_ = pointsToPixels; }
    /// The default view: y flipped so that window point (x, y) lands on pixel column x, row height-1-y.
    static AffineTransform flipView(int height) { return {1, 0, 0, -1, 0, float(height)}; }
    void setSampling(Sampling s) { sampling_ = s; }
    /// Which channels drawing and clearing may change (like glColorMask).
    void setColorMask(bool r, bool g, bool b, bool a) {
        mask_[0] = r;
        mask_[1] = g;
        mask_[2] = b;
        mask_[3] = a;
    }

    /// Fills the buffer with one colour (through the colour mask).
    void clear(Color4B colour);
    /// Draws every command of the list in order.
    void drawList(const DrawList& list);
    /// Draws indexed triangles (vertices in window points) with a texture (null: plain vertex colour).
    void drawTriangles(const Texture* texture, const DrawVertex* vertices, const uint32_t* indices,
                       std::size_t indexCount, BlendFunc blend);

    /// One source pixel blended over one destination pixel with the factor pair (no mask).
    static Color4B blend(Color4B src, Color4B dst, BlendFunc func);
    /// Pixel at column x, row y from the top.
    Color4B at(int x, int y) const;

    /// One row's run of the alpha-only eraser: `count` pixels from `dst`, sampling texel columns from
    /// `texX` of the rows `row0` (and `row1`, weights `wx` `wy` in 1/256 when off the pixel grid) of
    /// a picture `texW` wide, scaled by the tint's `alpha`. Public for the benchmarks.
    struct EraseSpan {
        uint8_t* dst;
        const uint8_t* row0;
        const uint8_t* row1;
        int texX, count, texW, wx, wy;
        uint8_t alpha;
        int y, x;              // the first pixel's row and column
        int solidFrom = 0, solidTo = 0; // texel columns of row0 that erase fully (none when off the grid)
        int liveFrom = 0, liveTo = 1 << 30; // pixels of the run whose texels erase anything
        void apply() const;
        /// Pixels [from, to) of the run only.
        void applyPart(int from, int to) const;
    };

private:
    struct Source {
        const uint8_t* pixels = nullptr;
        int width = 0, height = 0;
        uint64_t version = 0; // the texture's version (0: a picture of the canvas's own)
    };
    void drawGrid(const DrawCommand& c, const uint8_t* picture);
    void rasterise(const Source& src, const DrawVertex* vertices, const uint32_t* indices,
                   std::size_t indexCount, BlendFunc blend);
    void triangle(const Source& src, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                  BlendFunc blend);
    template <class Int>
    void fill(const Source& src, const double (&px)[3], const double (&py)[3],
              const DrawVertex* const (&v)[3], BlendFunc blend);

    uint8_t* target_;
    uint8_t* base_;
    int width_, height_;
    AffineTransform view_;
    Sampling sampling_ = Sampling::Bilinear;
    bool mask_[4] = {true, true, true, true};
    std::vector<std::vector<uint8_t>> layers_;
    std::vector<EraseSpan>* pending_ = nullptr; // eraser runs gathered for applyByRow
    /// Marks which parts of a run on the pixel grid erase fully or at all (its brush row's opaque
    /// and non-transparent texels), so that applyByRow can skip work that changes nothing.
    static void markSolid(const Source& src, EraseSpan& span, int texelRow);
    void applyByRow(std::vector<EraseSpan>& spans);
    /// The eraser over an upright quad as row runs (into pending_); false if it is not one.
    bool eraseRect(const Source& src, const DrawVertex* vertices, const uint32_t* quad);
};

} // namespace fl
