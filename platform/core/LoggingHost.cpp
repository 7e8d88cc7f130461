// LoggingHost: the host log file.
#include "platform/core/LoggingHost.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstring>

namespace platform {

LoggingHost::LoggingHost(std::shared_ptr<Host> next, const std::string& path)
    : LineHost(std::move(next)), path_(path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) fl::Log::write("host: cannot write host log \"%s\": %s", path.c_str(), std::strerror(errno));
}

LoggingHost::~LoggingHost() {
    if (file_) std::fclose(file_);
}

void LoggingHost::line(const std::string& text) {
    if (!file_ || failed_) return;
    if (std::fprintf(file_, "%s\n", text.c_str()) < 0 || std::fflush(file_) != 0) {
        // One message, not one per request: the game goes on without its host log.
        failed_ = true;
        fl::Log::write("host: cannot write host log \"%s\": %s", path_.c_str(), std::strerror(errno));
    }
}

} // namespace platform
