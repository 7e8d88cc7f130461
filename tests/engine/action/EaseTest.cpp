// Easings: the curves' known values (back, elastic, bounce, power, sine, exponential), their exact
// ends, and the easing actions driving a move along them, reversing to their opposites.
#include "ActionTestSupport.h"

#include "engine/action/CallFunc.h"
#include "engine/action/Ease.h"
#include "engine/action/EaseBack.h"
#include "engine/action/EaseBounce.h"
#include "engine/action/EaseElastic.h"
#include "engine/action/Move.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"

#include <cmath>
#include <functional>

using namespace fl;
using fltest::ActionTest;

namespace {
// One sample of a curve: curve(t) has to come within the test's tolerance of expected. The
// std::function member lets plain curve functions and lambdas that fix a rate or a period sit in
// the same table.
struct CurveCase {
    const char* name;
    std::function<float(float)> curve;
    float t, expected;
};

// The out and in-out values follow from the in or out formula by mirroring. For example
// bounceOut(0.5) is 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625, bounceIn(0.25) is 1 -
// bounceOut(0.75), and bounceInOut(0.25) is half of 1 - bounceOut(0.5). backIn(0.5) is 0.25 *
// (2.70158 * 0.5 - 1.70158) = -0.0876975.
const CurveCase kCurveValues[] = {
    // back: s = 1.70158; in-out uses s * 1.525
    {"backIn", ease::backIn, 0.5f, -0.0876975f},
    {"backOut", ease::backOut, 0.5f, 1.0876975f},
    {"backInOut quarter", ease::backInOut, 0.25f, -0.0996818f},
    {"backInOut middle", ease::backInOut, 0.5f, 0.5f},
    // elastic, period 0.3: 2^-5 sin(5 pi / 6) = 1/64 either side
    {"elasticOut", [](float t) { return ease::elasticOut(t); }, 0.5f, 1.015625f},
    {"elasticIn", [](float t) { return ease::elasticIn(t); }, 0.5f, -0.015625f},
    {"elasticOut period 0.5", [](float t) { return ease::elasticOut(t, 0.5f); }, 0.25f, 1.0f + 0.176777f},
    {"elasticInOut middle", [](float t) { return ease::elasticInOut(t); }, 0.5f, 0.5f},
    // bounce: 7.5625 t^2 pieces touching 1 at 1/2.75, 2/2.75 and 2.5/2.75
    {"bounceOut first landing", ease::bounceOut, 1 / 2.75f, 1.0f},
    {"bounceOut second arc", ease::bounceOut, 0.5f, 0.765625f},
    {"bounceOut second landing", ease::bounceOut, 2 / 2.75f, 1.0f},
    {"bounceOut third arc", ease::bounceOut, 0.75f, 0.9726563f},
    {"bounceOut last arc", ease::bounceOut, 0.95f, 0.9845313f},
    {"bounceIn", ease::bounceIn, 0.25f, 1 - 0.9726563f},
    {"bounceInOut quarter", ease::bounceInOut, 0.25f, 0.5f * (1 - 0.765625f)},
    {"bounceInOut three quarters", ease::bounceInOut, 0.75f, 0.5f + 0.5f * 0.765625f},
    // power
    {"powerIn 2", [](float t) { return ease::powerIn(t, 2); }, 0.5f, 0.25f},
    {"powerIn 3", [](float t) { return ease::powerIn(t, 3); }, 0.5f, 0.125f},
    {"powerOut 2", [](float t) { return ease::powerOut(t, 2); }, 0.25f, 0.5f},
    {"powerInOut 2 first half", [](float t) { return ease::powerInOut(t, 2); }, 0.25f, 0.125f},
    {"powerInOut 2 second half", [](float t) { return ease::powerInOut(t, 2); }, 0.75f, 0.875f},
    // sine and exponential
    {"sineIn", ease::sineIn, 0.5f, 1 - std::sqrt(0.5f)},
    {"sineOut", ease::sineOut, 0.5f, std::sqrt(0.5f)},
    {"sineInOut", ease::sineInOut, 0.25f, 0.5f * (1 - std::sqrt(0.5f))},
    {"exponentialIn", ease::exponentialIn, 0.5f, 1.0f / 32},
    {"exponentialOut", ease::exponentialOut, 0.5f, 1 - 1.0f / 32},
};

// A curve without a sample point, for the test that supplies t = 0 and t = 1 itself.
struct NamedCurve {
    const char* name;
    std::function<float(float)> curve;
};
// The list is kept by hand, so a new curve has its ends checked only once it is added here. The
// power curves use 2.5 so that a fractional exponent is covered as well as the whole ones above.
const NamedCurve kAllCurves[] = {
    {"backIn", ease::backIn},
    {"backOut", ease::backOut},
    {"backInOut", ease::backInOut},
    {"elasticIn", [](float t) { return ease::elasticIn(t); }},
    {"elasticOut", [](float t) { return ease::elasticOut(t); }},
    {"elasticInOut", [](float t) { return ease::elasticInOut(t); }},
    {"bounceIn", ease::bounceIn},
    {"bounceOut", ease::bounceOut},
    {"bounceInOut", ease::bounceInOut},
    {"powerIn 2.5", [](float t) { return ease::powerIn(t, 2.5f); }},
    {"powerOut 2.5", [](float t) { return ease::powerOut(t, 2.5f); }},
    {"powerInOut 2.5", [](float t) { return ease::powerInOut(t, 2.5f); }},
    {"sineIn", ease::sineIn},
    {"sineOut", ease::sineOut},
    {"sineInOut", ease::sineInOut},
    {"exponentialIn", ease::exponentialIn},
    {"exponentialOut", ease::exponentialOut},
    {"exponentialInOut", ease::exponentialInOut},
};
} // namespace

TEST(EaseCurves, KnownValues) {
    for (const CurveCase& c : kCurveValues) {
        SCOPED_TRACE(c.name);
        // The tolerance leaves room for float arithmetic and for expected values written with
        // about seven digits, such as 0.9845313 for 0.98453125.
        EXPECT_NEAR(c.curve(c.t), c.expected, 2e-5);
    }
}

// The comparison is exact on purpose. A bare 2^(10(t - 1)), for instance, gives 1/1024 at t = 0,
// and a tolerance could let such a remainder pass. The action test below needs the exact 1 as
// well, because it compares the final position without any slack.
TEST(EaseCurves, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (const NamedCurve& c : kAllCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.curve(0.0f), 0.0f);
        EXPECT_EQ(c.curve(1.0f), 1.0f);
    }
}

// Each curve is sampled over its whole length and its lowest and highest values are compared with
// the row's limits.
TEST(EaseCurves, BackAndElasticLeaveTheUnitRangeBounceNever) {
    struct Range {
        const char* name;
        std::function<float(float)> curve;
        float below, above; // how far the curve must go outside [0, 1] somewhere (0: it must not)
    } cases[] = {
        {"backIn draws back first", ease::backIn, 0.09f, 0},
        {"backOut overshoots", ease::backOut, 0, 0.09f},
        {"backInOut both", ease::backInOut, 0.09f, 0.09f},
        {"elasticIn winds up", [](float t) { return ease::elasticIn(t); }, 0.1f, 0},
        {"elasticOut swings past", [](float t) { return ease::elasticOut(t); }, 0, 0.3f},
        {"bounceOut stays inside", ease::bounceOut, 0, 0},
        {"bounceIn stays inside", ease::bounceIn, 0, 0},
    };
    for (const Range& r : cases) {
        SCOPED_TRACE(r.name);
        // Starting from 0 and 1 means a curve that stays inside leaves both untouched, so the
        // checks for a zero limit can be exact.
        float lo = 0, hi = 1;
        // 1001 samples include both ends and are dense enough to catch a dip: backIn is lowest
        // near t = 0.42, at about -0.1, which clears its 0.09 limit.
        for (int i = 0; i <= 1000; ++i) {
            float v = r.curve(i / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // A positive limit demands an excursion of more than that size, while zero forbids even
        // the smallest one. The backIn row therefore also proves that the curve never passes 1 at
        // the sampled points.
        if (r.below > 0)
            EXPECT_LT(lo, -r.below);
        else
            EXPECT_GE(lo, 0.0f);
        if (r.above > 0)
            EXPECT_GT(hi, 1 + r.above);
        else
            EXPECT_LE(hi, 1.0f);
    }
}

TEST(EaseCurves, ANonPositivePeriodTakesTheDefault) {
    // The samples lie strictly between the ends, since at 0 and 1 the result is the same for every
    // period and would prove nothing.
    for (float t : {0.1f, 0.37f, 0.8f}) {
        EXPECT_EQ(ease::elasticOut(t, 0), ease::elasticOut(t, ease::kElasticPeriod));
        EXPECT_EQ(ease::elasticIn(t, -1), ease::elasticIn(t, ease::kElasticPeriod));
        // The in-out curve has a default period constant of its own, so it is not compared with
        // kElasticPeriod.
        EXPECT_EQ(ease::elasticInOut(t, 0), ease::elasticInOut(t, ease::kElasticInOutPeriod));
    }
}

TEST_F(ActionTest, EasingsMoveTheNodeAlongTheirCurveAndEndExactlyOnTarget) {
    struct Case {
        const char* name;
        // Hides the differing create signatures: rate and period are fixed inside the lambda, and
        // the result comes back as the common base type.
        std::function<ActionInterval*(ActionInterval*)> wrap;
        // The bare curve that the wrapped action is expected to follow, with the same rate or
        // period as in wrap.
        std::function<float(float)> curve;
    } cases[] = {
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, ease::backIn},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, ease::backOut},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, ease::backInOut},
        {"EaseElastic", [](ActionInterval* a) { return EaseElastic::create(a); },
         [](float t) { return ease::elasticOut(t); }},
        {"EaseElasticIn 0.4", [](ActionInterval* a) { return EaseElasticIn::create(a, 0.4f); },
         [](float t) { return ease::elasticIn(t, 0.4f); }},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); },
         [](float t) { return ease::elasticOut(t); }},
        {"EaseElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); },
         [](float t) { return ease::elasticInOut(t); }},
        {"EaseBounce", [](ActionInterval* a) { return EaseBounce::create(a); }, ease::bounceOut},
        {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, ease::bounceIn},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, ease::bounceOut},
        {"EaseBounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, ease::bounceInOut},
        {"EaseIn 2", [](ActionInterval* a) { return EaseIn::create(a, 2); },
         [](float t) { return ease::powerIn(t, 2); }},
        {"EaseOut 3", [](ActionInterval* a) { return EaseOut::create(a, 3); },
         [](float t) { return ease::powerOut(t, 3); }},
        {"EaseInOut 2", [](ActionInterval* a) { return EaseInOut::create(a, 2); },
         [](float t) { return ease::powerInOut(t, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode({100, 50});
        n->runAction(c.wrap(MoveTo::create(1, {300, 50})));
        int done = 0;
        // The numbers are frame counts from the start, so only the difference is stepped: 12, then
        // 18, then 15. At frame 30 EaseBounceOut should stand at 100 + 200 * 0.765625 = 253.125.
        for (int f : {12, 30, 45}) {
            frames(f - done);
            done = f;
            EXPECT_NEAR(n->position().x, 100 + 200 * c.curve(f / 60.0f), 0.01) << "frame " << f;
        }
        // 45 + 14 = 59 frames, one short of the full second, so the action must still be running;
        // the next frame ends it.
        frames(14);
        EXPECT_EQ(n->numberOfRunningActions(), 1u);
        frames(1);
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
        EXPECT_EQ(n->position(), Vec2(300, 50));
        n->removeFromParent();
    }
}

TEST_F(ActionTest, ReversedEasingsAreTheOppositeCurveOverTheReversedAction) {
    // This move is only wrapped and never run; the checks on it look at what reverse() returns.
    MoveBy* move = MoveBy::create(1, {10, 0});
    // The dynamic_cast gives null for any other class, so a non-null result proves the type of the
    // reversed easing.
    EXPECT_NE(dynamic_cast<EaseBackOut*>(EaseBackIn::create(move)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseBackIn*>(EaseBackOut::create(move)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseBounceOut*>(EaseBounceIn::create(move)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseBounceIn*>(EaseBounceOut::create(move)->reverse()), nullptr);
    auto* elastic = dynamic_cast<EaseElasticOut*>(EaseElasticIn::create(move, 0.4f)->reverse());
    ASSERT_NE(elastic, nullptr);
    EXPECT_FLOAT_EQ(elastic->period(), 0.4f);
    // A power easing stays in its own class when reversed and inverts its rate instead: 4 becomes
    // 1/4, and t^(1/4) undoes t^4.
    EaseIn* in = EaseIn::create(move, 4)->reverse();
    EXPECT_FLOAT_EQ(in->rate(), 0.25f);
    // The reversed easing drives the reversed move: there and back ends where it began.
    Node* n = addNode({50, 0});
    ActionInterval* there = EaseBackOut::create(MoveBy::create(0.5f, {100, 0}));
    // Each half takes 30 frames: from 50 out to 150, then back to 50.
    n->runAction(Sequence::createWithTwoActions(there, there->reverse()));
    frames(60);
    EXPECT_NEAR(n->position().x, 50, 1e-3);
}

TEST_F(ActionTest, AnEasedSequenceFiresItsCallbackOnceEvenWhenTheCurveSwingsBack) {
    fltest::Recorder* r = fltest::Recorder::create();
    fl::RefPtr<fl::Ref> keep_r(r); // call targets are not retained
    Node* n = addNode();
    // The elastic curve dips below 0 before the middle and passes 1 after it, so the time handed
    // to the inner sequence sometimes runs backwards. The callback sits at the halfway point and
    // must not fire again because of that.
    n->runAction(EaseElasticInOut::create(Sequence::create(
        MoveBy::create(0.5f, {10, 0}), CallFunc::create(r, callfunc_selector(fltest::Recorder::call)),
        MoveBy::create(0.5f, {10, 0}), nullptr)));
    frames(60);
    EXPECT_EQ(r->log.size(), 1u);
    // Both moves have to count in full, 10 + 10, despite the swings.
    EXPECT_NEAR(n->position().x, 20, 1e-3);
}

TEST_F(ActionTest, EasingNothingLogsAndGivesNull) {
    Log::setEcho(false);
    // Clearing first makes the count below cover this test's messages alone: one line for each of
    // the three failed creates.
    Log::clear();
    EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
    EXPECT_EQ(EaseElasticIn::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    EXPECT_EQ(Log::lines().size(), 3u);
    EXPECT_TRUE(Log::contains("EaseBackOut"));
}
