// assetgen: tools, buttons, boards, tiles and cards, litter, the dustbin, hints, probes and particle
// pictures.
#include "Recipe.h"

#include <cmath>
#include <vector>

namespace assetgen {

namespace {

// Picks one drawing by comparing name with each branch in turn, with every coordinate a multiple
// of s around the centre (cx, cy), so one picture serves any button size. A name that matches no
// branch draws nothing and raises no error. button() passes the name on from its parameters, while
// sign() asks for "play".
void icon(cairo_t* cr, const std::string& name, double cx, double cy, double s, double lw) {
    Rgb wcol = pal::white;
    setRgb(cr, wcol);
    // Round caps and joins are set on the caller's context without a save, so they stay in force
    // after icon() returns. Here they give the open strokes, such as the replay arc and the mute
    // cross, soft ends.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Strokes the current path twice: first wide in ink, keeping the path, then narrower in white,
    // which clears it. With width 13 and lw 2 the ink is 17 wide and the white 13, so 2 of ink
    // show on each side. Reversing the two strokes would bury the white.
    auto outlined = [&](double width) {
        cairo_set_line_width(cr, width + 2 * lw);
        setRgb(cr, pal::ink);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, width);
        setRgb(cr, wcol);
        cairo_stroke(cr);
    };
    if (name == "home") {
        cairo_move_to(cr, cx - s * 0.5, cy);
        cairo_line_to(cr, cx, cy - s * 0.45);
        cairo_line_to(cr, cx + s * 0.5, cy);
        cairo_line_to(cr, cx + s * 0.35, cy);
        cairo_line_to(cr, cx + s * 0.35, cy + s * 0.4);
        cairo_line_to(cr, cx - s * 0.35, cy + s * 0.4);
        cairo_line_to(cr, cx - s * 0.35, cy);
        cairo_close_path(cr);
        flat(cr, wcol, lw);
        roundRect(cr, cx - s * 0.1, cy + s * 0.1, s * 0.2, s * 0.3, 2);
        flat(cr, hex("#ff9f1c"), lw * 0.6);
    } else if (name == "menu") {
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) {
                // Squares of 0.35 s at a pitch of 0.45 s leave a gap of 0.1 s and run from -0.4 s
                // to -0.4 + 0.45 + 0.35 = 0.4 s, so the two by two grid is centred on (cx, cy).
                roundRect(cr, cx - s * 0.4 + c * s * 0.45, cy - s * 0.4 + r * s * 0.45, s * 0.35, s * 0.35,
                          4);
                flat(cr, wcol, lw);
            }
    } else if (name == "replay") {
        // The arc runs clockwise from -54 to 243 degrees and leaves a gap of 63 degrees at the
        // upper right. cairo_arc draws a line from any current point to its start, so the path has
        // to be empty here; both callers end with cairo_fill, which empties it.
        cairo_arc(cr, cx, cy, s * 0.33, -0.3 * M_PI, 1.35 * M_PI);
        outlined(s * 0.13);
        // The arrowhead hangs on the start point of the arc, about 0.19 s right of and 0.27 s
        // above the centre, so the radius 0.33 and the angle -0.3 pi must stay equal to those of
        // the arc. It is painted after the stroke to cover its round end.
        double ax = cx + s * 0.33 * std::cos(-0.3 * M_PI), ay = cy + s * 0.33 * std::sin(-0.3 * M_PI);
        cairo_move_to(cr, ax - s * 0.2, ay - s * 0.08);
        cairo_line_to(cr, ax + s * 0.12, ay - s * 0.18);
        cairo_line_to(cr, ax + s * 0.05, ay + s * 0.15);
        cairo_close_path(cr);
        flat(cr, wcol, lw);
    } else if (name == "share") {
        double pts[3][2] = {{-0.3, 0}, {0.28, -0.3}, {0.28, 0.3}};
        // Point 0, the single one on the left, is visited second, so one unbroken line makes both
        // arms of the symbol. The dots come afterwards and cover the line's ends and its bend.
        cairo_move_to(cr, cx + pts[1][0] * s, cy + pts[1][1] * s);
        cairo_line_to(cr, cx + pts[0][0] * s, cy + pts[0][1] * s);
        cairo_line_to(cr, cx + pts[2][0] * s, cy + pts[2][1] * s);
        outlined(s * 0.08);
        for (auto& p : pts) {
            ellipse(cr, cx + p[0] * s, cy + p[1] * s, s * 0.14, s * 0.14);
            flat(cr, wcol, lw);
        }
    } else if (name == "soundon" || name == "soundoff") {
        cairo_move_to(cr, cx - s * 0.42, cy - s * 0.15);
        cairo_line_to(cr, cx - s * 0.2, cy - s * 0.15);
        cairo_line_to(cr, cx + s * 0.05, cy - s * 0.38);
        cairo_line_to(cr, cx + s * 0.05, cy + s * 0.38);
        cairo_line_to(cr, cx - s * 0.2, cy + s * 0.15);
        cairo_line_to(cr, cx - s * 0.42, cy + s * 0.15);
        cairo_close_path(cr);
        flat(cr, wcol, lw);
        if (name == "soundon") {
            for (int i = 1; i <= 2; ++i) {
                // The two sound waves have radii 0.21 s and 0.37 s and open 54 degrees above and
                // below the axis. outlined() empties the path after the first, so the second is
                // not joined to it by a stray line.
                cairo_arc(cr, cx + s * 0.05, cy, s * 0.16 * i + s * 0.05, -0.3 * M_PI, 0.3 * M_PI);
                outlined(s * 0.07);
            }
        } else {
            // Both bars of the cross go into one path and are stroked together. The ink then lies
            // under both white bars; stroked one after the other, the second bar's ink would cut
            // across the first.
            cairo_move_to(cr, cx + s * 0.15, cy - s * 0.18);
            cairo_line_to(cr, cx + s * 0.45, cy + s * 0.18);
            cairo_move_to(cr, cx + s * 0.45, cy - s * 0.18);
            cairo_line_to(cr, cx + s * 0.15, cy + s * 0.18);
            outlined(s * 0.08);
        }
    } else if (name == "cog") {
        cairo_new_path(cr);
        for (int i = 0; i < 8; ++i) {
            // cairo_restore brings back the matrix but leaves the path alone. Each tooth is
            // therefore placed by its own rotation of 45 degrees while all eight collect in a
            // single path.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, i * M_PI / 4);
            cairo_rectangle(cr, -s * 0.09, -s * 0.46, s * 0.18, s * 0.2);
            cairo_restore(cr);
        }
        ellipse(cr, cx, cy, s * 0.32, s * 0.32);
        // The teeth reach inward to 0.26 s and the disc outward to 0.32 s, so they overlap. The
        // winding rule counts shapes drawn in the same direction as filled where they overlap,
        // while the even-odd rule would leave gaps there.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        flat(cr, wcol, lw);
        ellipse(cr, cx, cy, s * 0.12, s * 0.12);
        flat(cr, hex("#8e7dff"), lw);
    } else if (name == "play") {
        cairo_move_to(cr, cx - s * 0.25, cy - s * 0.35);
        cairo_line_to(cr, cx + s * 0.38, cy);
        cairo_line_to(cr, cx - s * 0.25, cy + s * 0.35);
        cairo_close_path(cr);
        flat(cr, wcol, lw);
    } else if (name == "sun") {
        drawSun(cr, cx, cy, s * 0.5, false, lw);
    } else if (name == "moon") {
        // The moon is drawn on a temporary layer so that the bite taken out with the CLEAR
        // operator erases only the moon. Done directly on the picture, it would punch a hole
        // through the button behind it as well.
        cairo_push_group(cr);
        ellipse(cr, cx, cy, s * 0.38, s * 0.38);
        flat(cr, hex("#fff3b0"), lw);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        ellipse(cr, cx + s * 0.2, cy - s * 0.12, s * 0.3, s * 0.3);
        cairo_fill(cr);
        // Popping the group also brings back the graphics state from before the push, so CLEAR is
        // no longer the operator when the layer is painted and the star is added.
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        starPath(cr, cx + s * 0.3, cy + s * 0.22, s * 0.1, s * 0.04, 5, 0);
        flat(cr, hex("#fff3b0"), 0);
    } else if (name == "rain") {
        drawCloud(cr, cx - s * 0.45, cy - s * 0.45, s * 0.9, s * 0.5, true, lw * 0.6);
        for (int i = -1; i <= 1; ++i) {
            // Each drop is two mirrored curves, from the tip at 0.12 s below the centre down to
            // 0.36 s and back up to the tip. The index -1, 0, 1 spaces them 0.22 s apart under the
            // cloud.
            cairo_move_to(cr, cx + i * s * 0.22, cy + s * 0.12);
            cairo_curve_to(cr, cx + i * s * 0.22 + s * 0.08, cy + s * 0.25, cx + i * s * 0.22 + s * 0.06,
                           cy + s * 0.36, cx + i * s * 0.22, cy + s * 0.36);
            cairo_curve_to(cr, cx + i * s * 0.22 - s * 0.06, cy + s * 0.36, cx + i * s * 0.22 - s * 0.08,
                           cy + s * 0.25, cx + i * s * 0.22, cy + s * 0.12);
            flat(cr, hex("#9ad8ff"), lw * 0.6);
        }
    }
}

// Draws in a box from (0, 0) to (w, h), so callers place and turn the can through the context's
// matrix. Spout and handle are painted before the body, which then hides their inner ends; painted
// later, they would lie on top of it.
void wateringCan(cairo_t* cr, double w, double h, Rgb c, double lw) {
    // Spout to the left (where the water comes out), handle on the right.
    cairo_move_to(cr, w * 0.32, h * 0.55);
    cairo_line_to(cr, w * 0.08, h * 0.22);
    cairo_line_to(cr, w * 0.14, h * 0.18);
    cairo_line_to(cr, w * 0.36, h * 0.45);
    cairo_close_path(cr);
    paint(cr, darker(c, 0.1), lw);
    // The centre of the rose, (0.1 w, 0.19 h), is repeated in title(), which uses it as the pivot
    // of its small can. Moving it here without changing title() shifts the spot where that can
    // pours.
    ellipse(cr, w * 0.1, h * 0.19, w * 0.08, h * 0.06);
    paint(cr, darker(c, 0.2), lw);
    cairo_arc(cr, w * 0.72, h * 0.45, h * 0.28, M_PI, 2.2 * M_PI);
    setRgb(cr, pal::ink);
    // The handle is an ink stroke with a narrower coloured one over it on the same path. The
    // widths differ by 2 * lw, which leaves a border of lw on either side.
    cairo_set_line_width(cr, h * 0.09 + 2 * lw);
    cairo_stroke_preserve(cr);
    setRgb(cr, darker(c, 0.15));
    cairo_set_line_width(cr, h * 0.09);
    cairo_stroke(cr);
    roundRect(cr, w * 0.3, h * 0.35, w * 0.55, h * 0.6, 14);
    paint(cr, c, lw);
    ellipse(cr, w * 0.58, h * 0.36, w * 0.25, h * 0.07);
    paint(cr, lighter(c, 0.3), lw * 0.7);
    drawFlowerHead(cr, w * 0.58, h * 0.66, h * 0.13, "daisy", pal::white, pal::sun, lw * 0.5, 0);
}

// Chooses a shape by kind; four of them also answer to a digit: "1" bottle, "2" can, "3" paper and
// "4" box. An unknown kind leaves the picture as it was. The shapes are mostly fractions of w and
// h, but details such as the creases in the paper are in fixed units and do not grow with the
// picture.
void litter(cairo_t* cr, double w, double h, const std::string& kind, double lw) {
    double cx = w / 2, cy = h / 2;
    if (kind == "bottle" || kind == "1") {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The bottle is built upright around the origin and then appears tipped about 52 degrees
        // anticlockwise, since y grows downward. Body, neck and cap overlap slightly, the neck by
        // 0.03 h and the cap by 0.02 h, so that no gap shows between them.
        cairo_rotate(cr, -0.9);
        roundRect(cr, -w * 0.16, -h * 0.2, w * 0.32, h * 0.7, 8);
        paint(cr, hex("#7fd6c2"), lw, 0.95);
        roundRect(cr, -w * 0.07, -h * 0.42, w * 0.14, h * 0.25, 3);
        paint(cr, hex("#7fd6c2"), lw);
        roundRect(cr, -w * 0.08, -h * 0.48, w * 0.16, h * 0.08, 2);
        paint(cr, pal::red, lw * 0.8);
        cairo_restore(cr);
    } else if (kind == "can" || kind == "tin" || kind == "2") {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // "tin" shares the can's geometry and differs in its colour and in its tilt: about 17
        // degrees clockwise against 14 degrees anticlockwise for the can.
        cairo_rotate(cr, kind == "tin" ? 0.3 : -0.25);
        roundRect(cr, -w * 0.22, -h * 0.38, w * 0.44, h * 0.76, 6);
        paint(cr, kind == "tin" ? pal::grey : hex("#e63946"), lw);
        ellipse(cr, 0, -h * 0.36, w * 0.22, h * 0.07);
        paint(cr, hex("#d0d4d9"), lw * 0.7);
        roundRect(cr, -w * 0.22, -h * 0.05, w * 0.44, h * 0.14, 0);
        flat(cr, pal::white, 0, 0.8);
        cairo_restore(cr);
    } else if (kind == "paper" || kind == "3") {
        // The seed is a constant, so the crumpled outline does not depend on the picture's own
        // seed.
        Rng rng(9);
        cairo_move_to(cr, cx + w * 0.38, cy);
        for (int i = 1; i < 14; ++i) {
            // Even points lie far out and odd ones further in, each with its own jitter. In a 100
            // by 100 picture the outer radius falls between 37.8 and 48.3 and the inner one
            // between 27 and 34.5, so the outline stays inside the half width of 50.
            double a = i * 2 * M_PI / 14, r = (i % 2 ? 0.3 : 0.42) * std::min(w, h) * rng.range(0.9, 1.15);
            cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        }
        cairo_close_path(cr);
        paint(cr, hex("#f1f3f5"), lw);
        line(cr, cx - 10, cy - 5, cx + 8, cy + 6, pal::grey, 2);
        line(cr, cx - 4, cy + 10, cx + 10, cy - 8, pal::grey, 2);
    } else if (kind == "banana") {
        // A peel: the empty bottom half standing on its stalk, three flaps flopping open over the top.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.25);
        double fw = w * 0.15;
        // Draws one strip of peel as a thick curve from the shared root near the middle to (ex,
        // ey), with a brown tip. The strips are strokes, not filled shapes, so their outline comes
        // from a wider ink pass below the yellow one.
        auto flap = [&](double ex, double ey, double c1x, double c1y, double c2x, double c2y) {
            for (int pass = 0; pass < 2; ++pass) {
                cairo_new_path(cr);
                cairo_move_to(cr, 0, h * 0.02);
                cairo_curve_to(cr, c1x, c1y, c2x, c2y, ex, ey);
                setRgb(cr, pass ? hex("#ffd43b") : pal::ink);
                cairo_set_line_width(cr, pass ? fw : fw + 2 * lw);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
            }
            ellipse(cr, ex, ey, fw * 0.4, fw * 0.4);
            paint(cr, hex("#6b4226"), 0);
        };
        // The strips go first because the half banana painted after them covers the root where
        // they meet. The upright strip comes last of the three and so lies over the two side ones.
        flap(-w * 0.34, h * 0.02, -w * 0.08, -h * 0.22, -w * 0.28, -h * 0.2);
        flap(w * 0.34, h * 0.04, w * 0.08, -h * 0.24, w * 0.28, -h * 0.22);
        flap(w * 0.05, -h * 0.3, 0, -h * 0.12, w * 0.04, -h * 0.24);
        // The bottom half still in its skin, curved like a banana.
        cairo_new_path(cr);
        cairo_move_to(cr, -w * 0.13, -h * 0.02);
        cairo_curve_to(cr, -w * 0.16, h * 0.2, -w * 0.08, h * 0.3, w * 0.02, h * 0.34);
        cairo_line_to(cr, w * 0.06, h * 0.3);
        cairo_curve_to(cr, w * 0.12, h * 0.18, w * 0.14, h * 0.08, w * 0.13, -h * 0.02);
        cairo_close_path(cr);
        paint(cr, hex("#ffd43b"), lw);
        // The pale ellipse sits on the flat top edge of the skin and covers both that edge and the
        // roots of the strips, which makes the peel look open and empty.
        ellipse(cr, 0, -h * 0.02, w * 0.12, h * 0.06);
        paint(cr, hex("#fff3c4"), lw * 0.7);
        roundRect(cr, 0, h * 0.3, w * 0.07, h * 0.1, 2);
        paint(cr, hex("#6b4226"), lw * 0.7);
        cairo_restore(cr);
    } else if (kind == "apple_core") {
        cairo_move_to(cr, cx - w * 0.2, cy - h * 0.3);
        // The control points pull the sides inward without the curve reaching them. Halfway down,
        // the edge is at (0.2 + 3 * 0.05 + 3 * 0.05 + 0.2) / 8 = 0.0875 w from the middle, so the
        // core narrows from 0.4 w at its ends to 0.175 w.
        cairo_curve_to(cr, cx - w * 0.05, cy - h * 0.1, cx - w * 0.05, cy + h * 0.1, cx - w * 0.2,
                       cy + h * 0.3);
        cairo_line_to(cr, cx + w * 0.2, cy + h * 0.3);
        cairo_curve_to(cr, cx + w * 0.05, cy + h * 0.1, cx + w * 0.05, cy - h * 0.1, cx + w * 0.2,
                       cy - h * 0.3);
        cairo_close_path(cr);
        paint(cr, hex("#fff1c1"), lw);
        // The red caps are painted over the straight top and bottom edges of the core and hide
        // them.
        ellipse(cr, cx, cy - h * 0.33, w * 0.2, h * 0.09);
        paint(cr, hex("#e63946"), lw);
        ellipse(cr, cx, cy + h * 0.33, w * 0.2, h * 0.09);
        paint(cr, hex("#e63946"), lw);
        line(cr, cx, cy - h * 0.42, cx + 4, cy - h * 0.48, pal::woodDark, 3);
    } else if (kind == "box" || kind == "4") {
        cairo_move_to(cr, cx - w * 0.38, cy - h * 0.15);
        cairo_line_to(cr, cx, cy - h * 0.38);
        cairo_line_to(cr, cx + w * 0.38, cy - h * 0.15);
        cairo_line_to(cr, cx + w * 0.38, cy + h * 0.25);
        cairo_line_to(cr, cx, cy + h * 0.45);
        cairo_line_to(cr, cx - w * 0.38, cy + h * 0.25);
        cairo_close_path(cr);
        paint(cr, hex("#d4a373"), lw);
        // The outline is a plain hexagon; these three lines meet at (cx, cy + 0.05 h) and divide
        // it into a top and two side faces. All three have to share that point for it to read as a
        // box.
        line(cr, cx - w * 0.38, cy - h * 0.15, cx, cy + h * 0.05, pal::ink, lw);
        line(cr, cx + w * 0.38, cy - h * 0.15, cx, cy + h * 0.05, pal::ink, lw);
        line(cr, cx, cy + h * 0.05, cx, cy + h * 0.45, pal::ink, lw);
    } else if (kind == "cup") {
        cairo_move_to(cr, cx - w * 0.28, cy - h * 0.35);
        cairo_line_to(cr, cx + w * 0.28, cy - h * 0.35);
        cairo_line_to(cr, cx + w * 0.2, cy + h * 0.4);
        cairo_line_to(cr, cx - w * 0.2, cy + h * 0.4);
        cairo_close_path(cr);
        paint(cr, pal::white, lw);
        cairo_rectangle(cr, cx - w * 0.25, cy - h * 0.08, w * 0.5, h * 0.14);
        flat(cr, pal::blue, 0);
        line(cr, cx + w * 0.1, cy - h * 0.35, cx + w * 0.2, cy - h * 0.48, pal::red, 4);
    } else if (kind == "bag") {
        cairo_move_to(cr, cx - w * 0.3, cy - h * 0.2);
        cairo_curve_to(cr, cx - w * 0.4, cy + h * 0.3, cx - w * 0.2, cy + h * 0.42, cx, cy + h * 0.4);
        cairo_curve_to(cr, cx + w * 0.3, cy + h * 0.42, cx + w * 0.42, cy + h * 0.2, cx + w * 0.3,
                       cy - h * 0.2);
        cairo_line_to(cr, cx + w * 0.15, cy - h * 0.4);
        cairo_line_to(cr, cx, cy - h * 0.25);
        cairo_line_to(cr, cx - w * 0.15, cy - h * 0.4);
        cairo_close_path(cr);
        paint(cr, hex("#b8c0ff"), lw, 0.95);
    } else if (kind == "newspaper") {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, 0.2);
        cairo_rectangle(cr, -w * 0.36, -h * 0.32, w * 0.72, h * 0.64);
        paint(cr, hex("#f8f9fa"), lw);
        for (int i = 0; i < 4; ++i)
            line(cr, -w * 0.28, -h * 0.18 + i * h * 0.12, w * 0.28, -h * 0.18 + i * h * 0.12, pal::grey, 2);
        cairo_restore(cr);
    } else if (kind == "shoe") {
        cairo_move_to(cr, cx - w * 0.4, cy + h * 0.25);
        cairo_line_to(cr, cx - w * 0.35, cy - h * 0.3);
        cairo_line_to(cr, cx - w * 0.05, cy - h * 0.3);
        cairo_curve_to(cr, cx + w * 0.05, cy - h * 0.05, cx + w * 0.4, cy - h * 0.05, cx + w * 0.42,
                       cy + h * 0.2);
        cairo_line_to(cr, cx + w * 0.42, cy + h * 0.3);
        cairo_line_to(cr, cx - w * 0.4, cy + h * 0.3);
        cairo_close_path(cr);
        paint(cr, hex("#6c757d"), lw);
        // The sole comes after the upper and covers its lower edge, reaching 0.02 w past the heel.
        roundRect(cr, cx - w * 0.42, cy + h * 0.2, w * 0.84, h * 0.12, 3);
        flat(cr, pal::white, lw * 0.7);
    }
}

} // namespace

// Draws the coloured base, a translucent highlight and then the icon, so the highlight never dulls
// the icon. The base is inset by lw to leave room for its outline at the picture's edge. The icon
// takes 0.62 of the shorter side: 62 in a button of 200 by 100.
static void button(Pic& pic) {
    auto* cr = pic.cr;
    Rgb c = hex(pic.p.str("color", "#ff9f1c"));
    double lw = ink(pic);
    // Sizes are doubles, so "square" means a difference of less than 1. A square picture gets a
    // round button, any other a rounded rectangle.
    if (std::abs(pic.w - pic.h) < 1)
        ellipse(cr, pic.w / 2, pic.h / 2, pic.w / 2 - lw, pic.h / 2 - lw);
    else
        roundRect(cr, lw, lw, pic.w - 2 * lw, pic.h - 2 * lw, pic.h * 0.3);
    paint(cr, c, lw);
    ellipse(cr, pic.w * 0.38, pic.h * 0.25, pic.w * 0.18, pic.h * 0.08);
    setRgb(cr, pal::white, 0.45);
    cairo_fill(cr);
    icon(cr, pic.p.str("icon"), pic.w / 2, pic.h / 2, std::min(pic.w, pic.h) * 0.62, lw * 0.6);
}

// One outline pointing right serves both directions. Anything other than "right" in dir, including
// a missing value, gives the left arrow.
static void arrowButton(Pic& pic) {
    auto* cr = pic.cr;
    bool right = pic.p.str("dir") == "right";
    double w = pic.w, h = pic.h, lw = ink(pic);
    cairo_save(cr);
    if (!right) {
        // The matrix maps x to w - x: the scale flips the point to -x and the translation moves it
        // back into the picture. With w = 100 the tip at 94 lands on 6. The scale alone would put
        // the whole arrow outside the left edge.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_move_to(cr, 6, h * 0.3);
    cairo_line_to(cr, w * 0.55, h * 0.3);
    cairo_line_to(cr, w * 0.55, 6);
    cairo_line_to(cr, w - 6, h / 2);
    cairo_line_to(cr, w * 0.55, h - 6);
    cairo_line_to(cr, w * 0.55, h * 0.7);
    cairo_line_to(cr, 6, h * 0.7);
    cairo_close_path(cr);
    paint(cr, hex("#3fbf6f"), lw);
    cairo_restore(cr);
}

static void sign(Pic& pic) {
    auto* cr = pic.cr;
    Rgb c = hex(pic.p.str("color", "#ff7b39"));
    double lw = ink(pic);
    // The shorter highlight at the top is laid over this base before the icon and the words, which
    // therefore keep their full colour. The icon is centred at 20 % of the width and the words at
    // 62 %, so a longer text grows toward the icon as well as the right edge.
    roundRect(cr, lw, lw, pic.w - 2 * lw, pic.h - 2 * lw, pic.h * 0.45);
    paint(cr, c, lw);
    roundRect(cr, pic.w * 0.08, pic.h * 0.12, pic.w * 0.84, pic.h * 0.22, pic.h * 0.1);
    setRgb(cr, pal::white, 0.35);
    cairo_fill(cr);
    icon(cr, "play", pic.w * 0.2, pic.h / 2, pic.h * 0.5, lw * 0.6);
    text(cr, pic.p.str("text", "PLAY"), pic.w * 0.62, pic.h / 2, pic.h * 0.38, pal::white, lw * 1.2);
}

static void title(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h;
    roundRect(cr, 10, h * 0.15, w - 20, h * 0.7, h * 0.3);
    paint(cr, hex("#9be36d"), 5);
    for (int i = 0; i < 8; ++i) {
        // The eight leaves are spread evenly from x = 20 to x = w - 20, which is why the step
        // divides by 7 and not 8. Each one is turned 8 degrees further than the one before, from
        // -60 to -116.
        leafPath(cr, 20 + i * (w - 40) / 7, h * 0.17, 40, 12, -60 - i * 8);
        paint(cr, pal::leaf, 2.5);
    }
    // A small watering can sitting on the sign's top edge, tipped so that its rose lies at 173 right of and
    // 80 above the middle: the main menu's water drops start there.
    {
        double cw = w * 0.125, ch = cw * 0.82;
        cairo_save(cr);
        // These calls act on the can from the last to the first: its rose is moved to the origin,
        // the can turns about it, and the rose is then carried to its place. With w = 800 the can
        // is 100 by 82 and its rose starts at (10, 15.58). Because the turn happens around the
        // rose, changing the angle does not move the point where the drops start. The offsets 173
        // and 80 do not scale with the picture.
        cairo_translate(cr, w / 2 + 173, h / 2 - 80);
        cairo_rotate(cr, -0.25);
        cairo_translate(cr, -cw * 0.1, -ch * 0.19);
        wateringCan(cr, cw, ch, hex("#2fa4ff"), 3);
        cairo_restore(cr);
    }
    std::string t = pic.p.str("text", "Florimbo");
    const char* cols[] = {"#ff5c8a", "#ff9f1c", "#ffd43b", "#3fbf6f",
                          "#2fa4ff", "#9b5de5", "#ff5c8a", "#ff9f1c"};
    // Letters laid out by their own advances, each in its own colour, bobbing up and down.
    double size = h * 0.45, total = 0;
    // cairo measures with the font and size set on the context, so both have to be set before the
    // loop below. The size follows from the height alone; a long text is not shrunk to fit the
    // width.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    std::vector<double> adv;
    // Each char becomes a string of its own, so the text must consist of single-byte characters. A
    // letter that takes several bytes in UTF-8 would be split into invalid pieces.
    for (char ch : t) {
        cairo_text_extents_t e;
        std::string one(1, ch);
        cairo_text_extents(cr, one.c_str(), &e);
        // The advance is widened by 6 % of the size to make room for the thick outlines. The same
        // widened value is used for the total and for stepping x, which keeps the row centred.
        adv.push_back(e.x_advance + size * 0.06);
        total += adv.back();
    }
    double x = (w - total) / 2;
    for (size_t i = 0; i < t.size(); ++i) {
        // The letter is placed by the middle of its slot, hence half an advance past x. Even
        // letters sit 6 lower and odd ones 6 higher, and the colour index wraps at 8, so a ninth
        // letter takes the first colour again.
        text(cr, std::string(1, t[i]), x + adv[i] / 2, h * 0.5 + (i % 2 ? -6 : 6), size, hex(cols[i % 8]), 8);
        x += adv[i];
    }
}

// Another recipe drawn into the box (x, y, w, h) of the picture being made.
static void drawRecipeIn(cairo_t* cr, const std::string& recipe, const std::string& params, double x, double y,
                         double w, double h, unsigned seed) {
    // The parameters are written as in the recipe descriptions of the callers below, key=value
    // pairs with semicolons between them, such as "variant=2;cobs=1".
    Params p(params);
    cairo_save(cr);
    // Only the origin moves: the recipe lays itself out for w by h, and it is neither scaled nor
    // clipped to that box. Lengths that a recipe gives in fixed units keep their size even in a
    // small box.
    cairo_translate(cr, x, y);
    Pic sub{cr, w, h, p, seed};
    // at() throws for a name that is not in the table, so a misspelt recipe stops the run instead
    // of leaving a gap in the picture.
    recipes().at(recipe)(sub);
    cairo_restore(cr);
}

// Here (x, y) is near the middle of the drop, not its tip. The tip is 1.8 r above and the bottom
// 1.2 r below, so a drop with r = 7 is 21 tall and 14 wide. The first curve ends exactly where the
// half circle begins, which keeps the outline smooth.
static void drop(cairo_t* cr, double x, double y, double r) {
    cairo_move_to(cr, x, y - r * 1.8);
    cairo_curve_to(cr, x + r * 0.4, y - r, x + r, y - r * 0.4, x + r, y + r * 0.2);
    cairo_arc(cr, x, y + r * 0.2, r, 0, M_PI);
    cairo_curve_to(cr, x - r, y - r * 0.4, x - r * 0.4, y - r, x, y - r * 1.8);
    cairo_close_path(cr);
    paint(cr, hex("#4dabf7"), 2);
}

// What each tile shows of its job, without words, around the room the level list's decorations take
// (crow top middle; can top right; bee and can middle; grass and mower middle; bin and litter middle;
// bugs in the middle and the four corners). The box is the tile's picture window, 440 x 420 tiles.
static void tileJob(cairo_t* cr, const std::string& job, double w, double h, unsigned seed) {
    // The ground line must equal the 0.66 h at which tile() starts its grass. Here h is the height
    // of the whole tile; the window ends at h - 78, the other number that recurs below. In a tile
    // of 420 the ground is at 277.2 and the window ends at 342. A job that matches no branch
    // leaves the landscape empty.
    const double ground = h * 0.66, lw = 3;
    if (job == "crows") { // sun and rain over a corn patch
        drawSun(cr, w - 70, 80, 36, true, lw);
        drawCloud(cr, 78, 92, 120, 62, true, lw * 0.8);
        for (int i = 0; i < 4; ++i)
            line(cr, 100 + i * 22, 160, 92 + i * 22, 180, hex("#4dabf7"), 4);
        // The plants run from 80 above the ground line to the lower edge of the window, 144.8 tall
        // in a tile of 420. The second ends at 166 and the third starts at 290, which keeps the
        // middle free for the decorations.
        const double xs[] = {40, 110, 290, 350};
        for (int i = 0; i < 4; ++i)
            drawRecipeIn(cr, "corn_plant", i % 2 ? "variant=2;cobs=1" : "variant=1;cobs=1", xs[i], ground - 80, 56,
                         h - 78 - (ground - 80), seed + i);
    } else if (job == "planting") { // an open seed bag, seeds dropping into dug soil, sprouts coming up
        drawRecipeIn(cr, "seed_bag", "state=open", 38, 118, 84, 112, seed);
        for (int i = 0; i < 3; ++i)
            drawRecipeIn(cr, "mound", "", 40 + i * 120, ground - 6, 110, 58, seed + i);
        // The seeds fall in a slanting line from just under the bag, whose lower edge is at 230.
        // In a tile of 420 the third one, at y = 272, has just reached the first mound, whose box
        // starts at 271.2.
        for (int i = 0; i < 3; ++i) {
            ellipse(cr, 86 + i * 9, 244 + i * 14, 5, 3.5);
            flat(cr, hex("#8d5524"), 1);
        }
        // Starting at 1 leaves the first mound bare under the falling seeds. x is the middle of a
        // mound, 40 + 55 + 120 * i, and the stems are 44 and 58 long, so the row shows growth from
        // left to right.
        for (int i = 1; i < 3; ++i) { // sprouts, the second one taller
            const double x = 95 + i * 120, top = ground - 14 - i * 14;
            line(cr, x, ground + 16, x, top, pal::leafDark, 5);
            leafPath(cr, x, top + 6, 26 + i * 6, 9, -150);
            paint(cr, pal::leaf, 2);
            leafPath(cr, x, top + 2, 26 + i * 6, 9, -30);
            paint(cr, pal::leaf, 2);
        }
    } else if (job == "watering") { // thirsty flowers drooping, one drinking the drops
        drawRecipeIn(cr, "pot_flower", "mood=sad", 30, ground - 80, 100, 134, seed);
        drawRecipeIn(cr, "pot_flower", "mood=happy", 128, ground - 86, 100, 134, seed + 1);
        drawRecipeIn(cr, "pot_flower", "mood=sad", 300, ground - 80, 100, 134, seed + 2);
        // The drops stay between x = 152 and 196, over the happy flower, whose box reaches from
        // 128 to 228. The sad flowers on either side get none.
        drop(cr, 170, ground - 108, 7);
        drop(cr, 196, ground - 92, 6);
        drop(cr, 152, ground - 80, 5);
        ellipse(cr, 190, h - 92, 50, 9);
        flat(cr, hex("#74c0fc"), 2, 0.8);
    } else if (job == "mowing") { // mown stripes on the left, tall grass still to cut on the right
        cairo_save(cr);
        cairo_rectangle(cr, 0, ground - 4, w * 0.62, h);
        // The clip trims the base and the slanted stripes to the left 62 % of the tile, so the
        // last stripe may run past it. It narrows the window clip set by tile(), and the restore
        // brings that one back; without the restore the tall grass would be cut away.
        cairo_clip(cr);
        cairo_rectangle(cr, 0, ground - 4, w, h);
        flat(cr, hex("#8fd16a"), 0);
        for (int i = 0; i < 9; ++i) {
            cairo_move_to(cr, i * 34, ground - 4);
            cairo_line_to(cr, i * 34 + 17, ground - 4);
            cairo_line_to(cr, i * 34 + 5, h);
            cairo_line_to(cr, i * 34 - 12, h);
            cairo_close_path(cr);
            setRgb(cr, hex("#5fae3e"), 0.8);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        Rng rng(seed);
        for (int i = 0; i < 120; ++i) {
            // In a tile 440 wide the roots start at x = 281.6. A blade can lean 8 to the left, to
            // 273.6, and so stays clear of the mown part, which ends at 272.8.
            const double x = rng.range(w * 0.64, w - 10), y = rng.range(ground - 6, h - 80), hg = rng.range(45, 85);
            cairo_move_to(cr, x - 5, y);
            cairo_line_to(cr, x + rng.range(-8, 8), y - hg);
            cairo_line_to(cr, x + 5, y);
            cairo_close_path(cr);
            flat(cr, mix(hex("#3f8f2f"), hex("#9fdc62"), rng.next()), 0);
        }
    } else if (job == "cleanup") { // a broom at the ready and a swept pile of leaves
        cairo_save(cr);
        // The broom is built around its own origin, with the stick from -40 to 110 and the head
        // from 110 to 160, so that one rotation tilts all of it. The bristle lines are 8 apart at
        // the top and 10 at the bottom, fanning out with the head.
        cairo_translate(cr, 84, 168);
        cairo_rotate(cr, -0.22);
        roundRect(cr, -5, -40, 10, 150, 5);
        paint(cr, pal::wood, 2.5);
        cairo_move_to(cr, -26, 110);
        cairo_line_to(cr, 26, 110);
        cairo_line_to(cr, 36, 160);
        cairo_line_to(cr, -36, 160);
        cairo_close_path(cr);
        paint(cr, hex("#e9c46a"), 2.5);
        for (int i = -3; i <= 3; ++i)
            line(cr, i * 8, 118, i * 10, 156, hex("#b08d3c"), 2);
        cairo_restore(cr);
        Rng rng(seed);
        for (int i = 0; i < 7; ++i) {
            leafPath(cr, rng.range(120, 170), rng.range(ground + 24, ground + 44), 24, 9, rng.range(0, 360));
            paint(cr, i % 2 ? hex("#e76f51") : hex("#f4a261"), 1.5);
        }
    } else if (job == "bugs") { // leafy plants and the spray bottle misting them
        // The four bushes are 92 wide at a pitch of 96 and end at x = 410, inside the window's
        // right edge at 418 in a tile 440 wide. The index also picks a different var for each,
        // from 1 to 4.
        for (int i = 0; i < 4; ++i)
            drawRecipeIn(cr, "bush_leaves", "var=" + std::to_string(i + 1), 30 + i * 96, ground + 2, 92,
                         h - 78 - (ground + 2), seed + i);
        drawRecipeIn(cr, "spray_bottle", "", w / 2 - 28, 28, 58, 96, seed);
        // i % 3 and i / 3 turn one counter into three columns and three rows. Each column lies 11
        // further left of the nozzle and 3 lower, so the mist drifts down: i = 5 is column 2, row
        // 1, at x = w / 2 - 60 and y = 58.
        for (int i = 0; i < 9; ++i) {
            ellipse(cr, w / 2 - 38 - (i % 3) * 11, 42 + (i / 3) * 10 + (i % 3) * 3, 3.5, 3.5);
            setRgb(cr, hex("#a5d8ff"), 0.9);
            cairo_fill(cr);
        }
    }
}

// Works from back to front: frame, landscape and job inside a clipped window, then the window's
// border, the name plate and the number badge. The last three come after the restore because they
// cross or lie outside the window.
static void tile(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h, lw = 5;
    Rgb c = hex(pic.p.str("color", "#7ec8ff"));
    roundRect(cr, lw, lw, w - 2 * lw, h - 2 * lw, 36);
    paint(cr, hex("#fff6e0"), lw);
    cairo_save(cr);
    // The window spans 22 to w - 22 across and 22 to h - 78 down. The clip lets sky, hills and
    // grass be drawn at full tile size without spilling over the frame. The same rectangle is
    // repeated for the border, so change both together.
    roundRect(cr, 22, 22, w - 44, h - 100, 26);
    cairo_clip_preserve(cr);
    drawSky(cr, w, h, lighter(c, 0.2), lighter(c, 0.75));
    drawHills(cr, w, h, h * 0.62, pic.seed, 3);
    cairo_rectangle(cr, 0, h * 0.66, w, h);
    paint(cr, pal::grass, 0);
    tileJob(cr, pic.p.str("job"), w, h, pic.seed);
    cairo_restore(cr);
    // A stroke is centred on its path, so inside the clip the outer half of this border would be
    // cut off. The path is built again because the scene has used the context in between.
    roundRect(cr, 22, 22, w - 44, h - 100, 26);
    setRgb(cr, pal::ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundRect(cr, 40, h - 70, w - 80, 52, 24);
    paint(cr, c, 3);
    // The plate runs from h - 70 to h - 18, so h - 44 is its middle. Text and plate have to move
    // together.
    text(cr, pic.p.str("text"), w / 2, h - 44, 30, pal::white, 5);
    // level number badge
    ellipse(cr, 52, 52, 28, 28);
    paint(cr, pal::orange, 3);
    text(cr, pic.p.str("n", "1"), 52, 52, 30, pal::white, 4);
}

// Draws a card with a pale inner panel and, on it, the subject named by show. A subject that fits
// no branch leaves a blank card.
static void card(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h, lw = 4;
    Rgb c = hex(pic.p.str("color", "#ffd1dc"));
    roundRect(cr, lw, lw, w - 2 * lw, h - 2 * lw, 30);
    paint(cr, c, lw);
    roundRect(cr, 16, 16, w - 32, h - 32, 22);
    setRgb(cr, pal::white, 0.5);
    cairo_fill(cr);
    std::string show = pic.p.str("show");
    // Splits at the first colon: "flower:rose" gives what = "flower" and sub = "rose". Without a
    // colon find() returns npos, substr(0, npos) yields the whole string, and sub stays empty.
    auto colon = show.find(':');
    std::string what = show.substr(0, colon), sub = colon == std::string::npos ? "" : show.substr(colon + 1);
    double cx = w / 2, cy = h / 2;
    if (what == "flowers") {
        const char* cols[] = {"#ff5c8a", "#ffd43b", "#9b5de5"};
        for (int i = 0; i < 3; ++i) {
            // The comparison counts as 0 or 1, so the middle flower alone is raised by another
            // tenth of the height. All three stems run to one point at 0.85 h, which the pot
            // painted afterwards hides.
            double x = cx + (i - 1) * w * 0.25, y = cy - h * 0.08 - (i == 1) * h * 0.1;
            line(cr, x, y, cx, h * 0.85, pal::leafDark, 5);
            drawFlowerHead(cr, x, y, h * 0.15, "daisy", hex(cols[i]), pal::sun, 2.5, i * 20.0);
        }
        roundRect(cr, cx - w * 0.15, h * 0.7, w * 0.3, h * 0.2, 8);
        paint(cr, hex("#e76f51"), 3);
    } else if (what == "fruit") {
        // Without a sub kind the card shows a whole tree with scattered apples; with one it shows
        // a single large fruit of that kind.
        if (sub.empty()) {
            cairo_save(cr);
            cairo_translate(cr, cx - h * 0.38, h * 0.08);
            // The tree is laid out at 500 by 560 and then shrunk, unlike in drawRecipeIn(), which
            // does not scale. On a card 400 high the factors are 0.608 and 0.6, so the tree is 304
            // wide, centred on cx, and 336 tall.
            cairo_scale(cr, h * 0.76 / 500, h * 0.84 / 560);
            Params p("");
            Pic inner{cr, 500, 560, p, pic.seed};
            recipes().at("fruit_tree")(inner);
            cairo_restore(cr);
            // A constant seed keeps the apples independent of the card's own seed.
            Rng rng(4);
            for (int i = 0; i < 5; ++i)
                drawFruit(cr, cx + rng.range(-0.25, 0.2) * w, h * rng.range(0.15, 0.45), 26, 30, "apple",
                          true, false, 2);
        } else {
            double fw = std::min(w, h) * 0.6;
            drawFruit(cr, cx - fw / 2, cy - fw * 0.55, fw, fw * 1.1, sub, false, true, 3);
        }
    } else if (what == "vegetables") {
        // The vegetables reach down to 0.74 h while the crate starts at 0.6 h, so painting the
        // crate last makes them stand in it. Three widths of 0.24 w starting at -0.36 w keep the
        // row centred.
        const char* ks[] = {"carrot", "beet", "onion"};
        for (int i = 0; i < 3; ++i)
            drawVeg(cr, cx - w * 0.36 + i * w * 0.24, h * 0.12, w * 0.24, h * 0.62, ks[i], false, 2.5);
        cairo_move_to(cr, w * 0.16, h * 0.6);
        cairo_line_to(cr, w * 0.84, h * 0.6);
        cairo_line_to(cr, w * 0.75, h * 0.88);
        cairo_line_to(cr, w * 0.25, h * 0.88);
        cairo_close_path(cr);
        paint(cr, pal::wood, 3);
    } else if (what == "flower") {
        struct F {
            const char *t, *p, *c;
        } looks[] = {{"daisy", "#ffffff", "#ffd43b"},
                     {"tulip", "#ff5c8a", "#ffd43b"},
                     {"sunflower", "#ffc300", "#7a4b1c"},
                     {"rose", "#e63946", "#b5172b"},
                     {"smiley", "#ff9ff3", "#ffe066"}};
        // The first row is the fallback, so "flower" without a sub kind, or with an unknown one,
        // becomes a daisy. A row is the flower's kind followed by the two colours handed to
        // drawFlowerHead().
        F f = looks[0];
        for (auto& l : looks)
            if (sub == l.t) f = l;
        line(cr, cx, cy, cx, h * 0.9, pal::leafDark, 7);
        leafPath(cr, cx, h * 0.75, w * 0.22, h * 0.06, -30);
        paint(cr, pal::leaf, 3);
        drawFlowerHead(cr, cx, cy - h * 0.08, h * 0.3, f.t, hex(f.p), hex(f.c), 3, 0);
        // The face uses the same centre and size as the flower head, so the two must be changed
        // together. It comes last so that it lies on top.
        if (sub == "smiley") drawFace(cr, cx, cy - h * 0.08, h * 0.3, "happy", 2.5);
    } else if (what == "veg") {
        double vw = std::min(w, h) * 0.5;
        // The tomato is the one vegetable here that goes through drawFruit(); every other sub kind
        // is passed to drawVeg().
        if (sub == "tomato")
            drawFruit(cr, cx - vw / 2, cy - vw * 0.5, vw, vw, "tomato", false, true, 3);
        else
            drawVeg(cr, cx - vw / 2, h * 0.1, vw, h * 0.8, sub, sub != "cabbage", 3);
    }
}

static void overlay(Pic& pic) {
    cairo_rectangle(pic.cr, 0, 0, pic.w, pic.h);
    // alpha is given on a scale of 0 to 255 and cairo wants 0 to 1. The default 128 comes out as
    // about 0.5.
    setRgb(pic.cr, hex(pic.p.str("color", "#000000")), pic.p.num("alpha", 128) / 255.0);
    cairo_fill(pic.cr);
}

static void board(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h;
    // The board starts at y = 60 so that the ribbon, which spans 20 to 110 and is painted later,
    // can hang over its upper edge.
    roundRect(cr, 8, 60, w - 16, h - 68, 40);
    paint(cr, hex("#fff3d6"), 6);
    roundRect(cr, 30, 82, w - 60, h - 112, 30);
    setRgb(cr, hex("#ffd98e"), 0.5);
    cairo_fill(cr);
    // ribbon banner across the top
    cairo_move_to(cr, 40, 20);
    cairo_line_to(cr, w - 40, 20);
    // The notches at both ends of the ribbon point inward at y = 65, halfway between 20 and 110.
    // The text is centred on the same height.
    cairo_line_to(cr, w - 80, 65);
    cairo_line_to(cr, w - 40, 110);
    cairo_line_to(cr, 40, 110);
    cairo_line_to(cr, 80, 65);
    cairo_close_path(cr);
    paint(cr, hex("#ff5c8a"), 5);
    text(cr, pic.p.str("text", "Well done!"), w / 2, 65, 52, pal::white, 7);
}

static void starSlots(Pic& pic) {
    // Slot centres and turns match where the earned stars land: (282,362), (507,412) turned 15, (730,363)
    // turned 31.
    auto* cr = pic.cr;
    double cx = pic.w / 2, cy = pic.h / 2;
    struct S {
        double dx, dy, rot;
    } slots[] = {{282 - 512, 362 - 384, 0}, {507 - 512, 412 - 384, 15}, {730 - 512, 363 - 384, 31}};
    for (auto& s : slots) {
        // The screen positions count y upward and cairo counts it downward, hence the minus. The
        // first slot has dy = 362 - 384 = -22 and lands 22 below the middle; the second has 28 and
        // lands above it.
        starPath(cr, cx + s.dx, cy - s.dy, 72, 32, 5, s.rot);
        setRgb(cr, hex("#7a5c3a"), 0.35);
        // Preserving the path lets the stroke below outline the same star without building it
        // again.
        cairo_fill_preserve(cr);
        setRgb(cr, hex("#7a5c3a"));
        cairo_set_line_width(cr, 4);
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_stroke(cr);
    }
}

static void panel(Pic& pic) {
    roundRect(pic.cr, 4, 4, pic.w - 8, pic.h - 8, 30);
    paint(pic.cr, hex(pic.p.str("color", "#fff6e0")), 5);
}

static void pill(Pic& pic) {
    // The radius h / 2 - 3 is exactly half of the inset height h - 6, which makes both ends full
    // half circles. Change the inset and the radius together.
    roundRect(pic.cr, 3, 3, pic.w - 6, pic.h - 6, pic.h / 2 - 3);
    paint(pic.cr, hex(pic.p.str("color", "#ffd43b")), 3.5);
}

static void lock(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h;
    // From pi to 2 pi is the upper half of the circle, as y grows downward. The shackle is stroked
    // before the body so that its open ends, at 0.42 h, disappear behind the body's top edge.
    cairo_arc(cr, w / 2, h * 0.42, w * 0.22, M_PI, 2 * M_PI);
    setRgb(cr, pal::ink);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    setRgb(cr, pal::grey);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    roundRect(cr, w * 0.18, h * 0.42, w * 0.64, h * 0.5, 8);
    paint(cr, pal::sun, 3);
    ellipse(cr, w / 2, h * 0.64, 5, 5);
    flat(cr, pal::ink, 0);
}

static void litterPic(Pic& pic) {
    litter(pic.cr, pic.w, pic.h, pic.p.str("kind", "paper"), ink(pic));
}

// The dustbin: the back part (with the lid down or lifted), and the front wall drawn over litter inside it.
static void dustbin(Pic& pic) {
    auto* cr = pic.cr;
    std::string part = pic.p.str("part");
    double w = pic.w, h = pic.h, lw = ink(pic);
    Rgb body = hex("#3fa34d"), lid = hex("#2f8a3c");
    double top = h * 0.16;
    // True for the variants that show the whole bin in one picture. It decides whether the code
    // goes on to the front wall after the lid.
    bool small = part == "closed" || part == "open";
    if (part == "back" || part == "back_open" || small) {
        // inner back wall
        roundRect(cr, w * 0.1, top, w * 0.8, h - top - 3, 14);
        paint(cr, darker(body, 0.35), lw);
        bool open = part == "back_open" || part == "open";
        cairo_save(cr);
        if (open) {
            // Turns the lid about its hinge at (0.1 w, top): the hinge moves to the origin, the
            // lid rotates, and the hinge moves back. The negative angle lifts the right end by
            // about 52 degrees. Without the two translations the lid would swing around the
            // picture's corner.
            cairo_translate(cr, w * 0.1, top);
            cairo_rotate(cr, -0.9);
            cairo_translate(cr, -w * 0.1, -top);
        }
        roundRect(cr, w * 0.04, top - h * 0.06, w * 0.92, h * 0.07, 8);
        paint(cr, lid, lw);
        roundRect(cr, w * 0.4, top - h * 0.12, w * 0.2, h * 0.07, 6);
        paint(cr, lid, lw);
        cairo_restore(cr);
        if (!small) return;
    }
    // front wall with the recycling mark
    cairo_move_to(cr, w * 0.08, top + h * 0.05);
    cairo_line_to(cr, w * 0.92, top + h * 0.05);
    cairo_line_to(cr, w * 0.84, h - 3);
    cairo_line_to(cr, w * 0.16, h - 3);
    cairo_close_path(cr);
    paint(cr, body, lw);
    // The ribs lean with the tapering wall: the left one goes from 0.31 w to 0.32 w, the middle
    // one stays at 0.5 w and the right one goes from 0.69 w to 0.68 w.
    for (int i = 1; i < 4; ++i)
        line(cr, w * (0.12 + 0.19 * i), top + h * 0.12, w * (0.14 + 0.18 * i), h - 14, darker(body, 0.2), 4);
    ellipse(cr, w / 2, h * 0.55, w * 0.2, w * 0.2);
    flat(cr, pal::white, lw * 0.6);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h * 0.55);
        // The three triangles are one shape turned by 0, 120 and 240 degrees around the middle of
        // the white disc. Their sizes are all taken from w, so the mark keeps its shape whatever
        // the height.
        cairo_rotate(cr, i * 2 * M_PI / 3);
        cairo_move_to(cr, -w * 0.06, -w * 0.1);
        cairo_line_to(cr, w * 0.08, -w * 0.1);
        cairo_line_to(cr, w * 0.01, w * 0.02);
        cairo_close_path(cr);
        // The path is already fixed in place when the matrix is restored, so the triangle is
        // filled where it was turned to.
        cairo_restore(cr);
        flat(cr, body, 0);
    }
}

static void probe(Pic& pic) {
    // Fully transparent: only its size matters.
    cairo_set_operator(pic.cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(pic.cr);
}

static void brush(Pic& pic) {
    cairo_pattern_t* g =
        cairo_pattern_create_radial(pic.w / 2, pic.h / 2, 0, pic.w / 2, pic.h / 2, pic.w / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.4, 0.7, 0.3, 1);
    // The brush is solid up to three quarters of its radius and then fades to nothing. In a
    // picture 64 wide it is opaque for the first 24 units and gone at 32, and the corners beyond
    // stay transparent.
    cairo_pattern_add_color_stop_rgba(g, 0.75, 0.4, 0.7, 0.3, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.4, 0.7, 0.3, 0);
    cairo_set_source(pic.cr, g);
    cairo_paint(pic.cr);
    // The context holds its own reference to the pattern after cairo_set_source, so this gives
    // back only the one created here. Leaving it out would leak a pattern for each brush.
    cairo_pattern_destroy(g);
}

// The order of painting makes the hand: the fist covers the root of the index finger, the three
// curled fingers and the thumb lie on the fist, and the cuff covers the fist's left edge.
static void hand(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h, lw = ink(pic);
    Rgb skin = hex("#ffd3b4");
    // index finger to the right, fist on the left, white cuff at the left edge
    roundRect(cr, w * 0.45, h * 0.3, w * 0.52, h * 0.2, h * 0.1);
    paint(cr, skin, lw);
    roundRect(cr, w * 0.18, h * 0.25, w * 0.4, h * 0.6, h * 0.2);
    paint(cr, skin, lw);
    for (int i = 0; i < 3; ++i) {
        // The curled fingers are 0.13 h high at a pitch of 0.13 h, so they touch, from 0.48 h down
        // to 0.87 h.
        roundRect(cr, w * 0.4, h * (0.48 + 0.13 * i), w * 0.2, h * 0.13, h * 0.06);
        paint(cr, skin, lw * 0.8);
    }
    roundRect(cr, w * 0.25, h * 0.12, w * 0.12, h * 0.3, h * 0.06);
    paint(cr, skin, lw * 0.8);
    roundRect(cr, 3, h * 0.28, w * 0.18, h * 0.55, 6);
    paint(cr, pal::white, lw);
}

// Points downward, with its tip at h - 4. The margin of 4 on the outer edges leaves room for the
// outline.
static void arrow(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h, lw = ink(pic);
    cairo_move_to(cr, w * 0.3, 4);
    cairo_line_to(cr, w * 0.7, 4);
    cairo_line_to(cr, w * 0.7, h * 0.5);
    cairo_line_to(cr, w - 4, h * 0.5);
    cairo_line_to(cr, w / 2, h - 4);
    cairo_line_to(cr, 4, h * 0.5);
    cairo_line_to(cr, w * 0.3, h * 0.5);
    cairo_close_path(cr);
    paint(cr, hex("#ff5c8a"), lw);
}

static void basket(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h, lw = ink(pic);
    // The handle's ends stop at 0.45 h, where the rim painted last, from 0.4 h to 0.5 h, covers
    // them along with the upper edge of the body.
    cairo_arc(cr, w / 2, h * 0.45, w * 0.36, M_PI, 2 * M_PI);
    setRgb(cr, pal::ink);
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    setRgb(cr, pal::wood);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    cairo_move_to(cr, 6, h * 0.45);
    cairo_line_to(cr, w - 6, h * 0.45);
    cairo_line_to(cr, w * 0.84, h - 4);
    cairo_line_to(cr, w * 0.16, h - 4);
    cairo_close_path(cr);
    paint(cr, pal::wood, lw);
    for (int i = 1; i < 4; ++i)
        line(cr, w * 0.12, h * (0.45 + 0.13 * i), w * 0.88, h * (0.45 + 0.13 * i), pal::woodDark, 3);
    // The uprights are 0.1 w apart at the top and 0.083 w at the bottom, so they close in with the
    // tapering sides: the first goes from 0.2 w to 0.253 w and the last from 0.8 w to 0.751 w.
    for (int i = 1; i < 8; ++i)
        line(cr, w * (0.1 + 0.1 * i), h * 0.47, w * (0.17 + 0.083 * i), h - 6, pal::woodDark, 2);
    roundRect(cr, 2, h * 0.4, w - 4, h * 0.1, 6);
    paint(cr, pal::woodDark, lw);
}

// The seed bag: the tear line sits 48 points below its top, where the strip (Bag_Cut.png) is.
static void seedBag(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h, lw = ink(pic);
    bool open = pic.p.str("state") == "open";
    double tear = 48;
    // An open bag simply begins at the tear line, without the part above it; a closed one reaches
    // up to 6. The tear is a fixed distance that does not scale with h.
    cairo_move_to(cr, w * 0.08, open ? tear : 6);
    cairo_line_to(cr, w * 0.92, open ? tear : 6);
    cairo_line_to(cr, w * 0.96, h - 4);
    cairo_line_to(cr, w * 0.04, h - 4);
    cairo_close_path(cr);
    paint(cr, hex("#f2d7a7"), lw);
    roundRect(cr, w * 0.18, h * 0.4, w * 0.64, h * 0.45, 12);
    paint(cr, pal::white, lw * 0.6);
    drawFlowerHead(cr, w / 2, h * 0.6, w * 0.18, "daisy", hex("#ff5c8a"), pal::sun, lw * 0.6, 0);
    text(cr, "SEEDS", w / 2, h * 0.33, w * 0.15, hex("#8b5a2b"), 0);
    if (open) {
        // The dark opening is centred on the bag's new top edge and the seeds are drawn over it,
        // so they seem to lie in the mouth of the bag.
        ellipse(cr, w / 2, tear, w * 0.42, 9);
        flat(cr, hex("#5e3b22"), lw);
        for (int i = 0; i < 5; ++i) {
            ellipse(cr, w * (0.3 + 0.1 * i), tear - 2, 5, 3.5);
            flat(cr, hex("#8d5524"), 1);
        }
    } else {
        // Dashes of 5 with gaps of 5 mark where to tear. With w = 100 they start at 12, 22 and so
        // on up to 82, which makes eight.
        for (double x = w * 0.12; x < w * 0.9; x += 10)
            line(cr, x, tear, x + 5, tear, pal::woodDark, 2);
    }
}

static void bagStrip(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h, lw = ink(pic);
    cairo_move_to(cr, w * 0.06, 4);
    cairo_line_to(cr, w - 4, 4);
    cairo_line_to(cr, w - 4, h * 0.75);
    // Draws the torn edge from right to left in 12 steps, with odd points at 0.95 h and even ones
    // at 0.75 h, so there are six teeth. Steps 0 and 12 are both even, so the zigzag begins and
    // ends at the height of the straight sides.
    for (int i = 0; i <= 12; ++i)
        cairo_line_to(cr, w - 4 - (w - 8) * i / 12.0, h * (i % 2 ? 0.95 : 0.75));
    cairo_close_path(cr);
    paint(cr, hex("#e9c46a"), lw);
    roundRect(cr, w * 0.15, h * 0.2, w * 0.7, h * 0.25, 5);
    flat(cr, hex("#ff5c8a"), 0);
}

static void wateringCanPic(Pic& pic) {
    wateringCan(pic.cr, pic.w, pic.h, hex(pic.p.str("color", "#2fa4ff")), ink(pic));
}

// Hammer: grip at the top right, head at the bottom left.
static void hammer(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h, lw = ink(pic);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // The hammer is built upright with its grip at the top. A turn of 45 degrees clockwise carries
    // the top to the right and the head to the lower left.
    cairo_rotate(cr, M_PI / 4);
    roundRect(cr, -w * 0.06, -h * 0.46, w * 0.12, h * 0.8, 8);
    paint(cr, pal::wood, lw);
    roundRect(cr, -w * 0.07, -h * 0.46, w * 0.14, h * 0.2, 8);
    paint(cr, pal::red, lw);
    roundRect(cr, -w * 0.22, h * 0.3, w * 0.44, h * 0.18, 8);
    paint(cr, hex("#adb5bd"), lw);
    cairo_restore(cr);
}

static void sprayBottle(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h, lw = ink(pic);
    roundRect(cr, w * 0.15, h * 0.3, w * 0.7, h * 0.67, 16);
    paint(cr, hex("#52b788"), lw);
    roundRect(cr, w * 0.32, h * 0.14, w * 0.36, h * 0.18, 5);
    paint(cr, pal::white, lw);
    cairo_move_to(cr, w * 0.3, h * 0.14);
    cairo_line_to(cr, w * 0.2, 4);
    cairo_line_to(cr, w * 0.7, 4);
    cairo_line_to(cr, w * 0.7, h * 0.14);
    cairo_close_path(cr);
    paint(cr, pal::red, lw);
    roundRect(cr, w * 0.24, h * 0.5, w * 0.52, h * 0.3, 8);
    paint(cr, pal::white, lw * 0.6);
    // The bug is laid out at 90 by 80, and shifting it by half of that puts its middle on the
    // centre of the label before it is scaled. It ends up 31.5 by 28 whatever the bottle's size.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.65);
    cairo_scale(cr, 0.35, 0.35);
    cairo_translate(cr, -45, -40);
    drawBug(cr, 90, 80, "ladybug", 1, 4);
    cairo_restore(cr);
    line(cr, w * 0.3, h * 0.56, w * 0.7, h * 0.74, pal::red, 4);
}

// Spray can with its nozzle at the top right (90 %, 15 %), where the anchor puts the finger.
static void sprayCan(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h, lw = ink(pic);
    roundRect(cr, w * 0.12, h * 0.3, w * 0.6, h * 0.66, 18);
    paint(cr, hex("#4cc9f0"), lw);
    roundRect(cr, w * 0.3, h * 0.2, w * 0.24, h * 0.12, 4);
    paint(cr, pal::grey, lw);
    // The end of the nozzle lies between (0.92 w, 0.1 h) and (0.95 w, 0.2 h). Moving these corners
    // would separate the picture from its anchor.
    cairo_move_to(cr, w * 0.5, h * 0.22);
    cairo_line_to(cr, w * 0.92, h * 0.1);
    cairo_line_to(cr, w * 0.95, h * 0.2);
    cairo_line_to(cr, w * 0.54, h * 0.28);
    cairo_close_path(cr);
    paint(cr, pal::grey, lw);
    drawFlowerHead(cr, w * 0.42, h * 0.63, w * 0.14, "daisy", pal::white, pal::sun, lw * 0.5, 0);
    line(cr, w * 0.12, h * 0.34, w * 0.12, h * 0.9, pal::white, 2);
}

static void shower(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h, lw = ink(pic);
    // hose from the bottom left to the handle at the top right, shower rose pointing up
    cairo_move_to(cr, 4, h - 4);
    cairo_curve_to(cr, w * 0.2, h * 0.5, w * 0.6, h * 0.9, w * 0.8, h * 0.4);
    setRgb(cr, pal::ink);
    // Strokes of 18 and 12 on one path leave 3 of ink on each side of the hose. The handle painted
    // next covers the hose's upper end at (0.8 w, 0.4 h).
    cairo_set_line_width(cr, 18);
    cairo_stroke_preserve(cr);
    setRgb(cr, hex("#2a9d8f"));
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    roundRect(cr, w * 0.74, h * 0.15, w * 0.14, h * 0.4, 8);
    paint(cr, hex("#f4a261"), lw);
    cairo_move_to(cr, w * 0.68, h * 0.18);
    cairo_line_to(cr, w * 0.98, h * 0.18);
    cairo_line_to(cr, w * 0.9, 4);
    cairo_line_to(cr, w * 0.76, 4);
    cairo_close_path(cr);
    paint(cr, hex("#e9c46a"), lw);
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, w * (0.79 + 0.04 * i), 8, 1.6, 1.6);
        flat(cr, pal::ink, 0);
    }
}

// Push mower: the grip is at the anchor (60 % across, 30 % down), the cutter deck at the bottom.
static void mower(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h, lw = ink(pic);
    // A nonzero small selects a simpler mower with a slanted handle and plain wheels, and returns
    // before the large one is drawn. Its handle does not use the anchor point described above.
    if (pic.p.num("small")) {
        line(cr, w * 0.55, h * 0.55, w * 0.9, h * 0.1, pal::ink, 9);
        line(cr, w * 0.55, h * 0.55, w * 0.9, h * 0.1, pal::grey, 5);
        line(cr, w * 0.8, h * 0.1, w * 0.98, h * 0.1, pal::ink, 9);
        roundRect(cr, w * 0.08, h * 0.45, w * 0.6, h * 0.32, 14);
        paint(cr, pal::red, lw);
        for (double x : {0.2, 0.58}) {
            ellipse(cr, w * x, h * 0.82, h * 0.13, h * 0.13);
            paint(cr, hex("#343a40"), lw);
        }
        return;
    }
    // Grip and shaft are both placed from this point, so it must stay equal to the anchor. The
    // deck is painted after the shaft and hides its lower end at 0.74 h.
    double gx = w * 0.6, gy = h * 0.3;
    roundRect(cr, gx - w * 0.3, gy - 12, w * 0.6, 24, 12);
    paint(cr, hex("#343a40"), lw);
    cairo_move_to(cr, gx, gy);
    cairo_line_to(cr, w * 0.48, h * 0.74);
    setRgb(cr, pal::ink);
    cairo_set_line_width(cr, 16);
    cairo_stroke_preserve(cr);
    setRgb(cr, pal::grey);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    roundRect(cr, w * 0.12, h * 0.7, w * 0.72, h * 0.2, 20);
    paint(cr, pal::red, lw);
    roundRect(cr, w * 0.3, h * 0.64, w * 0.3, h * 0.1, 8);
    paint(cr, hex("#343a40"), lw);
    for (double x : {0.22, 0.74}) {
        ellipse(cr, w * x, h * 0.9, h * 0.07, h * 0.07);
        paint(cr, hex("#343a40"), lw);
        ellipse(cr, w * x, h * 0.9, h * 0.03, h * 0.03);
        flat(cr, pal::grey, 0);
    }
}

// Small white particle pictures; the particle descriptions colour them.
static void ptex(Pic& pic) {
    auto* cr = pic.cr;
    std::string shape = pic.p.str("shape", "dot");
    double w = pic.w, h = pic.h;
    if (shape == "star") {
        starPath(cr, w / 2, h / 2 + 1, w / 2 - 1, w * 0.22, 5, 0);
        setRgb(cr, pal::white);
        cairo_fill(cr);
    } else if (shape == "drop") {
        cairo_move_to(cr, w / 2, 1);
        // The two curves mirror each other about the middle. They do not reach their control
        // points: with w = 32 the drop is 0.75 * 15 = 11.25 wide on each side, not 15.
        cairo_curve_to(cr, w - 1, h * 0.55, w - 1, h - 1, w / 2, h - 1);
        cairo_curve_to(cr, 1, h - 1, 1, h * 0.55, w / 2, 1);
        cairo_close_path(cr);
        setRgb(cr, pal::white, 0.95);
        cairo_fill(cr);
    } else if (shape == "chip") {
        leafPath(cr, 1, h / 2, w - 2, h * 0.4, 0);
        setRgb(cr, pal::white);
        cairo_fill(cr);
    } else {
        // Any other shape name ends up here too and gives a soft round dot, still 80 % opaque at
        // half its radius and fully faded at w / 2.
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
}

// Fills the table through which recipes are found by name. The drawing functions are static, so
// other source files reach them by these keys alone. tileJob() looks up "seed_bag" and
// "spray_bottle" here as well, so renaming a key means changing its users. An entry already
// present under the same key is replaced.
void registerObjects(std::map<std::string, RecipeFn>& m) {
    m["button"] = button;
    m["arrow_button"] = arrowButton;
    m["sign"] = sign;
    m["title"] = title;
    m["tile"] = tile;
    m["card"] = card;
    m["overlay"] = overlay;
    m["board"] = board;
    m["star_slots"] = starSlots;
    m["panel"] = panel;
    m["pill"] = pill;
    m["lock"] = lock;
    m["litter"] = litterPic;
    m["dustbin"] = dustbin;
    m["probe"] = probe;
    m["brush"] = brush;
    m["hand"] = hand;
    m["arrow"] = arrow;
    m["basket"] = basket;
    m["seed_bag"] = seedBag;
    m["bag_strip"] = bagStrip;
    m["watering_can"] = wateringCanPic;
    m["hammer"] = hammer;
    m["spray_bottle"] = sprayBottle;
    m["spray_can"] = sprayCan;
    m["shower"] = shower;
    m["mower"] = mower;
    m["ptex"] = ptex;
}

} // namespace assetgen
