// DrawList: what a frame draws, as textured triangles in window points, built by walking the scene
// graph in drawing order (children below zero, the node, the other children; ties in arrival order).
// A renderer only has to draw the commands in order. Nodes with an active grid effect bracket their
// drawing with BeginGrid / EndGrid: the renderer draws the bracketed commands off-screen and then
// draws that picture through the grid's mesh. Scene transitions use off-screen layers: BeginLayer /
// EndLayer bracket a whole scene's commands, drawn into a picture of the canvas size, and DrawLayer
// puts that picture on screen through any triangles (tiles, strips, a wipe polygon, a page mesh).
// Depends on base, media/Texture, action/Grid.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <cstdint>
#include <vector>

namespace fl {

class Texture;
class GridBase;
class Node;

struct DrawVertex {
    float x, y; // window points
    float u, v; // texture fraction, v from the top of the picture
    Color4B color;
};

struct DrawCommand {
    enum class Kind { Triangles, BeginGrid, EndGrid, BeginLayer, EndLayer, DrawLayer };
    Kind kind = Kind::Triangles;
    const Texture* texture = nullptr; // null: plain colour
    BlendFunc blend;
    uint32_t firstIndex = 0, indexCount = 0;
    // Grid brackets: the grid, the node's world transform and the area it covers (node space).
    const GridBase* grid = nullptr;
    AffineTransform world;
    uint8_t opacity = 255;
    // Layer commands: the layer's id (unique in its list); BeginLayer: the colour the picture starts as.
    // DrawLayer: the index range holds the triangles, their uv are fractions of the canvas (v from the top).
    int layer = -1;
    Color4B clearColor{0, 0, 0, 255};
};

class DrawList {
public:
    void clear();
    /// A rectangle of `local` node space through `world`, showing the fraction `uv` of the texture.
    void addQuad(const Texture* texture, const AffineTransform& world, const Rect& local, const Rect& uv, Color4B color,
                 BlendFunc blend, bool flipX = false, bool flipY = false);
    /// An untextured rectangle.
    void addRect(const AffineTransform& world, const Rect& local, Color4B color, BlendFunc blend);
    /// Arbitrary triangles; vertices already in window points.
    void addTriangles(const Texture* texture, const DrawVertex* vertices, std::size_t vertexCount,
                      const uint32_t* indices, std::size_t indexCount, BlendFunc blend);
    void beginGrid(const GridBase* grid, const AffineTransform& world, uint8_t opacity);
    void endGrid(const GridBase* grid, const AffineTransform& world, uint8_t opacity);
    /// Opens an off-screen picture of the canvas size, filled with `clear`; the commands up to
    /// endLayer(id) draw into it instead of the screen. Returns the layer's id.
    int beginLayer(Color4B clear = {0, 0, 0, 255});
    void endLayer(int id);
    /// Draws a closed layer through triangles in window points whose uv are canvas fractions.
    void drawLayer(int id, const DrawVertex* vertices, std::size_t vertexCount, const uint32_t* indices,
                   std::size_t indexCount, BlendFunc blend = BlendFunc::alphaNonPremultiplied());
    /// Layers opened so far.
    int layerCount() const { return layers_; }

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }

private:
    DrawCommand& batchFor(const Texture* texture, BlendFunc blend);
    std::vector<DrawVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawCommand> commands_;
    int layers_ = 0;
};

/// Walks the tree from `root` (visible nodes only) into `out`, appending. `base` places the root
/// (identity for a running scene).
void buildDrawList(const Node* root, DrawList& out, const AffineTransform& base = AffineTransform::identity(),
                   uint8_t baseOpacity = 255);

} // namespace fl
