/*
 * Passes font, colour and layout settings on to one label, which the widget adds as its part, and
 * then tells the subclass which kind of change it was. Text and layout changes end in
 * onTextChanged, colours and effects in onLooksChanged. The text is kept here and not written to
 * the label, so showing it is up to the subclass.
 */
#include "engine/widgets/TextWidget.h"

namespace engine {

TextWidget::TextWidget() : _label(make<Label>()) {
    _label->setAnchorPoint(anchor::bottomLeft);
    addPart(_label);
    setAutoSize(true);
}

void TextWidget::setText(std::string text) {
    _text = std::move(text);
    onTextChanged();
}

void TextWidget::setFont(std::string_view font) {
    _label->setFont(font);
    onTextChanged();
}

void TextWidget::setFont(std::string_view font, float fontSize) {
    _label->setFont(font, fontSize);
    onTextChanged();
}

void TextWidget::setFontSize(float fontSize) {
    _label->setFontSize(fontSize);
    onTextChanged();
}

void TextWidget::setTextColor(Color color) {
    _label->setTextColor(color);
    onLooksChanged();
}

void TextWidget::setOutline(Color color, float width) {
    _label->setOutline(color, width);
    onLooksChanged();
}

void TextWidget::setShadow(Color color, Vec2 offset) {
    _label->setShadow(color, offset);
    onLooksChanged();
}

void TextWidget::setAlignment(HAlign horizontal, VAlign vertical) {
    _label->setAlignment(horizontal, vertical);
    onTextChanged();
}

void TextWidget::setLineSpacing(float spacing) {
    _label->setLineSpacing(spacing);
    onTextChanged();
}

void TextWidget::setOverflow(Overflow overflow) {
    _label->setOverflow(overflow);
    onTextChanged();
}

// A repeated call still refreshes the size, because setAutoSize does so even when the mode was
// already on.
void TextWidget::setTextAreaSize(Size area) {
    _area = area;
    setAutoSize(true);
}

void TextWidget::copyTextProperties(const TextWidget& source) {
    _label->copyTextProperties(*source._label);
    _area = source._area;
    // Comes last, so that onTextChanged already finds the copied font and area.
    setText(source._text);
}

}  // namespace engine
