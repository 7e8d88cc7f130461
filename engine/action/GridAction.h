// Grid actions: effects that deform a node's picture through a vertex grid (Grid.h) instead of moving
// the node. Starting one gives the node a grid of the effect's size over its content (the whole window
// for layers and scenes), unless ReuseGrid asked for the node's current grid to be taken over as it
// stands. The effect recomputes the grid every frame; when it ends the grid stays as the effect left
// it (and the renderer keeps drawing through it) until StopGrid, except that a grid which ended flat
// is switched off. Grid3DAction works on the shared vertices of a plain grid, TiledGrid3DAction on the
// separate corners of the tiles of a tiled grid. Depends on action/Action, action/Grid, scene.
#pragma once

#include "engine/action/Action.h"
#include "engine/action/Grid.h"

#include <cstdint>

namespace fl {

/// Cells of a grid effect: columns across, rows up.
struct GridSize {
    int columns = 1, rows = 1;
};

class GridAction : public ActionInterval {
public:
    bool initWithGrid(float duration, GridSize size);
    ~GridAction() override;
    void startWithTarget(Node* target) override;
    /// Recomputes the grid for t (through apply()).
    void update(float t) final;
    void stop() override;
    GridSize gridSize() const { return size_; }
    /// The grid being deformed (null before the start).
    GridBase* grid() const { return grid_; }
    /// Scales the effect's amplitude (1 by default).
    float amplitudeRate() const { return amplitudeRate_; }
    void setAmplitudeRate(float r) { amplitudeRate_ = r; }
    /// Whether the effect needs a tiled grid.
    virtual bool tiled() const = 0;
    /// The area a grid covers on this node: its content size, or the window for layers and scenes.
    static Size gridArea(const Node* node);

protected:
    /// Sets the grid for the fraction t of the effect; grid_ is valid.
    virtual void apply(float t) = 0;
    GridSize size_;
    GridBase* grid_ = nullptr; // retained while running
    float amplitudeRate_ = 1;
    bool ended_ = false; // update(1) was reached
};

/// Effects on a plain grid: (columns + 1) x (rows + 1) shared vertices.
class Grid3DAction : public GridAction {
public:
    bool tiled() const override { return false; }

protected:
    Vec3& vertex(int i, int j) { return grid_->vertex(i, j); }
    Vec3 originalVertex(int i, int j) const { return grid_->originalVertex(i, j); }
};

/// The four corners of a tile: bottom-left, bottom-right, top-left, top-right.
struct TileQuad {
    Vec3 corner[4];
};

/// Effects on a tiled grid: columns x rows tiles with corners of their own.
class TiledGrid3DAction : public GridAction {
public:
    bool tiled() const override { return true; }

protected:
    TileQuad tile(int i, int j) const;
    TileQuad originalTile(int i, int j) const;
    void setTile(int i, int j, const TileQuad& q);
    void setTileOpacity(int i, int j, uint8_t o);
    /// Tile (i, j) scaled about its centre by f (1 whole, 0 gone) with opacity 255 f.
    void shrinkTile(int i, int j, float f);
};

/// Switches the node's grid off: the node is drawn plainly again.
class StopGrid : public ActionInstant {
public:
    static StopGrid* create();
    bool init() { return true; }
    void update(float t) override;
    StopGrid* clone() const override { return create(); }
    StopGrid* reverse() const override { return create(); }
};

/// Lets the next `times` grid effects on the node carry on from its grid as it stands.
class ReuseGrid : public ActionInstant {
public:
    static ReuseGrid* create(int times);
    bool init(int times) {
        times_ = times;
        return true;
    }
    void update(float t) override;
    ReuseGrid* clone() const override { return create(times_); }
    ReuseGrid* reverse() const override { return clone(); }

private:
    int times_ = 1;
};

} // namespace fl
