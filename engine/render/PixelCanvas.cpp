// PixelCanvas: fixed-point triangle setup, plane interpolation, sampling and blending.
#include "engine/render/PixelCanvas.h"

#include "engine/action/Grid.h"
#include "engine/media/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fl {

namespace {

constexpr int kSubBits = 8; // sub-pixel precision of the vertex positions
constexpr double kSub = double(1 << kSubBits);
// Vertex coordinates (pixels) up to this size keep the integer edge functions inside 64 bits.
constexpr double kFixedLimit = double(1 << 21);

inline int mul255(int a, int b) {
    return (a * b + 127) / 255;
}

inline int factor(uint32_t f, const uint8_t* s, const uint8_t* d, int ch) {
    switch (f) {
    case gl::ZERO:
        return 0;
    case gl::ONE:
        return 255;
    case gl::SRC_COLOR:
        return s[ch];
    case gl::ONE_MINUS_SRC_COLOR:
        return 255 - s[ch];
    case gl::SRC_ALPHA:
        return s[3];
    case gl::ONE_MINUS_SRC_ALPHA:
        return 255 - s[3];
    case gl::DST_ALPHA:
        return d[3];
    case gl::ONE_MINUS_DST_ALPHA:
        return 255 - d[3];
    case gl::DST_COLOR:
        return d[ch];
    case gl::ONE_MINUS_DST_COLOR:
        return 255 - d[ch];
    case 0x308: // SRC_ALPHA_SATURATE
        return ch == 3 ? 255 : std::min<int>(s[3], 255 - d[3]);
    default:
        return 255;
    }
}

// Straight-alpha "over": out = src + dst x (1 - src alpha), colours weighted by their alphas.
inline void over(const uint8_t* s, const uint8_t* d, uint8_t* out) {
    int sa = s[3];
    if (sa == 255) {
        std::memcpy(out, s, 4);
        return;
    }
    if (sa == 0) {
        std::memcpy(out, d, 4);
        return;
    }
    int da = d[3];
    if (da == 255) {
        for (int ch = 0; ch < 3; ++ch)
            out[ch] = uint8_t((s[ch] * sa + d[ch] * (255 - sa) + 127) / 255);
        out[3] = 255;
        return;
    }
    int dw = da * (255 - sa);  // destination weight, 1/65025 units
    int total = sa * 255 + dw; // result alpha, 1/65025 units
    for (int ch = 0; ch < 3; ++ch)
        out[ch] = uint8_t((s[ch] * sa * 255 + d[ch] * dw + total / 2) / total);
    out[3] = uint8_t((total + 127) / 255);
}

inline void general(const uint8_t* s, const uint8_t* d, uint8_t* out, BlendFunc f) {
    for (int ch = 0; ch < 4; ++ch) {
        int v = (s[ch] * factor(f.src, s, d, ch) + d[ch] * factor(f.dst, s, d, ch) + 127) / 255;
        out[ch] = uint8_t(v > 255 ? 255 : v);
    }
}

inline bool isOver(BlendFunc f) {
    return f.src == gl::SRC_ALPHA && f.dst == gl::ONE_MINUS_SRC_ALPHA;
}

struct Plane {
    float base = 0, dx = 0, dy = 0; // value at pixel (0, 0) and its slopes per pixel
    float at(float x, float y) const { return base + dx * x + dy * y; }
};

Plane plane(const double (&x)[3], const double (&y)[3], double a0, double a1, double a2) {
    double det = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    Plane p;
    if (det == 0) return p;
    double dx = ((a1 - a0) * (y[2] - y[0]) - (a2 - a0) * (y[1] - y[0])) / det;
    double dy = ((a2 - a0) * (x[1] - x[0]) - (a1 - a0) * (x[2] - x[0])) / det;
    p.dx = float(dx);
    p.dy = float(dy);
    p.base = float(a0 - dx * x[0] - dy * y[0]);
    return p;
}

inline void sampleNearest(const uint8_t* px, int w, int h, float u, float v, uint8_t* out) {
    int x = int(std::floor(u * float(w))), y = int(std::floor(v * float(h)));
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    std::memcpy(out, px + (std::size_t(y) * w + x) * 4, 4);
}

inline void sampleBilinear(const uint8_t* px, int w, int h, float u, float v, uint8_t* out) {
    // Texel centres sit at (i + 0.5) / size; weights are rounded to 1/256 so exact centres stay exact.
    long fx = long(std::floor((double(u) * w - 0.5) * 256.0 + 0.5)),
         fy = long(std::floor((double(v) * h - 0.5) * 256.0 + 0.5));
    long x0 = fx >> 8, y0 = fy >> 8;
    int wx = int(fx & 255), wy = int(fy & 255);
    long x1 = x0 + 1, y1 = y0 + 1;
    x0 = std::clamp<long>(x0, 0, w - 1);
    x1 = std::clamp<long>(x1, 0, w - 1);
    y0 = std::clamp<long>(y0, 0, h - 1);
    y1 = std::clamp<long>(y1, 0, h - 1);
    const uint8_t* p00 = px + (std::size_t(y0) * w + x0) * 4;
    const uint8_t* p10 = px + (std::size_t(y0) * w + x1) * 4;
    const uint8_t* p01 = px + (std::size_t(y1) * w + x0) * 4;
    const uint8_t* p11 = px + (std::size_t(y1) * w + x1) * 4;
    int w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy, w11 = wx * wy;
    for (int ch = 0; ch < 4; ++ch)
        out[ch] = uint8_t((p00[ch] * w00 + p10[ch] * w10 + p01[ch] * w01 + p11[ch] * w11 + 32768) >> 16);
}

// Nearest sampling at one texel per pixel is a copy at an integer offset; bilinear sampling is a copy
// (on the pixel grid) or a blend of four texels with the same weights everywhere (off it).
struct TexelGrid {
    bool aligned = false;
    int offX = 0, offY = 0, wx = 0, wy = 0;
};
TexelGrid texelGrid(const Plane& pu, const Plane& pv, int width, int height, bool bilinear) {
    TexelGrid g;
    double tw = width, th = height;
    double ux = double(pu.dx) * tw, vy = double(pv.dy) * th;
    if (!(std::fabs(ux - 1) < 1e-5 && std::fabs(vy - 1) < 1e-5 && std::fabs(double(pu.dy) * tw) < 1e-5 &&
          std::fabs(double(pv.dx) * th) < 1e-5))
        return g;
    g.aligned = true;
    if (bilinear) {
        // Texel coordinate of pixel (0, 0)'s centre, minus half a texel, in 1/256 texels.
        long fx = long(std::floor((double(pu.base) * tw - 0.5) * 256.0 + 0.5));
        long fy = long(std::floor((double(pv.base) * th - 0.5) * 256.0 + 0.5));
        g.offX = int(fx >> 8), g.offY = int(fy >> 8), g.wx = int(fx & 255), g.wy = int(fy & 255);
    } else {
        g.offX = int(std::floor(double(pu.base) * tw + 1.0 / 512));
        g.offY = int(std::floor(double(pv.base) * th + 1.0 / 512));
    }
    return g;
}

// The eraser with only the alpha channel open: dst alpha x (1 - texel alpha x tint alpha), texels on
// the pixel grid (one texel per pixel, `wx` `wy` the fixed bilinear weights of an off-grid stamp).
// Columns outside the picture repeat its edge, as sampling does everywhere else; the clamping happens
// once per run, not per pixel.
inline int keepOf(int sa, int alpha) {
    return 255 - (alpha == 255 ? sa : mul255(sa, alpha));
}

// Four pixels at a time on the pixel grid with an opaque tint: the same arithmetic, in SSE2 lanes.
inline int eraseFour(uint8_t* dPixels, const uint8_t* tPixels, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i colour = _mm_set1_epi32(0x00ffffff), all = _mm_set1_epi32(255), half = _mm_set1_epi32(128);
    for (; i + 4 <= n; i += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dPixels + i * 4));
        __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tPixels + i * 4));
        __m128i da = _mm_srli_epi32(d, 24), keep = _mm_sub_epi32(all, _mm_srli_epi32(t, 24));
        __m128i x = _mm_add_epi32(_mm_mullo_epi16(da, keep), half); // products fit in 16 bits
        __m128i r = _mm_srli_epi32(_mm_add_epi32(x, _mm_srli_epi32(x, 8)), 8);
        d = _mm_or_si128(_mm_and_si128(d, colour), _mm_slli_epi32(r, 24));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dPixels + i * 4), d);
    }
#else
    (void)dPixels, (void)tPixels, (void)n;
#endif
    return i;
}

template <bool Shifted, bool Opaque>
inline void eraseInterior(uint8_t* d, const uint8_t* a0, const uint8_t* a1, int n, int w00, int w10, int w01,
                          int w11, int alpha) {
    for (int i = 0; i < n; ++i, d += 4, a0 += 4, a1 += 4) {
        int sa;
        if constexpr (Shifted)
            sa = (a0[0] * w00 + a0[4] * w10 + a1[0] * w01 + a1[4] * w11 + 32768) >> 16;
        else
            sa = a0[0];
        if constexpr (!Opaque) sa = mul255(sa, alpha);
        // (x + 127) / 255 without the division: exact for every product of two bytes.
        unsigned t = unsigned(*d) * unsigned(255 - sa) + 128;
        *d = uint8_t((t + (t >> 8)) >> 8);
    }
}

} // namespace

void PixelCanvas::EraseSpan::applyPart(int from, int to) const {
    EraseSpan part = *this;
    part.dst += std::ptrdiff_t(from) * 4;
    part.texX += from;
    part.x += from;
    part.count = to - from;
    part.apply();
}

void PixelCanvas::EraseSpan::apply() const {
    // Pixel i samples texel columns c0 = texX + i (and c0 + 1 when shifted), clamped to the picture.
    const int last = texW - 1;
    const int w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy, w11 = wx * wy;
    const bool shifted = wx != 0 || wy != 0;
    auto edgePixel = [&](int i) {
        int c0 = std::clamp(texX + i, 0, last), c1 = std::clamp(texX + i + 1, 0, last);
        int sa = shifted ? (row0[c0 * 4 + 3] * w00 + row0[c1 * 4 + 3] * w10 + row1[c0 * 4 + 3] * w01 +
                            row1[c1 * 4 + 3] * w11 + 32768) >>
                               16
                         : row0[c0 * 4 + 3];
        uint8_t* a = dst + i * 4 + 3;
        *a = uint8_t(mul255(*a, keepOf(sa, alpha)));
    };
    // The interior: every column it reads lies inside the picture.
    int begin = std::clamp(-texX, 0, count);
    int end = std::clamp((shifted ? last : last + 1) - texX, begin, count);
    for (int i = 0; i < begin; ++i) edgePixel(i);
    uint8_t* d = dst + begin * 4 + 3;
    const uint8_t* a0 = row0 + (texX + begin) * 4 + 3;
    const uint8_t* a1 = row1 + (texX + begin) * 4 + 3;
    const int n = end - begin;
    if (shifted) {
        if (alpha == 255)
            eraseInterior<true, true>(d, a0, a1, n, w00, w10, w01, w11, 255);
        else
            eraseInterior<true, false>(d, a0, a1, n, w00, w10, w01, w11, alpha);
    } else {
        if (alpha == 255) {
            int done = eraseFour(d - 3, a0 - 3, n);
            eraseInterior<false, true>(d + done * 4, a0 + done * 4, a1, n - done, 0, 0, 0, 0, 255);
        }
        else
            eraseInterior<false, false>(d, a0, a1, n, 0, 0, 0, 0, alpha);
    }
    for (int i = end; i < count; ++i) edgePixel(i);
}

PixelCanvas::PixelCanvas(uint8_t* pixels, int width, int height)
    : target_(pixels), base_(pixels), width_(std::max(0, width)), height_(std::max(0, height)),
      view_(flipView(height)) {}

Color4B PixelCanvas::at(int x, int y) const {
    if (!base_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = base_ + (std::size_t(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

Color4B PixelCanvas::blend(Color4B src, Color4B dst, BlendFunc func) {
    uint8_t s[4] = {src.r, src.g, src.b, src.a}, d[4] = {dst.r, dst.g, dst.b, dst.a}, o[4];
    if (isOver(func))
        over(s, d, o);
    else
        general(s, d, o, func);
    return {o[0], o[1], o[2], o[3]};
}

void PixelCanvas::clear(Color4B colour) {
    if (!target_) return;
    const uint8_t c[4] = {colour.r, colour.g, colour.b, colour.a};
    std::size_t n = std::size_t(width_) * height_;
    if (mask_[0] && mask_[1] && mask_[2] && mask_[3]) {
        if (c[0] == c[1] && c[1] == c[2] && c[2] == c[3]) {
            std::memset(target_, c[0], n * 4);
            return;
        }
        for (std::size_t i = 0; i < n; ++i)
            std::memcpy(target_ + i * 4, c, 4);
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        for (int ch = 0; ch < 4; ++ch)
            if (mask_[ch]) target_[i * 4 + ch] = c[ch];
}

void PixelCanvas::drawTriangles(const Texture* texture, const DrawVertex* vertices, const uint32_t* indices,
                                std::size_t indexCount, BlendFunc blend) {
    Source src;
    if (texture) {
        const std::vector<uint8_t>& px = texture->pixels();
        if (texture->empty() || px.size() < std::size_t(texture->width()) * texture->height() * 4) return;
        src = {px.data(), texture->width(), texture->height(), texture->version()};
    }
    rasterise(src, vertices, indices, indexCount, blend);
}

void PixelCanvas::drawList(const DrawList& list) {
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    std::size_t pixelBytes = std::size_t(width_) * height_ * 4;
    // Pictures being drawn into, innermost last: layers (by id) and grid pictures (owned here).
    struct Open {
        bool grid;
        int layer;
        std::vector<uint8_t> picture; // grids only
    };
    std::vector<Open> open;
    auto retarget = [&] {
        target_ = base_;
        if (!open.empty())
            target_ = open.back().grid ? open.back().picture.data()
                                       : layers_[std::size_t(open.back().layer)].data();
    };
    auto filled = [&](std::vector<uint8_t>& pic, Color4B c) {
        pic.assign(pixelBytes, 0);
        const uint8_t fill[4] = {c.r, c.g, c.b, c.a};
        if (c.r | c.g | c.b | c.a)
            for (std::size_t i = 0; i < pixelBytes; i += 4)
                std::memcpy(pic.data() + i, fill, 4);
    };
    for (const DrawCommand& c : list.commands()) {
        switch (c.kind) {
        case DrawCommand::Kind::Triangles:
            if (c.firstIndex + std::size_t(c.indexCount) <= idx.size())
                drawTriangles(c.texture, verts.data(), idx.data() + c.firstIndex, c.indexCount, c.blend);
            break;
        case DrawCommand::Kind::BeginGrid:
            open.push_back({true, -1, {}});
            filled(open.back().picture, {0, 0, 0, 0});
            retarget();
            break;
        case DrawCommand::Kind::EndGrid: {
            if (open.empty() || !open.back().grid) break;
            std::vector<uint8_t> picture = std::move(open.back().picture);
            open.pop_back();
            retarget();
            drawGrid(c, picture.data());
            break;
        }
        case DrawCommand::Kind::BeginLayer: {
            if (c.layer < 0) break;
            if (layers_.size() <= std::size_t(c.layer)) layers_.resize(std::size_t(c.layer) + 1);
            filled(layers_[std::size_t(c.layer)], c.clearColor);
            open.push_back({false, c.layer, {}});
            retarget();
            break;
        }
        case DrawCommand::Kind::EndLayer:
            if (!open.empty() && !open.back().grid && open.back().layer == c.layer) open.pop_back();
            retarget();
            break;
        case DrawCommand::Kind::DrawLayer: {
            if (c.layer < 0 || std::size_t(c.layer) >= layers_.size() ||
                layers_[std::size_t(c.layer)].empty())
                break;
            if (c.firstIndex + std::size_t(c.indexCount) > idx.size()) break;
            Source src{layers_[std::size_t(c.layer)].data(), width_, height_};
            rasterise(src, verts.data(), idx.data() + c.firstIndex, c.indexCount, c.blend);
            break;
        }
        }
    }
    target_ = base_;
}

void PixelCanvas::drawGrid(const DrawCommand& c, const uint8_t* picture) {
    const GridBase* grid = c.grid;
    if (!grid) return;
    const auto& now = grid->vertices();
    const auto& original = grid->originalVertices();
    if (now.size() != original.size()) return;
    std::vector<DrawVertex> v;
    std::vector<uint32_t> idx;
    v.reserve(now.size());
    // Each vertex shows the part of the picture under its undeformed place.
    auto vertex = [&](const Vec3& at, const Vec3& from, uint8_t alpha) {
        Vec2 w = c.world.apply({at.x, at.y});
        Vec2 o = view_.apply(c.world.apply({from.x, from.y}));
        v.push_back({w.x, w.y, o.x / float(width_), o.y / float(height_), {255, 255, 255, alpha}});
    };
    if (grid->tiled()) {
        const auto& opacity = grid->tileOpacity();
        for (std::size_t k = 0; k + 3 < now.size(); k += 4) {
            uint8_t a = k / 4 < opacity.size() ? opacity[k / 4] : 255;
            if (a == 0) continue;
            uint32_t b = uint32_t(v.size());
            for (std::size_t n = 0; n < 4; ++n)
                vertex(now[k + n], original[k + n], a);
            idx.insert(idx.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
        }
    } else {
        int columns = grid->columns(), rows = grid->rows();
        if (now.size() != std::size_t(columns + 1) * std::size_t(rows + 1)) return;
        for (std::size_t k = 0; k < now.size(); ++k)
            vertex(now[k], original[k], 255);
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i) {
                uint32_t v0 = uint32_t(j * (columns + 1) + i), v1 = v0 + 1, v2 = v0 + uint32_t(columns) + 1,
                         v3 = v2 + 1;
                idx.insert(idx.end(), {v0, v1, v2, v2, v1, v3});
            }
    }
    Source src{picture, width_, height_};
    rasterise(src, v.data(), idx.data(), idx.size(), BlendFunc::alphaNonPremultiplied());
}

void PixelCanvas::rasterise(const Source& src, const DrawVertex* vertices, const uint32_t* indices,
                            std::size_t indexCount, BlendFunc blend) {
    if (!target_ || width_ == 0 || height_ == 0) return;
    // Many stamps of the alpha eraser in one command (a brush dragged along a stroke) are gathered as
    // runs and applied row by row: each pixel still sees the stamps in their order, so the picture is
    // the same as stamping one after the other, but each row is walked while it is in the cache.
    const bool batch = src.pixels && blend.src == gl::ZERO &&
                       blend.dst == gl::ONE_MINUS_SRC_ALPHA && !mask_[0] && !mask_[1] && !mask_[2] && mask_[3];
    std::vector<EraseSpan> spans;
    if (batch) {
        spans.reserve(indexCount / 6 * std::size_t(std::min(src.height, height_) + 2));
        pending_ = &spans;
    }
    for (std::size_t i = 0; i + 2 < indexCount;) {
        if (batch && i + 5 < indexCount && eraseRect(src, vertices, indices + i)) {
            i += 6;
            continue;
        }
        triangle(src, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], blend);
        i += 3;
    }
    if (batch) {
        pending_ = nullptr;
        applyByRow(spans);
    }
}

bool PixelCanvas::eraseRect(const Source& src, const DrawVertex* vertices, const uint32_t* q) {
    // A quad as DrawList makes it (bottom-left, bottom-right, top-left; top-left, bottom-right,
    // top-right), upright on the canvas, one colour, its picture on the pixel grid: its two triangles
    // cover exactly the pixels whose centres lie in the rectangle, left and top edges included (the
    // fill rule), so each row is one run.
    if (q[3] != q[2] || q[4] != q[1]) return false;
    const DrawVertex* v[4] = {&vertices[q[0]], &vertices[q[1]], &vertices[q[2]], &vertices[q[5]]};
    if (!(v[0]->color == v[1]->color && v[0]->color == v[2]->color && v[0]->color == v[3]->color)) return false;
    double px[4], py[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = view_.apply({v[i]->x, v[i]->y});
        px[i] = p.x, py[i] = p.y;
        if (!(std::fabs(px[i]) < kFixedLimit && std::fabs(py[i]) < kFixedLimit)) return false;
    }
    if (px[0] != px[2] || px[1] != px[3] || py[0] != py[1] || py[2] != py[3]) return false;
    // Both triangles must map texels to pixels the same way, as each would on its own.
    const bool bilinear = sampling_ == Sampling::Bilinear;
    TexelGrid grids[2];
    const int corners[2][3] = {{0, 1, 2}, {2, 1, 3}};
    for (int t = 0; t < 2; ++t) {
        double tx[3], ty[3];
        const DrawVertex* tv[3];
        int64_t X[3], Y[3];
        for (int k = 0; k < 3; ++k) {
            int c = corners[t][k];
            tx[k] = px[c], ty[k] = py[c], tv[k] = v[c];
            X[k] = std::llround(tx[k] * kSub), Y[k] = std::llround(ty[k] * kSub);
        }
        int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
        if (area == 0) return false;
        if (area < 0) std::swap(tx[1], tx[2]), std::swap(ty[1], ty[2]), std::swap(tv[1], tv[2]);
        const double cxs[3] = {tx[0] - 0.5, tx[1] - 0.5, tx[2] - 0.5}, cys[3] = {ty[0] - 0.5, ty[1] - 0.5, ty[2] - 0.5};
        grids[t] = texelGrid(plane(cxs, cys, tv[0]->u, tv[1]->u, tv[2]->u), plane(cxs, cys, tv[0]->v, tv[1]->v, tv[2]->v),
                             src.width, src.height, bilinear);
    }
    const TexelGrid& g = grids[0];
    if (!g.aligned || !grids[1].aligned || g.offX != grids[1].offX || g.offY != grids[1].offY ||
        g.wx != grids[1].wx || g.wy != grids[1].wy)
        return false;
    // Columns i with left <= i + 1/2 < right on the sub-pixel grid, rows the same.
    auto firstCentreAtOrAfter = [](int64_t edge) { // smallest i with i * 256 + 128 >= edge
        int64_t n = edge - int64_t(1 << (kSubBits - 1));
        return n <= 0 ? -((-n) >> kSubBits) : ((n + (1 << kSubBits) - 1) >> kSubBits);
    };
    int64_t xl = std::llround(std::min(px[0], px[1]) * kSub), xr = std::llround(std::max(px[0], px[1]) * kSub);
    int64_t yt = std::llround(std::min(py[0], py[2]) * kSub), yb = std::llround(std::max(py[0], py[2]) * kSub);
    int64_t x0 = std::max<int64_t>(0, firstCentreAtOrAfter(xl)), x1 = std::min<int64_t>(width_, firstCentreAtOrAfter(xr));
    int64_t y0 = std::max<int64_t>(0, firstCentreAtOrAfter(yt)), y1 = std::min<int64_t>(height_, firstCentreAtOrAfter(yb));
    for (int64_t y = y0; y < y1; ++y) {
        EraseSpan span{target_ + (std::size_t(y) * width_ + std::size_t(x0)) * 4,
                       src.pixels + std::size_t(std::clamp(int(y) + g.offY, 0, src.height - 1)) * src.width * 4,
                       src.pixels + std::size_t(std::clamp(int(y) + g.offY + 1, 0, src.height - 1)) * src.width * 4,
                       int(x0) + g.offX,
                       int(x1 - x0),
                       src.width,
                       g.wx,
                       g.wy,
                       v[0]->color.a,
                       int(y),
                       int(x0)};
        if (span.count <= 0) break;
        markSolid(src, span, std::clamp(int(y) + g.offY, 0, src.height - 1));
        pending_->push_back(span);
    }
    return true;
}

void PixelCanvas::applyByRow(std::vector<EraseSpan>& spans) {
    if (spans.empty()) return;
    // A stable counting sort by row keeps each row's runs in drawing order.
    int lo = spans.front().y, hi = lo;
    for (const EraseSpan& s : spans) lo = std::min(lo, s.y), hi = std::max(hi, s.y);
    std::vector<uint32_t> start(std::size_t(hi - lo) + 2, 0);
    for (const EraseSpan& s : spans) ++start[std::size_t(s.y - lo) + 1];
    for (std::size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
    std::vector<uint32_t> order(spans.size());
    for (uint32_t k = 0; k < spans.size(); ++k) order[start[std::size_t(spans[k].y - lo)]++] = k;
    // Row by row. A pixel that some run erases fully ends transparent whatever came before or after
    // it (0 stays 0), so the union of the fully erasing parts is cleared once and each run then
    // works only on its pixels outside that union, in order: the same picture, far fewer writes.
    std::vector<std::pair<int, int>> solid;
    for (std::size_t g = 0; g < order.size();) {
        std::size_t e = g;
        while (e < order.size() && spans[order[e]].y == spans[order[g]].y) ++e;
        solid.clear();
        for (std::size_t k = g; k < e; ++k) {
            const EraseSpan& s = spans[order[k]];
            int a = std::max(s.x, s.x + s.solidFrom - s.texX), b = std::min(s.x + s.count, s.x + s.solidTo - s.texX);
            if (a < b) solid.emplace_back(a, b);
        }
        if (solid.empty()) {
            for (std::size_t k = g; k < e; ++k) {
                const EraseSpan& s = spans[order[k]];
                int from = std::max(0, s.liveFrom), to = std::min(s.count, s.liveTo);
                if (from < to) s.applyPart(from, to);
            }
            g = e;
            continue;
        }
        std::sort(solid.begin(), solid.end());
        std::size_t n = 0;
        for (std::size_t k = 1; k < solid.size(); ++k) {
            if (solid[k].first <= solid[n].second)
                solid[n].second = std::max(solid[n].second, solid[k].second);
            else
                solid[++n] = solid[k];
        }
        solid.resize(n + 1);
        uint8_t* rowPixels = spans[order[g]].dst - std::ptrdiff_t(spans[order[g]].x) * 4;
        for (auto [a, b] : solid)
            for (int x = a; x < b; ++x) rowPixels[x * 4 + 3] = 0;
        for (std::size_t k = g; k < e; ++k) {
            const EraseSpan& s = spans[order[k]];
            int from = s.x + std::max(0, s.liveFrom);
            const int end = s.x + std::min(s.count, s.liveTo);
            for (auto [a, b] : solid) {
                if (b <= from) continue;
                if (a >= end) break;
                if (a > from) s.applyPart(from - s.x, a - s.x);
                from = std::max(from, b);
            }
            if (from < end) s.applyPart(from - s.x, end - s.x);
        }
        g = e;
    }
}

namespace {
// Per texel row of the last brush: its opaque run [first, end) and its non-transparent range, found
// as stamps need them and kept while the same texture is unchanged (versions are never reused).
struct BrushRows {
    const uint8_t* pixels = nullptr;
    uint64_t version = 0;
    int width = 0, height = 0;
    std::vector<int> rows; // four per row; -1: not looked at yet
    const int* row(const uint8_t* px, uint64_t v, int w, int h, int y) {
        if (px != pixels || v != version || w != width || h != height) {
            pixels = px, version = v, width = w, height = h;
            rows.assign(std::size_t(h) * 4, -1);
        }
        int* r = &rows[std::size_t(y) * 4];
        if (r[0] < 0) {
            const uint8_t* a = px + std::size_t(y) * w * 4 + 3;
            int best = 0, bestEnd = 0, first = w, last = 0;
            for (int x = 0; x < w;) {
                if (a[x * 4] != 255) {
                    if (a[x * 4] != 0) first = std::min(first, x), last = x + 1;
                    ++x;
                    continue;
                }
                int b = x;
                while (x < w && a[x * 4] == 255) ++x;
                first = std::min(first, b), last = x;
                if (x - b > bestEnd - best) best = b, bestEnd = x;
            }
            r[0] = best, r[1] = bestEnd, r[2] = first, r[3] = std::max(first, last);
        }
        return r;
    }
};
thread_local BrushRows brushRows;
} // namespace

void PixelCanvas::markSolid(const Source& src, EraseSpan& span, int texelRow) {
    // Off the grid a neighbouring texel counts too; a picture of the canvas's own (no texture
    // version) may change between lists, so it is not looked into either.
    if (span.wx != 0 || span.wy != 0 || src.version == 0) return;
    const int* r = brushRows.row(src.pixels, src.version, src.width, src.height, texelRow);
    if (span.alpha == 255) span.solidFrom = r[0], span.solidTo = r[1];
    // Pixel i reads column texX + i; columns left of the picture read its first one, right of it
    // its last one.
    span.liveFrom = r[2] == 0 ? 0 : r[2] - span.texX;
    span.liveTo = r[3] == src.width ? span.count : r[3] - span.texX;
}

void PixelCanvas::triangle(const Source& src, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                           BlendFunc blend) {
    const DrawVertex* v[3] = {&a, &b, &c};
    double px[3], py[3];
    for (int i = 0; i < 3; ++i) {
        Vec2 p = view_.apply({v[i]->x, v[i]->y});
        px[i] = p.x;
        py[i] = p.y;
        if (!std::isfinite(px[i]) || !std::isfinite(py[i])) return;
    }
    double minX = std::min({px[0], px[1], px[2]}), maxX = std::max({px[0], px[1], px[2]});
    double minY = std::min({py[0], py[1], py[2]}), maxY = std::max({py[0], py[1], py[2]});
    if (maxX < 0 || maxY < 0 || minX > width_ || minY > height_) return; // wholly outside
    double big = std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY)});
    if (big < kFixedLimit)
        fill<int64_t>(src, px, py, v, blend);
    else
        fill<double>(src, px, py, v, blend);
}

template <class Int>
void PixelCanvas::fill(const Source& src, const double (&pxIn)[3], const double (&pyIn)[3],
                       const DrawVertex* const (&vIn)[3], BlendFunc blend) {
    // Snap to the sub-pixel grid (integers, or doubles for huge triangles) and orient clockwise on screen.
    Int X[3], Y[3];
    double px[3] = {pxIn[0], pxIn[1], pxIn[2]}, py[3] = {pyIn[0], pyIn[1], pyIn[2]};
    const DrawVertex* v[3] = {vIn[0], vIn[1], vIn[2]};
    for (int i = 0; i < 3; ++i) {
        if constexpr (std::is_integral_v<Int>) {
            X[i] = Int(std::llround(px[i] * kSub));
            Y[i] = Int(std::llround(py[i] * kSub));
        } else {
            X[i] = px[i] * kSub;
            Y[i] = py[i] * kSub;
        }
    }
    Int area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0) return;
    if (area < 0) {
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        std::swap(px[1], px[2]);
        std::swap(py[1], py[2]);
        std::swap(v[1], v[2]);
    }

    // Pixels whose centre lies in the box.
    double minX = std::min({px[0], px[1], px[2]}), maxX = std::max({px[0], px[1], px[2]});
    double minY = std::min({py[0], py[1], py[2]}), maxY = std::max({py[0], py[1], py[2]});
    int x0 = int(std::max(0.0, std::ceil(minX - 0.5))),
        x1 = int(std::min(double(width_ - 1), std::floor(maxX - 0.5)));
    int y0 = int(std::max(0.0, std::ceil(minY - 0.5))),
        y1 = int(std::min(double(height_ - 1), std::floor(maxY - 0.5)));
    if (x0 > x1 || y0 > y1) return;

    // Edge k runs from vertex k to vertex k+1 and weighs the vertex opposite it.
    struct Edge {
        Int stepX, stepY, row;
        bool topLeft;
    } e[3];
    const Int half = Int(1 << (kSubBits - 1)), one = Int(1 << kSubBits);
    Int cx = Int(x0) * one + half, cy = Int(y0) * one + half;
    for (int k = 0; k < 3; ++k) {
        int j = (k + 1) % 3;
        Int dx = X[j] - X[k], dy = Y[j] - Y[k];
        e[k].topLeft = (dy == 0 && dx > 0) || dy < 0;
        e[k].stepX = -dy * one;
        e[k].stepY = dx * one;
        e[k].row = dx * (cy - Y[k]) - dy * (cx - X[k]);
    }

    // Attributes as planes over pixel centres.
    double cxs[3] = {px[0] - 0.5, px[1] - 0.5, px[2] - 0.5}, cys[3] = {py[0] - 0.5, py[1] - 0.5, py[2] - 0.5};
    bool textured = src.pixels != nullptr;
    Plane pu, pv;
    if (textured) {
        pu = plane(cxs, cys, v[0]->u, v[1]->u, v[2]->u);
        pv = plane(cxs, cys, v[0]->v, v[1]->v, v[2]->v);
    }
    bool flat = v[0]->color == v[1]->color && v[1]->color == v[2]->color;
    Plane pc[4];
    if (!flat) {
        pc[0] = plane(cxs, cys, v[0]->color.r, v[1]->color.r, v[2]->color.r);
        pc[1] = plane(cxs, cys, v[0]->color.g, v[1]->color.g, v[2]->color.g);
        pc[2] = plane(cxs, cys, v[0]->color.b, v[1]->color.b, v[2]->color.b);
        pc[3] = plane(cxs, cys, v[0]->color.a, v[1]->color.a, v[2]->color.a);
    }
    const Color4B fc = v[0]->color;
    const bool white = flat && fc == Color4B{255, 255, 255, 255};
    enum class Mode {
        Over,
        Erase,
        General
    } mode = isOver(blend)                                                     ? Mode::Over
             : (blend.src == gl::ZERO && blend.dst == gl::ONE_MINUS_SRC_ALPHA) ? Mode::Erase
                                                                               : Mode::General;
    const bool fullMask = mask_[0] && mask_[1] && mask_[2] && mask_[3];
    const bool bilinear = sampling_ == Sampling::Bilinear;

    TexelGrid grid;
    if (textured) grid = texelGrid(pu, pv, src.width, src.height, bilinear);
    const bool aligned = grid.aligned;
    const int offX = grid.offX, offY = grid.offY, wx = grid.wx, wy = grid.wy;
    if (pending_ && !(aligned && flat)) {
        // This triangle draws pixel by pixel: what was gathered goes first, to keep the order.
        applyByRow(*pending_);
        pending_->clear();
    }
    const bool shifted = wx != 0 || wy != 0;
    const int w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy, w11 = wx * wy;
    const uint8_t* row0 = nullptr;
    const uint8_t* row1 = nullptr;
    auto texelAt = [&](int tx, uint8_t* out) {
        int c0 = std::clamp(tx, 0, src.width - 1);
        if (!shifted) {
            std::memcpy(out, row0 + std::size_t(c0) * 4, 4);
            return;
        }
        int c1 = std::clamp(tx + 1, 0, src.width - 1);
        const uint8_t *p00 = row0 + c0 * 4, *p10 = row0 + c1 * 4, *p01 = row1 + c0 * 4, *p11 = row1 + c1 * 4;
        for (int ch = 0; ch < 4; ++ch)
            out[ch] = uint8_t((p00[ch] * w00 + p10[ch] * w10 + p01[ch] * w01 + p11[ch] * w11 + 32768) >> 16);
    };

    // The span of a row inside one edge: w(k) = w + k * step must reach the edge's threshold.
    auto span = [](Int w, Int step, bool topLeft, long& kmin, long& kmax) {
        if constexpr (std::is_integral_v<Int>) {
            Int t = topLeft ? 0 : 1;
            if (step > 0) {
                Int need = t - w; // k * step >= need
                long k = need <= 0 ? -long((-need) / step) : long((need + step - 1) / step);
                kmin = std::max(kmin, k);
            } else if (step < 0) {
                Int room = w - t; // k * (-step) <= room
                if (room < 0)
                    kmax = -1, kmin = 0;
                else
                    kmax = std::min(kmax, long(room / -step));
            } else if (w < t) {
                kmax = -1, kmin = 0;
            }
        } else {
            // Huge triangles: a row's k may lie far beyond any long; the span is only ever [0, width),
            // so k is clamped before it is cast.
            if (step > 0)
                kmin = std::max(kmin, long(std::clamp(std::ceil((topLeft ? -w : -w + 1e-9) / step), -1e9, 1e9)));
            else if (step < 0) {
                double k = std::floor((w - (topLeft ? 0 : 1e-9)) / -step);
                if (!(k >= 0))
                    kmax = -1, kmin = 0;
                else
                    kmax = std::min(kmax, long(std::min(k, 1e9)));
            } else if (w < 0 || (w == 0 && !topLeft)) {
                kmax = -1, kmin = 0;
            }
        }
    };

    for (int y = y0; y <= y1; ++y) {
        long kmin = 0, kmax = x1 - x0;
        for (int k = 0; k < 3 && kmin <= kmax; ++k)
            span(e[k].row, e[k].stepX, e[k].topLeft, kmin, kmax);
        for (int k = 0; k < 3; ++k)
            e[k].row += e[k].stepY;
        if (kmin > kmax) continue;
        int xs = x0 + int(kmin), xe = x0 + int(kmax);
        uint8_t* d = target_ + (std::size_t(y) * width_ + xs) * 4;
        const float fy = float(y);
        float u = 0, vv = 0;
        int texX = 0;
        if (aligned) {
            row0 = src.pixels + std::size_t(std::clamp(y + offY, 0, src.height - 1)) * src.width * 4;
            row1 = src.pixels + std::size_t(std::clamp(y + offY + 1, 0, src.height - 1)) * src.width * 4;
            texX = xs + offX;
            if (flat && mode != Mode::General) {
                // The lawn brush and plain sprites: a straight run of texels, one tint, one blend.
                const int n = xe - xs + 1;
                uint8_t t[4];
                if (mode == Mode::Erase && !mask_[0] && !mask_[1] && !mask_[2] && mask_[3]) {
                    EraseSpan span{d, row0, row1, texX, n, src.width, wx, wy, fc.a, y, xs};
                    if (pending_) {
                        markSolid(src, span, std::clamp(y + offY, 0, src.height - 1));
                        pending_->push_back(span);
                    } else
                        span.apply();
                    continue;
                }
                if (mode == Mode::Over && white && fullMask && !shifted && texX >= 0 && texX + n <= src.width) {
                    // A plain sprite on the pixel grid (a background painted into a picture): the
                    // texels straight, copied where opaque.
                    const uint8_t* tp = row0 + std::size_t(texX) * 4;
                    for (int i = 0; i < n; ++i, d += 4, tp += 4) {
                        if (tp[3] == 255)
                            std::memcpy(d, tp, 4);
                        else if (tp[3] != 0)
                            over(tp, d, d);
                    }
                    continue;
                }
                for (int i = 0; i < n; ++i, d += 4) {
                    uint8_t sc[4], out[4];
                    texelAt(texX + i, t);
                    if (white)
                        std::memcpy(sc, t, 4);
                    else {
                        sc[0] = uint8_t(mul255(t[0], fc.r)), sc[1] = uint8_t(mul255(t[1], fc.g));
                        sc[2] = uint8_t(mul255(t[2], fc.b)), sc[3] = uint8_t(mul255(t[3], fc.a));
                    }
                    if (sc[3] == 0) continue;
                    if (mode == Mode::Over)
                        over(sc, d, out);
                    else
                        for (int ch = 0; ch < 4; ++ch)
                            out[ch] = uint8_t(mul255(d[ch], 255 - sc[3]));
                    if (fullMask)
                        std::memcpy(d, out, 4);
                    else
                        for (int ch = 0; ch < 4; ++ch)
                            if (mask_[ch]) d[ch] = out[ch];
                }
                continue;
            }
        } else if (textured) {
            u = pu.at(float(xs), fy);
            vv = pv.at(float(xs), fy);
        }
        for (int x = xs; x <= xe; ++x, d += 4) {
            uint8_t s[4];
            if (flat) {
                s[0] = fc.r, s[1] = fc.g, s[2] = fc.b, s[3] = fc.a;
            } else {
                for (int ch = 0; ch < 4; ++ch) {
                    float c = pc[ch].at(float(x), fy) + 0.5f;
                    s[ch] = uint8_t(c <= 0 ? 0 : (c >= 255 ? 255 : int(c)));
                }
            }
            if (textured) {
                uint8_t t[4];
                if (aligned) {
                    texelAt(texX++, t);
                } else {
                    if (bilinear)
                        sampleBilinear(src.pixels, src.width, src.height, u, vv, t);
                    else
                        sampleNearest(src.pixels, src.width, src.height, u, vv, t);
                    u += pu.dx;
                    vv += pv.dx;
                }
                if (white)
                    std::memcpy(s, t, 4);
                else
                    for (int ch = 0; ch < 4; ++ch)
                        s[ch] = uint8_t(mul255(t[ch], s[ch]));
            }
            uint8_t out[4];
            switch (mode) {
            case Mode::Over:
                if (s[3] == 0) continue;
                over(s, d, out);
                break;
            case Mode::Erase: {
                if (s[3] == 0) continue;
                int keep = 255 - s[3];
                for (int ch = 0; ch < 4; ++ch)
                    out[ch] = uint8_t(mul255(d[ch], keep));
                break;
            }
            case Mode::General:
                general(s, d, out, blend);
                break;
            }
            if (fullMask)
                std::memcpy(d, out, 4);
            else
                for (int ch = 0; ch < 4; ++ch)
                    if (mask_[ch]) d[ch] = out[ch];
        }
    }
}

template void PixelCanvas::fill<int64_t>(const Source&, const double (&)[3], const double (&)[3],
                                         const DrawVertex* const (&)[3], BlendFunc);
template void PixelCanvas::fill<double>(const Source&, const double (&)[3], const double (&)[3],
                                        const DrawVertex* const (&)[3], BlendFunc);

} // namespace fl
