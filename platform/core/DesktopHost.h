// DesktopHost: the host on a desktop computer. There is no advertising, promotion or analytics
// service here, so each request is only written to the engine log in host-log words
// ("host: showMore"). Sharing copies the screenshot from the writable directory into the user's
// pictures folder under a dated name and then makes the share callback, as a phone's share sheet
// would. It makes no network traffic and shows no advertising.
#pragma once

#include "platform/core/LineHost.h"

#include <ctime>
#include <functional>
#include <string>

namespace platform {

class DesktopHost : public LineHost {
public:
    DesktopHost();

    /// Asked before a picture leaves the game: calls proceed once to go on, or never to refuse.
    /// The window plugs its grown-up check in here; until one is set, nothing is shared (one log line).
    std::function<void(std::function<void()> proceed)> askGrownUp;
    /// Told where a shared picture went, once it is there (the window shows it to the grown-up).
    std::function<void(const std::string& path)> onSaved;
    /// The clock that dates shared pictures (replaceable for tests).
    std::function<std::time_t()> clock;

    /// Where shared pictures go: $XDG_PICTURES_DIR, else XDG_PICTURES_DIR from
    /// $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config/user-dirs.dirs), else ~/Pictures.
    /// Empty if there is no home directory to start from.
    static std::string picturesDirectory();
    /// "Florimbo 2026-12-23 14.05.33.png" for that moment in local time; copy 2 and up add " (2)"...
    static std::string pictureName(std::time_t when, int copy = 1);
    /// Copies fileName from the writable directory into the pictures folder without overwriting
    /// anything. Returns the new file's path, or empty (after one log line) if nothing was copied.
    static std::string copyToPictures(const std::string& fileName, std::time_t when);

    void saveImage(const std::string& fileName) override;
    void showMessageBox(const std::string& title, const std::string& text) override;

protected:
    void line(const std::string& text) override;
};

} // namespace platform
