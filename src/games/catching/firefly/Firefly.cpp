/*
 * Lets the child drag fireflies, each with a word, into the basket that shows the word's picture.
 * After the title card buildScene() sets out stars, baskets and one fly per word, and startPlay()
 * lowers the baskets and opens the game. A fly holds one resting point at a time, and wander() now
 * and then sends one to another. Each catch lights a star and empties the fly's slot, which is
 * filled again until every word has had its _perWord flies; the last star ends the game.
 */
#include "games/catching/firefly/Firefly.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "games/catching/firefly/Firefly_Item.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/GameOptions.h"
#include "games/framework/ItemSets.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;

namespace {

// This also bounds the index into _flyCounts, so the two have to change together.
constexpr int mostWords = 4;
constexpr float nearestFlight = 150;
/// Room at either end of the row of baskets for the corner buttons.
constexpr float basketEdge = 110;
/// Room that a basket needs to swing clear of the next.
constexpr float basketPitch = 270;

constexpr AssetFolder assets{"firefly"};

std::string basketName(const DataAdapter& word) {
    return "basket_" + word.text;
}

}  // namespace

Firefly::Firefly(const GameSetup& setup)
    : _isVocab(readTrueOnlyMode(setup.config, "is_vocab")), _perWord(kit::readInt(setup.config, 6, "max_word")) {
    math::requireSetup(_perWord >= 1, "\"max_word\" must be at least 1");
    for (const Json& entry : needArray(setup.config, "data")) {
        if (std::optional<DataAdapter> word = exactItemOrSkip(setup, entry.getRawString("", {"game", "text"}))) {
            _words.push_back(std::move(*word));
        }
    }
    math::requireSetup(!_words.empty(), "no word of \"data\" names an item");
    requirePictures(_words);
    // Baskets are named and looked up by the text of their word, so two equal texts would lead to
    // the same basket.
    for (const DataAdapter& word : _words) {
        math::requireSetup(std::ranges::count(_words, word.text, &DataAdapter::text) == 1,
                           fmt::format("the word \"{}\" is there twice", word.text));
    }
    _wordCount = std::min<int>(mostWords, std::ssize(_words));
    needLayout("csb/game/FireFly/FireFly.csb");
    _rootPanel = need("root_panel");
    _flyArea = need("area_51");
    _flyArea->setVisible(false);
    // Points are numbered from 0 without a gap; reading stops at the first number that is not
    // found.
    for (int i = 0; Node* point = _flyArea->find(fmt::format("Panel_{}", i)); ++i)
        _points.push_back({point->getPosition()});
    // Each fly holds at most one point, so one more point than flies leaves somewhere to go even
    // when all of them are resting.
    math::requireSetup(std::ssize(_points) > _wordCount, "the fireflies need a free resting point");
}

void Firefly::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("bgm"));
    after(2, [this] { showGameName(); });
}

void Firefly::showGameName() {
    showTitleCard(*this, "games/firefly/game_name.png", {assets.sound("game_name")}, [this] {
        playSound(assets.sound("instruction"));
        buildScene();
    });
}

void Firefly::buildScene() {
    const Size window = visibleSize();
    _flyArea->setVisible(true);
    need("weed")->run(
        forever(sequence(easeOut(skewTo(1, {10, 0}), 2), skewTo(2, {-15, 0}), easeOut(skewTo(1, {0, 0}), 1))));
    addStars();
    addAnimation(*_rootPanel, "gaf/firefly/domdom_bg/domdom_bg.gaf", window.at(0.15f, 0.15f))->play(true);
    GAFWrapper* glow = addAnimation(*_rootPanel, "gaf/firefly/domdom_bg/domdom_bg.gaf", window.at(0.9f, 0.2f));
    glow->setScaleX(-1);
    glow->play(true);
    // This must come before baskets and flies are made, as both use the first _wordCount words.
    // With more than four words it also decides which of them are played.
    shuffleList(_words);
    addBaskets();
    for (int i = 0; i < _wordCount; ++i) _flies.push_back(addFly(i, i));
    shareWordSize();

    // The centre anchor makes the opening zoom, from 2.5 down to 1, close in on the middle of the
    // window.
    _rootPanel->setAnchorPoint(anchor::center);
    _rootPanel->setPosition(window.center());
    _rootPanel->setScale(2.5f);
    _rootPanel->run(sequence(scaleTo(1, 1), call([this] { startPlay(); })));
}

void Firefly::addStars() {
    const Size window = visibleSize();
    // One star for each catch: 6 flies for each of 4 words make 24 stars, which divide the row
    // into 25 equal steps.
    const int count = _perWord * _wordCount;
    for (int i = 1; i <= count; ++i) {
        Node* star = _rootPanel->add<Node>();
        star->setZ(100);
        // Between the corner buttons, as the baskets are.
        const float across = window.width - 2 * basketEdge;
        star->setPosition({basketEdge + across / static_cast<float>(count + 1) * i, window.height - 50});
        addPicture(*star, "games/firefly/6.png", {})->setName("star_shadow");
        addPicture(*star, "games/firefly/7.png", {})->setName("starlight");
        star->need("starlight")->setOpacity(0);
        _stars.push_back(star);
    }
}

void Firefly::addBaskets() {
    const Size window = visibleSize();
    for (int i = 0; i < _wordCount; ++i) {
        const DataAdapter& word = _words[i];
        auto* basket = _rootPanel->add<Layout>(Size{300, 500});
        basket->setZ(1);
        basket->setName(basketName(word));
        basket->setAnchorPoint(anchor::top);
        // Spread between the corner buttons, which would cover the baskets at either end.
        const float across = (window.width - 2 * basketEdge) / static_cast<float>(_wordCount);
        // Each basket stands in the middle of its share of the row. It waits above the window
        // until startPlay() lowers it by 450.
        basket->setPosition({basketEdge + across * (i + 0.5f), randomFloat(1.68f, 1.70f) * window.height});
        // Swinging side by side, with room between them.
        _basketScale = std::min(1.f, across / basketPitch);
        basket->setScale(_basketScale);
        basket->onClick([word] { playSound(word.audio); });
        const Vec2 middle = basket->getContentSize().center();
        ImageView* pot = addPicture(*basket, "games/firefly/2.png", middle);
        pot->setName("basket");
        pot->setScale(0.8f);
        ImageView* picture = addPicture(*pot, word.path, pot->getContentSize().at(0.5f, 0.25f));
        fitInto(*picture, {185, 160});
        // In front of the pot, which it lights.
        ImageView* light = addPicture(*basket, "games/firefly/3.png", middle);
        light->setName("light");
        light->setOpacity(0);
        light->setScale(0.8f);
        GAFWrapper* smoke = addAnimation(*basket, "gaf/firefly/effect/effect.gaf", middle);
        smoke->setName("smoky");
        smoke->setScale(0.8f);
        smoke->setVisible(false);
        _baskets.push_back(basket);
    }
}

void Firefly::startPlay() {
    speak({assets.sound("bowls")}, *this, [this] {
        _wings = _flyArea->add<LoopedSound>(assets.sound("wing"));
        playSound(assets.sound("intro_question"));
        showGuide();
        setWaitingForChild(true);
        after(1, [this] { wander(); });
    });
    for (Node* basket : _baskets) {
        // A swing of 0 is drawn again, so that no basket hangs still.
        int swing = 0;
        while (swing == 0) swing = randomInt(-5, 5);
        const float t = randomFloat(0.8f, 1.0f);
        // The drop and the endless swing run side by side as two actions; nextMove() tells by
        // their count whether a basket has settled.
        basket->run(easeOut(moveBy(0.8f, {0, -450}), static_cast<float>(randomInt(2, 5))));
        basket->run(forever(sequence(rotateTo(t, swing), rotateTo(2 * t, -swing), rotateTo(t, 0))));
    }
    _rootPanel->run(forever(sequence(scaleTo(5, 1.05f), scaleTo(5, 1))));
}

Firefly_Item* Firefly::addFly(int slot, int wordIndex) {
    // This counts the flies sent out for a word, not those caught; nextWordIndex() and the light
    // in catchFly() both go by it.
    ++_flyCounts[std::min(wordIndex, mostWords - 1)];
    auto* fly = make<Fly>(_words[wordIndex], slot, wordIndex);
    fly->onPickUp = [this, fly] { onPickUp(*fly); };
    fly->onDrop = [this, fly] { onDrop(*fly); };
    const Size area = _flyArea->getContentSize();
    // A fly starts outside the area, beyond the left or the right edge depending on which way it
    // faces, and its first flight brings it in.
    const float x = fly->isFacingLeft() ? -randomFloat(0.2f, 0.4f) * area.width : randomFloat(1.2f, 1.4f) * area.width;
    fly->setPosition({x, randomFloat(-0.4f, 0.4f) * area.height});
    _flyArea->addChild(fly, slot + 10);
    flyOn(*fly, false);
    return fly;
}

bool Firefly::flyOn(Fly& fly, bool paced) {
    if (!fly.isPlaying()) return false;
    std::vector<int> free;
    std::vector<int> far;
    for (int i = 0; i < std::ssize(_points); ++i) {
        // The fly's own point is taken too, so it is never sent to where it already rests.
        if (_points[i].taken) continue;
        free.push_back(i);
        if (_points[i].place.distanceTo(fly.getPosition()) >= nearestFlight) far.push_back(i);
    }
    if (free.empty()) return false;
    // Points at least 150 away are preferred; a nearer one is used only if no other is free.
    const int point = pickOne(far.empty() ? free : far);
    const float distance = _points[point].place.distanceTo(fly.getPosition());
    // A paced flight takes longer the farther it goes: 340 at 170 is 2 s, 920 at 230 is 4 s.
    // Entering flies and those flying back after a drop take 1.5 s over any distance.
    const float seconds = !paced ? 1.5f : distance / (distance > 700 ? 230.f : 170.f);
    fly.flyTo(_points[point].place, seconds);
    // The old point is given up only now that a new one is found; had none been free, the fly
    // would have kept its place.
    if (fly.point >= 0) _points[fly.point].taken = false;
    _points[point].taken = true;
    fly.point = point;
    return true;
}

void Firefly::wander() {
    _wander.every(3, [this] {
        // An empty slot or a fly in the air may be picked, and then nothing moves until the next
        // turn, 3 s later.
        Fly* fly = _flies.empty() ? nullptr : pickOne(_flies);
        if (fly && fly->isResting()) flyOn(*fly, true);
    });
}

void Firefly::showGuide() {
    if (_touched || _flies.empty() || !_flies.front()) return;
    Fly& fly = *_flies[randomInt(0, std::min(3, static_cast<int>(_flies.size())) - 1)];
    Node& basket = *_rootPanel->need(basketName(fly.getWord()));
    const Vec2 from = fly.getWorldPosition();
    // Baskets are anchored at the top, so the hand has to aim 300 lower to end on the pot.
    const Vec2 to = basket.getWorldPosition() - Vec2{0, 300};
    _guide = add<Node>();
    _guide->setZ(overlayZ + 1);
    GAFWrapper* hand = addAnimation(*_guide, tapHandAnimation, from);
    hand->play(false, [hand, to] {
        hand->run(
            sequence(moveTo(0.8f, to), call([hand] { hand->play(false, [hand] { hand->removeFromParent(); }); })));
    });
}

std::optional<Move> Firefly::nextMove() const {
    if (isClosed() || !_flyArea) return std::nullopt;
    // From the top down.
    for (const Ref<Node>& child : _flyArea->getChildren() | std::views::reverse) {
        const auto* fly = dynamic_cast<const Fly*>(child.get());
        // A fly in the air is passed over, as the drag would start from a place it has already
        // left.
        if (!fly || !fly->isVisibleInTree() || !fly->isResting() || !fly->isPlaying()) continue;
        const Node* basket = _rootPanel->find(basketName(fly->getWord()));
        // A basket swings for ever; one that does more is still coming down or bouncing.
        if (!basket || basket->getActionCount() > 1) continue;
        return Move::dragFrom(fly->getWorldPosition(), basket->getWorldBox().center());
    }
    return std::nullopt;
}

void Firefly::onPickUp(Fly& fly) {
    _touched = true;
    if (_guide) std::exchange(_guide, nullptr)->removeFromParent();
    fly.pulse();
    // The point is free for others at once. Setting it to -1 matters: otherwise the next flyOn()
    // would free the old point again, though another fly may rest there by then.
    if (fly.point >= 0) _points[std::exchange(fly.point, -1)].taken = false;
    // The callback holds its own copy of the word, so it needs nothing from the fly when the
    // prompt is over.
    const DataAdapter word = fly.getWord();
    speak({assets.sound("drag")}, *this, [this, word] {
        if (_isVocab) playSound(word.pluralAudio);
    });
    _wander.cancel();
}

void Firefly::onDrop(Fly& fly) {
    fly.stopAllActions();
    fly.run(scaleTo(0.2f, 1));
    Node& basket = *_rootPanel->need(basketName(fly.getWord()));
    const Vec2 touch = fly.getWorldPosition();
    // The fly's own basket is tried first, so it wins where two boxes overlap. A drop on another
    // basket is a wrong answer; a drop beside them all is no answer, and the fly just flies off.
    if (basket.getWorldBox().contains(touch)) {
        catchFly(fly, basket);
    } else {
        for (Node* each : _baskets) {
            if (!each->getWorldBox().contains(touch)) continue;
            _answers.answer(false);
            fly.showWrong();
        }
        flyOn(fly, false);
    }
    wander();
}

void Firefly::catchFly(Fly& fly, Node& basket) {
    // The mouth lies 0.4 of the height below the top, 200 for a basket of 500, and is turned into
    // the fly area's coordinates, in which the fly moves.
    const Vec2 mouth = _flyArea->toLocal(basket.getWorldPosition() - Vec2{0, 0.4f * basket.getHeight()});
    _answers.answer(true, fly.getWord().audio);
    fly.catchInto(mouth);
    basket.stopAllActions();
    basket.run(sequence(easeBounceOut(scaleTo(0.1f, 1.2f * _basketScale)), easeBounceOut(scaleTo(0.1f, _basketScale))));
    _rootPanel->stopAllActions();
    _rootPanel->run(sequence(moveBy(0.1f, {20, 0}), easeInOut(moveBy(0.1f, {-20, 0}), 5)));

    const int count = _flyCounts[std::min(fly.getWordIndex(), mostWords - 1)];
    // The level is shared by all baskets, and the maximum keeps a third fly of one word from
    // lowering what a fourth of another has reached. The light settles at 85 times the level: 170
    // for 2, 255 for 3.
    if (count == 3) _lightLevel = std::max(_lightLevel, 2);
    if (count >= 4) _lightLevel = 3;
    Node& light = *basket.need("light");
    light.stopAllActions();
    light.run(sequence(fadeIn(0.2f), fadeTo(0.5f, 85 * _lightLevel)));
    if (auto* smoke = basket.find<GAFWrapper>("smoky")) {
        smoke->setVisible(true);
        smoke->play();
    }

    // Stars light up from left to right, whichever word was caught. The index stays in range
    // because no more flies are sent out than there are stars.
    Node& star = *_stars[_litStars++]->need("starlight");
    star.run(spawn(fadeIn(0.5f), sequence(scaleTo(0.2f, 1.2f), scaleTo(0.2f, 1))));
    const int slot = fly.getSlot();
    // The slot stays in the list as null until it is filled again, so the other flies keep their
    // numbers; code that walks _flies has to expect this.
    _flies[slot] = nullptr;
    if (_litStars == std::ssize(_stars)) {
        setWaitingForChild(false);
        return after(1, [this] { onFinishGame(); });
    }
    after(0.5f, [this, slot] {
        const int word = nextWordIndex();
        if (word >= 0) _flies[slot] = addFly(slot, word);
        shareWordSize();
    });
}

void Firefly::shareWordSize() {
    // Every word of the game is on a fly from the start, so a fly that comes later takes the size that they share.
    std::vector<Label*> words;
    for (Fly* fly : _flies) {
        if (auto* word = fly ? fly->find<Label>("word") : nullptr) words.push_back(word);
    }
    shareOneSize(words);
}

int Firefly::nextWordIndex() const {
    std::vector<int> candidates;
    for (int i = _wordCount - 1; i >= 0; --i) {
        // Words that have had all their flies drop out. With 4 words and 6 flies each, 4 are sent
        // at the start and 20 follow; after that the result is -1 and emptied slots stay empty.
        if (_flyCounts[std::min(i, mostWords - 1)] < _perWord) candidates.push_back(i);
    }
    return candidates.empty() ? -1 : pickOne(candidates);
}

void Firefly::onFinishGame() {
    if (isClosed()) return;
    if (_wings) std::exchange(_wings, nullptr)->removeFromParent();
    // The list is emptied before the flies are removed, so a later turn of wander() finds none to
    // move.
    for (Fly* fly : std::exchange(_flies, {})) {
        if (fly) fly->removeFromParent();
    }
    onClosedGame(true);
}
