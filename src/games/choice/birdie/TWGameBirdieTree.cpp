/*
 * Shows how a tree takes an answer. Either kind of answer plays a timeline on the tree, and the
 * first right one also opens a chain: the eyes start, the word is spoken, and when it is over the
 * bird comes with the right sound.
 */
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

void TWGameBirdieTree::onRightAnswer(std::string rightSound) {
    // Both answers run their timeline under one tag, so a new one replaces the one still running
    // instead of playing over it.
    stopAction(timelineTag);
    playTimeline(*this, "right_answer", {}, timelineTag);
    // A further card of the same word replays the timeline but brings no second voice or bird.
    if (std::exchange(_answered, true)) return;
    GAFWrapper::createGAF("gaf/tree_eye/eyes.gaf", need("eye"))->play(true);
    speak(_item.list, *this, [this, rightSound = std::move(rightSound)] { welcomeBird(rightSound); });
}

void TWGameBirdieTree::welcomeBird(const std::string& rightSound) {
    GAFWrapper::createGAF("gaf/tree_bird/bird.gaf", need("bird"))->play();
    TWGameInstructionOverlay::playInstructionAfterDelay(*this, 0.1f, {rightSound});
}

void TWGameBirdieTree::onWrongAnswer() {
    stopAction(timelineTag);
    playTimeline(*this, "wrong_answer", {}, timelineTag);
}
