/*
 * Plays a set number of turns in which the child answers a spoken question by tapping one of three
 * balls. A turn runs from startTurn through layOutBalls and revealBalls to openGate, which lets
 * taps in; onBall then has the gate judge the tap and hands over to scoreGoal or saveBall. A save
 * leads back to openGate, a goal through afterGoal to the next question or to the end. Callbacks
 * of animations, voices and delays chain these steps, so a change to one of them also moves what
 * follows it.
 */
#include "games/scene/footballkick/FootballKick.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/widgets/Button.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/GameOptions.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr AssetFolder assets{"footballkick"};

/// Where the three balls lie, from the middle of the window's foot.
constexpr Vec2 ballPlaces[] = {{-365, 186}, {0, 155}, {365, 186}};
/// Where each ball lies in the net after it went in, and where the fox's own ball takes its place: on a window of
/// 1024 by 768, from the left and the foot. They are taken about the window's middle, so that on a wider window they
/// still lie in the goal.
constexpr Vec2 foxBallPlaces[] = {{718, 424}, {305, 424}, {276, 424}};
// Middle of the 1024 by 768 window that foxBallPlaces is measured on. The left ball's place {718,
// 424} thus becomes {206, 40} from the middle of the real window.
constexpr Vec2 narrowMiddle{512, 384};
// Shared by the kicked ball at the end of its flight and the fox's ball that replaces it, so that
// the two match when they are exchanged.
constexpr float foxBallScale = 0.3695f;
constexpr float scoreScale = 0.295f;
constexpr float slotStep = 90;
/// The fox keeps so far to either side of the goal's middle, and walks a point in so many seconds.
constexpr float patrolReach = 45;
// At this pace the 90 points from one end of the patrol to the other take about 3.1 seconds.
constexpr float secondsPerPoint = 35.f / 1024;
/// After the kick, when the ball leaves the net for its slot of the score.
constexpr float scoreAfter = 2.25f;

std::string numbered(std::string_view name, int side) {
    return fmt::format("{}{}", name, side);
}

}  // namespace

// Sorts the offered words into one right answer and the others. With the flags false, true, false,
// the second word becomes the right answer and the first and third the others. A second right
// answer is refused, and so is a question whose right answer stands after the third word.
FootballKick::Question FootballKick::readQuestion(const GameSetup& setup, const Json& entry) {
    const bool showPictures = readTrueOnlyMode(entry, "isShowImage");
    const std::string voice = setup.needItem(entry.getRawString("", "question")).audio;
    std::vector<Json> words = needArray(entry, "words", gateAnswerCount);
    // Only the first three are offered.
    words.resize(gateAnswerCount);
    std::optional<DataAdapter> right;
    Items others;
    for (const Json& word : words) {
        DataAdapter item = setup.needItem(word.getRawString("", "full_text"));
        if (readTrueOnly(word, "is_correct")) {
            // Checked before the move below, because the message still needs the item's id.
            math::requireSetup(!right, fmt::format("the question \"{}\" has two right answers", item.id));
            right = std::move(item);
        } else {
            others.push_back(std::move(item));
        }
    }
    math::requireSetup(right.has_value(), "a question has no right answer among its first three words");
    return {makeGate(voice, *right, others, showPictures), readTrueOnly(entry, "show_audio_right_answer")};
}

FootballKick::FootballKick(const GameSetup& setup)
    : _questions([&setup] {
          // The count of turns comes from "game_mode" and is checked before it is cast to an
          // unsigned size, where a negative number would turn into a huge one.
          const int turns = kit::readInt(setup.config, 0, "game_mode");
          math::requireSetup(turns >= 1, "\"game_mode\" must be at least 1");
          auto questions = Rounds<Question>::read(setup.config, "data",
                                                  [&setup](const Json& entry) { return readQuestion(setup, entry); });
          // More questions than turns may be listed; the first ones are played.
          questions.playOnly(static_cast<std::size_t>(turns));
          return questions;
      }()),
      _gate(assets.sound("football_correct"),
            AnswerSound::numbered(assets.sound("football_wrong{}"), 1, gateAnswerCount)) {
    // patrol takes the goal's middle from this node's width, so it has to match the window that
    // buildScene centres the goal on.
    setContentSize(visibleSize());
}

void FootballKick::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("football_bg"));
    buildScene();
}

// Stacks the scene by z: background 1, goal 2, fox 5, balls 100, a ball flying into the net 110,
// the kick's flash 120, and the score on top from 10000. A new layer has to fit into this order.
void FootballKick::buildScene() {
    const Size window = visibleSize();
    const Vec2 middle = window.center();
    _background = addAnimation(*this, assets.animation("football_bg"), middle, 1);
    _background->playSequence("idle", true);
    _goal = addAnimation(*this, assets.animation("football_goal"), middle + Vec2{0, 40}, 2);
    _goal->playSequence("idle", true);
    _fox = addAnimation(*this, assets.animation("football_fox"), middle - Vec2{0, 10}, 5);
    _fox->playSequence("idle", true);
    // Unseen behind the title card; startTurn makes the fox opaque just before its "fade_in"
    // plays.
    _fox->setOpacity(0);
    // These balls are children of the fox and move with it on its patrol. Their places are turned
    // into the fox's own coordinates while it stands at its starting point, so the fox must be
    // placed before this loop.
    for (std::size_t n = 1; n <= std::size(foxBallPlaces); ++n) {
        ImageView* ball =
            addPicture(*_fox, assets.picture("ball"), _fox->toLocal(middle + foxBallPlaces[n - 1] - narrowMiddle));
        ball->setName(fmt::format("ball_score{}", n));
        ball->setScale(foxBallScale);
        ball->setVisible(false);
        _foxBalls.push_back(ball);
    }

    _ballLayer = add<Node>();
    _ballLayer->setZ(100);
    _ballLayer->setPosition({window.width / 2, 0});

    const std::size_t turns = _questions.getCount();
    for (std::size_t j = 0; j < turns; ++j) {
        // Centres the row on the window: three turns give offsets of -90, 0 and 90, four give
        // -135, -45, 45 and 135.
        const Vec2 at{window.width / 2 + (static_cast<float>(j) - (turns - 1) / 2.f) * slotStep, window.height - 62};
        _slots.push_back(addPicture(*this, assets.picture("ball_score"), at, 10000));
        _slots.back()->setName(fmt::format("slot_{}", j));
        // Lies hidden on top of its slot until runScore shows it and hides the slot.
        GAFWrapper* score = addAnimation(*this, assets.animation("football_score"), at, 10001);
        score->setName(fmt::format("score_{}", j));
        score->setVisible(false);
        _scores.push_back(score);
    }
    _shootEffect = addPicture(*this, assets.picture("foot_shooteffect"), {}, 120);
    _shootEffect->setVisible(false);

    _speaker = add<SpeakerButton>();
    _speaker->setZ(10000);
    _speaker->setTouchEnabled(false);
}

void FootballKick::onStartedGame() {
    // The first question is heard here and the later ones in afterGoal, both before startTurn,
    // which is why startTurn does not speak it.
    showTitleCard(*this, assets.picture("title"), {assets.sound("football_gamename"), _questions.current().gate.voice},
                  [this] { startTurn(); });
}

void FootballKick::startTurn() {
    layOutBalls();
    _fox->setOpacity(255);
    _fox->playSequence("fade_in", false, [this] {
        revealBalls();
        patrol();
    });
}

void FootballKick::layOutBalls() {
    // Destroys the last turn's balls, so the pointers in _balls must go with them. A ball that was
    // scored has left this layer and is removed by scoreGoal's own delayed call.
    _ballLayer->removeAllChildren();
    _balls.clear();
    const GateQuestion& gate = _questions.current().gate;
    for (std::size_t i = 0; i < gate.answers.size(); ++i) {
        const DataAdapter& answer = gate.answers[i];
        auto* ball = make<Button>(assets.picture("ball"));
        // onBall reads the side back from this name: "100" gives side 1, "101" side 2 and "102"
        // side 3. The two must be changed together.
        ball->setName(fmt::format("{}", 100 + i));
        // The mark by which onBall and nextMove know the right ball.
        ball->setTag(gate.isRight(answer) ? 1 : 0);
        ball->setPosition(ballPlaces[i]);
        ball->setVisible(false);
        ball->setTouchEnabled(false);
        ball->onClick([this, ball] { onBall(*ball); });
        _ballLayer->addChild(ball);

        const Size size = ball->getContentSize();
        Node* content = nullptr;
        if (gate.showPictures) {
            ImageView* picture = addPicture(*ball, answer.path, size.center());
            fitInto(*picture, size * 0.8f);
            content = picture;
        } else {
            Label* label = addLabel(*ball, answer.text, 100, size.center());
            shrinkToFit(*label, size * 0.8f);
            content = label;
        }
        content->setName("text_or_image");
        // Transparent at first, because revealBalls fades it in after the ball itself has
        // appeared.
        content->setOpacity(0);
        _balls.push_back(ball);
    }
    std::vector<Label*> words;
    for (Button* ball : _balls) {
        if (auto* word = ball->getChildByName<Label>("text_or_image")) words.push_back(word);
    }
    // Brings the words to one common size after each has been shrunk to its own ball; pictures are
    // not in the list.
    shareOneSize(words);
}

void FootballKick::revealBalls() {
    for (std::size_t i = 0; i < _balls.size(); ++i) {
        Button* ball = _balls[i];
        ball->setVisible(true);
        ball->need("text_or_image")->run(sequence(delayFor(0.15f * i), fadeIn(0.35f)));
    }
    // With three balls this is 0.85 seconds: the last content starts to fade in at 0.3 and is
    // there at 0.65, which leaves a short pause. The list must not be empty, since its unsigned
    // size less one would wrap round.
    after(0.15f * (_balls.size() - 1) + 0.55f, [this] {
        const Question& question = _questions.current();
        _speaker->setVoices(question.sayAnswer ? std::vector{question.gate.right.audio, question.gate.right.pluralAudio}
                                               : std::vector{question.gate.voice});
        // The question was already heard before the turn, so play opens at once. When the answer
        // is to be said instead, taps wait until it has been spoken.
        if (!question.sayAnswer) return openGate();
        speak({question.gate.right.audio}, *this, [this] { openGate(); });
    });
}

// Reached when the balls are ready and again after each save. The gate, the touch switches and the
// waiting flag are set together, and nextMove offers a tap only while both the gate and the flag
// are on.
void FootballKick::openGate() {
    _gate.open();
    _speaker->setTouchEnabled(true);
    setBallsTouchable(true);
    setWaitingForChild(true);
}

void FootballKick::hideBall() {
    for (Button* ball : _balls) ball->setVisible(false);
}

void FootballKick::setBallsTouchable(bool touchable) {
    for (Button* ball : _balls) ball->setTouchEnabled(touchable);
}

// Judges a tap and starts its outcome. The side, 1 to 3 from the left, picks the fox's animation,
// and less one it picks the sound of a save: the right-hand ball has side 3 and so index 2.
void FootballKick::onBall(Button& ball) {
    const bool right = ball.getTag() == 1;
    const int side = std::stoi(ball.getName()) - 99;
    // A save is heard on the side of the goal that the ball was kicked to.
    const QuestionGate::Verdict verdict =
        _gate.judgeWith(right, right ? 0 : static_cast<std::size_t>(side - 1), _questions.current().gate.right.audio);
    // A tap that the gate does not take must leave before the waiting flag, the speaker and the
    // flash are touched.
    if (verdict == QuestionGate::Verdict::ignored) return;
    setWaitingForChild(false);
    _speaker->silence();

    _shootEffect->setPosition(ball.getWorldPosition());
    _shootEffect->setVisible(true);
    _shootEffect->run(sequence(delayFor(0.1f), hideSelf()));

    if (verdict == QuestionGate::Verdict::right) return scoreGoal(ball, side);
    saveBall(ball, side);
}

void FootballKick::scoreGoal(Button& ball, int side) {
    _speaker->setTouchEnabled(false);
    setBallsTouchable(false);
    for (Button* each : _balls) {
        if (each != &ball) each->setVisible(false);
    }
    // The ball leaves the row, which the next turn clears, and flies into the net where the fox's own ball lies; the
    // fox's ball then takes it to the score.
    ball.reparent(this, 110);
    // The aim is read in world coordinates because the ball now belongs to the game and no longer
    // to its layer. The fox is halted further down in this same call, so its ball stays where the
    // aim was taken.
    const Node& lying = *_foxBalls[side - 1];
    ball.run(spawn(easeOut(moveTo(0.45f, lying.getWorldPosition()), 2), scaleTo(0.45f, foxBallScale)));
    // Run by the game and not by the ball, because the call removes the ball, and an action of the
    // ball's own would go with it.
    run(sequence(delayFor(scoreAfter), call([this, &ball, side] {
                     ball.removeFromParent();
                     runScore(side);
                 })));

    // Ends the patrol, whose calls would otherwise put "move" or "idle" in place of the sequence
    // that has to finish to reach afterGoal.
    _fox->stopAllActions();
    _fox->playSequence(numbered("correct", side), false, [this] { afterGoal(); });
    playThenLoop(*_background, numbered("correct", side), "idle");
    playThenLoop(*_goal, numbered("correct", side), "idle");
}

void FootballKick::runScore(int side) {
    playSound(assets.sound("football_score"));
    ImageView* ball = _foxBalls[side - 1];
    ball->setVisible(true);
    const Vec2 home = ball->getPosition();
    // Kept for the callbacks below, because afterGoal may advance the questions while the ball is
    // still flying. This read itself must come before that advance, so scoreAfter has to be
    // shorter than the fox's "correct" sequence.
    const std::size_t turn = _questions.getIndex();
    // The ball is the fox's child, so the slot is put into the fox's coordinates. That holds for
    // the flight because the fox stands still after a goal.
    const Vec2 slot = _fox->toLocal(_slots[turn]->getWorldPosition());
    ball->run(sequence(spawn(moveTo(0.3f, slot), scaleTo(0.3f, scoreScale)), call([this, turn] {
                           _scores[turn]->setVisible(true);
                           _scores[turn]->play();
                           _slots[turn]->setVisible(false);
                       }),
                       delayFor(0.1f), call([ball, home] {
                           // Back where it lies, at its size there, for a later goal on that side.
                           ball->setVisible(false);
                           ball->setPosition(home);
                           ball->setScale(foxBallScale);
                       })));
}

void FootballKick::afterGoal() {
    _fox->playSequence("idle", true);
    if (!_questions.advance()) {
        // The last ball is still on its way to the score.
        hideSpeakers();
        return after(0.3f, [this] { onFinishGame(); });
    }
    // The next question is heard over the empty row; its balls are laid out once the voice has
    // ended.
    speak({_questions.current().gate.voice}, *this, [this] { startTurn(); });
}

// Gives the same turn another try. The ball is hidden while the fox holds it and comes back
// afterwards; holding a reference to it is sound because the balls are laid out anew only after a
// goal.
void FootballKick::saveBall(Button& ball, int side) {
    setBallsTouchable(false);
    _fox->stopAllActions();
    ball.setVisible(false);
    _fox->playSequence(numbered("wrong", side), false, [this, &ball] {
        ball.setVisible(true);
        patrol();
        openGate();
    });
}

// Sends the fox to the nearer end of its patrol, then to and fro until its actions are stopped. In
// a window 1024 wide, a fox at 540 walks 17 points to 557 in about 0.6 seconds, then turns between
// 467 and 557. Stop a running patrol before starting another, or both would move the fox.
void FootballKick::patrol() {
    const float middle = getWidth() / 2;
    const float x = _fox->getX();
    const float y = _fox->getY();
    const float nearEnd = x >= middle ? middle + patrolReach : middle - patrolReach;
    const float farEnd = 2 * middle - nearEnd;
    const auto walk = [this, y](float seconds, float toX) {
        return sequence(call([this] { _fox->playSequence("move", true); }), moveTo(seconds, {toX, y}),
                        call([this] { _fox->playSequence("idle"); }));
    };
    const float leg = 2 * patrolReach * secondsPerPoint;
    _fox->run(sequence(walk(std::abs(nearEnd - x) * secondsPerPoint, nearEnd),
                       forever(sequence(walk(leg, farEnd), walk(leg, nearEnd)))));
}

std::optional<Move> FootballKick::nextMove() const {
    if (!isWaitingForChild() || !_gate.isOpen()) return std::nullopt;
    // Searches by the tag set in layOutBalls, where 1 marks the right answer.
    const auto right = std::ranges::find(_balls, 1, &Node::getTag);
    if (right == _balls.end()) return std::nullopt;
    return Move::tapAt((*right)->getWorldBox().center());
}

void FootballKick::onFinishGame() {
    stopMusic();
    onClosedGame(true);
}
