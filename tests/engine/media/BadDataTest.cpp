// Broken data files across every kind of node made from a file: each gives one log line naming the
// file and an empty node of the right kind that the game can use as usual; and the property-list
// reader, which says what is wrong with a file instead of crashing on it.
#include "FreshFolder.h"
#include "../EngineFixture.h"

#include "engine/media/Files.h"
#include "engine/media/PropertyList.h"
#include "engine/media/TextureCache.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// One value of each kind the tests read back, with awkward ones mixed in: an escaped ampersand, an
// empty real, base64 split over indented lines, and the key count given twice. Two tests cut this
// text by length, so an edit near the top moves the cuts: 120 characters end inside the closing
// tag of the first string, 200 end just after the speed value with dict and plist still open.
const char* kGoodPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>name</key><string>fountain &amp; spray</string>
  <key>count</key><integer>12</integer>
  <key>speed</key><real>-2.5e1</real>
  <key>untidy</key><real></real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>bytes</key><data>
    aGVs
    bG8=
  </data>
  <key>when</key><date>2013-05-01T10:00:00Z</date>
  <key>list</key><array><integer>1</integer><dict><key>deep</key><string>x</string></dict></array>
  <key>count</key><integer>13</integer>
</dict>
</plist>)";

// Gives each test its own asset folder holding one valid picture. The texture cache is shared by
// the whole process, so it is emptied on both sides of a test and no picture loaded earlier can
// stand in for a file read.
class BadDataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = fl_test::makeFreshFolder("bad-data-test");
        fl::Files::setAssetDirectory(dir.string());
        fl::TextureCache::instance().removeAllTextures();
        std::string why;
        // 20 by 10 pixels of four bytes each, so the buffer is 800 bytes. The size has to stay
        // above zero, since the button test relies on this picture to give an item an area.
        ASSERT_TRUE(fl::Texture::encodePngFile((dir / "good.png").string(), 20, 10,
                                               std::vector<uint8_t>(20 * 10 * 4, 200), why));
        // The encoded bytes are kept so that a test can cut them short or store them under the
        // wrong extension.
        std::ifstream in(dir / "good.png", std::ios::binary);
        goodPng.assign(std::istreambuf_iterator<char>(in), {});
    }
    void TearDown() override {
        EngineTest::TearDown();
        fl::TextureCache::instance().removeAllTextures();
        fs::remove_all(dir);
    }
    void write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before anything reads it.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    int linesNaming(const std::string& file) {
        int n = 0;
        // Counts lines, not occurrences. The quotes are part of the search, so a line that quotes
        // a longer path ending in the same name does not count.
        for (const auto& l : fl::Log::lines())
            if (l.find("\"" + file + "\"") != std::string::npos) ++n;
        return n;
    }
    fs::path dir;
    std::string goodPng;
};

class Tapped : public fl::Ref {
public:
    int taps = 0;
    void tap(fl::Ref*) { ++taps; }
};
} // namespace

TEST_F(BadDataTest, EachBrokenFileGivesOneLineNamingItAndAnEmptyNodeOfItsKind) {
    write("empty.png", "");
    write("text.png", "just words, no picture");
    // Twelve bytes hold the 8-byte PNG signature and only the length field of the first chunk, so
    // the file starts like a PNG and then stops.
    write("short.png", goodPng.substr(0, 12));
    write("jpeg.png", "\xff\xd8\xff\xe0 JFIF pretending");
    write("empty.plist", "");
    write("cut.plist", std::string(kGoodPlist).substr(0, 120));
    write("html.plist", "<html><body>404</body></html>");
    write("picture.plist", goodPng);
    struct Case {
        const char* file;
        const char* type;
        std::function<fl::Node*(const char*)> make;
    };
    auto sprite = [](const char* f) -> fl::Node* { return fl::Sprite::create(f); };
    // The same name serves as normal and selected picture, yet the loop below accepts one log
    // line, so the two uses together may report the file only once.
    auto item = [](const char* f) -> fl::Node* { return fl::MenuItemImage::create(f, f, nullptr, nullptr); };
    auto particle = [](const char* f) -> fl::Node* { return fl::ParticleSystem::create(f); };
    const Case cases[] = {
        {"missing.png", "Sprite", sprite},     {"empty.png", "Sprite", sprite},
        {"text.png", "Sprite", sprite},        {"short.png", "Sprite", sprite},
        {"jpeg.png", "Sprite", sprite},        {"missing2.png", "MenuItem", item},
        {"text.png", "MenuItem", item},        {"missing.plist", "Particle", particle},
        {"empty.plist", "Particle", particle}, {"cut.plist", "Particle", particle},
        {"html.plist", "Particle", particle},  {"picture.plist", "Particle", particle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fl::TextureCache::instance().removeAllTextures(); // each case reads its file afresh
        fl::Log::clear();
        fl::Node* n = c.make(c.file);
        ASSERT_NE(n, nullptr);
        EXPECT_STREQ(n->typeName(), c.type);
        // Together with the next check this means exactly one line, and that line names the file.
        // The count is repeated after the scene has run, so the empty node may not log anything
        // later either.
        EXPECT_EQ(linesNaming(c.file), 1) << (fl::Log::lines().empty() ? "" : fl::Log::lines()[0]);
        EXPECT_EQ(fl::Log::lines().size(), 1u);
        EXPECT_EQ(n->contentSize(), fl::Size(0, 0));
        // The empty node lives in a scene like any other: it runs, draws nothing and goes quietly.
        n->setPosition(100, 100);
        scene->addChild(n);
        driver.frames(10);
        fl::DrawList list;
        fl::buildDrawList(scene, list);
        EXPECT_TRUE(list.vertices().empty());
        // The draw list is built from the whole scene, so each node leaves before the next case
        // looks for an empty one.
        scene->removeChild(n);
        EXPECT_EQ(fl::Log::lines().size(), 1u);
    }
}

TEST_F(BadDataTest, AButtonWithABrokenPictureCannotBeTappedButHarmsNothing) {
    Tapped t;
    // Only the normal picture is missing. The valid selected picture must not give the item an
    // area by itself.
    auto* item = fl::MenuItemImage::create("gone.png", "good.png", &t, menu_selector(Tapped::tap));
    fl::Menu* menu = fl::Menu::createWithItems({item});
    scene->addChild(menu);
    driver.touchDown(0, driver.designToView({512, 384}));
    driver.touchUp(0, driver.designToView({512, 384}));
    EXPECT_EQ(t.taps, 0); // no area to hit
    // Nothing but the picture changes between the two taps at the same point, so the second one
    // proves the point was right and the first missed for want of an area.
    item->setNormalImageFile("good.png");
    driver.touchDown(0, driver.designToView({512, 384}));
    driver.touchUp(0, driver.designToView({512, 384}));
    EXPECT_EQ(t.taps, 1);
    // The item was given the address of t, a local, so the menu leaves the scene before t is
    // destroyed.
    scene->removeChild(menu);
}

TEST(PropertyList, ReadsEveryKindOfValue) {
    fl::PlistValue root;
    std::string why;
    ASSERT_TRUE(fl::PropertyList::parse(kGoodPlist, root, why)) << why;
    ASSERT_TRUE(root.isDict());
    // Keys come back in file order and a repeated key is listed each time, although find gives
    // only its last value.
    EXPECT_EQ(root.keys(), (std::vector<std::string>{"name", "count", "speed", "untidy", "on", "off", "bytes",
                                                     "when", "list", "count"}));
    EXPECT_EQ(root.find("name")->string(), "fountain & spray");
    EXPECT_EQ(root.find("count")->number(), 13); // the last of a repeated key
    EXPECT_EQ(root.find("speed")->number(), -25);
    EXPECT_EQ(root.find("untidy")->number(-1), 0); // an empty number reads as 0
    EXPECT_TRUE(root.find("on")->boolean());
    EXPECT_FALSE(root.find("off")->boolean(true));
    EXPECT_EQ(root.find("on")->number(), 1);
    const auto& bytes = root.find("bytes")->data();
    // The two base64 lines decode to "hel" and "lo", so the line break and indentation between
    // them must be skipped.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello");
    EXPECT_EQ(root.find("when")->string(), "2013-05-01T10:00:00Z");
    const fl::PlistValue* list = root.find("list");
    ASSERT_TRUE(list->isArray());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(list->items()[1].find("deep")->string(), "x");
    EXPECT_EQ(root.find("absent"), nullptr);
    EXPECT_EQ(root.find("name")->number(7), 7); // a string is no number
}

TEST(PropertyList, BrokenTextSaysWhatIsWrongAndLeavesTheOutputAlone) {
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"empty", "", "XML error"},
        {"not XML", "hello \x01 world", ""},
        {"cut short", std::string(kGoodPlist).substr(0, 200), "XML error"},
        {"another document", "<html><body/></html>", "root element <html>"},
        {"empty plist", "<plist version=\"1.0\"></plist>", "empty property list"},
        {"value without key", "<dict><string>a</string></dict>", "where a <key> was expected"},
        {"key without value", "<dict><key>lonely</key></dict>", "key \"lonely\" has no value"},
        {"bad number", "<array><real>1.5.6</real></array>", "is not a number"},
        {"not finite", "<array><real>inf</real></array>", "is not a number"},
        {"bad base64", "<array><data>ab$c</data></array>", "not base64"},
        {"unknown element", "<array><color>red</color></array>", "unknown element <color>"},
        {"nested too deeply", std::string(2000, '\0'), "nested too deeply"},
    };
    // Index 11 is the last entry, whose initial text is only a placeholder. A case added before it
    // means changing this index here and in both loops.
    cases[11].text.clear();
    for (int i = 0; i < 300; ++i)
        cases[11].text += "<array>";
    // Every array is closed again, which leaves the depth of 300 as the only thing wrong with the
    // text.
    for (int i = 0; i < 300; ++i)
        cases[11].text += "</array>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A known value goes in first, so the last check of the loop can tell that a failed parse
        // wrote nothing to the output.
        fl::PlistValue out = fl::PlistValue::makeString("untouched");
        std::string why;
        EXPECT_FALSE(fl::PropertyList::parse(c.text, out, why));
        EXPECT_FALSE(why.empty());
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(out.string(), "untouched");
    }
    fl::PlistValue out;
    std::string why;
    EXPECT_FALSE(fl::PropertyList::parseFile("/no/such/file.plist", out, why));
    EXPECT_NE(why.find("No such file"), std::string::npos) << why;
}
