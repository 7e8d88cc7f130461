// Label: word wrapping and the stroke font.
#include "engine/scene/Label.h"

#include "engine/render/DrawList.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace fl {

namespace {

// Glyph cell corners, in halves of the cell: x 0..2 left to right, y 0..2 bottom to top.
struct Segment {
    // The letter by which the strings in kGlyphs pick this stroke. Case matters: 'a' and 'A' are
    // the two halves of the top edge.
    char code;
    float x0, y0, x1, y1;
};
// a/A top halves, b/c right side, d/D bottom halves, e/f left side, g/G middle halves,
// h i j the strokes from the top corners and middle into the centre, k l m from the centre down,
// p a dot at the bottom centre.
constexpr Segment kSegments[] = {
    {'a', 0, 2, 1, 2}, {'A', 1, 2, 2, 2},    {'b', 2, 2, 2, 1}, {'c', 2, 1, 2, 0}, {'d', 0, 0, 1, 0},
    {'D', 1, 0, 2, 0}, {'e', 0, 1, 0, 0},    {'f', 0, 2, 0, 1}, {'g', 0, 1, 1, 1}, {'G', 1, 1, 2, 1},
    {'h', 0, 2, 1, 1}, {'i', 1, 2, 1, 1},    {'j', 2, 2, 1, 1}, {'k', 1, 1, 0, 0}, {'l', 1, 1, 1, 0},
    {'m', 1, 1, 2, 0}, {'p', 1, 0, 1, 0.2f},
};

// A character and the strokes that draw it, one letter per stroke. Each letter must be a code in
// kSegments, because draw passes over one it can't find without any sign. Letters are entered as
// capitals only, since segmentsOf raises its input first.
struct Glyph {
    char c;
    const char* segments;
};
// Example: '1' is "bcj", the two halves of the right side plus the stroke from the top right
// corner into the centre. The order of letters within a string doesn't change the picture.
constexpr Glyph kGlyphs[] = {
    {'0', "aAbcdDefjk"}, {'1', "bcj"},       {'2', "aAbgGedD"}, {'3', "aAbcdDG"},    {'4', "fgGbc"},
    {'5', "aAfgGcdD"},   {'6', "aAfedDcgG"}, {'7', "aAbc"},     {'8', "aAbcdDefgG"}, {'9', "aAbcdDfgG"},
    {'A', "aAbcefgG"},   {'B', "aAbcdDilG"}, {'C', "aAfedD"},   {'D', "aAbcdDil"},   {'E', "aAfedDg"},
    {'F', "aAfeg"},      {'G', "aAfedDcG"},  {'H', "febcgG"},   {'I', "aAildD"},     {'J', "bcdDe"},
    {'K', "fegjm"},      {'L', "fedD"},      {'M', "fehjbc"},   {'N', "fehmcb"},     {'O', "aAbcdDef"},
    {'P', "aAbfegG"},    {'Q', "aAbcdDefm"}, {'R', "aAbfegGm"}, {'S', "aAfgGcdD"},   {'T', "aAil"},
    {'U', "fedDcb"},     {'V', "fekj"},      {'W', "fekmcb"},   {'X', "hjkm"},       {'Y', "hjl"},
    {'Z', "aAjkdD"},     {'-', "gG"},        {'+', "gGil"},     {'=', "gGdD"},       {'_', "dD"},
    {'/', "jk"},         {'\\', "hm"},       {'(', "jm"},       {')', "hk"},         {'*', "hjkmgGil"},
    {'%', "jk"},         {'\'', "i"},        {'"', "ij"},       {'.', "p"},          {',', "p"},
    {'!', "ip"},         {'?', "aAbGp"},     {':', "ip"},       {';', "ip"},         {'<', "jm"},
    {'>', "hk"},         {'#', "gGilbc"},    {'&', "aAhmdDeg"}, {'@', "aAbcdDeG"},   {'$', "aAfgGcdDil"},
};
constexpr const char* kUnknown = "aAbcdDef"; // a box

// Looks a character up by linear search. Blanks give an empty string, so draw adds no strokes for
// them but still moves on by one advance.
const char* segmentsOf(char c) {
    if (c == ' ' || c == '\t') return "";
    // std::toupper is undefined for negative values other than EOF, and char may be signed, so the
    // byte goes through unsigned char first.
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs)
        if (g.c == upper) return g.segments;
    return kUnknown;
}

} // namespace

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlignment::Left);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                     TextAlignment alignment) {
    // The creator's reference is given up to autorelease, so a caller that keeps the label needs a
    // reference of its own, for example through addChild, which retains its child.
    auto* label = new Label();
    label->init(text, fontName, fontSize, dimensions, alignment);
    label->autorelease();
    return label;
}

bool Label::init(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                 TextAlignment alignment) {
    // Written straight to the field; the setContentSize call at the end of layout marks the cached
    // transform stale, which covers this change too.
    anchor_ = {0.5f, 0.5f};
    text_ = text;
    font_ = fontName;
    // Zero, negative, infinite and NaN sizes become 12. This keeps advance() above zero, which
    // layout relies on when it divides by it, so the size must be settled before layout runs.
    size_ = std::isfinite(fontSize) && fontSize > 0 ? fontSize : 12;
    dimensions_ = dimensions;
    alignment_ = alignment;
    layout();
    return true;
}

// Lays the new text out under the dimensions given at init: an axis fixed there keeps its size,
// the other grows or shrinks with the text.
void Label::setString(const std::string& text) {
    text_ = text;
    layout();
}

void Label::layout() {
    lines_.clear();
    // Characters per line, with 0 meaning no wrapping. Example: width 100 at size 20 has an
    // advance of 12, so 8 characters fit. A box narrower than one glyph still gets 1, because 0
    // would switch wrapping off.
    const std::size_t perLine =
        dimensions_.width > 0 ? std::max<std::size_t>(1, std::size_t(dimensions_.width / advance())) : 0;
    // getline drops the '\n' and adds no line for a trailing one: "a\n" is one line, while
    // "a\n\nb" is three with an empty one in the middle.
    std::istringstream paragraphs(text_);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        // Unwrapped text keeps its spacing exactly; the wrapped path below splits on whitespace
        // and so shrinks runs of blanks to one space.
        if (!perLine) {
            lines_.push_back(paragraph);
            continue;
        }
        // Greedy word wrap; a word longer than a line is cut.
        std::istringstream words(paragraph);
        std::string word, line;
        // Tells a blank paragraph, which must still yield an empty line, from one whose words were
        // handled in the loop.
        bool any = false;
        while (words >> word) {
            any = true;
            // Example with 5 per line: "a abcdefghijk" first flushes "a", then emits "abcde" and
            // "fghij"; the remaining "k" starts the next line, where later words may join it.
            while (word.size() > perLine) {
                if (!line.empty()) {
                    lines_.push_back(line);
                    line.clear();
                }
                lines_.push_back(word.substr(0, perLine));
                word.erase(0, perLine);
            }
            if (word.empty()) continue;
            // The 1 in the test below is the joining space. With 8 per line, "the" and "cat" share
            // a line of 7, but "is" would make 10 and moves down.
            if (line.empty())
                line = word;
            else if (line.size() + 1 + word.size() <= perLine)
                line += " " + word;
            else {
                lines_.push_back(line);
                line = word;
            }
        }
        if (!line.empty() || !any) lines_.push_back(line);
    }
    // Empty text yields no paragraph at all; one empty line keeps lines() filled and the height at
    // one line.
    if (lines_.empty()) lines_.push_back("");
    std::size_t longest = 0;
    for (const std::string& l : lines_)
        longest = std::max(longest, l.size());
    // Each axis is decided separately. At size 20, two lines of at most 10 characters measure 120
    // by 48 when neither dimension is fixed.
    float width = dimensions_.width > 0 ? dimensions_.width : float(longest) * advance();
    float height = dimensions_.height > 0 ? dimensions_.height : float(lines_.size()) * lineHeight();
    setContentSize({width, height});
}

void Label::draw(DrawList& list, const AffineTransform& world, uint8_t parentOpacity) const {
    // Multiplied as int before narrowing, so 128 under a parent of 128 gives 64.
    const uint8_t alpha = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    const Color4B colour{color_.r, color_.g, color_.b, alpha};
    // At size 20 the cell is 9 by 14 and half a stroke is 0.8. Below size 12.5 the half width
    // stays at 0.5, so small text keeps strokes one unit thick.
    const float cellW = size_ * 0.45f, cellH = size_ * 0.7f, half = std::max(0.5f, size_ * 0.04f);
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    // Lines are laid out from the top of the content box down.
    float top = contentSize_.height;
    for (const std::string& line : lines_) {
        float width = float(line.size()) * advance();
        float x = 0;
        if (alignment_ == TextAlignment::Center) x = (contentSize_.width - width) / 2;
        if (alignment_ == TextAlignment::Right) x = contentSize_.width - width;
        // Centres the cell in its advance: at size 20 the spare 3 units are split into 1.5 on
        // either side.
        x += (advance() - cellW) / 2;
        // The bottom edge of the glyph cells. At size 20 a single line in its own 24-high box has
        // its baseline at 5 and its cell top at 19, leaving 5 above and below.
        const float baseline = top - lineHeight() + size_ * 0.25f;
        for (char c : line) {
            for (const char* s = segmentsOf(c); *s; ++s) {
                for (const Segment& seg : kSegments) {
                    if (seg.code != *s) continue;
                    Vec2 a(x + seg.x0 * cellW / 2, baseline + seg.y0 * cellH / 2);
                    Vec2 b(x + seg.x1 * cellW / 2, baseline + seg.y1 * cellH / 2);
                    // A stroke is a thin quad around the segment, squared off past its ends.
                    float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
                    // Guards the divisions below. The dot 'p' is a short upright stroke rather
                    // than a point, so it has a direction and passes.
                    if (len <= 0) continue;
                    // The stroke's direction scaled to half its thickness; turned a quarter, it
                    // also gives the sideways offset. Example: (0,0) to (4,0) with half 0.5
                    // becomes the rectangle from (-0.5,-0.5) to (4.5,0.5).
                    float ux = dx / len * half, uy = dy / len * half;
                    Vec2 corners[4] = {{a.x - ux + uy, a.y - uy - ux},
                                       {b.x + ux + uy, b.y + uy - ux},
                                       {b.x + ux - uy, b.y + uy + ux},
                                       {a.x - ux - uy, a.y - uy + ux}};
                    // Taken before the four corners are pushed, so the indices below refer to this
                    // quad in the shared vertex list.
                    uint32_t first = uint32_t(vertices.size());
                    for (Vec2 p : corners) {
                        // Corners are moved to world space here, so the strokes of the whole label
                        // can go out in one addTriangles call.
                        Vec2 w = world.apply(p);
                        vertices.push_back({w.x, w.y, 0, 0, colour});
                    }
                    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
                        indices.push_back(first + k);
                }
            }
            x += advance();
        }
        top -= lineHeight();
    }
    // Text made only of blanks leaves both lists empty and submits nothing.
    if (!indices.empty())
        list.addTriangles(nullptr, vertices.data(), vertices.size(), indices.data(), indices.size(),
                          BlendFunc::alphaNonPremultiplied());
}

} // namespace fl
