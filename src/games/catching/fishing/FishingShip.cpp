/*
 * Runs a counting game: fish swim from right to left, and the child drags as many into the boat as
 * the current word asks for. onEnter shuffles the words and shows the title card, which leads to
 * showQuestion; that brings in a boat, its sign and a stream of fish. onDrop either gives a fish a
 * place in the boat or sends it back to swim on. When the count is right, completeQuestion clears
 * the water and goes on to the next word or to the end. Swimming fish are children of _water and
 * caught ones of _layer, and the clearing, the guide and nextMove rely on that split.
 */
#include "games/catching/fishing/FishingShip.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "games/catching/fishing/FishingShip_Item.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/GameOptions.h"
#include "games/framework/ItemSets.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;

namespace {

// A boat filled in fewer steps than this raises the level, and one that takes longer lowers it.
constexpr int quickQuestionFrames = 2400;
/// The places in the boat: so many to a row, so far apart.
constexpr int slotsInRow = 5;
constexpr float slotPitch = 110;
/// Beyond ten places the lower row grows, as far as a window 1024 wide holds it: a place is 200 wide at 0.35.
constexpr int placesInTwoRows = 2 * slotsInRow;
// The first place needs its own width, 200 * 0.35 = 70, and each further one a pitch. (1024 - 70)
// / 110 gives 8 whole pitches, so the lower row holds 9 places and the boat 14.
constexpr int mostPlaces = slotsInRow + static_cast<int>((1024 - 200 * 0.35f) / slotPitch) + 1;

constexpr AssetFolder assets{"fishingship"};

// Gives seconds per point, so a smaller value means a faster fish: 0.0055 at level 0 and 0.0025 at
// level 3, where 1000 points take 2.5 seconds.
float speedOf(int level) {
    return 0.0055f - 0.001f * level;
}

}  // namespace

// An entry whose id matches no item is skipped, while one with a bad count or nothing to show
// breaks a setup requirement, and so does a list with no usable entry left.
std::vector<FishingShip::Word> FishingShip::readWords(const GameSetup& setup, int questions, int slotCount) {
    math::requireSetup(questions >= 1, "\"number_game\" must be at least 1");
    math::requireSetup(slotCount >= 1 && slotCount <= mostPlaces,
                       fmt::format("\"number_total\" must be 1 to {}", mostPlaces));
    if (slotCount > placesInTwoRows) {
        engine::logWarning("\"number_total\" is {}: the places beyond the first {} lengthen the lower row", slotCount,
                           placesInTwoRows);
    }
    std::vector<Word> words;
    for (const Json& entry : needArray(setup.config, "games")) {
        const Json word = entry["word"];
        const std::string id = word.getRawString("", "text");
        std::optional<DataAdapter> item = exactItemOrSkip(setup, id);
        if (!item) continue;
        Word& added = words.emplace_back(
            Word{std::move(*item), kit::readInt(word, 0, "number_fish"), readTrueOnlyMode(word, "is_text")});
        // onDrop gives each caught fish a place of its own, so a word must not ask for more fish
        // than there are places.
        math::requireSetup(added.fish >= 1 && added.fish <= slotCount,
                           fmt::format("\"number_fish\" of \"{}\" must be 1 to \"number_total\"", id));
        // A word is shown either as text or as a picture, and only the one in use has to be there.
        math::requireSetup(added.asText ? !added.item.text.empty() : !added.item.path.empty(),
                           fmt::format("the word \"{}\" has nothing to show", id));
    }
    math::requireSetup(!words.empty(), "no word of \"games\" names an item");
    return words;
}

// _questions and _slotCount are declared ahead of _words and so are set first; readWords needs
// both.
FishingShip::FishingShip(const GameSetup& setup)
    : _questions(kit::readInt(setup.config, 0, "number_game")),
      _slotCount(kit::readInt(setup.config, 0, "number_total")),
      _words(readWords(setup, _questions, _slotCount)) {
    // More than five places make two rows, with smaller shadows. A caught fish takes its final
    // size from this scale too.
    _slotScale = _slotCount > 5 ? 0.35f : 0.5f;
    needLayout("csb/game/FishingShip/FishingShip.csb");
    _root = need("root_layout");
    _water = need("water");
}

void FishingShip::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("music_fishing"));
    // The count runs from here on; showQuestion reads it as a measure of how long the last boat
    // took, and then resets it.
    _frameCount.everyStep([this](float) { ++_frames; });
    after(2, [this] {
        GAFWrapper* left = addAnimation(*need("cay_1"), "gaf/fishingship/cay/cay.gaf", {});
        left->setAnchorPoint({-0.2f, 0});
        left->setScale(0.8f);
        left->play(true);
        GAFWrapper* right = addAnimation(*need("cay_2"), "gaf/fishingship/cay/cay.gaf", {});
        // Mirrored about its left edge, it stands at the right edge of the screen.
        right->setAnchorPoint({0, 0});
        right->setScale(-0.5f, 0.5f);
        right->play(true);
        // So many boats come, each for one of the words, drawn at random.
        shuffleList(_words.all());
        if (_questions >= 1) _words.playOnly(_questions);
        showGameName();
    });
    _guide.every({.interval = 7, .times = 99, .firstAfter = 12}, [this] { showGuide(); });
}

void FishingShip::showGameName() {
    showTitleCard(*this, "games/fishingship/game_name.png", {assets.sound("gameName")}, [this] { showQuestion(); });
}

// Sets up a boat from scratch: the counters restart, and the layer, sign, splash and fish timer
// begin anew. The old ones have to be on their way out by then, because the members that point to
// them are overwritten here. Restarting _created also names the first fish item_0 again, which
// showGuide looks for.
void FishingShip::showQuestion() {
    _inBoat = 0;
    _created = 0;
    _slots.clear();
    // The level starts at 2 and stays within 0 to 3. A quick boat raises it by one and a slow one
    // lowers it by one, but a long opening before the first boat does not lower it.
    if (_frames >= 1 && _frames < quickQuestionFrames) {
        _level = std::min(_level + 1, 3);
    } else if (_level > 0 && !_first) {
        --_level;
    }
    _frames = 0;
    _speed = speedOf(_level);

    const Size window = visibleSize();
    _layer = _root->add<Node>();
    _layer->setZ(2);
    // The layer starts beyond the right edge and carries the boat, its places and the drop box, so
    // that they come in and sail off as one.
    _layer->setPosition({window.width + 400, 0.5f * window.height});
    _dropZone = addAnimation(*_layer, "gaf/fishingship/drop_zone/drop_zone.gaf", {20, 10}, 3);
    _dropZone->setVisible(false);
    _boat = addAnimation(*_layer, "gaf/fishingship/boat2/boat2.gaf", {}, 0);
    _boat->playSequence("idle", true);
    _boat->setScale(0.85f);
    // This box, not the outline of the boat, decides in onDrop whether a fish is in the boat.
    auto* box = _layer->add<Layout>(Size{800, 300});
    box->setAnchorPoint(anchor::center);
    box->setName("box_layout");
    addSlots();
    // The boat waits for its fish once it has come in.
    _layer->run(sequence(easeBackOut(moveTo(1.5f, window.center())), call([this] { setWaitingForChild(true); })));
    playSound(assets.sound("boat_show_up"));
    addPanel();

    _splash = addAnimation(*_water, "gaf/fishingship/splash/splash.gaf", {0, _water->getHeight()});
    _splash->setName("splash");
    // Fish come every 1.6 seconds at level 0 and every second at level 3, so a higher level brings
    // both faster and more frequent fish.
    _fishes.every({.interval = 1.6f - 0.2f * _level, .times = 999, .firstAfter = 2}, [this] { addFish(); });
    const Word& word = _words.current();
    // The exchange clears the flag as it reads it, so the instruction is spoken with the first
    // boat alone.
    if (std::exchange(_first, false)) {
        speak({assets.sound("instruction"), word.item.audio}, *this);
    } else {
        after(1, [this] { speak({_words.current().item.audio}, *this); });
    }
}

void FishingShip::addSlots() {
    const int n = _slotCount;
    for (int i = 0; i < n; ++i) {
        // Up to five in a row, each row centred on the hull so that every place lies in the boat.
        const bool lower = i >= slotsInRow;
        // With 7 places the upper row has 5 and the lower 2. Place 5 then gets column 0 - 0.5 =
        // -0.5, so x = -55, and place 6 gets x = 55.
        const int inRow = lower ? n - slotsInRow : std::min(n, slotsInRow);
        const float column = static_cast<float>(lower ? i - slotsInRow : i) - static_cast<float>(inRow - 1) / 2;
        const Vec2 place = {slotPitch * column, n <= slotsInRow ? -30.f : lower ? -90.f : 10.f};
        ImageView* slot = addPicture(*_layer, "games/fishingship/fish_shadow.png", place, 1);
        slot->setName("place");
        slot->setScale(_slotScale);
        slot->setOpacity(0);
        slot->run(sequence(delayFor(2), fadeTo(0.5f, 200)));
        _slots.push_back(slot);
    }
}

void FishingShip::addPanel() {
    const Size window = visibleSize();
    const Word& word = _words.current();
    auto* panel = _root->add<Layout>(Size{250, 200});
    panel->setName("panel");
    _panel = panel;
    addPicture(*panel, "games/fishingship/1.png", panel->getContentSize().center(), -1);
    panel->setAnchorPoint(anchor::bottomRight);
    panel->setPosition(window.at(0.45f, 0.7f));
    panel->setZ(5);
    // The sign grows out of nothing after one second, and its word fades in half a second after
    // that starts.
    panel->setScale(0);
    Node* shown = nullptr;
    if (word.asText) {
        Label* label = addLabel(*panel, "", 150, panel->getContentSize().center());
        setTextToFit(*label, word.item.text, 150, {300, 240}, 40);
        // Larger than the other words of the game, so that a numeral reads from afar.
        label->setScale(0.7f);
        shown = label;
    } else {
        ImageView* picture = addPicture(*panel, word.item.path, panel->getContentSize().center());
        fitInto(*picture, panel->getContentSize() * 0.8f);
        shown = picture;
    }
    shown->setName("image_phonic");
    shown->setOpacity(0);
    shown->run(sequence(delayFor(1.5f), fadeIn(0.2f)));
    panel->onClick([this] {
        // Ending the last replay first keeps quick taps from playing the word over itself.
        audio::stop(_replay);
        _replay = playSound(_words.current().item.audio);
    });
    // A million swells of two seconds each go on far longer than a game, so in practice the sign
    // moves until completeQuestion removes it.
    panel->run(sequence(delayFor(1), scaleTo(0.5f, 0.8f), call([] { playSound(assets.sound("fish_Show_up")); }),
                        repeat(sequence(scaleTo(1, 1.05f), scaleTo(1, 1)), 1'000'000)));
}

void FishingShip::addFish() {
    const Size window = visibleSize();
    auto* fish = make<Fish>();
    fish->setName(fmt::format("item_{}", _created++));
    // The fish starts well beyond the right edge, at 0.54 or 0.72 of the water's height.
    fish->setPosition({1.5f * window.width, 0.18f * randomInt(3, 4) * _water->getHeight()});
    fish->onPickUp = [this, fish] { onPickUp(*fish); };
    fish->onMove = [this, fish] { onMove(*fish); };
    fish->onDrop = [this, fish] { onDrop(*fish); };
    _water->addChild(fish, 2);
    swim(*fish, _speed, false);
}

// The time follows from the distance left, so a fish that resumes midway keeps its pace: 600
// points at 0.0025 take 1.5 seconds. A diving fish tilts and ends as far below the water's lower
// edge as it was above it. Either way it removes itself at the end of the trip.
void FishingShip::swim(Fish& fish, float secondsPerPoint, bool diving) {
    // The fish leaves by the left edge, wholly.
    const float x = -fish.getWidth();
    const float seconds = (fish.getX() - x) * secondsPerPoint;
    fish.run(
        sequence(spawn(moveTo(seconds, {x, diving ? -fish.getY() : fish.getY()}), rotateTo(seconds, diving ? -15 : 0)),
                 removeSelf()));
}

// Brings a fish back to the height y and lets it swim on from there; onDrop and the guide both end
// this way. The fall covers 800 points a second, so 400 points take half a second. The scale
// returns to 1, which undoes the growth from onMove.
void FishingShip::dropBack(Fish& fish, float y, bool diving) {
    fish.stopAllActions();
    fish.setZ(-1);
    const float startY = fish.getY();
    const float seconds = std::abs(startY - y) / 800;
    // Only a fish that starts at or above the surface makes a splash; one already under it returns
    // silently.
    const bool fromAbove = startY >= _water->getHeight();
    // A fish let go partly past the window's edge falls back whole inside it, and swims on from there.
    const float half = fish.getWidth() / 2;
    const float x =
        keptWithin(fish.getX(), _water->toLocal({}).x + half, _water->toLocal({visibleSize().width, 0}).x - half);
    // moveApart has to wait until the fall is over, because it compares the place where the fish
    // came down with those of its neighbours.
    fish.run(sequence(spawn(easeBackOut(moveTo(seconds, {x, y})), scaleTo(0.2f, 1), call([this, fromAbove, seconds, x] {
                                if (!fromAbove) return;
                                playSound(assets.sound("fall"));
                                _splash->setX(x);
                                _splash->play();
                                after(0.2f * seconds, [] { playSound(assets.sound("water_splash2")); });
                            })),
                      call([this, diving, y, &fish] { moveApart(fish, y, diving); })));
}

void FishingShip::moveApart(Fish& fish, float y, bool diving) {
    // A fish that comes back among others hops clear of each one that it would cover; a diving one only pauses.
    constexpr float near = 100;
    const float hop = diving ? 0 : 150;
    std::vector<Action> steps;
    float x = fish.getX();
    for (const Ref<Node>& child : _water->getChildren()) {
        const auto* other = dynamic_cast<const Fish*>(child.get());
        if (!other || other == &fish || other->getPosition() == fish.getPosition()) continue;
        if (other->getPosition().distanceTo(fish.getPosition()) >= near) continue;
        // The hops add up, and each direction is judged from where the fish came down: two
        // neighbours to its right take it to x - 150 and then to x - 300.
        x += fish.getX() < other->getX() ? -hop : hop;
        steps.push_back(easeBounceOut(moveTo(0.1f, {x, y})));
    }
    // Swimming on must be the last step, since it starts from wherever the hops have ended. At
    // 0.0015 seconds per point a diving fish is faster than a swimmer of the highest level.
    steps.push_back(call([this, diving, &fish] { swim(fish, diving ? 0.0015f : _speed, diving); }));
    fish.run(sequence(std::move(steps)));
}

std::optional<Move> FishingShip::nextMove() const {
    // An action running on the layer means that the boat is still coming in or already leaving, so
    // its box has no settled place to aim at.
    if (!isWaitingForChild() || !_layer || _layer->getActionCount() > 0) return std::nullopt;
    const Node* box = _layer->find("box_layout");
    // From the top down, the fish last let go first.
    for (const Ref<Node>& child : _water->getChildren() | std::views::reverse) {
        const auto* fish = dynamic_cast<const Fish*>(child.get());
        if (!fish || !fish->isVisibleInTree() || !fish->isResting()) continue;
        const Vec2 middle = fish->getWorldPosition();
        if (middle.x < 100 || middle.x > visibleSize().width - 100) continue;
        return Move::dragFrom(middle, box->getWorldBox().center());
    }
    return std::nullopt;
}

// The first pick-up ends the guide for the whole game, not just for this boat: the timer is
// cancelled, and the flag turns away later calls.
void FishingShip::onPickUp(Fish& fish) {
    hideTapGuideGame();
    _guide.cancel();
    _guided = true;
    _dropZone->setVisible(true);
    _dropZone->play(true);
    // An unfinished swim would pull the fish away from the finger and, at its end, remove it.
    fish.stopAllActions();
    playSound(assets.sound("drag_fish"));
}

// Enlarges the fish once, when its position reaches the surface. The flag keeps further moves from
// doing it again until onDrop clears it.
void FishingShip::onMove(Fish& fish) {
    if (!fish.splashed && fish.getWorldPosition().y >= _water->getWorldBox().maxY()) {
        fish.setScale(1.6f);
        fish.splashed = true;
    }
}

// In the boat, a fish takes the next place in order. Elsewhere it goes back: let go above the
// surface, it falls in first and then dives; let go in the water, it dives at once.
void FishingShip::onDrop(Fish& fish) {
    const bool inBoat = _layer->need("box_layout")->getWorldBox().contains(fish.getWorldPosition());
    // This comes before the fish is counted, because _slots has no entry beyond the last place.
    if (inBoat && _inBoat >= _slotCount) return fish.stayPut();
    _dropZone->setVisible(false);
    _dropZone->pauseAnimation();
    if (inBoat) {
        const int slot = _inBoat++;
        // From here on the fish belongs to the boat: it sails off with it, and completeQuestion,
        // which clears only the water, leaves it in place.
        fish.reparent(_layer, 5);
        fish.lockMotion = [](Vec2 goal) { return moveTo(0.1f, goal); };
        fish.setScale(1.6f);
        fish.lockAt(_slots[slot]->getWorldPosition(), [this, &fish] {
            // The fish settles at twice the scale of its shadow: for places at 0.35 it goes to
            // 0.63 and then to 0.7.
            fish.run(sequence(scaleTo(0.1f, 1.8f * _slotScale), scaleTo(0.1f, 2 * _slotScale)));
        });
        playSound(assets.sound("drop"));
        playOnce(*_layer, sparkleAnimation, _slots[slot]->getPosition(), 4);
        // Testing for equality is enough, as the count grows by one at a time and the wanted
        // number is at least 1.
        if (_inBoat == _words.current().fish) return completeQuestion();
        playThenLoop(*_boat, "win", "idle");
        playSound(assets.sound("voice"));
        return;
    }
    fish.stayPut();
    _boat->playSequence("wrong");
    _boat->after(1, [boat = _boat] { boat->playSequence("idle", true); });
    if (fish.getY() > _water->getHeight()) {
        // Once cleared, the flag lets the next lift enlarge the fish again.
        fish.splashed = false;
        dropBack(fish, 0.15f * randomInt(3, 4) * _water->getHeight(), true);
    } else {
        swim(fish, _speed, true);
    }
}

void FishingShip::completeQuestion() {
    setWaitingForChild(false);
    _fishes.cancel();
    // The loop goes over a copy, because each removal changes the water's own list of children.
    for (Node* child : std::vector(_water->getChildren())) {
        if (dynamic_cast<Fish*>(child)) child->removeFromParent();
    }
    playSound(assets.sound("complete"));
    playThenLoop(*_boat, "win_talk", "idle");
    playSound(assets.sound(fmt::format("Compliment_{}", randomInt(0, 3))));
    Node* layer = _layer;
    Node* panel = _panel;
    // The boat needs 1.5 + 0.5 + 1.5 = 3.5 seconds from the last fish until it is past the left
    // edge, which is just when the next one is made.
    after(1.5f, [layer, panel] {
        playSound(assets.sound("boat_show_up"));
        panel->run(sequence(scaleTo(0.5f, 0), removeSelf()));
        layer->run(sequence(delayFor(0.5f), moveTo(1.5f, {-visibleSize().width, layer->getY()}), removeSelf()));
    });
    after(3.5f, [this] {
        _splash->removeFromParent();
        if (!_words.advance()) return onFinishGame();
        showQuestion();
    });
}

// Acts out the drag with a real fish, the first one of the present boat. Nothing happens once the
// child has picked up a fish, or while that first fish is gone, not at rest or already showing the
// way.
void FishingShip::showGuide() {
    auto* fish = _water->find<Fish>("item_0");
    if (_guided || !fish || fish->find("guide_layout") || !fish->isResting()) return;
    const Vec2 start = fish->getPosition();
    Node* guide = fish->add<Node>();
    guide->setName("guide_layout");
    guide->setZ(1900);
    addAnimation(*guide, dragHandAnimation, fish->getContentSize().at(0.3f, 0.3f), 1'900'000)->play(true);
    // Touch stays off during the trip, so that the child cannot grab the fish while it is being
    // moved; it is back on before the fish drops into the water.
    fish->setTouchEnabled(false);
    fish->stopAllActions();
    fish->run(sequence(moveTo(0.8f, _water->toLocal(_layer->getWorldPosition())), delayFor(0.3f),
                       call([this, fish, guide, start] {
                           guide->removeFromParent();
                           fish->setTouchEnabled(true);
                           dropBack(*fish, start.y, false);
                       })));
}

void FishingShip::onFinishGame() {
    onClosedGame(true);
}
