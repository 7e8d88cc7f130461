// The main menu: the sound switch, the settings panel's folding and its enabling timer, the title's
// tap lock, the play sign's delayed move to the level list, the screenshot share, where the garden
// comes to rest, the title's bounce every 5 s, and the back key.
#include "MenusFixture.h"

#include "engine/media/Texture.h"
#include "engine/scene/RenderTexture.h"
#include "scenes/menus/HelloWorld.h"
#include "toolkit/ZAVButtonImage.h"
#include "toolkit/ZAVImage.h"

#include <filesystem>

namespace {
constexpr fl::Vec2 kCog{80, 620};
constexpr fl::Vec2 kSoundOpen{183, 620}, kShareOpen{286, 620}; // 88 wide items, 15 apart

class HelloWorldTest : public MenusTest {
protected:
    HelloWorld* menu() { return layer<HelloWorld>(); }
    void openPanel() {
        tap(kCog.x, kCog.y);
        driver.wait(1.1);
    }
    std::string soundPicture() { return imageOf(menu()->soundItem); }
};
} // namespace

TEST_F(HelloWorldTest, SoundSwitchFlipsMusicTheVolumesAndItsPicture) {
    show(HelloWorld::scene());
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(soundPicture(), "Complete_SoundOn.png");
    openPanel();
    struct Step {
        int music;
        const char* volume;
        const char* picture;
    } steps[] = {{0, "0", "Complete_SoundOff.png"},
                 {1, "10", "Complete_SoundOn.png"},
                 {0, "0", "Complete_SoundOff.png"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.picture);
        sound->clearLog();
        tap(kSoundOpen.x, kSoundOpen.y);
        EXPECT_EQ(music, s.music);
        EXPECT_EQ(soundCount(std::string("musicVolume ") + s.volume), 1);
        EXPECT_EQ(soundCount(std::string("effectsVolume ") + s.volume), 1);
        EXPECT_FLOAT_EQ(sound->backgroundMusicVolume(), std::stof(s.volume));
        EXPECT_FLOAT_EQ(sound->effectsVolume(), std::stof(s.volume));
        EXPECT_EQ(soundPicture(), s.picture);
        EXPECT_EQ(imageOf(menu()->soundItem->selectedImage()), s.picture);
        EXPECT_EQ(plays("button.m4a"), 1);
    }
    // The switch lives in the game state: a new menu shows it off.
    show(HelloWorld::scene());
    EXPECT_EQ(soundPicture(), "Complete_SoundOff.png");
}

TEST_F(HelloWorldTest, EachClickStopsThePreviousOne) {
    show(HelloWorld::scene());
    openPanel();
    unsigned cogClick = lastId("button.m4a");
    ASSERT_NE(cogClick, 0u);
    tap(kSoundOpen.x, kSoundOpen.y);
    EXPECT_EQ(soundCount("stop " + std::to_string(cogClick)), 1);
    EXPECT_EQ(menu()->clickSound, lastId("button.m4a"));
}

TEST_F(HelloWorldTest, CogFoldsTheItemsOutAndEnablesThemAfterASecond) {
    show(HelloWorld::scene());
    HelloWorld* m = menu();
    EXPECT_FALSE(m->soundItem->isEnabled());
    EXPECT_FALSE(m->shareItem->isEnabled());
    EXPECT_TRUE(m->cogItem->isEnabled());
    // Closed, the items hide under the cog: a tap there opens the panel, nothing else.
    double t0 = now();
    tap(kCog.x, kCog.y);
    EXPECT_EQ(m->panelOpen, 1);
    EXPECT_EQ(music, 1);
    runUntil(t0, 0.95);
    EXPECT_FALSE(m->soundItem->isEnabled());
    runUntil(t0, 1.05);
    EXPECT_TRUE(m->soundItem->isEnabled());
    EXPECT_TRUE(m->shareItem->isEnabled());
    EXPECT_NEAR(centre(m->soundItem).x, kSoundOpen.x, 0.5);
    EXPECT_NEAR(centre(m->soundItem).y, kSoundOpen.y, 0.5);
    EXPECT_NEAR(centre(m->shareItem).x, kShareOpen.x, 0.5);
    // Closing folds them back under the cog, disabled at once.
    tap(kCog.x, kCog.y);
    EXPECT_EQ(m->panelOpen, 0);
    EXPECT_FALSE(m->soundItem->isEnabled());
    EXPECT_FALSE(m->shareItem->isEnabled());
    driver.wait(1.1);
    EXPECT_NEAR(centre(m->soundItem).x, kCog.x, 0.5);
    EXPECT_NEAR(centre(m->shareItem).x, kCog.x, 0.5);
}

TEST_F(HelloWorldTest, ClosingWithinTheSecondCancelsTheEnabling) {
    show(HelloWorld::scene());
    HelloWorld* m = menu();
    tap(kCog.x, kCog.y);
    driver.wait(0.5);
    tap(kCog.x, kCog.y);
    driver.wait(2);
    EXPECT_EQ(m->panelOpen, 0);
    EXPECT_FALSE(m->soundItem->isEnabled());
    EXPECT_FALSE(m->shareItem->isEnabled());
    // Nothing under the cog reacts: the switch stays as it was.
    tap(kSoundOpen.x, kSoundOpen.y);
    EXPECT_EQ(music, 1);
}

TEST_F(HelloWorldTest, TitleTapWobblesOnceInTwoSeconds) {
    show(HelloWorld::scene());
    driver.wait(2); // the title has flown in
    HelloWorld* m = menu();
    fl::Vec2 t = centre(m->title);
    sound->clearLog();
    double t0 = now();
    tap(t.x, t.y);
    EXPECT_EQ(plays("TITLE.m4a"), 1);
    EXPECT_EQ(m->titleLock, 1);
    driver.wait(0.3);
    EXPECT_NEAR(m->title->rotation(), 5 - 5 * (0.3 - 0.2) / 0.2 + 0.0, 1.0); // on its way back
    tap(t.x, t.y);
    runUntil(t0, 1.9);
    tap(t.x, t.y);
    EXPECT_EQ(plays("TITLE.m4a"), 1); // locked: nothing played, no new wobble
    runUntil(t0, 2.05);
    EXPECT_EQ(m->titleLock, 0);
    EXPECT_NEAR(m->title->rotation(), 0, 1e-3);
    tap(t.x, t.y);
    EXPECT_EQ(plays("TITLE.m4a"), 2);
}

TEST_F(HelloWorldTest, PlaySignOpensTheLevelListHalfASecondAfterTheFirstTap) {
    show(HelloWorld::scene());
    driver.wait(2);
    fl::Vec2 p = centre(menu()->playSign);
    double t0 = now();
    tap(p.x, p.y);
    EXPECT_EQ(plays("button.m4a"), 1);
    runUntil(t0, 0.3);
    tap(p.x, p.y); // a second tap restarts the pulse but does not postpone the move
    EXPECT_EQ(plays("button.m4a"), 2);
    runUntil(t0, 0.45);
    EXPECT_EQ(transition(), "");
    runUntil(t0, 0.55);
    EXPECT_EQ(transition(), "ProgressInOut");
    EXPECT_EQ(screen(), "Level_screen");
    driver.wait(1.1);
    EXPECT_EQ(transition(), "");
    EXPECT_EQ(screen(), "Level_screen");
    EXPECT_EQ(hostCount("sendScreen Florimbo_Level_screen"), 1);
}

TEST_F(HelloWorldTest, ShareSavesAScreenshotWithoutPlaySignAndPanelThenAsksTheHost) {
    show(HelloWorld::scene());
    driver.wait(3); // everything has arrived
    openPanel();
    HelloWorld* m = menu();
    host->clear();
    sound->clearLog();
    double t0 = now();
    ASSERT_TRUE(worldBox(m->title).containsPoint(kShareOpen)); // the share item overlaps the title
    tap(kShareOpen.x, kShareOpen.y);
    // The panel's menu takes the touch before the layer: the title does not wobble.
    EXPECT_EQ(plays("TITLE.m4a"), 0);
    EXPECT_EQ(m->titleLock, 0);
    EXPECT_EQ(plays("button.m4a"), 1);
    std::filesystem::path shot = dataDir / "Image_Save.png";
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_TRUE(fl::Log::contains("Image Captured Successfully"));
    ASSERT_GE(host->lines().size(), 2u);
    EXPECT_EQ(host->lines().front(), "hideMore");
    EXPECT_EQ(host->lines().back(), "SaveImageAndroidJNI Image_Save.png");
    EXPECT_TRUE(m->playSign->isVisible());
    EXPECT_TRUE(m->cogItem->isVisible());

    // The saved picture is the scene as it stands with the play sign and the panel hidden.
    int w = 0, h = 0;
    std::vector<uint8_t> saved;
    std::string why;
    ASSERT_TRUE(fl::Texture::decodePngFile(shot.string(), w, h, saved, why)) << why;
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    auto render = [&](bool withButtons) {
        m->playSign->setVisible(withButtons);
        for (fl::Node* b : {(fl::Node*)m->cogItem, (fl::Node*)m->soundItem, (fl::Node*)m->shareItem})
            b->setVisible(withButtons);
        fl::RenderTexture* rt = fl::RenderTexture::create(1024, 768);
        rt->begin();
        rt->visit(m->parent());
        rt->end();
        m->playSign->setVisible(true);
        for (fl::Node* b : {(fl::Node*)m->cogItem, (fl::Node*)m->soundItem, (fl::Node*)m->shareItem})
            b->setVisible(true);
        return rt;
    };
    auto differingPixels = [&](fl::RenderTexture* rt) {
        int n = 0;
        for (int y = 0; y < h; y += 4)
            for (int x = 0; x < w; x += 4) {
                fl::Color4B c = rt->pixel(x, y);
                const uint8_t* s = &saved[(std::size_t(h - 1 - y) * w + x) * 4];
                if (std::abs(int(c.r) - s[0]) + std::abs(int(c.g) - s[1]) + std::abs(int(c.b) - s[2]) > 12)
                    ++n;
            }
        return n;
    };
    // The scene keeps moving (sun, tree, title): compare right away, in the same frame.
    int hidden = differingPixels(render(false)), shown = differingPixels(render(true));
    EXPECT_LE(hidden, 10);
    EXPECT_GT(shown, 100); // the play sign and the cog cover far more than that

    // Two seconds of calm: the screen ignores touches and the items wait; the more-games button
    // comes back after half a second.
    EXPECT_FALSE(m->isTouchEnabled());
    EXPECT_FALSE(m->soundItem->isEnabled());
    runUntil(t0, 0.45);
    EXPECT_EQ(hostCount("showMore"), 0);
    runUntil(t0, 0.55);
    EXPECT_EQ(hostCount("showMore"), 1);
    runUntil(t0, 1.95);
    EXPECT_FALSE(m->isTouchEnabled());
    EXPECT_FALSE(m->shareItem->isEnabled());
    runUntil(t0, 2.05);
    EXPECT_TRUE(m->isTouchEnabled());
    EXPECT_TRUE(m->shareItem->isEnabled());
}

TEST_F(HelloWorldTest, ShareStillAsksTheHostWhenThePictureCannotBeSaved) {
    show(HelloWorld::scene());
    openPanel();
    std::filesystem::path blocked = dataDir / "Image_Save.png";
    std::filesystem::create_directories(blocked); // a folder in the way: the save fails
    host->clear();
    tap(kShareOpen.x, kShareOpen.y);
    EXPECT_EQ(hostCount("SaveImageAndroidJNI Image_Save.png"), 1);
    EXPECT_FALSE(fl::Log::contains("Image Captured Successfully"));
}

TEST_F(HelloWorldTest, GardenSettlesWhereItsPiecesBelongAndTheTitleBouncesEveryFiveSeconds) {
    show(HelloWorld::scene());
    HelloWorld* m = menu();
    // Its actions took their first step in the frame that showed it.
    double t0 = now();
    EXPECT_EQ(plays("TITLE.m4a"), 1); // the jingle as it is built
    runUntil(t0, 4.5);                // every entry has ended; the first bounce is still to come
    struct Piece {
        const char* name;
        const ZAVImage* node;
        fl::Vec2 at;
        float sx, sy; // NAN: still breathing, not checked
        float ay;     // 0: stands on the ground
    } pieces[] = {
        {"sun", m->sun, {150, 685}, 1, 1, 0.5f},
        {"tree", m->tree, {25, 337}, NAN, NAN, 0},
        {"tomato", m->tomato, {61, 165}, 1, 1, 0.5f},
        {"beet", m->beet, {722, 145}, 1, 1, 0},
        {"strawberry", m->strawberry, {730, 243}, 1, 1, 0},
        {"title", m->title, {493, 518}, 0.8f, 0.8f, 0.5f},
    };
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.name);
        EXPECT_NEAR(p.node->position().x, p.at.x, 0.01);
        EXPECT_NEAR(p.node->position().y, p.at.y, 0.01);
        EXPECT_FLOAT_EQ(p.node->anchorPoint().y, p.ay);
        if (!std::isnan(p.sx)) {
            EXPECT_NEAR(p.node->scaleX(), p.sx, 1e-4);
            EXPECT_NEAR(p.node->scaleY(), p.sy, 1e-4);
        }
    }
    EXPECT_NEAR(m->sun->rotation(), 45, 0.5); // 10 degrees a second
    EXPECT_GE(m->tree->scaleX(), 1.1f - 1e-4);
    EXPECT_LE(m->tree->scaleX(), 1.115f + 1e-4);
    // The sparkles ride on the title, right of its centre.
    ASSERT_NE(m->titleParticle, nullptr);
    EXPECT_EQ(m->titleParticle->parent(), m->title);
    EXPECT_FLOAT_EQ(m->titleParticle->position().x, m->title->contentSize().width / 2 + 173);
    EXPECT_FLOAT_EQ(m->titleParticle->position().y, m->title->contentSize().height / 2 + 80);

    // The bounce at 5 s: down to 0.6 in a second, back to 0.8 in the next, hopping in place.
    runUntil(t0, 5.5);
    EXPECT_LT(m->title->scaleX(), 0.8f);
    EXPECT_GT(m->title->position().y, 518);
    runUntil(t0, 6.1); // the hops are over; on its way back up
    EXPECT_NEAR(m->title->scaleX(), 0.62f, 0.005);
    EXPECT_NEAR(m->title->position().y, 518, 0.01);
    runUntil(t0, 7.1);
    EXPECT_NEAR(m->title->scaleX(), 0.8f, 1e-4);
    runUntil(t0, 10.5); // and again at 10 s
    EXPECT_LT(m->title->scaleX(), 0.8f);
}

// A tap just before each bounce: the bounce cuts off the wobble, yet the title always ends upright.
TEST_F(HelloWorldTest, ATitleTapJustBeforeItsBounceNeverLeavesItTilted) {
    show(HelloWorld::scene());
    HelloWorld* m = menu();
    double t0 = now();
    for (int bounce = 1; bounce <= 4; ++bounce) {
        SCOPED_TRACE(bounce);
        runUntil(t0, 5.0 * bounce - 0.1); // mid-way through the wobble's first turn when it bounces
        fl::Vec2 t = centre(m->title);
        tap(t.x, t.y);
        ASSERT_EQ(m->titleLock, 1);
        runUntil(t0, 5.0 * bounce + 0.05);
        EXPECT_NEAR(m->title->rotation(), 0, 1e-3);
        runUntil(t0, 5.0 * bounce + 2.5);
        EXPECT_NEAR(m->title->rotation(), 0, 1e-3);
    }
}

TEST_F(HelloWorldTest, BackKeyOnlyCallsTheHostAndTheMenuStays) {
    show(HelloWorld::scene());
    HelloWorld* m = menu();
    host->clear();
    sound->clearLog();
    driver.backKey();
    driver.frames(2);
    EXPECT_EQ(host->lines(), std::vector<std::string>{"getInstance"});
    EXPECT_EQ(menu(), m);
    EXPECT_EQ(transition(), "");
    EXPECT_EQ(soundCount("stopAll"), 0);
}
