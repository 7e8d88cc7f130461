// Grid: the deformed vertex grid a grid-effect action gives a node. The renderer draws the node's
// picture (or the node and its children, rendered off-screen) through this mesh instead of as a plain
// quad. Coordinates are in the node's own space, points; z is the effect's depth (a renderer may use
// it for perspective or ignore it). Depends on base.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <vector>

namespace fl {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};

class GridBase : public Ref {
public:
    /// A grid of columns x rows cells over an area of `size` points. Tiled grids keep four corners
    /// per cell (cells can part); plain grids share corners ((columns + 1) x (rows + 1) vertices).
    GridBase(int columns, int rows, Size size, bool tiled);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool tiled() const { return tiled_; }
    Size size() const { return size_; }
    /// Plain grid: vertex (i, j), 0 <= i <= columns, 0 <= j <= rows.
    Vec3& vertex(int i, int j) { return vertices_[j * (columns_ + 1) + i]; }
    Vec3 originalVertex(int i, int j) const { return original_[j * (columns_ + 1) + i]; }
    /// Tiled grid: corner k (0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right) of cell (i, j).
    Vec3& tileCorner(int i, int j, int k) { return vertices_[(j * columns_ + i) * 4 + k]; }
    Vec3 originalTileCorner(int i, int j, int k) const { return original_[(j * columns_ + i) * 4 + k]; }
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& originalVertices() const { return original_; }
    /// Puts every vertex back where it started.
    void reset() { vertices_ = original_; }
    /// Tiled grids: per-cell opacity 0-255 (fade-out tile effects), 255 at start.
    std::vector<unsigned char>& tileOpacity() { return tileOpacity_; }
    const std::vector<unsigned char>& tileOpacity() const { return tileOpacity_; }
    /// Whether the renderer should draw through the grid (false once an effect ended).
    bool active() const { return active_; }
    void setActive(bool a) { active_ = a; }
    /// How many more grid effects may take this grid over as it stands (ReuseGrid), instead of
    /// starting from a flat grid of their own.
    int reuseCount() const { return reuse_; }
    void setReuseCount(int n) { reuse_ = n > 0 ? n : 0; }
    /// True when every vertex is where it started and every tile fully opaque.
    bool isFlat() const;

private:
    int columns_, rows_;
    Size size_;
    bool tiled_;
    bool active_ = true;
    int reuse_ = 0;
    std::vector<Vec3> vertices_, original_;
    std::vector<unsigned char> tileOpacity_;
};

} // namespace fl
