// The native callbacks the host activity makes into the game: the view squeeze, the end of a share and
// the two video-ad reports. The JNI exports and the automation's "host NAME [ARG]" command both end
// here. Each one tells the installed host afterwards (noteCallback) so the host log shows it.
#pragma once

#include <string>

namespace platform {

/// The squeeze: text holds a decimal percentage of the screen height the game may use.
void ScaleMyView(const char* text);
/// The share sheet is done: writes "Sharing Done" to the log.
void saveShareCallback();
/// A video advertisement can be played: message box, stores true under "isAdColonyAdAvailable".
void isAdColonyAdAvailable();
/// A video advertisement was shown: message box, stores false under "isAdColonyAdAvailable".
void AdColonyVideoShown();

/// Runs the callback of that name (ScaleMyView takes the argument, the others ignore it).
/// False, and nothing done, for a name that is no native callback.
bool runNativeCallback(const std::string& name, const std::string& argument);

} // namespace platform
