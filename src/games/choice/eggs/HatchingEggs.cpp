/*
 * Runs the stages of a quiz in which one of the eggs on show must be tapped to answer the board.
 * After the title card, each stage slides its eggs in, asks, and opens the gate for taps. A right
 * tap disables the eggs, hatches the progress egg of that stage and clears the board, and then the
 * next stage starts the same path again. After the last stage the progress eggs leave and the
 * ending plays. The eggs and the answers of a stage share their indexes, and the plan's current
 * stage must not advance until the old eggs are gone.
 */
#include "games/choice/eggs/HatchingEggs.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "games/choice/eggs/HatchingEggs_Item.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr float eggRowHeight = 0.175f;

constexpr AssetFolder assets{"hatchingeggs"};

/// The progress eggs come and go one after another.
float progressEggSeconds(std::size_t index) {
    // The first egg takes 0.1 seconds, the second 0.22 and the third 0.34, so they arrive in turn
    // although they start together.
    return 0.1f + 0.12f * static_cast<float>(index);
}

}  // namespace

HatchingEggs::HatchingEggs(const GameSetup& setup)
    : _plan(eggs::readPlan(setup)),
      _gate(assets.sound("Chicken_Correct"), assets.sound("Wrong")),
      _selfPlay(setup.selfPlay) {
    // Where the activity asks nothing of its own, the game asks what its board shows, so that a child who cannot yet
    // read a sum or the signs in it still hears what to do.
    if (_plan.questionAudio.empty()) {
        _plan.questionAudio =
            assets.sound(_plan.stages.current().calculation.empty() ? "question_count" : "question_calculation");
    }
    needLayout("csb/game/HatchingEggs/HatchingEggs.csb");
    _board = need("board");
    _board->setVisible(false);
}

void HatchingEggs::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("background"));
    after(3, [this] { showGameName(); });
    if (_selfPlay) _selfPlayer.every({.interval = 3, .firstAfter = 5.5f}, [this] { autoPlayRun(); });
}

void HatchingEggs::showGameName() {
    showTitleCard(*this, "games/hatchingeggs/hatching_egg.png", {assets.sound("game_name"), _plan.questionAudio},
                  [this] {
                      showProgressEggs();
                      showStage();
                  });
}

void HatchingEggs::showProgressEggs() {
    const std::size_t count = _plan.stages.getCount();
    for (std::size_t i = 0; i < count; ++i) {
        // With a width of 1000 and three eggs, the row starts at 350 and the eggs stand at 350,
        // 470 and 590.
        const float x = (getWidth() - 100.f * count) / 2 + 120.f * i;
        GAFWrapper* egg = addAnimation(*this, "gaf/hatchingeggs/Egg/Egg.gaf", {x, -0.5f * getHeight()}, 5);
        egg->playSequence("eggidle");
        egg->run(moveTo(progressEggSeconds(i), {x, 0.1f * getHeight()}));
        _progressEggs.push_back(egg);
    }
}

void HatchingEggs::showStage() {
    const eggs::Stage& stage = _plan.stages.current();
    _board->setVisible(true);
    _question = addQuestion(stage);
    _question->setOpacity(0);

    const Items& answers = stage.question.answers;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const DataAdapter& answer = answers[i];
        // The egg is looked up by its index at the time of the tap, as it joins the list only
        // below. The answer is held by reference, so the stage's list must outlive the eggs.
        auto* egg = make<HatchingEggs_Item>(answer.text, [this, i, &answer] { onEggTapped(*_eggs[i], answer); });
        egg->setName(answerName(answer.text));
        // The egg waits beyond the left edge until it slides in.
        egg->setPosition(visibleSize().at(-0.5f, eggRowHeight));
        need("chicken_layout")->addChild(egg, 3);
        _eggs.push_back(egg);
    }
    std::vector<Label*> words;
    for (HatchingEggs_Item* egg : _eggs) words.push_back(egg->find<Label>("answer"));
    shareOneSize(words);
    // The first egg ends up furthest to the right: with a width of 1000 and eggs 200 wide, they
    // stop at 630, 430 and 230.
    slideEggs([this](int i) { return 0.65f * getWidth() - i * _eggs[i]->getWidth() - 20; });
    // A calculation is said with its numbers as it is shown, for a child who cannot yet read its signs.
    after(0.9f, [this] {
        // The slowest of three eggs needs 0.7 seconds to slide in, so at 0.9 all of them stand
        // still before the answers show and the gate opens.
        _gate.ask(_plan.stages.current().calculationVoices, *this);
        _question->run(fadeIn(0.2f));
        for (HatchingEggs_Item* egg : _eggs) egg->reveal();
        _gate.open();
        setWaitingForChild(true);
    });
}

Node* HatchingEggs::addQuestion(const eggs::Stage& stage) {
    const Size board = _board->getContentSize();
    if (stage.calculation.empty()) {
        ImageView* picture = addPicture(*_board, stage.question.right.path, board.center(), 3);
        const float side = 0.75f * std::min(board.width, board.height);
        fitInto(*picture, {side, side});
        return picture;
    }
    return addLabel(*_board, stage.calculation, 55, board.center(), 3);
}

void HatchingEggs::slideEggs(const std::function<float(int)>& xOf) {
    // Later eggs move more slowly, taking 0.3, 0.5 and 0.7 seconds.
    for (int i = 0; i < std::ssize(_eggs); ++i) _eggs[i]->run(moveTo(0.3f + 0.2f * i, {xOf(i), _eggs[i]->getY()}));
}

void HatchingEggs::onEggTapped(HatchingEggs_Item& egg, const DataAdapter& answer) {
    const eggs::Stage& stage = _plan.stages.current();
    const bool right = stage.question.isRight(answer);
    // Eggs that show one answer are heard alike, whichever of them is tapped: with the voice of the last of them.
    const Items& answers = stage.question.answers;
    const auto last = std::ranges::find_if(answers.rbegin(), answers.rend(),
                                           [&stage](const DataAdapter& each) { return stage.question.isRight(each); });
    const DataAdapter& heard = right && last != answers.rend() ? *last : answer;
    // A picture question is answered with the item's plural voice, a calculation with its plain
    // one.
    const std::string& voice = stage.calculation.empty() ? heard.pluralAudio : heard.audio;
    const QuestionGate::Verdict verdict = _gate.judge(right, voice);
    // An ignored tap must leave before the egg reacts or a timer changes.
    if (verdict == QuestionGate::Verdict::ignored) return;
    egg.showAnswer(right);
    if (verdict == QuestionGate::Verdict::wrong) {
        // The sum that the tap cut short is said again once the wrong sound is over, as a quiz asks again.
        const std::vector<std::string>& sum = stage.calculationVoices;
        if (!sum.empty())
            _askAgain.after(audio::lengthOf(assets.sound("Wrong")),
                            [this] { _gate.ask(_plan.stages.current().calculationVoices, *this); });
        return;
    }
    // A right answer soon after a wrong one must not be followed by the sum being said again.
    _askAgain.cancel();

    setWaitingForChild(false);
    _selfPlayer.cancel();
    for (HatchingEggs_Item* each : _eggs) each->setEnabled(false);
    // The progress egg hatches one second after the tap, and the stage is cleared 1.5 seconds
    // after that.
    run(sequence(delayFor(1), call([this] { hatch(); }), delayFor(1.5f), call([this] { clearStage(); })));
}

std::optional<Move> HatchingEggs::nextMove() const {
    if (!isWaitingForChild()) return std::nullopt;
    const GateQuestion& question = _plan.stages.current().question;
    return tapOnAnswer(*this, question.shownOf(question.right));
}

void HatchingEggs::autoPlayRun() {
    if (_eggs.empty()) return;
    const int index = randomInt(0, static_cast<int>(_eggs.size()) - 1);
    // An egg is disabled until it is revealed and again after a right answer, so a turn that falls
    // in those times does nothing.
    if (_eggs[index]->isEnabled()) onEggTapped(*_eggs[index], _plan.stages.current().question.answers[index]);
}

void HatchingEggs::hatch() {
    // The stage's index also picks its progress egg, so this has to run before the stages advance.
    GAFWrapper* egg = _progressEggs[_plan.stages.getIndex()];
    egg->playSequence("true");
    egg->after(1.2f, [egg] { egg->playSequence("checkidle", true); });
    playSound(assets.sound("Egg_Correct"));
}

void HatchingEggs::clearStage() {
    slideEggs([this](int) { return 1.5f * getWidth(); });
    _question->run(sequence(fadeOut(0.2f), removeSelf()));
    after(0.5f, [this] {
        // The list is emptied before the eggs are removed, so no pointer to a removed egg stays
        // behind for the next stage or for self-play.
        for (HatchingEggs_Item* egg : std::exchange(_eggs, {})) egg->removeFromParent();
        nextStage();
    });
}

void HatchingEggs::nextStage() {
    if (_plan.stages.advance()) return showStage();

    _board->run(moveTo(0.2f, {_board->getX(), 1.5f * getHeight()}));
    for (std::size_t i = 0; i < _progressEggs.size(); ++i) {
        GAFWrapper* egg = _progressEggs[i];
        // The eggs rest at a tenth of the height above the lower edge, so negating it takes them
        // the same distance below.
        egg->run(moveTo(progressEggSeconds(i), {egg->getX(), -egg->getY()}));
    }
    after(0.2f, [this] { onFinishGame(); });
}

void HatchingEggs::onFinishGame() {
    TouchShield* veil = TouchShield::addTo(*this, dimmed);
    GAFWrapper* ending =
        addAnimation(*veil, "gaf/hatchingeggs/ending_win/ending_win.gaf", visibleSize().at(1.5f, 0.5f));
    ending->run(moveTo(0.3f, visibleSize().center()));
    playSound(assets.sound("end_bg"));
    playSound(assets.sound("Ending_chicken"));
    // The game closes only when the ending has played through once.
    ending->play(false, [this] { onClosedGame(true); });
}
