// assetgen: command-line front end. Draws one picture or writes one particle description from a manifest
// row, or lays every picture of the pack on a contact sheet for review.
//
//   assetgen picture ROWFILE OUT.png
//   assetgen particle ROWFILE OUT.plist
//   assetgen contact MANIFEST PACKDIR OUT.png
#include "Particles.h"
#include "Recipe.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

using namespace assetgen;

namespace {

// Always returns 1, so a command can end with "return fail(...)" and main passes that on as the
// exit status.
int fail(const std::string& msg) {
    std::fprintf(stderr, "assetgen: %s\n", msg.c_str());
    return 1;
}

// Succeeds only for a file with exactly one row; an empty one is refused just like a longer one.
// The caller's row is assigned only on success, and err holds either the reader's message or the
// row count.
bool oneRow(const std::string& path, Row& row, std::string& err) {
    std::vector<Row> rows;
    if (!readManifest(path, rows, err)) return false;
    if (rows.size() != 1) {
        err = "\"" + path + "\" holds " + std::to_string(rows.size()) + " rows, expected one";
        return false;
    }
    row = rows[0];
    return true;
}

// Writes to a temporary name first so an interrupted run never leaves a half-written file behind.
bool commit(const std::string& tmp, const std::string& out, std::string& err) {
    // Callers build tmp by adding ".tmp" to out, so both names lie in the same directory and the
    // rename need not cross file systems.
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        err = "cannot write \"" + out + "\"";
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

// All checks on the row come before the first cairo object is created, so those early returns have
// nothing to release.
int picture(const std::string& rowFile, const std::string& out) {
    Row row;
    std::string err;
    if (!oneRow(rowFile, row, err)) return fail(err);
    if (row.kind != "picture") return fail("\"" + row.name + "\" is a " + row.kind + ", not a picture");
    // 4096 itself is accepted. At four bytes a pixel the largest picture takes 4096 * 4096 * 4
    // bytes, or 64 MiB.
    if (row.width <= 0 || row.height <= 0 || row.width > 4096 || row.height > 4096)
        return fail("\"" + row.name + "\": bad size " + std::to_string(row.width) + "x" +
                    std::to_string(row.height));
    auto it = recipes().find(row.recipe);
    if (it == recipes().end()) return fail("\"" + row.name + "\": unknown recipe \"" + row.recipe + "\"");
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, row.width, row.height);
    cairo_t* cr = cairo_create(s);
    // Pic keeps a reference to the parameters, so they need a named variable that outlives the
    // recipe call.
    Params params(row.params);
    // One unit is one pixel here. The seed comes from the name alone, so editing a row's size or
    // parameters leaves it unchanged.
    Pic pic{cr, double(row.width), double(row.height), params, hashName(row.name)};
    it->second(pic);
    // Only the context goes here; s holds its own reference to the surface, which is still needed
    // for the PNG.
    cairo_destroy(cr);
    std::string tmp = out + ".tmp";
    cairo_status_t st = cairo_surface_write_to_png(s, tmp.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS)
        return fail("cannot write \"" + tmp + "\": " + cairo_status_to_string(st));
    if (!commit(tmp, out, err)) return fail(err);
    return 0;
}

int particle(const std::string& rowFile, const std::string& out) {
    Row row;
    std::string err, text;
    if (!oneRow(rowFile, row, err)) return fail(err);
    if (row.kind != "particle") return fail("\"" + row.name + "\" is a " + row.kind + ", not a particle");
    if (!particlePlist(row, text, err)) return fail("\"" + row.name + "\": " + err);
    std::string tmp = out + ".tmp";
    {
        // The inner block destroys the stream, and so closes the file, before commit renames it.
        // Binary mode keeps line ends as they are in the text.
        std::ofstream f(tmp, std::ios::binary);
        f << text;
        if (!f) return fail("cannot write \"" + tmp + "\"");
    }
    if (!commit(tmp, out, err)) return fail(err);
    return 0;
}

// Squares start every 10 units from the corner, and the clip trims those that overhang. A width of
// 182 takes 19 columns, the last showing 2 units.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 10 < h; ++j)
        for (int i = 0; i * 10 < w; ++i) {
            double v = (i + j) % 2 ? 0.86 : 0.96;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 10, y + j * 10, 10, 10);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// An unreadable picture doesn't stop the run: its cell is marked, the sheet is still written, and
// the command fails at the end.
int contact(const std::string& manifest, const std::string& pack, const std::string& out) {
    std::vector<Row> rows;
    std::string err;
    if (!readManifest(manifest, rows, err)) return fail(err);
    std::vector<Row> pics;
    for (auto& r : rows)
        if (r.kind == "picture") pics.push_back(r);
    const int cols = 10, cellW = 190, cellH = 190, imgH = 150;
    // Rounds up so a partly filled last row gets its space: 23 pictures give 32 / 10 = 3 rows, 20
    // give 29 / 10 = 2.
    int rowsN = int(pics.size() + cols - 1) / cols;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cellW, rowsN * cellH);
    cairo_t* cr = cairo_create(s);
    // A new image surface starts out as zeros, which is black in RGB24, so the white has to be
    // painted.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    int missing = 0;
    for (size_t i = 0; i < pics.size(); ++i) {
        // Both operations are on integers, so picture 23 lands in column 3 of row 2, at x = 570, y
        // = 380.
        double x = (i % cols) * cellW, y = (i / cols) * cellH;
        checker(cr, x + 4, y + 4, cellW - 8, imgH);
        cairo_surface_t* img = cairo_image_surface_create_from_png((pack + "/" + pics[i].name).c_str());
        // On failure cairo returns a surface in an error state rather than null, so the status is
        // tested and both branches can share the destroy call below.
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
            double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
            // The smallest factor wins, and 1.0 keeps small pictures from being enlarged. A 356 x
            // 146 picture gets min(0.5, 1, 1) = 0.5 and is drawn 178 x 73 at x + 6, y + 42.5.
            double k = std::min({(cellW - 12) / iw, (imgH - 4) / ih, 1.0});
            double ox = x + (cellW - iw * k) / 2, oy = y + 4 + (imgH - ih * k) / 2;
            cairo_save(cr);
            cairo_translate(cr, ox, oy);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_paint(cr);
            // Dropping the scale before the outline keeps its line width and dashes the same for
            // every picture.
            cairo_restore(cr);
            // the picture's box, which decides every hit test
            cairo_rectangle(cr, ox, oy, iw * k, ih * k);
            cairo_set_source_rgba(cr, 0.9, 0.2, 0.6, 0.8);
            cairo_set_line_width(cr, 1);
            double dash = 3;
            cairo_set_dash(cr, &dash, 1, 0);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
        } else {
            ++missing;
            cairo_set_source_rgb(cr, 0.8, 0, 0);
            cairo_move_to(cr, x + 10, y + 80);
            cairo_show_text(cr, "MISSING");
        }
        cairo_surface_destroy(img);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 10.5);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        std::string label = pics[i].name;
        // A name of 31 bytes or more becomes 29 bytes and "~", 30 in total.
        if (label.size() > 30) label = label.substr(0, 29) + "~";
        cairo_move_to(cr, x + 5, y + imgH + 18);
        cairo_show_text(cr, label.c_str());
        // These are the manifest's numbers, not the loaded image's, so a missing picture has them
        // too.
        std::string size = std::to_string(pics[i].width) + " x " + std::to_string(pics[i].height);
        cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
        cairo_move_to(cr, x + 5, y + imgH + 31);
        cairo_show_text(cr, size.c_str());
    }
    cairo_destroy(cr);
    std::string tmp = out + ".tmp";
    cairo_status_t st = cairo_surface_write_to_png(s, tmp.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) return fail("cannot write \"" + tmp + "\"");
    if (!commit(tmp, out, err)) return fail(err);
    // Tested after commit, so the sheet is there to look at even when the exit status is 1.
    if (missing) return fail(std::to_string(missing) + " pictures missing from \"" + pack + "\"");
    return 0;
}

} // namespace

// argc counts the program name, hence 4 for two file arguments. Exit status 2 means wrong usage, 1
// a command that failed.
int main(int argc, char** argv) {
    std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "picture" && argc == 4) return picture(argv[2], argv[3]);
    if (cmd == "particle" && argc == 4) return particle(argv[2], argv[3]);
    if (cmd == "contact" && argc == 5) return contact(argv[2], argv[3], argv[4]);
    std::fprintf(stderr, "usage: assetgen picture ROWFILE OUT.png\n"
                         "       assetgen particle ROWFILE OUT.plist\n"
                         "       assetgen contact MANIFEST PACKDIR OUT.png\n");
    return 2;
}
