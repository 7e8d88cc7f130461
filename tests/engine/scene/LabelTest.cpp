// Label: line breaking, the content size it gives, and that its strokes stay inside that box.
#include "engine/scene/Label.h"

#include "engine/render/DrawList.h"

#include "../EngineFixture.h"

using namespace fl;

namespace {

class LabelTest : public EngineTest {};

TEST_F(LabelTest, TextWrapsAtWordsToTheWidth) {
    struct Case {
        const char* text;
        float width; // points; a glyph advances 6 at size 10
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Are you sure?", 0, {"Are you sure?"}},
        {"Are you sure?", 60, {"Are you", "sure?"}},              // 10 glyphs a line
        {"one two three four", 48, {"one two", "three", "four"}}, // 8 a line
        {"abcdefghijkl", 30, {"abcde", "fghij", "kl"}},           // a long word is cut
        {"first\nsecond", 0, {"first", "second"}},
        {"", 60, {""}},
        {"  spaced   out  ", 120, {"spaced out"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label* l = Label::create(c.text, "Arial", 10, Size(c.width, 0), TextAlignment::Center);
        EXPECT_EQ(l->lines(), c.lines);
        EXPECT_FLOAT_EQ(l->contentSize().height, 12 * float(c.lines.size()));
        if (c.width > 0) { EXPECT_FLOAT_EQ(l->contentSize().width, c.width); }
    }
    Label* free = Label::create("Hello", "Arial", 20);
    EXPECT_EQ(free->contentSize(), Size(60, 24));
    free->setString("Hi");
    EXPECT_EQ(free->contentSize(), Size(24, 24));
    EXPECT_EQ(free->fontName(), "Arial");
}

TEST_F(LabelTest, StrokesStayInsideTheBoxAndFollowTheText) {
    Label* l = Label::create("OK 42?", "Arial", 20);
    l->setPosition(100, 100); // centred there: the box spans (28, 88) to (172, 112)
    l->setColor({0, 0, 0});
    scene->addChild(l);
    DrawList list;
    buildDrawList(scene, list);
    ASSERT_FALSE(list.indices().empty());
    for (const DrawVertex& v : list.vertices()) {
        EXPECT_GE(v.x, 28 - 1);
        EXPECT_LE(v.x, 172 + 1);
        EXPECT_GE(v.y, 88 - 1);
        EXPECT_LE(v.y, 112 + 1);
        EXPECT_EQ(v.color.r, 0);
    }
    // Upper and lower case draw the same strokes; a space draws none; unknown characters a box.
    auto strokes = [](const std::string& text) {
        DrawList d;
        Label::create(text, "Arial", 20)->draw(d, AffineTransform::identity(), 255);
        return d.indices().size() / 6;
    };
    EXPECT_EQ(strokes("ok"), strokes("OK"));
    EXPECT_EQ(strokes(" "), 0u);
    EXPECT_EQ(strokes("8"), 10u);
    EXPECT_EQ(strokes("\x01"), 8u);
}

} // namespace
