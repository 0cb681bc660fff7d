/*
 * Lets words swim past on fish in several lanes and has a shark bite those that the child taps
 * with the wanted word. After the title, startLevel names the word and sets _running, which lets
 * callFish send fish out and onFishTapped count catches. A right tap sends a shark; its bite comes
 * back through onFishBitten, which returns the fish to its start. Five catches end a level, and
 * once the last level is done a bite closes the game.
 */
#include "games/catching/shark/TWGameShark2.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "games/catching/shark/TWGameShark2_Fish.h"
#include "games/framework/GameOptions.h"
#include "games/framework/ItemSets.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr int catchesPerLevel = 5;
constexpr int mostLevels = 3;
constexpr int historyLength = 5;

constexpr AssetFolder assets{"shark2"};

Items shuffled(Items items) {
    shuffleList(items);
    return items;
}

}  // namespace

TWGameShark2::TWGameShark2(const GameSetup& setup)
    : _answers(shuffled(exactItemsSkippingUnknown(setup, setup.config["data"]))),
      _levels(Items(_answers.begin(), _answers.begin() + std::min<std::ptrdiff_t>(mostLevels, std::ssize(_answers)))),
      _turn(assets.sound("shark_correct"), {}),
      _numbers(readModeFlag(setup.config, false, "number")) {
    // The shuffled answers come first, in the order of the levels, so a level's index is also its
    // word's index here; chooseWord relies on that. Answers beyond the third serve as wrong words.
    for (const DataAdapter& answer : _answers) _words.push_back(answer.text);
    for (const Json& word : setup.config.getArray("distracting")) _words.push_back(word.getRawString(""));
    // Taps are judged by text alone, so a level's word may occur just once; wrong words may repeat
    // among themselves.
    for (std::size_t i = 0; i < _levels.getCount(); ++i) {
        math::requireSetup(std::ranges::count(_words, _words[i]) == 1 && !_words[i].empty(),
                           fmt::format("the word \"{}\" must be told from the others", _words[i]));
    }
    // chooseWord needs another word to turn to when the target may not come again.
    math::requireSetup(_words.size() >= 2, "the fish need two words at least");

    needLayout("csb/game/shark2/GameShark2.csb");
    coverScreen(*need("bg"));
    _field = need("objectPanel");
}

void TWGameShark2::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("shark_bgsound"));
    after(2, [this] {
        addFish();
        // The title stays a second after its name is heard, and fades out over a second as the scene fades in.
        TouchShield* card = TouchShield::addTo(*this, dimmed);
        card->setCascadeOpacity(true);
        ImageView* title = addPicture(*card, "games/shark2/title.png", visibleSize().center());
        title->setScale(0);
        title->run(easeBackOut(scaleTo(0.3f, 1)));
        speak({assets.sound("gameName")}, *card, [this, card] {
            for (int i = 1; i <= 3; ++i) need(fmt::format("Image_{}", i))->run(sequence(delayFor(1), fadeIn(1)));
            card->run(sequence(delayFor(1), fadeOut(1), call([this] { startLevel(); }), removeSelf()));
        });
        _swimming.everyStep([this](float seconds) { callFish(seconds); });
    });
}

void TWGameShark2::addFish() {
    // Each fish swims in with any word of the game, so their words are lettered at the size of the one lettered
    // smallest, and none stands out.
    _wordSize = std::numeric_limits<float>::infinity();
    for (const std::string& word : _words) _wordSize = std::min(_wordSize, Fish::fittedSize(word));
    Node& places = *need("NodePos");
    for (int lane = 0; lane < laneCount; ++lane) {
        _intervals[lane] = randomInt(20, 30) / 10.f;
        auto* fish = make<Fish>(
            Fish::Role::Fish,
            Fish::Listener{[this](Fish& fish) { chooseWord(fish); }, [this](Fish& fish) { onFishTapped(fish); }, {}});
        fish->setVisible(false);
        fish->setLane(places.need(fmt::format("Panel{}1", lane + 1))->getPosition(),
                      places.need(fmt::format("Panel{}2", lane + 1))->getPosition());
        fish->setPosition(fish->getStart());
        _field->addChild(fish, 2);
        _lanes[lane] = fish;
    }
    const Size window = visibleSize();
    auto* shark = make<Fish>(Fish::Role::Shark, Fish::Listener{{}, {}, [this](Fish& fish) { onFishBitten(fish); }});
    shark->setPosition({randomBool() ? window.width + 500 : -500.f, 0.5f * window.height});
    _field->addChild(shark, _sharkZ);
    _sharks.push_back(shark);
}

void TWGameShark2::callFish(float seconds) {
    if (!_running) return;
    for (int lane = 0; lane < laneCount; ++lane) {
        Fish& fish = *_lanes[lane];
        // A busy fish's time stands still; a waiting one swims when its lane's interval of 2 to 3
        // seconds is full. From the -2 set after a bite, an interval of 2.5 makes a wait of 4.5
        // seconds.
        if (fish.isBusy() || (fish.timer += seconds) < _intervals[lane]) continue;
        fish.timer = 0;
        fish.swim();
    }
}

void TWGameShark2::startLevel() {
    for (Fish* fish : _lanes) {
        chooseWord(*fish);
        // Shifts each lane by up to two seconds either way, so that the fish do not all set out
        // together.
        fish->timer -= randomInt(-20, 20) / 10.f;
    }
    auto* shown = make<Fish>(Fish::Role::Fish);
    shown->setWord(_levels.current().text);
    addChild(shown, 50);
    shown->comeIn();
    speak({assets.sound(_numbers ? "instruction_number" : "instruction_word")}, *this, [this, shown] {
        _running = true;
        setWaitingForChild(true);
        speak({_levels.current().audio}, *shown, [shown] { shown->goOut(); });
    });
}

void TWGameShark2::chooseWord(Fish& fish) {
    if (_finished) return;
    const int target = static_cast<int>(_levels.getIndex());
    const int count = static_cast<int>(_words.size());
    int index = randomInt(0, count - 1);
    // The first two picks of the game are left to chance, as there are not yet two to look back
    // on.
    if (_history.size() >= 2) {
        const bool lastIsTarget = _history.back() == target;
        const bool beforeIsTarget = _history[_history.size() - 2] == target;
        // The target comes at least once in three, and never twice running.
        if (!lastIsTarget && !beforeIsTarget) index = target;
        // Steps on by 1 to count - 1, which never comes back to the target: with five words and
        // target 1 the result is 2, 3, 4 or 0.
        if (lastIsTarget) index = (target + randomInt(1, count - 1)) % count;
    }
    _history.push_back(index);
    if (std::ssize(_history) > historyLength) _history.pop_front();
    fish.setWord(_words[index]);
    fish.getLabel()->setFontSize(std::min(fish.getLabel()->getFontSize(), _wordSize));
}

void TWGameShark2::onFishTapped(Fish& fish) {
    // A wrong fish is let swim on, with no sound.
    const DataAdapter& target = _levels.current();
    // _running is tested first, so a tap between levels never reaches _turn.
    if (!_running || !_turn.answer(fish.getWord() == target.text, target.audio)) return;
    // Caught as it swims in or out, it is bitten where it is, at the edge too.
    fish.stopAllActions();
    fish.setMayReachPastEdge(true);
    freeShark().dashAt(fish);
    if (++_catches < catchesPerLevel) return;
    _catches = 0;
    _running = false;
    setWaitingForChild(false);
    // advance is false after the last level. _finished is set here, ahead of the bite, because
    // onFishBitten ends the game by it.
    _finished = !_levels.advance();
    finishLevel(fish);
}

// Quick taps can need several sharks at once, so a new one is made when all are busy. The rising
// order puts the latest shark above the earlier ones.
TWGameShark2_Fish& TWGameShark2::freeShark() {
    const auto free = std::ranges::find_if(_sharks, [](const Fish* shark) { return !shark->isBusy(); });
    if (free != _sharks.end()) {
        (*free)->setZ(++_sharkZ);
        return **free;
    }
    auto* shark = make<Fish>(Fish::Role::Shark, Fish::Listener{{}, {}, [this](Fish& fish) { onFishBitten(fish); }});
    shark->setPosition({-500, 0});
    _field->addChild(shark, ++_sharkZ);
    _sharks.push_back(shark);
    return *shark;
}

// The fish just caught is left where it is, as its shark is still on the way to it.
void TWGameShark2::finishLevel(Fish& lastCaught) {
    for (Fish* fish : _lanes) {
        if (fish != &lastCaught) fish->returnToStart();
    }
    after(1.75f, [this] {
        if (!_finished) startLevel();
    });
}

void TWGameShark2::onFishBitten(Fish& fish) {
    fish.stopAllActions();
    // Put back at the start before it stops being busy, because callFish may send it out again
    // from then on.
    fish.setPosition(fish.getStart());
    fish.takeOtherColour();
    fish.setBusy(false);
    fish.timer = -2;
    if (_finished) onFinishGame();
}

void TWGameShark2::onFinishGame() {
    closeAfter(1.5f);
}
