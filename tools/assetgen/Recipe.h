// assetgen: one manifest row, its parameters, and the shared drawing vocabulary of the pack.
#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

// One line of assets/manifest.tsv.
struct Row {
    std::string name, kind, reason, recipe, params;
    int width = 0, height = 0;
};

// "key=value;key=value" parameters of a recipe.
class Params {
public:
    explicit Params(const std::string& text);
    std::string str(const std::string& key, const std::string& fallback = "") const;
    double num(const std::string& key, double fallback = 0) const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    void set(const std::string& key, const std::string& value) { values_[key] = value; }

private:
    std::map<std::string, std::string> values_;
};

// Reads the manifest (or a one-row excerpt of it); returns false and fills err on a malformed file.
bool readManifest(const std::string& path, std::vector<Row>& rows, std::string& err);

struct Rgb {
    double r = 0, g = 0, b = 0;
};
Rgb hex(const std::string& s);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);
Rgb darker(Rgb c, double t);

// The palette every picture draws from.
namespace pal {
extern const Rgb ink, white, grass, grassDark, grassLight, soil, soilDark, sand, sky, skyLight, sun, orange,
    red, pink, purple, blue, wood, woodDark, leaf, leafDark, grey;
}

// Drawing context handed to a recipe: a box of w x h points with cairo's y axis pointing down.
struct Pic {
    cairo_t* cr;
    double w, h;
    const Params& p;
    unsigned seed;
};
using RecipeFn = std::function<void(Pic&)>;
const std::map<std::string, RecipeFn>& recipes();

// Deterministic per-picture random numbers.
class Rng {
public:
    explicit Rng(unsigned seed) : s_(seed ? seed : 1u) {}
    double next(); // [0, 1)
    double range(double a, double b) { return a + (b - a) * next(); }

private:
    unsigned s_;
};
unsigned hashName(const std::string& s);

// Shapes and strokes shared by the recipes.
void setRgb(cairo_t* cr, Rgb c, double a = 1);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double r1, double r2, int n, double rotDeg);
void leafPath(cairo_t* cr, double x, double y, double len, double wid, double angDeg);
// Fills the current path with a top-lit gradient of c, then outlines it with ink of width lw (0: none).
void paint(cairo_t* cr, Rgb c, double lw, double alpha = 1);
void flat(cairo_t* cr, Rgb c, double lw, double alpha = 1);
void line(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb c, double lw);
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill, double outline);
double ink(const Pic& pic); // outline width for the picture's size

// Drawing pieces reused by several recipes (boxes given in the caller's units).
void drawFlowerHead(cairo_t* cr, double cx, double cy, double r, const std::string& type, Rgb petal,
                    Rgb centre, double lw, double turnDeg);
void drawFruit(cairo_t* cr, double x, double y, double w, double h, const std::string& kind, bool hang,
               bool face, double lw);
void drawVeg(cairo_t* cr, double x, double y, double w, double h, const std::string& kind, bool face,
             double lw);
void drawFace(cairo_t* cr, double cx, double cy, double size, const std::string& mood, double lw);
void drawBug(cairo_t* cr, double w, double h, const std::string& species, int frame, double lw);
void drawCloud(cairo_t* cr, double x, double y, double w, double h, bool rain, double lw);
void drawSun(cairo_t* cr, double cx, double cy, double r, bool face, double lw);
void drawHills(cairo_t* cr, double w, double h, double horizonY, unsigned seed, double lw);
void drawSky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom);

void registerNature(std::map<std::string, RecipeFn>& m);
void registerCreatures(std::map<std::string, RecipeFn>& m);
void registerObjects(std::map<std::string, RecipeFn>& m);

} // namespace assetgen
