/*
 * Runs the game as a chain of timed animations, in which each step starts the next from a timer or
 * a callback. loadQuestion builds the row and the sentence, loadAnimation brings them in and opens
 * the turn, and onDrop judges what the child does. A right word passes through
 * runAnimationEndQuestion to onReadSentence, which goes round again or closes the game. The
 * waiting flag is up only between the row's landing and the right drop, and nextMove offers
 * nothing outside that time.
 */
#include "games/sentence/machine/TWGameWordMachine.h"

#include <algorithm>

#include "core/media/GAFWrapper.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/sentence/machine/TWGameWordMachinePipe.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr AssetFolder assets{"word_machine"};
constexpr float optionHeight = 60;
// Serves twice: as the space between two plates, and as the width a plate has beyond its word.
constexpr float optionGap = 50;
constexpr float optionFont = 48;
constexpr float smallestOptionFont = 30;
constexpr float optionsY = 80;
constexpr Size picture{300, 200};
constexpr float guideInterval = 5;
constexpr int guidedCount = 2;
/// Where the games' base shows its hand.
constexpr std::string_view guideLayerName = "guide_layout";

}  // namespace

TWGameWordMachine::TWGameWordMachine(const GameSetup& setup)
    : _plan(machine::readPlan(setup)), _answers(assets.sound("correct"), assets.sound("wrong")) {
    needLayout("csb/game/word_machine/game_word_machine.csb");
    _filter = GAFWrapper::createGAF("gaf/filter/pheu.gaf", need("filter"));
    _machine = GAFWrapper::createGAF("gaf/machine/machine.gaf", need("machine"));
    _textHolder = need("text_holder");
    need("image");
    need("frame");
    need("logo");
    Node* background = need("background");
    // Only a background narrower than the screen is scaled: one 1000 wide on a screen of 1250
    // grows by 1.25.
    if (background->getWidth() < visibleSize().width)
        background->setScale(visibleSize().width / background->getWidth());
}

void TWGameWordMachine::onEnter() {
    TWGameBase::onEnter();
    // The layout's node only holds a place in the tree: the pipe takes over its parent, depth and
    // name before it is removed. The pipe stays hidden until its first sentence is laid out.
    Node* place = need("pipe_structure");
    _pipe = make<TWGameWordMachinePipe>();
    _pipe->setName("pipe_structure");
    place->getParent()->addChild(_pipe, place->getZ());
    place->removeFromParent();
    _pipe->setVisible(false);
    poseTimeline(*this, "load");

    playMusic(assets.sound("music"));
    _speaker = make<SpeakerButton>(SpeakerButton::Replay::heardOut);
    _speaker->setVoices({_plan.introPath});
    _speaker->setVisible(false);
    addChild(_speaker, overlayZ - 1);
    after(1.5f, [this] {
        need("logo")->setVisible(false);
        // The question comes before loadAnimation, which moves the options and pipe pieces that
        // loadQuestion has made.
        loadQuestion();
        _pipe->setVisible(true);
        _machine->play();
        playSound(assets.sound("machine_run"));
        loadAnimation();
    });
    after(2.5f, [this] { _speaker->speak(); });
}

void TWGameWordMachine::loadQuestion() {
    const machine::Question& question = _plan.questions.current();
    _speaker->setVisible(true);
    auto* image = need<ImageView>("image");
    image->setPicture(question.imagePath);
    // The picture keeps its own proportions, not those of the frame's box: a circle is round, a square square.
    image->setAutoSize(true);
    fitInto(*image, picture);
    _textHolder->setZ(2);
    _pipe->loadSentence(question);

    const std::vector<std::string> words = machine::chooseOptions(question);
    std::vector<Label*> labels;
    for (const std::string& word : words) {
        Label* label = addLabel(*_textHolder, "", optionFont, {});
        // A third of the screen less two gaps lets three plates fit, as long as the words do: on a
        // screen 1200 wide a word gets 300, a plate 350, and the row 3 * 350 + 2 * 50 = 1150.
        setTextToFit(*label, word, optionFont, {visibleSize().width / 3 - 2 * optionGap, optionHeight},
                     smallestOptionFont);
        labels.push_back(label);
    }
    // The words share one size, and each plate is then as wide as its word at that size.
    shareOneSize(labels);
    // Runs along the row as the left edge of the next plate. Plates of 150 and 200 get their
    // middles at 75 and 300, and x ends at 450, one gap past the row's true width of 400, which is
    // why a gap is taken off below.
    float x = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        Label* label = labels[i];
        const Size size{label->getWidth() + optionGap, optionHeight};
        label->removeFromParent();
        auto* option = make<DraggablePiece>(size);
        auto* plate = addPicture(*option, assets.picture("text_background"), size.center());
        plate->setSliced(true);
        plate->setContentSize(size);
        label->setPosition(size.at(0.5f, 0.55f));
        // rightOption finds the word by this name.
        label->setName("text");
        option->addChild(label, 1);
        option->setName("option_" + word);
        option->setPosition({x + size.width / 2, 0});
        option->returnMotion = [](Vec2 home) { return easeElasticOut(moveTo(1, home), 0.3f); };
        option->onPickUp = [this] {
            hideTapGuideGame();
            playSound(assets.sound("drag"));
        };
        option->onDrop = [this, option] { onDrop(*option); };
        _textHolder->addChild(option);
        _options.push_back(option);
        x += size.width + optionGap;
    }
    // The row stands in the middle of the screen.
    _textHolder->setPosition({(visibleSize().width - (x - optionGap)) / 2, optionsY});
}

// Lifts the options by 200 and lets them fall back by as much, so they land where loadQuestion put
// them. The turn opens after the longer of the pipe's time and the half second of that fall.
void TWGameWordMachine::loadAnimation() {
    playTimeline(*this, "load");
    for (DraggablePiece* option : _options) {
        option->setPosition(option->getPosition() + Vec2{0, 200});
        option->run(easeIn(moveBy(0.5f, {0, -200}), 3));
    }
    const float seconds = _pipe->runAnimationEnter();
    after(std::max(seconds, 0.5f), [this] {
        _machine->reset();
        setWaitingForChild(true);
    });
}

DraggablePiece* TWGameWordMachine::rightOption() const {
    const std::string& right = _plan.questions.current().rightAnswer;
    // Matched by the word shown, as the row is shuffled and keeps no index of the right one. The
    // result is null while the row is empty.
    const auto found = std::ranges::find_if(
        _options, [&](DraggablePiece* option) { return option->need("text")->getShownText() == right; });
    return found == _options.end() ? nullptr : *found;
}

void TWGameWordMachine::onDrop(DraggablePiece& option) {
    const bool onMachine = option.isOver(*_filter) || option.isOver(*_machine);
    if (onMachine && &option == rightOption()) return runAnimationEndQuestion(option);
    // A right word let go away from the machine and funnel comes here too, and is answered like a
    // wrong one.
    _answers.answer(false);
    option.springBack();
    if (DraggablePiece* right = rightOption()) {
        showDragGuideGame(right->getWorldBox().center(), _filter->getWorldBox().center(), guideInterval, guideInterval);
        // Each showing of the hand is counted as it comes, for as long as the hand's layer stands.
        if (Node* hand = getChildByName(guideLayerName)) {
            hand->every({.interval = guideInterval, .firstAfter = guideInterval}, [this] { ++_guideCount; });
        }
    }
}

void TWGameWordMachine::runAnimationEndQuestion(DraggablePiece& option) {
    // Closed first, so that nextMove offers no second drag while the animations below run.
    setWaitingForChild(false);
    // The word is on its way: no other can be dragged, nor can it be heard twice.
    for (DraggablePiece* each : _options) each->setTouchEnabled(false);
    _speaker->silence();
    hideTapGuideGame();
    // _guideCount is not set back between questions, so it adds up over the game: with two
    // showings of the hand a solved question still counts as a play, with three it doesn't.
    if (_guideCount <= guidedCount) _guideCounter.countPlay();

    option.lockAt(_filter->getWorldBox().center() + Vec2{0, 75}, [this, &option] {
        // The holder goes down to depth 0 before the funnel takes 1; loadQuestion brings it back
        // to 2 for the next row.
        _textHolder->setZ(0);
        option.run(spawn(easeOut(moveBy(0.25f, {0, -100}), 3), scaleTo(0.25f, 0.5f, 1)));
        option.setVisible(false);
        playSound(assets.sound("Make_word"));
        _filter->setZ(1);
        _filter->playSequence("1", false, [this](auto*, const std::string&) {
            playSound(assets.sound("machine_run"));
            _filter->playSequence("2");
            _machine->play(false, [this](auto*) {
                _machine->reset();
                playSound(assets.sound("let_word_out"));
                // The right sound is heard as the word lands in its gap.
                _pipe->runAnimation([this] { _answers.answer(true); }, [this] { onReadSentence(); });
            });
        });
    });
}

void TWGameWordMachine::onReadSentence() {
    // From here the current question is already the next one while the old row still stands.
    // rightOption would compare the two, but the turn stays closed until loadAnimation has brought
    // in the new row.
    if (!_plan.questions.advance()) return closeAfter(1);
    playTimeline(*this, "unload");
    const float seconds = _pipe->runAnimationReload();
    _machine->play();
    playSound(assets.sound("machine_run"));
    for (DraggablePiece* option : _options) option->run(easeIn(moveBy(0.5f, {0, 200}), 3));
    // The pipe clears its old sentence by its own timer after the seconds it returned. The half
    // second on top keeps loadQuestion behind that clearing, which would otherwise wipe the new
    // sentence and its underline.
    after(seconds + 0.5f, [this] {
        // The member is emptied as the old pieces go, so that loadQuestion fills it with the new
        // row alone.
        for (DraggablePiece* option : std::exchange(_options, {})) option->removeFromParent();
        loadQuestion();
        loadAnimation();
    });
}

std::optional<Move> TWGameWordMachine::nextMove() const {
    if (!isWaitingForChild()) return std::nullopt;
    const DraggablePiece* right = rightOption();
    // A piece that is held or still springing back gives no move, as its box is not yet where a
    // drag could start.
    if (!right || !right->isResting()) return std::nullopt;
    return Move::dragFrom(right->getWorldBox().center(), _filter->getWorldBox().center());
}
