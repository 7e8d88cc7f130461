// Level_screen: tiles, previews, paging, the litter show and the delayed start of a job.
#include "scenes/menus/Level_screen.h"

#include "app/ScreenUnits.h"
#include "app/ZAVNavigation.h"
#include "engine/media/SoundPlayer.h"
#include "engine/runtime/Director.h"
#include "scenes/care/Bug_Killing_View.h"
#include "scenes/care/Crow_View.h"
#include "scenes/care/Dust_View.h"
#include "scenes/care/Grass_Cutting_View.h"
#include "scenes/care/Plant_Watering_View.h"
#include "scenes/menus/Choose_Plant.h"
#include "scenes/menus/HelloWorld.h"
#include "scenes/menus/MenuMotion.h"
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVImage.h"
#include "toolkit/ZAVMemoryManagement.h"
#include "toolkit/ZAVParticle.h"
#include "toolkit/ZAVString.h"
#include "toolkit/ZAVTimer.h"

namespace {

// --- tiles -----------------------------------------------------------------------------------------
struct Tile {
    int level;             // the number the tile stores when tapped
    fl::Scene* (*scene)(); // where that level leads
    // The value goes to ZAVNavigation::presentView unchanged together with kTransitionTime. The
    // second row turns a page; the other five slide in from the right.
    int transition;        // ZAVTransition, 1 s
};
// Tile n shows "level%d.png"; the third and fourth tiles store 4 and 3.
const Tile kTiles[Level_screen::kTileCount] = {
    {1, &Crow_View::scene, SlideInR},           {2, &Choose_Plant::scene, PageTurn},
    {4, &Plant_Watering_View::scene, SlideInR}, {3, &Grass_Cutting_View::scene, SlideInR},
    {5, &Dust_View::scene, SlideInR},           {6, &Bug_Killing_View::scene, SlideInR},
};
constexpr float kTransitionTime = 1.0f;
// Centres of the two tiles on show, in design units. Page 1 puts tiles[0] and tiles[1] here, page
// 2 tiles[2] and tiles[3], page 3 tiles[4] and tiles[5].
constexpr fl::Vec2 kLeftPlace{271, 371}, kRightPlace{782, 371};
constexpr fl::Vec2 kWaiting{1200, -300}; // tiles not yet shown
constexpr fl::Vec2 kGone{-500, 0};       // tiles paged away forward
constexpr float kIntroDelay = 1, kSlideTime = 1;
constexpr float kOpenDelay = 1;

// --- buttons ---------------------------------------------------------------------------------------
constexpr fl::Vec2 kHomeRest{930, 630};
constexpr fl::Vec2 kNextStart{1200, 91}, kNextRest{724, 91};
// The arrow stays at kPrevHidden while page is 1 and rests at kPrevRest on pages 2 and 3.
constexpr fl::Vec2 kPrevHidden{-300, 91}, kPrevRest{288, 91};

// --- previews --------------------------------------------------------------------------------------
enum class Motion { None, Rock, Path, Pulse };
struct Decoration {
    // Counts the tile's place in the tiles array plus one, not the level it stores. The grass and
    // the mower have 4, which is tiles[3], and that tile stores level 3.
    int tile; // 1 to 6
    const char* file;
    fl::Vec2 at; // from the tile's centre
    // Sets the anchor to the middle of the lower edge, so a rocking picture swings about its foot
    // and `at` names that foot instead of the picture's middle.
    bool anchorBottom;
    Motion motion;
    const fl::Vec2* path; // Motion::Path: points, for ever
    int pathLength;
    bool pathFromCentre; // path points from the tile's centre, or plain tile coordinates
    // Seconds for one leg of a Motion::Path. The other motions have their times in
    // buildDecorations and never read it, hence the zeros in their rows.
    float legTime;
    const char* particle; // a particle system riding on the decoration, or null
    fl::Vec2 particleAt;  // from the decoration's centre
};
constexpr fl::Vec2 kCanPath[] = {{0, 30}, {60, 50}, {30, 0}, {80, -30}};
constexpr fl::Vec2 kBeePath[] = {{20, 30}, {60, 10}, {80, -50}, {-50, 30}};
constexpr fl::Vec2 kMowerPath[] = {{250, 200}, {300, 250}};
constexpr float kRockAngle = 10;            // absolute, 1 s each way
constexpr float kBugPulse[] = {1.1f, 1.0f}; // 1 s each
constexpr fl::Vec2 kSpoutAt{-60, -65};

// clang-format off
// The previews, in the order they are made (and drawn on their tile).
enum Deco {
    // These values index both kDecorations and the made array, so the names must stay in the order
    // of the table's rows. The bugs and the litter must also stay consecutive, because they are
    // reached as kBug1 + k and kLitter1 + k.
    kCrow, kRockingCan, kGrass, kMower, kWanderingCan, kBee, kBug1, kBug2, kBug3, kBug4, kBug5,
    kDustbin, kLitter1, kLitter2, kLitter3, kLitter4, kDecoCount
};
// A new row needs its name at the same position in Deco. With a name but no row the table still
// compiles, but its tail is zeroed: tile would be 0 and buildDecorations would index tiles[-1].
const Decoration kDecorations[kDecoCount] = {
    // tile, picture, from centre, bottom anchor, motion, path, legs, from centre, leg time, particles, at
    {1, "level_crow.png",         {20, 100},  true,  Motion::Rock,  nullptr,    0, true,  0, "Corn_Eating_particale.plist",          kSpoutAt},
    {2, "level_water.png",        {60, 30},   true,  Motion::Rock,  nullptr,    0, true,  0, "Watering_in_playarea_particale.plist", kSpoutAt},
    {4, "level_grass.png",        {0, -30},   false, Motion::None,  nullptr,    0, true,  0, nullptr,                                {}},
    {4, "level_machine.png",      {20, 0},    false, Motion::Path,  kMowerPath, 2, false, 5, "Grass_cutting_Particle.plist",         {0, -30}},
    {3, "level_water.png",        {60, 30},   true,  Motion::Path,  kCanPath,   4, true,  1, "Watering_in_playarea_particale.plist", kSpoutAt},
    {3, "level_bee.png",          {20, 0},    false, Motion::Path,  kBeePath,   4, true,  1, nullptr,                                {}},
    {6, "level6_bug1.png",        {0, 0},     false, Motion::Pulse, nullptr,    0, true,  0, nullptr,                                {}},
    {6, "level6_bug2.png",        {-100, 80}, false, Motion::Pulse, nullptr,    0, true,  0, nullptr,                                {}},
    {6, "level6_bug3.png",        {-100, -80},false, Motion::Pulse, nullptr,    0, true,  0, nullptr,                                {}},
    {6, "level6_bug4.png",        {100, -80}, false, Motion::Pulse, nullptr,    0, true,  0, nullptr,                                {}},
    {6, "level6_bug5.png",        {100, 80},  false, Motion::Pulse, nullptr,    0, true,  0, nullptr,                                {}},
    {5, "level_closedustbin.png", {20, 0},    false, Motion::None,  nullptr,    0, true,  0, nullptr,                                {}},
    {5, "dust1.png",              {0, 0},     false, Motion::None,  nullptr,    0, true,  0, nullptr,                                {}},
    {5, "dust2.png",              {-10, 80},  false, Motion::None,  nullptr,    0, true,  0, nullptr,                                {}},
    {5, "dust3.png",              {100, 80},  false, Motion::None,  nullptr,    0, true,  0, nullptr,                                {}},
    {5, "dust4.png",              {100, -80}, false, Motion::None,  nullptr,    0, true,  0, nullptr,                                {}},
};
// clang-format on

// --- the litter show of page 3 ----------------------------------------------------------------------
constexpr float kLitterWait[Level_screen::kLitterCount] = {0.5f, 3, 5.5f, 8};
constexpr float kLitterHop = 60;
// The four pieces share this target, where they shrink to nothing, so it has to match the place of
// the bin's picture on the tile.
constexpr fl::Vec2 kLitterInto{-100, -50}; // from tile 5's centre
// Used twice per piece, for the hop and for the flight, so a piece is busy for 2 s after its wait.
// The first opens the bin at 0.5 s and closes it at 2.5 s, and the second opens it at 3 s. Waits
// less than 2 s apart would let one piece close the bin under the next.
constexpr float kLitterStepTime = 1;

// Children are placed from their parent's corner, so this is the origin for the decorations on a
// tile and for the particles on a decoration. The node must not be null.
fl::Vec2 centreOf(const fl::Node* n) {
    return {n->contentSize().width / 2, n->contentSize().height / 2};
}
/// A 1 s move to the design point with the back-out easing (tiles, arrows, the home button).
fl::ActionInterval* backOutTo(fl::Vec2 p) {
    // Design units become screen units here, so callers pass plain design points such as
    // kLeftPlace and must not multiply by POSX or POSY themselves. The easing runs a little past
    // the target before settling on it.
    return ZAVEaseBackOut::applyAction(ZAVMoveTo::applyMove(kSlideTime, POSX * p.x, POSY * p.y));
}

} // namespace

bool Level_screen::build() {
    // Must agree with the tiles placed below: Next and Prev choose what to move from this number
    // alone and never look at where the tiles are.
    page = 1;
    chosenLevel = 0;
    float s = DESIGN_SCALE;

    background = levelBackdrop(this);
    homeButton = slidingBackButton(this, kHomeRest);

    // n counts from 1 to match the picture names, so "level1.png" ends up in tiles[0]. The six
    // start at kWaiting, out of the way of the first page.
    for (int n = 1; n <= kTileCount; ++n) {
        ZAVImage* t = ZAVImage::imageAdd(this, ZAVString::stringWithFormat("level%d.png", n)->fetchstring(),
                                         POSX * kWaiting.x, POSY * kWaiting.y);
        t->applyScale(s);
        tiles[n - 1] = t;
    }
    // The first page's two tiles fly in after the delay. The other four stay at kWaiting until
    // Next brings them.
    for (int i = 0; i < 2; ++i)
        tiles[i]->applyAction(ZAVSequence::applySequence(ZAVDelayTime::applyDelayTime(kIntroDelay),
                                                         backOutTo(i == 0 ? kLeftPlace : kRightPlace),
                                                         nullptr));

    // Has to come after the loop that fills tiles, since the decorations become children of the
    // tiles and are placed by their size.
    buildDecorations();

    nextArrow = ZAVImage::imageAdd(this, "level_next.png", POSX * kNextStart.x, POSY * kNextStart.y);
    nextArrow->applyScale(s);
    nextArrow->applyAction(
        ZAVSequence::applySequence(ZAVDelayTime::applyDelayTime(kIntroDelay), backOutTo(kNextRest), nullptr));
    prevArrow = ZAVImage::imageAdd(this, "level_prev.png", POSX * kPrevHidden.x, POSY * kPrevHidden.y);
    prevArrow->applyScale(s);

    demoClass::ZAVPromotion_ShowMoreButton();
    // Plays the spoken question once, a second after the build, as the first tiles begin to move.
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Level_screen::anim), 1);
    return true;
}

// Walks the table once, making each picture, its motion and its particles, then hands the results
// to the named members that the litter show and the dustbin callbacks use.
void Level_screen::buildDecorations() {
    ZAVImage* made[kDecoCount] = {};
    int particle = 0;
    for (int i = 0; i < kDecoCount; ++i) {
        const Decoration& d = kDecorations[i];
        ZAVImage* tile = tiles[d.tile - 1];
        fl::Vec2 c = centreOf(tile);
        ZAVImage* img = ZAVImage::imageAdd(tile, d.file, c.x + d.at.x, c.y + d.at.y);
        if (d.anchorBottom) img->applyAnchorPoint(0.5f, 0);
        switch (d.motion) {
        case Motion::None:
            break;
        case Motion::Rock: // absolute angles here, so the engine's own turn-to
            // The picture starts upright, so the first second turns it 10 degrees and later ones
            // 20, from one side to the other. Absolute angles keep the endless repeat from
            // drifting.
            img->applyAction(ZAVRepeatForever::applyRepeatForever(ZAVSequence::applySequence(
                fl::RotateTo::create(1, -kRockAngle), fl::RotateTo::create(1, kRockAngle), nullptr)));
            break;
        case Motion::Path: {
            std::vector<fl::FiniteTimeAction*> legs;
            for (int k = 0; k < d.pathLength; ++k) {
                // The can's first point {0, 30} is added to the tile's centre, while the mower's
                // {250, 200} is taken as it stands.
                fl::Vec2 to = d.pathFromCentre ? c + d.path[k] : d.path[k];
                legs.push_back(ZAVMoveTo::applyMove(d.legTime, to.x, to.y));
            }
            // The first leg starts from the decoration's own place; later rounds start from the
            // last point. The mower needs 5 s to reach its first point and then shuttles between
            // its two points, 10 s a round.
            img->applyAction(ZAVRepeatForever::applyRepeatForever(sequenceOf(legs)));
            break;
        }
        case Motion::Pulse: {
            std::vector<fl::FiniteTimeAction*> steps;
            for (float f : kBugPulse)
                steps.push_back(ZAVScaleTo::applyScale(1, f));
            img->applyAction(ZAVRepeatForever::applyRepeatForever(sequenceOf(steps)));
            break;
        }
        }
        // Slots fill in table order: crow, rocking can, mower, wandering can. The bound protects
        // the array; a row past it still gets its picture, but no particles.
        if (d.particle && particle < kParticleCount) {
            fl::Vec2 pc = centreOf(img);
            particles[particle++] =
                ZAVParticle::particleAdd(img, d.particle, pc.x + d.particleAt.x, pc.y + d.particleAt.y);
        }
        made[i] = img;
    }
    crow = made[kCrow];
    cans[0] = made[kRockingCan];
    cans[1] = made[kWanderingCan];
    bee = made[kBee];
    grass = made[kGrass];
    mower = made[kMower];
    dustbin = made[kDustbin];
    for (int k = 0; k < kBugCount; ++k)
        bugs[k] = made[kBug1 + k];
    for (int k = 0; k < kLitterCount; ++k)
        litter[k] = made[kLitter1 + k];
}

// --- touches ---------------------------------------------------------------------------------------

void Level_screen::onTouchBegan(fl::Vec2 p) {
    float s = DESIGN_SCALE;
    // The order of the tests sets the priority: home, next arrow, previous arrow, then the tiles.
    if (homeButton->boundingBox().containsPoint(p)) {
        pressButton(homeButton);
        // Going home wins over a tile tapped just before: its job must not start on the way out.
        ZAVTimer::ZAVUnschedule(this, schedule_selector(Level_screen::Open_Level));
        // Touches stay off from here, so a second tap cannot present another scene during the
        // transition.
        setTouchEnabled(false);
        ZAVNavigation::presentView(HelloWorld::scene(), ProgressOutIn, kTransitionTime);
        return;
    }
    // An arrow ends the touch too: a tile flying in over it must not be picked by the same tap.
    if (nextArrow->boundingBox().containsPoint(p)) {
        Next();
        return;
    }
    if (prevArrow->boundingBox().containsPoint(p)) {
        Prev();
        return;
    }
    for (int i = 0; i < kTileCount; ++i) {
        if (!tiles[i]->boundingBox().containsPoint(p)) continue;
        fl::SoundPlayer::instance().playEffect("Pop Up-8.m4a");
        tiles[i]->stopAllActions();
        tiles[i]->applyAction(pressPulse(s));
        // Holds the tile's stored level, not its index: the third tile sets 4. A later tap during
        // the wait overwrites it, so with tile 1 tapped at 0 s and tile 2 at 0.6 s, level 2 opens
        // at 1 s.
        chosenLevel = kTiles[i].level;
        // A second tap while this waits keeps its time: the job starts 1 s after the first tap.
        ZAVTimer::ZAVScheduleOnce(this, schedule_selector(Level_screen::Open_Level), kOpenDelay);
    }
}

// Next and Prev switch touches off and pass enablesTouches for exactly one tile per page change,
// whose arrival switches them on again. Without that one call the screen would stay deaf. The
// slides share one duration, so the others arrive along with it.
void Level_screen::slide(fl::Node* node, fl::Vec2 to, bool enablesTouches) {
    fl::FiniteTimeAction* move = backOutTo(to);
    if (enablesTouches)
        node->runAction(ZAVSequence::applySequence(
            move, ZAVCallFunc::create(this, callfunc_selector(Level_screen::Touch_Enabled)), nullptr));
    else
        node->runAction(move);
}

void Level_screen::Next() {
    if (page >= 3) return; // the arrow is away on the last page
    setTouchEnabled(false);
    fl::SoundPlayer::instance().playEffect("Pop Up-21.m4a");
    // A first-page tile may still be waiting out its intro delay. Its old move would otherwise
    // start later and pull it back against the slide to kGone.
    for (ZAVImage* t : tiles)
        t->stopAllActions();
    nextArrow->stopAllActions();
    nextArrow->applyAction(pressPulse(DESIGN_SCALE));
    if (page == 1) {
        slide(tiles[0], kGone);
        slide(tiles[1], kGone);
        slide(tiles[2], kLeftPlace);
        slide(tiles[3], kRightPlace, true);
        slide(prevArrow, kPrevRest);
        // Tapped while it still flies in, the arrow has just lost its way to its place: it goes on
        // there (a move from its place to its place when it had already arrived).
        slide(nextArrow, kNextRest);
        // Changes while the tiles are still moving; touches are off until they arrive, so no tap
        // meets the half-finished state.
        page = 2;
    } else {
        slide(tiles[2], kGone);
        slide(tiles[3], kGone);
        slide(tiles[4], kLeftPlace);
        slide(tiles[5], kRightPlace, true);
        slide(nextArrow, kNextStart);
        page = 3;
        // The litter's waits count from now, so the first piece hops at 0.5 s while tile 5 is
        // still flying in. The pieces are the tile's children and travel with it.
        startLitterShow();
    }
}

void Level_screen::startLitterShow() {
    ZAVImage* tile5 = tiles[4];
    fl::Vec2 into = centreOf(tile5) + kLitterInto;
    for (int k = 0; k < kLitterCount; ++k) {
        const Decoration& d = kDecorations[kLitter1 + k];
        ZAVImage* piece = litter[k];
        // Page 3 can be left and entered again before the last piece is done at 10 s. A sequence
        // left over from that visit would run against the new one.
        piece->stopAllActions();
        // The last show left the piece at scale 0 inside the bin, so scale and place are both
        // restored before it plays again.
        piece->applyScale(1.0f);
        piece->applyPosition(centreOf(tile5).x + d.at.x, centreOf(tile5).y + d.at.y);
        // Wait, open the bin, hop 60 up and back down on the spot, fly into the bin while
        // shrinking, close the bin. For the last piece these fall at 8 s, 8 to 9 s, 9 to 10 s and
        // 10 s.
        piece->applyAction(ZAVSequence::applySequence(
            ZAVDelayTime::applyDelayTime(kLitterWait[k]),
            ZAVCallFunc::create(this, callfunc_selector(Level_screen::Open_DustBin)),
            ZAVJumpBy::applyJump(kLitterStepTime, 0, 0, kLitterHop, 1),
            ZAVSpawn::applySpawn(
                ZAVEaseBackOut::applyAction(ZAVMoveTo::applyMove(kLitterStepTime, into.x, into.y)),
                ZAVScaleTo::applyScale(kLitterStepTime, 0), nullptr),
            ZAVCallFunc::create(this, callfunc_selector(Level_screen::Close_DustBin)), nullptr));
    }
}

void Level_screen::Prev() {
    if (page <= 1) return; // the arrow is away on the first page
    setTouchEnabled(false);
    fl::SoundPlayer::instance().playEffect("Pop Up-21.m4a");
    for (ZAVImage* t : tiles)
        t->stopAllActions();
    prevArrow->stopAllActions();
    prevArrow->applyAction(pressPulse(DESIGN_SCALE));
    if (page == 3) {
        // Only the next arrow has to return here. The previous arrow is at rest already: it flew
        // in while touches were off.
        slide(nextArrow, kNextRest);
        slide(tiles[2], kLeftPlace);
        slide(tiles[3], kRightPlace, true);
        // Tiles paged away backward return to kWaiting rather than kGone, so that Next brings them
        // in from the same side again.
        slide(tiles[4], kWaiting);
        slide(tiles[5], kWaiting);
        page = 2;
    } else {
        slide(tiles[0], kLeftPlace);
        slide(tiles[1], kRightPlace, true);
        slide(tiles[2], kWaiting);
        slide(tiles[3], kWaiting);
        slide(prevArrow, kPrevHidden);
        page = 1;
    }
}

void Level_screen::Open_Level(float) {
    demoClass::ZAVPromotion_HideMoreButton();
    // Searches by stored level because the table is not in level order: 4 is found in the third
    // row and opens Plant_Watering_View. A value that matches no row, such as the initial 0, opens
    // nothing.
    for (const Tile& t : kTiles) {
        if (t.level != chosenLevel) continue;
        // The caches are emptied before t.scene() builds the next scene, so what that scene loads
        // is not thrown away again.
        fl::Director::instance().purgeCachedData();
        ZAVMemoryManagement::releaseAllImageCatch();
        if (t.level == 1) demoClass::ZAVPromotion_HideMoreButton();
        ZAVNavigation::presentView(t.scene(), t.transition, kTransitionTime);
        return;
    }
}

void Level_screen::Touch_Enabled() {
    setTouchEnabled(true);
}

// Swaps the picture on the same node, so the bin keeps its place on tile 5. Each litter piece
// calls this just before its hop and Close_DustBin after its flight.
void Level_screen::Open_DustBin() {
    dustbin->imageChange("level_opendustbin.png");
}
void Level_screen::Close_DustBin() {
    dustbin->imageChange("level_closedustbin.png");
}

void Level_screen::anim(float) {
    fl::SoundPlayer::instance().playEffect("HOW DO YOU WANT TO START YOUR GARDENING.m4a");
}

fl::Scene* Level_screen::backScene() {
    return HelloWorld::scene();
}
