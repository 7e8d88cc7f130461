// assetgen: particle descriptions (.plist) in the particle-designer key set, from presets and row overrides.
#include "Particles.h"

#include <cstdio>
#include <map>
#include <sstream>

namespace assetgen {

namespace {

using Dict = std::map<std::string, double>;

// Every key the engine reads, with neutral values; presets change what they need.
Dict defaults() {
    // The keys in this map fix both what a row may override and what is written out, because
    // particlePlist walks the map for both steps. A new tunable key has to be added here, or a row
    // parameter of that name is ignored unless the chosen preset inserts it. A duration of -1
    // means endless emission in this format, so a preset that leaves it alone describes a
    // continuous effect.
    return {{"maxParticles", 50},
            {"duration", -1},
            {"emitterType", 0},
            {"angle", 90},
            {"angleVariance", 0},
            {"speed", 100},
            {"speedVariance", 0},
            {"gravityx", 0},
            {"gravityy", 0},
            {"radialAcceleration", 0},
            {"radialAccelVariance", 0},
            {"tangentialAcceleration", 0},
            {"tangentialAccelVariance", 0},
            {"maxRadius", 0},
            {"maxRadiusVariance", 0},
            {"minRadius", 0},
            {"minRadiusVariance", 0},
            {"rotatePerSecond", 0},
            {"rotatePerSecondVariance", 0},
            {"particleLifespan", 1},
            {"particleLifespanVariance", 0},
            {"startColorRed", 1},
            {"startColorGreen", 1},
            {"startColorBlue", 1},
            {"startColorAlpha", 1},
            {"startColorVarianceRed", 0},
            {"startColorVarianceGreen", 0},
            {"startColorVarianceBlue", 0},
            {"startColorVarianceAlpha", 0},
            {"finishColorRed", 1},
            {"finishColorGreen", 1},
            {"finishColorBlue", 1},
            {"finishColorAlpha", 0},
            {"finishColorVarianceRed", 0},
            {"finishColorVarianceGreen", 0},
            {"finishColorVarianceBlue", 0},
            {"finishColorVarianceAlpha", 0},
            {"startParticleSize", 16},
            {"startParticleSizeVariance", 0},
            {"finishParticleSize", -1},
            {"finishParticleSizeVariance", 0},
            {"rotationStart", 0},
            {"rotationStartVariance", 0},
            {"rotationEnd", 0},
            {"rotationEndVariance", 0},
            {"sourcePositionx", 0},
            {"sourcePositiony", 0},
            {"sourcePositionVariancex", 0},
            {"sourcePositionVariancey", 0},
            {"blendFuncSource", 770},
            {"blendFuncDestination", 1}};
}

// Tints the start and finish colours from a named hue and leaves both alphas alone, so the default
// fade from 1 to 0 stays. A name outside the table changes nothing and raises no error: the
// particles keep the colours already in the map, which are white if only the defaults have been
// set.
void colour(Dict& d, const std::string& hue) {
    struct H {
        const char* name;
        double r, g, b;
    } hues[] = {{"gold", 1, 0.84, 0.2},    {"blue", 0.35, 0.65, 1}, {"pink", 1, 0.45, 0.75},
                {"red", 1, 0.3, 0.3},      {"green", 0.55, 1, 0.4}, {"white", 1, 1, 1},
                {"rainbow", 0.7, 0.7, 0.7}};
    for (auto& h : hues) {
        if (hue != h.name) continue;
        d["startColorRed"] = h.r, d["startColorGreen"] = h.g, d["startColorBlue"] = h.b;
        // Green and blue drop to 80 percent while red is kept, so a particle drifts towards a
        // warmer, darker tone as it ages. Gold starts at 1, 0.84, 0.2 and ends at 1, 0.672, 0.16.
        d["finishColorRed"] = h.r, d["finishColorGreen"] = h.g * 0.8, d["finishColorBlue"] = h.b * 0.8;
        // Rainbow is a mid grey of 0.7 whose variety comes from the variances: each channel is
        // spread separately, so particles get different tints.
        if (hue == "rainbow") {
            d["startColorVarianceRed"] = d["startColorVarianceGreen"] = d["startColorVarianceBlue"] = 0.5;
            d["finishColorVarianceRed"] = d["finishColorVarianceGreen"] = d["finishColorVarianceBlue"] = 0.3;
        }
    }
}

// Sets all four channels under one prefix, alpha included, unlike colour. The prefix must be
// exactly "startColor" or "finishColor", since operator[] would insert any other spelling as a new
// key and it would end up in the file.
void rgb(Dict& d, const char* prefix, double r, double g, double b, double a) {
    std::string p = prefix;
    d[p + "Red"] = r, d[p + "Green"] = g, d[p + "Blue"] = b, d[p + "Alpha"] = a;
}

// Applies one recipe on top of the defaults already in d, assigning just the keys that differ, so
// d must be filled before the call. For an unknown name it returns false with d unchanged. Values
// set here are not final: the caller applies the row's own parameters afterwards.
bool preset(const std::string& name, const Params& p, Dict& d) {
    // Read once for all recipes, but only burst and corn_dust act on it; elsewhere the parameter
    // has no effect.
    bool small = p.num("small") != 0;
    if (name == "firework") {
        // One bright burst in every direction that falls a little as it fades.
        d["duration"] = 0.2, d["maxParticles"] = 400, d["particleLifespan"] = 1.2,
        d["particleLifespanVariance"] = 0.3;
        // A variance reaches to both sides of its base value, so 90 with 180 covers the full
        // circle and speeds run from 180 to 340.
        d["angle"] = 90, d["angleVariance"] = 180, d["speed"] = 260, d["speedVariance"] = 80,
        d["gravityy"] = -150;
        d["startParticleSize"] = 26, d["startParticleSizeVariance"] = 8, d["finishParticleSize"] = 6;
        // Only the end rotation varies, so particles start unrotated and each one turns by its own
        // amount and direction during its life.
        d["rotationEndVariance"] = 360;
        colour(d, p.str("hue", "gold"));
    } else if (name == "burst") {
        // The small form halves the count and lowers speed and start size, but keeps the timing
        // and the finish size, so it is a tighter burst of the same length.
        d["duration"] = 0.3, d["maxParticles"] = small ? 60 : 120, d["particleLifespan"] = 0.8;
        d["particleLifespanVariance"] = 0.2, d["angleVariance"] = 180, d["speed"] = small ? 100 : 160;
        d["speedVariance"] = 40, d["startParticleSize"] = small ? 18 : 24, d["finishParticleSize"] = 4;
        d["rotationEndVariance"] = 180;
        colour(d, p.str("hue", "gold"));
    } else if (name == "sparkle_ring") {
        // Radius mode: little lights circling the star.
        d["emitterType"] = 1, d["maxParticles"] = 40, d["particleLifespan"] = 1.2,
        d["particleLifespanVariance"] = 0.3;
        // Particles spiral inwards from a radius of about 80 to 20. At 180 degrees per second over
        // a life of 1.2 seconds, a typical one turns 216 degrees on the way.
        d["maxRadius"] = 80, d["maxRadiusVariance"] = 10, d["minRadius"] = 20, d["rotatePerSecond"] = 180;
        d["rotatePerSecondVariance"] = 30, d["angleVariance"] = 180, d["speed"] = 0;
        d["startParticleSize"] = 14, d["finishParticleSize"] = 2;
        rgb(d, "startColor", 1, 1, 1, 1);
        rgb(d, "finishColor", 1, 0.85, 0.3, 0);
    } else if (name == "corn_dust") {
        d["maxParticles"] = small ? 15 : 30, d["particleLifespan"] = 0.6, d["particleLifespanVariance"] = 0.2;
        d["angle"] = 90, d["angleVariance"] = 60, d["speed"] = small ? 40 : 60, d["speedVariance"] = 20;
        d["gravityy"] = -200, d["sourcePositionVariancex"] = 10, d["sourcePositionVariancey"] = 4;
        d["startParticleSize"] = small ? 6 : 9, d["finishParticleSize"] = 3;
        // The presets for dust, mist, grass, water, rain and sand replace the default destination
        // factor of 1 with 771; the glowing ones keep the default.
        d["blendFuncDestination"] = 771;
        rgb(d, "startColor", 1, 0.85, 0.35, 1);
        rgb(d, "finishColor", 0.85, 0.65, 0.3, 0);
        d["startColorVarianceGreen"] = 0.1;
    } else if (name == "spray_mist") {
        d["maxParticles"] = 60, d["particleLifespan"] = 0.5, d["particleLifespanVariance"] = 0.1;
        d["angle"] = 100, d["angleVariance"] = 15, d["speed"] = 250, d["speedVariance"] = 50;
        // The size grows fourfold while alpha falls from 0.75 to 0, so the mist spreads and thins
        // out instead of shrinking.
        d["startParticleSize"] = 10, d["finishParticleSize"] = 40, d["blendFuncDestination"] = 771;
        rgb(d, "startColor", 0.75, 1, 0.75, 0.75);
        rgb(d, "finishColor", 0.9, 1, 0.9, 0);
    } else if (name == "grass_chips") {
        d["maxParticles"] = 40, d["particleLifespan"] = 0.7, d["particleLifespanVariance"] = 0.2;
        // With a launch speed of 120 against a gravity of -300, a chip thrown straight up peaks
        // after 0.4 seconds, about 24 units high, and is falling again before its 0.7 seconds are
        // over.
        d["angle"] = 90, d["angleVariance"] = 50, d["speed"] = 120, d["speedVariance"] = 40,
        d["gravityy"] = -300;
        d["sourcePositionVariancex"] = 30, d["startParticleSize"] = 14, d["finishParticleSize"] = 10;
        d["rotationStartVariance"] = 180, d["rotationEndVariance"] = 360, d["blendFuncDestination"] = 771;
        rgb(d, "startColor", 0.45, 0.8, 0.3, 1);
        rgb(d, "finishColor", 0.35, 0.65, 0.2, 0);
        d["startColorVarianceGreen"] = 0.15;
    } else if (name == "bloom") {
        d["duration"] = 1.5, d["maxParticles"] = 150, d["particleLifespan"] = 1.5,
        d["particleLifespanVariance"] = 0.4;
        d["angle"] = 90, d["angleVariance"] = 30, d["speed"] = 200, d["speedVariance"] = 60,
        d["gravityy"] = -120;
        // The spread counts to each side, so the flowers of light appear over an area 400 wide and
        // 120 high around the emitter.
        d["sourcePositionVariancex"] = 200, d["sourcePositionVariancey"] = 60;
        d["startParticleSize"] = 24, d["startParticleSizeVariance"] = 8, d["finishParticleSize"] = 6;
        d["rotationEndVariance"] = 360;
        colour(d, p.str("hue", "pink"));
    } else if (name == "water_spray") {
        // A fan of drops sprayed down and to the right of the nozzle, onto what lies under it.
        d["maxParticles"] = 80, d["particleLifespan"] = 0.6, d["particleLifespanVariance"] = 0.15;
        // Angles run counterclockwise from the right, so 300 points down and to the right: a speed
        // of 160 gives about 80 across and 139 down per second before gravity adds to it.
        d["angle"] = 300, d["angleVariance"] = 15, d["speed"] = 160, d["speedVariance"] = 40,
        d["gravityy"] = -300;
        d["startParticleSize"] = 10, d["startParticleSizeVariance"] = 3, d["finishParticleSize"] = 5;
        d["blendFuncDestination"] = 771;
        rgb(d, "startColor", 0.55, 0.8, 1, 0.95);
        // Alpha ends at 0.2, not 0, so drops are still faintly visible when their life ends.
        rgb(d, "finishColor", 0.7, 0.9, 1, 0.2);
    } else if (name == "water_pour") {
        // Out of a can's spout: down and to the left.
        d["maxParticles"] = 60, d["particleLifespan"] = 0.6, d["particleLifespanVariance"] = 0.1;
        // 240 mirrors the angle used by water_spray, which turns the stream to the left; the
        // narrower variance and stronger gravity keep it closer together.
        d["angle"] = 240, d["angleVariance"] = 12, d["speed"] = 120, d["speedVariance"] = 30,
        d["gravityy"] = -500;
        d["sourcePositionVariancex"] = 4, d["sourcePositionVariancey"] = 4;
        d["startParticleSize"] = 11, d["finishParticleSize"] = 6, d["blendFuncDestination"] = 771;
        rgb(d, "startColor", 0.45, 0.75, 1, 1);
        rgb(d, "finishColor", 0.6, 0.85, 1, 0.3);
        // Blue already starts at 1, so only red and green are varied to make some drops paler or
        // deeper than others.
        if (p.num("sparkle")) d["startColorVarianceRed"] = 0.3, d["startColorVarianceGreen"] = 0.2;
    } else if (name == "rain") {
        d["maxParticles"] = 80, d["particleLifespan"] = 1.2, d["particleLifespanVariance"] = 0.2;
        d["angle"] = 270, d["angleVariance"] = 3, d["speed"] = 350, d["speedVariance"] = 50,
        d["gravityy"] = -200;
        // The width parameter is a half width: the default of 120 gives a strip 240 units across.
        // A row that also sets sourcePositionVariancex wins over it, because overrides are applied
        // later.
        d["sourcePositionVariancex"] = p.num("width", 120), d["sourcePositionVariancey"] = 5;
        d["startParticleSize"] = 12, d["finishParticleSize"] = 12, d["blendFuncDestination"] = 771;
        rgb(d, "startColor", 0.6, 0.8, 1, 0.85);
        rgb(d, "finishColor", 0.6, 0.8, 1, 0.5);
    } else if (name == "celebration") {
        d["duration"] = 2, d["maxParticles"] = 200, d["particleLifespan"] = 2,
        d["particleLifespanVariance"] = 0.5;
        d["angle"] = 90, d["angleVariance"] = 40, d["speed"] = 220, d["speedVariance"] = 80,
        d["gravityy"] = -60;
        d["sourcePositionVariancex"] = 420, d["sourcePositionVariancey"] = 50;
        d["startParticleSize"] = 30, d["startParticleSizeVariance"] = 10, d["finishParticleSize"] = 10;
        d["rotationEndVariance"] = 360;
        colour(d, p.str("hue", "gold"));
    } else if (name == "sand") {
        d["duration"] = 0.5, d["maxParticles"] = 60, d["particleLifespan"] = 0.8,
        d["particleLifespanVariance"] = 0.2;
        // Gravity beats the launch quickly: a grain thrown straight up at 180 turns after 0.36
        // seconds and is slightly below its starting height at 0.8.
        d["angle"] = 90, d["angleVariance"] = 50, d["speed"] = 180, d["speedVariance"] = 50,
        d["gravityy"] = -500;
        d["sourcePositionVariancex"] = 30, d["startParticleSize"] = 12, d["startParticleSizeVariance"] = 4;
        d["finishParticleSize"] = 6, d["blendFuncDestination"] = 771;
        rgb(d, "startColor", 0.85, 0.62, 0.4, 1);
        rgb(d, "finishColor", 0.6, 0.42, 0.26, 0);
        d["startColorVarianceRed"] = 0.08;
    } else if (name == "full_screen_stars") {
        // Placed at the top right corner (1024, 768): the source offset and spread cover the whole screen.
        d["duration"] = 2, d["maxParticles"] = 300, d["particleLifespan"] = 2,
        d["particleLifespanVariance"] = 0.5;
        // Relative to that corner, x runs from -1024 to 0 and y from -768 to 0, which is exactly
        // one screen of 1024 by 768.
        d["sourcePositionx"] = -512, d["sourcePositiony"] = -384, d["sourcePositionVariancex"] = 512;
        d["sourcePositionVariancey"] = 384, d["angleVariance"] = 180, d["speed"] = 30,
        d["speedVariance"] = 20;
        d["startParticleSize"] = 30, d["startParticleSizeVariance"] = 10, d["finishParticleSize"] = 0;
        d["rotationEndVariance"] = 360;
        // The hue is fixed here, so a row's hue parameter is not read. This call must come before
        // the start colour below: it supplies the variances and the finish colour, and would
        // overwrite the warm base of 1, 0.9, 0.5 if it ran second.
        colour(d, "rainbow");
        d["startColorRed"] = 1, d["startColorGreen"] = 0.9, d["startColorBlue"] = 0.5;
    } else if (name == "twinkle") {
        d["maxParticles"] = 25, d["particleLifespan"] = 3, d["particleLifespanVariance"] = 1;
        // Speed has to be zeroed explicitly because the default is 100; with no gravity either,
        // the lights stay where they appear.
        d["sourcePositionVariancex"] = 250, d["sourcePositionVariancey"] = 80, d["speed"] = 0;
        d["startParticleSize"] = 18, d["startParticleSizeVariance"] = 6, d["finishParticleSize"] = 4;
        rgb(d, "startColor", 1, 1, 1, 1);
        rgb(d, "finishColor", 0.8, 0.85, 1, 0);
    } else {
        return false;
    }
    return true;
}

// Picks the plist type of a value. The map holds only doubles, so a new whole-number key must be
// named here or it is written as a real, as duration is even when it is 2.
bool isInteger(const std::string& key) {
    return key == "maxParticles" || key == "emitterType" || key == "blendFuncSource" ||
           key == "blendFuncDestination";
}

} // namespace

// Builds the description in layers: defaults, then the recipe, then row parameters that match a
// key, so a row with speed 90 replaces the 180 of sand. A parameter matching no key and not read
// by the recipe is ignored without an error. On failure err is set and out is left as it was.
bool particlePlist(const Row& row, std::string& out, std::string& err) {
    Params p(row.params);
    Dict d = defaults();
    if (!preset(row.recipe, p, d)) {
        err = "unknown particle recipe \"" + row.recipe + "\"";
        return false;
    }
    // The texture name is text and cannot live in the map of doubles, so it is checked here and
    // written separately after the numeric keys.
    std::string texture = p.str("texture");
    if (texture.empty()) {
        err = "particle row has no texture";
        return false;
    }
    // Any parameter named like a key overrides the preset.
    for (auto& [k, v] : d)
        if (p.has(k)) v = p.num(k, v);
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n";
    // A std::map iterates in key order, so the same row gives the same text each time, whatever
    // order the presets assign in.
    for (auto& [k, v] : d) {
        // 64 bytes hold the longest form of either tag. Integer keys are truncated, so 12.9
        // becomes 12, and reals keep six significant digits.
        char buf[64];
        if (isInteger(k))
            std::snprintf(buf, sizeof buf, "<integer>%d</integer>", int(v));
        else
            std::snprintf(buf, sizeof buf, "<real>%g</real>", v);
        o << "    <key>" << k << "</key>\n    " << buf << "\n";
    }
    o << "    <key>textureFileName</key>\n    <string>" << texture << "</string>\n";
    o << "</dict>\n</plist>\n";
    out = o.str();
    return true;
}

} // namespace assetgen
