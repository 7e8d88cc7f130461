// PlantingMotion: scenery, birds, faces, arrow, basket, growth, dances and the seed bag.
#include "scenes/planting/PlantingMotion.h"

#include "app/ScreenUnits.h"
#include "engine/base/Random.h"
#include "engine/media/SoundPlayer.h"
#include "toolkit/ZAVActionEffects.h"
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVFrameAnimation.h"
#include "toolkit/ZAVGridEffects.h"
#include "toolkit/ZAVImage.h"
#include "toolkit/ZAVParticle.h"
#include "toolkit/ZAVString.h"

#include <string_view>

namespace {


// Gives each axis its own factor, so the node stretches with the window where
// `applyScale(DESIGN_SCALE)` would scale both axes alike.
void fullScale(fl::Node* n) {
    n->setScaleX(sx());
    n->setScaleY(sy());
}

// --- birds --------------------------------------------------------------------------------------------

struct BirdKind {
    // A pattern with one `%d` for the frame number; sendBirds also fills it with 1 for the bird's
    // first picture.
    const char* frames;
    int last; // frames 1 to last and back down to 1
    fl::Vec2 target;
};
constexpr BirdKind kBirdKinds[2] = {
    {"white_sperrow_%d.png", 10, {-100, 700}},
    {"Blue_Bird%d.png", 7, {-100, 600}},
};
constexpr float kBirdStartX = 1200;
constexpr float kBirdFlap = 0.05f;
constexpr float kBirdFlight = 6;
constexpr int kBirdZ = 15;

// Builds a single up-and-down wing cycle; the caller wraps it in the endless repeat.
fl::Animate* flapOnce(const BirdKind& kind) {
    // Nineteen slots fit the longest cycle, `last` = 10: ten frames up and nine back. A kind with
    // a larger `last` would write past the end, so the array has to grow with the table.
    std::array<int, 2 * 10 - 1> numbers{};
    int n = 0;
    for (int f = 1; f <= kind.last; ++f)
        numbers[n++] = f;
    // Starts one below `last` so that the top frame is not listed twice running. With `last` = 7
    // the list is 1 to 7, then 6 to 1, 13 numbers in all.
    for (int f = kind.last - 1; f >= 1; --f)
        numbers[n++] = f;
    return frameList(kBirdFlap, kind.frames, std::span<const int>(numbers.data(), size_t(n)));
}

// --- the arrow ----------------------------------------------------------------------------------------

constexpr float kBobSeconds = 0.5f;

// Reads the arrow's position once and swings between fixed points around it, so the arrow must be
// in place before the call. `reach` is in window units, not scaled: at y 300 with reach 10 it
// moves to 290, then swings between 310 and 290.
void bob(ZAVImage* arrow, float reach) {
    const fl::Vec2 at = arrow->fetchPosition();
    arrow->applyAction(ZAVRepeatForever::applyRepeatForever(
        ZAVSequence::applySequence(ZAVMoveTo::applyMove(kBobSeconds, at.x, at.y - reach),
                                   ZAVMoveTo::applyMove(kBobSeconds, at.x, at.y + reach), nullptr)));
}

} // namespace

// --- design points -----------------------------------------------------------------------------------

fl::Vec2 designAt(fl::Vec2 design) {
    return {design.x * sx(), design.y * sy()};
}
// `p` is already in window units and only `by` is scaled. With sx() = 2, p.x = 100 and by.x = 10
// give 120.
fl::Vec2 designOffset(fl::Vec2 p, fl::Vec2 by) {
    return {p.x + by.x * sx(), p.y + by.y * sy()};
}

// --- scenery -----------------------------------------------------------------------------------------

const std::array<CloudDrift, 3> kPlantingClouds = {{
    {"Plant_cloud1.png", {1100, 720}, 0, 20},
    {"Plant_cloud2.png", {1300, 580}, 0.5f, 25},
    {"Plant_cloud2.png", {1600, 659}, 1.5f, 30},
}};

PlantingScenery addPlantingScenery(fl::Node* parent, const PlantingSky& row) {
    PlantingScenery g;
    g.sky = addImageAt(parent, "Plant_Sky.png", {512, 386});
    g.rays = addImageAt(parent, "Plant_rays.png", row.rays);
    g.rays->applyAction(turnForever());
    // Runs exactly once per scenery, either before all the clouds or between the second and the
    // third, as `sunAfterSecondCloud` chooses. The place in the adding order decides which clouds
    // can cover the sun.
    auto addSun = [&] {
        g.sun = ZAVImage::imageAdd(parent, "Plant_View_Sun.png", row.sun.x * sx(), row.sun.y * sy());
        g.sun->applyScale(DESIGN_SCALE);
        g.sun->applyAction(turnForever());
    };
    if (!row.sunAfterSecondCloud) addSun();
    for (size_t i = 0; i < g.clouds.size(); ++i) {
        if (row.sunAfterSecondCloud && i == 2) addSun();
        g.clouds[i] = addDriftingCloud(parent, kPlantingClouds[i]);
    }
    g.ground = addImageAt(parent, row.ground, {512, 386});
    if (row.bed) g.bed = addImageAt(parent, row.bed, row.bedAt);
    g.grass = addImageAt(parent, "grass2.png", {512, 40});
    g.grass->applyAction(ZAVRepeatForever::applyRepeatForever(
        ZAVWaves::applyWaves(2, row.grassGrid, row.grassGrid, 1, 2, true, false)));
    return g;
}

// Tests every cloud and the sun instead of stopping at the first hit, so one touch on overlapping
// pictures squashes each of them and plays the sound for each. The result is the number hit, 0 for
// a miss.
int squashTouched(const PlantingScenery& scenery, fl::Vec2 p) {
    int touched = 0;
    auto squash = [&](ZAVImage* node) {
        if (!node || !node->boundingBox().containsPoint(p)) return;
        fl::SoundPlayer::instance().playEffect("cloud_press.m4a");
        ZAVActionEffects::ZAVEntryAction(node, 0.1f, 0, Squash);
        ++touched;
    };
    for (ZAVImage* cloud : scenery.clouds)
        squash(cloud);
    squash(scenery.sun);
    return touched;
}

// --- birds -------------------------------------------------------------------------------------------

void sendBirds(fl::Node* parent) {
    fl::SoundPlayer::instance().playEffect("Sparrow.m4a");
    for (int b = 0; b < 2; ++b) {
        // Each bird draws its kind separately, so both may be of the same kind.
        const BirdKind& kind = kBirdKinds[arc4random() & 1];
        const float y = float(arc4random() % 768);
        // Waits 0 to 7 whole seconds. With the 6 s flight a bird can live up to 13 s, so birds of
        // one call may still be flying when the next call comes 10 s later.
        const float wait = float(arc4random() & 7);
        ZAVImage* bird = addImageAt(parent, ZAVString::stringWithFormat(kind.frames, 1)->fetchstring(),
                                    {kBirdStartX, y}, 1, kBirdZ);
        bird->applyAction(ZAVRepeatForever::applyRepeatForever(flapOnce(kind)));
        // Removed once the flight has taken it out of the window, so the birds do not pile up.
        bird->applyAction(ZAVSequence::applySequence(
            ZAVDelayTime::applyDelayTime(wait),
            ZAVMoveTo::applyMove(kBirdFlight, kind.target.x * sx(), kind.target.y * sy()),
            fl::RemoveSelf::create(), nullptr));
    }
}

// --- faces -------------------------------------------------------------------------------------------

Face addFace(ZAVImage* owner, const FaceRow& row) {
    Face face;
    // A missing owner yields a Face without parts, which revealFace accepts because it checks each
    // part.
    if (!owner) return face;
    const fl::Size size = owner->contentSize();
    // `row.at` is a fraction of the owner's size: on a 200 by 100 picture {0.5, 0.6} becomes {100,
    // 60}. No window factor is applied here, since children inherit the owner's scale.
    const fl::Vec2 at = {size.width * row.at.x, size.height * row.at.y};
    face.mouth = ZAVImage::imageAdd(owner, row.mouth, at.x, at.y);
    face.eyes = ZAVImage::imageAdd(owner, row.eyes, at.x + row.eyesBy.x, at.y + row.eyesBy.y);
    for (ZAVImage* part : {face.mouth, face.eyes}) {
        // Both parts start at scale 0 and stay invisible until revealFace grows them; the eye
        // animation below already runs meanwhile.
        part->applyScale(0);
        if (row.rotation != 0) part->applyRotation(row.rotation);
    }
    face.eyes->applyAction(
        ZAVRepeatForever::applyRepeatForever(frameList(row.eyeSeconds, row.eyeFrames, row.eyeNumbers)));
    return face;
}

void revealFace(const Face& face) {
    for (ZAVImage* part : {face.mouth, face.eyes})
        if (part) part->applyAction(ZAVScaleTo::applyScale(0.3f, 1));
}

// Picks one row at random and reads it letter by letter, letter i for mouth i. For the row "HNW"
// the first mouth turns happy, the second normal, the third weird. Surplus mouths or letters are
// ignored, and another letter leaves its mouth as it is. Returns the row's index, which is also 0
// when the table is empty.
int randomExpression(std::span<ZAVImage* const> mouths, std::span<const char* const> rows,
                     const MouthPictures& pictures) {
    if (rows.empty()) return 0;
    const int r = int(arc4random() % rows.size());
    const std::string_view row = rows[size_t(r)];
    for (size_t i = 0; i < mouths.size() && i < row.size(); ++i) {
        if (!mouths[i]) continue;
        switch (row[i]) {
        case 'H': mouths[i]->imageChange(pictures.happy); break;
        case 'N': mouths[i]->imageChange(pictures.normal); break;
        case 'W': mouths[i]->imageChange(pictures.weird); break;
        default: break;
        }
    }
    return r;
}

// --- the arrow ---------------------------------------------------------------------------------------

ZAVImage* addArrow(fl::Node* parent, fl::Vec2 at, float reach, int z) {
    ZAVImage* arrow = ZAVImage::imageAdd(parent, "Plant_Arrow.png", at.x * sx(), at.y * sy());
    arrow->applyScale(0);
    parent->reorderChild(arrow, z);
    arrow->applyAction(ZAVScaleTo::applyScale(1, DESIGN_SCALE));
    // Has to follow the placing above, because bob takes its centre from the arrow's current
    // position. It runs alongside the one-second scale-up.
    bob(arrow, reach);
    return arrow;
}

void bobArrow(ZAVImage* arrow, fl::Vec2 at, float reach) {
    if (!arrow) return;
    // The old bob has fixed end points and would drag the arrow back to its former place. This
    // also ends the scale-up from addArrow, so an arrow moved within its first second keeps the
    // size it has reached.
    arrow->stopAllActions();
    arrow->applyPosition(at.x * sx(), at.y * sy());
    bob(arrow, reach);
}

// --- the basket --------------------------------------------------------------------------------------

const BasketHops kBasketHopsFromRight = {{{
    {{1000, 121}, 0.5f, 20},
    {{900, 121}, 0.5f, 30},
    {{800, 121}, 0.5f, 20},
}}};

ZAVImage* addBasket(fl::Node* parent, fl::Vec2 at, int z, bool idleSquash) {
    ZAVImage* basket = addImageAt(parent, "basket.png", at, 1, z);
    if (idleSquash) {
        basket->applyAction(ZAVRepeatForever::applyRepeatForever(ZAVSequence::applySequence(
            ZAVDelayTime::applyDelayTime(2), ZAVScaleTo::applyScale(0.5f, sx() * 0.9f, sx()),
            ZAVScaleTo::applyScale(0.5f, sx(), sy()), ZAVScaleTo::applyScale(0.5f, sx(), sx()), nullptr)));
    }
    return basket;
}

// Plays the hops one after another to absolute design points, while the hop heights stay unscaled.
// kBasketHopsFromRight takes 3 x 0.5 = 1.5 s after any wait and ends at x 800.
void hopBasketIn(ZAVImage* basket, const BasketHops& row) {
    if (!basket) return;
    auto* steps = new ZAVArray();
    if (row.wait > 0) steps->setObject(ZAVDelayTime::applyDelayTime(row.wait));
    for (const BasketHop& hop : row.hops)
        steps->setObject(ZAVJumpTo::applyJump(hop.seconds, hop.to.x * sx(), hop.to.y * sy(), hop.height, 1));
    basket->applyAction(ZAVSequence::applyWithArray(steps));
    // Gives up the reference that `new` created, once the sequence has been built from the array.
    steps->release();
}

// --- growing -----------------------------------------------------------------------------------------

bool growStep(fl::Node* part, const GrowStep& row) {
    if (!part) return false;
    const double s = DESIGN_SCALE;
    const double now = part->scaleY();
    const double limit = double(row.limit) * s;
    // Without `belowOnly` a part standing exactly on the limit still takes a step: limit 1 and
    // step 0.1 end at 1.1. Even with it the last step can overshoot, from 0.95 to 1.05, unless
    // snapFrom catches it.
    const bool growing = row.belowOnly ? now < limit : now <= limit;
    if (!growing) return false;
    double next = now + double(row.step) * s;
    // From snapFrom on, the step is replaced by a jump straight to the limit: with snapFrom 0.9
    // and limit 1, a part at 0.92 lands on 1.
    if (row.snapFrom > 0 && now >= double(row.snapFrom) * s) next = limit;
    part->setScale(float(next));
    return true;
}

// Can be called repeatedly for the same part: the mark and the face are applied on each call, the
// burst and its sound only while the caller's `burstShown` is 0. Returns the particle only from
// the call that created it. `part` should be a child of `parent`, as its position is used for the
// burst.
ZAVParticle* ripen(fl::Node* parent, ZAVImage* part, const Face& face, const RipeRow& row, int& burstShown) {
    if (!part) return nullptr;
    // The opacity doubles as the ripeness flag: pullIntoBasket accepts an item only when its
    // opacity equals `rule.ready`, so the two tables must agree. A mark of 0 leaves the opacity
    // alone.
    if (row.mark > 0) part->setOpacity(uint8_t(row.mark));
    revealFace(face);
    if (burstShown || !row.burst) return nullptr;
    burstShown = 1;
    if (row.sound) fl::SoundPlayer::instance().playEffect(row.sound);
    const fl::Vec2 at = part->fetchPosition();
    ZAVParticle* burst = ZAVParticle::particleAdd(parent, row.burst, at.x, at.y + row.burstLift);
    if (burst) {
        fullScale(burst);
        parent->reorderChild(burst, row.burstZ);
    }
    return burst;
}

// --- the seed bag ------------------------------------------------------------------------------------

SeedBag addSeedBag(fl::Node* parent, fl::Vec2 bagAt, fl::Vec2 stripAt, int z, int stripZ) {
    SeedBag b;
    const float s = DESIGN_SCALE;
    b.bag = ZAVImage::imageAdd(parent, "Bag_Close.png", bagAt.x * sx(), bagAt.y * sy());
    b.bag->applyScale(s);
    if (z != 0) parent->reorderChild(b.bag, z);
    b.strip = ZAVImage::imageAdd(parent, "Bag_Cut.png", stripAt.x * sx(), stripAt.y * sy());
    b.strip->applyScale(s);
    // Puts the pivot in the strip's lower right corner, so `stripAt` is where that corner lies and
    // tearBag swings the strip around it.
    b.strip->applyAnchorPoint(1, 0);
    b.strip->applyHidden(true);
    if (stripZ != 0) parent->reorderChild(b.strip, stripZ);
    return b;
}

void slideBagIn(const SeedBag& bag, float bagX, float stripX) {
    auto slide = [](ZAVImage* node, float x) {
        if (!node) return;
        // The height is read when the slide is set up, so only x changes. The ease carries the
        // node a little past its target before it settles, 1.5 s after the call.
        node->applyAction(ZAVSequence::applySequence(
            ZAVDelayTime::applyDelayTime(0.5f),
            ZAVEaseBackOut::applyAction(ZAVMoveTo::applyMove(1, x * sx(), node->fetchPositionY())), nullptr));
    };
    slide(bag.bag, bagX);
    slide(bag.strip, stripX);
}

// The picture changes to the open bag at once, while the strip turns and then drops for 1.1 s in
// all. `fall` is a positive design distance downwards.
void tearBag(const SeedBag& bag, float fall) {
    if (!bag.bag || !bag.strip) return;
    fl::SoundPlayer::instance().playEffect("BAG Tear.m4a");
    bag.strip->applyHidden(false);
    bag.bag->imageChange("Bag_Open.png");
    bag.strip->applyAction(ZAVSequence::applySequence(ZAVRotateBy::applyRotate(0.3f, 40),
                                                      ZAVRotateBy::applyRotate(0.5f, 360),
                                                      ZAVMoveBy::applyMove(0.3f, 0, -fall * sy()), nullptr));
}

// `pour` is called on `target` 1.5 s after the start, when both the move and the tilt have ended;
// without a bag it is never called.
void tiltBag(ZAVImage* bag, fl::Vec2 by, fl::Ref* target, fl::SEL_CallFunc pour) {
    if (!bag) return;
    bag->applyAction(ZAVSequence::applySequence(ZAVMoveBy::applyMove(0.5f, by.x * sx(), by.y * sy()),
                                                ZAVRotateBy::applyRotate(1, 55),
                                                ZAVCallFunc::create(target, pour), nullptr));
}

void pourSeeds(std::span<ZAVImage* const> seeds, fl::Vec2 from, std::span<const SeedFall> falls) {
    for (size_t k = 0; k < seeds.size(); ++k) {
        if (!seeds[k]) continue;
        // A seed still moving from an earlier pour would otherwise keep heading for its old end
        // point.
        seeds[k]->stopAllActions();
        seeds[k]->applyPosition(from.x, from.y);
        // Seeds without a row in `falls` are still moved to the starting point and stay there.
        if (k >= falls.size()) continue;
        const SeedFall& f = falls[k];
        seeds[k]->applyAction(ZAVSequence::applySequence(
            ZAVDelayTime::applyDelayTime(f.wait),
            ZAVMoveTo::applyMove(1, from.x + f.by.x * sx(), from.y + f.by.y * sy()), nullptr));
    }
}

// The result is in window units, as the `from` of pourSeeds must be. Without a bag the offset is
// counted from the origin.
fl::Vec2 pourPoint(const ZAVImage* bag) {
    const fl::Vec2 at = bag ? bag->position() : fl::Vec2{0, 0};
    return {at.x + 50 * sx(), at.y + 30 * sy()};
}

void bagMovesOn(ZAVImage* bag, fl::Vec2 by, float seconds, fl::Ref* target, fl::SEL_CallFunc then) {
    if (!bag) return;
    auto* steps = new ZAVArray();
    // Holds the bag still while seeds fall; a fall takes 1 s plus its own wait. `then` comes 2.5 s
    // plus `seconds` after the call, so a move of 0.5 s puts it at 3 s.
    steps->setObject(ZAVDelayTime::applyDelayTime(1.5f));
    steps->setObject(ZAVRotateBy::applyRotate(1, 0));
    steps->setObject(ZAVMoveBy::applyMove(seconds, by.x * sx(), by.y * sy()));
    if (target && then) steps->setObject(ZAVCallFunc::create(target, then));
    bag->applyAction(ZAVSequence::applyWithArray(steps));
    steps->release();
}

// --- picking into the basket -------------------------------------------------------------------------

void stretchByPull(ZAVImage* item, float stretch) {
    if (!item) return;
    item->applyScaleX(sx());
    item->applyScaleY(stretch * sy());
}

// Returns true only when the item is sent off to the basket. The touch must be on the item and the
// item's opacity must equal `rule.ready`; a touch that passes this but goes the wrong way, or not
// at all, stretches the item and returns false.
bool pullIntoBasket(ZAVImage* item, fl::Vec2 p, float touchDownY, ZAVImage* hand, const PullRule& rule) {
    if (!item || !item->boundingBox().containsPoint(p) || item->opacity() != rule.ready) return false;
    // With `handFirst` the hint is parked as soon as a ready item is touched, even if the pull
    // then fails; otherwise it is parked only after a successful pull.
    if (rule.handFirst && hand) parkHandHint(hand, rule.hand);
    stretchByPull(item);
    // Compares with the height where the touch began: down at 200 and now at 230 counts as an
    // upward pull. Equal heights count for neither direction.
    const bool pulled = rule.upwards ? touchDownY < p.y : touchDownY > p.y;
    if (!pulled) return false; // the wrong way: only stretched
    fl::SoundPlayer::instance().playEffect(rule.sound);
    if (!rule.handFirst && hand) parkHandHint(hand, rule.hand);
    if (rule.pulledZ != 0 && item->parent()) item->parent()->reorderChild(item, rule.pulledZ);
    // Replaces the ready opacity, so as long as `picked` differs from `ready`, further drag events
    // over the flying item are refused.
    item->applyAlpha(rule.picked);
    flyToBasket(item, rule.slot, rule.flight);
    return true;
}

// Runs two sequences side by side: lift and return to normal size, and the flight to the slot. The
// flight starts at 1 s and the lift at 0.5 s, so a `liftSeconds` above 0.5 would have two moves
// working on the position together. `slot` is in design units, `row.lift` in window units.
void flyToBasket(ZAVImage* item, fl::Vec2 slot, const BasketFlight& row) {
    if (!item) return;
    item->stopAllActions();
    const fl::Vec2 at = item->fetchPosition();
    item->applyAction(ZAVSequence::applySequence(ZAVDelayTime::applyDelayTime(0.5f),
                                                 ZAVMoveTo::applyMove(row.liftSeconds, at.x, at.y + row.lift),
                                                 ZAVScaleTo::applyScale(row.restoreSeconds, sx(), sy()), nullptr));
    auto* steps = new ZAVArray();
    steps->setObject(ZAVDelayTime::applyDelayTime(1));
    steps->setObject(ZAVMoveTo::applyMove(1, slot.x * sx(), slot.y * sy()));
    // Starts at 2 s, after arrival. The restoring scale above must be over by then, so 0.5 +
    // liftSeconds + restoreSeconds should not exceed 2. A finalScale of 0 keeps the restored size.
    if (row.finalScale > 0) steps->setObject(ZAVScaleTo::applyScale(0.5f, row.finalScale * DESIGN_SCALE));
    item->applyAction(ZAVSequence::applyWithArray(steps));
    steps->release();
}
