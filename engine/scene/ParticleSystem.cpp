// ParticleSystem: emission, the two motion modes and the particle quads.
#include "engine/scene/ParticleSystem.h"

#include "engine/base/Random.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace fl {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kRad = kPi / 180.0f;

float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// A base value spread by variance x a uniform number in [-1, 1].
float spread(float base, float variance) {
    // Consumes one random number per call even when variance is 0, so setting a variance to zero
    // does not shift the later values of a seeded run. A base of 10 with variance 2 lands between
    // 8 and 12.
    return base + variance * Random::minusOneToOne();
}

// Each channel has its own statement so the random numbers are taken in the order r, g, b, a.
Color4F spreadColour(const Color4F& base, const Color4F& variance) {
    Color4F c;
    c.r = clamp01(spread(base.r, variance.r));
    c.g = clamp01(spread(base.g, variance.g));
    c.b = clamp01(spread(base.b, variance.b));
    c.a = clamp01(spread(base.a, variance.a));
    return c;
}

// Clamps before scaling because a stepped colour can drift just outside 0 to 1, and the cast would
// wrap it. 0.5 gives 127.5, which rounds to 128.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    p->initWithFile(plistFile);
    p->autorelease();
    return p;
}

ParticleSystem* ParticleSystem::createWithDescription(const ParticleDescription& description) {
    auto* p = new ParticleSystem();
    p->initWithDescription(description);
    p->autorelease();
    return p;
}

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    // This call also sets plistFile_ from the description, so the requested name must be stored
    // after it.
    initWithDescription(ParticleDescription::load(plistFile));
    plistFile_ = plistFile;
    return true;
}

bool ParticleSystem::initWithDescription(const ParticleDescription& description) {
    desc_ = description;
    plistFile_ = description.file;
    // The clamp comes before the cast because a negative count turned unsigned would become a pool
    // of billions. An invalid description gets a pool of 0, which keeps active_ false below.
    totalParticles_ = desc_.valid ? unsigned(std::max(0, desc_.maxParticles)) : 0u;
    particles_.clear();
    particles_.reserve(std::min(totalParticles_, 1024u)); // huge pools grow only as they fill
    duration_ = desc_.duration;
    emissionRate_ = desc_.emissionRate();
    texture_ = desc_.texture;
    blend_ = desc_.blend;
    emitCounter_ = 0;
    elapsed_ = 0;
    active_ = desc_.valid && totalParticles_ > 0;
    return true;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

// Rate, duration, texture and blend keep whatever the setters last gave them; only the running
// state starts over.
void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = desc_.valid && totalParticles_ > 0;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::emit(const AffineTransform& nodeToWorld) {
    const ParticleDescription& d = desc_;
    Particle p;
    // The draws come in one fixed order so that a seeded run repeats exactly.
    float life = std::max(0.0f, spread(d.lifespan, d.lifespanVariance));
    p.timeToLive = life;
    // Turns a total change over the life into a change per second. A zero life gives zero rates
    // instead of a division by zero, and the next update removes that particle.
    float perSecond = life > 0 ? 1.0f / life : 0.0f;

    Vec2 centre(spread(d.sourcePosition.x, d.sourcePositionVariance.x),
                spread(d.sourcePosition.y, d.sourcePositionVariance.y));
    p.pos = centre;

    Color4F start = spreadColour(d.startColor, d.startColorVariance);
    Color4F end = spreadColour(d.finishColor, d.finishColorVariance);
    p.color = start;
    p.deltaColor = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond,
                    (end.b - start.b) * perSecond, (end.a - start.a) * perSecond};

    float startSize = std::max(0.0f, spread(d.startSize, d.startSizeVariance));
    // A negative finish size means the particle keeps its start size. That branch takes no random
    // number, so the sign of finishSize affects every later draw of a seeded run.
    float endSize = d.finishSize < 0 ? startSize : std::max(0.0f, spread(d.finishSize, d.finishSizeVariance));
    p.size = startSize;
    p.deltaSize = (endSize - startSize) * perSecond;

    float startSpin = spread(d.rotationStart, d.rotationStartVariance);
    float endSpin = spread(d.rotationEnd, d.rotationEndVariance);
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * perSecond;

    p.spawnWorld = nodeToWorld.apply({0, 0});
    p.centre = centre;
    float angle = spread(d.angle, d.angleVariance);

    if (d.mode == ParticleDescription::Mode::Gravity) {
        float speed = spread(d.speed, d.speedVariance);
        p.velocity = Vec2(std::cos(angle * kRad), std::sin(angle * kRad)) * speed;
        p.radialAccel = spread(d.radialAcceleration, d.radialAccelVariance);
        p.tangentialAccel = spread(d.tangentialAcceleration, d.tangentialAccelVariance);
        // The minus converts atan2's anticlockwise angle to the clockwise degrees used here: a
        // velocity straight up (0, 1) gives -90.
        if (d.rotationIsDir) p.rotation = -std::atan2(p.velocity.y, p.velocity.x) / kRad;
    } else {
        float startRadius = spread(d.maxRadius, d.maxRadiusVariance);
        float endRadius = spread(d.minRadius, d.minRadiusVariance);
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * perSecond;
        p.angle = angle;
        p.degreesPerSecond = spread(d.rotatePerSecond, d.rotatePerSecondVariance);
        // The offset is subtracted, so angle 0 with radius 50 starts 50 points to the left of the
        // centre. step() uses the same formula, which avoids a jump on the first step.
        p.pos = centre + Vec2(-std::cos(angle * kRad) * startRadius, -std::sin(angle * kRad) * startRadius);
    }
    particles_.push_back(p);
}

void ParticleSystem::step(Particle& p, float dt) const {
    const ParticleDescription& d = desc_;
    if (d.mode == ParticleDescription::Mode::Gravity) {
        Vec2 out = p.pos - p.centre;
        float len = out.length();
        // A particle still exactly on its centre has no outward direction, so only gravity moves
        // it until it leaves that point.
        Vec2 radial = len > 0 ? out * (1.0f / len) : Vec2();
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + d.gravity;
        // Velocity changes before position, so the new speed already counts in this step: from
        // rest, an acceleration of -100 over 0.1 s gives speed -10 and a move of -1.
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
        if (d.rotationIsDir)
            p.rotation = -std::atan2(p.velocity.y, p.velocity.x) / kRad;
        else
            p.rotation += p.deltaRotation * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = p.centre + Vec2(-std::cos(p.angle * kRad) * p.radius, -std::sin(p.angle * kRad) * p.radius);
        p.rotation += p.deltaRotation * dt;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
}

void ParticleSystem::update(float dt) {
    if (dt < 0) dt = 0;
    // Age and move the particles already alive; the dead leave the pool (the last one takes the slot).
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 1e-5f) { // a life that ends on a frame boundary ends there, despite float drift
            step(p, dt);
            ++i;
        } else {
            // The index stays put after a removal, so the particle moved into this slot is still
            // aged in this frame. Removal therefore changes the drawing order.
            if (i + 1 != particles_.size()) particles_[i] = particles_.back();
            particles_.pop_back();
        }
    }

    if (active_) {
        if (emissionRate_ > 0) {
            float period = 1.0f / emissionRate_;
            float tolerance = period * 1e-3f; // float drift of the summed frame times
            // No time builds up while the pool is full, so a freed slot is not followed by a burst
            // of overdue particles.
            if (particles_.size() < totalParticles_) emitCounter_ += dt;
            if (emitCounter_ >= period - tolerance && particles_.size() < totalParticles_) {
                AffineTransform w = nodeToWorldTransform();
                // One long frame can owe several particles: at 60 per second, a dt of 0.05 emits
                // three, all from the same emitter transform. They are first stepped in the next
                // update.
                while (particles_.size() < totalParticles_ && emitCounter_ >= period - tolerance) {
                    emit(w);
                    emitCounter_ -= period;
                }
            }
            // The tolerance can let a particle out slightly early and leave a tiny negative
            // remainder, which is dropped here.
            if (emitCounter_ < 0) emitCounter_ = 0;
        }
        elapsed_ += dt;
        // Checked after emission, so the last frame still emits and a duration of 0 gives one
        // frame of emission. A negative duration never stops.
        if (duration_ >= 0 && elapsed_ >= duration_ - 1e-4f) stopSystem();
    }

    // Waits for the last live particle as well as the end of emission. A system that was never
    // active is removed on its first update.
    if (autoRemove_ && isFinished() && parent()) {
        // Keep this node alive to the frame's end: the scheduler is still walking its updates.
        retain();
        autorelease();
        removeFromParent(true);
    }
}

void ParticleSystem::draw(DrawList& list, const AffineTransform& world, uint8_t parentOpacity) const {
    if (particles_.empty() || !texture_ || texture_->empty()) return;
    float alphaScale = float(opacity_) * float(parentOpacity) / (255.0f * 255.0f);
    // Free particles stay where they were emitted in the world: undo the emitter's move since then.
    bool free = positionType_ == PositionType::Free;
    AffineTransform toNode;
    Vec2 here;
    if (free) {
        AffineTransform nw = nodeToWorldTransform();
        here = nw.apply({0, 0});
        // The world offset goes back through the inverse because addQuad applies the world
        // transform again: an emitter scaled by 2 that moved 10 right shifts the particle by -5 in
        // node space, which is -10 on screen.
        toNode = nw.inverse();
        toNode.tx = toNode.ty = 0; // directions only
    }
    const Rect uv(0, 0, 1, 1);
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        Vec2 pos = p.pos;
        if (free) pos += toNode.apply(p.spawnWorld - here);
        float c = std::cos(p.rotation * kRad), s = std::sin(p.rotation * kRad);
        AffineTransform local{c, -s, s, c, pos.x, pos.y}; // clockwise spin about the particle's centre
        float half = p.size * 0.5f;
        Color4B colour{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b),
                       toByte(clamp01(p.color.a) * alphaScale)};
        list.addQuad(texture_.get(), world * local, Rect(-half, -half, p.size, p.size), uv, colour, blend_);
    }
}

} // namespace fl
