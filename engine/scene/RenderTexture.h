// RenderTexture: a node holding a picture that the game paints into at run time, kept on the CPU so
// that every drawing mode (colour mask, eraser blends) works the same on every renderer and can be read
// back. Nodes are drawn into it with visit() between begin() and end(); the picture's point (0, 0) is
// its bottom-left corner and a visited node is placed by its own position, scale and rotation as if
// the picture were its parent. The node shows the picture centred on its position (content size =
// picture size, anchor in the middle) through its sprite's blend function.
// Depends on scene/Node, scene/Sprite, render/PixelCanvas, render/DrawList, media/Texture, media/Files.
#pragma once

#include "engine/render/PixelCanvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace fl {

class RenderTexture : public Node {
public:
    /// A transparent black picture of width x height points (one pixel per point). Autoreleased; null
    /// when a side is not positive or too large.
    static RenderTexture* create(int width, int height);
    RenderTexture();
    ~RenderTexture() override;
    bool init(int width, int height);

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }

    // --- painting ----------------------------------------------------------------------------------
    /// Opens a drawing bracket (drawing outside one also works; end() tells renderers to re-upload).
    void begin();
    /// begin() after clearing to (r, g, b, a), each 0-1.
    void beginWithClear(float r, float g, float b, float a);
    /// Fills the picture with (r, g, b, a), each 0-1, through the colour mask.
    void clear(float r, float g, float b, float a);
    /// Draws the node and its visible children into the picture with their blend functions.
    void visit(const Node* node);
    /// Draws the node once at each position (window points), in order, as one list: a brush stamped
    /// along a stroke. The eraser's stamps are then applied in one pass over the rows they cover, with
    /// the same result as visiting them one by one. The node's own position is restored.
    void visitAt(Node* node, const std::vector<Vec2>& positions);
    /// Draws the commands of a ready-made list (window points = picture points).
    void drawList(const DrawList& list);
    /// Closes the bracket.
    void end();
    bool isDrawing() const { return drawing_; }
    /// Which channels painting may change; (false, false, false, true) writes only the alpha channel.
    void setColorMask(bool r, bool g, bool b, bool a);
    void setSampling(PixelCanvas::Sampling s) { sampling_ = s; }

    // --- reading -----------------------------------------------------------------------------------
    /// The pixel at picture point (x, y), origin bottom left; transparent black outside the picture.
    Color4B pixel(int x, int y) const;
    /// Writes the picture as an RGBA PNG into the writable directory (Files); false and one log line
    /// on failure.
    bool saveToFile(const std::string& name) const;
    /// The picture (RGBA, rows from the top).
    Texture* texture() const { return texture_.get(); }
    /// The sprite that shows the picture: its blend function, flips and tint apply when drawn.
    Sprite* sprite() const { return sprite_.get(); }

    void draw(DrawList& list, const AffineTransform& world, uint8_t parentOpacity) const override;
    const char* typeName() const override { return "RenderTexture"; }

    /// Largest side accepted by create().
    static constexpr int kMaxSide = 8192;

private:
    PixelCanvas canvas();
    RefPtr<Texture> texture_;
    RefPtr<Sprite> sprite_;
    int width_ = 0, height_ = 0;
    bool drawing_ = false;
    bool mask_[4] = {true, true, true, true};
    PixelCanvas::Sampling sampling_ = PixelCanvas::Sampling::Bilinear;
};

} // namespace fl
