// RenderTexture: the CPU picture, its painting bracket and its display.
#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/media/Files.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace fl {

namespace {
// Paints into the texture's own pixel memory on the CPU. Nodes are first flattened into a
// DrawList, and visit(), visitAt() and outside callers all meet in drawList(), which hands it to a
// PixelCanvas. end() belongs after a round of painting, since that is where the texture is
// touched. init() must have succeeded first, because painting, reading and drawing use the texture
// without checking it.
uint8_t unit(float v) {
    // Written as a negated test so that NaN also gives 0; 0.5 becomes 127.5 and rounds to 128.
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}
} // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    return createAutoreleased<RenderTexture>(width, height);
}

RenderTexture::RenderTexture() = default;
RenderTexture::~RenderTexture() = default;

bool RenderTexture::init(int width, int height) {
    // The cap also bounds the allocation below: 8192 x 8192 x 4 bytes is 256 MiB.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::write("texture: cannot make a render texture of %d x %d", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    texture_ =
        Texture::createFromPixels(width, height, std::vector<uint8_t>(std::size_t(width) * height * 4, 0));
    sprite_ = Sprite::createWithTexture(texture_.get());
    anchor_ = {0.5f, 0.5f};
    setContentSize(Size(float(width), float(height)));
    return true;
}

// Built afresh for each painting call, so a changed mask or sampling applies from the next call
// on.
PixelCanvas RenderTexture::canvas() {
    PixelCanvas c(texture_->mutablePixels().data(), width_, height_);
    c.setColorMask(mask_[0], mask_[1], mask_[2], mask_[3]);
    c.setSampling(sampling_);
    return c;
}

void RenderTexture::begin() {
    drawing_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    clear(r, g, b, a);
    begin();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    canvas().clear({unit(r), unit(g), unit(b), unit(a)});
}

void RenderTexture::visit(const Node* node) {
    if (!node) return;
    DrawList list;
    buildDrawList(node, list);
    drawList(list);
}

void RenderTexture::visitAt(Node* node, const std::vector<Vec2>& positions) {
    if (!node || positions.empty()) return;
    const Vec2 home = node->position();
    DrawList list;
    for (const Vec2& p : positions) {
        node->setPosition(p);
        buildDrawList(node, list);
    }
    // The stamps are already recorded in the list, so the node can go home before anything is
    // painted.
    node->setPosition(home);
    drawList(list);
}

void RenderTexture::drawList(const DrawList& list) {
    if (list.commands().empty()) return;
    canvas().drawList(list);
}

void RenderTexture::end() {
    drawing_ = false;
    texture_->touch();
}

void RenderTexture::setColorMask(bool r, bool g, bool b, bool a) {
    mask_[0] = r;
    mask_[1] = g;
    mask_[2] = b;
    mask_[3] = a;
}

Color4B RenderTexture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Rows are stored from the top while y counts from the bottom: with a height of 10, y = 0
    // reads row 9.
    const uint8_t* p = texture_->pixels().data() + (std::size_t(height_ - 1 - y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool RenderTexture::saveToFile(const std::string& name) const {
    return texture_->savePng(Files::writablePath(name));
}

void RenderTexture::draw(DrawList& list, const AffineTransform& world, uint8_t parentOpacity) const {
    const Sprite& s = *sprite_;
    // The product is computed as int and scaled down once: 255 * 128 * 255 / 65025 gives 128.
    uint8_t alpha = static_cast<uint8_t>(opacity_ * s.opacity() * parentOpacity / (255 * 255));
    Color3B tint = s.color();
    list.addQuad(texture_.get(), world, Rect(0, 0, float(width_), float(height_)), Rect(0, 0, 1, 1),
                 {tint.r, tint.g, tint.b, alpha}, s.blendFunc(), s.isFlipX(), s.isFlipY());
}

} // namespace fl
