// Files.
#include "engine/media/Files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>

namespace fl {
namespace {
// Names are resolved against two process-wide folders, one for assets and one for writable files.
// manifestSize() answers from a table that is parsed on first use and parsed again when the asset
// folder has changed since. exists() applies neither folder, so a pack name has to go through
// fullPath() first.
std::string g_assets = ".";
std::string g_writable = ".";

// The manifest of the asset folder read last: picture name to width and height.
struct Manifest {
    std::mutex mutex;
    std::string folder;
    // Tells a manifest not yet tried from one that was absent or had no usable rows.
    bool read = false;
    std::map<std::string, std::pair<int, int>> sizes;
};
Manifest& manifest() {
    static Manifest m;
    return m;
}

// A whole number from 1 to 16384, or 0.
int side(const std::string& text) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "64px" and an empty column give 0, as do 0 and 16385.
    return !text.empty() && end && *end == '\0' && v > 0 && v <= 16384 ? int(v) : 0;
}
} // namespace

bool Files::manifestSize(const std::string& name, int& width, int& height) {
    Manifest& m = manifest();
    std::lock_guard<std::mutex> lock(m.mutex);
    if (!m.read || m.folder != g_assets) {
        m.sizes.clear();
        m.folder = g_assets;
        // Set even if the open below fails, so a folder without a manifest is not tried again on
        // each lookup.
        m.read = true;
        std::ifstream in(std::filesystem::path(g_assets) / kManifest);
        std::string line;
        std::getline(in, line); // the header
        while (std::getline(in, line)) {
            // In a file with CR LF line ends, a height in the last column would keep the CR and
            // side() would reject it.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::istringstream row(line);
            std::string file, kind, w, h;
            if (!std::getline(row, file, '\t') || !std::getline(row, kind, '\t') || !std::getline(row, w, '\t') ||
                !std::getline(row, h, '\t'))
                continue;
            // A later row for the same name replaces the earlier one.
            if (side(w) && side(h)) m.sizes[file] = {side(w), side(h)};
        }
    }
    auto it = m.sizes.find(name);
    if (it == m.sizes.end()) return false;
    width = it->second.first;
    height = it->second.second;
    return true;
}

void Files::setAssetDirectory(const std::string& dir) { g_assets = dir.empty() ? "." : dir; }
const std::string& Files::assetDirectory() { return g_assets; }
std::string Files::fullPath(const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    return (std::filesystem::path(g_assets) / name).string();
}
void Files::setWritableDirectory(const std::string& dir) { g_writable = dir.empty() ? "." : dir; }
const std::string& Files::writableDirectory() { return g_writable; }
std::string Files::writablePath(const std::string& name) { return (std::filesystem::path(g_writable) / name).string(); }
bool Files::exists(const std::string& path) {
    // With an error_code, a failed lookup gives false instead of an exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace fl
