#include "games/level/train/TWGameWordTrain.h"

#include <algorithm>

#include "core/media/GAFWrapper.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/widgets/ImageView.h"
#include "games/framework/LevelFrame.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/level/train/TWGameWordTrain_Item.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr AssetFolder assets{"word_train"};
constexpr float countGuideAfter = 15;
/// Points a second.
constexpr float trainSpeed = 1024;
constexpr float trainY = 256;
constexpr Vec2 wagonInTrain{100, 0};
constexpr Size pictureSpace{400, 200};

}  // namespace

TWGameWordTrain::TWGameWordTrain(const GameSetup& setup) : _plan(train::readPlan(setup)) {
    needLayout("csb/game/word_train/GameWordTrain.csb");
    _board = need("board");
    _skipGuide = !_guideCounter.isGuideDue();
    countPlayAfter(*this, _guideCounter, countGuideAfter);
}

void TWGameWordTrain::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("wordtrain_bg"));
    shuffleList(_plan.words);
    shuffleList(_plan.distractors);
    _turnCount = std::min(_plan.words.size(), train::mostTurns);

    const Size window = visibleSize();
    _trainHome = {window.width / 2 - wagonInTrain.x, trainY};
    _train = addAnimation(*this, assets.animation("train/train"), _trainHome + Vec2{window.width, 0}, 5);
    _train->setName("train");
}

void TWGameWordTrain::onStartedGame() {
    showTitleCard(*this, assets.picture("gameName"), {assets.sound("gameName"), assets.sound("wordtrain_mc")},
                  [this] { arrive(); });
}

void TWGameWordTrain::arrive() {
    GAFWrapper* train = _train;
    train->playSequence("run", true);
    const audio::SoundId moving = playSound(assets.sound("wordtrain_tauhoa"));
    const float seconds = (_train->getX() - _trainHome.x) / trainSpeed;
    _train->run(sequence(easeOut(moveTo(seconds, _trainHome), 2), call([this, moving] {
                             audio::stop(moving);
                             onStartGame();
                         })));
}

void TWGameWordTrain::onStartGame() {
    const train::Word& word = _plan.words[_turnIndex];
    auto* picture = addPicture(*_board, word.item.path, _board->getContentSize().center() + Vec2{0, -10});
    fitInto(*picture, pictureSpace);
    picture->setOpacity(0);
    picture->run(fadeIn(0.5f));
    picture->setName("item_img");
    _picture = picture;

    _wagon = make<TWGameWordTrain_Item>(
        word, _plan.piece, train::distractorOf(_plan.distractors),
        TWGameWordTrain_Item::Delegate{[this] { onAnswerTrue(); }, [this] { onFinishTurn(); }});
    _wagon->setPosition(_train->getContentSize().center() + wagonInTrain);
    _train->addChild(_wagon, 2);

    playSound(assets.sound("wordtrain_coi"));
    GAFWrapper* train = _train;
    train->playSequence("show", false, [this, train](auto*, const std::string&) {
        train->playSequence("bubble", true);
        _wagon->onShow([this] {
            setWaitingForChild(true);
            if (_skipGuide) return;
            // Only a newcomer's first word is shown, until it is done.
            _skipGuide = true;
            showDragGuideGame(_wagon->getGuideStartingPoint(), _wagon->getGuideStoppingPoint(), 1, tapGuideInterval);
        });
    });
}

void TWGameWordTrain::onAnswerTrue() {
    setWaitingForChild(false);
    hideTapGuideGame();
    _train->playSequence("hide");
}

void TWGameWordTrain::onFinishTurn() {
    _picture->run(sequence(fadeOut(0.5f), removeSelf()));
    GAFWrapper* train = _train;
    after(0.5f, [this, train] {
        train->playSequence("run", true);
        const audio::SoundId moving = playSound(assets.sound("wordtrain_tauhoa"));
        const float width = visibleSize().width;
        _train->run(
            sequence(easeIn(moveBy(width / 2 / trainSpeed * 2, {-2 * width, 0}), 2), call([this, moving, width] {
                         audio::stop(moving);
                         _wagon->removeFromParent();
                         _wagon = nullptr;
                         if (++_turnIndex == _turnCount) return onFinishGame();
                         _train->setPosition(_trainHome + Vec2{width, 0});
                         arrive();
                     })));
    });
}

std::optional<Move> TWGameWordTrain::nextMove() const {
    if (!isWaitingForChild() || !_wagon || !_wagon->isReady()) return std::nullopt;
    return Move::dragFrom(_wagon->getGuideStartingPoint(), _wagon->getGuideStoppingPoint());
}

void TWGameWordTrain::onFinishGame() {
    setWaitingForChild(false);
    closeAfter(*this, 0.2f);
}
