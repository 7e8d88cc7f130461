// Label: a line or a wrapped block of text drawn with the engine's own stroke font (sixteen-segment
// style capitals, digits and common punctuation; lower case is drawn as capitals). The font name is
// kept for the record; every name draws with the built-in strokes. Sizes are points: the font size
// is the line height's base, a glyph advances 0.6 of it and a line takes 1.2 of it.
// Depends on scene/Node and render/DrawList.
#pragma once

#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace fl {

enum class TextAlignment { Left, Center, Right };

class Label : public Node {
public:
    /// One unwrapped line per '\n' of the text; the content size fits the text.
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    /// Text wrapped at word breaks to `dimensions.width` (0: no wrapping) and aligned in it; the height
    /// is `dimensions.height`, or the text's own when that is 0.
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         Size dimensions, TextAlignment alignment);
    bool init(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
              TextAlignment alignment);

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    const std::string& fontName() const { return font_; }
    float fontSize() const { return size_; }
    TextAlignment alignment() const { return alignment_; }
    /// The lines as laid out.
    const std::vector<std::string>& lines() const { return lines_; }

    float advance() const { return size_ * 0.6f; }
    float lineHeight() const { return size_ * 1.2f; }

    void draw(DrawList& list, const AffineTransform& world, uint8_t parentOpacity) const override;

private:
    void layout();
    std::string text_, font_;
    float size_ = 12;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Left;
    std::vector<std::string> lines_;
};

} // namespace fl
