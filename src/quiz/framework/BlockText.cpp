/*
 * Makes captions in the bold font and keeps their outline in proportion to their size.
 */
#include "quiz/framework/BlockText.h"

#include <cctype>

#include "engine/draw/Label.h"

using namespace engine;

namespace math::text {

Label* makeCaption(float fontSize, std::string text) {
    auto* caption = make<Label>(std::move(text), boldFont);
    setCaptionSize(caption, fontSize);
    return caption;
}

// A font of 30 gets 2, one of 60 gets 4, and none goes beyond 5.
int outlineFor(float fontSize) {
    return std::clamp(static_cast<int>(fontSize / 13), 2, 5);
}

void setCaptionSize(Label* caption, float fontSize) {
    caption->setFontSize(fontSize);
    caption->setOutline(darkBlue, outlineFor(fontSize));
}

// Changes the first byte only; an empty text comes back empty.
std::string capitalized(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace math::text
