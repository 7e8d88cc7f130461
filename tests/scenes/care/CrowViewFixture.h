// Helpers for the crows-and-weather tests: the job's layer, its crows and clouds, the weather buttons,
// waiting for a crow's state, and the ambience loops that are running by the sound log.
#pragma once

#include "scenes/frame/MiniGameFixture.h"

#include "scenes/care/Crow_View.h"

#include <map>
#include <set>
#include <sstream>

class CrowTest : public MiniGameTest {
protected:
    static constexpr fl::Vec2 kSunButton = {670, 51}, kNightButton = {810, 51}, kRainButton = {950, 51};
    static constexpr int kLockFrames = 7 * 60;

    Crow_View* start(uint64_t seed = 1) {
        fl::Random::seed(seed);
        show(Crow_View::scene());
        crows = layer<Crow_View>();
        return crows;
    }
    fl::Node* crow(int n) const { return crows->crowNode(n); }
    /// Rain cloud 1 to 3 (tags 100 to 102).
    fl::Node* rainCloud(int k) const { return crows->childByTag(99 + k); }
    fl::Node* button(const char* picture) const { return withImage(picture); }
    bool enabled(const char* picture) const {
        auto* item = dynamic_cast<fl::MenuItem*>(button(picture));
        return item && item->isEnabled();
    }
    bool allLocked() const {
        return !enabled("sun_btn.png") && !enabled("moon_btn.png") && !enabled("rain_btn.png");
    }
    void tapAt(fl::Vec2 p) { tap(p.x, p.y); }
    void tapCrow(int n) { tapAt(centre(crow(n))); }
    /// Runs frames until crow n is in `state`, for at most `seconds`; whether it got there.
    bool waitForState(int n, int state, double seconds = 20) {
        for (int f = 0; f < int(seconds * 60) && crows->crowState(n) != state; ++f)
            driver.frames(1);
        return crows->crowState(n) == state;
    }
    /// Runs frames until every button but the current weather's is enabled again.
    void waitForUnlock() {
        for (int f = 0; f < kLockFrames + 10 && allLocked(); ++f)
            driver.frames(1);
    }
    /// Ambience loops running now, replaying the sound log (loops started, minus those stopped).
    std::multiset<std::string> runningAmbience() const {
        static const std::set<std::string> kAmbience = {"Garden Ambience.m4a", "Night Ambience.m4a",
                                                        "Rain.m4a", "Thunder.m4a"};
        std::map<unsigned, std::string> loops;
        for (const std::string& l : sound->logLines()) {
            if (l == "stopAll") loops.clear();
            if (l.rfind("loop ", 0) == 0) {
                auto eq = l.rfind(" id=");
                loops[unsigned(std::stoul(l.substr(eq + 4)))] = l.substr(5, eq - 5);
            }
            if (l.rfind("stop ", 0) == 0) loops.erase(unsigned(std::stoul(l.substr(5))));
        }
        std::multiset<std::string> out;
        for (const auto& [id, file] : loops)
            if (kAmbience.count(file)) out.insert(file);
        return out;
    }
    Crow_View* crows = nullptr;
};
