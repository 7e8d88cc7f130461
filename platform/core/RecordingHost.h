// RecordingHost: keeps the host log in memory (for tests), and the message boxes it was asked to show.
// Optionally forwards every call to another host, and can write its lines to a file.
#pragma once

#include "platform/core/LineHost.h"

#include <string>
#include <utility>
#include <vector>

namespace platform {

class RecordingHost final : public LineHost {
public:
    explicit RecordingHost(std::shared_ptr<Host> next = nullptr) : LineHost(std::move(next)) {}

    struct MessageBox {
        std::string title;
        std::string text;
        bool operator==(const MessageBox&) const = default;
    };

    /// The newest lines (at most keptLines(), the oldest dropped first) and message boxes.
    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<MessageBox>& messageBoxes() const { return boxes_; }
    /// How many recorded lines equal text exactly.
    int count(const std::string& text) const;
    void clear();
    /// Writes the lines, one per line, to the file; false (and one log line) if it could not.
    bool writeTo(const std::string& path) const;

    void showMessageBox(const std::string& title, const std::string& text) override;

    /// How many lines memory keeps (0: none, for a program where nothing reads them).
    void setKeptLines(std::size_t n) { kept_ = n; }
    static constexpr std::size_t kDefaultKeptLines = 10000;

protected:
    void line(const std::string& text) override;

private:
    std::size_t kept_ = kDefaultKeptLines;
    std::vector<std::string> lines_;
    std::vector<MessageBox> boxes_;
};

} // namespace platform
