#include "games/choice/birdie/TWGameBirdieTree.h"

#include "core/media/GAFWrapper.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/Sounds.h"
#include "games/framework/TWGameInstructionOverlay.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr int timelineTag = 1;

}  // namespace

TWGameBirdieTree::TWGameBirdieTree(DataAdapter item) : _item(std::move(item)) {
    loadLayout(*this, "csb/game/birdie/tree.csb");
    need<ImageView>("image")->setPicture(_item.path);
}

Vec2 TWGameBirdieTree::getMouthPosition() {
    return need("mouth")->getWorldPosition();
}

void TWGameBirdieTree::onRightAnswer() {
    stopAction(timelineTag);
    playTimeline(*this, "right_answer", {}, timelineTag);
    if (std::exchange(_answered, true)) return;
    GAFWrapper::createGAF("gaf/tree_eye/eyes.gaf", need("eye"))->play(true);
    speak(_item.list, *this, [this] { welcomeBird(); });
}

void TWGameBirdieTree::welcomeBird() {
    GAFWrapper::createGAF("gaf/tree_bird/bird.gaf", need("bird"))->play();
    TWGameInstructionOverlay::playInstructionAfterDelay(*this, 0.1f, {"sounds/birdie/correct.mp3"});
}

void TWGameBirdieTree::onWrongAnswer() {
    playSound("sounds/birdie/wrong.mp3");
    stopAction(timelineTag);
    playTimeline(*this, "wrong_answer", {}, timelineTag);
}
