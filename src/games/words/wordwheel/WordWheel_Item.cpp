/*
 * Builds one bubble of the wheel: a background and, over it, either the word's picture or its text
 * shrunk to fit.
 */
#include "games/words/wordwheel/WordWheel_Item.h"

#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr Size bubbleSize{170, 170};
constexpr Size contentBox{112, 112};
constexpr float fontSize = 80;
constexpr float smallestFont = 40;

/// A number is centred by its digits, without the space that follows each part.
std::string withoutTrailingSpaces(std::string text) {
    // For "1 2 " the last other character is at 2, so erasing from 3 leaves "1 2". With nothing
    // but spaces npos + 1 wraps to 0 and the whole text goes.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

WordWheel_Item::WordWheel_Item(const wordwheel::Word& word, bool isCalculation)
    : DraggablePiece(bubbleSize), _word(word) {
    setName("bubble_panel");
    setCascadeOpacity(true);
    centersOnFinger = true;
    addPicture(*this, "games/wordwheel/bubble.png", bubbleSize.center());
    const Vec2 middle = bubbleSize.center() + Vec2{0, 4};
    // A word without a picture falls back to its text even outside a sum's stage, so _content is
    // set either way.
    if (!isCalculation && !_word.picture.empty()) {
        ImageView* picture = addPicture(*this, _word.picture, middle, 1);
        picture->setName("image");
        fitInto(*picture, contentBox);
        _content = picture;
    } else {
        Label* label = addLabel(*this, "", fontSize, middle, 1);
        label->setName("item_text");
        setTextToFit(*label, withoutTrailingSpaces(_word.phonicText), fontSize, {130, 100}, smallestFont);
        _content = label;
    }
}
