// A fresh temporary folder for one benchmark run (never a fixed name); empty if none could be made.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string freshFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}
