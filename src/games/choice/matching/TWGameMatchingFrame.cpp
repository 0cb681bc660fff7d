/*
 * Shows one picture on a fish or a lamp and plays its answer to each dropped card. A wrong card
 * gives a passing reaction; a right one marks the frame as answered, changes its eye or light, and
 * makes the card its child, so that the card leaves together with the frame.
 */
#include "games/choice/matching/TWGameMatchingFrame.h"

#include <fmt/format.h>

#include "core/media/GAFWrapper.h"
#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/choice/matching/TWGameMatchingAnswer.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr Vec2 cardPlace{125, 48};
constexpr int reactionTag = 1;

/// The colours run on from one set, and one game, to the next.
struct FishColors {
    static constexpr int count = 6;
    int used = 0;

    // Counts 1 to 6 and starts over: the sixth call gives 6, the seventh 1.
    int next() { return used++ % count + 1; }
};

}  // namespace

TWGameMatchingFrame::TWGameMatchingFrame(const matching::Pair& pair, matching::Theme theme)
    : _objectName(pair.name), _isFish(theme == matching::Theme::Fish) {
    loadLayout(*this, _isFish ? "csb/game/matching/Frame_2.csb" : "csb/game/matching/Frame.csb");
    need<ImageView>("image")->setPicture(pair.picture);
    if (_isFish) takeNextFishColor();
}

void TWGameMatchingFrame::takeNextFishColor() {
    const int color = shared<FishColors>().next();
    need<ImageView>("fish")->setPicture(fmt::format("games/matching_2/fish_{}.png", color));
    need<ImageView>("fin")->setPicture(fmt::format("games/matching_2/fin_{}.png", color));
}

void TWGameMatchingFrame::addRightAnswer(TWGameMatchingAnswer& card) {
    _answered = true;
    react("right_anim");
    if (_isFish) {
        // Clears the confused eye that an earlier wrong card may have left, before the open one is
        // put in.
        closeEye();
        GAFWrapper::createGAF("gaf/fish_eye_open/eye_open.gaf", need("eye_anim"))->play(true);
    } else {
        need("light_off")->setVisible(false);
        need("light_none")->setVisible(false);
        GAFWrapper* light = GAFWrapper::createGAF("gaf/light/Nhap_nhay.gaf", need("light_on"));
        light->setZ(-1);
        light->play(true);
    }

    // The frame becomes the parent first, so the card follows it from here on. The small bounce
    // waits until the card has reached its place.
    card.reparent(this, 1);
    card.lockAt(toWorld(cardPlace), [&card] {
        card.setScale(0.9f);
        card.run(easeElasticOut(scaleTo(0.5f, 1)));
    });
}

void TWGameMatchingFrame::showWrongAnswer() {
    if (!_isFish) {
        need("light_off")->setVisible(true);
        need("light_none")->setVisible(false);
        return react("wrong_anim");
    }
    // A second wrong card may come while the first reaction still plays; without this the confused
    // eyes would pile up. The name given below is how closeEye finds the eye again.
    closeEye();
    GAFWrapper* eye = GAFWrapper::createGAF("gaf/fish_eye_confuse/eye_confuse.gaf", need("eye_anim"));
    eye->setName("eye_confuse");
    eye->play(true);
    react("wrong_anim", [this] { closeEye(); });
}

void TWGameMatchingFrame::shake() {
    if (_isFish) playTimeline(*this, "shake");
}

void TWGameMatchingFrame::react(std::string_view timeline, Callback done) {
    // Reactions share one tag, so a new one replaces the one still running instead of both moving
    // the same nodes.
    stopAction(reactionTag);
    playTimeline(*this, timeline, std::move(done), reactionTag);
}

void TWGameMatchingFrame::closeEye() {
    if (Node* confused = find("eye_confuse")) confused->removeFromParent();
    need("eye_anim")->setVisible(true);
}
