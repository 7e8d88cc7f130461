// SceneFrame: the play-time tick counter and the level-complete screen (board, title, star slots,
// the home / level-list / replay buttons, the star rating with its bursts and sparkles, and the three
// firework bursts). The handlers the buttons call are in SceneFrame.cpp.
#include "scenes/frame/SceneFrame.h"

#include "app/ScreenUnits.h"
#include "engine/base/Log.h"
#include "engine/media/SoundPlayer.h"
#include "scenes/frame/JobMotion.h"
#include "toolkit/ZAVActions.h"
#include "toolkit/ZAVArray.h"
#include "toolkit/ZAVButton.h"
#include "toolkit/ZAVButtonImage.h"
#include "toolkit/ZAVImage.h"
#include "toolkit/ZAVParticle.h"
#include "toolkit/ZAVTimer.h"

namespace {
constexpr int kBoardZ = 20000;
constexpr int kStarZ = 200000;
constexpr int kFireworkZ = 10000000;
constexpr float kOutOfSight = 1000000;                                // raw window points, x and y
constexpr fl::Vec2 kParticlesParked = {9310000, 115};                 // design points
constexpr float kStarDropScale = 1.4f; // of s: a star appears this big, then settles
constexpr float kStarSettleSeconds = 0.2f;
constexpr float kFireworkGap = 1.0f;

struct BoardPicture {
    const char* picture;
    float x, y;
    bool fullWindow; // scaled POSX by POSY, else by s
};
// Drawn in this order, under the buttons.
constexpr BoardPicture kBoard[] = {
    {"Complete_BG.png", 512, 384, true},
    {"Level_Complete_Screen.png", 512, 355, false},
    {"Complete_Stars.png", 512, 384, false},
};

struct BoardButton {
    const char* picture;
    void (SceneFrame::*handler)(fl::Ref*);
    float x, y;
};
constexpr BoardButton kButtons[] = {
    {"Complete_Home.png", &SceneFrame::Home, 766, 220},
    {"Complete_Menu.png", &SceneFrame::Level, 263, 220},
    {"Complete_Replay.png", &SceneFrame::Replay, 517, 220},
};

struct StarSlot {
    float x, y;     // design points
    float rotation; // degrees, absolute
    float delay;    // seconds after the board appears
};
constexpr StarSlot kStars[3] = {
    {282, 362, 0, 0.2f},
    {507, 412, 15, 0.6f},
    {730, 363, 31, 0.9f},
};

struct Firework {
    const char* plist;
    float x, y;
};
constexpr Firework kFireworks[3] = {
    {"Complete_banner_Star.plist", 516, 639},
    {"Complete_Star_Blue_Particle.plist", 104, 218},
    {"Complete_Star_Pink_Particle.plist", 931, 115},
};
} // namespace

int SceneFrame::starsForTicks(int ticks) {
    if (ticks <= 3) return 3;
    if (ticks <= 5) return 2;
    return 1;
}

void SceneFrame::Counter(float dt) {
    fl::Log::write("count---->%d", ticks_);
    ++ticks_;
}

ZAVButton* SceneFrame::addBoardMenu(ZAVButtonImage* item, float x, float y, int ahead) {
    ZAVButton* menu = ZAVButton::btnAddWithArray(ZAVArray::setObjects(item, nullptr));
    if (!menu) return nullptr;
    menu->applyPosition(x * POSX, y * POSY);
    // Menus of equal rank take touches in the order they were added, so the board, added last, would
    // come after every menu of the scene under it, and its buttons after the board. Rank them ahead.
    menu->setTouchPriority(fl::Menu::kHandlerPriority - ahead);
    addChild(menu, kBoardZ);
    return menu;
}

void SceneFrame::Complete_Screen_Method(float dt) {
    const float s = DESIGN_SCALE;
    const CompleteStyle style = completeStyle();

    // 1. The scene's own success effect leaves the picture.
    if (successEffect) successEffect->setPosition(kOutOfSight, kOutOfSight);
    // 2. Play time stops counting.
    ZAVTimer::ZAVUnschedule(this, schedule_selector(SceneFrame::Counter));

    // 3-5. The board: a full-window backdrop that takes every touch the buttons leave, the title and
    // the empty star slots. The backdrop is the only one ranked ahead of the scene's own menus.
    ZAVButton** boardMenus[] = {&completeBgMenu, &completeTitleMenu, &completeStarsMenu};
    for (std::size_t i = 0; i < std::size(kBoard); ++i) {
        const BoardPicture& b = kBoard[i];
        ZAVButtonImage* item = ZAVButtonImage::imageAdd(b.picture, b.picture);
        if (b.fullWindow) {
            item->applyScaleX(POSX);
            item->applyScaleY(POSY);
        } else {
            item->applyScale(s);
        }
        *boardMenus[i] = addBoardMenu(item, b.x, b.y, i == 0 ? 1 : 0);
    }

    // 6. Home, level list, replay.
    ZAVButton** buttonMenus[] = {&completeHomeMenu, &completeLevelMenu, &completeReplayMenu};
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const BoardButton& b = kButtons[i];
        ZAVButtonImage* item =
            ZAVButtonImage::imageAdd(b.picture, b.picture, this, static_cast<fl::SEL_MenuHandler>(b.handler));
        item->applyScale(s);
        *buttonMenus[i] = addBoardMenu(item, b.x, b.y, 2);
    }

    // 7-8. Stars, sparkles and bursts, all waiting out of sight.
    for (int k = 0; k < 3; ++k) {
        ZAVImage* star = ZAVImage::imageAdd(this, "Complete_STAR_img.png", kOutOfSight, kOutOfSight);
        star->applyScale(s * kStarDropScale);
        reorderChild(star, kStarZ);
        star->applyHidden(true);
        completeStar[k] = star;
        completeStarSparkle[k] =
            addParticleAt(this, "complete_star_running_particle.plist", kParticlesParked, kStarZ);
        completeStarBurst[k] =
            addParticleAt(this, "Complete_star_Particle.plist", kParticlesParked, style.burstZ);
    }
    for (int k = 0; k < 3; ++k) {
        completeStar[k]->applyPosition(kStars[k].x * POSX, kStars[k].y * POSY);
        completeStar[k]->applyRotation(kStars[k].rotation);
    }

    // 9-11. The rating by the frozen count; each earned star drops in with its sound and its particles.
    stars_ = starsForTicks(ticks_);
    const float settle = (style.bigStarsWhenThree && stars_ == 3) ? s * 1.1f : s;
    for (int k = 0; k < stars_; ++k) {
        completeStar[k]->applyAction(ZAVSequence::applySequence(
            ZAVDelayTime::applyDelayTime(kStars[k].delay),
            ZAVCallFunc::create(this, callfunc_selector(SceneFrame::star_sound)), ZAVShow::create(),
            ZAVScaleTo::applyScale(kStarSettleSeconds, settle), nullptr));
        const fl::Vec2 at = completeStar[k]->fetchPosition();
        if (completeStarBurst[k]) completeStarBurst[k]->applyPosition(at.x, at.y);
        if (completeStarSparkle[k]) completeStarSparkle[k]->applyPosition(at.x, at.y);
    }

    // 12. Fireworks.
    ZAVTimer::ZAVScheduleOnce(this, schedule_selector(SceneFrame::Complete_screen_Explosion1), kFireworkGap);
}

void SceneFrame::star_sound() {
    fl::SoundPlayer::instance().playEffect("Star.m4a");
}

void SceneFrame::firework(int k) {
    const Firework& f = kFireworks[k];
    completeFirework[k] = addParticleAt(this, f.plist, {f.x, f.y}, kFireworkZ);
}

void SceneFrame::Complete_screen_Explosion1(float dt) {
    fl::SoundPlayer::instance().playEffect("firecraker.mp3");
    firework(0);
    if (completeStyle().burstsTogether)
        Complete_screen_Explosion2(0);
    else
        ZAVTimer::ZAVScheduleOnce(this, schedule_selector(SceneFrame::Complete_screen_Explosion2),
                                  kFireworkGap);
}

void SceneFrame::Complete_screen_Explosion2(float dt) {
    firework(1);
    if (completeStyle().burstsTogether)
        Complete_screen_Explosion3(0);
    else
        ZAVTimer::ZAVScheduleOnce(this, schedule_selector(SceneFrame::Complete_screen_Explosion3),
                                  kFireworkGap);
}

void SceneFrame::Complete_screen_Explosion3(float dt) {
    firework(2);
}
