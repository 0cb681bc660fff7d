/*
 * Builds one branch of the climb and refills its three nests whenever a question arrives. The
 * constructor makes the nests once; reloadInfo then only swaps their pictures and children, so the
 * same branch can serve question after question. setForFinish hides the nests and puts the home
 * picture in their place.
 */
#include "games/scene/rest_in_nest/GameRestInNest_Item.h"

#include <fmt/format.h>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"
#include "games/framework/TargetRounds.h"

using namespace engine;
using namespace commongames;
using restinnest::assets;

namespace {

/// The answer sits on the pale front of the nest.
constexpr float answerHeight = 0.39f;
/// The nests stand so high above the branch's origin, where the game places the branch; the game relies on it, to
/// tell the branch above the bird from those below.
constexpr float nestLift = 165;

}  // namespace

GameRestInNest_Item::GameRestInNest_Item(bool showPictures) : _showPictures(showPictures) {
    const Size window = visibleSize();
    ImageView* branch = addPicture(*this, assets.picture("branch"), {window.width / 2, nestLift - 40}, -1);
    // Widened only when too narrow: a picture 1000 wide in a window of 1200 gets scale 1.2, one of
    // 1500 keeps 1.
    branch->setScale(std::max(1.f, window.width / branch->getWidth()));
    for (int column = 0; column < 3; ++column) {
        auto* nest = add<Button>(assets.picture("rest_in_nest_1"));
        nest->setName(fmt::format("img{}", column + 1));
        nest->setPosition({window.width * (0.2f + 0.3f * column), nestLift});
        _nests.push_back(nest);
    }
}

void GameRestInNest_Item::reloadInfo(const GateQuestion& question) {
    // Only the address is kept, so the question has to outlive its stay on this branch; it needs
    // an answer for each of the three nests.
    _question = &question;
    std::vector<int> looks{1, 2, 3, 4, 5, 6, 7};
    // Taking the first three of seven shuffled looks keeps two nests of one branch from looking
    // the same.
    shuffleList(looks);
    std::vector<Label*> words;
    for (std::size_t i = 0; i < _nests.size(); ++i) {
        Button& nest = *_nests[i];
        nest.setPicture(assets.picture(fmt::format("rest_in_nest_{}", looks[i])));
        nest.removeAllChildren();
        const DataAdapter& answer = question.answers[i];
        const Vec2 at = nest.getContentSize().at(0.5f, answerHeight);
        if (_showPictures) {
            ImageView* picture = addPicture(nest, answer.path, at, 1);
            picture->setName("image_answer");
            fitInto(*picture, nest.getContentSize() * 0.55f);
        } else {
            Label* word = addChoiceLabel(nest, answer.text, 0.7f * nest.getWidth());
            word->setName("text");
            words.push_back(word);
        }
        nest.setTouchEnabled(true);
        nest.setVisible(true);
    }
    shareOneSize(words);
}

void GameRestInNest_Item::setForFinish() {
    _question = nullptr;
    for (Button* nest : _nests) nest->setVisible(false);
    ImageView* home = addPicture(*this, assets.picture("rest_in_nest_dich"), {visibleSize().width / 2, -50});
    home->setAnchorPoint(anchor::bottom);
    home->setName("finish");
}

void GameRestInNest_Item::shake(std::size_t index) {
    Button* nest = _nests[index];
    // The four swings of 0.2 seconds below keep the nest from taking taps for 0.8 seconds.
    nest->setTouchEnabled(false);
    nest->run(sequence(spawn(scaleTo(0.2f, 1.1f, 0.8f), rotateTo(0.2f, 10)), spawn(scaleTo(0.2f, 1), rotateTo(0.2f, 0)),
                       spawn(scaleTo(0.2f, 0.9f, 1.05f), rotateTo(0.2f, -10)),
                       spawn(scaleTo(0.2f, 1), rotateTo(0.2f, 0)), call([nest] { nest->setTouchEnabled(true); })));
}

void GameRestInNest_Item::fadeOthers(std::size_t index) {
    for (std::size_t i = 0; i < _nests.size(); ++i) {
        if (i == index) continue;
        // Only the nest's children fade; reloadInfo later replaces them with fresh ones, so no
        // opacity has to be restored.
        for (const Ref<Node>& answer : _nests[i]->getChildren()) answer->run(fadeOut(0.5f));
    }
}
