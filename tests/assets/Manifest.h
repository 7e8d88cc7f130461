// Asset tests: the manifest as the tests read it, and small helpers shared by the test files.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assettest {

struct Entry {
    std::string name, kind, reason, recipe, params;
    int width = 0, height = 0;
    bool hasSize = false;
    int line = 0;
};

struct Manifest {
    std::vector<std::string> header;
    std::vector<Entry> entries;
    std::string error; // empty when the file parsed
    const Entry* find(const std::string& name) const;
};

// Parses a manifest text (tab-separated, header first).
Manifest parseManifest(const std::string& text);
// The project's manifest, read once.
const Manifest& projectManifest();

std::string readFile(const std::string& path);
std::string packPath(const std::string& name);
// Value of key in "k=v;k=v" parameters, or empty.
std::string param(const std::string& params, const std::string& key);

// A picture's box in design points around its position, with anchor and scale as the scene places it.
struct Box {
    double x0, y0, x1, y1;
};
Box box(const std::string& picture, double x, double y, double scale = 1, double ax = 0.5, double ay = 0.5);
Box boxScaled(const std::string& picture, double x, double y, double sx, double sy, double ax = 0.5,
              double ay = 0.5);
// Rectangle intersection as the engine tests it (touching edges count).
bool meets(const Box& a, const Box& b);
bool contains(const Box& a, double x, double y);

} // namespace assettest
