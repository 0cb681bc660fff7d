#include "games/scene/rest_in_nest/GameRestInNest.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "games/framework/GameOptions.h"
#include "games/framework/ItemSets.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/ScrollingTiles.h"
#include "games/framework/Sounds.h"
#include "games/framework/TargetRounds.h"
#include "games/scene/rest_in_nest/GameRestInNest_Item.h"

using namespace engine;
using namespace commongames;
using restinnest::assets;

namespace {

constexpr float rowStep = 330;
/// A branch that has run so far below the window's foot comes back above the others.
constexpr float lostBelow = -264;
/// How high above the window's foot the bird rests on its nest, and where the first branch lies above the first perch.
constexpr float restHeight = 165;
/// The door of the bird's home, above the foot of its branch.
constexpr Vec2 homeDoor{0, 120};
/// The bird stands on a nest so far above the nest's middle.
constexpr Vec2 birdOnNest{0, 30};
constexpr int birdZ = 50;
constexpr int antZ = 15;
constexpr int antCount = 3;

/// The voice heard after the game's name. An "instruction" that is left out, is not a text or names no item leaves
/// the game without one; the last two are named in a logged warning.
std::string instructionVoice(const GameSetup& setup) {
    const Json id = setup.config["instruction"];
    if (id.isNull()) return {};
    if (!id.isString()) {
        logWarning("\"instruction\" is {}, and not a text: the game plays without it", id.toText());
        return {};
    }
    return voiceOrNone(setup, id);
}

}  // namespace

Rounds<GameRestInNest::Question> GameRestInNest::readQuestions(const GameSetup& setup, bool showPictures) {
    const int levels = kit::readInt(setup.config, 0, "number_level");
    math::requireSetup(levels >= 1, "\"number_level\" must be at least 1");
    Items words = exactItemsSkippingUnknown(setup, setup.config["main_text"], levels);
    Items others = setup.needItems(setup.config["other_text"], 0);
    // Without words of their own, the other answers are the level words.
    if (others.empty()) others = words;
    shuffleList(words);

    const int perLevel = levels == 1 ? 10 : 5;
    std::vector<Question> questions;
    for (int level = 0; level < levels; ++level) {
        for (int turn = 0; turn < perLevel; ++turn) {
            questions.push_back({makeGate(words[level].audio, words[level], others, showPictures), turn == 0});
        }
    }
    return Rounds<Question>(std::move(questions));
}

GameRestInNest::GameRestInNest(const GameSetup& setup)
    : _showPictures(readTrueOnlyMode(setup.config, "isShowImage")),
      _instruction(instructionVoice(setup)),
      _questions(readQuestions(setup, _showPictures)),
      _gate({}, assets.sound("wrong")) {
    setContentSize(visibleSize());
    buildScene();
}

void GameRestInNest::buildScene() {
    const Size window = visibleSize();
    _panel = add<Node>();
    _panel->setZ(10);
    addChild(make<ScrollingTiles>(assets.picture("bg"), _panel), 0);

    for (std::size_t i = 0; i < _rows.size(); ++i) {
        auto* row = _panel->add<GameRestInNest_Item>(_showPictures);
        row->setZ(20);
        row->setPosition({0, window.height / 2 + restHeight + rowStep * static_cast<float>(i)});
        showOnRow(*row, i);
        for (std::size_t nest = 0; nest < row->getNests().size(); ++nest) {
            row->getNests()[nest]->onClick([this, i, nest] { onNest(static_cast<int>(i), nest); });
        }
        _rows[i] = row;
    }
    // The first perch, where the bird lands before the first question.
    ImageView* perch = addPicture(*_panel, assets.picture("branch"), {window.width / 2, window.height / 2 - 65}, 5);
    perch->setScale(std::max(1.f, window.width / perch->getWidth()));
    _bird = addAnimation(*_panel, assets.animation("bird"), {window.width / 2, -80}, birdZ);
    _bird->playSequence("idle", true);
    for (int i = 0; i < antCount; ++i) {
        GAFWrapper* ant = addAnimation(*_panel, assets.animation("ant"), {}, antZ);
        ant->playSequence("walk", true);
        _ants.push_back(ant);
        walkAnt(*ant);
    }
}

void GameRestInNest::showOnRow(GameRestInNest_Item& row, std::size_t question) {
    if (question > _questions.getCount()) {
        row.setVisible(false);
        return;
    }
    row.setVisible(true);
    if (question == _questions.getCount()) return row.setForFinish();
    row.reloadInfo(_questions.at(question).gate);
}

void GameRestInNest::recycleRows(std::size_t asked) {
    // The question two ahead of the one now asked: the branch above the bird shows the next one already.
    const std::size_t ahead = asked + 2;
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        GameRestInNest_Item& row = *_rows[i];
        if (row.getWorldPosition().y >= lostBelow) continue;
        const GameRestInNest_Item& before = *_rows[(i + _rows.size() - 1) % _rows.size()];
        row.setY(before.getY() + rowStep);
        showOnRow(row, ahead);
    }
}

void GameRestInNest::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("forestsound"));
    after(2, [this] {
        // The instruction is heard whole before the bird sets off, so that neither the bird's call on its way nor
        // the first word's voice is said over it.
        std::vector<std::string> voices{assets.sound("gameName")};
        if (!_instruction.empty()) voices.push_back(_instruction);
        showTitleCard(*this, assets.picture("title"), voices, [this] { flyToFirstBranch(); });
    });
}

void GameRestInNest::flyToFirstBranch() {
    _state = State::openingFlight;
    // The flight's tune, over the forest, loops until the game is gone.
    add<LoopedSound>(assets.sound("music"));
    after(1.1f, [] { playSound(assets.sound("bird_sound")); });
    _bird->playSequence("fly", true);
    _wings = _bird->add<LoopedSound>(assets.sound("wing_flap"));
    const Vec2 perch{getWidth() / 2, getHeight() / 2};
    _bird->run(sequence(easeOut(moveTo(2.5f, perch), 1.5f), call([this] {
                            playSound(assets.sound("fly_land_2"));
                            _bird->playSequence("idle", true);
                            _wings->removeFromParent();
                            _panel->run(moveBy(0.5f, {0, restHeight - getHeight() / 2}));
                            after(1.1f, [this] { askQuestion(); });
                        })));
}

void GameRestInNest::askQuestion() {
    _state = State::waitingTap;
    const Question& question = current();
    if (!question.startsLevel) return openGate();
    // The level's card stands on a veil that takes every touch, so the nests are judged once its word has been heard.
    Node* card = nullptr;
    if (_showPictures) {
        card = make<ImageView>(question.gate.right.path);
        fitInto(*card, {200, 200});
    } else {
        card = make<Node>();
        addLabel(*card, question.gate.right.text, 100, {});
    }
    playSound(assets.sound("show_text"));
    presentTarget(*this, card, question.gate.right.audio, 1.5f, [this] { openGate(); });
}

void GameRestInNest::openGate() {
    _gate.open();
    setWaitingForChild(true);
}

GameRestInNest_Item* GameRestInNest::currentRow() const {
    return _rows[static_cast<std::size_t>(_birdRow + 1) % _rows.size()];
}

void GameRestInNest::onNest(int index, std::size_t nest) {
    GameRestInNest_Item& row = *_rows[static_cast<std::size_t>(index)];
    if (_state != State::waitingTap || row.getY() < _bird->getY()) return;
    // After the last branch of the ring comes the first again.
    if (_birdRow - index == static_cast<int>(_rows.size()) - 1) _birdRow = -1;
    // Only the branch just above the bird counts, which shows the question now asked.
    if (index != _birdRow + 1 || row.getQuestion() != &current().gate) return;
    const GateQuestion& question = *row.getQuestion();
    const bool right = question.isRight(question.answers[nest]);
    const QuestionGate::Verdict verdict = _gate.judge(right);
    if (verdict == QuestionGate::Verdict::ignored) return;
    if (!right) return row.shake(nest);

    _birdRow = index;
    _state = State::flyingToNest;
    setWaitingForChild(false);
    row.fadeOthers(nest);
    const Vec2 goal = row.getNests()[nest]->getPosition() + row.getPosition() + birdOnNest;
    flyTo(goal, restHeight, {});
    _turnBack.after(2, [this, voice = question.right.audio] {
        playSound(voice);
        _bird->run(rotateTo(0.2f, 0));
    });
    after(2.5f, [this] { nextStep(); });
}

void GameRestInNest::flyTo(Vec2 goal, float rest, Callback then) {
    _bird->playSequence("fly", false, [this] { _bird->playSequence("idle", true); });
    playSound(assets.sound("jump_fly_land"));
    _takeOff.after(1, [this, goal, rest, then = std::move(then)] {
        _bird->run(sequence(easeInOut(moveTo(1, goal), 1), call(then)));
        _bird->run(rotateTo(0.2f, headingTo(_bird->getPosition(), goal)));
        // The tree runs down so that the bird comes to rest low in the window.
        const float rise = goal.y + _panel->getY() - rest;
        if (rise > 0) _panel->run(easeInOut(moveBy(1, {0, -rise}), 1));
    });
}

void GameRestInNest::nextStep() {
    // After the last question, the one asked is as if one more came, which no branch shows: the bird's home.
    const bool more = _questions.advance();
    recycleRows(more ? _questions.getIndex() : _questions.getCount());
    if (!more) return flyHome();
    askQuestion();
}

void GameRestInNest::flyHome() {
    _state = State::finishing;
    // The branch above the last question's became the bird's home two questions before.
    GameRestInNest_Item& last = *_rows[_questions.getCount() % _rows.size()];
    const Vec2 home = last.getPosition() + last.need("finish")->getPosition() + homeDoor;
    flyTo(home, getHeight(), {});
    // As the bird reaches its door.
    _turnBack.after(2, [this] {
        stopMusic();
        _bird->run(rotateTo(0.2f, 0));
        playSound(assets.sound("win"));
        after(3, [this] { onFinishGame(); });
    });
}

void GameRestInNest::walkAnt(GAFWrapper& ant) {
    const auto spot = [this] {
        const GameRestInNest_Item* row = pickOne(_rows);
        return row->getPosition() + pickOne(row->getNests())->getPosition() + Vec2{0, -30};
    };
    const Vec2 from = spot();
    const Vec2 to = spot();
    ant.setPosition(from);
    ant.setRotation(headingTo(from, to));
    ant.run(sequence(moveTo(static_cast<float>(randomInt(2, 3)), to), call([this, &ant] { walkAnt(ant); })));
}

std::optional<Move> GameRestInNest::nextMove() const {
    if (!isWaitingForChild() || !_gate.isOpen()) return std::nullopt;
    const GameRestInNest_Item* row = currentRow();
    if (row->getQuestion() != &current().gate) return std::nullopt;
    const GateQuestion& question = *row->getQuestion();
    for (std::size_t nest = 0; nest < question.answers.size(); ++nest) {
        const Button* button = row->getNests()[nest];
        if (question.isRight(question.answers[nest]) && button->getActionCount() == 0) {
            return Move::tapAt(button->getWorldBox().center());
        }
    }
    return std::nullopt;
}

void GameRestInNest::onFinishGame() {
    onClosedGame(true);
}
