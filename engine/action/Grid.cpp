// Grid vertex layout.
#include "engine/action/Grid.h"

#include <algorithm>

namespace fl {

// Lays out a flat mesh at z = 0 over the area, row by row, and keeps it twice: original_ as the
// reference, vertices_ for effects to bend. Counts below 1 become 1, which also keeps the cell
// size division valid.
GridBase::GridBase(int columns, int rows, Size size, bool tiled)
    : columns_(std::max(columns, 1)), rows_(std::max(rows, 1)), size_(size), tiled_(tiled) {
    float cw = size.width / columns_, ch = size.height / rows_;
    if (tiled_) {
        original_.resize(static_cast<size_t>(columns_) * rows_ * 4);
        for (int j = 0; j < rows_; ++j)
            for (int i = 0; i < columns_; ++i) {
                // Cell (2, 1) of a 4-column grid starts at (1 * 4 + 2) * 4 = 24; tileCorner()
                // relies on this layout.
                Vec3* c = &original_[(j * columns_ + i) * 4];
                c[0] = {i * cw, j * ch, 0};
                c[1] = {(i + 1) * cw, j * ch, 0};
                c[2] = {i * cw, (j + 1) * ch, 0};
                c[3] = {(i + 1) * cw, (j + 1) * ch, 0};
            }
        tileOpacity_.assign(static_cast<size_t>(columns_) * rows_, 255);
    } else {
        original_.resize(static_cast<size_t>(columns_ + 1) * (rows_ + 1));
        for (int j = 0; j <= rows_; ++j)
            for (int i = 0; i <= columns_; ++i) original_[j * (columns_ + 1) + i] = {i * cw, j * ch, 0};
    }
    vertices_ = original_;
}

// Compares exactly, so a vertex off by mere rounding counts as bent. A plain grid has no tile
// opacities, and the second test then passes.
bool GridBase::isFlat() const {
    return vertices_ == original_ &&
           std::all_of(tileOpacity_.begin(), tileOpacity_.end(), [](unsigned char o) { return o == 255; });
}

} // namespace fl
