// Asset tests: manifest parsing and box geometry.
#include "Manifest.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assettest {

// Turns tab-separated manifest text into entries and derives picture rectangles from their sizes
// for hit tests. Parsing splits each line into fields and stops at the first bad row, leaving a
// message in the result. The project manifest is parsed on first use and then shared, so box
// building looks pictures up in that one copy. The overlap and point checks work on the resulting
// boxes alone.
static std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : line) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else if (c != '\r') {
            cur += c;
        }
    }
    // The last field has no separator after it; "a;" gives "a" and "", and an empty line gives one
    // empty field.
    out.push_back(cur);
    return out;
}

// The first of duplicate names wins. The pointer refers into entries, so changing that vector can
// invalidate it.
const Entry* Manifest::find(const std::string& name) const {
    for (auto& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

Manifest parseManifest(const std::string& text) {
    Manifest m;
    std::stringstream ss(text);
    std::string line;
    int n = 0;
    while (std::getline(ss, line)) {
        // Counts comments and blank lines too, so reported numbers match the text.
        ++n;
        if (line.empty() || line[0] == '#') continue;
        auto f = split(line, '\t');
        if (m.header.empty()) {
            m.header = f;
            continue;
        }
        if (f.size() < 6) {
            m.error = "line " + std::to_string(n) + ": " + std::to_string(f.size()) + " columns";
            // Rows read before the bad one stay in the result, so check error first.
            return m;
        }
        Entry e;
        e.name = f[0], e.kind = f[1], e.reason = f[4], e.recipe = f[5], e.params = f.size() > 6 ? f[6] : "";
        e.line = n;
        // Both sizes empty means no size; just one empty makes stoi throw and ends the parse.
        if (!f[2].empty() || !f[3].empty()) {
            try {
                e.width = std::stoi(f[2]);
                e.height = std::stoi(f[3]);
                e.hasSize = true;
            } catch (const std::exception&) {
                m.error = "line " + std::to_string(n) + ": size is not a number";
                return m;
            }
        }
        m.entries.push_back(e);
    }
    return m;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const Manifest& projectManifest() {
    static Manifest m = parseManifest(readFile(std::string(FLORIMBO_SOURCE_DIR) + "/assets/manifest.tsv"));
    return m;
}

std::string packPath(const std::string& name) {
    return std::string(FLORIMBO_PACK_DIR) + "/" + name;
}

std::string param(const std::string& params, const std::string& key) {
    for (auto& kv : split(params, ';')) {
        auto eq = kv.find('=');
        // Only the first '=' splits, so "a=b=c" yields "b=c" for "a".
        if (eq != std::string::npos && kv.substr(0, eq) == key) return kv.substr(eq + 1);
    }
    return "";
}

// The anchor is the fraction of the scaled size lying before (x, y): 100 x 50 at (200, 100), scale
// 1, anchor 0.5 gives 150, 75 to 250, 125.
Box boxScaled(const std::string& picture, double x, double y, double sx, double sy, double ax, double ay) {
    const Entry* e = projectManifest().find(picture);
    if (!e || !e->hasSize) throw std::runtime_error("no picture \"" + picture + "\" in the manifest");
    double w = e->width * sx, h = e->height * sy;
    return {x - ax * w, y - ay * h, x + (1 - ax) * w, y + (1 - ay) * h};
}

Box box(const std::string& picture, double x, double y, double scale, double ax, double ay) {
    return boxScaled(picture, x, y, scale, scale, ax, ay);
}

bool meets(const Box& a, const Box& b) {
    // Boxes miss only if a strict gap separates them on some axis.
    return !(a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0);
}

bool contains(const Box& a, double x, double y) {
    return x >= a.x0 && x <= a.x1 && y >= a.y0 && y <= a.y1;
}

} // namespace assettest
