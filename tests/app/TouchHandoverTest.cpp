// One finger plays at a time, through the script contract's touch ids: a finger that comes down
// while another is held takes over; the held one is cancelled (its button never fires, the scene's
// touch-up runs for it at its last point). Old scripts without ids keep working as touch 0.
#include "scenes/frame/MiniGameFixture.h"

#include "app/automation/ScriptRunner.h"
#include "scenes/care/Grass_Cutting_View.h"

#include <cmath>
#include <sstream>

namespace {

class TouchHandoverTest : public MiniGameTest {
protected:
    /// Runs script lines; returns the errors written (empty when all ran).
    std::string script(const std::string& text) {
        automation::ScriptRunner runner(driver);
        std::istringstream in(text);
        std::ostringstream errors;
        runner.runStream(in, errors);
        return errors.str();
    }
    fl::Node* backToLevels() const {
        for (fl::Node* n : allWithImage("Complete_Menu.png"))
            if (dynamic_cast<fl::MenuItemSprite*>(n)) return n->parent();
        return nullptr;
    }
    bool backHome() const {
        fl::Node* back = backToLevels();
        return back && std::abs(back->position().x - 70) < 0.01f && std::abs(back->position().y - 600) < 0.01f;
    }
};

} // namespace

TEST_F(TouchHandoverTest, ASecondFingerPutsTheDraggedToolDownAndBringsBackTheButton) {
    fl::Random::seed(7);
    show(Grass_Cutting_View::scene());
    auto* lawn = layer<Grass_Cutting_View>();
    ASSERT_NE(lawn, nullptr);
    ASSERT_EQ(script("down 966 107\nframes 1\nmove 900 140\nframes 1\n"), "");
    ASSERT_EQ(lawn->toolHeld(), Grass_Cutting_View::Spray);
    ASSERT_FALSE(backHome());
    ASSERT_EQ(script("down 500 400 1\nframes 1\n"), ""); // a thumb lands on the grass
    EXPECT_EQ(lawn->toolHeld(), Grass_Cutting_View::None) << "the held spray is put down";
    EXPECT_TRUE(backHome());
    // The first finger is no longer heard: moving it carries nothing, lifting it does nothing.
    ASSERT_EQ(script("move 700 300\nframes 1\nup 700 300\nframes 1\nup 500 400 1\nframes 1\n"), "");
    EXPECT_EQ(lawn->toolHeld(), Grass_Cutting_View::None);
    EXPECT_TRUE(backHome());
    EXPECT_EQ(screen(), "Grass_Cutting_View");
}

TEST_F(TouchHandoverTest, AHeldButtonIsCancelledByTheNextFingerAndTheNextFingerCanTapIt) {
    fl::Random::seed(7);
    show(Grass_Cutting_View::scene());
    // Finger 2 holds the back-to-levels button, finger 0 comes down on the grass: the button unselects.
    ASSERT_EQ(script("down 70 600 2\nframes 1\ndown 500 400\nframes 1\nup 70 600 2\nup 500 400\nwait 1.5\n"), "");
    EXPECT_EQ(screen(), "Grass_Cutting_View") << "the cancelled finger fired the button";
    // Both on the button: the finger that came down last plays and fires it once.
    ASSERT_EQ(script("down 500 400 3\nframes 1\ndown 70 600 4\nframes 1\nup 70 600 4\nup 500 400 3\nwait 1.5\n"), "");
    EXPECT_EQ(screen(), "Level_screen");
}

TEST_F(TouchHandoverTest, TouchIdsAreOptionalWholeNumbers) {
    launch();
    struct Case {
        const char* line;
        bool ok;
    } cases[] = {
        {"down 10 10", true},   {"move 12 12", true},     {"up 12 12", true},      {"down 10 10 0", true},
        {"up 10 10 0", true},   {"down 10 10 17", true},  {"up 10 10 17", true},   {"down 10 10 -1", false},
        {"move 10 10 1.5", false}, {"up 10 10 x", false}, {"down 10 10 1 2", false}, {"down 10", false},
    };
    automation::ScriptRunner runner(driver);
    for (const Case& c : cases) {
        std::ostringstream errors;
        auto r = runner.runLine(c.line, 3, errors);
        EXPECT_EQ(r != automation::ScriptRunner::Result::Error, c.ok) << c.line << ": " << errors.str();
        if (!c.ok) {
            const std::string cmd = std::string(c.line).substr(0, std::string(c.line).find(' '));
            EXPECT_EQ(errors.str(), "script:3: usage: " + cmd + " X Y [ID] (ID a whole number from 0)\n") << c.line;
        }
    }
}
