// ParticleDescription: what a particle description file (.plist, particle-designer keys) says about an
// emitter, read into plain fields, with its picture: the named file next to the description (through
// the texture cache) or, when that picture is missing, the compressed image embedded in the file.
// A file that cannot be used gives one log line naming it and an empty description (emits nothing).
// Depends on media/PropertyList, media/Texture, media/TextureCache, media/Files, zlib.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/media/Texture.h"

#include <string>

namespace fl {

class PlistValue;

struct ParticleDescription {
    enum class Mode { Gravity = 0, Radius = 1 };

    /// False for an empty description (the file could not be used).
    bool valid = false;
    /// The name the description was loaded from.
    std::string file;

    int maxParticles = 0;
    /// Seconds the emitter emits; negative (the files write -1) means forever.
    float duration = -1;
    Mode mode = Mode::Gravity;

    // Both modes. Angles in degrees, counter-clockwise from +x.
    float angle = 0, angleVariance = 0;
    float lifespan = 0, lifespanVariance = 0; // seconds
    Color4F startColor{0, 0, 0, 0}, startColorVariance{0, 0, 0, 0};
    Color4F finishColor{0, 0, 0, 0}, finishColorVariance{0, 0, 0, 0};
    float startSize = 0, startSizeVariance = 0;   // points
    float finishSize = -1, finishSizeVariance = 0; // points; -1 keeps the start size
    float rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0; // degrees
    Vec2 sourcePosition, sourcePositionVariance; // points, inside the node
    BlendFunc blend;

    // Gravity mode.
    float speed = 0, speedVariance = 0; // points per second
    Vec2 gravity;                      // points per second squared
    float radialAcceleration = 0, radialAccelVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelVariance = 0;
    bool rotationIsDir = false;

    // Radius mode.
    float maxRadius = 0, maxRadiusVariance = 0; // start radius, points
    float minRadius = 0, minRadiusVariance = 0; // end radius, points
    float rotatePerSecond = 0, rotatePerSecondVariance = 0; // degrees per second

    /// The picture's name as the file gives it, and the texture-cache name it resolves to.
    std::string textureFileName, textureName;
    /// The picture (null or empty when none could be found: the particles are then not drawn).
    RefPtr<Texture> texture;

    /// Particles per second: maxParticles / lifespan (0 when the lifespan is not positive), at most
    /// kMaxEmissionRate.
    float emissionRate() const;

    /// Loads a pack file by name. Never fails: a bad file gives an empty description and one log line
    /// "particle: cannot read "NAME": why".
    static ParticleDescription load(const std::string& plistFile);
    /// Fills `out` from a parsed property list; `name` is the description's pack name (its folder is
    /// where the picture is looked for). False with the reason when the data cannot be used. True with a
    /// non-empty `why` when the description is usable but has a flaw worth a log line (no picture).
    static bool fromPlist(const PlistValue& root, const std::string& name, ParticleDescription& out,
                          std::string& why);
    /// Inflates gzip or zlib data (header detected). False with the reason on damaged data.
    static bool inflate(const std::vector<uint8_t>& compressed, std::vector<uint8_t>& out, std::string& why);
    /// The largest pool a description may ask for; larger counts are cut to this. Every number of a
    /// description is clamped to a sane range when it is read, with one log line naming the file and
    /// the keys.
    static constexpr int kMaxParticlesLimit = 100000;
    /// The fastest emission (particles per second) a description may ask for: a lifespan near zero
    /// would otherwise emit a whole pool every frame.
    static constexpr float kMaxEmissionRate = 10000;
};

} // namespace fl
