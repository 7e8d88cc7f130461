// The level list: where each tile leads and after how long, the paging and its touch lock, the
// litter show of the last page, the home button, what the screen tells the host, and the tiles'
// previews.
#include "MenusFixture.h"

#include "scenes/menus/Level_screen.h"
#include "toolkit/ZAVImage.h"

namespace {
constexpr fl::Vec2 kLeft{271, 371}, kRight{782, 371};
constexpr fl::Vec2 kNext{724, 91}, kPrev{288, 91}, kHome{930, 630};

class LevelScreenTest : public MenusTest {
protected:
    Level_screen* list() { return layer<Level_screen>(); }
    /// The list at rest on the page (1 to 3).
    Level_screen* onPage(int page) {
        show(Level_screen::scene());
        driver.wait(2.1);
        for (int p = 1; p < page; ++p) {
            tap(kNext.x, kNext.y);
            driver.wait(1.1);
        }
        return list();
    }
};
} // namespace

TEST_F(LevelScreenTest, EachTileStartsItsJobOneSecondAfterTheTap) {
    struct Case {
        int page;
        fl::Vec2 at;
        const char* scene;
        const char* transition;
        int level;
        int hideMore;
    } cases[] = {
        {1, kLeft, "Crow_View", "SlideInR", 1, 2},
        {1, kRight, "Choose_Plant", "PageTurn", 2, 1},
        {2, kLeft, "Plant_Watering_View", "SlideInR", 4, 1},
        {2, kRight, "Grass_Cutting_View", "SlideInR", 3, 1},
        {3, kLeft, "Dust_View", "SlideInR", 5, 1},
        {3, kRight, "Bug_Killing_View", "SlideInR", 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Level_screen* l = onPage(c.page);
        host->clear();
        sound->clearLog();
        double t0 = now();
        tap(c.at.x, c.at.y);
        EXPECT_EQ(plays("Pop Up-8.m4a"), 1);
        EXPECT_EQ(l->chosenLevel, c.level);
        runUntil(t0, 0.95);
        EXPECT_EQ(screen(), "Level_screen");
        EXPECT_EQ(transition(), "");
        runUntil(t0, 1.05);
        EXPECT_EQ(transition(), c.transition);
        EXPECT_EQ(screen(), c.scene);
        EXPECT_EQ(hostCount("hideMore"), c.hideMore);
        if (std::string(c.transition) == "PageTurn") {
            EXPECT_EQ(pageTurnBackwards(), 0);
        }
        driver.wait(1.1);
        EXPECT_EQ(screen(), c.scene);
        EXPECT_EQ(transition(), "");
    }
}

TEST_F(LevelScreenTest, ASecondTileWithinTheSecondWinsButDoesNotPostponeTheStart) {
    onPage(1);
    double t0 = now();
    tap(kLeft.x, kLeft.y);
    runUntil(t0, 0.6);
    tap(kRight.x, kRight.y);
    EXPECT_EQ(list()->chosenLevel, 2);
    runUntil(t0, 0.95);
    EXPECT_EQ(transition(), "");
    runUntil(t0, 1.05);
    EXPECT_EQ(screen(), "Choose_Plant");
    EXPECT_EQ(transition(), "PageTurn");
}

TEST_F(LevelScreenTest, PagingForwardAndBackPutsEverythingBack) {
    Level_screen* l = onPage(1);
    auto at = [](const fl::Node* n) { return centre(n); };
    EXPECT_NEAR(at(l->prevArrow).x, -300, 0.5);
    tap(kNext.x, kNext.y);
    EXPECT_EQ(l->page, 2);
    EXPECT_EQ(plays("Pop Up-21.m4a"), 1);
    // While the tiles slide the screen ignores touches: another tap on the arrow does nothing.
    driver.wait(0.5);
    EXPECT_FALSE(l->isTouchEnabled());
    tap(kNext.x, kNext.y);
    EXPECT_EQ(l->page, 2);
    driver.wait(0.6);
    EXPECT_TRUE(l->isTouchEnabled());
    EXPECT_NEAR(at(l->tiles[2]).x, kLeft.x, 0.5);
    EXPECT_NEAR(at(l->tiles[3]).x, kRight.x, 0.5);
    EXPECT_NEAR(at(l->prevArrow).x, kPrev.x, 0.5);
    tap(kNext.x, kNext.y);
    driver.wait(1.1);
    EXPECT_EQ(l->page, 3);
    EXPECT_NEAR(at(l->nextArrow).x, 1200, 0.5);
    tap(kPrev.x, kPrev.y);
    driver.wait(1.1);
    EXPECT_EQ(l->page, 2);
    EXPECT_NEAR(at(l->nextArrow).x, kNext.x, 0.5);
    EXPECT_NEAR(at(l->tiles[4]).x, 1200, 0.5);
    tap(kPrev.x, kPrev.y);
    driver.wait(1.1);
    EXPECT_EQ(l->page, 1);
    EXPECT_TRUE(l->isTouchEnabled());
    EXPECT_NEAR(at(l->tiles[0]).x, kLeft.x, 0.5);
    EXPECT_NEAR(at(l->tiles[0]).y, kLeft.y, 0.5);
    EXPECT_NEAR(at(l->tiles[1]).x, kRight.x, 0.5);
    EXPECT_NEAR(at(l->tiles[2]).x, 1200, 0.5);
    EXPECT_NEAR(at(l->tiles[2]).y, -300, 0.5);
    EXPECT_NEAR(at(l->prevArrow).x, -300, 0.5);
    // Nothing to page back to any more: the spot where the arrow stood is plain grass.
    sound->clearLog();
    tap(kPrev.x, kPrev.y);
    EXPECT_EQ(l->page, 1);
    EXPECT_EQ(plays("Pop Up-21.m4a"), 0);
}

TEST_F(LevelScreenTest, LitterShowRunsEachTimeTheLastPageIsEntered) {
    Level_screen* l = onPage(2);
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        double t0 = now();
        tap(kNext.x, kNext.y);
        for (ZAVImage* piece : l->litter)
            EXPECT_FLOAT_EQ(piece->scaleX(), 1.0f);
        EXPECT_EQ(imageOf(l->dustbin), "level_closedustbin.png");
        runUntil(t0, 0.55);
        EXPECT_EQ(imageOf(l->dustbin), "level_opendustbin.png");
        // Piece 1: waits 0.5 s, hops for 1 s, then flies into the bin in 1 s and closes it.
        runUntil(t0, 1.45);
        EXPECT_FLOAT_EQ(l->litter[0]->scaleX(), 1.0f);
        runUntil(t0, 2.55);
        EXPECT_NEAR(l->litter[0]->scaleX(), 0.0f, 1e-4);
        // ... into the bin's mouth, left of and below the tile's centre.
        fl::Size tile = l->tiles[4]->contentSize();
        EXPECT_NEAR(l->litter[0]->position().x, tile.width / 2 - 100, 0.01);
        EXPECT_NEAR(l->litter[0]->position().y, tile.height / 2 - 50, 0.01);
        EXPECT_EQ(imageOf(l->dustbin), "level_closedustbin.png");
        EXPECT_FLOAT_EQ(l->litter[3]->scaleX(), 1.0f);
        runUntil(t0, 10.1);
        for (ZAVImage* piece : l->litter)
            EXPECT_NEAR(piece->scaleX(), 0.0f, 1e-4);
        EXPECT_EQ(imageOf(l->dustbin), "level_closedustbin.png");
        // Back to page 2, ready for the next entry.
        tap(kPrev.x, kPrev.y);
        driver.wait(1.1);
    }
}

TEST_F(LevelScreenTest, LeavingThePageMidShowAndComingBackStartsItAfresh) {
    Level_screen* l = onPage(3);
    fl::Vec2 start = l->litter[1]->position();
    driver.wait(1.5); // piece 2 still waits for its turn (3 s)
    tap(kPrev.x, kPrev.y);
    driver.wait(1.1);
    double t0 = now();
    tap(kNext.x, kNext.y);
    EXPECT_FLOAT_EQ(l->litter[1]->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(l->litter[1]->position().x, start.x);
    EXPECT_FLOAT_EQ(l->litter[1]->position().y, start.y);
    // The first show's hop would be over by now; the new show waits its full 3 s again.
    runUntil(t0, 2.9);
    EXPECT_FLOAT_EQ(l->litter[1]->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(l->litter[1]->position().x, start.x);
}

TEST_F(LevelScreenTest, HomeButtonLeavesForTheMainMenuAtOnce) {
    onPage(1);
    tap(kHome.x, kHome.y);
    EXPECT_EQ(plays("button.m4a"), 1);
    driver.frames(1);
    EXPECT_EQ(screen(), "HelloWorld");
    EXPECT_EQ(transition(), "ProgressOutIn");
}

TEST_F(LevelScreenTest, AsksForTheAdBeforeBuildingAndShowsTheMoreButton) {
    show(Level_screen::scene());
    const auto& l = host->lines();
    auto pos = [&](const std::string& line) { return std::find(l.begin(), l.end(), line) - l.begin(); };
    ASSERT_EQ(hostCount("showInterstitialAd"), 1);
    ASSERT_EQ(hostCount("showMore"), 1);
    EXPECT_LT(pos("showInterstitialAd"), pos("showMore"));
    EXPECT_LT(pos("showMore"), pos("sendScreen Florimbo_Level_screen"));
    sound->clearLog();
    driver.wait(1.05);
    EXPECT_EQ(plays("HOW DO YOU WANT TO START YOUR GARDENING.m4a"), 1);
}

TEST_F(LevelScreenTest, HomeAfterATileTapGoesHomeAndStaysThere) {
    onPage(1);
    tap(kLeft.x, kLeft.y);
    driver.wait(0.5);
    tap(kHome.x, kHome.y);
    driver.wait(2.0); // past the moment the tile would have started its job
    EXPECT_EQ(screen(), "HelloWorld");
    EXPECT_EQ(transition(), "");
    EXPECT_EQ(hostCount("sendScreen Florimbo_Crow_View"), 0);
}

TEST_F(LevelScreenTest, TapsDuringTheWayOutStartNothingMore) {
    onPage(1);
    tap(kLeft.x, kLeft.y);
    driver.wait(1.2); // the slide to the crows runs
    tap(kRight.x, kRight.y);
    tap(kHome.x, kHome.y);
    driver.wait(2.5);
    EXPECT_EQ(screen(), "Crow_View");
    EXPECT_EQ(transition(), "");
    EXPECT_EQ(hostCount("sendScreen Florimbo_Choose_Plant"), 0);
    EXPECT_EQ(hostCount("sendScreen Florimbo_HelloWorld"), 0);
}

TEST_F(LevelScreenTest, PreviewsRockToFixedAnglesAndWanderAlongTheirPaths) {
    show(Level_screen::scene());
    Level_screen* l = list();
    double t0 = now(); // the actions took their first step in the frame that showed the list
    auto fromCentre = [](const fl::Node* tile, float dx, float dy) {
        return fl::Vec2{tile->contentSize().width / 2 + dx, tile->contentSize().height / 2 + dy};
    };
    struct Check {
        double at;        // seconds after the list was built
        float rock;       // crow and the rocking can: absolute angle
        fl::Vec2 mower;   // tile coordinates
        fl::Vec2 canStep; // the wandering can, from its tile's centre
        float bug;        // pulse scale
    } checks[] = {
        // clang-format off
        {1, -10, {0, 0}, {0, 30}, 1.1f},
        {2, 10, {0, 0}, {60, 50}, 1.0f},
        {3, -10, {0, 0}, {30, 0}, 1.1f},
        {5, -10, {250, 200}, {0, 30}, 1.1f},
        {10, 10, {300, 250}, {60, 50}, 1.0f},
        // clang-format on
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.at);
        runUntil(t0, c.at);
        EXPECT_NEAR(l->crow->rotation(), c.rock, 0.5);
        EXPECT_NEAR(l->cans[0]->rotation(), c.rock, 0.5);
        EXPECT_NEAR(l->cans[1]->rotation(), 0, 1e-4); // it wanders, it does not rock
        if (c.mower.x != 0) {
            EXPECT_NEAR(l->mower->position().x, c.mower.x, 0.5);
            EXPECT_NEAR(l->mower->position().y, c.mower.y, 0.5);
        }
        fl::Vec2 can = fromCentre(l->tiles[2], c.canStep.x, c.canStep.y);
        EXPECT_NEAR(l->cans[1]->position().x, can.x, 0.5);
        EXPECT_NEAR(l->cans[1]->position().y, can.y, 0.5);
        for (ZAVImage* bug : l->bugs)
            EXPECT_NEAR(bug->scaleX(), c.bug, 0.005);
    }
    // The decorations ride on their tiles.
    EXPECT_EQ(l->crow->parent(), l->tiles[0]);
    EXPECT_EQ(l->cans[0]->parent(), l->tiles[1]);
    EXPECT_EQ(l->cans[1]->parent(), l->tiles[2]);
    EXPECT_EQ(l->mower->parent(), l->tiles[3]);
    EXPECT_EQ(l->dustbin->parent(), l->tiles[4]);
    EXPECT_EQ(l->bugs[0]->parent(), l->tiles[5]);
}

TEST_F(LevelScreenTest, NextTappedWhileTheArrowStillFliesInLeavesItInItsPlace) {
    show(Level_screen::scene());
    Level_screen* l = list();
    driver.wait(1.5); // the arrow overshoots its place; the tiles fly high above it
    fl::Vec2 arrow = centre(l->nextArrow);
    ASSERT_GT(std::fabs(arrow.x - kNext.x), 20);
    tap(arrow.x, arrow.y);
    EXPECT_EQ(l->page, 2);
    EXPECT_EQ(l->chosenLevel, 0);
    driver.wait(1.1);
    EXPECT_TRUE(l->isTouchEnabled());
    EXPECT_NEAR(centre(l->nextArrow).x, kNext.x, 0.5);
    EXPECT_NEAR(centre(l->nextArrow).y, kNext.y, 0.5);
    EXPECT_NEAR(centre(l->tiles[2]).x, kLeft.x, 0.5);
    tap(kNext.x, kNext.y); // and it takes the child on from there
    EXPECT_EQ(l->page, 3);
}

TEST_F(LevelScreenTest, ATapOnTheNextArrowUnderTheFlyingTileOnlyPagesForward) {
    show(Level_screen::scene());
    Level_screen* l = list();
    // Wait for the moment the flying tile 2 covers the flying next arrow while touches are on.
    fl::Rect both;
    bool found = false;
    for (int f = 0; f < 150 && !found; ++f) {
        driver.frames(1);
        const fl::Rect tile = worldBox(l->tiles[1]), arrow = worldBox(l->nextArrow);
        if (!l->isTouchEnabled() || !tile.intersectsRect(arrow)) continue;
        const float x0 = std::max(tile.minX(), arrow.minX()), x1 = std::min(tile.maxX(), arrow.maxX());
        const float y0 = std::max(tile.minY(), arrow.minY()), y1 = std::min(tile.maxY(), arrow.maxY());
        both = {x0, y0, x1 - x0, y1 - y0};
        found = true;
    }
    ASSERT_TRUE(found) << "tile 2 never covers the next arrow";
    tap(both.midX(), both.midY());
    EXPECT_EQ(l->page, 2);
    EXPECT_EQ(l->chosenLevel, 0);
    EXPECT_EQ(plays("Pop Up-8.m4a"), 0) << "the tile was picked too";
    driver.wait(1.5);
    EXPECT_EQ(screen(), "Level_screen");
    EXPECT_NEAR(centre(l->tiles[2]).x, kLeft.x, 0.5);
}
