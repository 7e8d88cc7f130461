// Files: where data files are looked up (the asset pack) and where the game may write, and the
// pack's manifest ("manifest.tsv": name, kind, width, height, ... one row per file, tab-separated),
// which records every picture's size. Depends on nothing.
#pragma once

#include <string>

namespace fl {

class Files {
public:
    /// The folder of the asset pack; names the game uses are looked up there.
    static void setAssetDirectory(const std::string& dir);
    static const std::string& assetDirectory();
    /// The pack path of a name the game uses (absolute names are kept as they are).
    static std::string fullPath(const std::string& name);
    /// The writable directory (settings, screenshots).
    static void setWritableDirectory(const std::string& dir);
    static const std::string& writableDirectory();
    /// The writable path of a file name.
    static std::string writablePath(const std::string& name);
    static bool exists(const std::string& path);
    /// The name of the pack's manifest inside the asset folder; a folder without one holds no pack.
    static constexpr const char* kManifest = "manifest.tsv";
    /// The size the pack's manifest records for a picture; false when the name has no row with a size
    /// (or the asset folder has no manifest). Read once per asset folder.
    static bool manifestSize(const std::string& name, int& width, int& height);
};

} // namespace fl
