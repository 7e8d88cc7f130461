// ParticleSystem: a node that emits, moves and draws particles as its particle description says
// (gravity or radius mode, emission rate = pool size / life, finite or endless duration). It owns a
// fixed pool of particles and steps them in its per-frame update while it is running in a scene; every
// random spread is drawn from fl::Random, so a seeded run repeats particle for particle. Each live
// particle is drawn as one textured square quad (colour, size, spin). An unreadable description gives
// a system that emits nothing.
// Depends on scene/Node, media/ParticleDescription, base/Random, render/DrawList.
#pragma once

#include "engine/media/ParticleDescription.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace fl {

class ParticleSystem : public Node {
public:
    /// Where emitted particles live. Free: once emitted they stay where they are in the world when the
    /// emitter moves (a trail). Relative / Grouped: they move with the emitter.
    enum class PositionType { Free, Relative, Grouped };

    struct Particle {
        Vec2 pos;                      // node space, points
        Vec2 centre;                   // where it was emitted from (node space): radial and orbit centre
        Vec2 spawnWorld;               // world position of the node's origin when emitted (Free mode)
        Color4F color, deltaColor;     // deltas per second
        float size = 0, deltaSize = 0; // points, points per second
        float rotation = 0, deltaRotation = 0; // degrees clockwise, per second
        float timeToLive = 0;                  // seconds left
        // Gravity mode.
        Vec2 velocity;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        float angle = 0, degreesPerSecond = 0; // degrees
        float radius = 0, deltaRadius = 0;     // points, points per second
    };

    /// A system from a pack .plist file (resolved through Files). A missing or bad file logs one line
    /// "particle: cannot read "X.plist": why" and gives an empty system. Autoreleased; never null.
    static ParticleSystem* create(const std::string& plistFile);
    /// A system from a description already in memory. Autoreleased; never null.
    static ParticleSystem* createWithDescription(const ParticleDescription& description);
    ParticleSystem();
    ~ParticleSystem() override;
    bool initWithFile(const std::string& plistFile);
    bool initWithDescription(const ParticleDescription& description);

    /// The file name the system was made from ("" when made from a description in memory).
    const std::string& plistFile() const { return plistFile_; }
    const ParticleDescription& description() const { return desc_; }

    // --- emission ----------------------------------------------------------------------------------
    /// Seconds the emitter emits, counted from its start; negative means forever.
    void setDuration(float seconds) { duration_ = seconds; }
    float duration() const { return duration_; }
    /// Particles per second.
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float emissionRate() const { return emissionRate_; }
    /// Size of the particle pool (no more particles than this live at once).
    unsigned totalParticles() const { return totalParticles_; }
    /// Particles alive now.
    unsigned particleCount() const { return unsigned(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds since the emitter started (or was reset).
    float elapsed() const { return elapsed_; }
    /// Whether the emitter still emits.
    bool isActive() const { return active_; }
    /// Not emitting and no particle left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    /// Stops emitting; live particles finish their lives.
    void stopSystem();
    /// Starts again from nothing: no particles, emitting, elapsed 0.
    void resetSystem();
    /// When true the system removes itself from its parent once finished.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType positionType() const { return positionType_; }

    // --- look --------------------------------------------------------------------------------------
    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    /// The particle picture (null or empty: particles move but are not drawn).
    Texture* texture() const { return texture_.get(); }
    void setTexture(Texture* t) { texture_ = t; }

    /// Steps emission and every particle by dt seconds (the scheduler calls it every frame).
    void update(float dt) override;
    void onEnter() override;
    void draw(DrawList& list, const AffineTransform& world, uint8_t parentOpacity) const override;
    const char* typeName() const override { return "Particle"; }

private:
    void emit(const AffineTransform& nodeToWorld);
    void step(Particle& p, float dt) const;

    ParticleDescription desc_;
    std::string plistFile_;
    std::vector<Particle> particles_;
    RefPtr<Texture> texture_;
    BlendFunc blend_;
    PositionType positionType_ = PositionType::Free;
    unsigned totalParticles_ = 0;
    float duration_ = -1;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = false;
    bool autoRemove_ = false;
};

} // namespace fl
