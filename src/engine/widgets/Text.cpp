#include "engine/widgets/Text.h"

namespace engine {

Text::Text(std::string text, std::string_view font, float fontSize) {
    label()->setFont(font, fontSize);
    setText(std::move(text));
}

Size Text::getNaturalSize() const {
    if (label()->getDimensions() != getTextAreaSize()) label()->setDimensions(getTextAreaSize());
    return isAutoSize() ? label()->getContentSize() : label()->getTextSize();
}

void Text::onTextChanged() {
    if (label()->getText() != getText()) label()->setText(getText());
    refreshSize();
}

void Text::onSizeChanged() {
    if (label()->getDimensions() != getTextAreaSize()) label()->setDimensions(getTextAreaSize());
    // A fixed size that is 0 high, or a label that takes its text's height, hangs from the top.
    label()->setY(getHeight() - label()->getHeight());
}

Widget* Text::makeCopy() const {
    auto* copy = make<Text>();
    copy->copyTextProperties(*this);
    return copy;
}

}  // namespace engine
