/*
 * Runs a car game in which levels and rounds advance separately: a level is a number of empty
 * sockets, and a round is one question whose fitting card fills one of them. Entering builds the
 * scene, then startLevel drives the car in and showRound lays out the cards. A right drop in
 * acceptCard fills a socket and advances the rounds, and the end of the spoken word leads to the
 * next showRound or, with the last socket full, to endLevel. That starts another level or finishes
 * the game.
 */
#include "games/words/gears/GearsForCar.h"

#include <fmt/format.h>

#include <ranges>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/GameOptions.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/words/gears/GearsForCar_Item.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr int socketCount = 3;

constexpr AssetFolder assets{"GearsForCar"};

}  // namespace

namespace {

/// Each level's empty sockets: one at least, and more than there are sockets empty them all.
std::vector<int> readGears(const GameSetup& setup) {
    std::vector<int> gears = readNumbers(setup.config, "gear", kit::oneOrMore);
    math::requireSetup(!gears.empty(), "the option \"gear\" must list the empty sockets of one level at least");
    for (int& count : gears) count = std::min(count, socketCount);
    return gears;
}

}  // namespace

Rounds<GearsForCar::Round> GearsForCar::readRounds(const GameSetup& setup, const Rounds<int>& levels) {
    auto rounds = Rounds<Round>::read(setup.config, "data", [&setup](const Json& entry) {
        Round round{setup.needItem(entry.getRawString("", "question")), {}};
        for (const Json& card : needArray(entry, "game")) {
            round.cards.emplace_back(setup.needItem(card.getRawString("", "full_text")),
                                     readTrueOnly(card, "is_correct"));
        }
        // A round ends by a fitting card alone, so one without such a card could never be
        // finished.
        math::requireSetup(std::ranges::any_of(round.cards, [](const auto& card) { return card.second; }),
                           fmt::format("the round of \"{}\" has no card that fits", round.question.id));
        std::vector<DataAdapter> items;
        for (const auto& [item, fits] : round.cards) items.push_back(item);
        requirePictures(items);
        return round;
    });
    // One socket takes one round, so levels with 2 and 3 empty sockets need 5 rounds. With fewer,
    // showRound would be asked for a round that isn't there.
    int needed = 0;
    for (std::size_t level = 0; level < levels.getCount(); ++level) needed += levels.at(level);
    math::requireSetup(std::ssize(rounds.all()) >= needed, fmt::format("the levels need {} rounds", needed));
    shuffleList(rounds.all());
    for (Round& round : rounds.all()) shuffleList(round.cards);
    return rounds;
}

GearsForCar::GearsForCar(const GameSetup& setup)
    : _levels(readGears(setup)),
      _rounds(readRounds(setup, _levels)),
      _showQuestion(readTrueOnlyMode(setup.config, "question")),
      _showWords(readTrueOnlyMode(setup.config, "showTextItem")),
      _answers("sounds/GearsForCar/drop_correct.mp3", assets.sound("wrong")) {
    setContentSize(visibleSize());
}

void GearsForCar::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("music_bg"));
    buildScene();
}

void GearsForCar::buildScene() {
    const Size window = visibleSize();
    add<Layout>(window);
    _blocker = TouchShield::addTo(*this, colors::clear, 1000);
    ImageView* back = addPicture(*this, "games/GearsForCar/bg.png", window.center());
    if (back->getWidth() < window.width) back->setScale(window.width / back->getWidth());

    _row = add<Node>();
    _row->setZ(100);
    _strip = addPicture(*this, "games/GearsForCar/bg_slot.png", {window.width / 2, window.height / 2 - 150}, 50);
    _strip->setVisible(false);
    _strip->setName("bg_slot");
    const Size strip = _strip->getContentSize();
    for (int i = -1; i <= 1; ++i) {
        auto* socket = _strip->add<GearsForCar_Gear>();
        // A strip 700 wide puts the sockets at 150, 350 and 550. _sockets thus runs from left to
        // right, which startLevel and acceptCard build on.
        socket->setPosition({strip.width * i / 3.5f + strip.width / 2, strip.height / 2});
        // The car goes on as the child's word is said, not once the gear has settled.
        socket->setCallBack({});
        _sockets.push_back(socket);
    }
    _dropZone = add<Node>();
    _dropZone->setZ(51);
    // The zone reaches half a strip beyond the strip on each side: around one of 700 by 200 it is
    // 1400 by 400. A fitting card let go near the sockets thus counts as put into them.
    _dropZone->setContentSize(strip * 2);
    _dropZone->setAnchorPoint(anchor::center);
    _dropZone->setPosition(_strip->getPosition());
    _car = addAnimation(*this, "gaf/GearsForCar/car/car.gaf", {}, 10);
    _car->setAnchorPoint(anchor::left);
    _car->setPosition({window.width / 2 - 700, window.height / 2});
    _car->setVisible(false);
    _speaker = add<SpeakerButton>(SpeakerButton::Replay::heardOut);
    _speaker->setZ(1000);
    _speaker->setVisible(false);
    startLevel();
}

void GearsForCar::startLevel() {
    const Size window = visibleSize();
    _car->setX(-700);
    _car->setVisible(true);
    _car->playSequence("idle", true);
    playSound(assets.sound("car_begin"));
    // The first round of a level waits for the drive to end, and the strip stays hidden until then
    // as well.
    _car->run(sequence(easeIn(moveTo(0.5f, {window.width / 2 - 700, _car->getY()}), 1), call([this] {
                           showRound();
                           _strip->setVisible(true);
                           _car->playSequence("idle", true);
                       })));
    // Empty sockets are counted from the right: with 2 of them, the indexes 2 and 1 are empty and
    // 0 holds a gear. A level has one at least, so the rightmost socket always starts empty.
    for (int i = 0; i < socketCount; ++i) _sockets[socketCount - 1 - i]->setEmpty(i < _levels.current());
}

void GearsForCar::showRound() {
    const Size window = visibleSize();
    const Round& round = _rounds.current();
    if (Node* old = find("text_question")) old->removeFromParent();
    if (_showQuestion) {
        Label* label = addLabel(*this, "", 60, {window.width / 2, 0.04f * window.height}, 60);
        label->setTextColor(colors::white);
        label->setOutline(colors::black, 5);
        setTextToFit(*label, round.question.text, 60, {0.9f * window.width, 0.08f * window.height}, 28);
        label->setName("text_question");
    }
    // The list is emptied before its cards are removed, so _cards holds no pointer to a removed
    // card while the new ones are made.
    for (Card* card : std::exchange(_cards, {})) card->removeFromParent();
    _speaker->setVisible(true);
    _speaker->setTouchEnabled(false);
    _speaker->setVoices({round.question.audio});

    float width = 0;
    for (const auto& [item, fits] : round.cards) {
        auto* card = make<Card>(item, fits);
        card->onPickUp = [this, card] { onPickUp(*card); };
        card->onDrop = [this, card] { onDrop(*card); };
        width += card->getWidth();
        _cards.push_back(card);
    }
    std::vector<Label*> words;
    for (Card* card : _cards) words.push_back(card->find<Label>("word"));
    shareOneSize(words);
    // The row is centred: in a window 1600 wide, three cards of 200 start at x = 500 and have
    // their middles at 600, 800 and 1000.
    float x = (window.width - width) / 2;
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        Card* card = _cards[i];
        card->setPosition({x + card->getWidth() / 2, window.height - 150});
        x += card->getWidth();
        _row->addChild(card);
        card->hideAway();
        // The cards pop up one after another, the third 0.6 s after the first, while the question
        // is already being said.
        card->after(0.3f * i, [card] { card->appear(); });
    }
    speak({round.question.audio}, *this, [this] {
        _speaker->setTouchEnabled(true);
        _blocker->setVisible(false);
        setWaitingForChild(true);
    });
}

std::optional<Move> GearsForCar::nextMove() const {
    if (isClosed() || !_row) return std::nullopt;
    // From the top down, the card last let go first.
    for (const Ref<Node>& child : _row->getChildren() | std::views::reverse) {
        const auto* card = dynamic_cast<const Card*>(child.get());
        if (!card || !card->isVisibleInTree() || !card->fits() || !card->isResting() || card->getActionCount() > 0) {
            continue;
        }
        return Move::dragFrom(card->getWorldPosition(), _strip->getWorldBox().center());
    }
    return std::nullopt;
}

void GearsForCar::onPickUp(Card& card) {
    card.run(scaleTo(0.1f, 1.1f));
    hideTapGuideGame();
}

void GearsForCar::onDrop(Card& card) {
    const bool inZone = _dropZone->getWorldBox().contains(card.getWorldPosition());
    // A touch that didn't move the card is a tap and not an answer, so it makes no wrong sound.
    // The growth from onPickUp is undone before the word is shown.
    if (!card.wasMoved()) {
        card.stayPut();
        card.run(sequence(scaleTo(0.2f, 1), call([this, &card] {
                              if (_showWords) card.showWord();
                          })));
    } else if (inZone && card.fits() && std::ranges::any_of(_sockets, &GearsForCar_Gear::isEmpty)) {
        // acceptCard dereferences the first empty socket it finds, so the check for one has to
        // come before it.
        acceptCard(card);
    } else {
        _answers.answer(false);
    }
}

void GearsForCar::acceptCard(Card& card) {
    setWaitingForChild(false);
    _speaker->setTouchEnabled(false);
    // No card of the round takes another touch, so that a round fills one socket.
    for (Card* each : _cards) {
        if (each != &card) each->lockAt(each->getWorldPosition());
        each->run(fadeOut(0.2f));
    }
    card.lockAt(card.getWorldPosition());
    card.setVisible(false);
    const auto empty = std::ranges::find_if(_sockets, &GearsForCar_Gear::isEmpty);
    // The sockets fill from left to right, so filling the last one ends the level. With 2 empty,
    // the first card goes to index 1 and the second to index 2, which is end() - 1.
    const bool levelDone = empty == _sockets.end() - 1;
    (*empty)->fill();
    _answers.answer(true);
    const std::string audio = card.getItem().audio;
    // The round moves on before the word is said, because showRound, run when the word is over,
    // reads the current round.
    _rounds.advance();
    playThenLoop(*_car, "drop", "idle");
    speak({audio}, *this, [this, levelDone] {
        if (!levelDone) return showRound();
        _strip->setVisible(false);
        _speaker->setVisible(false);
        playSound(assets.sound("win"));
        _car->playSequence("end", false, [this] { endLevel(); });
    });
}

void GearsForCar::endLevel() {
    // The rounds aren't reset between levels: acceptCard has already moved on to the one that the
    // new level opens with.
    if (_levels.advance()) return startLevel();
    // The question stood while the car drove off; the celebration is seen without it and heard without the music.
    if (Node* question = find("text_question")) question->removeFromParent();
    stopMusic();
    onFinishGame();
}
