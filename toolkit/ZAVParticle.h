// ZAVParticle: the game's particle effect node, an engine particle system with the toolkit's creation
// function and accessors. The system runs as its description file says (duration and emission).
// Depends on engine/scene/ParticleSystem and ZAVNodeAccessors.
#pragma once

#include "engine/scene/ParticleSystem.h"
#include "toolkit/ZAVNodeAccessors.h"

#include <string>

class ZAVParticle : public ZAVNodeAccessors<fl::ParticleSystem> {
public:
    /// A particle system from the description file at (x, y), added to the parent with the default
    /// z-order and tag. A missing or bad file gives a system that emits nothing (and one log line).
    static ZAVParticle* particleAdd(fl::Node* parent, const std::string& file, float x, float y);

    /// Changes nothing: writes the assertion "ZAVParticle: particle change not implemented." to the log.
    void particleChange(const std::string& file);

    /// True hides the system, false shows it (it keeps emitting either way).
    using ZAVNodeAccessors::applyHidden;
    using ZAVNodeAccessors::applyPosition;
    using ZAVNodeAccessors::applyPositionX;
    using ZAVNodeAccessors::applyPositionY;
    using ZAVNodeAccessors::applyRotation;
    using ZAVNodeAccessors::applyScale;
    using ZAVNodeAccessors::applyScaleX;
    using ZAVNodeAccessors::applyScaleY;

    using ZAVNodeAccessors::fetchPosition;
    using ZAVNodeAccessors::fetchPositionX;
    using ZAVNodeAccessors::fetchPositionY;
    using ZAVNodeAccessors::fetchRotation;
    using ZAVNodeAccessors::fetchScale;
    using ZAVNodeAccessors::fetchScaleX;
    using ZAVNodeAccessors::fetchScaleY;
};
