// ZAVProgressTimerMulti: a progress timer whose picture changes with the percentage. Each state is a
// picture and the range of percentages it stands for; states are numbered in the order they are
// added. ZAVProgressBar::addProgressBar builds one as a vertical bar.
// Depends on engine/scene/ProgressTimer and engine/scene/Sprite.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/ProgressTimer.h"

#include <string>
#include <vector>

/// One picture of a multi-state timer and the percentages it covers (from <= p <= to).
struct ProgressStates {
    fl::Sprite* sprite = nullptr; // retained by the timer
    float from = 0, to = 0;
};

class ZAVProgressTimerMulti : public fl::ProgressTimer {
public:
    /// An autoreleased timer with no state yet (it shows nothing until the first addState).
    static ZAVProgressTimerMulti* create();
    ZAVProgressTimerMulti() = default;
    ~ZAVProgressTimerMulti() override;

    /// Adds a state: a new sprite of the picture at the opacity (0-255; truncated, low 8 bits). The
    /// first state becomes the current one, and the timer starts showing a second, fully opaque
    /// sprite of the same picture.
    void addState(float from, float to, const std::string& fileName, float opacity);
    void addState(float from, float to, const std::string& fileName) { addState(from, to, fileName, 255); }
    /// Switches the picture when p leaves the current range (of all states containing p, the last
    /// added wins), then sets the percentage.
    void setPercentage(float percentage) override;

    /// The current state's number (-1 before the first) and range ((-1, -1) before the first).
    int currentKey() const { return current_; }
    float currentFrom() const { return from_; }
    float currentTo() const { return to_; }
    const std::vector<ProgressStates>& states() const { return states_; }

private:
    std::vector<ProgressStates> states_; // index = key
    int current_ = -1;
    float from_ = -1, to_ = -1;
};

class ZAVProgressBar {
public:
    ZAVProgressBar() = delete;
    /// A new vertical bar timer owned by the caller (NOT autoreleased: release it when done) at
    /// `position`: one state (from, to, fileName, 255), bar type, turned 90 degrees, change rate
    /// (1, 0), midpoint (1, 1), at `percentage`.
    static ZAVProgressTimerMulti* addProgressBar(const std::string& fileName, float from, float to,
                                                 float percentage, fl::Vec2 position);
};
