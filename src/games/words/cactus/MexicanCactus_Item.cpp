/*
 * Builds a draggable cactus and the word part it shows, both at opacity 0. Timers then run its two
 * scenes: show brings in the cactus and after it the part, and celebrate hides the part and starts
 * the dance.
 */
#include "games/words/cactus/MexicanCactus_Item.h"

#include <fmt/format.h>

using namespace engine;
using namespace commongames;

MexicanCactus_Item::MexicanCactus_Item(cactus::Part part, bool showAsImage, int look)
    : DraggablePiece(size), _part(std::move(part)) {
    centersOnFinger = true;
    setCascadeOpacity(true);
    setOpacity(0);
    _cactus =
        addAnimation(*this, fmt::format("gaf/mexicancactus/mexc_cactus{0}/mexc_cactus{0}.gaf", look), size.center());
    _cactus->setCascadeOpacity(true);
    _cactus->setOpacity(0);
    const Vec2 middle{110, 150};
    // Still, at its first frame, until the word is right.
    _cactus->reset();
    if (showAsImage) {
        // 100 high, whatever its own size.
        ImageView* picture = addPicture(*this, _part.item.path, middle, 10);
        picture->setName("picture");
        // The height is read before any scaling, so a picture 250 high gets scale 0.4.
        picture->setScale(100 / picture->getHeight());
        _shown = picture;
    } else {
        Label* label = addLabel(*this, _part.item.text, 100, middle, 1);
        shrinkToFit(*label, {190, 110});
        label->setName("word");
        _shown = label;
    }
    _shown->setOpacity(0);
}

void MexicanCactus_Item::show(float delay) {
    _showing.after(delay, [this] {
        _cactus->reset();
        run(fadeIn(0.25f));
        // Waits out the fade of the cactus, so the part is fully seen after half a second.
        _shown->run(sequence(delayFor(0.25f), fadeIn(0.25f)));
        _cactus->run(fadeIn(0.25f));
    });
}

void MexicanCactus_Item::celebrate(float delay) {
    _celebrating.after(delay, [this] {
        _shown->setOpacity(0);
        _cactus->playSequence("dance");
    });
}
