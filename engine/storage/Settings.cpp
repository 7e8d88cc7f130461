// Settings store: load and atomic, synced flush of settings.xml; unreadable files are set aside.
#include "engine/storage/Settings.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <unistd.h>

namespace fl {

// Keeps typed values in a map and moves them between memory and an XML file. open() replaces the
// map with what the file holds, the getters and setters work on memory alone, and flush() writes
// the whole map out, so a change not followed by flush() is lost when the process ends. keep_ ties
// loading to saving: open() sets it when a file could be neither read nor moved, and flush() then
// refuses to write. open(), flush(), the getters and the setters hold the mutex for their whole
// run.
Settings& Settings::instance() {
    static Settings s;
    return s;
}

std::string Settings::filePath() const { return (std::filesystem::path(dir_) / "settings.xml").string(); }

namespace {
// Moves a settings file that could not be read out of the way, so that no flush ever replaces it.
// Returns where it went, or "" when it could not be moved.
std::string setAside(const std::string& path) {
    std::string bad = path + ".bad";
    std::error_code ec;
    // A rename cannot put a file over a directory, so a directory holding the .bad name is removed
    // with its contents. An earlier .bad file is simply replaced by the rename, so the latest one
    // is kept.
    if (std::filesystem::is_directory(bad, ec)) std::filesystem::remove_all(bad, ec);
    if (std::rename(path.c_str(), bad.c_str()) != 0) return {};
    return bad;
}

// Why a settings file cannot be read ("" when it can): it is not a regular file, or cannot be opened.
std::string unreadable(const std::string& path) {
    std::error_code ec;
    std::filesystem::file_status st = std::filesystem::status(path, ec);
    if (ec) return ec.message();
    // Tested before fopen, which could block on a pipe waiting for a writer.
    if (!std::filesystem::is_regular_file(st)) return "not a regular file";
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::strerror(errno);
    std::fclose(f);
    return {};
}
} // namespace

void Settings::open(const std::string& writableDirectory) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    dir_ = writableDirectory;
    values_.clear();
    keep_ = false;
    std::string path = filePath();
    std::error_code ec;
    // Looks at the link itself, not its target: a dangling link counts as present and is set aside
    // as unreadable instead of passing for a first run.
    std::filesystem::file_status there = std::filesystem::symlink_status(path, ec);
    if (there.type() == std::filesystem::file_type::not_found || ec == std::errc::not_a_directory) {
        Log::write("settings: no \"%s\" yet; starting from defaults", path.c_str());
        return;
    }
    std::string why = unreadable(path);
    pugi::xml_document doc;
    if (why.empty()) {
        pugi::xml_parse_result ok = doc.load_file(path.c_str());
        if (!ok) why = ok.description();
        else if (!doc.child("settings")) why = "no <settings> element";
    }
    if (!why.empty()) {
        // Never overwrite what could not be read: keep it beside, start from defaults.
        std::string bad = setAside(path);
        if (bad.empty()) keep_ = true;
        Log::write("settings: cannot read \"%s\": %s; %s; starting from defaults", path.c_str(), why.c_str(),
                   bad.empty() ? "left as it is and never overwritten"
                               : ("kept as \"" + bad + "\"").c_str());
        return;
    }
    pugi::xml_node root = doc.child("settings");
    for (pugi::xml_node n : root.children()) {
        std::string key = n.attribute("key").as_string();
        // Entries without a key are skipped, and so are element names other than the four below;
        // both vanish from the file at the next flush. If a key occurs twice, the later entry
        // wins.
        if (key.empty()) continue;
        std::string kind = n.name();
        if (kind == "float") values_[key] = n.text().as_float();
        else if (kind == "bool") values_[key] = n.text().as_bool();
        else if (kind == "int") values_[key] = n.text().as_int();
        else if (kind == "string") values_[key] = std::string(n.text().as_string());
    }
}

float Settings::getFloat(const std::string& key, float fallback) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    // An int widens to float, so a stored 3 reads as 3.0. The other getters do not convert:
    // getInt() on a stored float returns the fallback.
    if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return fallback;
}

bool Settings::getBool(const std::string& key, bool fallback) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* b = std::get_if<bool>(&it->second)) return *b;
    return fallback;
}

int Settings::getInt(const std::string& key, int fallback) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void Settings::setFloat(const std::string& key, float value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Replaces the type along with the value: after setFloat() on a key that held an int, getInt()
    // returns its fallback.
    values_[key] = value;
}
void Settings::setBool(const std::string& key, bool value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    values_[key] = value;
}
void Settings::setInt(const std::string& key, int value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    values_[key] = value;
}
void Settings::setString(const std::string& key, const std::string& value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    values_[key] = value;
}

bool Settings::flush() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (dir_.empty()) return false; // no writable directory chosen: values stay in memory only
    std::error_code ec;
    // The error is not checked here; if the directory is still missing, opening the temporary file
    // fails and is logged.
    std::filesystem::create_directories(dir_, ec);
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("settings");
    // The map iterates in key order, so equal contents are written in the same order each time.
    for (const auto& [key, value] : values_) {
        // These names must match the ones open() compares with, or the values are dropped on the
        // next load.
        const char* kind = std::visit(
            [](auto&& v) -> const char* {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, float>) return "float";
                else if constexpr (std::is_same_v<T, bool>) return "bool";
                else if constexpr (std::is_same_v<T, int>) return "int";
                else return "string";
            },
            value);
        pugi::xml_node n = root.append_child(kind);
        n.append_attribute("key") = key.c_str();
        std::visit(
            [&](auto&& v) {
                // Passed as a C string, so text after an embedded null character is not stored.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) n.text().set(v.c_str());
                else n.text().set(v);
            },
            value);
    }
    std::string path = filePath();
    if (keep_) {
        Log::write("settings: not replacing \"%s\", which could not be read or moved aside", path.c_str());
        return false;
    }
    std::ostringstream text;
    doc.save(text);
    const std::string bytes = text.str();
    // Placed beside the target, so the rename stays within one directory.
    std::string tmp = path + ".tmp";
    // Temporary file, on the disk before it takes the old one's name: a crash leaves one whole file.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0;
    // write() may take fewer bytes than offered: if 4096 of 5000 are taken, the next round offers
    // the remaining 904. An interrupted call is retried, while a result of 0 counts as failure so
    // the loop cannot spin forever.
    for (std::size_t done = 0; written && done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) written = false;
        else done += std::size_t(n);
    }
    if (written && ::fsync(fd) != 0) written = false;
    // Saved now because close() and remove() may change errno before the message is logged.
    int saved = errno;
    // close() can report a late write error. It counts only if nothing failed before, so the log
    // names the first cause.
    if (fd >= 0 && ::close(fd) != 0 && written) {
        written = false;
        saved = errno;
    }
    if (!written) {
        Log::write("settings: cannot write \"%s\": %s", tmp.c_str(), std::strerror(saved));
        // Removed only if it was opened here; the previous settings file is still untouched.
        if (fd >= 0) std::remove(tmp.c_str());
        return false;
    }
    // The rename swaps the name in one step, so a reader finds either the old file or the new one.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::write("settings: cannot replace \"%s\": %s", path.c_str(), std::strerror(errno));
        std::remove(tmp.c_str());
        return false;
    }
    // Best effort: the new file is already in place, so a failure here does not change the result.
    int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) { // the rename itself reaches the disk
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace fl
