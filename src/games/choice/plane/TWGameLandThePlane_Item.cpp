/*
 * Builds an island from one of the numbered pictures and puts the item's picture or its text in
 * the middle.
 */
#include "games/choice/plane/TWGameLandThePlane_Item.h"

#include <fmt/format.h>

#include "games/framework/Sounds.h"
#include "games/framework/TargetRounds.h"

using namespace engine;
using namespace commongames;

TWGameLandThePlane_Item::TWGameLandThePlane_Item(DataAdapter item, int look, bool showImage)
    : ImageView(fmt::format("games/landtheplane/landtheplane_land{}.png", look)), _item(std::move(item)) {
    if (showImage) {
        // The picture is fitted into 60% of the island's width and height.
        fitInto(*addPicture(*this, _item.path, getContentSize().center()), getContentSize() * 0.6f);
    } else {
        _label = addLabel(*this, _item.text, 40, getContentSize().center(), 1);
        // A long text is shrunk to at most 220 points wide, within the island's height.
        shrinkToFit(*_label, {220, getHeight()});
    }
}

void TWGameLandThePlane_Item::addCloudWhenWrongAnswer() {
    // Disabled for good: the game unlocks its taps again after a wrong answer, and this island
    // must stay out.
    setEnabled(false);
    playThenLoop(*addAnimation(*this, "gaf/may/may.gaf", getContentSize().at(0.55f, 0.4f), 2), "ac2", "ac3");
    playSound("sounds/landtheplane/landtheplane_cloud.mp3");
}

void TWGameLandThePlane_Item::fadeLabel() {
    if (_label) _label->run(fadeOut(0.5f));
}
