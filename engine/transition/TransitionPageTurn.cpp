// TransitionPageTurn: the page curl. The page (a scene's picture) is a mesh that rolls around a
// cylinder whose axis sweeps across the canvas from the bottom-right corner to beyond the top-left
// one; what has rolled past the cylinder lies flat, face down, on top of the page. Triangles facing
// the viewer show the scene (shaded as they turn), the others the plain paper of the page's back.
#include "engine/transition/Transitions.h"

#include <algorithm>
#include <cmath>

namespace fl {

TransitionPageTurn* TransitionPageTurn::create(float duration, Scene* in, bool backwards) {
    auto* t = new TransitionPageTurn();
    t->backwards_ = backwards;
    if (!t->initWithDuration(duration, in)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

void TransitionPageTurn::apply(float t) {
    // Forwards the outgoing page turns away (curl t); backwards the incoming one turns back (1 - t).
    TransitionSource page = backwards_ ? TransitionSource::Incoming : TransitionSource::Outgoing;
    TransitionSource under = backwards_ ? TransitionSource::Outgoing : TransitionSource::Incoming;
    float curl = backwards_ ? 1 - t : t;
    visual_.addScene(under, AffineTransform::identity());

    Size c = canvas();
    const float radius = c.width * 0.08f;
    // Direction across the fold line, towards the corner that lifts first (right, a little down).
    const float nx = 1 / std::sqrt(1 + 0.09f), ny = -0.3f / std::sqrt(1 + 0.09f);
    float start = c.width * nx;                               // bottom-right corner: nothing rolled
    float end = c.height * ny - kPi * radius / 2 - radius;    // beyond the top-left: all rolled away
    float fold = start + (end - start) * std::clamp(curl, 0.0f, 1.0f);

    const int columns = 32, rows = 24;
    struct Bent {
        Vec2 at;      // where the page point lands
        float z;      // height above the canvas
        float angle;  // how far round the cylinder (0 flat, pi face down)
    };
    std::vector<Bent> bent;
    std::vector<Vec2> source;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            Vec2 p(c.width * i / columns, c.height * j / rows);
            float s = p.x * nx + p.y * ny - fold; // distance past the fold line
            Bent b{p, 0, 0};
            if (s > 0) {
                float angle = s / radius, along;
                if (angle < kPi) {
                    along = radius * std::sin(angle);
                    b.z = radius * (1 - std::cos(angle));
                } else {
                    along = -(s - kPi * radius);
                    b.z = 2 * radius;
                    angle = kPi;
                }
                b.angle = angle;
                b.at = {p.x + nx * (along - s), p.y + ny * (along - s)};
            }
            bent.push_back(b);
            source.push_back(p);
        }

    struct Tri {
        uint32_t a, b, c;
        float z;
    };
    std::vector<Tri> front, back;
    auto add = [&](uint32_t a, uint32_t b, uint32_t cc) {
        Vec2 pa = bent[a].at, pb = bent[b].at, pc = bent[cc].at;
        float area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
        if (std::fabs(area) < 1e-4f) return;
        Tri tri{a, b, cc, (bent[a].z + bent[b].z + bent[cc].z) / 3};
        (area > 0 ? front : back).push_back(tri);
    };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            uint32_t v0 = j * (columns + 1) + i, v1 = v0 + 1, v2 = v0 + columns + 1, v3 = v2 + 1;
            add(v0, v1, v2);
            add(v2, v1, v3);
        }
    auto byHeight = [](const Tri& x, const Tri& y) { return x.z < y.z; };
    std::stable_sort(front.begin(), front.end(), byHeight);
    std::stable_sort(back.begin(), back.end(), byHeight);

    // The front darkens as it turns up; the paper of the back lightens as it comes down flat.
    auto makePiece = [&](const std::vector<Tri>& tris, bool isBack) {
        TransitionPiece piece;
        piece.source = isBack ? TransitionSource::Colour : page;
        for (const Tri& tri : tris) {
            for (uint32_t k : {tri.a, tri.b, tri.c}) {
                const Bent& b = bent[k];
                float shade = isBack ? 0.7f + 0.3f * std::max(-std::cos(b.angle), 0.0f)
                                     : 1 - 0.35f * std::sin(std::min(b.angle, kPi / 2));
                Color4B colour;
                if (isBack) {
                    colour = {uint8_t(kPaper.r * shade), uint8_t(kPaper.g * shade), uint8_t(kPaper.b * shade), 255};
                } else {
                    uint8_t g = uint8_t(255 * shade);
                    colour = {g, g, g, 255};
                }
                Vec2 p = source[k];
                piece.vertices.push_back({b.at.x, b.at.y, p.x / c.width, 1 - p.y / c.height, colour});
                piece.indices.push_back(static_cast<uint32_t>(piece.vertices.size() - 1));
            }
        }
        return piece;
    };
    visual_.addPiece(makePiece(front, false));
    visual_.addPiece(makePiece(back, true));
}

} // namespace fl
