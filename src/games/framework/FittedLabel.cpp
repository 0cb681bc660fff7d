#include "games/framework/FittedLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/Label.h"

using namespace engine;

namespace commongames {

void setTextToFit(Label& label, std::string text, float fullSize, Size box, float floor) {
    label.setFontSize(fullSize);
    label.setText(std::move(text));
    const float factor = label.getTextSize().scaleToFit(box);
    if (factor < 1) label.setFontSize(std::max({floor, smallestReadableFont, std::floor(fullSize * factor)}));
}

}  // namespace commongames
