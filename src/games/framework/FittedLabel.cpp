/*
 * Sets a label's text at full size, measures it and shrinks the font until it fits, and can then
 * bring several fitted labels down to the smallest size among them.
 */
#include "games/framework/FittedLabel.h"

#include <algorithm>
#include <cmath>

#include "core/Palette.h"
#include "engine/draw/Label.h"

using namespace engine;

namespace commongames {

void setTextToFit(Label& label, std::string text, float fullSize, Size box, float floor) {
    label.setFontSize(fullSize);
    label.setText(std::move(text));
    const float factor = label.getTextSize().scaleToFit(box);
    // A full size of 40 with factor 0.72 gives 28.8, rounded down to 28 so that rounding cannot
    // widen the text again; a larger floor wins, and the text may then overrun the box.
    if (factor < 1) label.setFontSize(std::max({floor, palette::smallestTextSize, std::floor(fullSize * factor)}));
}

void shareOneSize(std::span<Label* const> labels) {
    if (labels.empty()) return;
    const float smallest = std::ranges::min(labels, {}, &Label::getFontSize)->getFontSize();
    for (Label* label : labels) label->setFontSize(smallest);
}

}  // namespace commongames
