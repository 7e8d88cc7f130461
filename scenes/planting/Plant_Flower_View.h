// Plant_Flower_View: the flower planting job. The child tears the seed bag open with a swipe over its
// strip, taps the bag to pour four seeds into the bed, waters the bed with the watering can until the
// chosen flowers (`Flower_Type`, 1 to 5) have grown out of their leaves, and picks every flower into
// the basket with a tap. Birds cross the sky meanwhile; the flowers of variety 5 wear faces that
// change their expression. When the last flower is in and the finger lifted, sparkles fly over the
// basket and the level-complete screen opens; its level-list button leads back to the variety choice.
// The frame (back-to-levels button, back key, level-complete screen) is SceneFrame's, with the planting
// jobs' big stars and way back to the variety choice (PlantingGame); the garden, the birds, faces,
// arrow, basket, bag and growth steps are the planting room's (PlantingMotion).
// Positions and per-variety values are tables in Plant_Flower_View.cpp.
// Depends on scenes/frame (JobMotion), scenes/planting (PlantingGame, PlantingMotion), the toolkit and
// the game state.
#pragma once

#include "scenes/planting/PlantingGame.h"
#include "scenes/planting/PlantingMotion.h"

#include <array>

class ZAVImage;
class ZAVParticle;

class Plant_Flower_View : public PlantingGame<Plant_Flower_View> {
public:
    static constexpr const char* kClassName = "Plant_Flower_View";
    static constexpr int kMaxFlowers = 17;
    static constexpr int kSeedCount = 4;

    /// One variety's leaves, flowers, their places and its bloom (table in the .cpp).
    struct Variety;

    /// The job's stages, in order.
    enum Stage { TearBag = 1, TapBag = 2, SeedsFalling = 3, Watering = 4, Picking = 5, Done = 6 };

    /// The seeds fall out of the tilted bag; the bag leaves, the can comes in and the hint shows it.
    void Pour_Seeds();
    /// The can has arrived: watering may start.
    void Pour_Water();
    /// Builds the leaves and flowers of `Flower_Type` (none for a value outside 1 to 5).
    void Plant_FLower();
    void Plant_Flower1();
    void Plant_Flower2();
    void Plant_Flower3();
    void Plant_Flower4();
    void Plant_Flower5();
    /// Two birds across the sky (now and every 10 s).
    void Create_Birds(float dt);
    /// Variety 5: the seven mouths change by the expression table (every 2 s).
    void Random_Expression(float dt);
    /// In the picking stage the bloom and the flowers' dance; once all are picked, the sparkles over
    /// the basket and, 1.5 s later, the level-complete screen.
    void Flower_Done_Animation(float dt);
    /// A tap in the picking stage: the first unpicked flower under the finger flies into the basket.
    void Pluck_Flower();

    // --- read-outs of the job's state --------------------------------------------------------------
    int stage() const { return stage_; }
    /// 1 until the tear sound has played, then 2.
    int bagTorn() const { return bagTorn_; }
    /// 0 growing, 1 complete, 2 handled (the picking has started).
    int growthComplete() const { return growth_; }
    int picked() const { return picked_; }
    /// The variety built (0 for a `Flower_Type` outside 1 to 5) and its number of flowers.
    int variety() const { return variety_; }
    int flowerCount() const { return flowerCount_; }
    ZAVImage* leaves() const { return leaves_; }
    ZAVImage* flower(int i) const { return i >= 1 && i <= flowerCount_ ? flowers_[size_t(i - 1)] : nullptr; }
    ZAVImage* mouth(int i) const { return i >= 1 && i <= kMaxFlowers ? faces_[size_t(i - 1)].mouth : nullptr; }
    ZAVImage* eyes(int i) const { return i >= 1 && i <= kMaxFlowers ? faces_[size_t(i - 1)].eyes : nullptr; }
    ZAVImage* wateringCan() const { return can_; }
    ZAVImage* wateringProbe() const { return probe_; }
    ZAVImage* seed(int k) const { return k >= 1 && k <= kSeedCount ? seeds_[size_t(k - 1)] : nullptr; }
    ZAVImage* handHint() const { return hand_; }
    ZAVImage* basket() const { return basket_; }
    ZAVImage* bag() const { return bag_.bag; }
    ZAVImage* bagStrip() const { return bag_.strip; }
    /// Where flower i lands in the basket (design points).
    fl::Vec2 landingPoint(int i) const;
    /// The play id of the watering loop now playing (0 if none).
    unsigned wateringSound() const { return wateringSound_; }

protected:
    bool build() override;
    void onTouchBegan(fl::Vec2 p) override;
    void onTouchMoved(fl::Vec2 p) override;
    void onTouchEnded(fl::Vec2 p) override;

private:
    /// Builds the leaves, the flowers and (variety 5) their faces of variety 1 to 5.
    void plantVariety(int number);
    void water();
    void startPicking();
    void stopWatering();

    PlantingScenery garden_;
    std::array<ZAVImage*, kSeedCount> seeds_{};
    SeedBag bag_;
    ZAVImage* arrow_ = nullptr;
    ZAVImage* basket_ = nullptr;
    ZAVImage* leaves_ = nullptr;
    std::array<ZAVImage*, kMaxFlowers> flowers_{};
    std::array<Face, kMaxFlowers> faces_{};
    ZAVImage* can_ = nullptr;
    ZAVParticle* spray_ = nullptr;
    ZAVImage* probe_ = nullptr;
    ZAVImage* hand_ = nullptr;

    int stage_ = TearBag;
    int bagTorn_ = 1;
    int growth_ = 0;
    int picked_ = 0;
    int variety_ = 0;
    int flowerCount_ = 0;
    unsigned wateringSound_ = 0;
};
