// The host's vertical squeeze of the running scene, making room for its advertising banner.
// The host reports the percentage of the screen height the game may use; the running scene is then
// scaled in y towards the edge away from the banner in 0.5 s.
#pragma once

/// The height of the scene in percent, as last given by the host plus one (100 at launch).
extern float ScalePixels;

namespace screen_squeeze {
/// The y scale for a ScalePixels value and banner position, in the precision the game has always used.
float scaleFor(float scalePixels, bool bannerAtBottom);
/// Parses the host's text: a decimal integer from 1 to 100 (leading blanks and a sign allowed).
/// False for anything else.
bool parsePercentage(const char* text, int& percentage);
} // namespace screen_squeeze
