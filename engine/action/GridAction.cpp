// Grid actions: the grid's life on the node, tile helpers, StopGrid and ReuseGrid.
#include "engine/action/GridAction.h"

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace fl {

// Runs a grid effect's life on a node: the start takes over the node's grid or gives it a new one,
// each update hands t to the effect's apply(), and the stop lets go of the grid. ReuseGrid and
// StopGrid act through the grid itself, by its reuse count and active flag, so they need no link
// to the effects around them. Cell counts below 1 are raised to 1 here, matching what GridBase
// does, so that size_ and the grid agree.
bool GridAction::initWithGrid(float duration, GridSize size) {
    initWithDuration(duration);
    size_ = {std::max(size.columns, 1), std::max(size.rows, 1)};
    return true;
}

GridAction::~GridAction() {
    if (grid_) grid_->release();
}

Size GridAction::gridArea(const Node* node) {
    if (dynamic_cast<const Layer*>(node) || dynamic_cast<const Scene*>(node)) return Director::instance().winSize();
    return node->contentSize();
}

void GridAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A grid still held from an earlier start is released first, or its reference would leak.
    if (grid_) {
        grid_->release();
        grid_ = nullptr;
    }
    if (!target) return;
    GridBase* g = target->grid();
    // The kind and both counts must match, because apply() indexes the vertices by size_ and the
    // tiled layout differs from the shared one.
    bool reuse = g && g->reuseCount() > 0 && g->tiled() == tiled() && g->columns() == size_.columns &&
                 g->rows() == size_.rows;
    if (reuse) {
        // Each takeover uses up one reuse; the bent vertices stay until apply() overwrites them.
        g->setReuseCount(g->reuseCount() - 1);
    } else {
        if (g && g->reuseCount() > 0)
            Log::write("action: grid effect: the node's grid cannot be reused (other kind or size); a new one is made");
        g = new GridBase(size_.columns, size_.rows, gridArea(target), tiled());
        target->setGrid(g);
        g->release(); // the node holds it
    }
    g->setActive(true);
    // A reference of the action's own keeps the grid alive even if the node is given another one
    // meanwhile.
    g->retain();
    grid_ = g;
    ended_ = false;
}

void GridAction::update(float t) {
    if (!grid_ || !target_) return;
    apply(t);
    // Set from the latest t, so an effect stopped midway leaves its grid switched on.
    ended_ = t >= 1.0f;
}

void GridAction::stop() {
    if (grid_) {
        // An effect that ran to its end and left the picture as it was needs no grid any more.
        if (ended_ && !targetDying() && grid_->isFlat()) grid_->setActive(false);
        grid_->release();
        grid_ = nullptr;
    }
    ActionInterval::stop();
}

TileQuad TiledGrid3DAction::tile(int i, int j) const {
    TileQuad q;
    for (int k = 0; k < 4; ++k) q.corner[k] = grid_->tileCorner(i, j, k);
    return q;
}

TileQuad TiledGrid3DAction::originalTile(int i, int j) const {
    TileQuad q;
    for (int k = 0; k < 4; ++k) q.corner[k] = grid_->originalTileCorner(i, j, k);
    return q;
}

void TiledGrid3DAction::setTile(int i, int j, const TileQuad& q) {
    for (int k = 0; k < 4; ++k) grid_->tileCorner(i, j, k) = q.corner[k];
}

// Cells are stored row by row; i and j are not checked, and a plain grid has no opacities to
// index.
void TiledGrid3DAction::setTileOpacity(int i, int j, uint8_t o) {
    grid_->tileOpacity()[static_cast<std::size_t>(j) * grid_->columns() + i] = o;
}

void TiledGrid3DAction::shrinkTile(int i, int j, float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    TileQuad q = originalTile(i, j);
    // A whole tile skips the arithmetic, so its corners stay bit for bit the original ones and
    // isFlat() can hold.
    if (f < 1.0f) {
        // Corners 0 and 3 are diagonal, so their mean is the centre. A tile from x = 0 to 10 at f
        // = 0.5 becomes 2.5 to 7.5, with opacity 128.
        float cx = (q.corner[0].x + q.corner[3].x) / 2, cy = (q.corner[0].y + q.corner[3].y) / 2;
        for (Vec3& c : q.corner) {
            c.x = cx + (c.x - cx) * f;
            c.y = cy + (c.y - cy) * f;
        }
    }
    setTile(i, j, q);
    setTileOpacity(i, j, static_cast<uint8_t>(std::lround(255 * f)));
}

StopGrid* StopGrid::create() { return createAutoreleased<StopGrid>(); }

void StopGrid::update(float) {
    if (target_ && target_->grid()) target_->grid()->setActive(false);
}

ReuseGrid* ReuseGrid::create(int times) { return createAutoreleased<ReuseGrid>(times); }

void ReuseGrid::update(float) {
    if (!target_) return;
    // Adds to what is left, so two ReuseGrid actions in a row sum up; setReuseCount() stops a
    // negative total at 0.
    if (GridBase* g = target_->grid()) g->setReuseCount(g->reuseCount() + times_);
    else Log::write("action: ReuseGrid: the node has no grid to reuse");
}

} // namespace fl
