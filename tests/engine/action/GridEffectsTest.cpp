// Grid effects: the deformed vertex grids the plain and tiled effects compute (checked by their
// geometry, not by re-deriving their formulas), the grid's life on the node (window-sized for
// layers, off once an effect ends flat, StopGrid, ReuseGrid), and seeds that make tile orders repeat.
#include "ActionTestSupport.h"

#include "engine/action/GridEffects.h"
#include "engine/action/Sequence.h"
#include "engine/action/TileEffects.h"
#include "engine/scene/Layer.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace fl;

namespace {
constexpr float kW = 120, kH = 80; // the effects' node: 120 x 80 points

// Supplies the sheet the effects bend and the geometry helpers that the checks share. A test
// usually calls runFor, which makes a node, starts the effect, steps the frames and hands back the
// grid to be measured.
class GridEffectsTest : public fltest::ActionTest {
protected:
    // Every call adds another node to the scene, and it keeps stepping with later frames until it
    // is removed. The position does not show up in the grid, whose vertices start at (0, 0) of the
    // node.
    Node* sheet() {
        Node* n = addNode({200, 200});
        n->setContentSize({kW, kH});
        return n;
    }
    /// Runs the effect on a fresh node for `f` frames and returns the node's grid.
    GridBase* runFor(Action* effect, int f, Node** node = nullptr) {
        Node* n = sheet();
        n->runAction(effect);
        frames(f);
        if (node) *node = n;
        // The pointer is not retained here, so callers that remove the node do so only after they
        // have finished with the grid.
        return n->grid();
    }
    // Returns the largest distance any vertex has moved along one axis, which the member pointer
    // selects, such as &Vec3::z. It pairs current and original vertices by index and takes
    // absolute values, so the direction is lost.
    static float maxOffset(const GridBase& g, float Vec3::*axis) {
        float m = 0;
        for (std::size_t k = 0; k < g.vertices().size(); ++k)
            m = std::max(m, std::fabs(g.vertices()[k].*axis - g.originalVertices()[k].*axis));
        return m;
    }
    // Corners 0 and 3 lie diagonally opposite, so their midpoint is the centre. It uses the
    // current corners, not the original ones.
    static Vec2 tileCentre(GridBase& g, int i, int j) {
        return {(g.tileCorner(i, j, 0).x + g.tileCorner(i, j, 3).x) / 2,
                (g.tileCorner(i, j, 0).y + g.tileCorner(i, j, 3).y) / 2};
    }
};
} // namespace

TEST_F(GridEffectsTest, StartingAnEffectGivesTheNodeAGridOverItsContent) {
    GridBase* g = runFor(Waves3D::create(1, {6, 4}, 2, 10), 1);
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->tiled());
    EXPECT_TRUE(g->active());
    // Plain cells share their vertices, so 6 x 4 cells need 7 x 5 = 35 of them.
    EXPECT_EQ(g->vertices().size(), 7u * 5u);
    EXPECT_EQ(g->originalVertex(0, 0), (Vec3{0, 0, 0}));
    EXPECT_EQ(g->originalVertex(6, 4), (Vec3{kW, kH, 0}));
    // Each cell is 120 / 6 = 20 wide and 80 / 4 = 20 high, which puts vertex (3, 1) at (60, 20).
    EXPECT_EQ(g->originalVertex(3, 1), (Vec3{60, 20, 0}));
    GridBase* tiles = runFor(FadeOutUpTiles::create(1, {3, 2}), 1);
    ASSERT_NE(tiles, nullptr);
    EXPECT_TRUE(tiles->tiled());
    // Tiles share nothing: each has four corners of its own, 24 for 3 x 2 tiles, so that they can
    // move apart.
    EXPECT_EQ(tiles->vertices().size(), 3u * 2u * 4u);
    EXPECT_EQ(tiles->originalTileCorner(2, 1, 3), (Vec3{kW, kH, 0}));
    // A layer's grid covers the window, whatever its content size.
    Layer* layer = Layer::create();
    // A content size far from the window's makes it plain which of the two the grid took.
    layer->setContentSize({10, 10});
    scene->addChild(layer);
    layer->runAction(Shaky3D::create(1, {4, 4}, 3, false));
    frames(1);
    ASSERT_NE(layer->grid(), nullptr);
    EXPECT_EQ(layer->grid()->size(), Size(1024, 768));
}

TEST_F(GridEffectsTest, PlainEffectsBendTheSheetTheWayTheirNamesSay) {
    // make is a factory, so each effect is created only when its row runs. Every effect lasts one
    // second, or 60 frames, and frames picks the moment at which check sees the grid.
    struct Case {
        const char* name;
        std::function<Action*()> make;
        int frames;
        std::function<void(GridBase&)> check;
    } cases[] = {
        {"Waves3D moves only in depth, within the amplitude",
         [] {
             return Waves3D::create(1, {8, 6}, 2, 12);
         },
         20,
         [](GridBase& g) {
             // Exact zeros: x and y must not be touched at all, not even by rounding. The upper
             // bound on z allows a little for float arithmetic.
             EXPECT_EQ(maxOffset(g, &Vec3::x), 0);
             EXPECT_EQ(maxOffset(g, &Vec3::y), 0);
             EXPECT_GT(maxOffset(g, &Vec3::z), 6);
             EXPECT_LE(maxOffset(g, &Vec3::z), 12.001f);
         }},
        {"Shaky3D jitters each vertex within its range, flat in depth",
         [] {
             return Shaky3D::create(1, {8, 6}, 4, false);
         },
         10,
         [](GridBase& g) {
             // The lower bound relies on numbers: among 9 x 7 = 63 jittered vertices at least one
             // is expected to go past half the range.
             EXPECT_GT(maxOffset(g, &Vec3::x), 2);
             EXPECT_LE(maxOffset(g, &Vec3::x), 4.001f);
             EXPECT_LE(maxOffset(g, &Vec3::y), 4.001f);
             EXPECT_EQ(maxOffset(g, &Vec3::z), 0);
         }},
        {"Shaky3D with depth shakes z too",
         [] {
             return Shaky3D::create(1, {8, 6}, 4, true);
         },
         10,
         [](GridBase& g) {
             EXPECT_GT(maxOffset(g, &Vec3::z), 2);
             EXPECT_LE(maxOffset(g, &Vec3::z), 4.001f);
         }},
        {"Ripple3D leaves everything beyond its radius alone",
         [] {
             return Ripple3D::create(1, {12, 8}, {0, 0}, 50, 2, 20);
         },
         20,
         [](GridBase& g) {
             // One displaced vertex is enough, because a wave also passes through zero and may
             // leave some inside vertices at rest.
             bool movedInside = false;
             for (std::size_t k = 0; k < g.vertices().size(); ++k) {
                 Vec3 o = g.originalVertices()[k], v = g.vertices()[k];
                 // The ripple is centred on the corner (0, 0), so the plain length of the original
                 // position is the distance from its centre.
                 float r = std::sqrt(o.x * o.x + o.y * o.y);
                 EXPECT_EQ(v.x, o.x);
                 // A vertex exactly on the radius counts as outside. With cells of 10 x 10 that
                 // happens: (30, 40) is at distance 50 and must stay flat.
                 if (r >= 50)
                     EXPECT_EQ(v.z, 0) << o.x << "," << o.y;
                 else if (v.z != 0)
                     movedInside = true;
             }
             EXPECT_TRUE(movedInside);
         }},
        {"Liquid keeps the border and moves the inside",
         [] {
             return Liquid::create(1, {6, 4}, 2, 8);
         },
         10,
         [](GridBase& g) {
             // This loop covers the bottom and top rows and the next one the left and right
             // columns, so the corners are checked twice.
             for (int i = 0; i <= 6; ++i) {
                 EXPECT_EQ(g.vertex(i, 0), g.originalVertex(i, 0));
                 EXPECT_EQ(g.vertex(i, 4), g.originalVertex(i, 4));
             }
             for (int j = 0; j <= 4; ++j) {
                 EXPECT_EQ(g.vertex(0, j), g.originalVertex(0, j));
                 EXPECT_EQ(g.vertex(6, j), g.originalVertex(6, j));
             }
             EXPECT_GT(maxOffset(g, &Vec3::x), 1);
             EXPECT_GT(maxOffset(g, &Vec3::y), 1);
         }},
        {"Waves horizontal only: rows go up and down, columns stay",
         [] {
             return Waves::create(1, {6, 4}, 2, 8, true, false);
         },
         10,
         [](GridBase& g) {
             // Of the two flags, the first moves y alone and the second moves x alone. This row
             // and the next switch on one at a time to show that they do not mix.
             EXPECT_EQ(maxOffset(g, &Vec3::x), 0);
             EXPECT_GT(maxOffset(g, &Vec3::y), 1);
         }},
        {"Waves vertical only: columns go sideways, rows stay",
         [] {
             return Waves::create(1, {6, 4}, 2, 8, false, true);
         },
         10,
         [](GridBase& g) {
             EXPECT_GT(maxOffset(g, &Vec3::x), 1);
             EXPECT_EQ(maxOffset(g, &Vec3::y), 0);
         }},
        {"Twirl turns vertices about its centre, keeping their distance",
         [] {
             return Twirl::create(1, {6, 4}, {60, 40}, 1, 5);
         },
         15,
         [](GridBase& g) {
             // On this 6 x 4 grid vertex (3, 2) lies exactly at (60, 40), the twirl's centre,
             // where a rotation moves nothing.
             EXPECT_NEAR(g.vertex(3, 2).x, 60, 1e-3); // the centre vertex stays
             EXPECT_NEAR(g.vertex(3, 2).y, 40, 1e-3);
             for (std::size_t k = 0; k < g.vertices().size(); ++k) {
                 Vec3 o = g.originalVertices()[k], v = g.vertices()[k];
                 // A pure rotation keeps each vertex's distance from the centre; the last check
                 // then makes sure that something did turn.
                 EXPECT_NEAR(Vec2(v.x, v.y).distance({60, 40}), Vec2(o.x, o.y).distance({60, 40}), 1e-2);
             }
             EXPECT_GT(maxOffset(g, &Vec3::x), 5);
         }},
        {"Lens3D pushes the inside outward and toward the viewer",
         [] {
             return Lens3D::create(1, {12, 8}, {60, 40}, 35);
         },
         5,
         [](GridBase& g) {
             for (std::size_t k = 0; k < g.vertices().size(); ++k) {
                 Vec3 o = g.originalVertices()[k], v = g.vertices()[k];
                 // r0 is the distance from the lens centre before the effect and r1 the distance
                 // after it, both measured in the plane without depth.
                 float r0 = Vec2(o.x, o.y).distance({60, 40}), r1 = Vec2(v.x, v.y).distance({60, 40});
                 // No vertex lies on the rim itself, as the 10-point cells give no distance of
                 // exactly 35, so each one falls clearly on one side.
                 if (r0 >= 35) {
                     EXPECT_EQ(v, o);
                 } else {
                     EXPECT_GE(r1, r0 - 1e-3f);
                     EXPECT_LE(r1, 35.001f); // nothing leaves the lens
                     EXPECT_GT(v.z, 0);
                 }
             }
         }},
        {"FlipX3D halfway stands edge-on at the centre line", [] { return FlipX3D::create(1); }, 30,
         [](GridBase& g) {
             // After a quarter turn about the vertical centre line every x falls on 120 / 2 = 60,
             // and the edges stand 60 in front of or behind the sheet. The check takes the
             // absolute depth, so either turning direction passes.
             EXPECT_NEAR(g.vertex(0, 0).x, kW / 2, 1e-3);
             EXPECT_NEAR(g.vertex(1, 1).x, kW / 2, 1e-3);
             EXPECT_NEAR(std::fabs(g.vertex(0, 0).z), kW / 2, 1e-3);
             EXPECT_EQ(g.vertex(0, 0).y, 0);
         }},
        {"FlipX3D at the end is mirrored", [] { return FlipX3D::create(1); }, 60,
         [](GridBase& g) {
             // The left corner has gone to the right edge and the right one to the left, flat
             // again in depth.
             EXPECT_NEAR(g.vertex(0, 0).x, kW, 1e-3);
             EXPECT_NEAR(g.vertex(1, 0).x, 0, 1e-3);
             EXPECT_NEAR(g.vertex(0, 0).z, 0, 1e-3);
         }},
        {"FlipY3D at the end is upside down", [] { return FlipY3D::create(1); }, 60,
         [](GridBase& g) {
             EXPECT_NEAR(g.vertex(0, 0).y, kH, 1e-3);
             EXPECT_NEAR(g.vertex(0, 1).y, 0, 1e-3);
             EXPECT_EQ(g.vertex(1, 0).x, kW);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = nullptr;
        GridBase* g = runFor(c.make(), c.frames, &n);
        ASSERT_NE(g, nullptr);
        c.check(*g);
        // Removing the node keeps this row's effect from stepping on during the frames of the next
        // row.
        n->removeFromParent();
    }
}

TEST_F(GridEffectsTest, TiledEffectsMoveOrFadeWholeTiles) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        int frames;
        std::function<void(GridBase&)> check;
    } cases[] = {
        {"ShakyTiles3D moves each tile rigidly within its range",
         [] {
             return ShakyTiles3D::create(1, {4, 3}, 5, false);
         },
         10,
         [](GridBase& g) {
             bool moved = false;
             for (int j = 0; j < 3; ++j)
                 for (int i = 0; i < 4; ++i) {
                     // The shift of corner 0 is the reference: a tile that moves rigidly shifts
                     // its other three corners by the same amount.
                     float dx = g.tileCorner(i, j, 0).x - g.originalTileCorner(i, j, 0).x;
                     for (int k = 1; k < 4; ++k)
                         EXPECT_NEAR(g.tileCorner(i, j, k).x - g.originalTileCorner(i, j, k).x, dx, 1e-3);
                     EXPECT_LE(std::fabs(dx), 5.001f);
                     moved = moved || dx != 0;
                 }
             EXPECT_TRUE(moved);
         }},
        {"FadeOutTRTiles halfway: bottom-left gone, top-right whole",
         [] {
             return FadeOutTRTiles::create(1, {4, 4});
         },
         30,
         [](GridBase& g) {
             // Opacities are stored row by row from the bottom, at row * columns + column, so in a
             // 4 x 4 grid 0 is the bottom-left tile and 15 the top-right one.
             EXPECT_EQ(g.tileOpacity()[0], 0);
             EXPECT_EQ(g.tileOpacity()[15], 255);
             EXPECT_EQ(g.tileCorner(3, 3, 0), g.originalTileCorner(3, 3, 0));
             Vec2 c = tileCentre(g, 0, 0); // a gone tile shrinks to its centre
             // The centre comes from the current corners, so this holds only when corners 0 and 3
             // have met in x.
             EXPECT_NEAR(g.tileCorner(0, 0, 3).x, c.x, 1e-3);
         }},
        {"FadeOutBLTiles halfway: top-right gone, bottom-left whole",
         [] {
             return FadeOutBLTiles::create(1, {4, 4});
         },
         30,
         [](GridBase& g) {
             EXPECT_EQ(g.tileOpacity()[15], 0);
             EXPECT_EQ(g.tileOpacity()[0], 255);
         }},
        {"FadeOutUpTiles halfway: the bottom row goes first",
         [] {
             return FadeOutUpTiles::create(1, {3, 4});
         },
         30,
         [](GridBase& g) {
             for (int i = 0; i < 3; ++i) {
                 // Three columns put the bottom row at indices 0 to 2 and the top row, row 3, at 9
                 // to 11.
                 EXPECT_EQ(g.tileOpacity()[0 * 3 + i], 0);
                 EXPECT_EQ(g.tileOpacity()[3 * 3 + i], 255);
             }
         }},
        {"FadeOutDownTiles halfway: the top row goes first",
         [] {
             return FadeOutDownTiles::create(1, {3, 4});
         },
         30,
         [](GridBase& g) {
             for (int i = 0; i < 3; ++i) {
                 EXPECT_EQ(g.tileOpacity()[3 * 3 + i], 0);
                 EXPECT_EQ(g.tileOpacity()[0 * 3 + i], 255);
             }
         }},
        {"fading tiles at the end: none left",
         [] {
             return FadeOutTRTiles::create(1, {4, 4});
         },
         60,
         [](GridBase& g) {
             for (unsigned char o : g.tileOpacity())
                 EXPECT_EQ(o, 0);
         }},
        {"TurnOffTiles halfway: exactly half are off",
         [] {
             return TurnOffTiles::create(1, {4, 4}, 7);
         },
         30,
         [](GridBase& g) {
             // Half the time for 16 tiles is 8 off. Counting the 255s too shows that the rest are
             // fully on and none is half faded.
             EXPECT_EQ(std::count(g.tileOpacity().begin(), g.tileOpacity().end(), 0), 8);
             EXPECT_EQ(std::count(g.tileOpacity().begin(), g.tileOpacity().end(), 255), 8);
         }},
        {"SplitRows halfway: rows slide half the window, alternately right and left",
         [] { return SplitRows::create(1, 4); }, 30,
         [](GridBase& g) {
             EXPECT_EQ(g.columns(), 1);
             EXPECT_EQ(g.rows(), 4);
             // Corner 0 of every row starts at x = 0, so its position is the slide itself: half of
             // the 1024-point window, to the right for even rows and to the left for odd ones.
             for (int j = 0; j < 4; ++j)
                 EXPECT_NEAR(g.tileCorner(0, j, 0).x, j % 2 == 0 ? 512 : -512, 1e-2) << "row " << j;
         }},
        {"SplitCols halfway: columns slide alternately up and down", [] { return SplitCols::create(1, 3); },
         30,
         [](GridBase& g) {
             // Here the slide is half of the window's height, 768 / 2 = 384.
             for (int i = 0; i < 3; ++i)
                 EXPECT_NEAR(g.tileCorner(i, 0, 0).y, i % 2 == 0 ? 384 : -384, 1e-2) << "column " << i;
         }},
        {"JumpTiles3D: neighbours jump in opposite phase",
         [] {
             return JumpTiles3D::create(1, {4, 3}, 1, 10);
         },
         15,
         [](GridBase& g) {
             // Frame 15 is a quarter of the single jump, where the swing is at its full 10. Which
             // way tile (0, 0) goes first is left open, and the neighbours are compared with its
             // sign.
             float z = g.tileCorner(0, 0, 0).z;
             EXPECT_NEAR(std::fabs(z), 10, 1e-2);
             EXPECT_NEAR(g.tileCorner(1, 0, 2).z, -z, 1e-3);
             // Tile (1, 1) is one step away in both directions, so the phase flips twice and
             // matches tile (0, 0) again, like the colours of a chessboard.
             EXPECT_NEAR(g.tileCorner(1, 1, 3).z, z, 1e-3);
         }},
        {"WavesTiles3D lifts each tile as a whole",
         [] {
             return WavesTiles3D::create(1, {4, 3}, 2, 10);
         },
         10,
         [](GridBase& g) {
             for (int k = 1; k < 4; ++k)
                 EXPECT_EQ(g.tileCorner(2, 1, k).z, g.tileCorner(2, 1, 0).z);
             EXPECT_GT(maxOffset(g, &Vec3::z), 3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = nullptr;
        GridBase* g = runFor(c.make(), c.frames, &n);
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->tiled());
        c.check(*g);
        n->removeFromParent();
    }
}

TEST_F(GridEffectsTest, ShuffledTilesEndOnADistinctPlaceEachAndASeedRepeatsTheOrder) {
    // Runs the shuffle to its last frame and lists where corner 0 of each tile ended. The fixed
    // row-by-row order makes two lists comparable tile by tile.
    auto placesAfterShuffle = [&](uint32_t seed) {
        GridBase* g = runFor(ShuffleTiles::create(1, {4, 3}, seed), 60);
        std::vector<std::pair<float, float>> places;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 4; ++i)
                places.push_back({g->tileCorner(i, j, 0).x, g->tileCorner(i, j, 0).y});
        return places;
    };
    auto a = placesAfterShuffle(5), b = placesAfterShuffle(5), c = placesAfterShuffle(6);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Twelve distinct corners for 4 x 3 tiles mean that no two tiles ended on the same place.
    std::set<std::pair<float, float>> distinct(a.begin(), a.end());
    EXPECT_EQ(distinct.size(), 12u);
    for (auto [x, y] : a) { // every tile lands on a tile's place
        EXPECT_NEAR(std::fmod(x, kW / 4), 0, 1e-3);
        EXPECT_NEAR(std::fmod(y, kH / 3), 0, 1e-3);
    }
}

TEST_F(GridEffectsTest, ShatteredTilesBreakOnceAndStayBroken) {
    Node* n = nullptr;
    GridBase* g = runFor(ShatteredTiles3D::create(1, {4, 3}, 6, false), 2, &n);
    // A copy, because the grid's own vertices may change in the frames that follow.
    std::vector<Vec3> first = g->vertices();
    EXPECT_NE(first, g->originalVertices());
    // That makes 22 of the effect's 60 frames, so it is still running and the vertices stay put
    // although it keeps stepping.
    frames(20);
    EXPECT_EQ(g->vertices(), first);
}

TEST_F(GridEffectsTest, TheGridOutlivesTheEffectUnlessItEndedFlatOrIsStopped) {
    Node* flat = sheet();
    flat->runAction(JumpTiles3D::create(0.5f, {4, 3}, 2, 10)); // whole jumps: flat at the end
    Node* bent = sheet();
    bent->runAction(Sequence::create(Waves3D::create(0.5f, {4, 3}, 1, 10), nullptr));
    Node* stopped = sheet();
    stopped->runAction(Sequence::create(Waves3D::create(0.5f, {4, 3}, 1, 10), StopGrid::create(), nullptr));
    // Exactly the half second the effects last, so the StopGrid behind the third one has also run
    // in the final frame.
    frames(30);
    ASSERT_NE(flat->grid(), nullptr);
    EXPECT_TRUE(flat->grid()->isFlat());
    EXPECT_FALSE(flat->grid()->active());
    ASSERT_NE(bent->grid(), nullptr);
    EXPECT_FALSE(bent->grid()->isFlat());
    EXPECT_TRUE(bent->grid()->active()); // the picture stays as the effect left it
    ASSERT_NE(stopped->grid(), nullptr);
    // Stopping switches the grid off but leaves the object on the node.
    EXPECT_FALSE(stopped->grid()->active());
}

TEST_F(GridEffectsTest, ReuseGridLetsTheNextEffectCarryOnFromTheBentGrid) {
    Node* n = sheet();
    // The shaky effect has range 0, so it adds no displacement of its own, and the test can follow
    // the grid alone. The two effects take 6 frames each, which the 3 + 9 frames below run
    // through.
    n->runAction(Sequence::create(ShatteredTiles3D::create(0.1f, {4, 3}, 6, false), ReuseGrid::create(1),
                                  ShakyTiles3D::create(0.1f, {4, 3}, 0, false), nullptr));
    frames(3);
    // Taken while the first effect is running. Holding a reference also keeps this grid's address
    // from being used again, so the pointer comparisons below can be relied on.
    RefPtr<GridBase> shattered(n->grid());
    frames(9);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_EQ(n->grid(), shattered.get()); // the same grid, taken over
    // Without reuse a new effect starts from a flat grid of its own.
    n->runAction(ShakyTiles3D::create(0.1f, {4, 3}, 0, false));
    frames(1);
    EXPECT_NE(n->grid(), shattered.get());
    // With range 0 nothing bends the new grid, so any displacement here would have been left over
    // from the shattered one.
    EXPECT_TRUE(n->grid()->isFlat());
}
