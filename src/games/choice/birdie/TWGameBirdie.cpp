/*
 * Runs the game from its opening to its last set. Each round, loadQuestion puts the next set one
 * window to the right of the present scene and slides the root left; touches are taken only once
 * it has arrived. The question then reports each right card, and when all its trees are answered,
 * onSetDone closes the round and either loads the next set or ends the game.
 */
#include "games/choice/birdie/TWGameBirdie.h"

#include "games/choice/birdie/TWGameBirdieQuestion.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr std::string_view guideName = "guide_overlay";

}  // namespace

TWGameBirdie::TWGameBirdie(const GameSetup& setup) : TWGameBirdie(singbirdie::readPlan(setup)) {}

// The plan is played from its back, so it is turned round here for the rounds, which go forwards.
TWGameBirdie::TWGameBirdie(singbirdie::Plan plan)
    : _sets(std::vector(plan.sets.rbegin(), plan.sets.rend())), _audioOnTouch(plan.audioOnTouch) {
    needLayout("csb/game/birdie/game_birdie.csb");
    _root = need("root");
    _speaker = add<SpeakerButton>(SpeakerButton::Replay::heardOut);
    _speaker->setVisible(false);
}

void TWGameBirdie::onEnter() {
    TWGameBase::onEnter();
    playMusic("sounds/birdie/background.mp3");
    after(1.5f, [this] { showGameName(); });
    after(5, [this] { loadQuestion(); });
}

void TWGameBirdie::showGameName() {
    speak({"sounds/birdie/game_name.mp3"}, *this);
}

void TWGameBirdie::loadQuestion() {
    const singbirdie::DataSet& set = _sets.current();
    playSound("sounds/birdie/start_sound.mp3");
    _speaker->setVoices({set.questionAudio});
    _speaker->speak([this] { _speaker->setVisible(true); });

    // Taken before _question is replaced, since the old scene must stay in view until the slide is
    // over. In the first round it is the glade.
    Node* previous = _question ? _question : need("glade");
    _question = _root->add<TWGameBirdieQuestion>(set, _audioOnTouch, _answers);
    // Positions are within the root, which has moved left by one width for each earlier round, so
    // the new scene starts just outside the window.
    _question->setX(previous->getX() + getWidth());
    _question->setEnabled(false);
    _question->onRightAnswer = [this] {
        hideTapGuideGame();
        if (_question->isDone()) onSetDone();
    };
    const auto arrive = [this, previous] {
        previous->removeFromParent();
        _question->setEnabled(true);
        setWaitingForChild(true);
        // This comes after setWaitingForChild, because nextMove gives nothing before that and the
        // guide would have no hand. The exchange lets the guide start in one round only.
        if (std::exchange(_guideIsDue, false)) startGuide();
    };
    _root->run(sequence(easeQuartIn(moveBy(1.5f, {-getWidth(), 0})), call(arrive)));
}

void TWGameBirdie::startGuide() {
    auto* guide = make<Node>();
    // hideTapGuideGame finds the guide by this name. The reminder and the hands are its children,
    // so removing it ends them all.
    guide->setName(std::string(guideName));
    addChild(guide, overlayZ);
    // The hand shows the first move again and again, until a card reaches its tree.
    if (const std::optional<Move> move = nextMove()) {
        const Vec2 from = move->from - Vec2{0, 25};
        const Vec2 to = move->to - Vec2{0, 75};
        guide
            ->add<IdleReminder>(1.f, 5.f,
                                [=] { addGuideHand(*guide, from)->run(sequence(moveTo(2, to), removeSelf())); })
            ->restart();
    }
    countPlayAfter(_guideCounter, 15);
}

std::optional<Move> TWGameBirdie::nextMove() const {
    if (!isWaitingForChild() || !_question) return std::nullopt;
    return _question->nextMove();
}

void TWGameBirdie::hideTapGuideGame() {
    removeChildByName(guideName);
}

void TWGameBirdie::onSetDone() {
    setWaitingForChild(false);
    _speaker->silence();
    _speaker->setVisible(false);
    // Both pauses run from the drop of the last card, and the tree's word and its bird play
    // meanwhile.
    if (!_sets.advance()) return after(4, [this] { onClosedGame(true); });
    after(3, [this] { loadQuestion(); });
}
