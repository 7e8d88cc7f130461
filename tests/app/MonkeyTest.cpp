// The monkey: a small child hammering the game. For a few fixed seeds it launches the real game and
// plays minutes of game time of random input: taps anywhere and on whatever is on screen, drags from a
// thing to anywhere, two fingers at once, quick bursts of taps, long presses, the back key, trips to
// the background, and the host's callbacks with odd arguments, at any moment (transitions included).
// A second set drops the monkey straight onto each screen and keeps it there, so the jobs deep in the
// level list and their level-complete board get hammered as well. A third goes the child's own way to
// every job: each tile of the level list, and each plant kind and variety of the choice screens (as
// many as those screens show), then hammers the screen it reached with that choice kept.
// Every frame it checks that the game still stands: a known screen runs, no transition hangs, no
// screen stays deaf to touches, nothing asserted; every 1.5 s the dump and a draw of the frame must
// come out whole. On a failure it prints the seed and the last steps, written as automation script
// lines so the run can be replayed by hand.
// The monkey's choices come from its own generator, never from the game's arc4random.
#include "GameFixture.h"

#include "engine/render/DrawList.h"
#include "engine/render/PixelCanvas.h"
#include "platform/core/NativeCallbacks.h"
#include "scenes/care/Bug_Killing_View.h"
#include "scenes/care/Crow_View.h"
#include "scenes/care/Dust_View.h"
#include "scenes/care/Grass_Cutting_View.h"
#include "scenes/care/Plant_Watering_View.h"
#include "scenes/frame/SceneFrame.h"
#include "scenes/menus/Choose_Flower.h"
#include "scenes/menus/Choose_Plant.h"
#include "scenes/menus/HelloWorld.h"
#include "scenes/menus/Level_screen.h"
#include "scenes/planting/Plant_Flower_View.h"
#include "scenes/planting/Plant_Fruit_View.h"
#include "scenes/planting/Plant_Vegetable_View.h"
#include "toolkit/ZAVImage.h"

#include "app/GameState.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace {

const std::set<std::string> kScreens = {
    "SplashActivity",    "HelloWorld",         "Level_screen",         "Choose_Plant",     "Choose_Flower",
    "Dust_View",         "Grass_Cutting_View", "Plant_Watering_View",  "Bug_Killing_View", "Crow_View",
    "Plant_Flower_View", "Plant_Fruit_View",   "Plant_Vegetable_View",
};

// What the host may send as the usable height; most of these are not a valid percentage.
const char* const kOddSqueezes[] = {"89",          "50",          "100", "1",   "0",   "-5",   "101", "150",
                                    "99999999999", "abc",         "",    " 75", "+60", "89.5", "1e3", "nan",
                                    "inf",         "-2147483648", "7x"};

// Game time each seed plays; FLORIMBO_MONKEY_SECONDS sets another (for long hunts by hand).
double secondsPerSeed(double fallback) {
    const char* e = std::getenv("FLORIMBO_MONKEY_SECONDS");
    double s = e ? std::atof(e) : 0;
    return s > 0 ? s : fallback;
}
// The seeds CI plays; FLORIMBO_MONKEY_SEEDS="FIRST-LAST" plays a range instead.
std::vector<unsigned> monkeySeeds() {
    unsigned first = 0, last = 0;
    const char* e = std::getenv("FLORIMBO_MONKEY_SEEDS");
    if (e && std::sscanf(e, "%u-%u", &first, &last) == 2 && first <= last) {
        std::vector<unsigned> v;
        for (unsigned i = first; i <= last; ++i)
            v.push_back(i);
        return v;
    }
    return {11u, 2024u, 777u};
}
constexpr int kCheckEvery = 90;            // frames between the heavier checks (dump, draw)
constexpr double kLongestTransition = 5.0; // the game's transitions last 1 s; anything near this hangs

} // namespace

class MonkeyTest : public GameTest {
protected:
    unsigned seed = 0;
    int boardFrames = 0; // frames the level-complete board was seen on (heavy checks only)
    std::mt19937 rng;
    std::deque<std::string> trail; // the last steps, as script lines
    std::size_t logSeen = 0;
    int framesInTransition = 0;
    int framesSinceCheck = 0;
    int actsInTransition = 0; // steps begun while a transition ran
    int deafFrames = 0;       // frames the screen's layer has had its touches off
    bool failed = false;
    std::map<std::string, int> visited; // screen: frames spent on it
    std::vector<uint8_t> pixels;

    // --- the monkey's dice ------------------------------------------------------------------------
    int die(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    float coin(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng); }

    void note(const std::string& line) {
        trail.push_back(line);
        if (trail.size() > 40) trail.pop_front();
    }
    __attribute__((format(printf, 1, 2))) static std::string fmt(const char* f, ...) {
        char buf[160];
        va_list args;
        va_start(args, f);
        std::vsnprintf(buf, sizeof buf, f, args);
        va_end(args);
        return buf;
    }

    void fail(const std::string& why) {
        if (failed) return;
        failed = true;
        std::ostringstream s;
        s << "seed " << seed << ", frame " << driver.frameCount() << ", screen \"" << screen()
          << "\": " << why << "\nlast steps:\n";
        for (const std::string& l : trail)
            s << "  " << l << "\n";
        ADD_FAILURE() << s.str();
    }

    // --- time ---------------------------------------------------------------------------------------
    void run(int n) {
        for (int i = 0; i < n && !failed; ++i) {
            driver.frames(1);
            if (dynamic_cast<fl::TransitionScene*>(fl::Director::instance().runningScene())) {
                if (++framesInTransition > int(kLongestTransition * 60)) fail("a transition never ends");
            } else {
                framesInTransition = 0;
            }
            if (++framesSinceCheck >= kCheckEvery) {
                framesSinceCheck = 0;
                heavyCheck();
            }
            lightCheck();
            ++visited[screen()];
        }
    }

    // --- invariants ---------------------------------------------------------------------------------
    void lightCheck() {
        const auto& lines = fl::Log::lines();
        if (logSeen > lines.size()) logSeen = 0; // someone cleared the log
        std::string asserts;
        for (; logSeen < lines.size(); ++logSeen)
            if (lines[logSeen].find("Assert failed") != std::string::npos) asserts += "\n  " + lines[logSeen];
        if (!asserts.empty()) fail("the log says:" + asserts);
        std::string name = screen();
        if (!kScreens.count(name)) fail("the running screen is \"" + name + "\", not one of the game's");
        // A screen may shut its ears during an intro or a page change, never for long.
        fl::Layer* layer = nullptr;
        if (fl::Scene* sc = fl::Director::instance().runningScene();
            sc && !dynamic_cast<fl::TransitionScene*>(sc))
            for (fl::Node* c : sc->children())
                if (!c->className().empty()) layer = dynamic_cast<fl::Layer*>(c);
        if (layer && !layer->isTouchEnabled()) {
            if (++deafFrames > 10 * 60) fail("the screen has ignored touches for 10 s");
        } else {
            deafFrames = 0;
        }
    }
    void heavyCheck() {
        std::string dump = automation::dumpState(true);
        if (dump.empty() || dump.front() != '{' || dump.back() != '}' ||
            dump.find("\"scene\":\"" + screen() + "\"") == std::string::npos ||
            dump.find("\"root\":{") == std::string::npos)
            fail("the dump is broken: " + dump.substr(0, 200));
        if (dump.find("\"image\":\"Level_Complete_Screen.png\"") != std::string::npos)
            boardFrames += kCheckEvery;
        // Draw the frame the way a renderer would, into a small picture.
        fl::Scene* s = fl::Director::instance().runningScene();
        if (!s) return fail("no scene runs");
        fl::DrawList list;
        fl::buildDrawList(s, list);
        const int w = 256, h = 192;
        pixels.assign(std::size_t(w) * h * 4, 0);
        fl::PixelCanvas canvas(pixels.data(), w, h);
        canvas.setView({0.25f, 0, 0, -0.25f, 0, float(h)});
        canvas.drawList(list);
    }

    // --- what is on screen --------------------------------------------------------------------------
    std::vector<fl::Rect> thingsOnScreen() const {
        std::vector<fl::Rect> out;
        std::function<void(const fl::Node*)> walk = [&](const fl::Node* n) {
            if (!n->isVisible()) return;
            if (dynamic_cast<const fl::Sprite*>(n) || dynamic_cast<const fl::MenuItem*>(n)) {
                // only the part on the glass: a finger cannot reach what waits off-screen
                fl::Rect b = worldBox(n);
                float x0 = std::max(b.origin.x, 0.0f), y0 = std::max(b.origin.y, 0.0f);
                float x1 = std::min(b.origin.x + b.size.width, 1023.0f);
                float y1 = std::min(b.origin.y + b.size.height, 767.0f);
                if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
            }
            for (const fl::Node* c : n->children())
                walk(c);
        };
        fl::Node* root = fl::Director::instance().runningScene();
        if (auto* t = dynamic_cast<fl::TransitionScene*>(root)) root = t->inScene();
        if (root) walk(root);
        return out;
    }
    static fl::Vec2 onGlass(fl::Vec2 p) {
        return {std::clamp(p.x, 0.0f, 1023.0f), std::clamp(p.y, 0.0f, 767.0f)};
    }
    fl::Vec2 anywhere() {
        if (chance(0.05)) return {float(die(0, 1) * 1023), coin(0, 767)}; // right at the edge of the glass
        return {coin(0, 1023), coin(0, 767)};
    }
    fl::Vec2 onAThing() {
        auto things = thingsOnScreen();
        if (things.empty()) return anywhere();
        fl::Rect b = things[std::size_t(die(0, int(things.size()) - 1))];
        if (chance(0.5)) return {b.midX(), b.midY()};
        return {b.origin.x + coin(0, 1) * b.size.width, b.origin.y + coin(0, 1) * b.size.height};
    }

    // --- fingers --------------------------------------------------------------------------------------
    void down(int id, fl::Vec2 p) { driver.touchDown(id, driver.designToView(p)); }
    void move(int id, fl::Vec2 p) { driver.touchMove(id, driver.designToView(p)); }
    void up(int id, fl::Vec2 p) { driver.touchUp(id, driver.designToView(p)); }

    void tapAt(fl::Vec2 p) {
        note(fmt("tap %.1f %.1f", p.x, p.y));
        down(0, p);
        run(1);
        up(0, p);
    }
    void dragBetween(fl::Vec2 a, fl::Vec2 b, double seconds) {
        int steps = std::max(1, int(seconds * 60 + 0.5));
        note(fmt("drag %.1f %.1f %.1f %.1f %.3f", a.x, a.y, b.x, b.y, seconds));
        down(0, a);
        for (int i = 1; i <= steps && !failed; ++i) {
            run(1);
            float f = float(i) / steps;
            // a child's line wobbles
            move(0, onGlass({a.x + (b.x - a.x) * f + coin(-6, 6), a.y + (b.y - a.y) * f + coin(-6, 6)}));
        }
        up(0, b);
    }
    void twoFingers() {
        fl::Vec2 a = onAThing(), b = chance(0.5) ? onAThing() : anywhere();
        note(fmt("# two fingers: 0 at %.1f %.1f, 1 at %.1f %.1f", a.x, a.y, b.x, b.y));
        down(0, a);
        if (chance(0.5)) run(die(0, 3));
        down(1, b);
        int frames = die(1, 40);
        for (int i = 0; i < frames && !failed; ++i) {
            run(1);
            if (chance(0.5)) move(0, onGlass({a.x + coin(-30, 30), a.y + coin(-30, 30)}));
            if (chance(0.5)) move(1, onGlass({b.x + coin(-30, 30), b.y + coin(-30, 30)}));
        }
        if (chance(0.5)) {
            up(0, a);
            if (chance(0.5)) run(die(1, 10));
            up(1, b);
        } else {
            up(1, b);
            if (chance(0.5)) run(die(1, 10));
            up(0, a);
        }
    }
    void hammer() {
        fl::Vec2 p = onAThing();
        int taps = die(3, 10);
        note(fmt("# hammer: %d quick taps at %.1f %.1f", taps, p.x, p.y));
        for (int i = 0; i < taps && !failed; ++i) {
            down(0, p);
            run(die(0, 1));
            up(0, p);
            run(die(0, 2));
        }
    }
    void hold() {
        fl::Vec2 p = onAThing();
        double s = coin(0.5f, 3.0f);
        note(fmt("down %.1f %.1f\n  wait %.2f\n  up %.1f %.1f", p.x, p.y, s, p.x, p.y));
        down(0, p);
        run(int(s * 60));
        up(0, p);
    }
    void hostCallback() {
        switch (die(0, 3)) {
        case 0: {
            const char* v = kOddSqueezes[die(0, int(std::size(kOddSqueezes)) - 1)];
            note(std::string("host ScaleMyView ") + v);
            platform::runNativeCallback("ScaleMyView", v);
            break;
        }
        case 1:
            note("host saveShareCallback");
            platform::runNativeCallback("saveShareCallback", "");
            break;
        case 2:
            note("host isAdColonyAdAvailable");
            platform::runNativeCallback("isAdColonyAdAvailable", "");
            break;
        default:
            note("host AdColonyVideoShown");
            platform::runNativeCallback("AdColonyVideoShown", "");
            break;
        }
    }
    void awhile() {
        bool background = chance(0.5); // false: a finger is down first
        int frames = die(0, 30);
        note(fmt("%sbackground\n  frames %d\n  foreground",
                 background ? "" : "# a finger on the glass is cancelled, then ", frames));
        if (!background) { // the phone rings while a finger is on the glass
            down(0, onAThing());
            run(1);
            driver.cancelAll();
        }
        driver.background();
        run(frames);
        driver.foreground();
    }

    /// One random thing a child does.
    void act() {
        if (dynamic_cast<fl::TransitionScene*>(fl::Director::instance().runningScene())) ++actsInTransition;
        int r = die(0, 99);
        if (r < 14)
            tapAt(anywhere());
        else if (r < 46)
            tapAt(onAThing());
        else if (r < 60)
            dragBetween(onAThing(), chance(0.7) ? anywhere() : onAThing(), coin(0.05f, 1.5f));
        else if (r < 64)
            dragBetween(anywhere(), anywhere(), coin(0.05f, 1.0f));
        else if (r < 70)
            twoFingers();
        else if (r < 76)
            hammer();
        else if (r < 79)
            hold();
        else if (r < 82) {
            note("back");
            driver.backKey();
        } else if (r < 84)
            awhile();
        else if (r < 88)
            hostCallback();
        else {
            double s = chance(0.7) ? coin(0.0f, 0.6f) : coin(0.6f, 4.0f);
            note(fmt("wait %.2f", s));
            run(int(s * 60));
        }
    }

    static SceneFrame* runningJob() {
        fl::Scene* s = fl::Director::instance().runningScene();
        if (!s) return nullptr;
        for (fl::Node* c : s->children())
            if (auto* f = dynamic_cast<SceneFrame*>(c)) return f;
        return nullptr;
    }
    /// Plays for `seconds` of game time from wherever the game is now, then lets it settle. With
    /// `stay`, whenever the child has left that screen (and no transition runs) it is put back on it.
    void play(double seconds, std::function<fl::Scene*()> stay = nullptr) {
        rng.seed(seed);
        lightCheck();
        std::string home = screen();
        const unsigned long long end = driver.frameCount() + (unsigned long long)(seconds * 60);
        // On a job, the job gets done at some moment (a random child seldom finishes one), so the
        // level-complete board gets its share of hammering too.
        auto nextFinish = [&] { return driver.frameCount() + (unsigned long long)die(20, 360); };
        unsigned long long finishAt = nextFinish();
        while (!failed && driver.frameCount() < end) {
            act();
            if (!failed) lightCheck();
            bool transition = dynamic_cast<fl::TransitionScene*>(fl::Director::instance().runningScene());
            if (stay && !failed && screen() != home && !transition) {
                note("# put back onto " + home);
                fl::Director::instance().replaceScene(stay());
                run(1);
                finishAt = nextFinish();
            }
            if (stay && !failed && !transition && driver.frameCount() >= finishAt) {
                finishAt = ~0ull; // once per visit
                if (SceneFrame* job = runningJob()) {
                    float delay = coin(0, 2);
                    note(fmt("# the job is done: level-complete board in %.2f s", delay));
                    job->scheduleOnce(schedule_selector(SceneFrame::Complete_Screen_Method), delay);
                }
            }
        }
        driver.cancelAll();
        run(120); // let what the last taps started finish
        if (!failed) heavyCheck();
    }
    std::string visitedText() const {
        std::string seen;
        for (const auto& [name, frames] : visited)
            seen += " " + name + "(" + std::to_string(frames / 60) + "s)";
        if (boardFrames) seen += " level-complete board(" + std::to_string(boardFrames / 60) + "s)";
        seen += "; " + std::to_string(actsInTransition) + " steps begun during transitions";
        return seen;
    }
};

// From launch: splash, main menu, level list and as far as the monkey gets.
class MonkeyRun : public MonkeyTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(MonkeyRun, ChildHammeringTheGameNeverBreaksIt) {
    seed = GetParam();
    fl::Random::seed(seed);
    launch();
    play(secondsPerSeed(150));
    std::printf("[ monkey ] seed %u visited%s\n", seed, visitedText().c_str());
    // The monkey has to get past the menus into some job, or it tested little of the game.
    bool job = false;
    for (const auto& [name, frames] : visited)
        job = job || (name != "SplashActivity" && name != "HelloWorld" && name != "Level_screen");
    EXPECT_TRUE(job) << "visited:" << visitedText();
    EXPECT_GT(actsInTransition, 0) << "the monkey never touched the game while a screen was changing";
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRun, ::testing::ValuesIn(monkeySeeds()));

// Dropped straight onto each screen, so the jobs deep in the level list get their share of hammering.
namespace {
struct Start {
    const char* name;
    fl::Scene* (*make)();
};
const Start kStarts[] = {
    {"HelloWorld", &HelloWorld::scene},
    {"Level_screen", &Level_screen::scene},
    {"Choose_Plant", &Choose_Plant::scene},
    {"Choose_Flower", &Choose_Flower::scene},
    {"Dust_View", &Dust_View::scene},
    {"Grass_Cutting_View", &Grass_Cutting_View::scene},
    {"Plant_Watering_View", &Plant_Watering_View::scene},
    {"Bug_Killing_View", &Bug_Killing_View::scene},
    {"Crow_View", &Crow_View::scene},
    {"Plant_Flower_View", &Plant_Flower_View::scene},
    {"Plant_Fruit_View", &Plant_Fruit_View::scene},
    {"Plant_Vegetable_View", &Plant_Vegetable_View::scene},
};
} // namespace

class MonkeyOnScreen : public MonkeyTest, public ::testing::WithParamInterface<int> {};

TEST_P(MonkeyOnScreen, ChildHammeringOneScreenNeverBreaksIt) {
    const Start& start = kStarts[GetParam()];
    // FLORIMBO_MONKEY_ROUND=N plays other seeds (for long hunts by hand).
    const char* round = std::getenv("FLORIMBO_MONKEY_ROUND");
    seed = 100u + unsigned(GetParam()) + 1000u * unsigned(round ? std::atoi(round) : 0);
    fl::Random::seed(seed);
    launch();
    show(start.make());
    ASSERT_EQ(screen(), start.name);
    play(secondsPerSeed(20), start.make);
    std::printf("[ monkey ] %s seed %u visited%s\n", start.name, seed, visitedText().c_str());
}

INSTANTIATE_TEST_SUITE_P(Screens, MonkeyOnScreen, ::testing::Range(0, int(std::size(kStarts))),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(kStarts[i.param].name);
                         });

// The child's own way to every job: each tile of the level list, and each kind and variety through the
// choice screens. The routes are found on the screens themselves (tiles, kinds, varieties), so a job
// or a variety added later is covered without a change here; the screen reached must be one of
// kStarts, where the put-back finds it.
namespace {
fl::Scene* (*makerOf(const std::string& name))() {
    for (const Start& s : kStarts)
        if (name == s.name) return s.make;
    return nullptr;
}
template <class T>
T* layerOf() {
    fl::Scene* sc = fl::Director::instance().runningScene();
    if (!sc || dynamic_cast<fl::TransitionScene*>(sc)) return nullptr;
    for (fl::Node* c : sc->children())
        if (auto* l = dynamic_cast<T*>(c)) return l;
    return nullptr;
}
} // namespace

class MonkeyByTheWay : public MonkeyTest {
protected:
    /// Runs until the screen's layer takes touches and no transition runs (at most 10 s).
    bool settle() {
        for (int i = 0; i < 600 && !failed; ++i) {
            fl::Layer* l = layerOf<fl::Layer>();
            if (l && l->isTouchEnabled()) {
                run(6); // the entry motions' last frames
                return true;
            }
            run(1);
        }
        return false;
    }
    /// Runs until a screen other than `from` runs, with no transition (at most 10 s).
    bool leave(const std::string& from) {
        for (int i = 0; i < 600 && !failed; ++i) {
            run(1);
            if (screen() != from && layerOf<fl::Layer>()) return true;
        }
        return false;
    }
    /// Taps the middle of a node once it has come to rest on the glass (at most 10 s).
    void tapOn(const fl::Node* n) {
        for (int i = 0; i < 600 && !failed; ++i) {
            fl::Rect b = worldBox(n);
            if (n->numberOfRunningActions() == 0 && b.midX() > 0 && b.midX() < 1024 && b.midY() > 0 && b.midY() < 768)
                break;
            run(1);
        }
        fl::Rect b = worldBox(n);
        tapAt({b.midX(), b.midY()});
    }
    /// Hammers the screen reached, putting the child back on it (with `keep` run first) when it leaves.
    void hammerHere(std::function<void()> keep) {
        std::string name = screen();
        fl::Scene* (*make)() = makerOf(name);
        ASSERT_NE(make, nullptr) << "the way led to \"" << name << "\", which the monkey does not know";
        play(secondsPerSeed(20), [keep, make] {
            keep();
            return make();
        });
    }
};

class MonkeyByTile : public MonkeyByTheWay, public ::testing::WithParamInterface<int> {};

TEST_P(MonkeyByTile, EveryTileOfTheLevelListLeadsToAJobThatStandsTheMonkey) {
    const int tile = GetParam();
    seed = 300u + unsigned(tile);
    fl::Random::seed(seed);
    launch();
    show(Level_screen::scene());
    ASSERT_TRUE(settle());
    for (int page = 1; page <= tile / 2; ++page) { // two tiles a page
        Level_screen* ls = layerOf<Level_screen>();
        ASSERT_NE(ls, nullptr);
        tapOn(ls->nextArrow);
        ASSERT_TRUE(settle());
    }
    Level_screen* ls = layerOf<Level_screen>();
    ASSERT_NE(ls, nullptr);
    ASSERT_EQ(ls->page, tile / 2 + 1);
    tapOn(ls->tiles[tile]);
    EXPECT_NE(ls->chosenLevel, 0) << "the tap missed tile " << tile + 1;
    ASSERT_TRUE(leave("Level_screen")) << "tile " << tile + 1 << " led nowhere";
    std::string reached = screen();
    hammerHere([] {});
    std::printf("[ monkey ] tile %d -> %s seed %u visited%s\n", tile + 1, reached.c_str(), seed,
                visitedText().c_str());
}

INSTANTIATE_TEST_SUITE_P(Tiles, MonkeyByTile, ::testing::Range(0, Level_screen::kTileCount),
                         [](const ::testing::TestParamInfo<int>& i) { return "Tile" + std::to_string(i.param + 1); });

struct Variety {
    int kind, number; // kind 1 flowers, 2 fruit, 3 vegetables; number from 1
};
class MonkeyByVariety : public MonkeyByTheWay, public ::testing::WithParamInterface<Variety> {};

TEST_P(MonkeyByVariety, EveryPlantVarietyLeadsToAPlantingJobThatStandsTheMonkey) {
    const Variety v = GetParam();
    seed = 400u + unsigned(v.kind * 10 + v.number);
    fl::Random::seed(seed);
    launch();
    show(Choose_Plant::scene());
    ASSERT_TRUE(settle());
    Choose_Plant* cp = layerOf<Choose_Plant>();
    ASSERT_NE(cp, nullptr);
    tapOn(cp->kinds[v.kind - 1]);
    ASSERT_TRUE(leave("Choose_Plant"));
    ASSERT_EQ(screen(), "Choose_Flower");
    ASSERT_TRUE(settle());
    Choose_Flower* cf = layerOf<Choose_Flower>();
    ASSERT_NE(cf, nullptr);
    ASSERT_EQ(cf->varietyCount, Choose_Flower::varietiesOf(v.kind));
    tapOn(cf->varieties[v.number - 1]);
    ASSERT_TRUE(leave("Choose_Flower")) << "the variety led nowhere";
    int* chosen = v.kind == 1 ? &Flower_Type : v.kind == 2 ? &Fruit_Type : &Veg_Type;
    ASSERT_EQ(type, v.kind);
    ASSERT_EQ(*chosen, v.number);
    std::string reached = screen();
    hammerHere([v, chosen] { // the put-back keeps this variety, whatever the child chose meanwhile
        type = v.kind;
        *chosen = v.number;
    });
    std::printf("[ monkey ] kind %d variety %d -> %s seed %u visited%s\n", v.kind, v.number, reached.c_str(), seed,
                visitedText().c_str());
}

std::vector<Variety> everyVariety() {
    std::vector<Variety> all;
    for (int kind = 1; kind <= Choose_Plant::kKindCount; ++kind)
        for (int n = 1; n <= Choose_Flower::varietiesOf(kind); ++n)
            all.push_back({kind, n});
    return all;
}

std::string varietyName(const ::testing::TestParamInfo<Variety>& i) {
    static const char* const kinds[] = {"", "Flower", "Fruit", "Vegetable"};
    return std::string(kinds[i.param.kind]) + std::to_string(i.param.number);
}

INSTANTIATE_TEST_SUITE_P(Varieties, MonkeyByVariety, ::testing::ValuesIn(everyVariety()), varietyName);
