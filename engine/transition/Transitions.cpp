// The transition kinds: what each shows at progress t, and the factory by table number.
#include "engine/transition/Transitions.h"

#include "engine/base/Random.h"

#include <algorithm>
#include <cmath>

namespace fl {

namespace {

// Builds the picture of each transition kind from nothing but the progress t and the settings
// stored at creation. The create functions store those settings and pass the object through
// finishCreate, which deletes it and returns null when initWithDuration refuses, and otherwise
// autoreleases it. From then on the base class clears visual_ and calls apply(t), which adds
// pieces from bottom to top. Because apply keeps no state between calls, any t can be shown in any
// order. createTransition and transitionKindName map the same kind numbers to objects and names.
template <class T> T* finishCreate(T* t, float duration, Scene* in) {
    if (!t->initWithDuration(duration, in)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

uint8_t alphaOf(float fraction) {
    // Rounds to the nearest step instead of cutting off: 0.5 gives 127.5 and so 128, and 1 gives
    // exactly 255, which addScene needs to treat a scene as opaque.
    return static_cast<uint8_t>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 255.0f));
}

AffineTransform translate(float x, float y) { return {1, 0, 0, 1, x, y}; }

// Scale by s and turn by `degrees` clockwise around the canvas point `pivot`, then move by `offset`.
AffineTransform around(Vec2 pivot, float s, float degrees = 0, Vec2 offset = {}) {
    // The sign flips because a positive angle turns counter-clockwise when y points up.
    float r = -degreesToRadians(degrees);
    float c = std::cos(r) * s, n = std::sin(r) * s;
    AffineTransform t{c, n, -n, c, 0, 0};
    // The matrix so far turns about the origin, so the translation is whatever brings the pivot
    // back to its place. Halving around (512, 384) first sends it to (256, 192), so tx = 256 and
    // ty = 192 restore it.
    Vec2 moved = t.apply(pivot);
    t.tx = pivot.x - moved.x + offset.x;
    t.ty = pivot.y - moved.y + offset.y;
    return t;
}

// The shift that puts a scene exactly one canvas beyond the named edge, where it just touches the
// canvas without covering any of it. Top is positive because y points up.
Vec2 edgeVector(Edge e, Size canvas) {
    switch (e) {
    case Edge::Left: return {-canvas.width, 0};
    case Edge::Right: return {canvas.width, 0};
    case Edge::Top: return {0, canvas.height};
    case Edge::Bottom: return {0, -canvas.height};
    }
    return {};
}

} // namespace

// Starts fast and slows down to a stop: t = 0.5 is already at 0.75. It maps 0 to 0 and 1 to 1, so
// eased kinds still begin and end exactly in place.
float transitionEaseOut(float t) { return 1 - (1 - t) * (1 - t); }
// Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float transitionEaseInOut(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

// --- CrossFade -------------------------------------------------------------------------------------

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* in) {
    return finishCreate(new TransitionCrossFade(), duration, in);
}

// The outgoing scene stays opaque underneath and only the incoming one changes alpha. Fading both
// would let the background show through in the middle.
void TransitionCrossFade::apply(float t) {
    visual_.addScene(TransitionSource::Outgoing, AffineTransform::identity());
    visual_.addScene(TransitionSource::Incoming, AffineTransform::identity(), alphaOf(t));
}

// --- Fade ------------------------------------------------------------------------------------------

TransitionFade* TransitionFade::create(float duration, Scene* in, Color3B colour) {
    auto* t = new TransitionFade();
    t->colour_ = colour;
    return finishCreate(t, duration, in);
}

void TransitionFade::apply(float t) {
    // First half: the colour covers the outgoing scene; second half: it uncovers the incoming one.
    bool first = t < 0.5f;
    visual_.addScene(first ? TransitionSource::Outgoing : TransitionSource::Incoming, AffineTransform::identity());
    // Rises from 0 to 1 and falls back: t = 0.25 and t = 0.75 both give 0.5. At t = 0.5 the cover
    // is complete, and that is the moment the scene below is exchanged, so the switch is hidden.
    float cover = first ? t * 2 : 2 - t * 2;
    // At both ends the alpha is 0 and addColour adds nothing, leaving just the scene.
    visual_.addColour({colour_.r, colour_.g, colour_.b, alphaOf(cover)});
}

// --- FadeTiles -------------------------------------------------------------------------------------

TransitionFadeTiles* TransitionFadeTiles::create(float duration, Scene* in, Towards towards) {
    auto* t = new TransitionFadeTiles();
    t->towards_ = towards;
    // A single column turns the tiles into full-width rows. apply recognises this case by columns_
    // == 1, and tileScale then measures the wave by the row alone.
    if (towards == Towards::Up || towards == Towards::Down) t->columns_ = 1;
    return finishCreate(t, duration, in);
}

const char* TransitionFadeTiles::kindName() const {
    switch (towards_) {
    case Towards::BottomLeft: return "FadeBL";
    case Towards::TopRight: return "FadeTR";
    case Towards::Up: return "FadeUp";
    case Towards::Down: return "FadeDown";
    }
    return "FadeTR";
}

float TransitionFadeTiles::tileScale(int i, int j, float t) const {
    // Each tile waits for the wave to reach it (delay 0 at the start corner or side, 1 at the far
    // one), then shrinks to nothing within `width` of the progress.
    float along = 0;
    switch (towards_) {
    // Row 0 is at the bottom, so i + j counts steps from the bottom-left corner, and columns_ +
    // rows_ - 2 is the count at the top-right one.
    case Towards::TopRight: along = float(i + j) / float(columns_ + rows_ - 2); break;
    case Towards::BottomLeft: along = 1 - float(i + j) / float(columns_ + rows_ - 2); break;
    case Towards::Up: along = float(j) / float(rows_ - 1); break;
    case Towards::Down: along = 1 - float(j) / float(rows_ - 1); break;
    }
    const float width = 0.25f;
    // Progress is stretched to 1.25 so that the last tile, with a delay of 1, also has time to
    // vanish: (1.25 - 1) / 0.25 = 1. Halfway, a tile with delay 0.5 gets (0.625 - 0.5) / 0.25 =
    // 0.5 and stands at half size.
    float gone = std::clamp((t * (1 + width) - along) / width, 0.0f, 1.0f);
    return 1 - gone;
}

void TransitionFadeTiles::apply(float t) {
    visual_.addScene(TransitionSource::Incoming, AffineTransform::identity());
    Size c = canvas();
    float w = c.width / columns_, h = c.height / rows_;
    bool rowsOnly = columns_ == 1;
    for (int j = 0; j < rows_; ++j)
        for (int i = 0; i < columns_; ++i) {
            float s = tileScale(i, j, t);
            // A vanished tile must be skipped here, because addPart checks the size of the area
            // and not of its placement, and would add a quad without extent.
            if (s <= 0) continue;
            Rect tile(i * w, j * h, w, h);
            Vec2 centre(tile.midX(), tile.midY());
            // Tiles shrink around their centres; rows only in height.
            AffineTransform shrink{rowsOnly ? 1.0f : s, 0, 0, s, 0, 0};
            // Makes the centre the fixed point of the scaling: with a factor of 0.5 and a centre
            // at x = 32, tx is 16 and 32 maps to 32 again.
            shrink.tx = centre.x - shrink.a * centre.x;
            shrink.ty = centre.y - shrink.d * centre.y;
            visual_.addPart(TransitionSource::Outgoing, tile, shrink);
        }
}

// --- Flips -----------------------------------------------------------------------------------------

TransitionFlip* TransitionFlip::create(float duration, Scene* in, Axis axis, bool zoom) {
    return configured<TransitionFlip>(duration, in, axis, zoom);
}

const char* TransitionFlip::kindName() const {
    switch (axis_) {
    // The names follow the direction in which the picture narrows, not the axis: turning about the
    // vertical axis squeezes it along x.
    case Axis::Vertical: return zoom_ ? "ZoomFlipX" : "FlipX";
    case Axis::Horizontal: return zoom_ ? "ZoomFlipY" : "FlipY";
    case Axis::Diagonal: return zoom_ ? "ZoomFlipAngular" : "FlipAngular";
    }
    return "FlipX";
}

// Splits the turn into two quarter turns with the scenes exchanged while edge-on. The angle stays
// between -90 and 90 degrees, so the back of a scene is never what should be seen. With zoom, both
// halves meet at a scale of 0.5, so the size does not jump at the exchange.
void TransitionFlip::stateAt(float t, TransitionSource& source, float& degrees, float& scale) const {
    if (t < 0.5f) {
        source = TransitionSource::Outgoing;
        degrees = 180 * t; // 0 -> 90: turns away to edge-on
        scale = zoom_ ? 1 - t : 1;
    } else {
        source = TransitionSource::Incoming;
        degrees = -90 + 180 * (t - 0.5f); // -90 -> 0: turns in from edge-on
        scale = zoom_ ? t : 1;
    }
}

void TransitionFlip::apply(float t) {
    TransitionSource source;
    float degrees, scale;
    stateAt(t, source, degrees, scale);
    Size c = canvas();
    Vec2 centre(c.width / 2, c.height / 2);
    // Rotation axis through the canvas centre (Rodrigues' formula).
    float ax = 0, ay = 0;
    switch (axis_) {
    case Axis::Vertical: ay = 1; break;
    case Axis::Horizontal: ax = 1; break;
    // Both parts are the root of one half so that the axis has length 1; the formula below would
    // distort the picture with any other length.
    case Axis::Diagonal: ax = ay = std::sqrt(0.5f); break;
    }
    float r = degreesToRadians(degrees), cs = std::cos(r), sn = std::sin(r);
    auto map = [=](Vec2 p) {
        // Coordinates are taken relative to the centre, because the rotation axis passes through
        // the origin; the centre is added back at the end.
        float x = (p.x - centre.x) * scale, y = (p.y - centre.y) * scale, z = 0;
        float dot = ax * x + ay * y;
        // v cos + (k x v) sin + k (k . v)(1 - cos), with k = (ax, ay, 0) and v = (x, y, 0).
        float kx = ay * z, ky = -ax * z, kz = ax * y - ay * x;
        // Example for the vertical axis on a 1024 x 768 canvas, without zoom, at 45 degrees: the
        // right edge has x = 512 and becomes x = 362, z = -362. It recedes, and the projection
        // draws it at about 746 instead of 1024.
        MeshPoint m{x * cs + kx * sn + ax * dot * (1 - cs), y * cs + ky * sn + ay * dot * (1 - cs),
                    z * cs + kz * sn};
        return MeshPoint{m.x + centre.x, m.y + centre.y, m.z};
    };
    // The scene is cut into cells because texture coordinates run linearly across each flat
    // triangle. A single quad would show a visible kink along its diagonal under perspective;
    // small cells keep that error small.
    visual_.addMesh(source, 16, 12, map);
}

// --- JumpZoom --------------------------------------------------------------------------------------

TransitionJumpZoom* TransitionJumpZoom::create(float duration, Scene* in) {
    return finishCreate(new TransitionJumpZoom(), duration, in);
}

void TransitionJumpZoom::apply(float t) {
    Size c = canvas();
    Vec2 centre(c.width / 2, c.height / 2);
    float jump = c.width / 4; // height of the jump's arc
    // A parabola that is 0 at u = 0 and u = 1 and reaches the full jump at u = 0.5, which is 256
    // on a canvas 1024 wide.
    auto arc = [&](float u) { return jump * 4 * u * (1 - u); };
    if (t < 0.25f) { // the outgoing scene shrinks to half
        visual_.addScene(TransitionSource::Outgoing, around(centre, 1 - 0.5f * (t / 0.25f)));
    } else if (t < 0.5f) { // ... and jumps away to the left
        float u = (t - 0.25f) / 0.25f;
        // At u = 1 the half-size picture has moved a full canvas width, so it is completely
        // outside. The next quarter starts with the incoming scene equally far to the right, so
        // neither scene is in view at the exchange.
        visual_.addScene(TransitionSource::Outgoing, around(centre, 0.5f, 0, {-c.width * u, arc(u)}));
    } else if (t < 0.75f) { // the incoming scene jumps in from the right at half size
        float u = (t - 0.5f) / 0.25f;
        visual_.addScene(TransitionSource::Incoming, around(centre, 0.5f, 0, {c.width * (1 - u), arc(u)}));
    } else { // ... and grows
        // Begins at the half size and central place where the jump ended, and reaches full size in
        // place at t = 1.
        visual_.addScene(TransitionSource::Incoming, around(centre, 0.5f + 0.5f * ((t - 0.75f) / 0.25f)));
    }
}

// --- MoveIn, SlideIn -------------------------------------------------------------------------------

TransitionMoveIn* TransitionMoveIn::create(float duration, Scene* in, Edge from) {
    auto* t = new TransitionMoveIn();
    t->from_ = from;
    return finishCreate(t, duration, in);
}

const char* TransitionMoveIn::kindName() const {
    // The value of from_ is the index, so this list must keep the order of the Edge enumerators.
    static const char* names[] = {"MoveInL", "MoveInR", "MoveInT", "MoveInB"};
    return names[static_cast<int>(from_)];
}

void TransitionMoveIn::apply(float t) {
    // The remaining share of the way: from the right on a canvas 1024 wide, t = 0.5 leaves 1024 *
    // 0.25 = 256 points to go, and t = 1 leaves none.
    Vec2 start = edgeVector(from_, canvas()) * (1 - transitionEaseOut(t));
    visual_.addScene(TransitionSource::Outgoing, AffineTransform::identity());
    visual_.addScene(TransitionSource::Incoming, translate(start.x, start.y));
}

TransitionSlideIn* TransitionSlideIn::create(float duration, Scene* in, Edge from) {
    auto* t = new TransitionSlideIn();
    t->from_ = from;
    return finishCreate(t, duration, in);
}

const char* TransitionSlideIn::kindName() const {
    static const char* names[] = {"SlideInL", "SlideInR", "SlideInT", "SlideInB"};
    return names[static_cast<int>(from_)];
}

void TransitionSlideIn::apply(float t) {
    Vec2 edge = edgeVector(from_, canvas());
    float e = transitionEaseOut(t);
    // The two offsets differ by exactly one canvas at every moment, so the scenes move as one
    // strip without gap or overlap. From the right at t = 0.5 and 1024 wide, the incoming scene is
    // at 256 and the outgoing one at -768.
    Vec2 in = edge * (1 - e), out = -edge * e;
    visual_.addScene(TransitionSource::Outgoing, translate(out.x, out.y));
    visual_.addScene(TransitionSource::Incoming, translate(in.x, in.y));
}

// --- Progress --------------------------------------------------------------------------------------

TransitionProgress* TransitionProgress::create(float duration, Scene* in, Shape shape) {
    auto* t = new TransitionProgress();
    t->shape_ = shape;
    return finishCreate(t, duration, in);
}

const char* TransitionProgress::kindName() const {
    switch (shape_) {
    case Shape::Plain: return "Progress";
    case Shape::Horizontal: return "ProgressHorizontal";
    case Shape::Vertical: return "ProgressVertical";
    case Shape::InOut: return "ProgressInOut";
    case Shape::OutIn: return "ProgressOutIn";
    case Shape::RadialCCW: return "ProgressRadialCCW";
    case Shape::RadialCW: return "ProgressRadialCW";
    }
    return "Progress";
}

// Returns the part of the canvas swept from 12 o'clock, clockwise for positive degrees, as a
// polygon starting at the centre. A sweep close to zero gives an empty list, which addPolygon
// ignores.
std::vector<Vec2> TransitionProgress::sector(Size canvas, float degrees) {
    std::vector<Vec2> poly;
    degrees = std::clamp(degrees, -360.0f, 360.0f);
    if (std::fabs(degrees) < 1e-3f) return poly;
    float hw = canvas.width / 2, hh = canvas.height / 2;
    Vec2 centre(hw, hh);
    // The point of the canvas border seen from the centre at `a` degrees clockwise from 12 o'clock.
    auto border = [&](float a) {
        float r = degreesToRadians(a);
        float dx = std::sin(r), dy = std::cos(r);
        // The ray leaves the canvas at whichever side it meets first, hence the smaller factor. A
        // ray parallel to a side never meets it, so that factor becomes huge instead of dividing
        // by zero.
        float k = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                           std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
        return Vec2(hw + dx * k, hh + dy * k);
    };
    // Corners by their clockwise angle from 12 o'clock: top-right, bottom-right, bottom-left, top-left.
    // The canvas is symmetric about its vertical axis, so a counter-clockwise sweep passes the same
    // angles, negated.
    float tr = std::atan2(hw, hh) * 180 / kPi;
    // For 1024 x 768, tr is about 53.13, which puts the corners at 53.13, 126.87, 233.13 and
    // 306.87 degrees.
    const float corners[] = {tr, 180 - tr, 180 + tr, 360 - tr};
    float sign = degrees > 0 ? 1.0f : -1.0f, span = std::fabs(degrees);
    poly.push_back(centre);
    poly.push_back(border(0));
    // Each corner already passed must be a vertex, or the polygon would cut straight across it. A
    // corner exactly at the end is left to the last point, so it is not added twice.
    for (float c : corners)
        if (c < span) poly.push_back(border(sign * c));
    poly.push_back(border(sign * span));
    // The fan must wind counter-clockwise (y up) for renderers that cull.
    if (sign > 0) std::reverse(poly.begin() + 1, poly.end());
    return poly;
}

void TransitionProgress::apply(float t) {
    Size c = canvas();
    // Handled before the others because its layers are swapped: here the incoming scene lies
    // underneath, while the switch below assumes the outgoing one does.
    if (shape_ == Shape::OutIn) {
        // The outgoing scene shrinks as a centred rectangle over the incoming one.
        visual_.addScene(TransitionSource::Incoming, AffineTransform::identity());
        float w = c.width * (1 - t), h = c.height * (1 - t);
        visual_.addClip(TransitionSource::Outgoing, Rect((c.width - w) / 2, (c.height - h) / 2, w, h));
        return;
    }
    if (shape_ == Shape::Plain) {
        // No wipe shape: the outgoing scene stays whole until the incoming one takes over.
        visual_.addScene(t < 1 ? TransitionSource::Outgoing : TransitionSource::Incoming,
                         AffineTransform::identity());
        return;
    }
    visual_.addScene(TransitionSource::Outgoing, AffineTransform::identity());
    switch (shape_) {
    case Shape::Horizontal: // left to right
        visual_.addClip(TransitionSource::Incoming, Rect(0, 0, c.width * t, c.height));
        break;
    case Shape::Vertical: // top to bottom
        // y points up, so a wipe from the top starts high: at t = 0.25 on a height of 768 it
        // covers 576 to 768.
        visual_.addClip(TransitionSource::Incoming, Rect(0, c.height * (1 - t), c.width, c.height * t));
        break;
    case Shape::InOut: {
        float w = c.width * t, h = c.height * t;
        visual_.addClip(TransitionSource::Incoming, Rect((c.width - w) / 2, (c.height - h) / 2, w, h));
        break;
    }
    case Shape::RadialCW:
    case Shape::RadialCCW: {
        float sweep = 360 * t * (shape_ == Shape::RadialCW ? 1 : -1);
        // The full turn is drawn as a whole scene, so the last frame does not depend on the seam
        // where the sweep closes on its own start.
        if (t >= 1) visual_.addScene(TransitionSource::Incoming, AffineTransform::identity());
        else visual_.addPolygon(TransitionSource::Incoming, sector(c, sweep));
        break;
    }
    default: break;
    }
}

// --- RotoZoom, ShrinkGrow --------------------------------------------------------------------------

TransitionRotoZoom* TransitionRotoZoom::create(float duration, Scene* in) {
    return finishCreate(new TransitionRotoZoom(), duration, in);
}

void TransitionRotoZoom::apply(float t) {
    Size c = canvas();
    Vec2 centre(c.width / 2, c.height / 2);
    if (t < 0.5f) {
        float u = t * 2;
        // Two full turns while shrinking: at t = 0.25 the scene is at half size and upright again
        // after 360 degrees. The lower limit keeps the scale from reaching zero, which would
        // collapse the transform.
        visual_.addScene(TransitionSource::Outgoing, around(centre, std::max(1 - u, 0.001f), 720 * u));
    } else {
        float u = t * 2 - 1;
        // Runs the first half backwards, from -720 degrees to 0, so the incoming scene ends
        // upright and at full size.
        visual_.addScene(TransitionSource::Incoming, around(centre, std::max(u, 0.001f), -720 * (1 - u)));
    }
}

TransitionShrinkGrow* TransitionShrinkGrow::create(float duration, Scene* in) {
    return finishCreate(new TransitionShrinkGrow(), duration, in);
}

void TransitionShrinkGrow::apply(float t) {
    Size c = canvas();
    float e = transitionEaseOut(t);
    // The fixed points lie a third of the width in from the right and from the left, so the scenes
    // shrink and grow at different places. At t = 0.5 the eased value is 0.75: the outgoing scene
    // is down to a quarter and the incoming one has reached three quarters.
    visual_.addScene(TransitionSource::Outgoing, around({c.width * 2 / 3, c.height / 2}, std::max(1 - e, 0.0f)));
    if (e > 0) visual_.addScene(TransitionSource::Incoming, around({c.width / 3, c.height / 2}, e));
}

// --- Split -----------------------------------------------------------------------------------------

TransitionSplit* TransitionSplit::create(float duration, Scene* in, bool columns) {
    auto* t = new TransitionSplit();
    t->columns_ = columns;
    return finishCreate(t, duration, in);
}

void TransitionSplit::apply(float t) {
    Size c = canvas();
    visual_.addScene(TransitionSource::Incoming, AffineTransform::identity());
    float e = transitionEaseInOut(t);
    for (int k = 0; k < kParts; ++k) {
        // Neighbouring strips move in opposite directions, each by a whole canvas at the end, so
        // all of them have left it at t = 1. On a height of 768, t = 0.25 is eased to 0.125 and
        // moves the columns by 96.
        float dir = k % 2 == 0 ? 1.0f : -1.0f;
        if (columns_) { // even columns up, odd ones down
            float w = c.width / kParts;
            visual_.addPart(TransitionSource::Outgoing, Rect(k * w, 0, w, c.height), translate(0, dir * c.height * e));
        } else { // even rows (from the bottom) right, odd ones left
            float h = c.height / kParts;
            visual_.addPart(TransitionSource::Outgoing, Rect(0, k * h, c.width, h), translate(dir * c.width * e, 0));
        }
    }
}

// --- TurnOffTiles ----------------------------------------------------------------------------------

TransitionTurnOffTiles* TransitionTurnOffTiles::create(float duration, Scene* in) {
    auto* t = new TransitionTurnOffTiles();
    int n = t->columns_ * t->rows_;
    std::vector<int> order(n);
    for (int k = 0; k < n; ++k) order[k] = k;
    // A Fisher-Yates shuffle: each step picks among the k + 1 entries not yet settled, including
    // the entry itself, so order stays a permutation and no tile is lost or repeated.
    for (int k = n - 1; k > 0; --k) std::swap(order[k], order[Random::nextEffect() % static_cast<uint32_t>(k + 1)]);
    t->rank_.assign(n, 0);
    // Inverts the list, from "which tile goes at step k" to "at which step does this tile go", so
    // that tileOff needs a single lookup. An order of {2, 0, 1} gives the ranks {1, 2, 0}.
    for (int k = 0; k < n; ++k) t->rank_[order[k]] = k;
    return finishCreate(t, duration, in);
}

bool TransitionTurnOffTiles::tileOff(int i, int j, float t) const {
    int n = columns_ * rows_;
    // The number of tiles gone by now. With 100 tiles, t = 0.25 removes ranks 0 to 24; t = 1
    // removes all of them. As the ranks are fixed at creation, a tile that is off stays off while
    // t grows.
    int off = static_cast<int>(std::floor(std::clamp(t, 0.0f, 1.0f) * n));
    return rank_[j * columns_ + i] < off;
}

void TransitionTurnOffTiles::apply(float t) {
    Size c = canvas();
    visual_.addScene(TransitionSource::Incoming, AffineTransform::identity());
    float w = c.width / columns_, h = c.height / rows_;
    for (int j = 0; j < rows_; ++j)
        for (int i = 0; i < columns_; ++i)
            if (!tileOff(i, j, t)) visual_.addClip(TransitionSource::Outgoing, Rect(i * w, j * h, w, h));
}

// --- the table -------------------------------------------------------------------------------------

TransitionScene* createPageTurn(float duration, Scene* in, bool backwards) {
    return TransitionPageTurn::create(duration, in, backwards);
}

// The numbers must stay in step with the list in transitionKindName: case k has to create the kind
// named at index k. The result is null for an unknown number and also when the chosen create
// function fails.
TransitionScene* createTransition(int kind, float duration, Scene* in) {
    using P = TransitionProgress::Shape;
    using F = TransitionFadeTiles::Towards;
    switch (kind) {
    case 0: return TransitionCrossFade::create(duration, in);
    case 1: return TransitionFade::create(duration, in);
    case 2: return TransitionFadeTiles::create(duration, in, F::BottomLeft);
    case 3: return TransitionFadeTiles::create(duration, in, F::Down);
    case 4: return TransitionFadeTiles::create(duration, in, F::TopRight);
    case 5: return TransitionFadeTiles::create(duration, in, F::Up);
    case 6: return TransitionFlipAngular::create(duration, in);
    case 7: return TransitionFlipX::create(duration, in);
    case 8: return TransitionFlipY::create(duration, in);
    case 9: return TransitionJumpZoom::create(duration, in);
    case 10: return TransitionMoveIn::create(duration, in, Edge::Bottom);
    case 11: return TransitionMoveIn::create(duration, in, Edge::Left);
    case 12: return TransitionMoveIn::create(duration, in, Edge::Right);
    case 13: return TransitionMoveIn::create(duration, in, Edge::Top);
    case 14: return TransitionPageTurn::create(duration, in, false);
    case 15: return TransitionProgress::create(duration, in, P::Plain);
    case 16: return TransitionProgress::create(duration, in, P::Horizontal);
    case 17: return TransitionProgress::create(duration, in, P::InOut);
    case 18: return TransitionProgress::create(duration, in, P::OutIn);
    case 19: return TransitionProgress::create(duration, in, P::RadialCCW);
    case 20: return TransitionProgress::create(duration, in, P::RadialCW);
    case 21: return TransitionProgress::create(duration, in, P::Vertical);
    case 22: return TransitionRotoZoom::create(duration, in);
    case 23: return TransitionShrinkGrow::create(duration, in);
    case 24: return TransitionSlideIn::create(duration, in, Edge::Bottom);
    case 25: return TransitionSlideIn::create(duration, in, Edge::Left);
    case 26: return TransitionSlideIn::create(duration, in, Edge::Right);
    case 27: return TransitionSlideIn::create(duration, in, Edge::Top);
    case 28: return TransitionSplit::create(duration, in, true);
    case 29: return TransitionSplit::create(duration, in, false);
    case 30: return TransitionTurnOffTiles::create(duration, in);
    case 31: return TransitionZoomFlipAngular::create(duration, in);
    case 32: return TransitionZoomFlipX::create(duration, in);
    case 33: return TransitionZoomFlipY::create(duration, in);
    default: return nullptr;
    }
}

const char* transitionKindName(int kind) {
    // The array size is fixed by kTransitionKinds: one name too many does not compile, but a
    // missing one leaves a null entry at the end.
    static const char* names[kTransitionKinds] = {
        "CrossFade",         "Fade",          "FadeBL",           "FadeDown",       "FadeTR",
        "FadeUp",            "FlipAngular",   "FlipX",            "FlipY",          "JumpZoom",
        "MoveInB",           "MoveInL",       "MoveInR",          "MoveInT",        "PageTurn",
        "Progress",          "ProgressHorizontal", "ProgressInOut", "ProgressOutIn", "ProgressRadialCCW",
        "ProgressRadialCW",  "ProgressVertical", "RotoZoom",       "ShrinkGrow",     "SlideInB",
        "SlideInL",          "SlideInR",      "SlideInT",         "SplitCols",      "SplitRows",
        "TurnOffTiles",      "ZoomFlipAngular", "ZoomFlipX",      "ZoomFlipY"};
    // The range is checked before the lookup, so a negative or too large number gives null, as in
    // createTransition.
    return kind >= 0 && kind < kTransitionKinds ? names[kind] : nullptr;
}

} // namespace fl
