// HelloWorld: building the main menu, its animations, the settings panel and the screenshot share.
#include "scenes/menus/HelloWorld.h"

#include "app/GameState.h"
#include "app/ScreenUnits.h"
#include "app/ZAVNavigation.h"
#include "engine/base/Log.h"
#include "engine/media/SoundPlayer.h"
#include "engine/scene/RenderTexture.h"
#include "scenes/menus/Level_screen.h"
#include "scenes/menus/MenuMotion.h"
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVArray.h"
#include "toolkit/ZAVButton.h"
#include "toolkit/ZAVButtonImage.h"
#include "toolkit/ZAVImage.h"
#include "toolkit/ZAVMemoryManagement.h"
#include "toolkit/ZAVParticle.h"
#include "toolkit/ZAVTimer.h"

namespace {

// --- the garden ------------------------------------------------------------------------------------
// How a picture of the menu is scaled: by the design scale, or stretched by POSX and POSY.
enum class Fit { Design, Stretch, Tree, Grow };
struct Placement {
    const char* file;
    float x, y;
    bool anchorBottom; // anchored at its bottom centre (it sways or grows from the ground)
    Fit fit;
};
enum Piece { kBackground, kSun, kTree, kTomato, kBeet, kStrawberry, kTitle, kPlay, kPieceCount };
constexpr Placement kGarden[kPieceCount] = {
    {"mainbg.png", 512, 386, false, Fit::Stretch}, {"sun.png", 150, 685, false, Fit::Design},
    {"tree.png", 25, 337, true, Fit::Tree},        {"tomato.png", 109, 281, false, Fit::Stretch},
    {"beet1.png", 722, 145, true, Fit::Grow},      {"stawberry.png", 730, 243, true, Fit::Grow},
    {"tittle.png", 706, 513, false, Fit::Design},  {"play.png", 530, 227, false, Fit::Design},
};
constexpr float kTitleStartScale = 0.3f; // of the design scale
constexpr float kPlayStartScale = 0.0f;
constexpr float kTreeScale = 1.1f; // of POSX / POSY

constexpr float kSunTurnPerSecond = 10;
// Tree: a sway with a pause, and a slow breath.
constexpr float kTreeSway[] = {0.5f, -0.5f, 0.0f}; // degrees, 1 s each, relative
constexpr float kTreeBreath[] = {1.115f, 1.1f};    // of the design scale, 1 s each
// Tomato: drops down the tree in two steps, hops twice.
constexpr fl::Vec2 kTomatoPath[] = {{85, 239}, {61, 165}}; // 0.5 s each, after 1 s
constexpr float kTomatoWobble[] = {5, -5, 0};              // 0.5 s each, relative
// Beet and strawberry: grow out of the ground in 1 s, then rock.
constexpr float kCropRock[] = {5, -5}; // 1 s each, relative
// Title: flies in from the right and settles.
constexpr fl::Vec2 kTitleRest{493, 518};
constexpr float kTitleSettle[] = {0.9f, 0.8f}; // of the design scale, 0.5 s each
constexpr fl::Vec2 kTitleSparkles{173, 80};    // from the title's centre, in its own space
constexpr float kTitleWobble[] = {5, -5, 0};   // tap wobble, 0.2 s each, relative
constexpr float kTitleLockTime = 2;
constexpr float kTitleBounceEvery = 5;
// Play sign: drops in with an overshoot and keeps hopping and breathing.
constexpr fl::Vec2 kPlayRest{530, 200};
constexpr float kPlayScale = 0.8f;
constexpr float kPlayBreath[] = {0.9f, 0.8f};
constexpr float kOpenLevelDelay = 0.5f;

// --- the settings panel ----------------------------------------------------------------------------
struct PanelItem {
    const char* file;
    int tag;
};
constexpr fl::Vec2 kPanelItemAt{80, 350}; // inside the menu
constexpr fl::Vec2 kPanelMenuAt{0, 270};
constexpr int kPanelZ = 50;
constexpr float kPanelItemScaleX = 0.8f; // of POSX
constexpr float kPanelGap = 15;          // between folded-out items
constexpr float kPanelFoldTime = 1;
constexpr float kPanelEnableDelay = 1;
constexpr float kShareLockTime = 2; // items and touches off after a share
constexpr float kShareMoreButtonDelay = 0.5f;
constexpr float kCanvasWidth = 1024, kCanvasHeight = 768; // the screenshot, before POSX / POSY
constexpr float kMusicOn = 10.0f, kMusicOff = 0.0f;

const char* soundPicture() {
    return music == 1 ? "Complete_SoundOn.png" : "Complete_SoundOff.png";
}

/// The menu's pictures, each fitted the way its row says.
void fit(ZAVImage* image, Fit how) {
    float s = DESIGN_SCALE;
    switch (how) {
    case Fit::Design:
        image->applyScale(s);
        break;
    case Fit::Stretch:
        image->applyScaleX(POSX);
        image->applyScaleY(POSY);
        break;
    case Fit::Tree:
        image->applyScaleX(POSX * kTreeScale);
        image->applyScaleY(POSY * kTreeScale);
        break;
    case Fit::Grow:
        image->applyScaleX(POSX);
        image->applyScaleY(0);
        break;
    }
}

/// Turns by each angle in turn (relative), `step` seconds each, for ever.
fl::Action* rockForever(const float* angles, std::size_t count, float step) {
    std::vector<fl::FiniteTimeAction*> turns;
    for (std::size_t i = 0; i < count; ++i)
        turns.push_back(ZAVRotateTo::applyRotate(step, angles[i]));
    return ZAVRepeatForever::applyRepeatForever(sequenceOf(turns));
}

/// Scales to each factor of the design scale in turn, `step` seconds each.
fl::ActionInterval* scaleSteps(const float* factors, std::size_t count, float step) {
    std::vector<fl::FiniteTimeAction*> steps;
    for (std::size_t i = 0; i < count; ++i)
        steps.push_back(ZAVScaleTo::applyScale(step, DESIGN_SCALE * factors[i]));
    return sequenceOf(steps);
}

} // namespace

bool HelloWorld::build() {
    ZAVMemoryManagement::releaseAllImageCatch();
    titleLock = 0;
    float s = DESIGN_SCALE;

    ZAVImage* pieces[kPieceCount] = {};
    for (int i = 0; i < kPieceCount; ++i) {
        const Placement& p = kGarden[i];
        pieces[i] = ZAVImage::imageAdd(this, p.file, POSX * p.x, POSY * p.y);
        if (p.anchorBottom) pieces[i]->applyAnchorPoint(0.5f, 0.0f);
        fit(pieces[i], p.fit);
        if (i == kBackground) fl::SoundPlayer::instance().playEffect("TITLE.m4a");
    }
    background = pieces[kBackground];
    sun = pieces[kSun];
    tree = pieces[kTree];
    tomato = pieces[kTomato];
    beet = pieces[kBeet];
    strawberry = pieces[kStrawberry];
    title = pieces[kTitle];
    playSign = pieces[kPlay];

    sun->applyAction(ZAVRepeatForever::applyRepeatForever(ZAVRotateTo::applyRotate(1, kSunTurnPerSecond)));

    tree->applyAction(rockForever(kTreeSway, std::size(kTreeSway), 1));
    tree->applyAction(
        ZAVRepeatForever::applyRepeatForever(scaleSteps(kTreeBreath, std::size(kTreeBreath), 1)));

    tomato->applyAction(ZAVSequence::applySequence(
        ZAVDelayTime::applyDelayTime(1),
        ZAVMoveTo::applyMove(0.5f, POSX * kTomatoPath[0].x, POSY * kTomatoPath[0].y),
        ZAVMoveTo::applyMove(0.5f, POSX * kTomatoPath[1].x, POSY * kTomatoPath[1].y),
        ZAVJumpBy::applyJump(1.5f, 0, 0, 20, 2),
        ZAVCallFunc::create(this, callfunc_selector(HelloWorld::anim)), nullptr));
    tomato->applyAction(rockForever(kTomatoWobble, std::size(kTomatoWobble), 0.5f));

    for (ZAVImage* crop : {beet, strawberry}) {
        crop->applyAction(ZAVScaleTo::applyScale(1, POSX, POSY));
        crop->applyAction(rockForever(kCropRock, std::size(kCropRock), 1));
    }

    title->applyScale(s * kTitleStartScale);
    title->applyAction(ZAVSequence::applySequence(
        ZAVDelayTime::applyDelayTime(0.5f),
        ZAVSpawn::applySpawn(ZAVScaleTo::applyScale(0.5f, s * 0.8f),
                             ZAVMoveTo::applyMove(0.5f, POSX * kTitleRest.x, POSY * kTitleRest.y), nullptr),
        scaleSteps(kTitleSettle, std::size(kTitleSettle), 0.5f), nullptr));

    titleParticle = ZAVParticle::particleAdd(title, "PlantView_in_playarea_particale.plist",
                                             title->fetchWidth() / 2 + kTitleSparkles.x,
                                             title->fetchHeight() / 2 + kTitleSparkles.y);

    playSign->applyScale(kPlayStartScale);
    playSign->applyAction(ZAVSequence::applySequence(
        ZAVDelayTime::applyDelayTime(0.1f),
        ZAVEaseBackOut::applyAction(ZAVMoveTo::applyMove(1.5f, POSX * kPlayRest.x, POSY * kPlayRest.y)),
        nullptr));
    playSign->applyAction(ZAVScaleTo::applyScale(1, s * kPlayScale));
    playSign->applyAction(ZAVRepeatForever::applyRepeatForever(ZAVJumpBy::applyJump(1, 0, 0, 10, 2)));
    playSign->applyAction(
        ZAVRepeatForever::applyRepeatForever(scaleSteps(kPlayBreath, std::size(kPlayBreath), 1)));

    ZAVTimer::ZAVSchedule(this, schedule_selector(HelloWorld::Tittle_Anim), kTitleBounceEvery);
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(HelloWorld::showmore), 0.1f);

    create_SettingPanel();
    return true;
}

// --- settings panel --------------------------------------------------------------------------------

void HelloWorld::create_SettingPanel() {
    const PanelItem items[] = {
        {"setting.png", kCogTag}, {soundPicture(), kSoundTag}, {"Complete_Share.png", kShareTag}};
    ZAVButtonImage* made[3] = {};
    for (int i = 0; i < 3; ++i) {
        made[i] = ZAVButtonImage::imageAdd(items[i].file, items[i].file, this,
                                           menu_selector(HelloWorld::ActionOnSettingPanel));
        made[i]->applyTag(items[i].tag);
        made[i]->applyScaleX(POSX * kPanelItemScaleX);
        made[i]->applyScaleY(POSY);
        made[i]->applyPosition(kPanelItemAt.x, kPanelItemAt.y);
    }
    cogItem = made[0];
    soundItem = made[1];
    shareItem = made[2];
    // The cog last, so it is drawn over the two items folded under it.
    auto* order = new ZAVArray();
    order->setObject(soundItem);
    order->setObject(shareItem);
    order->setObject(cogItem);
    panelMenu = ZAVButton::btnAddWithArray(order);
    order->release();
    addChild(panelMenu, kPanelZ);
    panelMenu->applyPosition(kPanelMenuAt.x, kPanelMenuAt.y);

    soundItem->changeNormalImage(soundPicture());
    soundItem->changeSelectedImage(soundPicture());
    DisabledPanel();
    panelOpen = 0;
}

void HelloWorld::ActionOnSettingPanel(fl::Ref* sender) {
    auto* item = dynamic_cast<fl::Node*>(sender);
    if (!item) return;
    switch (item->tag()) {
    case kCogTag:
        togglePanel();
        break;
    case kSoundTag:
        toggleSound();
        break;
    case kShareTag:
        shareScreenshot();
        break;
    default:
        break;
    }
}

void HelloWorld::click() {
    fl::SoundPlayer& player = fl::SoundPlayer::instance();
    if (clickSound) player.stopEffect(clickSound);
    clickSound = player.playEffect("button.m4a");
}

void HelloWorld::togglePanel() {
    ZAVButtonImage* folding[] = {soundItem, shareItem};
    if (panelOpen == 0) {
        click();
        panelOpen = 1;
        DisabledPanel();
        ZAVTimer::ZAVUnschedule(this, schedule_selector(HelloWorld::EnabledPanel));
        ZAVTimer::ZAVScheduleOnce(this, schedule_selector(HelloWorld::EnabledPanel), kPanelEnableDelay);
        cogItem->applyScaleX(POSX * kPanelItemScaleX);
        for (int i = 1; i <= 2; ++i) {
            ZAVButtonImage* b = folding[i - 1];
            b->applyScaleX(POSX * kPanelItemScaleX);
            b->applyScaleY(POSY);
            b->stopAllActions();
            float step = b->boundingBox().size.width + kPanelGap;
            fl::Vec2 to{cogItem->fetchPositionX() + i * step, cogItem->fetchPositionY()};
            b->applyAction(ZAVEaseBackOut::applyAction(ZAVMoveTo::applyMove(kPanelFoldTime, to.x, to.y)));
        }
    } else {
        ZAVTimer::ZAVUnschedule(this, schedule_selector(HelloWorld::EnabledPanel));
        click();
        panelOpen = 0;
        cogItem->applyScaleX(POSX * kPanelItemScaleX);
        for (ZAVButtonImage* b : folding) {
            b->stopAllActions();
            b->applyScaleX(POSX * kPanelItemScaleX);
            b->applyScaleY(POSY);
            b->applyEnabled(false);
            b->applyAction(ZAVMoveTo::applyMove(kPanelFoldTime, kPanelItemAt.x, kPanelItemAt.y));
        }
    }
}

void HelloWorld::toggleSound() {
    click();
    fl::SoundPlayer& player = fl::SoundPlayer::instance();
    music = music == 1 ? 0 : 1;
    float volume = music == 1 ? kMusicOn : kMusicOff;
    player.setBackgroundMusicVolume(volume);
    player.setEffectsVolume(volume);
    soundItem->changeNormalImage(soundPicture());
    soundItem->changeSelectedImage(soundPicture());
}

void HelloWorld::shareScreenshot() {
    demoClass::ZAVPromotion_HideMoreButton();
    DisabledPanel();
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(HelloWorld::EnabledPanel), kShareLockTime);
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(HelloWorld::More_delay), kShareMoreButtonDelay);
    setTouchEnabled(false);
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(HelloWorld::TouchEnable), kShareLockTime);
    fl::SoundPlayer::instance().playEffect("button.m4a");
    ZAVMemoryManagement::releaseAllImageCatch();
    // The picture is shared without the play sign and the panel.
    fl::RenderTexture* target =
        fl::RenderTexture::create(int(POSX * kCanvasWidth), int(POSY * kCanvasHeight));
    playSign->applyHidden(true);
    HideSettingPanel();
    if (target && parent()) {
        target->begin();
        target->visit(parent());
        target->end();
    }
    ShowSettingPanel();
    playSign->applyHidden(false);
    // A picture that cannot be saved is not the child's concern: the share sheet is asked all the same.
    if (target && target->saveToFile(kShotFile)) fl::Log::writeLine("Image Captured Successfully");
    demoClass::Open_Share_Sheet();
}

void HelloWorld::EnabledPanel(float) {
    soundItem->applyEnabled(true);
    shareItem->applyEnabled(true);
}

void HelloWorld::DisabledPanel() {
    soundItem->applyEnabled(false);
    shareItem->applyEnabled(false);
}

void HelloWorld::ShowSettingPanel() {
    for (ZAVButtonImage* b : {cogItem, soundItem, shareItem})
        b->applyHidden(false);
}

void HelloWorld::HideSettingPanel() {
    for (ZAVButtonImage* b : {cogItem, soundItem, shareItem})
        b->applyHidden(true);
}

void HelloWorld::TouchEnable(float) {
    setTouchEnabled(true);
}

// --- title and play sign ---------------------------------------------------------------------------

void HelloWorld::onTouchBegan(fl::Vec2 p) {
    if (title->boundingBox().containsPoint(p) && titleLock == 0) {
        titleLock = 1;
        fl::SoundPlayer::instance().playEffect("TITLE.m4a");
        std::vector<fl::FiniteTimeAction*> turns;
        for (float a : kTitleWobble)
            turns.push_back(ZAVRotateTo::applyRotate(0.2f, a));
        title->applyAction(sequenceOf(turns));
        ZAVTimer::ZAVScheduleOnce(this, schedule_selector(HelloWorld::ChangeTitleFlag), kTitleLockTime);
    }
    if (playSign->boundingBox().containsPoint(p)) Play_Action();
}

void HelloWorld::Play_Action() {
    fl::SoundPlayer::instance().playEffect("button.m4a");
    playSign->stopAllActions();
    playSign->applyAction(pressPulse(DESIGN_SCALE));
    // Scheduling it again while it waits keeps its time: a second tap does not postpone the move.
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(HelloWorld::Open_Level), kOpenLevelDelay);
}

void HelloWorld::Open_Level(float) {
    ZAVNavigation::presentView(Level_screen::scene(), ProgressInOut, 1.0f);
}

void HelloWorld::Tittle_Anim(float) {
    float s = DESIGN_SCALE;
    title->stopAllActions();
    // Stopping may cut a tap's wobble half-way, and its turns are relative: stand the title upright.
    title->applyRotation(0);
    title->applyAction(ZAVSequence::applySequence(ZAVScaleTo::applyScale(1, s * 0.6f),
                                                  ZAVScaleTo::applyScale(1, s * 0.8f), nullptr));
    title->applyAction(ZAVJumpBy::applyJump(1, 0, 0, 20, 3));
}

void HelloWorld::ChangeTitleFlag(float) {
    titleLock = 0;
}

void HelloWorld::showmore(float) {
    demoClass::ZAVPromotion_ShowMoreButton();
}

void HelloWorld::More_delay(float) {
    demoClass::ZAVPromotion_ShowMoreButton();
}
