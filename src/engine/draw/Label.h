#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"

namespace engine {

class DrawNode;
class Font;
struct TextLayout;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

/// What becomes of text that is too much for a label's dimensions.
enum class Overflow {
    /// It is drawn past them.
    Visible,
    /// It is cut off.
    Clamp,
    /// Its font shrinks until it fits with no word broken.
    Shrink,
    /// The label keeps its width, and takes the height of its text.
    ResizeHeight,
};

namespace fonts {

/// The font of a label that names none, or one that is missing.
void setDefault(std::string file);
/// The outline font that lends the characters that another lacks.
void setFallback(std::string file);

}  // namespace fonts

/// One character of a label, anchored at the centre of its ink. It can be moved, scaled, tinted, faded and hidden.
class Letter final : public Node {
public:
    /// Takes the place of the label's text colour, whereas setColor() multiplies it.
    void setTextColor(std::optional<Color> color) { _textColor = color; }
    std::optional<Color> getTextColor() const { return _textColor; }

private:
    std::optional<Color> _textColor;
};

/// Text, in UTF-8, anchored at its centre. Its size is known at once after any change, and does not depend on the
/// window. A line of an outline font is 1.2 times the font size high, with its capitals in the middle.
class Label : public Node {
public:
    static constexpr float defaultFontSize = 20;

    Label();
    /// The font is an outline font's file, a bitmap font's (".fnt"), or empty for the default one.
    /// A size of 0 means a bitmap font's own size.
    explicit Label(std::string text, std::string_view font = {}, float fontSize = 0);
    ~Label() override;
    /// Null when the font is missing.
    static Label* create(std::string text, std::string_view font, float fontSize = 0);

    const std::string& getText() const { return _text; }
    void setText(std::string text);
    std::string getShownText() const override { return _text; }
    /// In characters.
    int getLength() const;

    const std::string& getFontName() const { return _fontName; }
    /// Keeps a size that was set. False when the font is missing, and the default one is used.
    bool setFont(std::string_view font);
    /// A bitmap font whose characters lie this many pixels further right and down in its pages, as when they share a
    /// sheet with other pictures.
    bool setFont(std::string_view font, float fontSize, Vec2 imageOffset = {});
    bool hasBitmapFont() const;
    float getFontSize() const;
    void setFontSize(float fontSize);
    /// Less than the font size when the text has shrunk to fit.
    float getFittedFontSize() const;

    // Layout

    Size getDimensions() const { return _dimensions; }
    /// The box that the text wraps and aligns in. A side of 0 follows the text.
    void setDimensions(Size dimensions);
    /// Wraps at this width, while the label stays only as wide as its text. 0 for none.
    void setMaxLineWidth(float width);
    void setOverflow(Overflow overflow);
    HAlign getHAlign() const { return _hAlign; }
    VAlign getVAlign() const { return _vAlign; }
    void setAlignment(HAlign horizontal, VAlign vertical);
    void setHAlign(HAlign align) { setAlignment(align, _vAlign); }
    void setVAlign(VAlign align) { setAlignment(_hAlign, align); }
    float getLineHeight() const;
    /// 0 for the font's own.
    void setLineHeight(float height);
    float getLineSpacing() const { return _lineSpacing; }
    /// Extra room between lines.
    void setLineSpacing(float spacing);

    Size getContentSize() const override;
    /// The same as setDimensions().
    void setContentSize(Size size) override;
    /// Of the text alone, whatever the dimensions. Empty text has no size and no lines.
    Size getTextSize() const;
    int getLineCount() const;
    /// In the label's space.
    Rect getLineBox(int line) const;
    /// The index of a line's first character; the length for a line past the last.
    int getLineStart(int line) const;
    /// A line of no width before the character with this index, or after the last one.
    Rect getCaretBox(int index) const;

    // Looks. Effects do not change the size.

    Color getTextColor() const { return _textColor; }
    void setTextColor(Color color) {
        _textColor = color;
        invalidateContent();
    }
    /// A width of 0 removes it. Bitmap fonts have none.
    void setOutline(Color color, float width);
    Color getOutlineColor() const { return _outlineColor; }
    float getOutlineWidth() const { return _outlineWidth; }
    /// A clear colour removes it.
    void setShadow(Color color, Vec2 offset = {2, -2});

    // Lines under and through the text, drawn again after each layout.

    bool hasUnderline() const { return _underline; }
    void setUnderline(bool underline);
    void setStrikethrough(bool strikethrough);
    /// What draws those lines: null while the label has neither.
    DrawNode* getUnderlineNode() const { return _underlineNode; }
    /// Runs once the text has been laid out anew, before it is drawn: each line of the text gets its lines, in the
    /// text's colour.
    virtual void updateContent();

    /// The character with this index as a node; null for white space and past the end. New text removes the letters,
    /// and any other change of layout puts them back in their places.
    Letter* getLetter(int index);

    /// Takes the text, font, layout and effects of another label.
    void copyTextProperties(const Label& source);

protected:
    void draw(DrawList& list, const DrawState& state) override;
    /// Draws the lines again, of this width and colour. The text's height is shared evenly between its lines: a line's
    /// underline lies at the foot of its share and its strike-through halfway up, from its first character to its last.
    void drawLines(float width, Color color);
    /// Has updateContent() run before the label is next drawn.
    void invalidateContent() { _contentStale = true; }

private:
    struct Pass;

    const TextLayout& layout() const;
    void invalidateLayout();
    void placeLetter(int index);
    void drawText(DrawList& list, const DrawState& state);
    void drawPass(DrawList& list, const DrawState& state, const Pass& pass) const;
    /// Makes the node of the lines, or removes it, as the label has lines or none.
    void makeUnderlineNode();

    std::string _text;
    std::string _fontName;
    std::shared_ptr<Font> _font;
    float _fontSize = 0;
    Size _dimensions;
    float _maxLineWidth = 0;
    float _lineHeight = 0;
    float _lineSpacing = 0;
    Overflow _overflow = Overflow::Visible;
    HAlign _hAlign = HAlign::Left;
    VAlign _vAlign = VAlign::Top;

    Color _textColor;
    Color _outlineColor = colors::black;
    float _outlineWidth = 0;
    Color _shadowColor = colors::clear;
    Vec2 _shadowOffset;
    bool _underline = false;
    bool _strikethrough = false;
    /// One of the label's parts.
    DrawNode* _underlineNode = nullptr;
    bool _contentStale = true;

    mutable std::unique_ptr<TextLayout> _layout;
    std::vector<Ref<Letter>> _letters;
    /// Where the label was last drawn, which tells text at rest from text in motion.
    std::optional<Transform> _lastToWorld;
};

}  // namespace engine
