// Asset tests: the picture sizes decide every hit test, so these replay the drags and taps a child makes
// (with the positions, offsets and scales the scenes use) against the manifest's sizes: big enough targets,
// drops that land where a child aims, probes that do not fire where the game says they should not.
#include "Manifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace assettest;

// Things a child taps or drags are at least 60 x 60 points as shown.
TEST(PlaySizes, TouchTargetsAreBigEnoughForSmallFingers) {
    struct T {
        const char* name;
        double sx, sy;
    } targets[] = {{"play_portrait.png", 1, 1},
                   {"play.png", 0.8, 0.8},
                   {"tittle.png", 0.8, 0.8},
                   {"setting.png", 0.8, 1},
                   {"Complete_SoundOn.png", 0.8, 1},
                   {"Complete_SoundOff.png", 0.8, 1},
                   {"Complete_Share.png", 0.8, 1},
                   {"Complete_Menu.png", 0.8, 1},
                   {"Complete_Home.png", 1, 1},
                   {"Complete_Replay.png", 1, 1},
                   {"level_back.png", 1, 1},
                   {"level_next.png", 1, 1},
                   {"level_prev.png", 1, 1},
                   {"level1.png", 1, 1},
                   {"Plant1.png", 1, 1},
                   {"Plant_Type1_1.png", 1, 1},
                   {"Plant_Type2_1.png", 1, 1},
                   {"Plant_Type3_1.png", 1, 1},
                   {"Garbage (1).png", 1, 1},
                   {"Garbage (11).png", 1, 1},
                   {"Dust_Spider_2.png", 1, 1},
                   {"Ant_Dust.png", 1, 1},
                   {"Dust_Bug_2.png", 1, 1},
                   {"Dust_Insect_1_1.png", 1, 1},
                   {"plant_watering_fly1.png", 1, 1},
                   {"bug_killing_fly_1.png", 1, 1},
                   {"Dust_BIrd_animation1.png", 0.7, 0.7},
                   {"white_sperrow_5.png", 0.7, 0.7},
                   {"plant_watering_rwdbug1.png", 1, 1},
                   {"plant_watering_redbug_small1.png", 1, 1},
                   {"plant_watering_ayal_small1.png", 1, 1},
                   {"plant_watering_eyal.png", 0.8, 0.8},
                   {"bug_killing_pimkeyal_1.png", 0.6, 0.6},
                   {"bug_killing_eyal_1_3.png", 0.6, 0.6},
                   {"bug_killing_blue_eayal_1.png", 1, 1},
                   {"bug_killing_buterfly_1_1.png", 1, 1},
                   {"bug_killing_spider_1.png", 0.8, 0.8},
                   {"bug_killing_spongybug1.png", 1, 1},
                   {"bug_killing_worams.png", 1, 1},
                   {"rain_cloud1.png", 1, 1},
                   {"rain_cloud.png", 1, 1},
                   {"sun_btn.png", 1, 1},
                   {"moon_btn.png", 1, 1},
                   {"rain_btn.png", 1, 1},
                   {"sun_sun.png", 1, 1},
                   {"moon.png", 1, 1},
                   {"sun_cloud2.png", 1, 1},
                   {"Plant_cloud2.png", 1, 1},
                   {"Plant_View_Sun.png", 1, 1},
                   {"Bag_Close.png", 1, 1},
                   {"Bag_Cut.png", 1, 1},
                   {"Plant_Water_Jug.png", 1, 1},
                   {"plant_watering_tank.png", 1, 1},
                   {"bug_killer_spray.png", 1, 1},
                   {"machine.png", 1, 1},
                   {"cutting_view_shower.png", 1, 1},
                   {"Hammer.png", 1, 1},
                   {"Spray.png", 1, 1},
                   {"Root_1.png", 1, 1},
                   {"Root_2.png", 1, 1},
                   {"Root_4.png", 1, 1},
                   {"Root_5.png", 1, 1},
                   {"Tomato_Root.png", 1, 1},
                   {"Fruit_Leaves_3.png", 0.2, 0.2},
                   {"4Flower_1.png", 1, 1},
                   {"1Flower_1.png", 1, 1},
                   {"3Flower_1.png", 1, 1},
                   {"1Fruit_1.png", 1, 1},
                   {"2Fruit_1.png", 1, 1},
                   {"3Fruit_1.png", 1, 1},
                   {"4Fruit_1.png", 1, 1},
                   {"5Fruit_1.png", 1, 1},
                   {"beat.png", 1, 1},
                   {"CARROT.png", 1, 1},
                   {"onion.png", 1, 1},
                   {"Cabbage.png", 1, 1},
                   {"corn.png", 1, 1},
                   {"Tomatos.png", 1, 1}};
    for (auto& t : targets) {
        SCOPED_TRACE(t.name);
        const Entry* e = projectManifest().find(t.name);
        ASSERT_NE(e, nullptr);
        EXPECT_GE(e->width * t.sx, 60);
        EXPECT_GE(e->height * t.sy, 60);
        EXPECT_FALSE(e->reason.empty()) << "a size that decides play says why";
    }
}

// Garden clean-up: litter dropped over the bin goes in; litter lying anywhere in the three layouts does not
// (a tap without a drag never bins it); the bin swallows what lands in it; the spider hangs clear of the
// back-to-levels button.
TEST(PlayCleanUp, DropTargetTakesLitterOverTheBinOnly) {
    Box target = box("DustBin_Hidden.png", 117, 408);
    // Held over the bin mouth, or stopped at the edge of the corner where drags are ignored (x < 275, y <
    // 400).
    for (auto [x, y] :
         {std::pair{151.0, 440.0}, {100.0, 420.0}, {200.0, 460.0}, {280.0, 360.0}, {60.0, 400.0}})
        EXPECT_TRUE(meets(box("Garbage (3).png", x, y), target)) << x << "," << y;
    for (auto [x, y] : {std::pair{400.0, 300.0}, {600.0, 500.0}, {330.0, 420.0}, {151.0, 560.0}})
        EXPECT_FALSE(meets(box("Garbage (3).png", x, y), target)) << x << "," << y;
    double layouts[3][11][2] = {{{840, 415},
                                 {772, 227},
                                 {350, 420},
                                 {227, 526},
                                 {505, 494},
                                 {780, 478},
                                 {760, 325},
                                 {389, 78},
                                 {323, 258},
                                 {916, 498},
                                 {940, 295}},
                                {{393, 100},
                                 {362, 522},
                                 {694, 171},
                                 {545, 343},
                                 {758, 325},
                                 {172, 504},
                                 {357, 248},
                                 {772, 519},
                                 {367, 404},
                                 {576, 536},
                                 {946, 456}},
                                {{244, 522},
                                 {410, 51},
                                 {693, 553},
                                 {862, 254},
                                 {653, 166},
                                 {919, 499},
                                 {116, 503},
                                 {430, 248},
                                 {569, 452},
                                 {669, 316},
                                 {354, 445}}};
    for (int l = 0; l < 3; ++l)
        for (int i = 0; i < 11; ++i) {
            std::string name = "Garbage (" + std::to_string(i + 1) + ").png";
            EXPECT_FALSE(meets(box(name, layouts[l][i][0], layouts[l][i][1]), target))
                << name << " in layout " << l + 1 << " would go in without being dragged";
        }
    Box bin = box("dust_bin_back_part.png", 151, 300);
    Box landed = box("Garbage (1).png", 114, 162);
    EXPECT_TRUE(landed.x0 >= bin.x0 && landed.x1 <= bin.x1 && landed.y0 >= bin.y0)
        << "litter lands inside the bin";
    EXPECT_TRUE(contains(bin, 137, 257)) << "the spider falls into the bin";
    Box spider = box("Dust_Spider_2.png", 50, 775, 1, 0.5, 1);
    Box back = boxScaled("Complete_Menu.png", 70, 600, 0.8, 1);
    EXPECT_FALSE(meets(spider, back)) << "touching the spider must not hit the back-to-levels button";
    EXPECT_LE(spider.y1, 775.5);
}

namespace {

const double kCutPoints[221][2] = {
    {33, 434},  {37, 359},  {42, 290},  {42, 221},   {44, 146},   {90, 84},    {133, 41},   {201, 28},
    {283, 37},  {366, 35},  {457, 32},  {543, 34},   {638, 51},   {745, 54},   {846, 69},   {922, 98},
    {973, 144}, {75, 443},  {33, 392},  {27, 321},   {962, 438},  {861, 443},  {765, 443},  {663, 444},
    {557, 443}, {464, 445}, {374, 445}, {288, 439},  {210, 435},  {134, 434},  {153, 329},  {144, 238},
    {150, 141}, {254, 357}, {244, 260}, {240, 158},  {220, 83},   {327, 103},  {346, 198},  {361, 295},
    {368, 377}, {477, 372}, {460, 270}, {433, 179},  {422, 100},  {521, 113},  {541, 203},  {557, 290},
    {573, 366}, {612, 127}, {638, 214}, {658, 297},  {684, 367},  {783, 370},  {751, 293},  {725, 213},
    {695, 140}, {779, 109}, {811, 178}, {833, 260},  {875, 335},  {926, 381},  {939, 288},  {909, 214},
    {870, 145}, {96, 388},  {97, 304},  {100, 191},  {190, 198},  {194, 286},  {190, 372},  {278, 304},
    {309, 383}, {281, 199}, {317, 257}, {276, 104},  {364, 145},  {146, 75},   {400, 238},  {414, 317},
    {423, 404}, {485, 75},  {471, 134}, {490, 196},  {514, 280},  {533, 342},  {465, 332},  {518, 405},
    {622, 413}, {609, 319}, {582, 232}, {556, 147},  {573, 79},   {675, 91},   {690, 250},  {735, 354},
    {715, 419}, {839, 389}, {99, 268},  {85, 350},   {116, 411},  {164, 453},  {176, 413},  {148, 379},
    {121, 351}, {132, 312}, {136, 277}, {139, 208},  {155, 175},  {125, 113},  {169, 98},   {192, 63},
    {190, 126}, {203, 156}, {181, 247}, {189, 334},  {220, 218},  {240, 450},  {215, 397},  {253, 413},
    {229, 342}, {226, 305}, {256, 185}, {283, 240},  {261, 283},  {283, 370},  {334, 443},  {329, 407},
    {307, 328}, {342, 349}, {335, 284}, {358, 227},  {410, 271},  {378, 320},  {414, 361},  {377, 407},
    {420, 446}, {313, 175}, {293, 148}, {243, 109},  {243, 39},   {310, 64},   {342, 128},  {382, 71},
    {404, 161}, {446, 220}, {503, 241}, {559, 241},  {606, 269},  {587, 397},  {632, 361},  {710, 409},
    {680, 324}, {668, 245}, {608, 192}, {571, 159},  {523, 152},  {578, 109},  {552, 78},   {417, 42},
    {509, 25},  {718, 451}, {810, 452}, {754, 406},  {742, 367},  {720, 327},  {716, 275},  {693, 195},
    {647, 160}, {594, 42},  {660, 92},  {709, 98},   {735, 158},  {755, 234},  {776, 318},  {814, 398},
    {871, 403}, {910, 436}, {826, 348}, {842, 304},  {797, 257},  {767, 185},  {799, 57},   {813, 134},
    {828, 212}, {891, 270}, {904, 358}, {23, 183},   {956, 334},  {67, 169},   {937, 241},  {872, 198},
    {909, 158}, {958, 195}, {12, 122},  {943, 125},  {861, 115},  {890, 74},   {82, 112},   {1003, 212},
    {2, 336},   {12, 355},  {5, 305},   {1006, 436}, {1006, 385}, {1005, 328}, {1002, 267}, {57, 409},
    {59, 378},  {53, 331},  {70, 295},  {38, 262},   {65, 261},   {35, 199},   {27, 133},   {63, 230},
    {103, 231}, {73, 196},  {53, 121},  {83, 138},   {107, 157}};

// Passes a finger path of the mower; returns how many cut points its hit area (1.5 times
// "Large_Intersect.png", 30 left of and 160 below the finger) met.
int mow(const std::vector<std::pair<double, double>>& path) {
    std::vector<bool> cut(221, false);
    int passed = 0;
    for (auto [fx, fy] : path) {
        Box hit = box("Large_Intersect.png", fx - 30, fy - 160, 1.5);
        for (int i = 0; i < 221; ++i)
            if (!cut[i] &&
                meets(box("bug_killing_blue_eayal_1.png", kCutPoints[i][0], kCutPoints[i][1]), hit))
                cut[i] = true, ++passed;
    }
    return passed;
}

std::vector<std::pair<double, double>> sweep(double fingerY, bool rightwards) {
    std::vector<std::pair<double, double>> p;
    for (double x = 0; x <= 1016; x += 8)
        p.push_back({rightwards ? x : 1016 - x, fingerY});
    return p;
}

} // namespace

// Lawn mowing: a child pushing the mower to and fro over the lawn in rows passes the 220 cut points the job
// needs; one pass along the lawn is far from enough.
TEST(PlayMowing, BackAndForthRowsPassTheCutPoints) {
    std::vector<std::pair<double, double>> path;
    bool right = true;
    for (double deckY : {40.0, 130.0, 220.0, 310.0, 400.0, 460.0}) {
        auto row = sweep(deckY + 160, right);
        path.insert(path.end(), row.begin(), row.end());
        right = !right;
    }
    EXPECT_GE(mow(path), 220);
    EXPECT_LT(mow(sweep(380, true)), 120) << "one stroke must not mow the whole lawn";
    for (auto [fx, fy] : path) {
        EXPECT_LE(fy, 768);
        EXPECT_GE(fx, 0);
    }
}

// Watering: pouring over a flower (the water leaves the spout 100 left of and 40 below the finger and falls
// on the flower head) brings the can's hit area onto that flower; pouring on bare ground waters nothing.
TEST(PlayWatering, CanHitAreaMeetsTheFlowerUnderTheWater) {
    double flowers[9][2] = {{384, 468}, {545, 474}, {701, 479}, {376, 361}, {536, 366},
                            {694, 371}, {386, 237}, {546, 243}, {702, 248}};
    auto flowerBox = [&](int k) {
        return box("plant_watering_flowersad.png", flowers[k][0], flowers[k][1], 1, 0.6, 0.2);
    };
    for (int k = 0; k < 9; ++k) {
        // The spout 70 above the flower's head (60 above its anchor).
        double sx = flowers[k][0], sy = flowers[k][1] + 130;
        Box hit = box("Large_Intersect.png", sx + 100 - 140, sy + 40 - 100);
        EXPECT_TRUE(meets(hit, flowerBox(k))) << "flower " << k + 1;
    }
    for (auto [fx, fy] : {std::pair{950.0, 250.0}, {200.0, 700.0}, {1000.0, 600.0}}) {
        Box hit = box("Large_Intersect.png", fx - 140, fy - 100);
        for (int k = 0; k < 9; ++k)
            EXPECT_FALSE(meets(hit, flowerBox(k))) << fx << "," << fy << " flower " << k + 1;
    }
}

// Flower planting: spraying over the fallen seeds brings the probe (an invisible "1Flower_1.png", 130 left of
// and 160 below the finger) onto the first seed, which lies at (506, 188).
TEST(PlayFlowers, WateringProbeMeetsTheSeedsUnderTheSpray) {
    Box seed = box("seed1.png", 506, 188);
    // The spray leaves 110 left of and 60 below the finger; a child holds it 40-120 above the seeds.
    for (double above : {40.0, 80.0, 120.0})
        for (double side : {-30.0, 0.0, 30.0}) {
            double fx = 506 + side + 110, fy = 188 + above + 60;
            EXPECT_TRUE(meets(box("1Flower_1.png", fx - 130, fy - 160), seed)) << above << " " << side;
        }
    EXPECT_FALSE(meets(box("1Flower_1.png", 900 - 130, 356 - 160), seed)) << "the can at its rest place";
    // The bag's tear strip covers the bag's top edge, where the hand hint strokes.
    Box strip = box("Bag_Cut.png", 303, 380, 1, 1, 0);
    Box bag = box("Bag_Close.png", 236, 328);
    EXPECT_TRUE(strip.y0 < bag.y1 && strip.y1 > bag.y1) << "strip on the bag's top";
    EXPECT_TRUE(contains(strip, 200, bag.y1 - 10) && contains(strip, 290, bag.y1 - 10));
}

// Fruit planting: with the hammer head over the hole, or the sand piece over the pile, the probe ("seed1.png"
// 100 left of and 100 below the finger) meets the target; somewhere else it does not. Spraying above the
// hole brings the spray box (3.5 times "Large_Intersect.png" 80 right of and 120 above the finger) onto it.
TEST(PlayFruit, ProbeAndSprayBoxMeetTheHoleWhereAChildAims) {
    // The hammer's head sits about 65 left of and 65 below its centre, where the finger holds it.
    const double head = 65;
    Box hole = box("seed1.png", 519, 195), pile = box("seed1.png", 254, 160);
    for (auto [dx, dy] : {std::pair{0.0, 0.0}, {-30.0, 20.0}, {30.0, -20.0}, {40.0, 0.0}}) {
        double fx = 519 + dx + head, fy = 195 + dy + head;
        EXPECT_TRUE(meets(box("seed1.png", fx - 100, fy - 100), hole)) << dx << "," << dy;
    }
    EXPECT_FALSE(meets(box("seed1.png", 810 - 100, 373 - 100), hole)) << "the hammer at its rest place";
    EXPECT_FALSE(meets(box("seed1.png", 519 + 200 + head - 100, 195 + head - 100), hole));
    EXPECT_FALSE(meets(box("seed1.png", 519 + head - 100, 195 + head - 100), pile))
        << "hole and pile are apart";
    // Sand carried 45 left of and 65 below the finger, put on the pile.
    EXPECT_TRUE(meets(box("seed1.png", 254 + 45 - 100, 160 + 65 - 100), pile));
    Box spray = box("Large_Intersect.png", 0, 0, 3.5);
    for (auto [fx, fy] : {std::pair{440.0, 210.0}, {500.0, 150.0}, {380.0, 260.0}}) {
        Box s = box("Large_Intersect.png", fx + 80, fy + 120, 3.5);
        EXPECT_TRUE(meets(s, hole)) << fx << "," << fy;
        EXPECT_LE(fy, 492) << "sprays above y 492 are ignored";
    }
    EXPECT_FALSE(meets(box("Large_Intersect.png", 900 + 80, 450 + 120, 3.5), hole));
    EXPECT_GT(spray.x1 - spray.x0, 200);
}

// Vegetable planting: the hammer (anchor 0.8, 0.8) strikes about 130 left of and below the finger, inside the
// probe (twice "Large_Intersect.png", 180 left of and below); the spray lands where the spray box meets the
// hole; the tomato sapling dragged with its roots in the hole brings its probe onto the dig target.
TEST(PlayVegetables, HammerSprayAndSaplingMeetTheirTargets) {
    double holes[7][2] = {{238, 243}, {486, 268}, {753, 276}, {395, 160}, {654, 181}, {190, 103}, {790, 109}};
    for (auto& h : holes) {
        double fx = h[0] + 130, fy = h[1] + 130;
        Box probe = box("Large_Intersect.png", fx - 180, fy - 180, 2);
        EXPECT_TRUE(contains(probe, h[0], h[1])) << "dig at " << h[0] << "," << h[1];
        // The spray leaves 40 right of and 105 above the finger and lands about 70 right of and 45 above it.
        double sx = h[0] - 70, sy = h[1] - 45;
        EXPECT_LE(sy, 300) << "sprays above y 300 are ignored";
        Box spray = box("Large_Intersect.png", sx + 80, sy + 120, 2.5);
        EXPECT_TRUE(meets(spray, box("vagetable_sand2.png", h[0], h[1])))
            << "spray at " << h[0] << "," << h[1];
    }
    EXPECT_FALSE(
        meets(box("Large_Intersect.png", 1000 + 80, 600 + 120, 2.5), box("vagetable_sand2.png", 753, 276)));
    // Tomato: the sapling's bottom is half its height below the finger; roots in the hole at (519, 195).
    const Entry* root = projectManifest().find("Tomato_Root.png");
    ASSERT_NE(root, nullptr);
    double fy = 195 + root->height / 2.0 - 20, fx = 519;
    EXPECT_TRUE(meets(box("Large_Intersect.png", fx + 50, fy - 200, 2), box("seed1.png", 519, 195, 2)));
    EXPECT_FALSE(meets(box("Large_Intersect.png", 788 + 50, 299 - 200, 2), box("seed1.png", 519, 195, 2)))
        << "the sapling waiting at the side is not planted";
}

// Menus: the tiles and pictures offered side by side do not overlap, and the home button covers no tile
// centre.
TEST(PlayMenus, ChoicesDoNotOverlap) {
    auto apart = [](const std::string& name, std::vector<std::pair<double, double>> at) {
        for (size_t i = 0; i < at.size(); ++i)
            for (size_t j = i + 1; j < at.size(); ++j)
                EXPECT_FALSE(
                    meets(box(name, at[i].first, at[i].second), box(name, at[j].first, at[j].second)))
                    << name << " " << i + 1 << " and " << j + 1;
    };
    apart("level1.png", {{271, 371}, {782, 371}});
    apart("Plant1.png", {{539, 503}, {251, 215}, {835, 215}});
    apart("Plant_Type1_1.png", {{328, 456}, {779, 464}, {235, 169}, {563, 169}, {887, 169}});
    apart("Plant_Type2_1.png", {{544, 335}, {269, 119}, {828, 119}, {261, 470}, {828, 470}});
    apart("Plant_Type3_1.png", {{518, 581}, {231, 454}, {221, 197}, {534, 108}, {850, 209}, {839, 461}});
    Box home = box("level_back.png", 930, 630);
    EXPECT_FALSE(contains(home, 782, 371));
    EXPECT_FALSE(meets(box("level_next.png", 724, 91), box("level1.png", 782, 371)));
    EXPECT_FALSE(meets(box("level_prev.png", 288, 91), box("level1.png", 271, 371)));
    // The three weather buttons at y 51 and the board's three buttons at y 220 stand apart.
    apart("sun_btn.png", {{670, 51}, {810, 51}, {950, 51}});
    apart("Complete_Home.png", {{263, 220}, {517, 220}, {766, 220}});
}
