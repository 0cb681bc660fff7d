/*
 * Lays out one set and judges the cards dropped in it. A drop is matched to the tree under the
 * finger and then compared by word: a wrong one is counted and shown by the tree, a right one
 * locks the card in the tree's mouth, and the game hears of it through onRightAnswer. The trees
 * keep the state of the set, so isDone, isWanted and nextMove ask them each time.
 */
#include "games/choice/birdie/TWGameBirdieQuestion.h"

#include <algorithm>
#include <ranges>

#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/choice/birdie/TWGameBirdieAnswer.h"
#include "games/choice/birdie/TWGameBirdieTree.h"
#include "games/framework/FittedLabel.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr float treeGap = 20;
constexpr float treeRowY = 200;
constexpr float cardGap = 15;
constexpr int cardsPerRow = 2;

/// The middle of one of several things that stand evenly about the middle of the window.
float xInRow(int index, int count, float pitch) {
    // The half is taken as a float so that even counts are centred too: two things stand half a
    // pitch to either side, three at minus one, nought and plus one pitch.
    return visibleSize().width / 2 + (index - (count - 1) / 2.f) * pitch;
}

}  // namespace

TWGameBirdieQuestion::TWGameBirdieQuestion(const singbirdie::DataSet& set, bool audioOnTouch, Answers& answers)
    : _answers(answers) {
    loadLayout(*this, "csb/game/birdie/game_birdie_one_scene.csb");
    addTrees(set.trees);
    addCards(set.answers, audioOnTouch);
}

void TWGameBirdieQuestion::addTrees(const Items& items) {
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
        auto* tree = _trees.emplace_back(add<TWGameBirdieTree>(items[i]));
        tree->setAnchorPoint(anchor::bottom);
        tree->setPosition({xInRow(i, count, tree->getWidth() + treeGap), treeRowY});
    }
}

void TWGameBirdieQuestion::addCards(const Items& items, bool audioOnTouch) {
    const int count = static_cast<int>(items.size());
    std::vector<Label*> words;
    for (int i = 0; i < count; ++i) {
        auto* card = add<TWGameBirdieAnswer>(items[i], audioOnTouch);
        words.push_back(card->find<Label>("word"));
        const int row = i / cardsPerRow;
        // A last row that is not full is centred by itself: of three cards, the second row has
        // min(2, 3 - 2) = 1, which stands in the middle.
        const int inRow = std::min(cardsPerRow, count - row * cardsPerRow);
        // There are heights for two rows only, which is enough for the four cards that a set may
        // have.
        const float y = count <= cardsPerRow ? 90 : row == 0 ? 148 : 54;
        card->setPosition({xInRow(i % cardsPerRow, inRow, card->getWidth() + cardGap), y});
        card->onDrop = [this, card] { onAnswerDropped(*card); };
    }
    shareOneSize(words);
}

void TWGameBirdieQuestion::onAnswerDropped(TWGameBirdieAnswer& card) {
    card.silence();
    const Vec2 point = card.getTouchEndPosition();
    const auto found = std::ranges::find_if(_trees, [point](auto* tree) { return tree->containsWorldPoint(point); });
    // A card let go beside the trees is no answer, right or wrong.
    if (found == _trees.end()) return;

    TWGameBirdieTree& tree = **found;
    if (tree.getWord() != card.getWord()) {
        _answers.answer(false);
        return tree.onWrongAnswer();
    }
    // A tree that has its word must not use up the card of its twin.
    if (tree.isAnswered() && isWanted(card.getWord())) return;

    card.lockAt(tree.getMouthPosition());
    // The sound is handed over rather than played, because the tree says its word first.
    tree.onRightAnswer(_answers.soundOf(true));
    // Done before the game is told, so that no card can be moved by the time it hears of the last
    // one.
    setEnabled(!isDone());
    if (onRightAnswer) onRightAnswer();
}

bool TWGameBirdieQuestion::isWanted(const std::string& word) const {
    return std::ranges::any_of(_trees, [&](auto* tree) { return !tree->isAnswered() && tree->getWord() == word; });
}

bool TWGameBirdieQuestion::isDone() const {
    return std::ranges::all_of(_trees, &TWGameBirdieTree::isAnswered);
}

std::optional<Move> TWGameBirdieQuestion::nextMove() const {
    // From the top down: the card last let go first, and of two trees of a word the one in front.
    const std::vector<Ref<Node>>& children = getChildren();
    for (const Ref<Node>& child : children | std::views::reverse) {
        // The children also include the trees and the scenery, hence the cast.
        const auto* card = dynamic_cast<const TWGameBirdieAnswer*>(child.get());
        if (!card || !card->acceptsTouchAt(card->getWorldPosition())) continue;
        for (const TWGameBirdieTree* tree : _trees | std::views::reverse) {
            if (!tree->isAnswered() && tree->getWord() == card->getWord()) {
                return Move::dragFrom(card->getWorldPosition(), tree->getWorldBox().center());
            }
        }
    }
    return std::nullopt;
}
