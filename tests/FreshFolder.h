// FreshFolder: a folder of its own under the system's temporary folder for one test, made with a unique
// name (mkdtemp) and removed with everything in it at the end. Tests run many at once on shared
// machines, so none writes to a fixed path.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fl_test {

/// Makes a new, empty folder with a unique name ("florimbo-TAG-XXXXXX") and returns its path; the
/// caller removes it.
inline std::filesystem::path makeFreshFolder(const std::string& tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("florimbo-" + tag + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

class FreshFolder {
public:
    explicit FreshFolder(const std::string& tag = "test") : path_(makeFreshFolder(tag)) {}
    ~FreshFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    FreshFolder(const FreshFolder&) = delete;
    FreshFolder& operator=(const FreshFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    operator const std::filesystem::path&() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace fl_test
