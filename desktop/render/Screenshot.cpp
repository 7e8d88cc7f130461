// Screenshots: the running scene (or the running transition) drawn by SDL's software renderer on a
// surface of the asked size, saved as an RGBA PNG (fast compression). The renderer and its texture
// copies are kept between shots. Needs no display, so the headless mode and the
// window mode take the same picture. Depends on desktop/render/SoftwareTarget, engine/media/Texture.
#include "desktop/cli/Session.h"
#include "desktop/render/SoftwareTarget.h"
#include "engine/media/Texture.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace desktop {

namespace {

// The shot's software renderer and its copies of the textures stay from one shot to the next (of one
// size): a run taking a shot a second then re-uploads only the pictures that changed.
SoftwareTarget& shotTarget() {
    static SoftwareTarget* target = new SoftwareTarget(); // released by finishSession, never destroyed at exit
    return *target;
}

// Renders the running scene and hands back its pixels, RGBA, rows from the top.
bool renderToPixels(int w, int h, std::vector<uint8_t>& rgba, std::string& why) {
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        why = "unusable picture size " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    SoftwareTarget& t = shotTarget();
    if ((!t.isOpen() || t.width() != w || t.height() != h) && !t.open(w, h, why)) return false;
    t.renderer()->renderScene(fl::Director::instance().runningScene());
    return t.readPixels(rgba, why);
}

} // namespace

bool shotRunningScene(const std::string& path, int w, int h, std::string& why) {
    std::vector<uint8_t> rgba;
    if (!renderToPixels(w, h, rgba, why)) return false;
    // The fastest compression: a shot is written in a few milliseconds instead of a hundred, larger.
    return fl::Texture::encodePngFile(path, w, h, rgba, why, fl::Texture::kFastestCompression);
}

void releaseShotRenderer() {
    shotTarget().close();
}

} // namespace desktop
