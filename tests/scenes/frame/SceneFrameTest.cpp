// The mini-game frame: the back-to-levels button, the back key, the level-complete screen's rating,
// timeline, buttons and the board that shuts the scene underneath off. Run on the clean-up job (the
// real scene) and on a bare probe game for the per-scene variations.
#include "MiniGameFixture.h"

#include "scenes/care/Dust_View.h"
#include "scenes/frame/MiniGame.h"
#include "scenes/menus/Choose_Flower.h"

namespace {
// A mini-game with nothing but the frame; the switches pick the variations some scenes ask for.
class Frame_Probe : public MiniGame<Frame_Probe> {
public:
    static constexpr const char* kClassName = "Frame_Probe";
    // The switches are static because a test sets them before the scene builds its own probe
    // object, so there is no instance to set them on yet.
    static inline bool together = false, bigStars = false, toVariety = false;

protected:
    bool build() override {
        addSettingsButton();
        startCounter();
        addBackToLevelsButton();
        return true;
    }
    // Passes the switches on to the board's style; fields not set here keep the defaults of
    // CompleteStyle.
    CompleteStyle completeStyle() const override {
        CompleteStyle s;
        s.burstsTogether = together;
        s.bigStarsWhenThree = bigStars;
        return s;
    }
    // With toVariety off this falls back to the frame's own level list, so one probe covers both
    // the normal route and the planting one.
    fl::Scene* levelListScene() override {
        return toVariety ? Choose_Flower::scene() : SceneFrame::levelListScene();
    }
};

class FrameTest : public MiniGameTest {
protected:
    // Static switches outlive a test. Without this reset, a test that turns one on would change
    // the board seen by those that run after it.
    void SetUp() override {
        MiniGameTest::SetUp();
        Frame_Probe::together = Frame_Probe::bigStars = Frame_Probe::toVariety = false;
    }
    /// The clean-up job, with the level-complete screen due `after` seconds from its creation.
    Dust_View* dustCompletingAfter(float after) {
        // The scene is built but not yet shown, so the board can be scheduled on its layer first.
        // This relies on the Dust_View being the scene's first child.
        fl::Scene* s = Dust_View::scene();
        auto* dust = dynamic_cast<Dust_View*>(s->children().front());
        dust->scheduleOnce(schedule_selector(SceneFrame::Complete_Screen_Method), after);
        show(s);
        return dust;
    }
    // Where the stars come to rest, left to right; the index is the star's number less one.
    static constexpr fl::Vec2 kStarAt[3] = {{282, 362}, {507, 412}, {730, 363}};
};
} // namespace

TEST_F(FrameTest, BackToLevelsButtonLeavesOnceAtOnceWithOneClick) {
    show(Dust_View::scene());
    host->clear();
    sound->clearLog();
    tap(70, 600);
    down(70, 600); // a second tap and the back key, before the scene changes
    up(70, 600);
    driver.backKey();
    driver.frames(1);
    EXPECT_EQ(screen(), "Level_screen");
    EXPECT_EQ(transition(), "");
    EXPECT_EQ(plays("button.m4a"), 1);
    EXPECT_EQ(hostCount("sendScreen Florimbo_Level_screen"), 1);
    ASSERT_FALSE(sound->logLines().empty());
    // The order matters: a stopAll after the click would cut the click off.
    EXPECT_EQ(sound->logLines().front(), "stopAll"); // before the click
}

TEST_F(FrameTest, BackToLevelsButtonSitsTopLeftAboveThePlay) {
    show(Frame_Probe::scene());
    auto* probe = layer<Frame_Probe>();
    ASSERT_NE(probe, nullptr);
    fl::Node* item = withImage("Complete_Menu.png");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->tag(), 1001);
    EXPECT_FLOAT_EQ(item->scaleX(), 0.8f);
    EXPECT_FLOAT_EQ(item->scaleY(), 1.0f);
    // The z order is read from the item's parent, since that is the node whose order places the
    // button above the play.
    EXPECT_EQ(item->parent()->zOrder(), 100);
    fl::Rect box = worldBox(item);
    // This centre is the point the other tests tap to leave the job, so moving the button means
    // changing their taps too.
    EXPECT_NEAR(box.midX(), 70, 1e-3);
    EXPECT_NEAR(box.midY(), 600, 1e-3);
    // The settings button exists but lies beyond any window.
    fl::Node* setting = withImage("setting.png");
    ASSERT_NE(setting, nullptr);
    EXPECT_GT(worldBox(setting).minX(), 1e8);
}

// A tick falls every ten seconds until the board comes up. At 39 s there have been three (10, 20,
// 30), which earns three stars; 41 s adds a fourth and costs one; 59 s has five and still earns
// two; 61 s has six and earns one. The cases sit a second either side of each change.
TEST_F(FrameTest, StarRatingCountsTheTensOfSecondsBeforeTheBoard) {
    struct Case {
        float after;
        int ticks, stars;
    } cases[] = {{39, 3, 3}, {41, 4, 2}, {59, 5, 2}, {61, 6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        Dust_View* dust = dustCompletingAfter(c.after);
        sound->clearLog();
        // The extra 1.5 s after the board is due lets the last star drop before the stars are
        // counted.
        driver.wait(c.after + 1.5);
        EXPECT_EQ(dust->tickCount(), c.ticks);
        EXPECT_EQ(dust->starsEarned(), c.stars);
        EXPECT_EQ(shown("Complete_STAR_img.png"), c.stars);
        EXPECT_EQ(plays("Star.m4a"), c.stars);
        // Earned stars have their burst and sparkle on them; the others keep theirs out of sight.
        for (const char* plist : {"Complete_star_Particle.plist", "complete_star_running_particle.plist"}) {
            auto systems = particles(plist);
            // Three systems are expected whatever the rating, because the unearned ones exist too
            // and are merely placed far away. So the position tells them apart, not the number,
            // and systems[k] must belong to star k.
            ASSERT_EQ(systems.size(), 3u) << plist;
            for (int k = 0; k < 3; ++k) {
                fl::Vec2 at = systems[k]->position();
                if (k < c.stars) {
                    EXPECT_NEAR(at.x, kStarAt[k].x, 1e-3) << plist << k;
                    EXPECT_NEAR(at.y, kStarAt[k].y, 1e-3) << plist << k;
                } else {
                    EXPECT_GT(at.x, 1e6) << plist << k;
                }
            }
        }
        // The count is frozen once the board is up.
        driver.wait(25);
        // A counter still running would have added at least two ticks in those 25 s.
        EXPECT_EQ(dust->tickCount(), c.ticks);
        // The logged number is one below the tick count: three ticks leave "count---->2" as the
        // last line.
        EXPECT_TRUE(fl::Log::contains("count---->" + std::to_string(c.ticks - 1)));
    }
}

TEST_F(FrameTest, ThreeStarFinishDropsTheStarsThenFiresThreeBurstsASecondApart) {
    show(Frame_Probe::scene());
    auto* probe = layer<Frame_Probe>();
    driver.wait(5);
    sound->clearLog();
    // Called directly instead of scheduled, so the times below count from this call. Only 5 s have
    // passed, which is before the first tick, so all three stars are earned.
    probe->Complete_Screen_Method(0);
    // Board, title, slots and buttons at once.
    for (const char* picture : {"Complete_BG.png", "Level_Complete_Screen.png", "Complete_Stars.png",
                                "Complete_Home.png", "Complete_Replay.png"})
        EXPECT_EQ(shown(picture), 1) << picture;
    EXPECT_EQ(shown("Complete_Menu.png"), 2); // the board's level-list button and the frame's own
    // Each row gives the seconds since the board came up and what must have happened by then. Rows
    // come in pairs just before and just after an event: the first star falls between 0.15 and
    // 0.25, and the bursts come at about 1, 2 and 3 s.
    struct Moment {
        double at;
        int stars;
        bool firecracker;
        int bursts;
    } moments[] = {{0.15, 0, false, 0}, {0.25, 1, false, 0}, {0.55, 1, false, 0}, {0.65, 2, false, 0},
                   {0.95, 3, false, 0}, {1.05, 3, true, 1},  {1.95, 3, true, 1},  {2.05, 3, true, 2},
                   {2.95, 3, true, 2},  {3.05, 3, true, 3}};
    double now = 0;
    const char* kBursts[] = {"Complete_banner_Star.plist", "Complete_Star_Blue_Particle.plist",
                             "Complete_Star_Pink_Particle.plist"};
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        // The table holds absolute times, so only the difference is waited: from 0.15 to 0.25 that
        // is 0.1 s.
        driver.wait(m.at - now);
        now = m.at;
        EXPECT_EQ(plays("Star.m4a"), m.stars);
        EXPECT_EQ(shown("Complete_STAR_img.png"), m.stars);
        // One firecracker sound serves all three bursts; it starts with the first and is not
        // repeated.
        EXPECT_EQ(plays("firecraker.mp3"), m.firecracker ? 1 : 0);
        // kBursts is in firing order, so with two bursts due, indexes 0 and 1 must exist and index
        // 2 must not.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(particles(kBursts[k]).size(), k < m.bursts ? 1u : 0u) << kBursts[k];
    }
    // Each star dropped in 1.4 times too big and settled in its slot, star 2 and 3 turned.
    auto stars = allWithImage("Complete_STAR_img.png");
    ASSERT_EQ(stars.size(), 3u);
    const float turn[3] = {0, 15, 31};
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(stars[k]->scaleX(), 1.0f);
        EXPECT_FLOAT_EQ(stars[k]->rotation(), turn[k]);
    }
    auto banner = particles("Complete_banner_Star.plist");
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_EQ(banner[0]->zOrder(), 10000000);
    EXPECT_NEAR(banner[0]->position().x, 516, 1e-3);
    EXPECT_NEAR(banner[0]->position().y, 639, 1e-3);
}

TEST_F(FrameTest, ScenesThatAskGetAllBurstsAtOnceAndBiggerThreeStars) {
    Frame_Probe::together = true;
    Frame_Probe::bigStars = true;
    show(Frame_Probe::scene());
    layer<Frame_Probe>()->Complete_Screen_Method(0);
    driver.wait(0.95);
    // The pink burst is the last of the staggered three, due at about 3 s. Finding it at 1.2 s,
    // after the next wait, shows that the bursts came together.
    EXPECT_TRUE(particles("Complete_Star_Pink_Particle.plist").empty());
    driver.wait(0.25);
    for (const char* plist : {"Complete_banner_Star.plist", "Complete_Star_Blue_Particle.plist",
                              "Complete_Star_Pink_Particle.plist"})
        EXPECT_EQ(particles(plist).size(), 1u) << plist;
    // Stars normally settle at scale 1.0; with bigStarsWhenThree and a full rating they end at
    // 1.1.
    for (fl::Node* star : allWithImage("Complete_STAR_img.png"))
        EXPECT_FLOAT_EQ(star->scaleX(), 1.1f);
}

TEST_F(FrameTest, BoardButtonsStopTheSoundsClickAndLeadWhereTheySay) {
    struct Case {
        fl::Vec2 at;
        const char* to;
        const char* kind;
    } cases[] = {{{766, 220}, "HelloWorld", "ProgressInOut"},
                 {{263, 220}, "Level_screen", "ProgressInOut"},
                 {{517, 220}, "Dust_View", "Fade"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // The board is due at 3 s and the wait runs to 4 s, so the buttons are up before the tap.
        // The old pointer is kept only to compare addresses, as its scene may be gone by then.
        Dust_View* before = dustCompletingAfter(3);
        driver.wait(4);
        sound->clearLog();
        tap(c.at.x, c.at.y);
        driver.frames(1);
        EXPECT_EQ(transition(), c.kind);
        // One frame after the tap the transition is still running, and the screen reported is
        // already the incoming one.
        EXPECT_EQ(screen(), c.to);
        ASSERT_GE(sound->logLines().size(), 2u);
        EXPECT_EQ(sound->logLines()[0], "stopAll");
        EXPECT_EQ(plays("button.m4a"), 1);
        driver.wait(1.1);
        EXPECT_EQ(transition(), "");
        EXPECT_EQ(screen(), c.to);
        if (std::string(c.to) == "Dust_View") {
            // A fresh run: a new scene object, nothing counted, nothing picked, no board.
            auto* again = layer<Dust_View>();
            ASSERT_NE(again, nullptr);
            EXPECT_NE(again, before);
            EXPECT_EQ(again->starsEarned(), 0);
            // Not an exact zero, because a fresh counter may start below it.
            EXPECT_LE(again->tickCount(), 0);
            EXPECT_EQ(shown("Complete_BG.png"), 0);
        }
    }
}

// Same button and same transition as the board's ordinary level list; only the destination
// changes, through the probe's levelListScene override.
TEST_F(FrameTest, PlantingScenesListButtonCanLeadToTheVarietyChoice) {
    Frame_Probe::toVariety = true;
    show(Frame_Probe::scene());
    layer<Frame_Probe>()->Complete_Screen_Method(0);
    driver.frames(2);
    tap(263, 220);
    driver.frames(1);
    EXPECT_EQ(screen(), "Choose_Flower");
    EXPECT_EQ(transition(), "ProgressInOut");
}

TEST_F(FrameTest, BoardShutsOffEverythingUnderIt) {
    Dust_View* dust = dustCompletingAfter(1);
    driver.wait(2);
    ASSERT_EQ(shown("Complete_BG.png"), 1);
    sound->clearLog();
    // The frame's back-to-levels button under the board, a piece of litter, an empty spot.
    fl::Rect first = worldBox(withImage("Garbage (1).png"));
    // The first point would leave the job and the second would pick up litter if the touch got
    // past the board.
    for (fl::Vec2 p : {fl::Vec2{70, 600}, fl::Vec2{first.midX(), first.midY()}, fl::Vec2{40, 40}}) {
        tap(p.x, p.y);
        driver.frames(2);
    }
    EXPECT_EQ(screen(), "Dust_View");
    EXPECT_EQ(transition(), "");
    // State 0 is litter not yet picked up.
    EXPECT_EQ(dust->litterState(1), 0);
    EXPECT_EQ(plays("item_select.m4a"), 0);
    EXPECT_EQ(plays("button.m4a"), 0);
}

TEST_F(FrameTest, TheFirstWayOutWinsWhenTwoComeBeforeTheSceneChanges) {
    // Two ways out pressed within one frame: the first one leaves, the second does nothing (no second
    // click, no second screen built behind the host's back with its own report and advert).
    enum Press { Back, BackButton, Home, Level, Replay };
    struct Case {
        const char* name;
        bool board;
        Press first, second;
        const char* to;
        const char* kind;
        int clicks;
    } cases[] = {
        {"back key twice", false, Back, Back, "Level_screen", "", 0},
        {"back key, then the button", false, Back, BackButton, "Level_screen", "", 0},
        {"home, then replay", true, Home, Replay, "HelloWorld", "ProgressInOut", 1},
        {"level list, then the back key", true, Level, Back, "Level_screen", "ProgressInOut", 1},
        {"back key, then home", true, Back, Home, "Level_screen", "", 0},
        {"replay, then level list", true, Replay, Level, "Dust_View", "Fade", 1},
    };
    auto press = [&](Press p) {
        // The first entry is a placeholder for Back, which has no place on the window and takes
        // the other branch.
        const fl::Vec2 at[] = {{0, 0}, {70, 600}, {766, 220}, {263, 220}, {517, 220}};
        if (p == Back) {
            driver.backKey();
        } else {
            // No frame is run between down and up, nor between the two presses, so both land
            // before the scene can change.
            down(at[p].x, at[p].y);
            up(at[p].x, at[p].y);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.board) {
            dustCompletingAfter(1);
            driver.wait(2);
        } else {
            show(Dust_View::scene());
        }
        host->clear();
        sound->clearLog();
        press(c.first);
        press(c.second);
        driver.frames(1);
        EXPECT_EQ(screen(), c.to);
        EXPECT_EQ(transition(), c.kind);
        EXPECT_EQ(plays("button.m4a"), c.clicks);
        EXPECT_EQ(soundCount("stopAll"), 1);
        // The host must hear of the winning screen, and the count below then shows that it heard
        // of no other. For home then replay, that means HelloWorld once and nothing for Dust_View.
        EXPECT_EQ(hostCount(std::string("sendScreen Florimbo_") + c.to), 1);
        int reports = 0;
        for (const std::string& l : host->lines())
            reports += l.rfind("sendScreen ", 0) == 0;
        EXPECT_EQ(reports, 1);
        // Lets a running transition finish before the next case shows its own scene.
        driver.wait(1.1);
    }
}

TEST_F(FrameTest, BackKeyLeavesForTheLevelListWithoutAClick) {
    show(Frame_Probe::scene());
    sound->clearLog();
    driver.backKey();
    driver.frames(1);
    EXPECT_EQ(screen(), "Level_screen");
    EXPECT_EQ(transition(), "");
    // The back key still silences the job's sounds; it differs from the button in making no click.
    EXPECT_EQ(soundCount("stopAll"), 1);
    EXPECT_EQ(plays("button.m4a"), 0);
}
