// Session: what both modes set up before the game launches (random seed, folders, settings store,
// sound player and its log, host and its log) and what they share afterwards (screenshots, the
// banner squeeze, the window loop).
#pragma once

#include "desktop/cli/Options.h"

#include <cstdint>
#include <string>

namespace platform {
class DesktopHost;
}

namespace desktop {

/// Seeds the random numbers, opens the writable directory and settings, installs the sound player
/// and the host for the mode. False with a message when a folder cannot be used.
bool prepareSession(const Options& options, std::string& error);
/// The seed the session's random numbers started from.
uint64_t sessionSeed();
/// --banner N: the host's squeeze callback with N, as the host would make it.
void applyBanner(const Options& options);
/// Renders the running scene to a PNG of w x h pixels. The renderer is kept for the next shot.
bool shotRunningScene(const std::string& path, int w, int h, std::string& why);
/// Frees the renderer the shots keep (finishSession does).
void releaseShotRenderer();
/// The desktop host of a window session (null when headless).
platform::DesktopHost* desktopHost();
/// Flushes and closes the logs, and frees what the last command left for a frame that never comes.
void finishSession();
/// The window mode: runs until the window closes; returns the exit status.
int runWindow(const Options& options);

} // namespace desktop
