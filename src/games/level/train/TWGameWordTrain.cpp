/*
 * Runs the word train from its arrival to the last word. The arrival and the spoken task run side
 * by side, and whichever ends second calls onStartGame for the first word. From there a turn goes
 * round: onStartGame builds the picture and the wagon, the wagon reports the right answer through
 * onAnswerTrue and the end of its reading through onFinishTurn, and that swaps the word while the
 * train is out of sight and calls onStartGame again. The wagon is a child of the train and lives
 * for one turn.
 */
#include "games/level/train/TWGameWordTrain.h"

#include <algorithm>

#include "core/media/BackgroundNode.h"
#include "core/media/GAFWrapper.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/widgets/ImageView.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/level/train/TWGameWordTrain_Item.h"

using namespace engine;
using namespace commongames;
using train::assets;

namespace {

constexpr float countGuideAfter = 15;
constexpr float trainSpeed = train::speed;
constexpr float trainY = 256;
constexpr Vec2 wagonInTrain{100, 0};

}  // namespace

TWGameWordTrain::TWGameWordTrain(const GameSetup& setup)
    : _plan(train::readPlan(setup)), _answers(assets.sound("wordtrain_correct"), assets.sound("wordtrain_wrong")) {
    needLayout("csb/game/word_train/GameWordTrain.csb");
    _board = need("board");
    _skipGuide = !_guideCounter.isGuideDue();
    countPlayAfter(_guideCounter, countGuideAfter);
}

void TWGameWordTrain::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("wordtrain_bg"));
    // Both lists are shuffled before the first turn reads them; distractorOf goes through a longer
    // list in order, so this shuffle is what varies that order.
    shuffleList(_plan.words.all());
    shuffleList(_plan.distractors);

    const Size window = visibleSize();
    // A very wide strip of hills, tiled, that starts far to the left of where the window shows it.
    _scenery = BackgroundNode::createBackground(assets.picture("layout_bg"), -trainSpeed);
    _scenery->setName("layout_bg");
    _scenery->setSpeedScale(0);
    addChild(_scenery, -1);
    // The train stands 100 points left of the middle, which makes up for the wagon hanging 100
    // points right of the train's centre. In a window 1024 wide the train's home is at x 412.
    _trainHome = {window.width / 2 - wagonInTrain.x, trainY};
    _train = addAnimation(*this, assets.animation("train/train"), _trainHome, 5);
    _train->setName("train");
    _train->setVisible(false);
}

void TWGameWordTrain::onStartedGame() {
    arrive();
    showTitleCard(*this, assets.picture("gameName"), {assets.sound("gameName")}, [this] {
        speak({assets.sound("wordtrain_mc")}, *this, [this] {
            // The flag is set even if the train is still coming in; arrive then finds it and
            // starts the word itself.
            _introDone = true;
            if (_arrived) onStartGame();
        });
    });
}

void TWGameWordTrain::arrive() {
    // The train runs on the spot while the hills pass under it, and stands once they have come round.
    _train->setVisible(true);
    _train->playSequence("run", true);
    runScenery(true);
    const audio::SoundId moving = playSound(assets.sound("wordtrain_tauhoa"));
    after(train::arrivalSeconds(visibleSize().width), [this, moving] {
        audio::stop(moving);
        runScenery(false);
        // The animation is paused here, so onStartGame has to resume it before it plays "show".
        _train->pauseAnimation();
        _arrived = true;
        if (_introDone) onStartGame();
    });
}

void TWGameWordTrain::onStartGame() {
    const train::Word& word = _plan.words.current();
    auto* picture = addPicture(*_board, word.item.path, _board->getContentSize().center());
    picture->setScale(train::pictureScale(picture->getContentSize()));
    picture->setOpacity(0);
    picture->run(fadeIn(0.5f));
    picture->setName("item_img");
    _picture = picture;

    // distractorOf may turn the list round as it picks, so it is called once for each wagon.
    _wagon = make<TWGameWordTrain_Item>(
        word, _plan.piece, train::distractorOf(_plan.distractors), _answers,
        TWGameWordTrain_Item::Delegate{[this] { onAnswerTrue(); }, [this] { onFinishTurn(); }});
    _wagon->setPosition(_train->getContentSize().center() + wagonInTrain);
    _train->addChild(_wagon, 2);

    playSound(assets.sound("wordtrain_coi"));
    GAFWrapper* train = _train;
    train->resumeAnimation();
    // The wagon's word and boxes come in only after "show" has ended, and the game waits for the
    // child only after the boxes take touches.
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

// Comes as soon as the right box is dropped, well before onFinishTurn: the box has yet to settle
// and the word to be read. Ending the wait here keeps nextMove from offering a drag meanwhile.
void TWGameWordTrain::onAnswerTrue() {
    setWaitingForChild(false);
    hideTapGuideGame();
    _train->playSequence("hide");
}

void TWGameWordTrain::onFinishTurn() {
    _picture->run(sequence(fadeOut(0.5f), removeSelf()));
    // The half second lets the picture, and the word that the wagon fades at the same time, go
    // before the train moves.
    after(0.5f, [this] {
        _train->playSequence("run", true);
        const audio::SoundId moving = playSound(assets.sound("wordtrain_tauhoa"));
        // Leaving covers two widths at the train's speed, coming back one width at a gentler pace:
        // for a width of 1024 that is 2 seconds out and 1.5 seconds in.
        const float width = visibleSize().width;
        // Off to the left and round again from the right, over the standing hills.
        _train->run(sequence(moveBy(2 * width / trainSpeed, {-2 * width, 0}), call([this, moving, width] {
                                 _wagon->removeFromParent();
                                 // nextMove tests this pointer between turns, so it must not
                                 // outlive the wagon.
                                 _wagon = nullptr;
                                 if (!_plan.words.advance()) {
                                     audio::stop(moving);
                                     return onFinishGame();
                                 }
                                 // The jump to one width right of home happens while the train is
                                 // out of view.
                                 _train->setPosition(_trainHome + Vec2{width, 0});
                                 _train->run(sequence(moveTo(0.75f * width / 512, _trainHome), call([this, moving] {
                                                          audio::stop(moving);
                                                          onStartGame();
                                                      })));
                             })));
    });
}

void TWGameWordTrain::runScenery(bool running) {
    _scenery->setSpeedScale(running ? 1 : 0);
}

std::optional<Move> TWGameWordTrain::nextMove() const {
    if (!isWaitingForChild() || !_wagon || !_wagon->isReady()) return std::nullopt;
    return Move::dragFrom(_wagon->getGuideStartingPoint(), _wagon->getGuideStoppingPoint());
}

void TWGameWordTrain::onFinishGame() {
    setWaitingForChild(false);
    closeAfter(0.2f);
}
