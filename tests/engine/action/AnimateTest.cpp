// Frame animation from picture files: each frame shows for its delay, the run ends on the last frame
// (or gives the sprite's own picture back when asked), loops and reversal, and broken or missing
// pictures that leave an empty frame and one log line.
#include "FreshFolder.h"
#include "ActionTestSupport.h"

#include "engine/action/Animate.h"
#include "engine/action/Repeat.h"
#include "engine/base/Log.h"
#include "engine/media/Files.h"
#include "engine/media/TextureCache.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace fl;

namespace {
// Fixture that writes small pictures to its own folder and plays them on sprites in the running
// scene. Tests tell which picture shows by its name or its size.
class AnimateTest : public fltest::ActionTest {
protected:
    // The base goes first because it starts the director and makes the scene that still() adds to.
    // The cache is emptied before the pictures are written, since each test uses the same file
    // names again.
    void SetUp() override {
        ActionTest::SetUp();
        Log::setEcho(false);
        Log::clear();
        dir = fl_test::makeFreshFolder("animate-test");
        std::filesystem::create_directories(dir);
        Files::setAssetDirectory(dir.string());
        TextureCache::instance().removeAllTextures();
        // Frame k is 10k points wide, so the size tells which one shows.
        for (int k = 1; k <= 5; ++k)
            picture("f" + std::to_string(k) + ".png", 10 * k, 8);
        picture("still.png", 77, 9);
    }
    // The scene is ended before the cache is emptied and the folder deleted, so the files outlast
    // the sprites' run.
    void TearDown() override {
        ActionTest::TearDown();
        TextureCache::instance().removeAllTextures();
        std::filesystem::remove_all(dir);
    }
    // Writes a w x h picture with four bytes a pixel, all of value 90: 10 x 8 takes 320 bytes. A
    // failed ASSERT leaves only this helper, not the caller.
    void picture(const std::string& name, int w, int h) {
        std::string why;
        ASSERT_TRUE(
            Texture::encodePngFile((dir / name).string(), w, h, std::vector<uint8_t>(w * h * 4, 90), why));
    }
    // At a delay of 0.1 the five pictures last 0.5 s, which is 30 steps of 1/60 s. The frame
    // counts in the tests below rest on this.
    Animation* fivePictures(float delay) {
        Animation* a = Animation::create(delay);
        for (int k = 1; k <= 5; ++k)
            a->addSpriteFrameWithFileName("f" + std::to_string(k) + ".png");
        return a;
    }
    // Its 77 x 9 picture is none of the five animated ones, so a restored original can't be
    // mistaken for one of them.
    Sprite* still() {
        Sprite* s = Sprite::create("still.png");
        scene->addChild(s);
        return s;
    }
    std::filesystem::path dir;
};
} // namespace

TEST_F(AnimateTest, EachPictureShowsForItsDelayAndTheRunEndsOnTheLast) {
    Sprite* s = still();
    s->setPosition(300, 200);
    s->setScale(2);
    Animate* run = Animate::create(fivePictures(0.1f));
    EXPECT_FLOAT_EQ(run->duration(), 0.5f);
    s->runAction(run);
    std::vector<std::string> shown;
    for (int f = 1; f <= 30; ++f) {
        frames(1);
        // Notes only changes, so a picture held for six steps is one entry, while a skipped or
        // returning picture would alter the list.
        if (shown.empty() || shown.back() != s->imageName()) shown.push_back(s->imageName());
        // Step 5 is at 0.083 s, just before the first change; step 6 reaches 0.1 s.
        if (f == 5) { EXPECT_EQ(s->imageName(), "f1.png"); }
        if (f == 6) { EXPECT_EQ(s->imageName(), "f2.png"); } // frame k from k x 0.1 s on
        if (f == 29) { EXPECT_EQ(s->numberOfRunningActions(), 1u); }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"f1.png", "f2.png", "f3.png", "f4.png", "f5.png"}));
    EXPECT_EQ(s->numberOfRunningActions(), 0u);
    EXPECT_EQ(s->imageName(), "f5.png");
    EXPECT_EQ(s->contentSize(), Size(50, 8)); // the size follows the picture
    EXPECT_EQ(s->position(), Vec2(300, 200)); // the transform does not
    EXPECT_EQ(s->scaleX(), 2);
}

TEST_F(AnimateTest, RestoringTheOriginalLoopsAndReverse) {
    struct Case {
        const char* name;
        // Builds the action from a fresh animation, so a case can alter the animation beforehand
        // or the action afterwards.
        std::function<Action*(Animation*)> make;
        int frames;
        const char* last;
    } cases[] = {
        {"restores the sprite's own picture",
         [](Animation* a) {
             a->setRestoreOriginalFrame(true);
             return Animate::create(a);
         },
         30, "still.png"},
        {"two loops last twice as long and end on the last",
         [](Animation* a) {
             a->setLoops(2);
             return Animate::create(a);
         },
         60, "f5.png"},
        {"reversed ends on the first", [](Animation* a) { return Animate::create(a)->reverse(); }, 30,
         "f1.png"},
        {"clone plays the same", [](Animation* a) { return Animate::create(a)->clone(); }, 30, "f5.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = still();
        s->runAction(c.make(fivePictures(0.1f)));
        // Stopping one step short pins the exact length: the action still runs after 29 of 30
        // steps, or 59 of 60 with two loops, and is gone one step later.
        frames(c.frames - 1);
        EXPECT_EQ(s->numberOfRunningActions(), 1u);
        frames(1);
        EXPECT_EQ(s->numberOfRunningActions(), 0u);
        EXPECT_EQ(s->imageName(), c.last);
        s->removeFromParent();
    }
}

TEST_F(AnimateTest, AForeverAnimationCyclesAndStoppingItKeepsTheCurrentPicture) {
    Sprite* s = still();
    Action* a = s->runAction(RepeatForever::create(Animate::create(fivePictures(0.1f))));
    frames(36); // 0.6 s: the second round's second picture
    EXPECT_EQ(s->imageName(), "f2.png");
    s->stopAction(a);
    // Another 0.2 s would bring two more pictures if the action were still running.
    frames(12);
    EXPECT_EQ(s->imageName(), "f2.png");
}

TEST_F(AnimateTest, BrokenPicturesGiveEmptyFramesAndOneLineEachNamingTheFile) {
    // The name says PNG but the content is plain text with a GIF signature, so the file exists and
    // still can't be read as a picture.
    std::ofstream(dir / "junk.png", std::ios::binary) << "GIF89a pretending";
    Animation* anim = Animation::create(0.1f);
    anim->addSpriteFrameWithFileName("f1.png");
    anim->addSpriteFrameWithFileName("gone.png");
    anim->addSpriteFrameWithFileName("junk.png");
    ASSERT_EQ(anim->frames().size(), 3u); // the timing stays as written
    ASSERT_EQ(Log::lines().size(), 2u);
    EXPECT_NE(Log::lines()[0].find("texture: cannot read \"gone.png\""), std::string::npos)
        << Log::lines()[0];
    EXPECT_NE(Log::lines()[1].find("texture: cannot read \"junk.png\""), std::string::npos)
        << Log::lines()[1];
    Sprite* s = still();
    s->runAction(Animate::create(anim));
    // Nine steps are 0.15 s, the middle of the second slot (0.1 to 0.2 s), which belongs to
    // gone.png.
    frames(9);
    EXPECT_EQ(s->contentSize(), Size(0, 0)); // an empty picture, not a crash
    // Now 18 steps, 0.3 s: three slots of 0.1 s, so the unreadable pictures took up their full
    // time.
    frames(9);
    EXPECT_EQ(s->numberOfRunningActions(), 0u);
    EXPECT_EQ(s->imageName(), "junk.png");
    // Still the two lines from adding the frames: playing them logged nothing more.
    EXPECT_EQ(Log::lines().size(), 2u);
}

TEST_F(AnimateTest, OnANodeThatIsNoSpriteItOnlyWaits) {
    Node* n = addNode();
    n->runAction(Animate::create(fivePictures(0.1f)));
    // The action keeps its full 0.5 s even with no picture to change, so whatever is timed after
    // it would not move forward.
    frames(29);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_TRUE(Log::contains("not a sprite"));
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}
