// TransitionVisual: shapes, hit queries and the conversion to draw commands.
#include "engine/transition/TransitionVisual.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace fl {

namespace {

// Turns canvas shapes into textured triangles, answers which of them cover a point, and replays
// them as draw commands. Each add function appends at most one piece to pieces_, and that order is
// the stacking order: hitsAt reports it bottom first, topAt reads it backwards, emit draws it
// forwards. Texture coordinates are fractions of canvas_, so the canvas must be set before shapes
// are added and kept while they are queried. Pieces pile up until clear().
DrawVertex vertexAt(Vec2 window, Vec2 canvasPoint, Size canvas, Color4B colour) {
    return {window.x, window.y, canvasPoint.x / canvas.width, 1.0f - canvasPoint.y / canvas.height, colour};
}

// Twice the signed area of a triangle: positive when counter-clockwise (y up).
float cross(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

} // namespace

void TransitionVisual::addPart(TransitionSource source, const Rect& area, const AffineTransform& placement,
                               uint8_t alpha) {
    if (area.size.width <= 0 || area.size.height <= 0) return;
    TransitionPiece piece;
    piece.source = source;
    Color4B colour{255, 255, 255, alpha};
    // The order is bottom-left, bottom-right, top-left, top-right; the index list below relies on
    // it to wind both triangles counter-clockwise.
    const Vec2 corners[4] = {{area.minX(), area.minY()}, {area.maxX(), area.minY()}, {area.minX(), area.maxY()},
                             {area.maxX(), area.maxY()}};
    // The position comes from the moved corner and the texture coordinate from the unmoved one, so
    // a placement shifts or scales the picture without changing which part of the scene it shows.
    for (const Vec2& c : corners) piece.vertices.push_back(vertexAt(placement.apply(c), c, canvas_, colour));
    piece.indices = {0, 1, 2, 2, 1, 3};
    pieces_.push_back(std::move(piece));
}

void TransitionVisual::addScene(TransitionSource source, const AffineTransform& placement, uint8_t alpha,
                                Color3B tint) {
    addPart(source, Rect(0, 0, canvas_.width, canvas_.height), placement, alpha);
    TransitionPiece& piece = pieces_.back();
    for (DrawVertex& v : piece.vertices) v.color = {tint.r, tint.g, tint.b, alpha};
    // Set only here, because emit may skip the layer just for a scene that is drawn exactly as it
    // is; a shift, an alpha of 254 or a tint all need the triangles.
    piece.wholeInPlace = placement == AffineTransform::identity() && alpha == 255 && tint == Color3B{};
}

void TransitionVisual::addClip(TransitionSource source, const Rect& area, uint8_t alpha) {
    // Clip to the canvas: nothing of a scene lies outside it.
    float x0 = std::max(area.minX(), 0.0f), y0 = std::max(area.minY(), 0.0f);
    float x1 = std::min(area.maxX(), canvas_.width), y1 = std::min(area.maxY(), canvas_.height);
    // A rectangle from x = -100 to 200 has become 0 to 200 by now; one wholly outside the canvas
    // has its ends crossed and adds nothing.
    if (x1 <= x0 || y1 <= y0) return;
    addPart(source, Rect(x0, y0, x1 - x0, y1 - y0), AffineTransform::identity(), alpha);
}

void TransitionVisual::addPolygon(TransitionSource source, const std::vector<Vec2>& polygon, uint8_t alpha) {
    if (polygon.size() < 3) return;
    TransitionPiece piece;
    piece.source = source;
    Color4B colour{255, 255, 255, alpha};
    for (const Vec2& p : polygon) piece.vertices.push_back(vertexAt(p, p, canvas_, colour));
    // Every triangle shares vertex 0, so n points give n - 2 triangles. A shape that is not convex
    // still works if all of it can be seen from its first point, as with a radial sector that
    // starts at its centre.
    for (uint32_t i = 1; i + 1 < polygon.size(); ++i) {
        piece.indices.push_back(0);
        piece.indices.push_back(i);
        piece.indices.push_back(i + 1);
    }
    pieces_.push_back(std::move(piece));
}

void TransitionVisual::addColour(Color4B colour) {
    if (colour.a == 0) return;
    addPart(TransitionSource::Colour, Rect(0, 0, canvas_.width, canvas_.height), AffineTransform::identity(), 255);
    for (DrawVertex& v : pieces_.back().vertices) v.color = colour;
}

float TransitionVisual::eyeDistance(float canvasHeight) {
    return canvasHeight / (2.0f * std::tan(degreesToRadians(30.0f)));
}

Vec2 TransitionVisual::project(const MeshPoint& p) const {
    float eye = eyeDistance(canvas_.height);
    // A point at z = 0 keeps its place (f = 1), while nearer points spread away from the centre.
    // The floor on depth caps the magnification at 20 and keeps the division away from zero.
    float depth = std::max(eye - p.z, eye * 0.05f); // never behind the eye
    float f = eye / depth;
    float cx = canvas_.width / 2, cy = canvas_.height / 2;
    return {cx + (p.x - cx) * f, cy + (p.y - cy) * f};
}

void TransitionVisual::addMesh(TransitionSource source, int columns, int rows,
                               const std::function<MeshPoint(Vec2)>& map, uint8_t alpha) {
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    TransitionPiece piece;
    piece.source = source;
    Color4B colour{255, 255, 255, alpha};
    // Projection flattens the vertices, so their z is kept here, under the same indices, for the
    // sorting below.
    std::vector<float> depth;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            Vec2 c(canvas_.width * i / columns, canvas_.height * j / rows);
            MeshPoint m = map(c);
            piece.vertices.push_back(vertexAt(project(m), c, canvas_, colour));
            depth.push_back(m.z);
        }
    struct Tri {
        uint32_t a, b, c;
        float z;
    };
    std::vector<Tri> tris;
    auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
        if (cross(piece.vertices[a], piece.vertices[b], piece.vertices[c]) <= 0) return; // edge-on or behind
        tris.push_back({a, b, c, (depth[a] + depth[b] + depth[c]) / 3});
    };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            // Vertices lie row by row, columns + 1 to a row. With 16 columns, the first cell of
            // row 1 has v0 = 17, v1 = 18, v2 = 34 and v3 = 35.
            uint32_t v0 = j * (columns + 1) + i, v1 = v0 + 1, v2 = v0 + columns + 1, v3 = v2 + 1;
            add(v0, v1, v2);
            add(v2, v1, v3);
        }
    if (tris.empty()) return;
    // Farthest first, so nearer triangles paint over those behind them within the piece. The
    // stable sort leaves equal depths in grid order, which keeps a flat mesh the same from frame
    // to frame.
    std::stable_sort(tris.begin(), tris.end(), [](const Tri& x, const Tri& y) { return x.z < y.z; });
    for (const Tri& t : tris) piece.indices.insert(piece.indices.end(), {t.a, t.b, t.c});
    pieces_.push_back(std::move(piece));
}

void TransitionVisual::addPiece(TransitionPiece piece) {
    if (!piece.indices.empty()) pieces_.push_back(std::move(piece));
}

std::vector<TransitionHit> TransitionVisual::hitsAt(Vec2 p) const {
    std::vector<TransitionHit> hits;
    for (const TransitionPiece& piece : pieces_) {
        for (std::size_t k = 0; k + 2 < piece.indices.size(); k += 3) {
            const DrawVertex& a = piece.vertices[piece.indices[k]];
            const DrawVertex& b = piece.vertices[piece.indices[k + 1]];
            const DrawVertex& c = piece.vertices[piece.indices[k + 2]];
            float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            // A triangle squeezed to a line covers nothing, and its area would be the divisor
            // below.
            if (std::fabs(area) < 1e-6f) continue;
            // Barycentric weights: each is the share of one corner at p, and all three are
            // non-negative inside. Dividing by the signed area makes this hold for either winding.
            float wb = ((p.x - a.x) * (c.y - a.y) - (p.y - a.y) * (c.x - a.x)) / area;
            float wc = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / area;
            float wa = 1 - wb - wc;
            // The small tolerance keeps a point on the edge between two triangles from slipping
            // through both by rounding.
            const float eps = -1e-4f;
            if (wa < eps || wb < eps || wc < eps) continue;
            float u = wa * a.u + wb * b.u + wc * c.u, v = wa * a.v + wb * b.v + wc * c.v;
            float alpha = (wa * a.color.a + wb * b.color.a + wc * c.color.a) / 255.0f;
            Vec2 scene = piece.source == TransitionSource::Colour
                             ? p
                             : Vec2(u * canvas_.width, (1 - v) * canvas_.height);
            hits.push_back({piece.source, alpha, scene});
            // One hit per piece is enough: a point on the diagonal of a quad lies in both
            // triangles and must not count twice.
            break;
        }
    }
    return hits;
}

TransitionHit TransitionVisual::topAt(Vec2 point) const {
    std::vector<TransitionHit> hits = hitsAt(point);
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (it->alpha > 0) return *it;
    return {TransitionSource::Colour, 0, point};
}

void TransitionVisual::emit(DrawList& list, const Node* outgoing, const Node* incoming,
                            const AffineTransform& placement, uint8_t opacity) const {
    auto sceneOf = [&](TransitionSource s) { return s == TransitionSource::Outgoing ? outgoing : incoming; };
    // The bottom piece, when it is a whole scene in place, is drawn straight onto the screen.
    bool directFirst = !pieces_.empty() && pieces_[0].wholeInPlace && opacity == 255 &&
                       pieces_[0].source != TransitionSource::Colour;
    // Slot 0 is the outgoing scene and slot 1 the incoming one; -1 means that no layer was
    // recorded.
    int layerOf[2] = {-1, -1};
    // Layers are recorded before any piece is drawn. A scene used only as the direct bottom piece
    // gets none, but if it appears again higher up it still needs one.
    for (std::size_t i = directFirst ? 1 : 0; i < pieces_.size(); ++i) {
        TransitionSource s = pieces_[i].source;
        if (s == TransitionSource::Colour) continue;
        int slot = s == TransitionSource::Outgoing ? 0 : 1;
        // The first piece of a scene records its layer and later ones reuse it, so a hundred tiles
        // draw the scene once.
        if (layerOf[slot] >= 0 || !sceneOf(s)) continue;
        layerOf[slot] = list.beginLayer({0, 0, 0, 255});
        buildDrawList(sceneOf(s), list);
        list.endLayer(layerOf[slot]);
    }
    std::vector<DrawVertex> placed;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const TransitionPiece& piece = pieces_[i];
        if (i == 0 && directFirst) {
            if (const Node* scene = sceneOf(piece.source)) buildDrawList(scene, list, placement, opacity);
            continue;
        }
        // Works on a copy, so the stored pieces stay in canvas terms and a second emit does not
        // apply placement and opacity twice.
        placed = piece.vertices;
        for (DrawVertex& v : placed) {
            Vec2 w = placement.apply({v.x, v.y});
            v.x = w.x;
            v.y = w.y;
            v.color.a = static_cast<uint8_t>(v.color.a * opacity / 255);
        }
        if (piece.source == TransitionSource::Colour) {
            list.addTriangles(nullptr, placed.data(), placed.size(), piece.indices.data(), piece.indices.size(),
                              BlendFunc::alphaNonPremultiplied());
            continue;
        }
        int id = layerOf[piece.source == TransitionSource::Outgoing ? 0 : 1];
        if (id < 0) continue;
        list.drawLayer(id, placed.data(), placed.size(), piece.indices.data(), piece.indices.size());
    }
}

} // namespace fl
