// DigPlantFlow: the dig -> pile -> plant -> refill stages of the tree and tomato jobs, written once over
// one row of values. The child drags the hammer (its invisible probe hanging at a fixed offset) over
// the marked spot to dig out three sand pieces one by one, carries each to the pile at the left (the
// finger must go back right of a gate between pieces), lifts the finger, drags the sapling that slid
// in until its planting probe meets the hole, then carries the three pieces back, last dug first.
// The ending brings the spray can up: at once, or at the touch-ups that follow the last piece.
//
// The flow owns the sand hole, the three sand pieces and the three invisible targets (it makes them),
// and moves the scene's hammer, probe, arrow, sapling and spray can. It owns the planting stage too;
// the scene reads and writes `stage` for what comes after (spraying, harvest).
//
//   DigPlantFlow flow;                   // a member of the scene
//   flow.build(this, kRow);              // during creation, where the hole and pieces are made
//   flow.attach({hammer, probe, arrow, sprayCan});
//   flow.setSapling(sapling);            // once the plant exists
//   touch-down: flow.takeHammer(p); flow.touchSapling(p);
//   drag:       if (flow.touchMoved(p)) parkBackToLevels();
//   touch-up:   flow.touchEnded(p);
//
// Design points (x, y) are placed at (x POSX, y POSY); offsets added to the finger are design values.
// Depends on the toolkit (images, particles, actions), the sound player and the arrow bob of
// scenes/planting/PlantingMotion.
#pragma once

#include "engine/base/Geometry.h"

#include <array>

class ZAVImage;
namespace fl {
class Node;
}

/// What differs between the jobs that run the flow: one constant row per job (the tree job fills in
/// the planting probe and the planted place per kind).
struct DigPlantRow {
    /// Probe = finger + this while the hammer is held.
    fl::Vec2 probeOffset;
    /// A carried sand piece = finger + this.
    fl::Vec2 carryOffset;
    /// Between two digs the finger must pass right of this x.
    float gateX;
    /// Scales (times POSX, POSY) and depths of the invisible "seed1.png" targets.
    float digTargetScale, pileTargetScale, fillTargetScale;
    int digTargetZ, pileTargetZ, fillTargetZ;
    /// Where the arrow bobs while a piece is dug, once the sapling is planted and after refilling
    /// pieces 1 and 2.
    fl::Vec2 digArrow;
    /// While planting: probe = finger + this, the sapling on the finger.
    fl::Vec2 plantProbeOffset;
    /// Where the sapling stands once its probe met the hole.
    fl::Vec2 planted;
    /// x the hammer leaves to at the touch-up after the third piece reached the pile.
    float hammerAwayX;
    /// How long the dig dust emits (0: as its description says).
    float dustSeconds;

    // --- the ending: after the third piece fell into the hole ------------------------------------
    /// The stage the last refill sets.
    int endStage;
    /// True: every touch-up in endStage sends the hammer off and the can up (the stage stays);
    /// false: the last refill does it at once.
    bool endAtTouchUp;
    /// The hammer's move off to the right, seconds.
    float hammerLeaveSeconds;
    /// Where the spray can rises to (0.5 s wait, 1 s, back-out).
    fl::Vec2 canUp;
    /// True: every drag of the flow's stages parks the back-to-levels menu; false only the drags
    /// that handle the hammer, a sand piece or the sapling.
    bool parksOnEveryDrag;
};

class DigPlantFlow {
public:
    /// The scene's sprites the flow moves; all children of the scene it was built on.
    struct Tools {
        ZAVImage* hammer = nullptr;
        ZAVImage* probe = nullptr;
        ZAVImage* arrow = nullptr;
        ZAVImage* sprayCan = nullptr;
    };

    static constexpr int kPieces = 3;
    /// Stages of the flow: digging 1-6, planting 7-8, refilling 9-13, then row.endStage.
    static constexpr int kFirstStage = 1, kPlantStage = 7, kLastRefillStage = 13;

    /// Makes the sand hole (z 1), the sand pieces 3, 2, 1 (z 3, 4, 5), all hidden at (519, 195), and
    /// the dig, pile and fill targets of the row (the pile target out of reach until the first dig),
    /// as children of `scene`, in that order. Keeps `row` (copied).
    void build(fl::Node* scene, const DigPlantRow& row);
    /// The scene's tools, made by the scene.
    void attach(const Tools& tools);
    /// The sapling that slides in after digging and is planted (null: nothing to plant).
    void setSapling(ZAVImage* sapling);

    // --- touches ---------------------------------------------------------------------------------
    /// Touch-down on the hammer: "item_select.m4a", the hammer follows the finger again (its own move
    /// stops). True if the hammer was touched.
    bool takeHammer(fl::Vec2 p);
    /// Touch-down on the sapling while it waits to be planted: "item_select.m4a". True if so.
    bool touchSapling(fl::Vec2 p);
    /// A drag: the held hammer and its probe follow the finger, then the flow's stage blocks in order
    /// (a stage reached in this event runs its block in this event too). True when the
    /// back-to-levels menu should go out of sight for this drag.
    bool touchMoved(fl::Vec2 p);
    /// A touch-up: after digging the hammer leaves and the sapling slides in; with an ending at
    /// touch-up, the hammer leaves and the spray can rises.
    void touchEnded(fl::Vec2 p);

    // --- state -----------------------------------------------------------------------------------
    /// The planting stage: 1 at the start; the scene sets the stages after the flow's.
    int stage = kFirstStage;
    /// 1 while the hammer and probe follow every drag, 2 released.
    int hammerState = 1;
    /// Sand pieces dug so far (0-3).
    int digCount = 0;
    /// True once the flow has reached its ending (the spray can is on its way up or up).
    bool finished() const;

    ZAVImage* hole() const { return hole_; }
    /// Sand piece n = 1, 2, 3.
    ZAVImage* piece(int n) const { return pieces_.at(n - 1); }
    ZAVImage* digTarget() const { return digTarget_; }
    ZAVImage* pileTarget() const { return pileTarget_; }
    ZAVImage* fillTarget() const { return fillTarget_; }
    const DigPlantRow& row() const { return row_; }

private:
    bool dig(fl::Vec2 p);
    /// Sand piece n on the finger, at the row's carry offset.
    ZAVImage* carry(int n, fl::Vec2 p);
    bool plant(fl::Vec2 p);
    bool toPile(bool afterRefill);
    bool refill(fl::Vec2 p);
    void sendHammer(float x, float seconds);
    void leave();
    void dust();

    DigPlantRow row_{};
    fl::Node* scene_ = nullptr;
    Tools tools_;
    ZAVImage* sapling_ = nullptr;
    ZAVImage* hole_ = nullptr;
    std::array<ZAVImage*, kPieces> pieces_{};
    ZAVImage* digTarget_ = nullptr;
    ZAVImage* pileTarget_ = nullptr;
    ZAVImage* fillTarget_ = nullptr;
    bool left_ = false;
};
