// RecordingHost: the in-memory host log.
#include "platform/core/RecordingHost.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

// Lines arrive from LineHost through line(), message boxes through the override of showMessageBox,
// and both lists are cut to the same limit after each addition. Reading, counting and writing them
// leaves the lists unchanged.
int RecordingHost::count(const std::string& text) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), text));
}

void RecordingHost::clear() {
    lines_.clear();
    boxes_.clear();
}

bool RecordingHost::writeTo(const std::string& path) const {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        fl::Log::write("host: cannot write host log \"%s\": %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = true;
    for (const auto& l : lines_)
        ok = ok && std::fprintf(f, "%s\n", l.c_str()) >= 0;
    // The file is closed even after a failed write, and the result of closing counts too, since
    // buffered text may reach the disk only here.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) fl::Log::write("host: cannot write host log \"%s\": %s", path.c_str(), std::strerror(errno));
    return ok;
}

void RecordingHost::line(const std::string& text) {
    // With a limit of 0 nothing is added, but lines already held stay until clear().
    if (kept_ == 0) return;
    lines_.push_back(text);
    fl::keepNewest(lines_, kept_);
}

void RecordingHost::showMessageBox(const std::string& title, const std::string& text) {
    if (kept_ > 0) {
        boxes_.push_back({title, text});
        fl::keepNewest(boxes_, kept_);
    }
    LineHost::showMessageBox(title, text);
}

} // namespace platform
