// ZAVParticle: creation of particle systems from description files.
#include "toolkit/ZAVParticle.h"

#include "engine/base/Log.h"

// Loads a particle node from its description file, hands it to the autorelease pool and places it;
// without a parent, the caller must retain it to keep it.
ZAVParticle* ZAVParticle::particleAdd(fl::Node* parent, const std::string& file, float x, float y) {
    auto* particle = new ZAVParticle();
    particle->initWithFile(file);
    particle->autorelease();
    particle->setPosition(x, y);
    if (parent) parent->addChild(particle);
    return particle;
}

void ZAVParticle::particleChange(const std::string& file) {
    FL_ASSERT(false, "ZAVParticle: particle change not implemented.");
}
