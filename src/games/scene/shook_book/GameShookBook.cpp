/*
 * Runs a quiz of pictures or words on an open book, level by level. After the title card, preGame
 * slides the book in, and startLevel deals the two answers onto the pages, pops them up and has
 * the question spoken before taps count. onAnswer judges a tap; a right one passes through the
 * cheering animation to endLevel, which turns the page and calls startLevel again, or ends the
 * game. _shown holds which answer lies on which page, and onAnswer and nextMove read it by the
 * same index as _answers.
 */
#include "games/scene/shook_book/GameShookBook.h"

#include <fmt/format.h>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/widgets/Button.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/GameOptions.h"
#include "games/framework/ItemSets.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "quiz/content/model/Image.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr AssetFolder assets{"shook_book"};

/// The book's middle from the window's, and the answers' on its pages from the book's.
constexpr Vec2 bookAt{100, -30};
constexpr Vec2 pageAt[] = {{-185, 10}, {185, 10}};
constexpr float answerBox = 260;
constexpr Vec2 zumboAt{-400, -84};

}  // namespace

GameShookBook::Level GameShookBook::readLevel(const GameSetup& setup, const Json& entry) {
    Level level;
    level.playTextAudio = !readTrueOnlyMode(entry, "read_ans");
    const auto answerOf = [&](std::string_view key) {
        const std::string id = entry.getRawString("", key);
        const DataAdapter item = needExactItem(setup, id);
        const std::vector<std::string> parts = setup.findExactly(id)->getTextsPhonic("name_p");
        // The parts stand apart, as a sentence is written: "1 + 3 = 4".
        const std::string word = fmt::to_string(fmt::join(parts, " "));
        // One answer with parts makes the whole level show words; the other, if it has none, then
        // shows its item's text instead of its picture.
        if (!parts.empty()) level.isPhonic = true;
        return Answer{word.empty() ? item.text : word, item.path};
    };
    level.trueAnswer = answerOf("true_ans");
    level.falseAnswer = answerOf("flase_ans");
    // Asked only after both answers are read, as the second one can still switch the level from
    // pictures to words.
    const auto shown = [&](const Answer& answer) { return level.isPhonic ? answer.text : answer.path; };
    math::requireSetup(!shown(level.trueAnswer).empty() && !shown(level.falseAnswer).empty(),
                       "an answer has nothing to show");
    math::requireSetup(shown(level.trueAnswer) != shown(level.falseAnswer),
                       "the true and the false answer show the same");
    // An id that names no item leaves the level to the game's own instruction, or without the word to find.
    if (!entry["intro"].isNull()) level.introAudio = exactVoiceOrNone(setup, entry["intro"]);
    if (!entry["text"].isNull()) level.textAudio = exactVoiceOrNone(setup, entry["text"]);
    return level;
}

GameShookBook::GameShookBook(const GameSetup& setup)
    : _levels(Rounds<Level>::draw(
          setup.config, "object", [&setup](const Json& entry) { return readLevel(setup, entry); },
          kit::readInt(setup.config, 0, "number_level", kit::oneOrMore))),
      _gate(assets.sound("correct"), assets.sound("wrong")) {
    setContentSize(visibleSize());
    buildScene();
}

void GameShookBook::setInputConfigGame() {
    if (_levels.getIndex() == 0) shuffleList(_levels.all());
}

const std::string& GameShookBook::getLevelAnswer() const {
    return _levels.current().trueAnswer.text;
}

void GameShookBook::buildScene() {
    const Size window = visibleSize();
    coverScreen(*addPicture(*this, assets.picture("bg"), window.center()));
    _panel = add<Node>();
    _panel->setZ(10);
    // The panel waits one window's width to the right, out of sight, until preGame moves it to
    // zero.
    _panel->setX(window.width);
    _book = addAnimation(*_panel, assets.animation("book"), window.center() + bookAt);
    _book->setName("book");
    for (std::size_t i = 0; i < _answers.size(); ++i) {
        auto* answer = _book->add<Button>();
        answer->setName(fmt::format("img{}", i + 1));
        answer->setPosition(_book->getContentSize().center() + pageAt[i] - Vec2{0, 20});
        answer->setTouchEnabled(false);
        answer->setVisible(false);
        // The button's opacity must not reach its children: in a level of words the button is at 0
        // while its word stays visible. For the same reason onAnswer fades the children by
        // themselves.
        answer->setCascadeOpacity(false);
        answer->onClick([this, i] { onAnswer(i); });
        _answers[i] = answer;
    }
    _zumbo = addAnimation(*this, assets.animation("zumbo_shook"), window.center() + zumboAt, 100);
    _zumbo->setVisible(false);
    _speaker = add<SpeakerButton>();
    _speaker->setZ(200);
    _speaker->setTouchEnabled(false);
    _speaker->setVisible(false);
}

void GameShookBook::onEnter() {
    TWGameBase::onEnter();
    after(2, [this] {
        playMusic(assets.sound("music_01"));
        showTitleCard(*this, assets.picture("title"), {assets.sound("gameName")}, [this] { preGame(); });
    });
}

void GameShookBook::preGame() {
    // Each step starts at the end of the one before: the book slides for 2 seconds, Zumbo jumps
    // in, and only then is the first level dealt.
    _panel->run(sequence(easeIn(moveTo(2, {}), 1), call([this] {
                             _zumbo->setVisible(true);
                             playSound(assets.sound("jump"));
                             _zumbo->playSequence("jump", false, [this] {
                                 _zumbo->playSequence("idle", true);
                                 _speaker->setVisible(true);
                                 startLevel();
                             });
                         })));
}

void GameShookBook::startLevel() {
    const Level& level = _levels.current();
    _shown = {level.trueAnswer, level.falseAnswer};
    // Half the time the true answer goes to the second page, so its side gives nothing away.
    if (randomInt(0, 1) == 0) std::swap(_shown[0], _shown[1]);
    std::vector<Label*> words;
    for (std::size_t i = 0; i < _answers.size(); ++i) {
        Button* answer = _answers[i];
        answer->removeAllChildren();
        // A word lies on a clear card of the picture's place, which takes the taps.
        answer->setPicture(level.isPhonic ? assets.picture("word_card") : _shown[i].path);
        // Setting 255 also brings back a button that the last level faded out.
        answer->setOpacity(level.isPhonic ? 0 : 255);
        fitInto(*answer, {answerBox, answerBox});
        // The fitted scale is the resting size from which the swings below are worked out. The
        // label inherits it, so its font size is divided by it: at scale 0.5 a size of 160 appears
        // as 80.
        const float scale = answer->getScale();
        if (level.isPhonic) {
            Label* word = addLabel(*answer, _shown[i].text, 80 / scale, answer->getContentSize().center());
            shrinkToFit(*word, answer->getContentSize());
            words.push_back(word);
        }
        answer->setVisible(false);
        // The first answer pops at once and the second after half a second; each takes 0.45
        // seconds, so both are at rest by 0.95, just before the question starts at 1.
        _pops[i].after(0.5f * i, [answer, scale] {
            answer->setScale(0.01f);
            answer->setVisible(true);
            playSound(assets.sound("huzz_pop"));
            // It springs in past its size and settles there in five quick swings, each smaller than the last.
            answer->run(sequence(scaleTo(0.2f, 0.95f / 0.85f * scale), scaleTo(0.05f, 0.8f / 0.85f * scale),
                                 scaleTo(0.05f, 0.9f / 0.85f * scale), scaleTo(0.05f, 0.82f / 0.85f * scale),
                                 scaleTo(0.05f, 0.87f / 0.85f * scale), scaleTo(0.05f, scale)));
        });
    }
    // The two words lie on cards of one picture, and so of one scale.
    shareOneSize(words);
    // The level's own instruction is taken only if it has one that differs from the word's voice;
    // otherwise the common one is played, so that one clip is not spoken twice in a row.
    std::vector<std::string> voices{!level.introAudio.empty() && level.introAudio != level.textAudio
                                        ? level.introAudio
                                        : assets.sound("instruction")};
    if (level.playTextAudio) voices.push_back(level.textAudio);
    _speaker->setVoices({level.playTextAudio ? level.textAudio : level.introAudio});
    _question.after(1, [this, voices] {
        // Speaker, answers and gate are released together in the callback; until then the buttons
        // take no tap.
        speak(voices, *this, [this] {
            _zumbo->playSequence("idle", true);
            _speaker->setTouchEnabled(true);
            for (Button* answer : _answers) answer->setTouchEnabled(true);
            _gate.open();
            setWaitingForChild(true);
        });
    });
}

void GameShookBook::onAnswer(std::size_t index) {
    const Level& level = _levels.current();
    // Both text and picture are compared, because _shown holds copies in random order and one of
    // the two fields may be equal in both answers.
    const bool right = _shown[index].text == level.trueAnswer.text && _shown[index].path == level.trueAnswer.path;
    const QuestionGate::Verdict verdict = _gate.judge(right);
    if (verdict == QuestionGate::Verdict::ignored) return;
    // A wrong tap returns with the buttons still enabled and the child still awaited, so the level
    // goes on.
    if (!right) {
        playSound(assets.sound("pop"));
        return playThenLoop(*_zumbo, "wrong", "idle");
    }
    setWaitingForChild(false);
    _speaker->setTouchEnabled(false);
    _speaker->silence();
    for (Button* answer : _answers) answer->setTouchEnabled(false);
    Button* tapped = _answers[index];
    const float scale = tapped->getScale();
    tapped->run(sequence(scaleTo(0.05f, 1.05f * scale), scaleTo(0.1f, 0.8f * scale), scaleTo(0.05f, 1.05f * scale),
                         scaleTo(0.05f, scale)));
    _book->run(sequence(rotateTo(0.1f, 5), rotateTo(0.2f, -5), rotateTo(0.2f, 5), rotateTo(0.1f, 0)));
    Button* other = _answers[1 - index];
    other->run(fadeOut(0.5f));
    for (const Ref<Node>& child : other->getChildren()) child->run(sequence(fadeOut(0.5f), removeSelf()));

    _zumbo->playSequence("win", false, [this, tapped] {
        _zumbo->playSequence("idle", true);
        tapped->run(fadeOut(0.5f));
        for (const Ref<Node>& child : tapped->getChildren()) child->run(sequence(fadeOut(0.5f), removeSelf()));
        playSound(assets.sound("huzz"));
        // The tapped answer fades for 0.5 seconds, so 0.7 leaves the pages empty for 0.2 seconds
        // before they turn.
        _nextLevel.after(0.7f, [this] { endLevel(); });
    });
}

void GameShookBook::endLevel() {
    if (!_levels.advance()) {
        playSound(assets.sound("well_done"));
        _zumbo->setVisible(false);
        hideSpeakers();
        _book->run(fadeOut(0.2f));
        return onFinishGame();
    }
    playSound(assets.sound("page_turn"));
    // Hidden so that nothing lies on the pages while they turn; startLevel shows each button again
    // as it pops.
    for (Button* answer : _answers) answer->setVisible(false);
    _book->playSequence("turn", false, [this] { startLevel(); });
}

void GameShookBook::onFinishGame() {
    closeAfter(0.5f);
}

std::optional<Move> GameShookBook::nextMove() const {
    // No move is offered before the answers are released, nor while the true one is still moving,
    // so a caller that gets none can simply ask again later.
    if (!isWaitingForChild() || !_gate.isOpen()) return std::nullopt;
    const Level& level = _levels.current();
    for (std::size_t i = 0; i < _answers.size(); ++i) {
        if (_shown[i].text == level.trueAnswer.text && _shown[i].path == level.trueAnswer.path &&
            _answers[i]->getActionCount() == 0) {
            return Move::tapAt(_answers[i]->getWorldBox().center());
        }
    }
    return std::nullopt;
}
