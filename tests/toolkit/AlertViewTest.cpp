// AlertView: the nodes it builds and where, its entrance, and that a button calls back on the
// target first and takes the box away in the frame after the tap, leaving other touches alone.
#include "toolkit/AlertView.h"

#include "NodeWrapperFixture.h"

namespace {

// It stands in for a screen that asks a question: it notes which function was called, with what
// argument, and whether the box was still up at that moment. It also counts the touches that get
// past the alert.
class Asker : public fl::Layer {
public:
    static Asker* create() { return fl::createAutoreleased<Asker>(); }
    void yes(fl::Ref* arg) { answer("yes", arg); }
    void no(fl::Ref* arg) { answer("no", arg); }
    void touchesBegan(const std::vector<fl::Touch*>&) override { ++touches; }
    void answer(const char* what, fl::Ref* arg) {
        answers.push_back(what);
        args.push_back(arg);
        // The parent is read during the call, which is the only time that can show whether the
        // callback comes before the removal. The pointer must therefore name the alert now on
        // screen.
        alertStillUp.push_back(alert && alert->parent() != nullptr);
    }
    AlertView* alert = nullptr;
    std::vector<std::string> answers;
    std::vector<fl::Ref*> args;
    std::vector<bool> alertStillUp;
    int touches = 0;
};

class AlertViewTest : public NodeWrapperTest {
protected:
    void SetUp() override {
        NodeWrapperTest::SetUp();
        // The sizes matter to the checks below: a body of 280 by 180 puts its middle at x 140, and
        // a button 100 wide sets the spacing of the row.
        picture("alertbg.png", 300, 200);
        picture("alert_body.png", 280, 180);
        picture("alert_button1.png", 100, 40);
        asker = Asker::create();
        asker->setTouchEnabled(true);
        scene->addChild(asker);
        alert = AlertView::create("Leave?", "Do you really want to stop playing now?", "Yes", "No", asker,
                                  callfuncO_selector(Asker::yes), callfuncO_selector(Asker::no));
        asker->alert = alert;
        scene->addChild(alert);
    }
    Asker* asker = nullptr;
    AlertView* alert = nullptr;
};

TEST_F(AlertViewTest, BuildsItsNodesAroundTheWindowCentre) {
    EXPECT_EQ(alert->position(), fl::Vec2(512, 384));
    fl::Sprite* backdrop = alert->backdrop();
    EXPECT_EQ(backdrop->parent(), alert);
    EXPECT_EQ(backdrop->zOrder(), AlertView::kBackdropZ);
    EXPECT_EQ(backdrop->color(), fl::Color3B(255, 0, 0));
    EXPECT_EQ(backdrop->opacity(), 0);
    EXPECT_EQ(alert->body()->zOrder(), AlertView::kBodyZ);
    EXPECT_EQ(alert->body()->position(), fl::Vec2(0, 0));

    EXPECT_EQ(alert->title()->string(), "Leave?");
    EXPECT_FLOAT_EQ(alert->title()->fontSize(), 25);
    EXPECT_EQ(alert->title()->position(), fl::Vec2(140, 140));
    EXPECT_EQ(alert->message()->position(), fl::Vec2(140, 80));
    EXPECT_FLOAT_EQ(alert->message()->contentSize().width, 260); // wrapped to the body less 20
    EXPECT_GT(alert->message()->lines().size(), 1u);
    EXPECT_EQ(alert->message()->alignment(), fl::TextAlignment::Center);
    EXPECT_EQ(alert->title()->fontName(), AlertView::fontName());

    EXPECT_EQ(alert->buttons()->parent(), alert->body());
    EXPECT_EQ(alert->buttons()->position(), fl::Vec2(140, 36));
    // Two buttons 100 wide with a gap of 7 have their centres 107 apart, so each lies 53.5 from
    // the middle.
    EXPECT_EQ(alert->button(1)->position(), fl::Vec2(-53.5f, 0)); // a row 7 points apart
    EXPECT_EQ(alert->button(2)->position(), fl::Vec2(53.5f, 0));
    for (int b = 1; b <= 2; ++b) {
        SCOPED_TRACE(b);
        // Both buttons use the same picture; only their labels tell them apart.
        EXPECT_EQ(alert->button(b)->normalImageName(), "alert_button1.png");
        fl::Label* label = alert->buttonLabel(b);
        EXPECT_EQ(label->parent(), alert->button(b));
        EXPECT_EQ(label->position(), fl::Vec2(50, 26));
        EXPECT_EQ(label->color(), fl::Color3B(0, 0, 0));
        EXPECT_FLOAT_EQ(label->fontSize(), 20);
    }
    EXPECT_EQ(alert->buttonLabel(1)->string(), "Yes");
    EXPECT_EQ(alert->buttonLabel(2)->string(), "No");
}

TEST_F(AlertViewTest, TheBackdropFadesInAndTheBodyPops) {
    // Nine frames make 0.15 s, so a frame is a sixtieth of a second and the backdrop has reached
    // its final opacity after 0.1 s.
    frames(6);
    EXPECT_EQ(alert->backdrop()->opacity(), 225);
    frames(3); // 0.15 s
    EXPECT_NEAR(alert->body()->scaleX(), 1.1f, 1e-4);
    frames(6); // 0.25 s
    EXPECT_NEAR(alert->body()->scaleX(), 0.9f, 1e-4);
    frames(3); // 0.3 s
    EXPECT_FLOAT_EQ(alert->body()->scaleX(), 1.0f);
    EXPECT_EQ(alert->body()->numberOfRunningActions(), 0u);
}

TEST_F(AlertViewTest, AButtonCallsTheTargetAndTheBoxGoesInTheNextFrame) {
    struct Case {
        fl::Vec2 at; // window point of the button's centre
        const char* answer;
    };
    // The body's centre is at (512, 384) and its lower edge at 384 - 90 = 294. The button row is
    // 36 above that, at 330, and the centres lie at 512 - 53.5 = 458.5 and 512 + 53.5 = 565.5.
    const Case cases[] = {{{458.5f, 330}, "yes"}, {{565.5f, 330}, "no"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Twenty frames are a third of a second, just past the 0.3 s of the pop, so the buttons
        // are at full size when tapped.
        frames(20); // the pop is over
        asker->answers.clear();
        tap(c.at);
        EXPECT_TRUE(asker->answers.empty()) << "nothing is called during the tap itself";
        EXPECT_EQ(alert->parent(), scene);
        frame();
        EXPECT_EQ(asker->answers, std::vector<std::string>{c.answer});
        EXPECT_EQ(asker->args, std::vector<fl::Ref*>{asker}) << "the target is the argument";
        EXPECT_EQ(asker->alertStillUp, std::vector<bool>{true}) << "the function runs before the box goes";
        // The asker is the one child left in the scene.
        EXPECT_EQ(scene->childrenCount(), 1u) << "the alert is gone";
        // A fresh alert for the next case.
        asker->args.clear();
        asker->alertStillUp.clear();
        alert = AlertView::create("T", "M", "A", "B", asker, callfuncO_selector(Asker::yes),
                                  callfuncO_selector(Asker::no));
        // The asker must be given the new alert before the next tap, since the old one has been
        // taken away and its answer looks at this pointer.
        asker->alert = alert;
        scene->addChild(alert);
    }
}

TEST_F(AlertViewTest, OtherTouchesReachTheSceneAndASecondTapIsIgnored) {
    frames(20);
    tap({100, 700}); // far from the buttons
    EXPECT_EQ(asker->touches, 1);
    tap({458.5f, 330});
    // No frame runs between the two taps, so the first answer is still waiting and must be the
    // only one given.
    tap({565.5f, 330}); // before the box is gone
    frames(2);
    EXPECT_EQ(asker->answers, std::vector<std::string>{"yes"});
    EXPECT_EQ(scene->childrenCount(), 1u) << "the alert is gone";
}

TEST_F(AlertViewTest, NullTextsAndFunctionsStillMakeAWorkingBox) {
    AlertView* bare = AlertView::create(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->title()->string(), "");
    // The alert from the set-up has its buttons at the same place, so it is removed to let the tap
    // reach the bare one.
    alert->removeFromParent();
    scene->addChild(bare);
    frames(20);
    // With neither a target nor a function there is nothing to call, yet the tap must still take
    // the box away in the next frame.
    tap({458.5f, 330});
    frame();
    EXPECT_EQ(scene->childrenCount(), 1u) << "the alert is gone";
}

} // namespace
