// Plant_Vegetable_View: the vegetable job of the planting level, one scene for the six vegetables of
// `Veg_Type`. Kinds 1-4 (beetroot, carrot, onion, cabbage) and 6 (corn) are the sowing flow: the
// hammer digs seven holes (corn: three) through its probe, the arrow leading hole to hole; the seed
// bag slides in, is torn open and pours four seeds into each hole; the spray can comes up and the
// vegetables grow per hole under its spray box; a basket hops in and each vegetable is pulled up
// into it. Kind 5 (tomatoes) is the dig -> pile -> plant -> refill flow with a sapling whose leaves
// and four tomatoes grow under the spray, and the tomatoes are pulled down. Every kind but the
// cabbage has faces that change expression every second. The frame around the play (back-to-levels
// button, back key, level-complete screen) is SceneFrame's.
// Positions, timings and the per-kind values are tables in Plant_Vegetable_View.cpp.
// Depends on scenes/frame (JobMotion), scenes/planting (PlantingGame, PlantingMotion, DigPlantFlow),
// the toolkit and app/GameState.
#pragma once

#include "scenes/planting/DigPlantFlow.h"
#include "scenes/planting/PlantingGame.h"
#include "scenes/planting/PlantingMotion.h"

#include <array>

class ZAVImage;
class ZAVParticle;

class Plant_Vegetable_View : public PlantingGame<Plant_Vegetable_View> {
public:
    static constexpr const char* kClassName = "Plant_Vegetable_View";
    static constexpr int kMaxHoles = 7;
    static constexpr int kMaxSeeds = 4 * kMaxHoles;
    static constexpr int kCornCount = 5;
    static constexpr int kTomatoCount = 4;
    static constexpr int kLeafCount = 8;
    static constexpr int kMaxFaces = kMaxHoles;

    // --- the scene's own timers and action ends ----------------------------------------------------
    /// "2) Dig the hole please.m4a", once, 0.9 s after creation.
    void sound(float dt);
    /// The kinds' set-up methods: the vegetables (or corn plants and cobs, or the tomato plant) and
    /// their faces; called once during creation by kind.
    void vegetableBeat();
    void vegetablecarrot();
    void vegetableOnion();
    void vegetableCabbage();
    void vegetableTomato();
    void vegetableCorn();
    /// Every second: the faces switch between happy, normal and weird by the kind's table.
    void Random_Expression(float dt);
    /// At the end of the bag's tilt: four seeds fall into the next hole and the bag moves on.
    void Pour_Seeds();
    /// At the end of the bag's move after a pour: the bag can be tapped again.
    void Pour_Seeds_timer();
    /// Two birds across the sky (now and every 10 s).
    void Create_Birds(float dt);
    /// 3 s after the harvest completes: thanks, particles, the board 1 s later.
    void vegeDoneMethod(float dt);

    // --- read-outs of the job's state --------------------------------------------------------------
    int kind() const { return kind_; }
    /// The planting stage (the tomato flow's is its dig-and-plant machine's).
    int stage() const { return kind_ == 5 ? flow_.stage : stage_; }
    int hammerState() const { return kind_ == 5 ? flow_.hammerState : hammerState_; }
    int digCount() const { return flow_.digCount; }
    int pourCount() const { return pourCounter_; }
    bool wateringAllowed() const { return wateringAllowed_ == 1; }
    /// Holes of the kind (0 for the tomato and for a kind outside 1-6).
    int holeCount() const;
    /// Whether the kind is one the scene knows (1-6).
    bool knownKind() const { return kind_ >= 1 && kind_ <= 6; }
    /// Vegetable i (1-7) has grown full / its burst has played (i of the corns and tomatoes too).
    bool grown(int i) const { return grown_[i - 1] == 1; }
    bool burstShown(int i) const { return burstShown_[i - 1] == 1; }
    /// Whether the spray can may be taken up now (after the last pour or the refill, until the
    /// harvest).
    bool canInUse() const;
    /// The tomato flow's dig-and-plant machine (sand hole, pieces and targets).
    const DigPlantFlow& digPlantFlow() const { return flow_; }

    // --- sprites, for tests and the player (1-based; null where the kind has none) -----------------
    ZAVImage* holeBack(int i) const { return holeBack_[i - 1]; }
    ZAVImage* holeFront(int i) const { return holeFront_[i - 1]; }
    ZAVImage* seed(int i) const { return seed_[i - 1]; }
    /// Vegetable i (kinds 1-4), corn plant i (kind 6).
    ZAVImage* vegetable(int i) const { return vegetable_[i - 1]; }
    ZAVImage* corn(int i) const { return corn_[i - 1]; }
    ZAVImage* tomato(int i) const { return tomato_[i - 1]; }
    ZAVImage* leaf(int i) const { return leaf_[i - 1]; }
    ZAVImage* face(int i) const { return faces_[i - 1].mouth; }
    ZAVImage* eyes(int i) const { return faces_[i - 1].eyes; }
    /// What the child picks: vegetables (kinds 1-4), corns (6), tomatoes (5).
    ZAVImage* produce(int i) const;
    int produceCount() const;
    ZAVImage* hammer() const { return hammer_; }
    ZAVImage* probe() const { return probe_; }
    ZAVImage* arrow() const { return arrow_; }
    ZAVImage* sprayCan() const { return sprayCan_; }
    ZAVImage* sprayBox() const { return sprayBox_; }
    ZAVImage* basket() const { return basket_; }
    ZAVImage* bag() const { return bag_.bag; }
    ZAVImage* flap() const { return bag_.strip; }
    ZAVImage* hand() const { return hand_; }
    ZAVImage* sapling() const { return sapling_; }

protected:
    void earlyHostRequests() override { demoClass::mainScreenFalse(); }
    bool build() override;
    void onTouchBegan(fl::Vec2 p) override;
    void onTouchMoved(fl::Vec2 p) override;
    void onTouchEnded(fl::Vec2 p) override;

private:
    void placeCommonSprites();
    void placeHoles();
    void placeSeedsAndBag();
    void placeTomatoPit();
    void addFaces(int count, ZAVImage* const* bodies);
    /// Sowing flow (kinds 1-4 and 6).
    void sowingTouchDown(fl::Vec2 p);
    void digHole(int i);
    /// Whether the drag event ends here (a spray drag above the can's ceiling).
    bool sowingSpray(fl::Vec2 p);
    void sowingHarvestEntry();
    void pickSown(fl::Vec2 p);
    void sowingTouchUp();
    /// Tomato flow (kind 5).
    void tomatoTouchDown(fl::Vec2 p);
    void tomatoDrag(fl::Vec2 p);
    void tomatoTouchUp();
    void growTomato();
    void tomatoHarvestEntry();
    void pickTomatoes(fl::Vec2 p);
    /// Shared by both flows.
    void sprayAt(fl::Vec2 p);
    void canDown(float y, float seconds);
    void stopWatering();
    void ripenProduce(int i, ZAVImage* body, const RipeRow& row);
    /// The harvest begins: the can sinks, the hand shows the way from `hintAt`, the basket hops in.
    void beginHarvest(fl::Vec2 hintAt, const HandStroke& hint, const BasketHops& hops);
    void finishHarvest();

    int kind_ = 0;
    int stage_ = 1;
    int hammerState_ = 1;
    int pourCounter_ = 0;
    int wateringAllowed_ = 1;
    unsigned wateringSound_ = 0;
    bool harvestBegun_ = false;
    std::array<int, kMaxHoles> grown_{};
    std::array<int, kMaxHoles> burstShown_{};
    float touchDownY_ = 0;

    PlantingScenery scenery_;
    ZAVImage* hand_ = nullptr;
    ZAVImage* probe_ = nullptr;
    ZAVImage* hammer_ = nullptr;
    ZAVImage* arrow_ = nullptr;
    ZAVParticle* sprayParticle_ = nullptr;
    ZAVImage* sprayCan_ = nullptr;
    ZAVImage* sprayBox_ = nullptr;
    ZAVImage* basket_ = nullptr;
    std::array<ZAVImage*, kMaxHoles> holeBack_{};
    std::array<ZAVImage*, kMaxHoles> holeFront_{};
    std::array<ZAVImage*, kMaxSeeds> seed_{};
    SeedBag bag_;
    std::array<ZAVImage*, kMaxHoles> vegetable_{};
    std::array<ZAVImage*, kCornCount> corn_{};
    std::array<Face, kMaxFaces> faces_{};
    std::array<ZAVImage*, kMaxFaces> mouths_{}; // the faces' mouths, for the expression changes
    // tomato flow
    DigPlantFlow flow_;
    ZAVImage* sapling_ = nullptr;
    std::array<ZAVImage*, kLeafCount> leaf_{};
    std::array<ZAVImage*, kTomatoCount> tomato_{};
};
