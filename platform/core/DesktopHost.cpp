// DesktopHost: requests to the engine log, and the share as a copy into the pictures folder.
#include "platform/core/DesktopHost.h"

#include "engine/base/Log.h"
#include "engine/storage/Settings.h"
#include "platform/core/NativeCallbacks.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

// Turns share requests into picture files on disk and the other requests into engine log lines. A
// share starts in saveImage, which logs it, fixes the time and wraps the copying in a continuation
// for askGrownUp. Once run, the continuation calls copyToPictures, which finds the folder through
// picturesDirectory, tries numbered names from pictureName and returns the new path. Only a
// non-empty path leads on to onSaved and then to the share callback.
std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// HOME wins when it is set and not empty; otherwise the user's entry in the password database is
// used. The result is empty when neither gives a directory, and callers must test for that.
std::string homeDirectory() {
    std::string home = environment("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file: a shell-quoted "$HOME/..." or absolute
// path. Empty when the file has no valid line for it.
std::string picturesFromUserDirs(const fs::path& file, const std::string& home) {
    std::ifstream in(file);
    std::string line, found;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string raw = line.substr(start + key.size());
        if (raw.size() < 2 || raw.front() != '"') continue;
        std::string value;
        bool closed = false;
        for (size_t i = 1; i < raw.size(); ++i) {
            // A backslash makes the next character literal, so an escaped quote does not end the
            // value.
            if (raw[i] == '\\' && i + 1 < raw.size())
                value += raw[++i];
            else if (raw[i] == '"') {
                closed = true;
                break;
            } else
                value += raw[i];
        }
        // A value without its closing quote is skipped; anything after the closing quote is
        // ignored.
        if (!closed) continue;
        // substr(5) drops "$HOME" and keeps the slash: "$HOME/Pics" with home "/home/u" gives
        // "/home/u/Pics". There is no break after a match, so the last valid line wins.
        if (value == "$HOME" || value.rfind("$HOME/", 0) == 0) {
            if (!home.empty()) found = home + value.substr(5);
        } else if (!value.empty() && value.front() == '/') {
            found = value;
        }
    }
    return found;
}

} // namespace

// The null argument means no wrapped host: requests end here after their log line.
DesktopHost::DesktopHost() : LineHost(nullptr) {
    clock = [] { return std::time(nullptr); };
}

std::string DesktopHost::picturesDirectory() {
    std::string direct = environment("XDG_PICTURES_DIR");
    if (!direct.empty()) return direct;
    std::string home = homeDirectory();
    std::string config = environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is treated like an unset one.
    if (config.empty() || config.front() != '/') config = home.empty() ? "" : home + "/.config";
    if (!config.empty()) {
        std::string fromFile = picturesFromUserDirs(fs::path(config) / "user-dirs.dirs", home);
        if (!fromFile.empty()) return fromFile;
    }
    if (home.empty()) return {};
    return (fs::path(home) / "Pictures").string();
}

std::string DesktopHost::pictureName(std::time_t when, int copy) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &local);
    std::string name = std::string("Florimbo ") + stamp;
    if (copy > 1) name += " (" + std::to_string(copy) + ")";
    return name + ".png";
}

std::string DesktopHost::copyToPictures(const std::string& fileName, std::time_t when) {
    const std::string& writable = fl::Settings::instance().writableDirectory();
    if (writable.empty()) {
        fl::Log::write("host: nothing to share: no writable directory is set");
        return {};
    }
    fs::path source = fs::path(writable) / fileName;
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) {
        fl::Log::write("host: nothing to share: \"%s\" does not exist", source.c_str());
        return {};
    }
    std::string folder = picturesDirectory();
    if (folder.empty()) {
        fl::Log::write("host: cannot share \"%s\": no pictures folder (no home directory)", source.c_str());
        return {};
    }
    // An existing folder makes this return false without an error, so ec is tested and not the
    // result.
    fs::create_directories(folder, ec);
    if (ec) {
        fl::Log::write("host: cannot share \"%s\": cannot create \"%s\": %s", source.c_str(), folder.c_str(),
                       ec.message().c_str());
        return {};
    }
    // Names have one-second resolution: a second picture in the same second finds copy 1 taken and
    // gets " (2)".
    for (int copy = 1; copy <= 1000; ++copy) {
        fs::path target = fs::path(folder) / pictureName(when, copy);
        if (fs::exists(target, ec)) continue;
        // copy_options::none refuses to overwrite: a picture that appeared meanwhile stays intact.
        if (fs::copy_file(source, target, fs::copy_options::none, ec)) {
            fl::Log::write("host: shared picture saved as \"%s\"", target.c_str());
            return target.string();
        }
        // This test must stay ahead of the removal below, which would otherwise delete a picture
        // that someone else had just put there.
        if (ec == std::errc::file_exists) continue;
        fl::Log::write("host: cannot copy \"%s\" to \"%s\": %s", source.c_str(), target.c_str(),
                       ec.message().c_str());
        std::error_code ignored;
        fs::remove(target, ignored); // no half-written picture left behind
        return {};
    }
    fl::Log::write("host: cannot share \"%s\": too many pictures of the same second in \"%s\"",
                   source.c_str(), folder.c_str());
    return {};
}

void DesktopHost::saveImage(const std::string& fileName) {
    LineHost::saveImage(fileName);
    // Read before the question is asked, so the name carries the moment of the request, however
    // late the answer comes.
    std::time_t when = clock ? clock() : std::time(nullptr);
    // The continuation owns what it needs: the grown-up check may run it after this host is gone.
    auto proceed = [fileName, when, saved = onSaved] {
        std::string path = copyToPictures(fileName, when);
        if (path.empty()) return;
        if (saved) saved(path);
        saveShareCallback();
    };
    // No picture leaves without a grown-up: with no check plugged in, the answer is no.
    if (askGrownUp) askGrownUp(proceed);
    else fl::Log::write("host: no grown-up check to ask; nothing was shared");
}

// The base version only forwards to a wrapped host and logs nothing, so the log line is written
// here.
void DesktopHost::showMessageBox(const std::string& title, const std::string& text) {
    fl::Log::write("host: message box \"%s\": %s", title.c_str(), text.c_str());
}

void DesktopHost::line(const std::string& text) {
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    fl::Log::write("host: %s", text.c_str());
}

} // namespace platform
