// DrawList and the scene-graph draw traversal.
#include "engine/render/DrawList.h"

#include "engine/action/Grid.h"
#include "engine/scene/Node.h"

namespace fl {

// Records a frame as three growing arrays: vertices, indices into them, and commands that each own
// a consecutive range of indices. Drawing calls append geometry and extend the last command when
// its state matches, while grid and layer brackets are commands with no indices that also stop
// batches from merging across them. The traversal at the end fills the list from a node tree,
// parents' transforms and opacity flowing down. Clearing restarts layer ids at 0, so an id is good
// only until then.
void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    layers_ = 0;
}

// Call this before appending indices, since a new command starts at the current end of the array.
// Only the last command can be extended: merging with an earlier one would change the drawing
// order and break its consecutive range. The reference is good until the next command is pushed.
DrawCommand& DrawList::batchFor(const Texture* texture, BlendFunc blend) {
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        if (last.kind == DrawCommand::Kind::Triangles && last.texture == texture && last.blend == blend) return last;
    }
    DrawCommand c;
    c.texture = texture;
    c.blend = blend;
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    commands_.push_back(c);
    return commands_.back();
}

void DrawList::addQuad(const Texture* texture, const AffineTransform& world, const Rect& local, const Rect& uv,
                       Color4B color, BlendFunc blend, bool flipX, bool flipY) {
    float u0 = uv.minX(), u1 = uv.maxX(), v0 = uv.minY(), v1 = uv.maxY();
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Corners: bottom-left, bottom-right, top-left, top-right (v counts from the picture's top).
    Vec2 p0 = world.apply({local.minX(), local.minY()}), p1 = world.apply({local.maxX(), local.minY()}),
         p2 = world.apply({local.minX(), local.maxY()}), p3 = world.apply({local.maxX(), local.maxY()});
    DrawCommand& c = batchFor(texture, blend);
    uint32_t base = static_cast<uint32_t>(vertices_.size());
    // Rows of the picture run downwards, so the bottom corners take v1, the larger v when not
    // flipped.
    vertices_.push_back({p0.x, p0.y, u0, v1, color});
    vertices_.push_back({p1.x, p1.y, u1, v1, color});
    vertices_.push_back({p2.x, p2.y, u0, v0, color});
    vertices_.push_back({p3.x, p3.y, u1, v0, color});
    // PixelCanvas::eraseRect recognises upright quads by this exact order, with the shared corners
    // repeated in the middle; another order would send them down its slower triangle path.
    const uint32_t quad[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
    indices_.insert(indices_.end(), quad, quad + 6);
    c.indexCount += 6;
}

void DrawList::addRect(const AffineTransform& world, const Rect& local, Color4B color, BlendFunc blend) {
    addQuad(nullptr, world, local, Rect(0, 0, 1, 1), color, blend);
}

void DrawList::addTriangles(const Texture* texture, const DrawVertex* vertices, std::size_t vertexCount,
                            const uint32_t* indices, std::size_t indexCount, BlendFunc blend) {
    DrawCommand& c = batchFor(texture, blend);
    uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    // The caller's indices count from its own first vertex: with 4 vertices already stored, index
    // 2 becomes 6.
    for (std::size_t i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    c.indexCount += static_cast<uint32_t>(indexCount);
}

void DrawList::beginGrid(const GridBase* grid, const AffineTransform& world, uint8_t opacity) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::BeginGrid;
    c.grid = grid;
    c.world = world;
    c.opacity = opacity;
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    commands_.push_back(c);
}

// Must close the innermost open bracket. PixelCanvas takes the grid and transform for the mesh
// from this command, not from the opening one.
void DrawList::endGrid(const GridBase* grid, const AffineTransform& world, uint8_t opacity) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::EndGrid;
    c.grid = grid;
    c.world = world;
    c.opacity = opacity;
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    commands_.push_back(c);
}

int DrawList::beginLayer(Color4B clear) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::BeginLayer;
    c.layer = layers_++;
    c.clearColor = clear;
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    commands_.push_back(c);
    return c.layer;
}

// PixelCanvas closes a layer only if it is the innermost open picture and the id matches, so
// brackets must nest.
void DrawList::endLayer(int id) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::EndLayer;
    c.layer = id;
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    commands_.push_back(c);
}

void DrawList::drawLayer(int id, const DrawVertex* vertices, std::size_t vertexCount, const uint32_t* indices,
                         std::size_t indexCount, BlendFunc blend) {
    if (indexCount == 0) return;
    DrawCommand* c = nullptr;
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        // Pieces of one layer, such as transition tiles, share a command as long as nothing else
        // is recorded between them.
        if (last.kind == DrawCommand::Kind::DrawLayer && last.layer == id && last.blend == blend) c = &last;
    }
    if (!c) {
        DrawCommand n;
        n.kind = DrawCommand::Kind::DrawLayer;
        n.layer = id;
        n.blend = blend;
        n.firstIndex = static_cast<uint32_t>(indices_.size());
        commands_.push_back(n);
        c = &commands_.back();
    }
    uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (std::size_t i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    c->indexCount += static_cast<uint32_t>(indexCount);
}

namespace {
// Depth-first walk; a hidden node takes its whole subtree with it. `inherited` is the opacity
// handed down by the ancestors, without this node's own.
void visit(const Node* node, DrawList& out, const AffineTransform& parentWorld, uint8_t inherited) {
    if (!node->isVisible()) return;
    AffineTransform world = parentWorld * node->nodeToParentTransform();
    // Sorting must come before the children are read: the two loops below rely on negative z
    // orders coming first.
    const_cast<Node*>(node)->sortChildren();
    const GridBase* grid = node->grid();
    bool gridded = grid && grid->active();
    if (gridded) out.beginGrid(grid, world, node->opacity());
    uint8_t childInherited =
        node->cascadesOpacity() ? static_cast<uint8_t>(node->opacity() * inherited / 255) : 255;
    const auto& kids = node->children();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) visit(kids[i], out, world, childInherited);
    // The node gets `inherited`, not `childInherited`, so its own opacity is not yet included. The
    // next loop goes on from the same `i`, so each child is visited once.
    node->draw(out, world, inherited);
    for (; i < kids.size(); ++i) visit(kids[i], out, world, childInherited);
    if (gridded) out.endGrid(grid, world, node->opacity());
}
} // namespace

// A null root adds nothing. The list is not cleared first, so several trees can be recorded one
// after another.
void buildDrawList(const Node* root, DrawList& out, const AffineTransform& base, uint8_t baseOpacity) {
    if (root) visit(root, out, base, baseOpacity);
}

} // namespace fl
