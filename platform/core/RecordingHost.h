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

    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<MessageBox>& messageBoxes() const { return boxes_; }
    /// How many recorded lines equal text exactly.
    int count(const std::string& text) const;
    void clear();
    /// Writes the lines, one per line, to the file; false (and one log line) if it could not.
    bool writeTo(const std::string& path) const;

    void showMessageBox(const std::string& title, const std::string& text) override;

protected:
    void line(const std::string& text) override { lines_.push_back(text); }

private:
    std::vector<std::string> lines_;
    std::vector<MessageBox> boxes_;
};

} // namespace platform
