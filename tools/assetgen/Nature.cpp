// assetgen: skies, grounds and garden backgrounds, weather, plants, fruit, vegetables and faces.
#include "Recipe.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// The stops are opaque, so this replaces whatever was drawn in the area before and has to come
// first in a picture. Screen y grows downwards, which puts top at y = 0.
void drawSky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Each puff row holds centre x, centre y and horizontal radius as fractions of the box; the
// vertical radius is 1.6 times that fraction of h. In a 200 x 90 box the third puff is centred at
// (124, 37.8) with radii 48 and 34.6.
void drawCloud(cairo_t* cr, double x, double y, double w, double h, bool rain, double lw) {
    // Five puffs over a flat base, drawn as one path so the outline goes round the whole cloud; all of it
    // stays inside the box (x, y, w, h).
    double puffs[][3] = {
        {0.22, 0.62, 0.2}, {0.4, 0.45, 0.26}, {0.62, 0.42, 0.24}, {0.8, 0.6, 0.19}, {0.5, 0.52, 0.27}};
    cairo_save(cr);
    // Outline and fill are built up in a group and composited once at the end as a finished cloud.
    cairo_push_group(cr);
    for (auto& p : puffs)
        ellipse(cr, x + p[0] * w, y + p[1] * h, p[2] * w, p[2] * h * 1.6);
    // The flat base runs from 0.5 h to 0.88 h and fills the dips between the lower halves of the
    // puffs.
    roundRect(cr, x + 0.08 * w, y + 0.5 * h, 0.84 * w, 0.38 * h, 0.18 * h);
    Rgb c = rain ? hex("#8a97ab") : pal::white;
    setRgb(cr, pal::ink);
    // The stroke is twice lw because the fill painted next hides its inner half. The same fill
    // covers the strokes where puffs overlap, so no inner edges remain.
    cairo_set_line_width(cr, lw * 2);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    // A white cloud keeps a pure white top and fades to pale blue; a rain cloud is shaded from its
    // own grey instead.
    Rgb top = lighter(c, rain ? 0.15 : 0), bot = rain ? darker(c, 0.25) : hex("#d6ecff");
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bot.r, bot.g, bot.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Twelve triangles, 30 degrees apart, surround a disc. For r = 100 the rays run from 78 to 98 and
// the disc ends at 70, which leaves a gap between them.
void drawSun(cairo_t* cr, double cx, double cy, double r, bool face, double lw) {
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // Save and restore undo only the rotation; the path survives a restore, so the triangles
        // pile up in one path and the single paint() after the loop colours them with one shared
        // gradient.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        cairo_move_to(cr, r * 0.78, -r * 0.13);
        cairo_line_to(cr, r * 0.98, 0);
        cairo_line_to(cr, r * 0.78, r * 0.13);
        cairo_close_path(cr);
        cairo_restore(cr);
    }
    paint(cr, pal::orange, lw * 0.6);
    ellipse(cr, cx, cy, r * 0.7, r * 0.7);
    paint(cr, pal::sun, lw);
    // The face goes last, slightly below the centre, with an outline thinner than the disc's.
    if (face) drawFace(cr, cx, cy + r * 0.05, r * 0.9, "happy", lw * 0.8);
}

// The seed alone fixes the random steps and heights, so a picture comes out the same each time.
// Besides the hill tops, the shapes reach down to h, and callers usually lay a plain ground
// rectangle over the lower part.
void drawHills(cairo_t* cr, double w, double h, double horizonY, unsigned seed, double lw) {
    Rng rng(seed);
    // Far hills, near hills, then the flat ground to the bottom.
    for (int layer = 0; layer < 2; ++layer) {
        // The near layer starts 30 pixels further down the screen and is painted second, so it
        // overlaps the feet of the far one.
        double base = horizonY + layer * 30;
        Rgb c = layer == 0 ? hex("#8fd16a") : pal::grass;
        cairo_move_to(cr, 0, h);
        cairo_line_to(cr, 0, base);
        double x = 0;
        // Hills are added until one passes the right edge, so the last may end beyond w: four
        // steps of 300 cover a width of 1024 and stop at 1200. The closing lines then return along
        // the bottom.
        while (x < w) {
            double step = rng.range(180, 320);
            double rise = rng.range(30, 70) * (layer == 0 ? 1.2 : 0.8);
            // With both control points at the same height the crest is three quarters of rise. A
            // far hill drawn with 70 gets 84 from the layer factor and stands 63 above its base.
            cairo_curve_to(cr, x + step * 0.3, base - rise, x + step * 0.7, base - rise, x + step, base);
            x += step;
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        paint(cr, c, lw);
    }
}

// Each tuft is one zigzag of three blades standing on y, the middle one tallest at 1.8 s, so at
// most about 22 pixels. y0 and y1 are screen heights of the feet, and blades may rise above y0.
static void grassTufts(cairo_t* cr, double w, double y0, double y1, unsigned seed, int count, double lw) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double x = rng.range(0, w), y = rng.range(y0, y1);
        double s = rng.range(6, 12);
        cairo_move_to(cr, x - s, y);
        cairo_line_to(cr, x - s * 0.5, y - s * 1.4);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x + s * 0.3, y - s * 1.8);
        cairo_line_to(cr, x + s * 0.6, y);
        cairo_line_to(cr, x + s * 1.1, y - s * 1.2);
        cairo_line_to(cr, x + s * 1.2, y);
        cairo_close_path(cr);
        flat(cr, pal::grassDark, 0);
    }
    (void)lw;
}

// Scatters small daisies whose centres lie between y0 and y1, cycling through the five petal
// colours in order.
static void flowerDots(cairo_t* cr, double w, double y0, double y1, unsigned seed, int count) {
    Rng rng(seed);
    const char* cols[] = {"#ff8fab", "#ffd43b", "#ffffff", "#9b5de5", "#ff7b39"};
    for (int i = 0; i < count; ++i) {
        // x, y and r are drawn in this order from one stream, so an extra draw in the loop would
        // move the later flowers in existing pictures.
        double x = rng.range(0, w), y = rng.range(y0, y1), r = rng.range(4, 8);
        drawFlowerHead(cr, x, y, r, "daisy", hex(cols[i % 5]), pal::sun, 1, rng.range(0, 90));
    }
}

// Pickets are 26 wide and start every 46 pixels, leaving gaps of 20. Only a picket's left edge is
// tested against x1: from 0 to 600 the last begins at 598 and ends at 624.
static void fence(cairo_t* cr, double x0, double x1, double topY, double botY, double lw) {
    for (double x = x0; x < x1; x += 46) {
        cairo_move_to(cr, x, botY);
        cairo_line_to(cr, x, topY + 10);
        cairo_line_to(cr, x + 13, topY);
        cairo_line_to(cr, x + 26, topY + 10);
        cairo_line_to(cr, x + 26, botY);
        cairo_close_path(cr);
        paint(cr, hex("#fff3dc"), lw * 0.7);
    }
    double span = botY - topY;
    // The rails sit 35 and 72 percent of the way down and are painted after the pickets, so they
    // cross in front. For a 90 pixel fence that is 31.5 and 64.8 below the top.
    for (double f : {0.35, 0.72}) {
        roundRect(cr, x0 - 6, topY + span * f, x1 - x0 + 10, 9, 3);
        paint(cr, hex("#f3e2c0"), lw * 0.6);
    }
}

// A leafy crown or bush whose base line is by: five lobes over a wide base, one outline around the whole
// shape, lit from the top left, with darker leaf clumps and a few light glints. It reaches 1.3 r above by,
// 0.38 r below it and 1.46 r to each side; a stretch above 1 makes it that much taller.
static void bushPath(cairo_t* cr, double cx, double by, double r, unsigned seed, double k) {
    // The lobe sizes come from this seed alone, so a crown keeps its shape when the texture in
    // bushAt() changes.
    Rng rng(seed);
    // Clears any leftover path, which would otherwise be stroked and filled as part of the crown.
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {
        // The lobes sit at 18, 54, 90, 126 and 162 degrees, running left to right over the top
        // because the cosine is subtracted from cx.
        double a = M_PI * (0.1 + 0.8 * i / 4.0);
        double rx = r * rng.range(0.45, 0.6), ry = r * rng.range(0.45, 0.6) * k;
        ellipse(cr, cx - std::cos(a) * r * 0.9, by - std::sin(a) * r * 0.7 * k, rx, ry);
    }
    // A broad ellipse closes the space under the lobes so that the crown has no hole in its
    // middle.
    ellipse(cr, cx, by - r * 0.35 * k, r, r * 0.5 * k);
}

// Builds the bush in a group: doubled outline, gradient fill over it, then shadows and glints
// clipped to the crown. Since the fill hides the inner half of the stroke and the lines between
// lobes, one contour of width lw is left.
static void bushAt(cairo_t* cr, double cx, double by, double r, Rgb c, double lw, unsigned seed,
                   double k = 1) {
    cairo_push_group(cr);
    bushPath(cr, cx, by, r, seed, k);
    setRgb(cr, pal::ink);
    cairo_set_line_width(cr, lw * 2);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g =
        cairo_pattern_create_linear(cx - r, by - 1.3 * r * k, cx + r * 0.4, by + 0.4 * r * k);
    Rgb top = lighter(c, 0.3), bot = darker(c, 0.25);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bot.r, bot.g, bot.b);
    cairo_set_source(cr, g);
    // The path is preserved here because the clip below needs the same outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // Texture stays inside the crown.
    cairo_save(cr);
    // Clipping consumes the path and limits the drawing that follows to the crown, until the
    // matching restore.
    cairo_clip(cr);
    // A second stream with its own seed keeps the texture from repeating the numbers that shaped
    // the lobes.
    Rng rng(seed * 31 + 5);
    // Bushes with a radius above 50 get more shadow strokes, since five would leave a large crown
    // looking bare.
    int clumps = r > 50 ? 9 : 5;
    for (int i = 0; i < clumps; ++i) {
        double x = cx + rng.range(-1.0, 1.0) * r, y = by - r * k * rng.range(0.0, 1.0);
        double cr0 = r * rng.range(0.16, 0.24);
        cairo_new_path(cr);
        // From 27 to 153 degrees the arc runs along the lower side of its circle, because y points
        // down, and reads as the shaded underside of a clump.
        cairo_arc(cr, x, y, cr0, M_PI * 0.15, M_PI * 0.85);
        setRgb(cr, darker(c, 0.35), 0.8);
        cairo_set_line_width(cr, std::max(1.5, lw * 0.8));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Three glints at 0.55 r and 0.2 r left of the centre and 0.15 r right of it, the middle one
    // highest at 0.95 r k above the base line. A small random shift keeps them from lining up too
    // neatly.
    for (int i = 0; i < 3; ++i) {
        double x = cx - r * (0.55 - 0.35 * i) + rng.range(-0.1, 0.1) * r;
        double y = by - r * k * (0.95 - 0.12 * std::abs(i - 1)) + rng.range(-0.05, 0.05) * r;
        ellipse(cr, x, y, r * 0.13, r * 0.07);
        setRgb(cr, lighter(c, 0.6), 0.55);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// A tree standing on (cx, by), hgt tall and at most maxW wide; the crown fits inside that box.
static void treeAt(cairo_t* cr, double cx, double by, double hgt, double maxW, double lw, bool fruits,
                   unsigned seed) {
    // The divisor covers a crown reaching 1.46 r to both sides, 2.92 r in all, with a little room
    // for the outline. A tree 220 tall and 200 wide gets min(67.8, 79.2) = 67.8, so here the width
    // decides.
    double r = std::min(maxW / 2.95, hgt * 0.36);
    // A narrow box gets a taller crown so the tree keeps a tree's shape.
    double k = std::clamp(hgt * 0.62 / (1.68 * r), 1.0, 1.45);
    // The crown reaches 1.3 r k above its base line, so this puts its top lw below the tree's full
    // height, leaving room for the outline. In the 220 x 200 example k is about 1.2 and the base
    // line lies about 111 above the ground.
    double crownBy = by - hgt + 1.3 * r * k + lw;
    // Tapered trunk, wider at the foot, with a root flare.
    double tw = std::max(hgt * 0.05, r * 0.16);
    // The trunk ends 0.3 r above the crown's base line and is painted first, so the crown hides
    // its cut top.
    cairo_move_to(cr, cx - tw * 1.6, by);
    cairo_curve_to(cr, cx - tw, by - tw, cx - tw, by - tw * 2, cx - tw * 0.8, crownBy - r * 0.3);
    cairo_line_to(cr, cx + tw * 0.8, crownBy - r * 0.3);
    cairo_curve_to(cr, cx + tw, by - tw * 2, cx + tw, by - tw, cx + tw * 1.6, by);
    cairo_close_path(cr);
    paint(cr, pal::woodDark, lw);
    bushAt(cr, cx, crownBy, r, pal::leaf, lw, seed, k);
    if (fruits) {
        // The fruit has its own seed, so switching it on leaves the crown exactly as it was.
        Rng rng(seed + 7);
        for (int i = 0; i < 7; ++i) {
            ellipse(cr, cx + rng.range(-1.0, 1.0) * r, crownBy - r * k * rng.range(0.2, 1.0), r * 0.11,
                    r * 0.11);
            paint(cr, pal::red, lw * 0.5);
        }
    }
}

// Full-screen or ground-only garden backgrounds. Design y runs up, so horizon values are given from the
// bottom.
static void scene(Pic& pic) {
    // Positions below are fixed design coordinates, while the sky, hills and ground use the real
    // width and height. Drawing runs from back to front, and the order of the calls decides what
    // covers what.
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h, lw = 3;
    std::string style = pic.p.str("style");
    bool sky = pic.p.num("sky") != 0;
    // Turns a height above the bottom edge into a screen y: in a picture 768 high, design 600
    // becomes 168. Heights passed on as sizes, such as 9 or 120, must not go through it.
    auto Y = [&](double designY) { return h - designY; };
    if (sky) drawSky(cr, w, h, hex("#5fc0ff"), hex("#e2f6ff"));
    if (style == "main" || style == "level" || style == "splash") {
        drawCloud(cr, 420, 60, 200, 90, false, 2);
        drawCloud(cr, 780, 130, 160, 70, false, 2);
        drawHills(cr, w, h, Y(style == "level" ? 200 : 330), pic.seed, lw);
        // This ground covers the lower part of the hills. The rectangle is h tall and runs off the
        // bottom, so paint() spreads its gradient over more than is visible and mostly the lighter
        // end shows.
        cairo_rectangle(cr, 0, Y(style == "level" ? 170 : 280), w, h);
        paint(cr, pal::grass, 0);
        // The fence is drawn before the path, and both meet at design height 290, so the path
        // seems to start at the foot of the fence.
        if (style == "main") {
            fence(cr, 250, 1024, Y(380), Y(290), lw);
            // a winding path from the play sign to the front
            cairo_move_to(cr, 420, h);
            cairo_curve_to(cr, 470, Y(150), 560, Y(220), 560, Y(290));
            cairo_line_to(cr, 640, Y(290));
            cairo_curve_to(cr, 660, Y(220), 640, Y(150), 700, h);
            cairo_close_path(cr);
            paint(cr, hex("#e8c48f"), lw);
            flowerDots(cr, w, Y(270), Y(10), pic.seed, 60);
        } else {
            bushAt(cr, 60, Y(150), 90, pal::leafDark, lw, pic.seed);
            bushAt(cr, 980, Y(140), 80, pal::leafDark, lw, pic.seed + 1);
            flowerDots(cr, w, Y(160), Y(5), pic.seed, 40);
        }
        // Offsetting the seed keeps the tufts from following the same random numbers as the
        // flowers. Coming last, blades may lie over the path and flowers.
        grassTufts(cr, w, Y(260), h, pic.seed + 3, 70, lw);
        return;
    }
    if (style == "lawn") {
        // House, hedge and fence behind the lawn (the grass pictures cover design y below ~470).
        drawCloud(cr, 120, 70, 220, 90, false, 2);
        drawCloud(cr, 640, 40, 180, 80, false, 2);
        // Distant ground first, then house, fence and bush, and finally the near grass from design
        // 490 down. That last rectangle covers the fence's lowest 10 pixels and the underside of
        // the bush, so both appear to stand in the grass.
        cairo_rectangle(cr, 0, Y(560), w, h);
        paint(cr, hex("#8fd16a"), 0);
        roundRect(cr, 640, Y(700), 260, 200, 6);
        paint(cr, hex("#ffe3b3"), lw);
        cairo_move_to(cr, 620, Y(700));
        cairo_line_to(cr, 770, Y(760));
        cairo_line_to(cr, 920, Y(700));
        cairo_close_path(cr);
        paint(cr, hex("#e4572e"), lw);
        roundRect(cr, 740, Y(620), 60, 120, 4);
        paint(cr, pal::woodDark, lw);
        // Two equal windows, one each side of the door that spans x 740 to 800.
        for (double x : {665.0, 835.0}) {
            roundRect(cr, x, Y(680), 50, 50, 4);
            paint(cr, hex("#9ad8ff"), lw);
        }
        fence(cr, 0, 600, Y(580), Y(480), lw);
        fence(cr, 920, 1030, Y(580), Y(480), lw);
        bushAt(cr, 960, Y(500), 70, pal::leafDark, lw, pic.seed);
        cairo_rectangle(cr, 0, Y(490), w, h);
        paint(cr, pal::grass, 0);
        // Leaves before the shared ground and tufts below, which belong to the other styles.
        return;
    }
    // Ground-only backgrounds: transparent above the horizon so the sky sprite shows.
    double horizon = 600;
    // A style without a line here keeps 600, as "dust" does. One with no branch further down still
    // gets hills, ground and tufts.
    if (style == "plant") horizon = 470;
    if (style == "fruit") horizon = 400;
    if (style == "watering") horizon = 560;
    if (style == "bugs") horizon = 560;
    if (style == "crow") horizon = 330;
    drawHills(cr, w, h, Y(horizon), pic.seed, lw);
    // The ground starts 40 below the horizon, 10 below the base of the near hills, so their crests
    // and outlines stay visible above it.
    cairo_rectangle(cr, 0, Y(horizon - 40), w, h);
    paint(cr, pal::grass, 0);
    // Set by a style that has already placed its own tufts, so that the last line of the function
    // does not draw them a second time over its details.
    bool tufted = false;
    if (style == "dust") {
        fence(cr, 0, 1024, Y(640), Y(560), lw);
        cairo_move_to(cr, 380, h);
        cairo_curve_to(cr, 450, Y(300), 560, Y(420), 600, Y(560));
        cairo_line_to(cr, 650, Y(560));
        cairo_curve_to(cr, 640, Y(420), 600, Y(250), 640, h);
        cairo_close_path(cr);
        paint(cr, hex("#e8c48f"), lw);
        bushAt(cr, 990, Y(560), 60, pal::leafDark, lw, pic.seed);
        flowerDots(cr, w, Y(540), Y(10), pic.seed, 45);
    } else if (style == "plant" || style == "fruit") {
        // The fence stands from 60 above the horizon to 20 below it, so for "plant" at 470 it
        // covers design 530 down to 450. The trees have their feet 30 below the horizon and come
        // afterwards, in front of it.
        fence(cr, 0, 1024, Y(horizon + 60), Y(horizon - 20), lw);
        treeAt(cr, 90, Y(horizon - 30), 220, 200, lw, false, pic.seed);
        treeAt(cr, 960, Y(horizon - 30), 200, 180, lw, false, pic.seed + 2);
        flowerDots(cr, w, Y(horizon - 60), Y(10), pic.seed, 30);
    } else if (style == "watering") {
        // Rows of soil for the nine flowers (over the grass, so no tuft grows on them), a post on the right
        // and a wire across the top for the sparrow.
        grassTufts(cr, w, Y(horizon - 60), h, pic.seed + 9, 60, lw);
        flowerDots(cr, w, Y(540), Y(10), pic.seed, 30);
        tufted = true;
        // One stream runs through the three beds, so their crumbs differ from row to row.
        Rng crumbs(pic.seed + 4);
        for (double yy : {468.0, 361.0, 237.0}) {
            roundRect(cr, 280, Y(yy + 10), 520, 56, 26);
            paint(cr, pal::soil, lw);
            for (int i = 0; i < 26; ++i) {
                // The ranges keep the crumbs inside the bed: x from 300 to 780 within 280 to 800,
                // and 12 to 46 within a height of 56, with radii of at most 4 and 3.
                ellipse(cr, crumbs.range(300, 780), Y(yy + 10) + crumbs.range(12, 46), crumbs.range(2, 4),
                        crumbs.range(1.5, 3));
                setRgb(cr, pal::soilDark, 0.7);
                cairo_fill(cr);
            }
        }
        roundRect(cr, 966, Y(130), 24, 130, 4);
        paint(cr, pal::woodDark, lw);
        for (double x : {60.0, 640.0}) {
            // With the horizon at 560 the posts are 180 tall and reach from design 700 to 520, so
            // their feet end in the ground.
            roundRect(cr, x, Y(700), 16, 700 - horizon + 40, 4);
            paint(cr, pal::woodDark, lw);
        }
        // The wire is stroked after the posts and passes in front of them.
        cairo_move_to(cr, 0, Y(650));
        cairo_curve_to(cr, 300, Y(630), 500, Y(640), 1024, Y(655));
        setRgb(cr, pal::ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    } else if (style == "bugs") {
        // A tree on the right for the spider's walk, bushes and flowers everywhere else.
        roundRect(cr, 930, Y(768), 80, 768 - horizon + 80, 10);
        paint(cr, pal::woodDark, lw);
        // The crown is painted over the upper part of the trunk, which itself runs up to design
        // 768.
        bushAt(cr, 930, Y(690), 120, pal::leaf, lw, pic.seed);
        bushAt(cr, 120, Y(520), 80, pal::leafDark, lw, pic.seed + 1);
        flowerDots(cr, w, Y(520), Y(10), pic.seed, 70);
    } else if (style == "crow") {
        // Furrows for the corn, a tree with a branch at (172, 607) and posts at (919, 430) and (764, 495).
        for (int i = 0; i < 6; ++i) {
            // The furrows lie at design 260, 215, 170, 125, 80 and 35. The control points 12 above
            // and below give each a shallow wave.
            double yy = Y(260 - i * 45);
            cairo_move_to(cr, 0, yy);
            cairo_curve_to(cr, 300, yy - 12, 700, yy + 12, 1024, yy);
            setRgb(cr, pal::soil, 0.7);
            cairo_set_line_width(cr, 12);
            cairo_stroke(cr);
        }
        // The trunk is written as top minus foot: 620 - 250 makes it 370 tall, ending at design
        // 250. The crown comes after the branch and hides where they join.
        roundRect(cr, 40, Y(620), 60, 620 - 250, 10);
        paint(cr, pal::woodDark, lw);
        cairo_move_to(cr, 80, Y(585));
        cairo_line_to(cr, 230, Y(600));
        cairo_line_to(cr, 230, Y(612));
        cairo_line_to(cr, 80, Y(610));
        cairo_close_path(cr);
        paint(cr, pal::woodDark, lw);
        bushAt(cr, 60, Y(660), 110, pal::leaf, lw, pic.seed);
        // Both posts end at design 200 whatever their top: the heights work out as 230 and 295.
        for (auto [x, top] : {std::pair{919.0, 430.0}, std::pair{764.0, 495.0}}) {
            roundRect(cr, x - 12, Y(top), 24, top - 200, 4);
            paint(cr, pal::wood, lw);
        }
    }
    // Tufts start 60 below the horizon, so none is rooted on the hills.
    if (!tufted) grassTufts(cr, w, Y(horizon - 60), h, pic.seed + 9, 60, lw);
}

// Both colours can be set in the parameters; a bare "stars" is enough to turn the stars on, as it
// reads as 1.
static void sky(Pic& pic) {
    drawSky(pic.cr, pic.w, pic.h, hex(pic.p.str("top", "#6ec6ff")), hex(pic.p.str("bottom", "#dff5ff")));
    if (pic.p.num("stars")) {
        Rng rng(pic.seed);
        // Stars keep to the upper 80 percent of the picture. Varying size and opacity makes some
        // look fainter than others.
        for (int i = 0; i < 120; ++i) {
            double r = rng.range(0.8, 2.4);
            ellipse(pic.cr, rng.range(0, pic.w), rng.range(0, pic.h * 0.8), r, r);
            setRgb(pic.cr, pal::white, rng.range(0.4, 0.95));
            cairo_fill(pic.cr);
        }
    }
}

// Unlike scene(), this places things by fractions of the picture, so one function serves both
// upright and wide formats.
static void splash(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h;
    drawSky(cr, w, h, hex("#5fc0ff"), hex("#e2f6ff"));
    drawSun(cr, w * 0.16, h * 0.16, std::min(w, h) * 0.12, true, 3);
    drawCloud(cr, w * 0.55, h * 0.08, w * 0.25, h * 0.12, false, 2);
    drawHills(cr, w, h, h * 0.62, pic.seed, 3);
    // The grass begins at 0.7 h, below the hill line at 0.62 h, and hides the lower part of the
    // hills. Flowers start slightly lower still.
    cairo_rectangle(cr, 0, h * 0.7, w, h);
    paint(cr, pal::grass, 0);
    flowerDots(cr, w, h * 0.72, h, pic.seed, 70);
    // Upright pictures set the title a little lower. Both texts are sized from the shorter side so
    // they do not outgrow a narrow picture: at 1024 x 768 the title is about 131 high and the
    // second line sits 100 below it.
    double ty = pic.p.str("orient") == "port" ? h * 0.36 : h * 0.34;
    text(cr, "Florimbo", w / 2, ty, std::min(w, h) * 0.17, pal::sun, 10);
    text(cr, "a little garden to look after", w / 2, ty + std::min(w, h) * 0.13, std::min(w, h) * 0.045,
         pal::white, 4);
}

// The 3 pixel margin gives the outline room, since drawCloud() shows its stroke outside the shape.
static void cloud(Pic& pic) {
    drawCloud(pic.cr, 3, 3, pic.w - 6, pic.h - 6, pic.p.num("rain") != 0, ink(pic) * 0.7);
}

// The radius comes from the width alone, so the picture should be about square.
static void sun(Pic& pic) {
    drawSun(pic.cr, pic.w / 2, pic.h / 2, pic.w / 2 - 2, pic.p.num("face") != 0, ink(pic));
}

// Sixteen wedges, each 0.18 radians or about 10 degrees wide and 22.5 degrees apart, are gathered
// in one path and filled once.
static void rays(Pic& pic) {
    auto* cr = pic.cr;
    double cx = pic.w / 2, cy = pic.h / 2, r = pic.w / 2;
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a - 0.09, a + 0.09);
        cairo_close_path(cr);
    }
    // The glow is at its strongest, 0.75, out to a fifth of the radius, then fades to nothing at
    // the rim, so the wedges have no hard outer edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r * 0.2, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.6, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

static void moon(Pic& pic) {
    auto* cr = pic.cr;
    double r = pic.w / 2 - 3, lw = ink(pic);
    // The group limits the clearing below to the moon's own layer; cleared directly, it would also
    // wipe out anything already on the picture.
    cairo_push_group(cr);
    ellipse(cr, pic.w / 2, pic.h / 2, r, r);
    paint(cr, hex("#fff3b0"), lw);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The bite is centred 0.55 r right and 0.3 r up, about 0.63 r from the middle, with radius
    // 0.75 r. For r = 100 the crescent is therefore about 88 thick at its widest, towards the
    // lower left.
    ellipse(cr, pic.w / 2 + r * 0.55, pic.h / 2 - r * 0.3, r * 0.75, r * 0.75);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // Re-draw the inner edge of the crescent (only where it crosses the disc) and a sleepy face.
    cairo_new_path(cr);
    cairo_save(cr);
    ellipse(cr, pic.w / 2, pic.h / 2, r, r);
    // The clip keeps the inner edge from being drawn out past the disc, where the bite circle is
    // wider than the moon.
    cairo_clip(cr);
    cairo_arc(cr, pic.w / 2 + r * 0.55, pic.h / 2 - r * 0.3, r * 0.75, 0, 2 * M_PI);
    setRgb(cr, pal::ink);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The eye and the smile sit in the left part of the picture because only the crescent there is
    // left to draw on.
    cairo_arc(cr, pic.w * 0.3, pic.h * 0.45, r * 0.1, 0.2, M_PI - 0.2);
    setRgb(cr, pal::ink);
    cairo_set_line_width(cr, lw * 0.8);
    cairo_stroke(cr);
    cairo_arc(cr, pic.w * 0.36, pic.h * 0.66, r * 0.14, 0.3, M_PI - 0.3);
    cairo_stroke(cr);
}

static void star(Pic& pic) {
    double r = std::min(pic.w, pic.h) / 2 - 3;
    bool outline = pic.p.num("outline") != 0;
    // A star reaches r above its centre but only about 0.81 r below, so it is moved down slightly
    // to look centred.
    starPath(pic.cr, pic.w / 2, pic.h / 2 + r * 0.05, r, r * 0.45, 5, 0);
    paint(pic.cr, hex(pic.p.str("color", "#ffd43b")), outline ? ink(pic) : 0);
    // The outline switch also brings the small shine; without it the star is a plain gradient
    // shape.
    if (outline) {
        ellipse(pic.cr, pic.w * 0.42, pic.h * 0.38, r * 0.12, r * 0.07);
        setRgb(pic.cr, pal::white, 0.8);
        cairo_fill(pic.cr);
    }
}

// Draws around a moved and turned origin, so the shapes below are in units of r from the middle.
// The centre colour matters only for the petal-ring types, and an unknown type ends up there too,
// with ten petals like a daisy.
void drawFlowerHead(cairo_t* cr, double cx, double cy, double r, const std::string& type, Rgb petal,
                    Rgb centre, double lw, double turnDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turnDeg * M_PI / 180);
    if (type == "tulip") {
        // Three points at the top with two notches between them, then two curves that close the
        // cup underneath.
        cairo_move_to(cr, -r * 0.7, -r * 0.5);
        cairo_line_to(cr, -r * 0.35, -r * 0.1);
        cairo_line_to(cr, 0, -r * 0.75);
        cairo_line_to(cr, r * 0.35, -r * 0.1);
        cairo_line_to(cr, r * 0.7, -r * 0.5);
        cairo_curve_to(cr, r * 0.8, r * 0.5, r * 0.4, r * 0.8, 0, r * 0.8);
        cairo_curve_to(cr, -r * 0.4, r * 0.8, -r * 0.8, r * 0.5, -r * 0.7, -r * 0.5);
        cairo_close_path(cr);
        paint(cr, petal, lw);
    } else if (type == "rose") {
        // Seen from above: a ring of five round outer petals, a lighter cup, and petals curling inwards.
        cairo_push_group(cr);
        cairo_new_path(cr);
        for (int i = 0; i < 5; ++i) {
            // Petal centres lie 72 degrees apart at 0.5 r, starting at the top; with radius 0.46 r
            // they reach 0.96 r.
            double a = (i * 72 - 90) * M_PI / 180;
            ellipse(cr, std::cos(a) * r * 0.5, std::sin(a) * r * 0.5, r * 0.46, r * 0.46);
        }
        setRgb(cr, pal::ink);
        cairo_set_line_width(cr, lw * 2);
        // Stroking first and filling over it removes the lines where petals overlap, so the ring
        // has a single outline.
        cairo_stroke_preserve(cr);
        setRgb(cr, darker(petal, 0.12));
        cairo_fill(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        ellipse(cr, 0, 0, r * 0.62, r * 0.62);
        paint(cr, petal, lw * 0.8);
        for (int i = 0; i < 3; ++i) {
            // The curls have radii 0.16, 0.31 and 0.46 r. Each sweeps 225 degrees and starts 99
            // degrees after the one before, which suggests a spiral.
            double rr = r * (0.16 + 0.15 * i);
            cairo_new_path(cr);
            cairo_arc(cr, r * 0.04 * i, -r * 0.03 * i, rr, M_PI * (0.1 + 0.55 * i), M_PI * (1.35 + 0.55 * i));
            setRgb(cr, darker(petal, 0.45));
            cairo_set_line_width(cr, lw * 0.9);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        ellipse(cr, -r * 0.25, -r * 0.3, r * 0.12, r * 0.07);
        setRgb(cr, pal::white, 0.45);
        cairo_fill(cr);
    } else if (type == "banana") {
        // A banana blossom: a plump bud hanging from its stalk, wrapped in overlapping bracts, the lowest
        // one lifted over a row of little yellow flowers.
        line(cr, 0, -r, 0, -r * 0.55, pal::leafDark, lw * 2.2);
        line(cr, 0, -r, 0, -r * 0.55, pal::leaf, lw * 1.1);
        // These little flowers come before the bud, which then overlaps their lower ends.
        for (int i = -2; i <= 2; ++i) {
            cairo_new_path(cr);
            roundRect(cr, i * r * 0.17 - r * 0.06, -r * 0.72, r * 0.12, r * 0.3, r * 0.06);
            paint(cr, pal::sun, lw * 0.5);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -r * 0.62);
        cairo_curve_to(cr, r * 0.75, -r * 0.5, r * 0.62, r * 0.45, 0, r);
        cairo_curve_to(cr, -r * 0.62, r * 0.45, -r * 0.75, -r * 0.5, 0, -r * 0.62);
        cairo_close_path(cr);
        paint(cr, petal, lw);
        // Bract edges: each bract wraps from the middle round one side, alternately left and right.
        for (int i = 0; i < 4; ++i) {
            // The edges step down from -0.4 r to 0.5 r while their reach shrinks from 0.6 r to 0.3
            // r, following the bud as it narrows towards its tip.
            double y = -r * 0.4 + i * r * 0.3, side = i % 2 ? 1 : -1, half = r * (0.6 - i * 0.1);
            cairo_new_path(cr);
            cairo_move_to(cr, -side * r * 0.08, y);
            cairo_curve_to(cr, side * half * 0.5, y - r * 0.1, side * half, y + r * 0.05, side * half * 1.05,
                           y + r * 0.28);
            setRgb(cr, darker(petal, 0.4));
            cairo_set_line_width(cr, lw * 0.8);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        ellipse(cr, -r * 0.25, -r * 0.2, r * 0.08, r * 0.18);
        setRgb(cr, pal::white, 0.4);
        cairo_fill(cr);
    } else {
        int n = type == "sunflower" ? 14 : (type == "smiley" ? 8 : 10);
        double pl = type == "sunflower" ? 0.55 : 0.5;
        for (int i = 0; i < n; ++i) {
            double a = i * 2 * M_PI / n;
            // Petal centres sit at 0.75 r, or 0.725 r for a sunflower, leaving the inner ends to
            // be hidden by the centre disc.
            double px = std::cos(a) * r * (1 - pl / 2), py = std::sin(a) * r * (1 - pl / 2);
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_rotate(cr, a);
            ellipse(cr, 0, 0, r * pl / 1.6, r * (type == "smiley" ? 0.3 : 0.2));
            // Restoring before paint() keeps the turned petal but measures its gradient in the
            // flower's frame, so the petals are lit from the same side instead of the light
            // turning with them.
            cairo_restore(cr);
            paint(cr, petal, lw * 0.8);
        }
        double cr0 = type == "sunflower" ? 0.45 : (type == "smiley" ? 0.55 : 0.35);
        ellipse(cr, 0, 0, r * cr0, r * cr0);
        paint(cr, centre, lw);
        if (type == "sunflower") {
            // The seed is fixed because the function receives none, so sunflower heads share one
            // seed pattern. Offsets up to 0.28 r each way stay at most 0.4 r from the middle,
            // inside the disc of 0.45 r.
            Rng rng(7);
            for (int i = 0; i < 14; ++i) {
                ellipse(cr, rng.range(-0.28, 0.28) * r, rng.range(-0.28, 0.28) * r, r * 0.04, r * 0.04);
                setRgb(cr, darker(centre, 0.4));
                cairo_fill(cr);
            }
        }
    }
    cairo_restore(cr);
}

static void flower(Pic& pic) {
    double r = std::min(pic.w, pic.h) / 2 - 3;
    int var = int(pic.p.num("var", 1));
    Rgb petal = hex(pic.p.str("petal", "#ff8fab"));
    // var picks a tint: odd numbers go towards white, even ones towards a darker shade, by 0, 8 or
    // 16 percent. 1 is 8 percent lighter, 2 is 16 percent darker, 3 is unchanged.
    petal = mix(petal, var % 2 ? pal::white : darker(petal, 0.5), (var % 3) * 0.08);
    // A tulip or banana blossom has a clear top, so it only tilts, between -12 and 12 degrees for
    // positive var. The round flowers turn by 13 degrees per step.
    drawFlowerHead(pic.cr, pic.w / 2, pic.h / 2, r, pic.p.str("type", "daisy"), petal,
                   hex(pic.p.str("centre", "#ffd43b")), ink(pic) * 0.8,
                   pic.p.str("type") == "tulip" || pic.p.str("type") == "banana" ? (var % 5 - 2) * 6.0
                                                                                 : var * 13.0);
}

// A potted-bed flower for the watering job; its stem base sits at 60 % across, 20 % up (its anchor).
static void potFlower(Pic& pic) {
    auto* cr = pic.cr;
    bool happy = pic.p.str("mood") == "happy";
    // The stem base is 0.8 h from the top, which is 20 percent up. Happy and sad pictures share
    // it, so swapping one for the other does not move the plant.
    double lw = ink(pic), bx = pic.w * 0.6, by = pic.h * 0.8;
    // A happy flower stands straight over its base; a sad one hangs 0.3 w to the left and lower
    // down.
    double hx = happy ? bx : bx - pic.w * 0.3, hy = happy ? pic.h * 0.3 : pic.h * 0.42;
    cairo_move_to(cr, bx, by);
    if (happy)
        cairo_curve_to(cr, bx - 4, by - 30, bx + 4, hy + 30, hx, hy);
    else
        cairo_curve_to(cr, bx, by - 50, bx - 5, hy - 40, hx, hy);
    setRgb(cr, pal::ink);
    cairo_set_line_width(cr, 7);
    // A 7 wide dark stroke with a 4 wide green one on the same path leaves a rim of 1.5 on each
    // side.
    cairo_stroke_preserve(cr);
    setRgb(cr, happy ? pal::leaf : hex("#8fa86a"));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    leafPath(cr, bx, by - 18, 30, 9, happy ? -150 : -170);
    paint(cr, happy ? pal::leaf : hex("#8fa86a"), lw * 0.7);
    // With y pointing down, -30 lifts this leaf up to the right, while 20 lets it droop when the
    // flower is sad.
    leafPath(cr, bx, by - 28, 28, 8, happy ? -30 : 20);
    paint(cr, happy ? pal::leaf : hex("#8fa86a"), lw * 0.7);
    drawFlowerHead(cr, hx, hy, pic.w * 0.32, "daisy", happy ? hex("#ff5c8a") : hex("#b9a3ad"),
                   happy ? pal::sun : hex("#c9b27a"), lw * 0.8, happy ? 0 : 20);
    // The face is smaller than the head and drawn after it, at the same point.
    drawFace(cr, hx, hy, pic.w * 0.22, happy ? "happy" : "sad", lw * 0.6);
}

static void bushLeaves(Pic& pic) {
    auto* cr = pic.cr;
    int var = int(pic.p.num("var", 1));
    Rng rng(pic.seed);
    // var chooses one of three base greens, mixed 0, 30 or 60 percent towards the dark leaf
    // colour.
    Rgb base = mix(pal::leaf, pal::leafDark, (var % 3) * 0.3);
    double lw = 2.5;
    // Stems fanning out from the bottom centre, then many leaves along them.
    for (int i = 0; i < 9; ++i) {
        // Nine stems spread from 18 to 162 degrees, so the outermost stay clear of the bottom
        // edge.
        double a = M_PI * (0.1 + 0.8 * i / 8.0);
        double ex = pic.w / 2 - std::cos(a) * pic.w * 0.45, ey = pic.h - std::sin(a) * pic.h * 0.9;
        cairo_move_to(cr, pic.w / 2, pic.h);
        cairo_curve_to(cr, pic.w / 2, pic.h * 0.7, ex, ey + 40, ex, ey);
        setRgb(cr, pal::leafDark);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 46; ++i) {
        // Leaf positions follow the picture's size but leaf lengths are fixed at 40 to 70 pixels,
        // so a larger picture looks sparser with the same 46 leaves.
        double x = rng.range(0.08, 0.92) * pic.w, y = rng.range(0.12, 0.95) * pic.h;
        leafPath(cr, x, y, rng.range(40, 70), rng.range(12, 20), rng.range(0, 360));
        paint(cr, mix(base, pal::grassLight, rng.range(0, 0.4)), lw);
    }
}

static void leafCluster(Pic& pic) {
    auto* cr = pic.cr;
    Rgb c = hex(pic.p.str("color", "#43a047"));
    int var = int(pic.p.num("var", 1));
    double lw = ink(pic) * 0.8;
    // A single leaf lies flat across the picture with a midrib; this case uses neither var nor the
    // seed.
    if (pic.p.num("single")) {
        leafPath(cr, 4, pic.h / 2, pic.w - 8, pic.h * 0.38, 0);
        paint(cr, c, lw);
        line(cr, 8, pic.h / 2, pic.w - 12, pic.h / 2, darker(c, 0.3), 1.5);
        return;
    }
    Rng rng(pic.seed);
    double cx = pic.w / 2, cy = pic.h * 0.6;
    // var gives four to six leaves.
    int n = 4 + var % 3;
    for (int i = 0; i < n; ++i) {
        // Angles fan over the upper half. With four leaves they are -157.5, -112.5, -67.5 and
        // -22.5 degrees, each shifted by up to 10.
        double a = -180 + 180.0 * (i + 0.5) / n + rng.range(-10, 10);
        double len = std::min(pic.w, pic.h) * rng.range(0.45, 0.55);
        leafPath(cr, cx, cy, len, len * 0.3, a);
        paint(cr, mix(c, pal::grassLight, rng.range(0, 0.35)), lw);
    }
    // Painted last so that it covers the point where the leaf bases meet.
    ellipse(cr, cx, cy, pic.w * 0.32, pic.h * 0.22);
    paint(cr, c, lw);
}

static void tree(Pic& pic) {
    // Bottom-centre anchored: the trunk stands on the bottom edge.
    treeAt(pic.cr, pic.w / 2, pic.h - 3, pic.h - 6, pic.w - 6, 3.5, true, pic.seed);
}

static void crown(Pic& pic) {
    auto* cr = pic.cr;
    Rgb c = hex(pic.p.str("color", "#4caf50"));
    if (pic.p.str("shape") == "palm") {
        // Six leaves fan out from the hub, three to each side, leaving the middle open below the hub,
        // where the fruit hangs in front of the trunk.
        for (int i = 0; i < 6; ++i) {
            // Gives 4, 21 and 38 degrees on the right and 142, 159 and 176 on the left. Positive
            // angles point downwards, so the leaves droop.
            double a = i < 3 ? 4 + i * 17 : 142 + (i - 3) * 17;
            leafPath(cr, pic.w / 2, 12, pic.w * 0.45, pic.h * 0.14, a);
            paint(cr, mix(c, pal::leafDark, (i % 2) * 0.3), 3);
        }
        // The hub covers the leaf bases and so has to follow them.
        ellipse(cr, pic.w / 2, 14, 18, 12);
        paint(cr, pal::woodDark, 3);
        return;
    }
    // Round crown standing on its bottom centre (anchor (0.5, 0)), whole inside the box; a stub of trunk
    // shows under it.
    double r = std::min((pic.w - 10) / 2.95, (pic.h - 10) / 1.7);
    // The crown reaches 0.38 r below its base line, so this leaves 5 pixels under it. In a 200 x
    // 200 picture r is 64.4 and the base line lies at about 170.5.
    double by = pic.h - 0.38 * r - 5;
    // The height is worked out so the stub ends 2 pixels above the bottom edge; its top is hidden
    // by the crown painted next.
    roundRect(cr, pic.w / 2 - 16, by - r * 0.3, 32, pic.h - (by - r * 0.3) - 2, 6);
    paint(cr, pal::woodDark, 3);
    bushAt(cr, pic.w / 2, by, r, c, 3, pic.seed);
}

static void fruitTree(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h;
    cairo_move_to(cr, w / 2 - 30, h);
    cairo_curve_to(cr, w / 2 - 20, h * 0.7, w / 2 - 14, h * 0.55, w / 2 - 12, h * 0.45);
    cairo_line_to(cr, w / 2 + 12, h * 0.45);
    cairo_curve_to(cr, w / 2 + 14, h * 0.55, w / 2 + 20, h * 0.7, w / 2 + 30, h);
    cairo_close_path(cr);
    paint(cr, pal::woodDark, 4);
    // The crown is limited by both sides of the picture. Its base line at 1.3 r + 6 puts the top 6
    // pixels from the upper edge, and it is painted over the end of the trunk.
    double r = std::min(w / 3.1, h * 0.42);
    bushAt(cr, w / 2, 1.3 * r + 6, r, hex("#3f9d4a"), 4, pic.seed);
}

static void sapling(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h, lw = ink(pic);
    std::string kind = pic.p.str("kind");
    bool tomato = kind == "tomato";
    // Root ball at the bottom, stem up the middle, a few leaves near the top.
    ellipse(cr, w / 2, h - w * 0.2, w * 0.36, w * 0.18);
    paint(cr, pal::soil, lw);
    for (int i = -2; i <= 2; ++i)
        line(cr, w / 2 + i * 8, h - w * 0.12, w / 2 + i * 14, h - 4, pal::soilDark, 3);
    // Kind "1" is the shorter sapling, with its top at 0.2 h and a stem 10 wide. Other kinds start
    // at 0.08 h, and all but the tomato get a stem 18 wide.
    double top = kind == "1" ? h * 0.2 : h * 0.08;
    double sw = tomato ? 10 : (kind == "1" ? 10 : 18);
    // The stem runs down to the middle of the root ball and is painted over it, so the two look
    // joined.
    roundRect(cr, w / 2 - sw / 2, top, sw, h - w * 0.2 - top, sw / 2);
    paint(cr, tomato ? pal::leaf : pal::woodDark, lw);
    int leaves = tomato ? 6 : 4;
    for (int i = 0; i < leaves; ++i) {
        // Leaves are spaced evenly from the top towards half height. A tomato 200 high has top =
        // 16 and a step of 14, so its leaves sit at 26, 40, 54 and on to 96, alternately left and
        // right.
        double y = top + (h * 0.5 - top) * i / leaves + 10;
        leafPath(cr, w / 2, y, w * 0.42, w * 0.13, i % 2 ? -20 : -160);
        paint(cr, tomato ? hex("#388e3c") : pal::leaf, lw * 0.7);
    }
}

static void cornPlant(Pic& pic) {
    auto* cr = pic.cr;
    double w = pic.w, h = pic.h, lw = ink(pic);
    int v = int(pic.p.num("variant", 1));
    // The stalk stands at 0.4 w, not in the middle, so the right-hand leaves are longer than the
    // left ones and everything attached to it must use the same 0.4.
    roundRect(cr, w * 0.4 - 7, h * 0.06, 14, h * 0.94, 6);
    paint(cr, hex("#7cb342"), lw);
    for (int i = 0; i < 6; ++i) {
        double y = h * (0.2 + 0.13 * i);
        // Raising variant by one swaps the sides: with 1 the top leaf goes left, with 2 it goes
        // right.
        bool left = (i + v) % 2;
        cairo_move_to(cr, w * 0.4, y);
        cairo_curve_to(cr, w * (left ? 0.1 : 0.7), y - h * 0.1, w * (left ? 0.02 : 0.9), y + h * 0.02,
                       w * (left ? 0.0 : 0.98), y + h * 0.1);
        cairo_curve_to(cr, w * (left ? 0.1 : 0.8), y + h * 0.02, w * (left ? 0.25 : 0.6), y - h * 0.02,
                       w * 0.4, y + 12);
        cairo_close_path(cr);
        paint(cr, i % 2 ? hex("#8bc34a") : hex("#689f38"), lw * 0.8);
    }
    // tassel
    for (int i = -2; i <= 2; ++i)
        line(cr, w * 0.4, h * 0.07, w * 0.4 + i * 10, 4, hex("#e6c35c"), 3);
    if (pic.p.num("cobs")) {
        for (int i = 0; i < 2; ++i) {
            // The cob's 36 x 72 box is centred on the origin, so turning it 25 degrees swings it
            // about its own middle.
            cairo_save(cr);
            cairo_translate(cr, w * (i ? 0.58 : 0.24), h * (i ? 0.42 : 0.55));
            cairo_rotate(cr, (i ? 25 : -25) * M_PI / 180);
            drawVeg(cr, -18, -36, 36, 72, "corn", false, lw * 0.8);
            cairo_restore(cr);
        }
    }
}

// Sizes are fractions of size around (cx, cy), so one face fits flowers, fruit and the sun. An
// unknown mood falls through both choices and gets closed eyes with a straight mouth.
void drawFace(cairo_t* cr, double cx, double cy, double size, const std::string& mood, double lw) {
    double e = size * 0.09;
    if (mood == "happy" || mood == "normal" || mood == "weird") {
        ellipse(cr, cx - size * 0.2, cy - size * 0.12, e, e * 1.25);
        ellipse(cr, cx + size * 0.2, cy - size * 0.12, e, e * 1.25);
        setRgb(cr, pal::ink);
        cairo_fill(cr);
        // The small white glints are shifted up and to the right in both eyes, so the two look in
        // one direction.
        ellipse(cr, cx - size * 0.2 + e * 0.3, cy - size * 0.12 - e * 0.4, e * 0.35, e * 0.35);
        ellipse(cr, cx + size * 0.2 + e * 0.3, cy - size * 0.12 - e * 0.4, e * 0.35, e * 0.35);
        setRgb(cr, pal::white);
        cairo_fill(cr);
    } else {
        for (int s : {-1, 1}) {
            // From 198 to 342 degrees the arc passes over the top of its circle, as y points down,
            // giving arched, closed lids.
            cairo_arc(cr, cx + s * size * 0.2, cy - size * 0.08, e, M_PI * 1.1, M_PI * 1.9);
            setRgb(cr, pal::ink);
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
        }
    }
    setRgb(cr, pal::ink);
    cairo_set_line_width(cr, lw);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (mood == "happy") {
        // From 27 to 153 degrees this is the lower part of the circle, a smile; the sad mouth
        // below uses the upper part of a circle placed further down.
        cairo_arc(cr, cx, cy + size * 0.02, size * 0.22, 0.15 * M_PI, 0.85 * M_PI);
        cairo_stroke(cr);
        ellipse(cr, cx - size * 0.34, cy + size * 0.08, size * 0.08, size * 0.05);
        ellipse(cr, cx + size * 0.34, cy + size * 0.08, size * 0.08, size * 0.05);
        setRgb(cr, hex("#ff7f9f"), 0.7);
        cairo_fill(cr);
    } else if (mood == "sad") {
        cairo_arc(cr, cx, cy + size * 0.32, size * 0.18, 1.2 * M_PI, 1.8 * M_PI);
        cairo_stroke(cr);
    } else if (mood == "weird") {
        ellipse(cr, cx, cy + size * 0.18, size * 0.09, size * 0.12);
        cairo_stroke(cr);
    } else {
        line(cr, cx - size * 0.14, cy + size * 0.16, cx + size * 0.14, cy + size * 0.16, pal::ink, lw);
    }
}

// Fits a fruit into the box (x, y, w, h). The kinds share the stem, the body box and the shine,
// and differ in the body path between them.
void drawFruit(cairo_t* cr, double x, double y, double w, double h, const std::string& kind, bool hang,
               bool face, double lw) {
    double cx = x + w / 2;
    // Hanging fruit leaves more room above the body so its stem can be longer.
    double top = y + (hang ? h * 0.16 : h * 0.1);
    // Stem and leaf at the top; with hang the stem reaches the top edge (the anchor point).
    if (kind != "banana" && kind != "strawberry") {
        line(cr, cx, y + (hang ? 1 : h * 0.05), cx + 2, top + h * 0.08, pal::woodDark,
             std::max(3.0, w * 0.06));
        leafPath(cr, cx + 2, top + h * 0.04, w * 0.32, h * 0.09, -25);
        paint(cr, pal::leaf, lw * 0.7);
    }
    // The body box is 84 percent of the width and ends 3 pixels above the bottom. For a hanging
    // fruit 100 high, top is 16, by is 20 and bh is 77.
    double bx = x + w * 0.08, bw = w * 0.84, by = top + h * 0.04, bh = y + h - by - 3;
    if (kind == "apple" || kind == "tomato" || kind == "orange") {
        Rgb c = kind == "apple" ? hex("#e63946") : kind == "tomato" ? hex("#f94144") : hex("#ff9f1c");
        // The outline starts and ends in a dimple at 0.12 bh while the shoulders beside it rise
        // higher, which gives the notch around the stem.
        cairo_move_to(cr, cx, by + bh * 0.12);
        cairo_curve_to(cr, cx + bw * 0.2, by - bh * 0.05, bx + bw, by, bx + bw, by + bh * 0.45);
        cairo_curve_to(cr, bx + bw, by + bh * 0.85, cx + bw * 0.2, by + bh, cx, by + bh);
        cairo_curve_to(cr, cx - bw * 0.2, by + bh, bx, by + bh * 0.85, bx, by + bh * 0.45);
        cairo_curve_to(cr, bx, by, cx - bw * 0.2, by - bh * 0.05, cx, by + bh * 0.12);
        cairo_close_path(cr);
        paint(cr, c, lw);
        if (kind == "tomato") {
            starPath(cr, cx, by + bh * 0.1, bw * 0.25, bw * 0.1, 5, 0);
            paint(cr, pal::leaf, lw * 0.6);
        }
    } else if (kind == "pear") {
        cairo_move_to(cr, cx, by);
        cairo_curve_to(cr, cx + bw * 0.25, by, cx + bw * 0.2, by + bh * 0.4, bx + bw, by + bh * 0.7);
        cairo_curve_to(cr, bx + bw, by + bh * 1.02, bx, by + bh * 1.02, bx, by + bh * 0.7);
        cairo_curve_to(cr, cx - bw * 0.2, by + bh * 0.4, cx - bw * 0.25, by, cx, by);
        cairo_close_path(cr);
        paint(cr, hex("#c5d86d"), lw);
    } else if (kind == "mango") {
        cairo_move_to(cr, cx, by);
        cairo_curve_to(cr, bx + bw * 1.05, by, bx + bw, by + bh, cx - bw * 0.05, by + bh);
        cairo_curve_to(cr, bx, by + bh, bx - bw * 0.02, by + bh * 0.3, cx, by);
        cairo_close_path(cr);
        paint(cr, hex("#ffb703"), lw);
        ellipse(cr, cx + bw * 0.15, by + bh * 0.3, bw * 0.18, bh * 0.12);
        setRgb(cr, hex("#fb5607"), 0.45);
        cairo_fill(cr);
    } else if (kind == "banana") {
        // A hand of three bananas: fat crescents fanned from one crown, bellies to the lower left and brown
        // tips to the right, the front one lowest. The stalk reaches the top edge.
        double kx = cx - w * 0.18, ky = y + h * 0.2, len = std::min(w * 0.66, h * 0.62);
        cairo_new_path(cr);
        cairo_move_to(cr, cx, y + 1);
        cairo_curve_to(cr, cx, y + h * 0.1, kx, ky - h * 0.08, kx, ky);
        setRgb(cr, pal::ink);
        // The minimum widths keep the dark rim and the brown core apart on small pictures.
        cairo_set_line_width(cr, std::max(7.0, w * 0.09));
        cairo_stroke_preserve(cr);
        setRgb(cr, pal::woodDark);
        cairo_set_line_width(cr, std::max(4.0, w * 0.06));
        cairo_stroke(cr);
        const double angles[] = {30, 55, 80};
        for (int i = 0; i < 3; ++i) {
            // The last banana is slightly shorter. Being painted last, it lies in front of the
            // other two.
            double th = angles[i], L = len * (i == 2 ? 0.92 : 1.0);
            cairo_save(cr);
            cairo_translate(cr, kx, ky);
            cairo_rotate(cr, th * M_PI / 180);
            // The outer curve bulges more than the inner one, and the difference between the two
            // offsets is the thickness of the banana.
            double d1 = L * 0.5, d2 = L * 0.22;
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, L * 0.25, d1, L * 0.8, d1, L, L * 0.02);
            cairo_curve_to(cr, L * 0.75, d2, L * 0.3, d2 * 0.8, 0, 0);
            cairo_close_path(cr);
            // The path keeps its rotation, while the gradient in paint() is then measured upright,
            // so the light falls alike on the three.
            cairo_restore(cr);
            paint(cr, i == 1 ? hex("#ffe066") : hex("#ffd43b"), lw * 0.8);
            // The rotation has been undone by now, so the tip is worked out by hand from the angle
            // and length.
            double tx = kx + std::cos(th * M_PI / 180) * L, ty = ky + std::sin(th * M_PI / 180) * L;
            ellipse(cr, tx, ty, std::max(2.5, L * 0.05), std::max(2.5, L * 0.05));
            paint(cr, hex("#6b4226"), 0);
        }
        // The crown knot comes last and hides the ends where the bananas and stalk meet.
        ellipse(cr, kx, ky, w * 0.08, w * 0.065);
        paint(cr, hex("#8a9a3b"), lw * 0.7);
    } else if (kind == "strawberry") {
        cairo_move_to(cr, cx, by + bh);
        cairo_curve_to(cr, bx - bw * 0.05, by + bh * 0.6, bx, by, cx, by + bh * 0.05);
        cairo_curve_to(cr, bx + bw, by, bx + bw * 1.05, by + bh * 0.6, cx, by + bh);
        cairo_close_path(cr);
        paint(cr, hex("#e63946"), lw);
        // A fixed seed puts the pips in the same places on each strawberry; they stay in the
        // middle 60 percent of the body's width.
        Rng rng(3);
        for (int i = 0; i < 12; ++i) {
            ellipse(cr, cx + rng.range(-0.3, 0.3) * bw, by + rng.range(0.2, 0.75) * bh, 2, 3);
            setRgb(cr, hex("#ffe066"));
            cairo_fill(cr);
        }
        starPath(cr, cx, by + 4, bw * 0.3, bw * 0.12, 6, 0);
        paint(cr, pal::leaf, lw * 0.6);
    }
    // The shine is drawn for a banana too, but with opacity 0, since this spot does not follow its
    // crescents.
    ellipse(cr, bx + bw * 0.3, by + bh * 0.3, bw * 0.08, bh * 0.12);
    setRgb(cr, pal::white, kind == "banana" ? 0 : 0.55);
    cairo_fill(cr);
    if (face) drawFace(cr, cx, by + bh * 0.55, bw * 0.7, "happy", lw * 0.8);
}

static void fruit(Pic& pic) {
    drawFruit(pic.cr, 0, 0, pic.w, pic.h, pic.p.str("kind", "apple"), pic.p.num("hang") != 0,
              pic.p.num("face") != 0, ink(pic));
}

void drawVeg(cairo_t* cr, double x, double y, double w, double h, const std::string& kind, bool face,
             double lw) {
    double cx = x + w * 0.5;
    // Fans n leaves around straight up. A spread of 90 with five leaves gives offsets of -36, -18,
    // 0, 18 and 36 degrees. It is called before the root is drawn, so the root covers the leaf
    // bases.
    auto tops = [&](double baseY, double spread, int n, Rgb c) {
        for (int i = 0; i < n; ++i) {
            double a = -90 + spread * ((i + 0.5) / n - 0.5);
            leafPath(cr, cx, baseY, h * 0.38, w * 0.12, a);
            paint(cr, mix(c, pal::grassLight, (i % 2) * 0.25), lw * 0.7);
        }
    };
    if (kind == "beet") {
        tops(y + h * 0.42, 90, 5, hex("#43a047"));
        cairo_move_to(cr, cx, y + h);
        cairo_curve_to(cr, cx - w * 0.1, y + h * 0.9, x + w * 0.05, y + h * 0.8, x + w * 0.06, y + h * 0.62);
        cairo_curve_to(cr, x + w * 0.08, y + h * 0.4, x + w * 0.92, y + h * 0.4, x + w * 0.94, y + h * 0.62);
        cairo_curve_to(cr, x + w * 0.95, y + h * 0.8, cx + w * 0.1, y + h * 0.9, cx, y + h);
        cairo_close_path(cr);
        paint(cr, hex("#9d0b52"), lw);
    } else if (kind == "carrot") {
        tops(y + h * 0.4, 70, 4, hex("#4caf50"));
        cairo_move_to(cr, x + w * 0.12, y + h * 0.42);
        cairo_curve_to(cr, x + w * 0.3, y + h * 0.36, x + w * 0.9, y + h * 0.38, x + w * 0.88, y + h * 0.46);
        cairo_curve_to(cr, x + w * 0.8, y + h * 0.7, x + w * 0.55, y + h * 0.9, x + w * 0.42, y + h - 2);
        cairo_curve_to(cr, x + w * 0.3, y + h * 0.8, x + w * 0.05, y + h * 0.55, x + w * 0.12, y + h * 0.42);
        cairo_close_path(cr);
        paint(cr, hex("#f77f00"), lw);
        // Three short ridges, each 0.1 h lower and a little further right than the last.
        for (int i = 1; i < 4; ++i)
            line(cr, x + w * (0.25 + 0.08 * i), y + h * (0.5 + 0.1 * i), x + w * (0.45 + 0.06 * i),
                 y + h * (0.49 + 0.1 * i), darker(hex("#f77f00"), 0.3), 2);
    } else if (kind == "onion") {
        tops(y + h * 0.55, 30, 3, hex("#7cb342"));
        cairo_move_to(cr, cx, y + h * 0.45);
        cairo_curve_to(cr, cx + w * 0.1, y + h * 0.6, x + w * 0.95, y + h * 0.65, x + w * 0.9, y + h * 0.82);
        cairo_curve_to(cr, x + w * 0.85, y + h * 0.98, x + w * 0.15, y + h * 0.98, x + w * 0.1, y + h * 0.82);
        cairo_curve_to(cr, x + w * 0.05, y + h * 0.65, cx - w * 0.1, y + h * 0.6, cx, y + h * 0.45);
        cairo_close_path(cr);
        paint(cr, hex("#e9c46a"), lw);
        for (int i = 0; i < 4; ++i)
            line(cr, cx, y + h * 0.97, cx + 1, y + h, pal::woodDark, 2);
    } else if (kind == "cabbage") {
        // Seven outer leaves stand in a ring, and the heart painted after them covers the middle
        // where they overlap.
        for (int i = 0; i < 7; ++i) {
            double a = i * 2 * M_PI / 7;
            ellipse(cr, cx + std::cos(a) * w * 0.25, y + h * 0.55 + std::sin(a) * h * 0.22, w * 0.25,
                    h * 0.25);
            paint(cr, hex("#7cb342"), lw * 0.8);
        }
        ellipse(cr, cx, y + h * 0.55, w * 0.3, h * 0.3);
        paint(cr, hex("#aed581"), lw);
        line(cr, cx, y + h * 0.3, cx, y + h * 0.8, hex("#689f38"), 2);
    } else if (kind == "corn") {
        // Cob with husk leaves; usable upright in a 64 x 120 box.
        cairo_move_to(cr, cx, y + 2);
        cairo_curve_to(cr, x + w * 0.95, y + h * 0.15, x + w * 0.9, y + h * 0.75, cx, y + h * 0.85);
        cairo_curve_to(cr, x + w * 0.1, y + h * 0.75, x + w * 0.05, y + h * 0.15, cx, y + 2);
        cairo_close_path(cr);
        paint(cr, hex("#ffd60a"), lw);
        for (int r = 1; r < 8; ++r)
            for (int c = -1; c <= 1; ++c) {
                ellipse(cr, cx + c * w * 0.18, y + h * 0.1 * r, w * 0.07, h * 0.035);
                setRgb(cr, hex("#f4a261"), 0.6);
                cairo_fill(cr);
            }
        // The loop mirrors one husk leaf to both sides; coming after the kernels, the husks wrap
        // the lower part of the cob.
        for (int s : {-1, 1}) {
            cairo_move_to(cr, cx, y + h);
            cairo_curve_to(cr, cx + s * w * 0.6, y + h * 0.7, cx + s * w * 0.5, y + h * 0.35,
                           cx + s * w * 0.35, y + h * 0.25);
            cairo_curve_to(cr, cx + s * w * 0.3, y + h * 0.5, cx + s * w * 0.15, y + h * 0.75, cx, y + h);
            cairo_close_path(cr);
            paint(cr, hex("#7cb342"), lw * 0.8);
        }
    }
    // One height serves the different vegetables, so a new kind needs its body around 0.68 h if it
    // is to carry a face.
    if (face) drawFace(cr, cx, y + h * 0.68, w * 0.6, "happy", lw * 0.8);
}

// The 2 pixel inset leaves space for the outline, half of which falls outside the path.
static void veg(Pic& pic) {
    drawVeg(pic.cr, 2, 2, pic.w - 4, pic.h - 4, pic.p.str("kind", "beet"), pic.p.num("face") != 0, ink(pic));
}

// Mouth pictures sit in the lower half of the face box, eye pictures in the upper half, so the two sprites
// drawn at the same point make one face.
static void mouth(Pic& pic) {
    auto* cr = pic.cr;
    double cx = pic.w / 2, cy = pic.h * 0.7, s = pic.w * 0.36, lw = std::max(2.0, pic.w / 16);
    std::string mood = pic.p.str("mood", "happy");
    // Colour, width and cap are set once for the moods that stroke directly; flat() sets its own
    // colour and width.
    setRgb(cr, pal::ink);
    cairo_set_line_width(cr, lw);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (mood == "happy") {
        cairo_move_to(cr, cx - s, cy - s * 0.35);
        cairo_curve_to(cr, cx - s * 0.5, cy + s * 0.7, cx + s * 0.5, cy + s * 0.7, cx + s, cy - s * 0.35);
        cairo_close_path(cr);
        flat(cr, hex("#c0392b"), lw);
        ellipse(cr, cx, cy + s * 0.25, s * 0.35, s * 0.15);
        setRgb(cr, hex("#ff8fab"));
        cairo_fill(cr);
        for (int sd : {-1, 1}) {
            ellipse(cr, cx + sd * s * 1.25, cy - s * 0.45, s * 0.25, s * 0.16);
            setRgb(cr, hex("#ff7f9f"), 0.7);
            cairo_fill(cr);
        }
    } else if (mood == "normal") {
        cairo_move_to(cr, cx - s * 0.6, cy);
        cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.3, cx + s * 0.2, cy + s * 0.3, cx + s * 0.6, cy);
        cairo_stroke(cr);
    } else if (mood == "sad") {
        cairo_move_to(cr, cx - s * 0.6, cy + s * 0.25);
        cairo_curve_to(cr, cx - s * 0.2, cy - s * 0.15, cx + s * 0.2, cy - s * 0.15, cx + s * 0.6,
                       cy + s * 0.25);
        cairo_stroke(cr);
    } else {
        // weird: a wobbly open mouth with the tongue out
        cairo_move_to(cr, cx - s * 0.8, cy);
        // Eight short segments alternate 0.18 s above and below the middle, which makes the
        // wobble.
        for (int i = 1; i <= 8; ++i)
            cairo_line_to(cr, cx - s * 0.8 + s * 1.6 * i / 8, cy + (i % 2 ? -s * 0.18 : s * 0.18));
        cairo_stroke(cr);
        ellipse(cr, cx + s * 0.3, cy + s * 0.35, s * 0.22, s * 0.28);
        flat(cr, hex("#ff6b8b"), lw * 0.7);
    }
}

static void eyes(Pic& pic) {
    auto* cr = pic.cr;
    // Frame 2 is half-closed, 3 is the blink, 4 looks to the right; other numbers give an open eye
    // looking straight ahead.
    int f = int(pic.p.num("frame", 1));
    double cy = pic.h * 0.3, dx = pic.w * 0.22, r = std::min(pic.w * 0.16, pic.h * 0.22),
           lw = std::max(1.5, pic.w / 20);
    for (int s : {-1, 1}) {
        double cx = pic.w / 2 + s * dx;
        if (f == 3) {
            // closed (blink)
            cairo_arc(cr, cx, cy - r * 0.2, r, 0.15 * M_PI, 0.85 * M_PI);
            setRgb(cr, pal::ink);
            cairo_set_line_width(cr, lw);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            continue;
        }
        ellipse(cr, cx, cy, r, r * 1.15);
        flat(cr, pal::white, lw);
        // Frame 4 shifts the pupils sideways and frame 2 lowers them, so they stay visible under
        // the lid.
        double px = cx + (f == 4 ? r * 0.45 : 0), py = cy + (f == 2 ? r * 0.3 : 0);
        ellipse(cr, px, py, r * 0.5, r * 0.55);
        setRgb(cr, pal::ink);
        cairo_fill(cr);
        ellipse(cr, px - r * 0.18, py - r * 0.2, r * 0.16, r * 0.16);
        setRgb(cr, pal::white);
        cairo_fill(cr);
        if (f == 2) {
            // half-closed: a lid over the top half
            cairo_save(cr);
            // Clipping to the eye's own ellipse lets a plain rectangle serve as a lid with a
            // rounded top.
            ellipse(cr, cx, cy, r, r * 1.15);
            cairo_clip(cr);
            cairo_rectangle(cr, cx - r, cy - r * 1.2, 2 * r, r * 1.1);
            setRgb(cr, hex("#f4b183"));
            cairo_fill(cr);
            cairo_restore(cr);
            // Drawn after the clip is lifted, at cy - 0.1 r, exactly where the lid rectangle ends.
            line(cr, cx - r, cy - r * 0.1, cx + r, cy - r * 0.1, pal::ink, lw);
        }
    }
}

static void mound(Pic& pic) {
    ellipse(pic.cr, pic.w / 2, pic.h * 0.6, pic.w / 2 - 3, pic.h * 0.38);
    paint(pic.cr, pal::soil, ink(pic));
    Rng rng(pic.seed);
    for (int i = 0; i < 10; ++i) {
        // These ranges keep the crumbs within the ellipse: even the corners of the area lie inside
        // its edge.
        ellipse(pic.cr, rng.range(0.2, 0.8) * pic.w, rng.range(0.4, 0.8) * pic.h, 3, 2);
        setRgb(pic.cr, pal::soilDark, 0.6);
        cairo_fill(pic.cr);
    }
}

// The soil is painted after the wooden frame and overlaps its upper part. Insets, corner radii and
// plank spacing are fixed pixels, so only the main heights follow the picture.
static void soilBed(Pic& pic) {
    auto* cr = pic.cr;
    roundRect(cr, 4, pic.h * 0.25, pic.w - 8, pic.h * 0.7, 30);
    paint(cr, pal::wood, 3);
    roundRect(cr, 22, pic.h * 0.12, pic.w - 44, pic.h * 0.45, 40);
    paint(cr, pal::soil, 3);
    for (int i = 0; i < 5; ++i)
        line(cr, 40, pic.h * 0.4 + i * 18 + 30, pic.w - 40, pic.h * 0.4 + i * 18 + 30, pal::woodDark, 2);
}

static void grassStrip(Pic& pic) {
    auto* cr = pic.cr;
    Rng rng(pic.seed);
    // A solid band behind the lower part stops the background showing between the blades.
    cairo_rectangle(cr, 0, pic.h * 0.55, pic.w, pic.h);
    paint(cr, pal::grassDark, 0);
    // Blades are 10 wide and start every 9 pixels, so their feet overlap and leave no gaps.
    for (double x = 0; x < pic.w; x += 9) {
        double hgt = rng.range(0.4, 0.95) * pic.h;
        cairo_move_to(cr, x, pic.h);
        cairo_line_to(cr, x + 5 + rng.range(-3, 3), pic.h - hgt);
        cairo_line_to(cr, x + 10, pic.h);
        cairo_close_path(cr);
        flat(cr, mix(pal::grass, pal::grassDark, rng.next()), 0);
    }
}

static void grassPatch(Pic& pic) {
    auto* cr = pic.cr;
    Rng rng(pic.seed);
    ellipse(cr, pic.w / 2, pic.h * 0.7, pic.w / 2 - 3, pic.h * 0.28);
    paint(cr, pal::grass, 2.5);
    for (int i = 0; i < 90; ++i) {
        // The feet stay inside the picture, while blade heights are fixed at 25 to 55 pixels and
        // do not grow with it.
        double x = rng.range(0.06, 0.94) * pic.w, y = pic.h * rng.range(0.55, 0.95), hg = rng.range(25, 55);
        cairo_move_to(cr, x - 4, y);
        cairo_line_to(cr, x + rng.range(-6, 6), y - hg);
        cairo_line_to(cr, x + 4, y);
        cairo_close_path(cr);
        flat(cr, mix(pal::grassDark, pal::grassLight, rng.next()), 0);
    }
}

// The lawn: the short mown lawn (tall=0) and the tall grass over it (tall=1), both transparent above the
// lawn.
static void lawn(Pic& pic) {
    auto* cr = pic.cr;
    bool tall = pic.p.num("tall") != 0;
    Rng rng(pic.seed);
    // Tall grass needs headroom: the highest roots are at 54 + 20 = 74 and a blade is under 70
    // tall, so its tip stays below the top edge.
    double top = tall ? 54 : 10;
    cairo_rectangle(cr, 0, top, pic.w, pic.h - top);
    flat(cr, tall ? hex("#4f9d32") : hex("#8fd16a"), 0);
    if (!tall) {
        // Lighter stripes 64 wide repeat every 128 pixels; eight of them span a width of 1024.
        for (int i = 0; i < 8; ++i) {
            cairo_rectangle(cr, i * 128, top, 64, pic.h);
            setRgb(cr, pal::white, 0.12);
            cairo_fill(cr);
        }
        return;
    }
    // Blades are painted in random order, not by depth, and so many overlap that the flat band
    // behind is largely hidden.
    for (int i = 0; i < 2600; ++i) {
        double x = rng.range(0, pic.w), y = rng.range(top + 20, pic.h), hg = rng.range(30, 70);
        cairo_move_to(cr, x - 4, y);
        cairo_line_to(cr, x + rng.range(-8, 8), y - hg);
        cairo_line_to(cr, x + 4, y);
        cairo_close_path(cr);
        flat(cr, mix(hex("#3f8f2f"), hex("#9fdc62"), rng.next()), 0);
    }
    // Flowers come last, over the blades, with a shifted seed so that they do not follow the same
    // random numbers.
    flowerDots(cr, pic.w, top + 40, pic.h, pic.seed + 5, 40);
}

static void frontStrip(Pic& pic) {
    auto* cr = pic.cr;
    Rng rng(pic.seed);
    for (double x = 0; x < pic.w + 60; x += 70)
        bushAt(cr, x, pic.h + 10, rng.range(40, 60), pal::leafDark, 3, pic.seed + int(x));
    // The flowers follow the bushes so that they sit in front, 15 to 55 pixels above the bottom
    // edge.
    const char* cols[] = {"#ff5c8a", "#ffd43b", "#ffffff", "#9b5de5"};
    for (int i = 0; i < 30; ++i)
        drawFlowerHead(cr, rng.range(0, pic.w), pic.h - rng.range(15, 55), 9, "daisy", hex(cols[i % 4]),
                       pal::sun, 1.5, rng.range(0, 60));
}

static void bush(Pic& pic) {
    // Leaves only in the right half, so the bush peeks in from the screen's edge.
    auto* cr = pic.cr;
    Rng rng(pic.seed);
    for (int i = 0; i < 26; ++i) {
        // Leaf bases lie in the right 40 percent and the angles run from 120 to 240 degrees, where
        // 180 is straight left, so the leaves point away from the edge.
        double x = pic.w * rng.range(0.6, 1.0), y = pic.h * rng.range(0.05, 0.95);
        leafPath(cr, x, y, rng.range(30, 50), rng.range(10, 16), rng.range(120, 240));
        paint(cr, mix(pal::leaf, pal::leafDark, rng.next()), 2.5);
    }
}

static void sandHole(Pic& pic) {
    auto* cr = pic.cr;
    ellipse(cr, pic.w / 2, pic.h / 2, pic.w / 2 - 3, pic.h / 2 - 3);
    paint(cr, pal::sand, ink(pic));
    // The dark hole sits slightly above the middle, so the rim is wider at the front, about 0.22 h
    // against 0.18 h at the back.
    ellipse(cr, pic.w / 2, pic.h * 0.48, pic.w * 0.38, pic.h * 0.3);
    paint(cr, pal::soilDark, ink(pic) * 0.8);
}

static void sandPiece(Pic& pic) {
    auto* cr = pic.cr;
    int n = int(pic.p.num("n", 1));
    Rng rng(pic.seed);
    cairo_move_to(cr, 6, pic.h - 6);
    // Larger n gives more corners and, through the colour mix below, a browner piece: n = 1 has
    // four steps with five corners and is 20 percent soil coloured.
    int bumps = 3 + n;
    for (int i = 0; i <= bumps; ++i) {
        double x = 6 + (pic.w - 12) * i / bumps;
        // Only the upper edge is random; the lower corners are fixed 6 pixels in from the sides
        // and bottom.
        double y = pic.h * rng.range(0.12, 0.45);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, pic.w - 6, pic.h - 6);
    cairo_close_path(cr);
    paint(cr, mix(pal::sand, pal::soil, n * 0.2), ink(pic));
    for (int i = 0; i < 8; ++i) {
        ellipse(cr, rng.range(0.2, 0.8) * pic.w, rng.range(0.5, 0.85) * pic.h, 3, 2);
        setRgb(cr, pal::soilDark, 0.5);
        cairo_fill(cr);
    }
}

static void vegHole(Pic& pic) {
    auto* cr = pic.cr;
    // The hole comes as two pictures, so something can be drawn between back and front. Both have
    // their widest points at 3 and w - 3 at half height, which makes the edges meet when they are
    // placed at one spot.
    bool front = pic.p.str("part") == "front";
    if (!front) {
        ellipse(cr, pic.w / 2, pic.h * 0.5, pic.w / 2 - 3, pic.h * 0.42);
        paint(cr, pal::soilDark, ink(pic));
        return;
    }
    // The front lip of the hole, drawn over whatever stands in it.
    cairo_move_to(cr, 3, pic.h * 0.5);
    cairo_curve_to(cr, pic.w * 0.25, pic.h * 0.78, pic.w * 0.75, pic.h * 0.78, pic.w - 3, pic.h * 0.5);
    cairo_curve_to(cr, pic.w - 3, pic.h * 0.9, pic.w * 0.7, pic.h - 3, pic.w / 2, pic.h - 3);
    cairo_curve_to(cr, pic.w * 0.3, pic.h - 3, 3, pic.h * 0.9, 3, pic.h * 0.5);
    cairo_close_path(cr);
    paint(cr, pal::soil, ink(pic));
}

// The seed fills only the middle of its picture, about a third of the width, and has a fixed thin
// outline.
static void seed(Pic& pic) {
    ellipse(pic.cr, pic.w / 2, pic.h / 2, pic.w * 0.16, pic.h * 0.11);
    paint(pic.cr, hex("#8d5524"), 1.5);
}

// recipes() calls this while building its table. The recipe functions are static, so other files
// can reach them only by these keys, and a new recipe needs a line here. Registering a key twice
// keeps the later function.
void registerNature(std::map<std::string, RecipeFn>& m) {
    m["scene"] = scene;
    m["sky"] = sky;
    m["splash"] = splash;
    m["cloud"] = cloud;
    m["sun"] = sun;
    m["rays"] = rays;
    m["moon"] = moon;
    m["star"] = star;
    m["flower"] = flower;
    m["pot_flower"] = potFlower;
    m["bush_leaves"] = bushLeaves;
    m["leaf_cluster"] = leafCluster;
    m["tree"] = tree;
    m["crown"] = crown;
    m["fruit_tree"] = fruitTree;
    m["sapling"] = sapling;
    m["corn_plant"] = cornPlant;
    m["fruit"] = fruit;
    m["veg"] = veg;
    m["mouth"] = mouth;
    m["eyes"] = eyes;
    m["mound"] = mound;
    m["soil_bed"] = soilBed;
    m["grass_strip"] = grassStrip;
    m["grass_patch"] = grassPatch;
    m["lawn"] = lawn;
    m["front_strip"] = frontStrip;
    m["bush"] = bush;
    m["sand_hole"] = sandHole;
    m["sand_piece"] = sandPiece;
    m["veg_hole"] = vegHole;
    m["seed"] = seed;
}

} // namespace assetgen
