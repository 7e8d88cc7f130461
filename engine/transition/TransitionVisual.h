// TransitionVisual: what a transition shows at one moment, in a form any renderer only has to draw: an
// ordered list of pieces, each a set of triangles in window points that show the outgoing scene, the
// incoming scene (uv: fractions of the canvas, v from the top) or a plain colour, with a per-vertex tint
// and alpha. The helpers build the usual shapes (a scene through a transform, a clip rectangle, a
// polygon, tiles, a 3D-rotated mesh); hitsAt() answers what covers a point, for tests and tools.
// Depends on base and render/DrawList.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"

#include <functional>
#include <vector>

namespace fl {

enum class TransitionSource { Outgoing, Incoming, Colour };

struct TransitionPiece {
    TransitionSource source = TransitionSource::Outgoing;
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    /// The whole scene in place, opaque and untinted (a renderer may draw the scene directly).
    bool wholeInPlace = false;
};

/// One surface seen at a point: its source, its alpha (0-1) and the scene point it shows.
struct TransitionHit {
    TransitionSource source;
    float alpha;
    Vec2 scenePoint; // canvas point of the source (colour pieces: the point itself)
};

/// A vertex of a 3D mesh before projection: window points, z towards the viewer.
struct MeshPoint {
    float x, y, z;
};

class TransitionVisual {
public:
    explicit TransitionVisual(Size canvas = {1024, 768}) : canvas_(canvas) {}
    void setCanvas(Size canvas) { canvas_ = canvas; }
    Size canvas() const { return canvas_; }
    void clear() { pieces_.clear(); }
    const std::vector<TransitionPiece>& pieces() const { return pieces_; }
    bool empty() const { return pieces_.empty(); }

    /// The whole scene through `placement` (canvas point -> window point), with alpha 0-255 and a tint.
    void addScene(TransitionSource source, const AffineTransform& placement, uint8_t alpha = 255,
                  Color3B tint = {});
    /// The part `area` of the scene, shown where it is (a clip rectangle); nothing if it is empty.
    void addClip(TransitionSource source, const Rect& area, uint8_t alpha = 255);
    /// The part `area` of the scene, drawn at `placement` (canvas point of the area -> window point).
    void addPart(TransitionSource source, const Rect& area, const AffineTransform& placement, uint8_t alpha = 255);
    /// A convex polygon (window points, in order) showing the scene where it is, as a fan.
    void addPolygon(TransitionSource source, const std::vector<Vec2>& polygon, uint8_t alpha = 255);
    /// The whole canvas in one colour.
    void addColour(Color4B colour);
    /// The scene as a (columns x rows) mesh whose canvas points `map` moves in 3D, projected in
    /// perspective from an eye in front of the canvas centre. Triangles seen from behind are dropped.
    void addMesh(TransitionSource source, int columns, int rows, const std::function<MeshPoint(Vec2)>& map,
                 uint8_t alpha = 255);
    /// Adds a piece made elsewhere (the page turn).
    void addPiece(TransitionPiece piece);

    /// Every surface covering the window point, bottom first.
    std::vector<TransitionHit> hitsAt(Vec2 point) const;
    /// The top surface at the point with alpha above zero, or a Colour hit of alpha 0 when none.
    TransitionHit topAt(Vec2 point) const;

    /// Perspective of the meshes: eye distance for a canvas height (60 degrees of vertical view).
    static float eyeDistance(float canvasHeight);
    /// Projects a mesh point onto the window plane seen from the eye above the canvas centre.
    Vec2 project(const MeshPoint& p) const;

    /// Adds the pieces as draw commands: each scene used is drawn into a layer once, then the
    /// pieces in order. `placement` places the whole transition (its world transform).
    void emit(DrawList& list, const Node* outgoing, const Node* incoming, const AffineTransform& placement,
              uint8_t opacity) const;

private:
    Size canvas_;
    std::vector<TransitionPiece> pieces_;
};

} // namespace fl
