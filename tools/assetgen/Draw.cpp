// assetgen: manifest reading, parameters, palette and the shape helpers every recipe uses.
#include "Recipe.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace assetgen {

// Splits "a=3;b" into a = "3" and b = "1", so a bare key works as a switch. Only the first '='
// divides an item, spaces are kept, empty bare items are dropped and a repeated key keeps its last
// value.
Params::Params(const std::string& text) {
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, ';')) {
        auto eq = item.find('=');
        if (eq == std::string::npos) {
            if (!item.empty()) values_[item] = "1";
            continue;
        }
        values_[item.substr(0, eq)] = item.substr(eq + 1);
    }
}

std::string Params::str(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

// Falls back both for a missing key and for a value stod cannot read; a number with trailing
// letters still counts, so "12px" gives 12.
double Params::num(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    try {
        return std::stod(it->second);
    } catch (...) {
        return fallback;
    }
}

// Keeps empty fields, so n tabs give n + 1 columns and positions stay fixed. Dropping '\r' lets
// files with Windows line ends read the same.
static std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : line) {
        if (c == '\t') {
            out.push_back(cur);
            cur.clear();
        } else if (c != '\r') {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// Appends to rows without clearing it, and stops at the first bad line with err set; rows read
// before that line stay in the vector.
bool readManifest(const std::string& path, std::vector<Row>& rows, std::string& err) {
    std::ifstream in(path);
    if (!in) {
        err = "cannot open \"" + path + "\"";
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        auto f = splitTabs(line);
        if (f.size() >= 2 && f[0] == "name" && f[1] == "kind") continue; // header
        if (f.size() < 6) {
            err = path + ":" + std::to_string(lineNo) + ": expected at least 6 tab-separated columns";
            return false;
        }
        Row r;
        r.name = f[0];
        r.kind = f[1];
        try {
            // An empty size means 0, while text stoi cannot read throws and is reported with its
            // line number.
            r.width = f[2].empty() ? 0 : std::stoi(f[2]);
            r.height = f[3].empty() ? 0 : std::stoi(f[3]);
        } catch (...) {
            err = path + ":" + std::to_string(lineNo) + ": bad width or height";
            return false;
        }
        r.reason = f[4];
        r.recipe = f[5];
        r.params = f.size() > 6 ? f[6] : "";
        rows.push_back(r);
    }
    return true;
}

// Takes only the seven-character "#rrggbb" form; any other shape returns a default Rgb. "#ff9f1c"
// gives r = 255/255 = 1, g = 159/255 = 0.62 and b = 28/255 = 0.11.
Rgb hex(const std::string& s) {
    Rgb c;
    if (s.size() == 7 && s[0] == '#') {
        auto v = std::stoul(s.substr(1), nullptr, 16);
        c.r = ((v >> 16) & 255) / 255.0;
        c.g = ((v >> 8) & 255) / 255.0;
        c.b = (v & 255) / 255.0;
    }
    return c;
}
// t = 0 returns a and t = 1 returns b; t is not clamped, so values outside that range overshoot.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighter(Rgb c, double t) {
    return mix(c, {1, 1, 1}, t);
}
Rgb darker(Rgb c, double t) {
    return mix(c, {0, 0, 0}, t);
}

namespace pal {
// These are computed by hex() before main runs, so a global in another source file must not use
// them in its own initialiser. The colour pal::ink is separate from the function ink().
const Rgb ink = hex("#3b2a20"), white = hex("#ffffff"), grass = hex("#6cc04a"), grassDark = hex("#3f8f2f"),
          grassLight = hex("#a6e07a"), soil = hex("#9b6b43"), soilDark = hex("#5e3b22"),
          sand = hex("#d9a066"), sky = hex("#6ec6ff"), skyLight = hex("#dff5ff"), sun = hex("#ffd43b"),
          orange = hex("#ff9f1c"), red = hex("#ef476f"), pink = hex("#ff8fab"), purple = hex("#9b5de5"),
          blue = hex("#2fa4ff"), wood = hex("#c68642"), woodDark = hex("#8b5a2b"), leaf = hex("#4caf50"),
          leafDark = hex("#2e7d32"), grey = hex("#9aa0a6");
}

// Xorshift step. A zero state would stay zero for good. The low 24 bits over 2^24 give a value
// from 0 up to, but not reaching, 1.
double Rng::next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return (s_ & 0xffffff) / double(0x1000000);
}

// FNV-1a hash: it depends on the bytes alone, so equal names give equal numbers from run to run.
unsigned hashName(const std::string& s) {
    unsigned h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

void setRgb(cairo_t* cr, Rgb c, double a) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// Only adds to the current path; the caller paints it. A zero radius is skipped because a zero
// scale would put the cairo context into an error state. Undoing the scale before painting keeps
// outlines evenly wide.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// The radius is capped at half the shorter side, so a 40 x 10 box asked for r = 8 gets 5.
// cairo_arc joins each arc to the last with a straight line, which draws the sides.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// Walks 2n points, outer radius on even steps and inner on odd. The -90 puts the first tip
// straight up; n = 5 turns 36 degrees a step.
void starPath(cairo_t* cr, double cx, double cy, double r1, double r2, int n, double rotDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * n; ++i) {
        double a = (rotDeg - 90) * M_PI / 180 + i * M_PI / n;
        double r = (i % 2) ? r2 : r1;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// The base is at (x, y) and the tip lies len away; positive angles turn clockwise on screen. The
// curve reaches three quarters of its control offset, so wid = 20 bulges 15 to each side.
void leafPath(cairo_t* cr, double x, double y, double len, double wid, double angDeg) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angDeg * M_PI / 180);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -wid, len * 0.7, -wid, len, 0);
    cairo_curve_to(cr, len * 0.7, wid, len * 0.3, wid, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Needs a finished path and consumes it. The gradient is fitted to that path's extents, so parts
// lying off the picture stretch it too. With lw at 0 there is no outline.
void paint(cairo_t* cr, Rgb c, double lw, double alpha) {
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_pattern_t* g = cairo_pattern_create_linear(x1, y1, x1 + (x2 - x1) * 0.3, y2);
    Rgb top = lighter(c, 0.35), bot = darker(c, 0.12);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.55, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, bot.r, bot.g, bot.b, alpha);
    cairo_set_source(cr, g);
    if (lw > 0) {
        cairo_fill_preserve(cr);
        // The context holds its own reference to the pattern, so ours can be released here.
        cairo_pattern_destroy(g);
        setRgb(cr, pal::ink, alpha);
        cairo_set_line_width(cr, lw);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void flat(cairo_t* cr, Rgb c, double lw, double alpha) {
    setRgb(cr, c, alpha);
    if (lw > 0) {
        cairo_fill_preserve(cr);
        setRgb(cr, pal::ink, alpha);
        cairo_set_line_width(cr, lw);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

// Strokes the whole current path, so nothing unfinished may be pending; the round cap stays set on
// the context afterwards.
void line(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb c, double lw) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    setRgb(cr, c);
    cairo_set_line_width(cr, lw);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill, double outline) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Centres the visible glyph box, not the advance. With width 100, bearing 5 and cx = 200 the
    // pen starts at 145 and the ink at 150.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, s.c_str());
    // The outline goes under the fill, so only its outer half shows: a width of 10 leaves a 5
    // pixel rim.
    if (outline > 0) {
        setRgb(cr, pal::ink);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setRgb(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Outline width grows with the shorter side and is held between 1.5 and 5: 84 pixels gives 3,
// anything from 140 up gives 5.
double ink(const Pic& pic) {
    return std::max(1.5, std::min(5.0, std::min(pic.w, pic.h) / 28.0));
}

// The table is built once, on the first call, and the same map is returned from then on.
const std::map<std::string, RecipeFn>& recipes() {
    static std::map<std::string, RecipeFn> m = [] {
        std::map<std::string, RecipeFn> r;
        registerNature(r);
        registerCreatures(r);
        registerObjects(r);
        return r;
    }();
    return m;
}

} // namespace assetgen
