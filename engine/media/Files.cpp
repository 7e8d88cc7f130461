// Files.
#include "engine/media/Files.h"

#include <filesystem>

namespace fl {
namespace {
std::string g_assets = ".";
std::string g_writable = ".";
} // namespace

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
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace fl
