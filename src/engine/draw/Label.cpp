/*
 * Lays text out when a result is first needed, and draws it in layers. Setters that affect the
 * layout discard the cached one, and layout() builds it again from the current text, font and
 * options. draw() refreshes the underlines, skips text out of view and clips where asked;
 * drawText() then sends shadow, outline and face through drawPass(), which places each glyph and
 * hands it to drawGlyph(). Letters from getLetter() are nodes that adjust single characters within
 * those layers.
 */
#include "engine/draw/Label.h"

#include "engine/draw/DrawList.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/TextLayout.h"

namespace engine {
namespace {

/// Larger glyphs are enlarged from this size, in pixels an em.
constexpr float largestRaster = 512;
/// Below this size a glyph is placed to a quarter of a pixel, which keeps the spacing even.
constexpr float smallRaster = 48;

// Takes the longer of the two transformed axes, so text stretched 1 by 3 is rasterised for 3 and
// stays sharp along its longer side.
float scaleOf(const Transform& transform) {
    return std::max(Vec2{transform.a, transform.b}.length(), Vec2{transform.c, transform.d}.length());
}

/// Text that grows or shrinks is drawn from a few sizes, and not rasterised anew for every frame.
float coarseRaster(float pixelsPerEm) {
    // Rounds up to the next half power of two: 20 pixels become 2 to the 4.5, about 22.6. Sizes
    // below 8 share the raster for 8.
    return std::exp2(std::ceil(std::log2(std::max(pixelsPerEm, 8.f)) * 2) / 2);
}

/// What a glyph has kept since the last frame.
struct GlyphMotion {
    bool keepsScale = false;
    bool keepsPlace = false;
};

/// A glyph at rest is rasterised for its very size and laid on the display's pixels, so that it is sharp.
void drawGlyph(DrawList& list, DrawState state, const TextLayout::Cell& cell, float fontSize, float outlineWidth,
               GlyphMotion motion) {
    Transform& toWorld = state.toWorld;
    const float density = list.getPixelsPerPoint();
    const float shown = fontSize * scaleOf(toWorld) * density;
    // Written as a negation so that a size that is not a number is turned away too. It also keeps
    // a font size of 0 from reaching the division below.
    if (!(shown >= 1)) return;

    GlyphStyle style{std::min(motion.keepsScale ? shown : coarseRaster(shown), largestRaster)};
    // The outline is converted from points to raster pixels and held to one em: 2 points at font
    // size 20, rasterised at 40, become 4 pixels.
    style.outline = std::min(outlineWidth / fontSize, 1.f) * style.pixelsPerEm;
    // Text that moves is not snapped, or it would advance in visible jerks; turned or skewed text
    // has no edges in line with the pixels.
    if (motion.keepsPlace && toWorld.b == 0 && toWorld.c == 0) {
        const float steps = shown < smallRaster ? 4 : 1;
        const float x = std::round(toWorld.tx * density * steps) / steps;
        // A small glyph at 10.3 pixels goes to 10.25, which is quarter 1. Taking the floor keeps
        // this right left of the origin: -0.25 gives quarter 3.
        style.quarter = static_cast<int>((x - std::floor(x)) * 4) & 3;
        toWorld.tx = x / density;
        toWorld.ty = std::round(toWorld.ty * density) / density;
    }
    const GlyphImage image = cell.font->getImage(cell.character, style);
    list.addPicture(state, image.texture, {image.box.origin * fontSize, image.box.size * fontSize});
}

}  // namespace

/// One layer of the text: its shadow, its outline or its letters.
struct Label::Pass {
    Color color;
    float outlineWidth = 0;
    Vec2 offset;
    GlyphMotion motion;
    // Only this layer takes a letter's own text colour; shadow and outline keep theirs.
    bool isFace = false;
};

Label::Label() : Label("") {}

Label::Label(std::string text, std::string_view font, float fontSize) : _text(std::move(text)) {
    setAnchorPoint(anchor::center);
    setFont(font, fontSize);
}

Label::~Label() = default;

Label* Label::create(std::string text, std::string_view font, float fontSize) {
    // A named font that cannot be loaded gives null here, whereas the constructor would fall back
    // to the standard font. The font cache spares the constructor a second read.
    return font.empty() || Font::load(font) ? make<Label>(std::move(text), font, fontSize) : nullptr;
}

void Label::setText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    // The letters stand for characters of the old text. The list has to be empty before
    // invalidateLayout(), which would otherwise place old letters by the new text's cells. A
    // letter that has been given another parent is left there.
    for (Letter* letter : std::exchange(_letters, {})) {
        if (letter && letter->getParent() == this) removePart(letter);
    }
    invalidateLayout();
}

int Label::getLength() const {
    return std::ssize(layout().cells);
}

bool Label::setFont(std::string_view font) {
    return setFont(font, _fontSize);
}

bool Label::setFont(std::string_view font, float fontSize, Vec2 imageOffset) {
    const auto found = font.empty() ? Font::standard() : Font::load(font, imageOffset);
    // The label must have a font to lay out with, so a failed load falls back to the standard one,
    // and the result reports the failure.
    _font = found ? found : Font::standard();
    _fontName = font;
    setFontSize(fontSize);
    return found != nullptr;
}

bool Label::hasBitmapFont() const {
    return _font->getNativeSize() > 0;
}

float Label::getFontSize() const {
    if (_fontSize > 0) return _fontSize;
    return hasBitmapFont() ? _font->getNativeSize() : defaultFontSize;
}

void Label::setFontSize(float fontSize) {
    _fontSize = fontSize;
    invalidateLayout();
}

float Label::getFittedFontSize() const {
    return layout().fontSize;
}

void Label::setDimensions(Size dimensions) {
    if (std::exchange(_dimensions, dimensions) != dimensions) invalidateLayout();
}

void Label::setMaxLineWidth(float width) {
    _maxLineWidth = width;
    invalidateLayout();
}

void Label::setOverflow(Overflow overflow) {
    _overflow = overflow;
    invalidateLayout();
}

void Label::setAlignment(HAlign horizontal, VAlign vertical) {
    _hAlign = horizontal;
    _vAlign = vertical;
    invalidateLayout();
}

float Label::getLineHeight() const {
    return _lineHeight > 0 ? _lineHeight : _font->getLineHeight() * getFontSize();
}

void Label::setLineHeight(float height) {
    _lineHeight = height;
    invalidateLayout();
}

void Label::setLineSpacing(float spacing) {
    _lineSpacing = spacing;
    invalidateLayout();
}

Size Label::getContentSize() const {
    return _font ? layout().size : Size{};
}

void Label::setContentSize(Size size) {
    setDimensions(size);
}

Size Label::getTextSize() const {
    return layout().textSize;
}

int Label::getLineCount() const {
    // The layout holds a line even for empty text, which getCaretBox() relies on, but it is not
    // counted here.
    return _text.empty() ? 0 : std::ssize(layout().lines);
}

Rect Label::getLineBox(int line) const {
    return line >= 0 && line < getLineCount() ? layout().lines[line].box : Rect{};
}

int Label::getLineStart(int line) const {
    // A line past the last gives the text's length, so the start of the next line can serve as the
    // end of this one.
    return line < getLineCount() ? layout().lines[std::max(line, 0)].firstCell : getLength();
}

Rect Label::getCaretBox(int index) const {
    const TextLayout& text = layout();
    // An index at or past the end puts the caret after the last line, and a negative one puts it
    // before the first character.
    const TextLayout::Cell* cell = index < getLength() && !_text.empty() ? &text.cells[std::max(index, 0)] : nullptr;
    const Rect& line = (cell ? text.lines[cell->line] : text.lines.back()).box;
    return {cell ? cell->pen.x : line.maxX(), line.minY(), 0, line.size.height};
}

// Outline and shadow take no part in the layout and are read at each draw, so nothing is discarded
// here.
void Label::setOutline(Color color, float width) {
    _outlineColor = color;
    _outlineWidth = std::max(0.f, width);
}

void Label::setShadow(Color color, Vec2 offset) {
    _shadowColor = color;
    _shadowOffset = offset;
}

Letter* Label::getLetter(int index) {
    if (index < 0 || index >= getLength() || !layout().cells[index].hasInk()) return nullptr;
    // The list gets one slot for each cell, because drawPass() uses the same index for both. Slots
    // stay null until their letter is asked for.
    _letters.resize(getLength());
    if (!_letters[index]) {
        _letters[index] = make<Letter>();
        _letters[index]->setAnchorPoint(anchor::center);
        addPart(_letters[index]);
        placeLetter(index);
    }
    return _letters[index];
}

void Label::setUnderline(bool underline) {
    _underline = underline;
    makeUnderlineNode();
}

void Label::setStrikethrough(bool strikethrough) {
    _strikethrough = strikethrough;
    makeUnderlineNode();
}

void Label::makeUnderlineNode() {
    // Comes before the choice below, so that the lines are redrawn even when the node already
    // exists and just one of the two settings has changed.
    invalidateContent();
    if (!_underline && !_strikethrough) {
        if (_underlineNode) removePart(std::exchange(_underlineNode, nullptr));
    } else if (!_underlineNode) {
        _underlineNode = make<DrawNode>();
        addPart(_underlineNode);
    }
}

void Label::updateContent() {
    // Thin beside the letters, but never thinner than a point.
    if (_underlineNode) drawLines(std::max(1.f, layout().fontSize / 12), _textColor);
}

void Label::drawLines(float width, Color color) {
    if (!_underlineNode) return;
    _underlineNode->clear();
    const int count = getLineCount();
    if (count == 0) return;
    const TextLayout& text = layout();
    // Lines are spaced evenly from the lowest foot upwards, with the first line on top. Three
    // lines in 60 points have a share of 20, so the first is underlined at 40 above the foot and
    // struck through at 50.
    const float share = text.textSize.height / static_cast<float>(count);
    float foot = text.lines.front().box.minY();
    for (const TextLayout::Line& line : text.lines) foot = std::min(foot, line.box.minY());
    for (int i = 0; i < count; ++i) {
        const Rect& box = text.lines[i].box;
        if (box.size.width <= 0) continue;
        const float y = foot + static_cast<float>(count - 1 - i) * share;
        const auto across = [&](float at) {
            _underlineNode->drawLine({box.minX(), at}, {box.maxX(), at}, width, color);
        };
        if (_underline) across(y);
        if (_strikethrough) across(y + share / 2);
    }
}

void Label::placeLetter(int index) {
    const Rect ink = layout().getInk(layout().cells[index]);
    _letters[index]->setContentSize(ink.size);
    // The letter covers its ink and is anchored at the centre, so it turns and grows about its
    // middle. A position set by a caller is replaced whenever the layout is invalidated.
    _letters[index]->setPosition(ink.center());
}

void Label::copyTextProperties(const Label& source) {
    setText(source._text);
    _fontName = source._fontName;
    _font = source._font;
    _fontSize = source._fontSize;
    _dimensions = source._dimensions;
    _maxLineWidth = source._maxLineWidth;
    _lineHeight = source._lineHeight;
    _lineSpacing = source._lineSpacing;
    _overflow = source._overflow;
    _textColor = source._textColor;
    setOutline(source._outlineColor, source._outlineWidth);
    setShadow(source._shadowColor, source._shadowOffset);
    setUnderline(source._underline);
    setStrikethrough(source._strikethrough);
    // Stays behind the direct assignments above, because its invalidateLayout() is what makes them
    // take effect.
    setAlignment(source._hAlign, source._vAlign);
}

const TextLayout& Label::layout() const {
    if (_layout) return *_layout;
    const float width = _dimensions.width > 0 ? _dimensions.width : _maxLineWidth;
    // With ResizeHeight the set height is withheld from the layout, so that the text decides its
    // own.
    const TextLayout::Options options{
        .fontSize = getFontSize(),
        .dimensions = {_dimensions.width, _overflow == Overflow::ResizeHeight ? 0 : _dimensions.height},
        .wrapWidth = width,
        .lineHeight = getLineHeight(),
        .lineSpacing = _lineSpacing,
        .shrinks = _overflow == Overflow::Shrink,
        .hAlign = _hAlign,
        .vAlign = _vAlign,
    };
    _layout = std::make_unique<TextLayout>(_text, *_font, options);
    return *_layout;
}

void Label::invalidateLayout() {
    // Must come first, as placeLetter() asks for the layout and would otherwise read the old one.
    // With letters present the new layout is therefore built at once, without them on the next
    // request.
    _layout.reset();
    invalidateContent();
    invalidateTransform();
    for (int i = 0; i < std::ssize(_letters); ++i) {
        if (_letters[i]) placeLetter(i);
    }
}

void Label::draw(DrawList& list, const DrawState& state) {
    // The lines are parts of the label, which are drawn after it.
    if (std::exchange(_contentStale, false)) updateContent();
    if (_text.empty() || !state.toWorld.isInvertible()) return;
    const TextLayout& text = layout();
    Rect reach = text.lines.front().box;
    for (const TextLayout::Line& line : text.lines) reach = reach.unitedWith(line.box);
    const float margin = text.fontSize + _outlineWidth + _shadowOffset.length();
    // The margin allows for ink outside the line boxes: font size 20, outline 2 and a shadow 5
    // away give 27. Once letters exist the test is skipped, since they may have been moved far
    // from their lines.
    if (_letters.empty() && !list.isInView(state.toWorld.apply(reach.inset(-margin)))) return;

    const bool overflows = text.textSize.width > text.size.width || text.textSize.height > text.size.height;
    if (_overflow == Overflow::Clamp && overflows) {
        list.clipToRect(state, {{}, text.size}, [&] { drawText(list, state); });
    } else {
        drawText(list, state);
    }
}

void Label::drawText(DrawList& list, const DrawState& state) {
    // On the first draw there is no earlier transform, so the text counts as being at rest and is
    // sharp at once.
    const Transform last = std::exchange(_lastToWorld, state.toWorld).value_or(state.toWorld);
    const GlyphMotion motion{std::abs(scaleOf(last) - scaleOf(state.toWorld)) < 1e-5f, last == state.toWorld};
    const float outline = hasBitmapFont() ? 0 : _outlineWidth;
    // The shadow is drawn with the outline's width, so that it matches the outlined shape. Bitmap
    // fonts get no outline in either layer.
    if (_shadowColor.a > 0) drawPass(list, state, {_shadowColor, outline, _shadowOffset, motion});
    if (outline > 0) drawPass(list, state, {_outlineColor, outline, {}, motion});
    drawPass(list, state, {_textColor, 0, {}, motion, true});
}

void Label::drawPass(DrawList& list, const DrawState& state, const Pass& pass) const {
    const TextLayout& text = layout();
    // The offset is applied in the label's own space, so the shadow turns and scales with the
    // text.
    const Transform toWorld = state.toWorld * Transform::translation(pass.offset);
    const auto drawCell = [&](const TextLayout::Cell& cell, const Letter* letter) {
        if (!cell.hasInk() || (letter && (!letter->isVisible() || letter->getParent() != this))) return;

        // The glyph's own space has its origin at the pen.
        DrawState glyph{toWorld * Transform::translation(cell.pen), state.tint * pass.color, state.grey};
        GlyphMotion motion = pass.motion;
        if (letter) {
            const Transform& own = letter->getTransformToParent();
            const Color color = pass.isFace ? letter->getTextColor().value_or(pass.color) : pass.color;
            // A letter's origin is the corner of its ink, and a glyph's is the pen. An ink origin
            // of 0.05 ems at size 20 moves the pen back by 1 point.
            glyph.toWorld = toWorld * own * Transform::translation(-cell.metrics.ink.origin * text.fontSize);
            glyph.tint = state.tint * color * letter->getColor().withAlpha(letter->getOpacity());
            motion.keepsScale &= letter->getScaleX() == 1 && letter->getScaleY() == 1;
            // A letter with an action running may move on the next frame, so it is not snapped to
            // pixels even if the label is still.
            motion.keepsPlace &= motion.keepsScale && letter->getActionCount() == 0;
        }
        drawGlyph(list, glyph, cell, text.fontSize, pass.outlineWidth, motion);
    };

    // A letter that has been raised is drawn over the others.
    const auto isRaised = [](const Letter* letter) { return letter && letter->getZ() > 0; };
    // Raised letters wait for the second loop. This holds within one layer, so a raised letter's
    // shadow still lies beneath the faces of the others.
    for (int i = 0; i < std::ssize(text.cells); ++i) {
        const Letter* letter = _letters.empty() ? nullptr : _letters[i].get();
        if (!isRaised(letter)) drawCell(text.cells[i], letter);
    }
    for (int i = 0; i < std::ssize(_letters); ++i) {
        if (isRaised(_letters[i].get())) drawCell(text.cells[i], _letters[i].get());
    }
}

}  // namespace engine
