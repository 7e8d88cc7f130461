// assetgen: bugs, birds, the crow, the worm, the hanging spider and the germ-blast frames.
// Every creature faces left (the way it walks when not mirrored); frames differ in wings or legs.
#include "Recipe.h"

#include <cmath>

namespace assetgen {

namespace {

// Draws creature pictures with cairo, each recipe taking its size and frame number from a Pic.
// drawBug serves the bug species: lookFor turns the name into colours and flags, and the frame
// number picks the pose. The sparrow and the bluebird share one bird routine, and the hanging
// spider reuses drawBug under a rotation. Shapes are painted back to front, so the order of the
// calls decides what covers what. registerCreatures enters the recipes in the map by name.
struct BugLook {
    Rgb body, head;
    bool wings = false, spots = false, stripes = false, eyesBig = true, round = true;
    int legs = 6;
};

// An unknown name is no error: it gives a grey six-legged bug with a darker head. Fields a branch
// leaves alone keep the BugLook defaults, so only the ant loses the round body and only the spider
// gets eight legs.
BugLook lookFor(const std::string& s) {
    BugLook b;
    if (s == "fly") {
        b.body = hex("#5c6b7a"), b.head = hex("#3d4752"), b.wings = true;
    } else if (s == "bee") {
        b.body = hex("#ffd43b"), b.head = hex("#3b2a20"), b.wings = true, b.stripes = true;
    } else if (s == "ladybug") {
        b.body = hex("#e63946"), b.head = hex("#2b2b2b"), b.spots = true;
    } else if (s == "smallred") {
        b.body = hex("#f25c54"), b.head = hex("#7a1f1f"), b.spots = true;
    } else if (s == "ant") {
        b.body = hex("#8d3b2e"), b.head = hex("#6b2a20"), b.round = false;
    } else if (s == "beetle") {
        b.body = hex("#c94f9c"), b.head = hex("#6a2c70");
    } else if (s == "pinkbug") {
        b.body = hex("#ff7eb6"), b.head = hex("#e0559a"), b.spots = true;
    } else if (s == "greenbug") {
        b.body = hex("#6ccf3f"), b.head = hex("#3f8f2f"), b.stripes = true;
    } else if (s == "bluebug") {
        b.body = hex("#4dabf7"), b.head = hex("#1c6fb8"), b.spots = true;
    } else if (s == "spongybug") {
        b.body = hex("#ffe066"), b.head = hex("#f4a261"), b.spots = true;
    } else if (s == "eyal") {
        b.body = hex("#9b5de5"), b.head = hex("#6a3fb0"), b.stripes = true;
    } else if (s == "spider") {
        b.body = hex("#4a3b5c"), b.head = hex("#2f2540"), b.legs = 8;
    } else {
        b.body = pal::grey, b.head = darker(pal::grey, 0.3);
    }
    return b;
}

void eye(cairo_t* cr, double x, double y, double r, double lw, double look) {
    ellipse(cr, x, y, r, r * 1.1);
    flat(cr, pal::white, lw);
    ellipse(cr, x - r * 0.35 + look, y, r * 0.5, r * 0.55);
    setRgb(cr, pal::ink);
    cairo_fill(cr);
    ellipse(cr, x - r * 0.5 + look, y - r * 0.25, r * 0.17, r * 0.17);
    setRgb(cr, pal::white);
    cairo_fill(cr);
}

} // namespace

// Paints legs, wings, body, markings and head in that order, so each covers the ones before it.
// The butterfly has its own drawing and returns early, so it needs no entry in lookFor.
void drawBug(cairo_t* cr, double w, double h, const std::string& species, int frame, double lw) {
    BugLook b = lookFor(species);
    double s = std::min(w, h);
    // The body's centre rises by a twentieth of the height in even frames, which makes the bug
    // bob: without wings and with h = 100, y is 55 in frame 1 and 50 in frame 2.
    double cx = w * 0.56, cy = h * (b.wings ? 0.6 : 0.55) - (frame % 2 ? 0 : h * 0.05);
    double rx = w * 0.3, ry = h * (b.wings ? 0.24 : 0.3);
    if (species == "butterfly") {
        // Wings open (frame 1) or half closed (frame 2) around a thin body.
        double open = frame % 2 ? 1.0 : 0.45;
        // sd mirrors the wings about the middle. With w = 100 the upper wing's centre is 22 out
        // with a radius of 29 when open, and 9.9 out with a radius of 15.25 when half closed; the
        // added 4 does not shrink with the wing.
        for (int sd : {-1, 1}) {
            cairo_save(cr);
            cairo_translate(cr, w / 2, h * 0.5);
            cairo_scale(cr, 1, 1);
            ellipse(cr, sd * w * 0.22 * open, -h * 0.15, w * 0.25 * open + 4, h * 0.28);
            paint(cr, hex("#ff9f1c"), lw);
            ellipse(cr, sd * w * 0.18 * open, h * 0.2, w * 0.18 * open + 3, h * 0.2);
            paint(cr, hex("#ff5c8a"), lw);
            ellipse(cr, sd * w * 0.22 * open, -h * 0.15, w * 0.08 * open + 1, h * 0.08);
            setRgb(cr, pal::white, 0.8);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        roundRect(cr, w / 2 - 5, h * 0.2, 10, h * 0.62, 5);
        paint(cr, hex("#3b2a20"), lw * 0.6);
        ellipse(cr, w / 2, h * 0.18, 8, 8);
        paint(cr, hex("#3b2a20"), lw * 0.6);
        line(cr, w / 2, h * 0.12, w / 2 - 12, 4, pal::ink, 2);
        line(cr, w / 2, h * 0.12, w / 2 + 12, 4, pal::ink, 2);
        return;
    }
    // Legs: two alternating positions give the walk.
    double phase = frame % 2 ? 1 : -1;
    int pairs = b.legs / 2;
    for (int i = 0; i < pairs; ++i) {
        // Spreads the legs evenly about cx: three pairs stand at -0.6, 0 and 0.6 rx, four at -0.6,
        // -0.2, 0.2 and 0.6 rx. The max keeps a single pair from dividing by zero.
        double lx = cx - rx * 0.6 + rx * 1.2 * i / std::max(1, pairs - 1);
        // Neighbouring legs swing opposite ways and change sides with the frame: with s = 100, leg
        // 0 swings by -12 and leg 1 by 12 in an odd frame, and the reverse in an even one.
        double swing = ((i % 2) ? phase : -phase) * s * 0.12;
        double reach = species == "spider" ? s * 0.3 : s * 0.18;
        cairo_move_to(cr, lx, cy);
        cairo_line_to(cr, lx + swing - s * 0.05, cy + ry + reach * 0.5);
        cairo_line_to(cr, lx + swing - s * 0.1, cy + ry + reach * (species == "spider" ? 0.7 : 0.6));
        setRgb(cr, pal::ink);
        cairo_set_line_width(cr, std::max(2.0, lw * 0.8));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        if (species == "spider") {
            cairo_move_to(cr, lx, cy);
            cairo_line_to(cr, lx - swing, cy - ry - reach * 0.3);
            cairo_line_to(cr, lx - swing - s * 0.12, cy - ry + reach * 0.1);
            cairo_stroke(cr);
        }
    }
    // Wings behind the body: up in odd frames, down in even, level in the third.
    if (b.wings) {
        double ang = frame == 1 ? -55 : frame == 2 ? -10 : -32;
        for (int k = 0; k < 2; ++k) {
            cairo_save(cr);
            cairo_translate(cr, cx + (k ? 8 : -6), cy - ry * 0.6);
            cairo_rotate(cr, (ang + (k ? 18 : 0)) * M_PI / 180);
            ellipse(cr, w * 0.2, 0, w * 0.22, h * 0.13);
            // cairo_restore brings back the axes but not the old path, so the turned outline is
            // still there to fill and stroke. Filling with preserve keeps it for the stroke that
            // follows.
            cairo_restore(cr);
            setRgb(cr, hex("#e7f5ff"), 0.85);
            cairo_fill_preserve(cr);
            setRgb(cr, pal::ink);
            cairo_set_line_width(cr, lw * 0.7);
            cairo_stroke(cr);
        }
    }
    // Body
    if (b.round) {
        ellipse(cr, cx, cy, rx, ry);
        paint(cr, b.body, lw);
    } else {
        for (int i = 0; i < 3; ++i) {
            ellipse(cr, cx + rx * (0.55 - 0.55 * i), cy, rx * (i == 0 ? 0.45 : 0.32),
                    ry * (i == 0 ? 0.7 : 0.55));
            paint(cr, b.body, lw);
        }
    }
    cairo_save(cr);
    ellipse(cr, cx, cy, rx, ry);
    // The stripes span the full height of the body and are trimmed to its ellipse here. The clip
    // lasts until the cairo_restore below; without that, the head would be cut off too.
    cairo_clip(cr);
    if (b.stripes)
        for (int i = 0; i < 3; ++i) {
            cairo_rectangle(cr, cx - rx * 0.3 + i * rx * 0.45, cy - ry, rx * 0.18, 2 * ry);
            setRgb(cr, species == "bee" ? pal::ink : darker(b.body, 0.3));
            cairo_fill(cr);
        }
    if (b.spots) {
        line(cr, cx - rx * 0.2, cy - ry, cx - rx * 0.2, cy + ry, pal::ink, lw * 0.7);
        // Seeding from the species and not from the frame keeps the spots in the same places on
        // the body from one frame to the next.
        Rng rng(hashName(species));
        for (int i = 0; i < 6; ++i) {
            ellipse(cr, cx + rng.range(-0.1, 0.8) * rx, cy + rng.range(-0.6, 0.6) * ry, rx * 0.13, rx * 0.13);
            setRgb(cr, species == "spongybug" ? hex("#f4a261") : darker(b.body, 0.65));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    // Head on the left with big friendly eyes and antennae.
    double hx = cx - rx * (b.round ? 0.95 : 1.25), hy = cy - ry * 0.15, hr = s * (b.round ? 0.19 : 0.16);
    line(cr, hx, hy - hr * 0.6, hx - hr * 0.8, hy - hr * 1.8 + (frame % 2) * 3, pal::ink, 2);
    line(cr, hx + hr * 0.3, hy - hr * 0.7, hx + hr * 0.1, hy - hr * 1.9 - (frame % 2) * 3, pal::ink, 2);
    ellipse(cr, hx, hy, hr, hr);
    paint(cr, b.head, lw);
    double er = species == "fly" ? hr * 0.55 : hr * 0.42;
    eye(cr, hx - hr * 0.35, hy - hr * 0.2, er, lw * 0.5, frame == 3 ? -er * 0.3 : 0);
    eye(cr, hx + hr * 0.3, hy - hr * 0.25, er, lw * 0.5, frame == 3 ? -er * 0.3 : 0);
    if (frame >= 3 || frame % 2 == 0) {
        // open mouth in the later frames
        ellipse(cr, hx - hr * 0.05, hy + hr * 0.45, hr * 0.22, hr * (frame >= 3 ? 0.25 : 0.15));
        flat(cr, hex("#c0392b"), std::max(1.0, lw * 0.4));
    } else {
        // Frame 1 comes here and smiles, while frame 2 and those from 3 on open the mouth. In
        // cairo y grows downward, so the angles from 0.2 to 0.8 pi trace the lower part of the
        // circle.
        cairo_arc(cr, hx - hr * 0.05, hy + hr * 0.35, hr * 0.3, 0.2 * M_PI, 0.8 * M_PI);
        setRgb(cr, pal::ink);
        cairo_set_line_width(cr, std::max(1.5, lw * 0.6));
        cairo_stroke(cr);
    }
    if (species == "bee") {
        // sting
        cairo_move_to(cr, cx + rx, cy - 3);
        cairo_line_to(cr, cx + rx + 8, cy);
        cairo_line_to(cr, cx + rx, cy + 3);
        flat(cr, pal::ink, 0);
    }
}

static void bug(Pic& pic) {
    drawBug(pic.cr, pic.w, pic.h, pic.p.str("species", "ladybug"), int(pic.p.num("frame", 1)), ink(pic));
}

// Black crow facing left. Frame 1 stands with folded wings; frames 2-5 fly with the wing high to low.
static void crow(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h, lw = ink(pic);
    int f = int(pic.p.num("frame", 1));
    Rgb black = hex("#2d2a3a");
    bool flying = f > 1;
    if (!flying) {
        line(cr, w * 0.5, h * 0.8, w * 0.46, h - 3, hex("#f4a261"), 4);
        line(cr, w * 0.6, h * 0.8, w * 0.62, h - 3, hex("#f4a261"), 4);
    }
    // tail
    cairo_move_to(cr, w * 0.7, h * 0.55);
    cairo_line_to(cr, w - 4, h * (flying ? 0.5 : 0.75));
    cairo_line_to(cr, w - 8, h * (flying ? 0.68 : 0.88));
    cairo_line_to(cr, w * 0.66, h * 0.7);
    cairo_close_path(cr);
    paint(cr, black, lw);
    ellipse(cr, w * 0.52, h * 0.6, w * 0.26, h * 0.22);
    paint(cr, black, lw);
    // Read at f - 1 for the flying frames, so f must not pass 5; frame 1 takes the fixed 10
    // degrees instead of the first entry. The wing points right before it is turned, so negative
    // angles lift its tip and -70 in frame 2 is the highest.
    double wingAng[] = {0, -70, -30, 15, -10};
    cairo_save(cr);
    cairo_translate(cr, w * 0.55, h * 0.52);
    cairo_rotate(cr, (flying ? wingAng[f - 1] : 10) * M_PI / 180);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, w * 0.15, -h * 0.1, w * 0.35, -h * 0.1, w * 0.42, h * 0.02);
    cairo_curve_to(cr, w * 0.3, h * 0.12, w * 0.12, h * 0.12, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    paint(cr, hex("#423e57"), lw);
    // head and beak on the left
    ellipse(cr, w * 0.27, h * 0.4, w * 0.15, w * 0.14);
    paint(cr, black, lw);
    cairo_move_to(cr, w * 0.15, h * 0.36);
    cairo_line_to(cr, 3, h * 0.46);
    cairo_line_to(cr, w * 0.15, h * 0.48);
    cairo_close_path(cr);
    paint(cr, hex("#ffb703"), lw * 0.8);
    ellipse(cr, w * 0.24, h * 0.36, w * 0.05, w * 0.055);
    flat(cr, pal::white, lw * 0.5);
    ellipse(cr, w * 0.23, h * 0.365, w * 0.025, w * 0.03);
    setRgb(cr, pal::ink);
    cairo_fill(cr);
}

// Small bird facing left; wing angle follows the frame number (frame 5 of the sparrow sits with folded
// wings).
static void bird(Pic& pic, Rgb body, Rgb belly, bool sparrow) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h, lw = ink(pic);
    int f = int(pic.p.num("frame", 1));
    bool sitting = sparrow && f == 5;
    int frames = sparrow ? 10 : 7;
    // The cosine gives one full beat that starts and ends at 30 degrees, wing down, with -60, wing
    // up, halfway. For the bluebird's 7 frames, frames 1 and 7 give 30 and frame 4 gives -60.
    // Dividing by frames - 1 is what makes the first and last frames match.
    double ang = sitting ? 15 : -60 + 90 * (0.5 + 0.5 * std::cos((f - 1) * 2 * M_PI / (frames - 1)));
    if (sitting) {
        line(cr, w * 0.45, h * 0.8, w * 0.42, h - 3, hex("#f4a261"), 3);
        line(cr, w * 0.55, h * 0.8, w * 0.56, h - 3, hex("#f4a261"), 3);
    }
    cairo_move_to(cr, w * 0.7, h * 0.55);
    cairo_line_to(cr, w - 4, h * 0.42);
    cairo_line_to(cr, w - 6, h * 0.62);
    cairo_close_path(cr);
    paint(cr, body, lw);
    ellipse(cr, w * 0.5, h * 0.58, w * 0.27, h * 0.24);
    paint(cr, body, lw);
    ellipse(cr, w * 0.45, h * 0.66, w * 0.16, h * 0.13);
    flat(cr, belly, 0);
    ellipse(cr, w * 0.27, h * 0.42, w * 0.15, w * 0.14);
    paint(cr, body, lw);
    cairo_move_to(cr, w * 0.14, h * 0.38);
    cairo_line_to(cr, 4, h * 0.45);
    cairo_line_to(cr, w * 0.14, h * 0.5);
    cairo_close_path(cr);
    paint(cr, hex("#ffb703"), lw * 0.8);
    ellipse(cr, w * 0.23, h * 0.38, w * 0.035, w * 0.04);
    setRgb(cr, pal::ink);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.52, h * 0.5);
    cairo_rotate(cr, ang * M_PI / 180);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, w * 0.12, -h * 0.12, w * 0.3, -h * 0.1, w * 0.38, 0);
    cairo_curve_to(cr, w * 0.25, h * 0.12, w * 0.1, h * 0.1, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    paint(cr, darker(body, 0.12), lw);
}

static void sparrow(Pic& pic) {
    bird(pic, hex("#f5f1e8"), hex("#ffe8d6"), true);
}
static void bluebird(Pic& pic) {
    bird(pic, hex("#3a86ff"), hex("#bde0fe"), false);
}

// White splat frames (the scenes tint them): a growing burst that breaks into fading drops.
static void blast(Pic& pic) {
    auto* cr = pic.cr;
    int f = int(pic.p.num("frame", 1));
    double cx = pic.w / 2, cy = pic.h / 2, R = pic.w / 2 - 3;
    // The fixed seed repeats the same jitter in each frame, so a drop keeps its share of the
    // distance and only moves outward along its own ray.
    Rng rng(77);
    // Both tables are read at f - 1, so the frame must lie in 1 to 5. The burst grows until frame
    // 3, where the first radius passed to starPath is 0.7 * 1.35 = 0.945 R; frames 4 and 5 draw a
    // disc of 0.45 R and then 0.2 R.
    double core[] = {0.3, 0.55, 0.7, 0.45, 0.2};
    double alpha[] = {1, 1, 0.95, 0.9, 0.75};
    if (f <= 3) {
        starPath(cr, cx, cy, R * core[f - 1] * 1.35, R * core[f - 1] * 0.8, 9, f * 11.0);
        setRgb(cr, pal::white, alpha[f - 1]);
        cairo_fill_preserve(cr);
        setRgb(cr, hex("#c8c8c8"), alpha[f - 1]);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    } else {
        ellipse(cr, cx, cy, R * core[f - 1], R * core[f - 1]);
        setRgb(cr, pal::white, alpha[f - 1]);
        cairo_fill(cr);
    }
    int drops = 8;
    for (int i = 0; i < drops; ++i) {
        double a = i * 2 * M_PI / drops + 0.3;
        double dist = R * (0.25 + 0.17 * f) * rng.range(0.85, 1.05);
        double r = R * (f == 1 ? 0.05 : 0.13 - 0.015 * f);
        ellipse(cr, cx + std::cos(a) * dist, cy + std::sin(a) * dist, r, r);
        setRgb(cr, pal::white, alpha[f - 1]);
        cairo_fill_preserve(cr);
        setRgb(cr, hex("#c8c8c8"), alpha[f - 1]);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

static void hangingSpider(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h;
    line(cr, w / 2, 0, w / 2, h * 0.45, hex("#6c757d"), 2);
    cairo_save(cr);
    // Turns a box of h * 0.7 by w a quarter turn counterclockwise about its centre, so the
    // left-facing bug hangs head down. With w = 100 and h = 200, the 140 by 100 box covers y from
    // 60 to 200. The thread ends at y = 90, inside the body, which is painted over it and hides
    // the end.
    cairo_translate(cr, 0, h * 0.3);
    cairo_translate(cr, w / 2, h * 0.35);
    cairo_rotate(cr, -M_PI / 2);
    cairo_translate(cr, -h * 0.35, -w / 2);
    drawBug(cr, h * 0.7, w, "spider", 1, 2.5);
    cairo_restore(cr);
}

static void worm(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h, lw = ink(pic);
    ellipse(cr, w / 2, h - 8, w / 2 - 3, 8);
    paint(cr, pal::soil, lw);
    cairo_move_to(cr, w * 0.35, h - 8);
    cairo_curve_to(cr, w * 0.2, h * 0.6, w * 0.65, h * 0.45, w * 0.45, h * 0.18);
    // One path is stroked twice, first in ink and then narrower in pink on top, which leaves an
    // outline lw wide. With w = 100 and lw = 3 the widths are 38 and 32, so 3 shows on each side.
    cairo_set_line_width(cr, w * 0.32 + 2 * lw);
    setRgb(cr, pal::ink);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, w * 0.32);
    setRgb(cr, hex("#ff8fab"));
    cairo_stroke(cr);
    for (int i = 1; i < 4; ++i)
        line(cr, w * 0.3, h * (0.35 + 0.14 * i), w * 0.6, h * (0.33 + 0.14 * i), hex("#e0708e"), 2);
    eye(cr, w * 0.38, h * 0.15, w * 0.09, 1.2, 0);
    eye(cr, w * 0.56, h * 0.14, w * 0.09, 1.2, 0);
}

// Assigning through the index replaces a recipe already entered under the same name. The butterfly
// has no key of its own: the bug recipe draws it when that species is asked for.
void registerCreatures(std::map<std::string, RecipeFn>& m) {
    m["bug"] = bug;
    m["crow"] = crow;
    m["sparrow"] = sparrow;
    m["bluebird"] = bluebird;
    m["blast"] = blast;
    m["hanging_spider"] = hangingSpider;
    m["worm"] = worm;
}

} // namespace assetgen
