/*
 * Deals the targets and choices of each turn from one shuffled list, using nothing but the turn's
 * number, and helps a game place, label and present them.
 */
#include "games/framework/TargetRounds.h"

#include "engine/Random.h"
#include "engine/Stage.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/TWGameInstructionOverlay.h"

using namespace engine;

namespace commongames {

TargetRounds::TargetRounds(const GameSetup& setup)
    : _items(setup.needKnownItems(setup.config["text_info"], choicesPerTurn)) {
    shuffleList(_items);
}

Items TargetRounds::drawChoices() const {
    Items choices;
    // The index wraps round the list: with four items, turn 16 gives 16 / 5 = 3 and so the items
    // 3, 0 and 1. At least three items keep the three places different.
    for (int i = 0; i < choicesPerTurn; ++i) choices.push_back(_items[(_turn / turnsPerTarget + i) % _items.size()]);
    shuffleList(choices);
    return choices;
}

Vec2 placeOfChoice(int turn, int column, float height) {
    return visibleSize().at(0.2f + 0.3f * column, height + 0.5f * turn);
}

float headingTo(Vec2 from, Vec2 goal) {
    // The angle runs anticlockwise from the right and the rotation clockwise from the top: a goal
    // straight up gives 90 - 90 = 0, one to the right 90.
    return 90 - toDegrees((goal - from).angle());
}

Label* addChoiceLabel(Node& choice, const std::string& text, float width) {
    constexpr std::size_t longestNumeral = 3;
    Label* label = addLabel(choice, text, text.size() <= longestNumeral ? 72 : 40, choice.getContentSize().center(), 1);
    shrinkToFit(*label, {width, choice.getHeight()});
    return label;
}

void presentTarget(Node& game, Node* shown, const std::string& voice, float holdSeconds, Callback gone) {
    TWGameInstructionOverlay::playInstructionAfterDelay(game, 1.5f, {voice});

    TouchShield* veil = TouchShield::addTo(game, colors::white);
    veil->setOpacity(0);
    // The node below keeps the same times as the veil. With a hold of 2 s, both start to go at 3
    // s, and `gone` is called at 3.3 s, just before the veil removes itself and the node with it.
    veil->run(sequence(delayFor(0.5f), fadeTo(0.5f, 242), delayFor(holdSeconds), fadeOut(0.3f), call([gone] {
                           if (gone) gone();
                       }),
                       removeSelf()));

    veil->addChild(shown);
    shown->setPosition(visibleSize().at(0.5f, 0.7f));
    shown->setScale(0);
    shown->run(sequence(delayFor(0.5f), easeBackOut(scaleTo(0.5f, 1.8f)), delayFor(holdSeconds), scaleTo(0.3f, 1)));
}

}  // namespace commongames
