// Files: where data files are looked up (the asset pack) and where the game may write.
// Depends on nothing.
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
};

} // namespace fl
