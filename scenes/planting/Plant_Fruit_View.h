// Plant_Fruit_View: the fruit tree job of the planting level, for the tree chosen in `Fruit_Type`
// (1 to 5). The child digs a hole with the hammer and carries the three sand pieces to the pile,
// drags the sapling into the hole, carries the sand back, sprays the hole with the spray can until
// the crown (or leaves, tree, flower) and then the fruits have grown, and pulls each fruit down into
// the basket that hopped in. Then the fruits dance and the level-complete screen follows 5 s later.
// Digging, planting and refilling are DigPlantFlow's; spraying, growth, harvest and the end are the
// scene's own. Positions and per-kind values are tables in Plant_Fruit_View.cpp.
// Depends on scenes/frame (JobMotion), scenes/planting (PlantingGame, DigPlantFlow, PlantingMotion), the
// toolkit and the host bridge.
#pragma once

#include "scenes/planting/DigPlantFlow.h"
#include "scenes/planting/PlantingGame.h"
#include "scenes/planting/PlantingMotion.h"

#include <array>
#include <vector>

class ZAVImage;
namespace fl {
class ParticleSystem;
}

class Plant_Fruit_View : public PlantingGame<Plant_Fruit_View> {
public:
    static constexpr const char* kClassName = "Plant_Fruit_View";
    static constexpr int kMaxFruits = 7;
    /// Stages after the flow's: spraying, the can put down, picking.
    static constexpr int kSprayStage = 15, kPutDownStage = 100, kPickStage = 16;

    /// The spoken prompt to dig, 0.6 s after creation.
    void sound(float dt);
    /// Builds the plant of `Fruit_Type` (any other value builds none).
    void Plant_Fruit();
    void Plant_Fruit1();
    void Plant_Fruit2();
    void Plant_Fruit3();
    void Plant_Fruit4();
    void Plant_Fruit5();
    /// Two birds across the sky (at creation and every 10 s).
    void Create_Birds(float dt);
    /// Every frame until every fruit is full grown: then the grown flag goes to 1.
    void Fruit_Scale_Done(float dt);
    /// 0.5 s into the harvest: the burst, and the fruits start to move.
    void Fruit_Done_Animation(float dt);
    /// 2 s after the last fruit went to the basket: the picking burst, and the board 3 s later.
    void Fruit_Pluck(float dt);

    // --- read-outs of the job's state --------------------------------------------------------------
    int kind() const { return kind_; }
    int plantingStage() const { return flow_.stage; }
    int hammerState() const { return flow_.hammerState; }
    int digCount() const { return flow_.digCount; }
    /// 0 growing, 1 every fruit full grown, 2 the harvest has begun.
    int grownFlag() const { return grown_; }
    int wateringFlag() const { return watering_; }
    /// Fruits of the kind (0 when no plant was built).
    int fruitCount() const { return int(fruits_.size()); }
    /// Fruit n = 1 .. fruitCount().
    ZAVImage* fruit(int n) const { return fruits_.at(n - 1); }
    /// The sapling the child drags (kind 3: the small tree itself).
    ZAVImage* sapling() const { return sapling_; }
    /// The parts that grow before the fruits, in growing order.
    const std::vector<ZAVImage*>& growingParts() const { return growing_; }
    /// Face and eyes of fruit n (kinds 1 and 2; null otherwise).
    ZAVImage* face(int n) const { return n <= int(faces_.size()) ? faces_[n - 1] : nullptr; }
    ZAVImage* eyes(int n) const { return n <= int(eyes_.size()) ? eyes_[n - 1] : nullptr; }
    ZAVImage* sprayCan() const { return sprayCan_; }
    ZAVImage* sprayBox() const { return sprayBox_; }
    const DigPlantFlow& flow() const { return flow_; }
    /// True once the harvest has been entered (it is entered once).
    bool harvestEntered() const { return harvestEntered_; }
    /// True once the completion has run (it runs once).
    bool completed() const { return completed_; }
    /// The hand pointer of the harvest (null before).
    ZAVImage* hand() const { return hand_; }

protected:
    void earlyHostRequests() override { demoClass::mainScreenFalse(); }
    bool build() override;
    void onTouchBegan(fl::Vec2 p) override;
    void onTouchMoved(fl::Vec2 p) override;
    void onTouchEnded(fl::Vec2 p) override;

private:
    void placeSprites();
    void plantKind(int kind);
    /// One spray drag below the ceiling: the can, box and water on the finger, the loop, growth.
    void spray(fl::Vec2 p);
    void growOnce();
    /// Whether the can may be taken now: up for use, before the harvest.
    bool canUsable() const;
    /// The harvest, entered once: the can sinks, the basket hops in, the hand shows the way.
    void beginHarvest();
    void pick(fl::Vec2 p);
    void checkCompletion();
    void complete(int stage, int marked);
    void stopWatering();

    int kind_ = 0;
    DigPlantFlow flow_;

    ZAVImage* arrow_ = nullptr;
    ZAVImage* hammer_ = nullptr;
    ZAVImage* probe_ = nullptr;
    fl::ParticleSystem* water_ = nullptr;
    ZAVImage* sprayCan_ = nullptr;
    ZAVImage* sprayBox_ = nullptr;
    ZAVImage* basket_ = nullptr;
    ZAVImage* hand_ = nullptr;
    PlantingScenery scenery_;

    ZAVImage* sapling_ = nullptr;
    std::vector<ZAVImage*> growing_;
    std::vector<ZAVImage*> fruits_;
    std::vector<ZAVImage*> faces_, eyes_;
    ZAVImage* gate_ = nullptr; // the part whose size opens the fruits' growth

    int grown_ = 0;
    int watering_ = 0;
    unsigned wateringId_ = 0;
    float touchDownY_ = 0;
    bool harvestEntered_ = false;
    bool completed_ = false;
};
