// DigPlantFlow: the dig -> pile -> plant -> refill stage machine over a job's row.
#include "scenes/planting/DigPlantFlow.h"

#include "scenes/frame/JobMotion.h"
#include "scenes/planting/PlantingMotion.h"

#include "app/ScreenUnits.h"
#include "engine/media/SoundPlayer.h"
#include "toolkit/ZAVImage.h"
#include "toolkit/ZAVParticle.h"

namespace {

// --- what both jobs share (design points unless said otherwise) ----------------------------------------

constexpr fl::Vec2 kHole = {519, 195}; // hole, pieces and targets are made here
constexpr fl::Vec2 kPileOutOfReach = {254000, 160000};
constexpr fl::Vec2 kPile = {254, 160};         // where the first dig puts the pile target
constexpr fl::Vec2 kArrowHome = {513, 320};    // after a piece reached the pile, after the last refill
constexpr fl::Vec2 kArrowToPile = {450, 320};  // while the hammer is taken to the pile
constexpr fl::Vec2 kSaplingWaits = {788, 299}; // where the sapling slides in to
constexpr fl::Vec2 kHammerBack = {810, 373};   // where the hammer comes back once the sapling is planted
constexpr float kHammerY = 373;
constexpr float kHammerGoneX = 1200;
constexpr fl::Vec2 kProbeParked = {100000000, 100000000}; // window points
constexpr int kHoleZ = 1, kHeldHammerZ = 4, kRefillHammerZ = 5, kDustZ = 50;

// One row per dig (stages 1, 3, 5) and per refill (stages 9, 11, 13).
struct DigStep {
    int stage, piece, digsBefore, next, hammerZ;
};
constexpr DigStep kDigs[] = {{1, 3, 0, 2, 3}, {3, 2, 1, 4, 4}, {5, 1, 2, 6, 5}};
struct RefillStep {
    int stage, piece, next, pieceZ;
};
constexpr RefillStep kRefills[] = {{9, 1, 10, 2}, {11, 2, 12, 3}, {13, 3, 0 /* the row's end */, 4}};
// Stages where the hammer is taken back to the pile: 8 (tested before the refills) and 10, 12 (after).
struct PileStep {
    int stage, next, hammerZ; // hammerZ -1: unchanged
    bool afterRefill;
};
constexpr PileStep kToPile[] = {{8, 9, -1, false}, {10, 11, 3, true}, {12, 13, 2, true}};

bool meets(const ZAVImage* a, const ZAVImage* b) {
    return a && b && a->boundingBox().intersectsRect(b->boundingBox());
}
void reorder(fl::Node* n, int z) {
    if (n && n->parent()) n->parent()->reorderChild(n, z);
}
/// Every bob of this flow shows the arrow at full size, even one that cut its first growing short.
void bob(ZAVImage* arrow, fl::Vec2 at) {
    if (!arrow) return;
    bobArrow(arrow, at);
    arrow->applyScale(DESIGN_SCALE);
}
} // namespace

void DigPlantFlow::build(fl::Node* scene, const DigPlantRow& row) {
    row_ = row;
    scene_ = scene;
    auto add = [&](const char* picture, fl::Vec2 at, float factor, int z) {
        return addImageAt(scene, picture, at, factor, z, true);
    };
    hole_ = add("Sand_Hole.png", kHole, 1, kHoleZ);
    pieces_[2] = add("Sand_Part3.png", kHole, 1, 3);
    pieces_[1] = add("Sand_Part2.png", kHole, 1, 4);
    pieces_[0] = add("Sand_Part1.png", kHole, 1, 5);
    digTarget_ = add("seed1.png", kHole, row.digTargetScale, row.digTargetZ);
    pileTarget_ = add("seed1.png", kPileOutOfReach, row.pileTargetScale, row.pileTargetZ);
    fillTarget_ = add("seed1.png", kHole, row.fillTargetScale, row.fillTargetZ);
}

void DigPlantFlow::attach(const Tools& tools) {
    tools_ = tools;
}

void DigPlantFlow::setSapling(ZAVImage* sapling) {
    sapling_ = sapling;
}

bool DigPlantFlow::finished() const {
    return left_;
}

// --- touches ------------------------------------------------------------------------------------------

bool DigPlantFlow::takeHammer(fl::Vec2 p) {
    if (!tools_.hammer || !tools_.hammer->boundingBox().containsPoint(p)) return false;
    fl::SoundPlayer::instance().playEffect("item_select.m4a");
    tools_.hammer->stopAllActions(); // a hammer taken mid-move stays on the finger
    hammerState = 1;
    return true;
}

bool DigPlantFlow::touchSapling(fl::Vec2 p) {
    if (stage != kPlantStage || !sapling_ || !sapling_->boundingBox().containsPoint(p)) return false;
    fl::SoundPlayer::instance().playEffect("item_select.m4a");
    return true;
}

bool DigPlantFlow::touchMoved(fl::Vec2 p) {
    bool park = false;
    if (hammerState == 1 && tools_.hammer) {
        park = true;
        tools_.hammer->stopAllActions();
        tools_.hammer->applyPosition(p.x, p.y);
        const fl::Vec2 probe = designOffset(p, row_.probeOffset);
        if (tools_.probe) tools_.probe->applyPosition(probe.x, probe.y);
    }
    if (row_.parksOnEveryDrag && stage >= kFirstStage && stage <= kLastRefillStage) park = true;

    park |= dig(p);
    if ((stage == 2 || stage == 4) && p.x > row_.gateX * POSX) stage += 1;
    park |= plant(p);
    park |= toPile(false);
    park |= refill(p);
    park |= toPile(true);
    return park;
}

bool DigPlantFlow::toPile(bool afterRefill) {
    for (const PileStep& s : kToPile) {
        if (stage != s.stage || s.afterRefill != afterRefill) continue;
        if (meets(tools_.probe, pileTarget_)) {
            stage = s.next;
            if (s.hammerZ >= 0) reorder(tools_.hammer, s.hammerZ);
            bob(tools_.arrow, kArrowToPile);
        }
        return true;
    }
    return false;
}

bool DigPlantFlow::dig(fl::Vec2 p) {
    for (const DigStep& d : kDigs) {
        if (stage != d.stage) continue;
        ZAVImage* piece = carry(d.piece, p);
        if (meets(tools_.probe, digTarget_)) {
            if (digCount == d.digsBefore) {
                if (d.stage == kFirstStage) pileTarget_->applyPosition(kPile.x * POSX, kPile.y * POSY);
                digCount = d.digsBefore + 1;
                fl::SoundPlayer::instance().playEffect("Dig.m4a");
                dust();
            }
            piece->applyHidden(false);
            hole_->applyHidden(false);
            bob(tools_.arrow, row_.digArrow);
        }
        // The pile takes a piece only once it was dug.
        if (digCount > d.digsBefore && meets(pileTarget_, tools_.probe)) {
            piece->applyPosition(pileTarget_->fetchPositionX(), pileTarget_->fetchPositionY());
            stage = d.next;
            reorder(tools_.hammer, d.hammerZ);
            bob(tools_.arrow, kArrowHome);
            if (d.next == 6) {
                sendHammer(kHammerGoneX, 1);
                hammerState = 2;
            }
        }
        return true;
    }
    return false;
}

ZAVImage* DigPlantFlow::carry(int n, fl::Vec2 p) {
    ZAVImage* piece = pieces_[n - 1];
    const fl::Vec2 carried = designOffset(p, row_.carryOffset);
    piece->applyPosition(carried.x, carried.y);
    return piece;
}

bool DigPlantFlow::plant(fl::Vec2 p) {
    if (stage != kPlantStage) return false;
    if (tools_.arrow) tools_.arrow->applyScale(0);
    const fl::Vec2 probe = designOffset(p, row_.plantProbeOffset);
    if (tools_.probe) tools_.probe->applyPosition(probe.x, probe.y);
    if (sapling_) {
        sapling_->stopAllActions(); // its slide-in must not carry it off the finger, or out of the hole
        sapling_->applyPosition(p.x, p.y);
    }
    if (!meets(tools_.probe, digTarget_)) return true;
    stage = kPlantStage + 1;
    if (sapling_) sapling_->applyPosition(row_.planted.x * POSX, row_.planted.y * POSY);
    slideTo(tools_.hammer, kHammerBack, 1, 0.5f);
    bob(tools_.arrow, row_.digArrow);
    if (tools_.probe) tools_.probe->applyPosition(kProbeParked.x, kProbeParked.y);
    return true;
}

bool DigPlantFlow::refill(fl::Vec2 p) {
    for (const RefillStep& r : kRefills) {
        if (stage != r.stage) continue;
        ZAVImage* piece = carry(r.piece, p);
        if (!meets(fillTarget_, tools_.probe)) return true;
        fl::SoundPlayer::instance().playEffect("Dig.m4a");
        piece->applyPosition(digTarget_->fetchPositionX(), digTarget_->fetchPositionY());
        reorder(piece, r.pieceZ);
        if (r.next != 0) {
            stage = r.next;
            reorder(tools_.hammer, kRefillHammerZ);
            bob(tools_.arrow, row_.digArrow);
            return true;
        }
        stage = row_.endStage;
        bob(tools_.arrow, kArrowHome);
        if (row_.endAtTouchUp)
            reorder(tools_.hammer, kRefillHammerZ);
        else
            leave();
        return true;
    }
    return false;
}

void DigPlantFlow::touchEnded(fl::Vec2) {
    if (stage == 6) {
        stage = kPlantStage;
        hammerState = 2;
        reorder(tools_.hammer, kHeldHammerZ);
        sendHammer(row_.hammerAwayX, 1);
        slideTo(sapling_, kSaplingWaits, 1, 0.5f);
        return;
    }
    if (row_.endAtTouchUp && stage == row_.endStage) leave();
}

// --- moves ----------------------------------------------------------------------------------------------

void DigPlantFlow::sendHammer(float x, float seconds) {
    slideTo(tools_.hammer, {x, kHammerY}, seconds);
}

void DigPlantFlow::leave() {
    left_ = true;
    hammerState = 2;
    reorder(tools_.hammer, kHeldHammerZ);
    sendHammer(kHammerGoneX, row_.hammerLeaveSeconds);
    slideTo(tools_.sprayCan, row_.canUp, 1, 0.5f);
}

void DigPlantFlow::dust() {
    // At the dig target, which stands on the hole.
    addBurstAt(scene_, "digging_sand_particale.plist", kHole, kDustZ, row_.dustSeconds);
}
