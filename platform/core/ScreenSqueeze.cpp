// The squeeze: the host callback and demoClass::ScaleMyView_Global.
#include "platform/core/ScreenSqueeze.h"

#include "engine/action/Scale.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Settings.h"
#include "platform/core/demoClass.h"

#include <cctype>
#include <climits>

// The last percentage from the host is kept here, outside any scene, so that it can be applied
// again to whichever scene is running. hostScaleCallback parses the text and stores the value,
// then ScaleMyView_Global turns it into a y scale, animates the scene and stores the ratio. Text
// that fails to parse changes none of this.
float ScalePixels = 100.0f;

namespace screen_squeeze {

// Both branches give the share plus 0.01, apart from rounding: for 91 either way about 0.92.
float scaleFor(float scalePixels, bool bannerAtBottom) {
    // The division in single precision, the 0.01 in double, the result back in single.
    float share = scalePixels / 100.0f;
    if (bannerAtBottom) return static_cast<float>(static_cast<double>(share) + 0.01);
    float s = static_cast<float>(-static_cast<double>(share) - 0.01);
    return s < 0 ? -s : s;
}

bool parsePercentage(const char* text, int& percentage) {
    if (!text) return false;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    long value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        value = value * 10 + (*p++ - '0');
        if (value > INT_MAX) return false;
    }
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    if (*p != '\0') return false;
    if (negative) value = -value;
    // The sign is applied before this test, so "+50" passes while "-5" and "0" fail. The output is
    // written only on success.
    if (value < 1 || value > 100) return false;
    percentage = static_cast<int>(value);
    return true;
}

} // namespace screen_squeeze

void demoClass::hostScaleCallback(const char* text) {
    int n = 0;
    // A value that is no percentage would collapse the scene to a thin strip: leave it as it is.
    if (!screen_squeeze::parsePercentage(text, n)) {
        fl::Log::write("squeeze: ignoring \"%s\" from the host: not a percentage from 1 to 100", text ? text : "(null)");
        return;
    }
    ScalePixels = static_cast<float>(n + 1);
    ScaleMyView_Global();
}

void demoClass::ScaleMyView_Global() {
    fl::Scene* scene = fl::Director::instance().runningScene();
    // Without a running scene the percentage stays in ScalePixels for a later call.
    if (!scene) return;
    fl::Settings& settings = fl::Settings::instance();
    bool bottom = settings.getBool("Ad_Gravity_Bottom", false);
    // The anchor is the edge that stays put: the top for a banner at the bottom, otherwise the
    // bottom.
    scene->setAnchorPoint(bottom ? fl::Vec2(0.5f, 1.0f) : fl::Vec2(0.5f, 0.0f));
    float s = screen_squeeze::scaleFor(ScalePixels, bottom);
    // A scene already at exactly this scale gets no new action, and nothing is stored.
    if (s == scene->scaleY()) return;
    scene->runAction(fl::ScaleTo::create(0.5f, 1.0f, s));
    settings.setFloat("Scale_Ratio", s);
    settings.flush();
}
