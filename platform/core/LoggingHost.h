// LoggingHost: wraps a host and writes the host log (one line per request and per native callback)
// to a file, flushed after every line so a crash or a kill loses nothing written before it.
#pragma once

#include "platform/core/LineHost.h"

#include <cstdio>
#include <memory>
#include <string>

namespace platform {

class LoggingHost final : public LineHost {
public:
    /// Opens (truncates) the file. If it cannot be opened, says so in one log line and only forwards.
    LoggingHost(std::shared_ptr<Host> next, const std::string& path);
    ~LoggingHost() override;
    LoggingHost(const LoggingHost&) = delete;
    LoggingHost& operator=(const LoggingHost&) = delete;

    /// True while the file is open and every line so far was written.
    bool ok() const { return file_ != nullptr && !failed_; }
    const std::string& path() const { return path_; }

protected:
    void line(const std::string& text) override;

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

} // namespace platform
