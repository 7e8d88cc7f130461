// A pack with a picture missing or empty: the node showing it still has the size the pack's manifest
// records, so the way on still answers a tap (a missing play sign must not strand the child on the
// main menu).
#include "app/GameFixture.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A pack like the built one (links to its files), with `broken` replaced by `with` (or left out when
// `with` is empty).
void packWithout(const fs::path& folder, const std::string& broken, const fs::path& with) {
    fs::create_directories(folder);
    for (const auto& e : fs::directory_iterator(FLORIMBO_PACK_DIR)) {
        std::string name = e.path().filename().string();
        if (name == broken) continue;
        fs::create_symlink(e.path(), folder / name);
    }
    if (!with.empty()) fs::copy_file(with, folder / broken);
}

} // namespace

class DamagedPackTest : public GameTest {};

TEST_F(DamagedPackTest, APictureThatCannotBeReadStillGivesItsButtonTheManifestSize) {
    const fs::path zero = fs::path(FLORIMBO_TEST_DATA) / "picture_zero_size.png";
    ASSERT_EQ(fs::file_size(zero), 0u);
    struct Case {
        const char* what;
        fs::path with;
    } cases[] = {{"missing", {}}, {"zero bytes", zero}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (n++) {
            TearDown();
            SetUp();
        }
        fs::path pack = scratch / ("pack-" + std::to_string(n));
        packWithout(pack, "play.png", c.with);
        fl::Files::setAssetDirectory(pack.string());
        launch();
        driver.wait(1);
        tap(538, 203); // the splash's play sign
        driver.wait(2);
        ASSERT_EQ(screen(), "HelloWorld");
        fl::Node* play = withImage("play.png");
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->contentSize().width, 270);
        EXPECT_EQ(play->contentSize().height, 150);
        EXPECT_TRUE(fl::Log::contains("play.png")) << "one line says the picture could not be read";
        tapNode(play);
        driver.wait(3);
        EXPECT_EQ(screen(), "Level_screen");
    }
}
