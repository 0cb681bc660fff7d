/*
 * Runs the bubble game on timers and taps. A fast timer sends up a group whenever the water is
 * clear, and a pop may send up another at once; bubbles come from a pool and go back to it after
 * bursting or rising out of the window. Pops are counted until the configured number is reached,
 * then no more groups are pushed. From there awaitStarBubble and onBubbleTapped take turns, one
 * star at a time, until no star item is left and the game finishes.
 */
#include "games/choice/bubbles/WdBubbleBoom.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "games/framework/GameOptions.h"
#include "games/framework/ItemSets.h"
#include "games/framework/Overlays.h"
#include "games/framework/Sounds.h"
#include "games/framework/WhileAlive.h"

using namespace engine;
using namespace commongames;

namespace {

/// Where a rising bubble pauses, in shares of the window, and the mouth of the sponge that it leaves by.
struct Region {
    Vec2 place;
    float mouthOffset;
    float mouthHeight;
};
// The order matters: launch takes the first free region, so a lone bubble pauses low in the
// middle, and the star leaves by the mouth of the second. There must be as many as mostBubbles and
// as _regionIsBusy has flags, since all share one index.
constexpr Region regions[] = {
    {{0.5, 0.35}, 20, 0.2f},  {{0.75, 0.35}, 70, 0.15f}, {{0.25, 0.35}, -50, 0.15f},
    {{0.625, 0.6}, 20, 0.2f}, {{0.375, 0.6}, 20, 0.2f},
};

constexpr int mostBubbles = 5;
// The timings in pushBubbles shrink with the combo and are made for six at most: 0.2 - 0.03 * 6
// leaves 0.02 seconds, while seven would give a negative time.
constexpr int highestCombo = 6;
/// It is pending for as long as a pop would continue the combo.

std::string sound(std::string_view name) {
    return fmt::format("sounds/wdbubbleboom/wdbubbleboom_{}.mp3", name);
}

Vec2 mouthOf(const Region& region) {
    return visibleSize().at(0.5f, region.mouthHeight) + Vec2{region.mouthOffset, 0};
}

}  // namespace

WdBubbleBoom::WdBubbleBoom(const GameSetup& setup)
    : _popsBeforeStars(kit::readInt(setup.config, 0, {"game_config", "max_bubble_push"})),
      _showText(readTrueOnlyMode(setup.config, {"game_config", "show_text"})),
      _showImage(readTrueOnlyMode(setup.config, {"game_config", "show_image"}, true)),
      _selfPlay(setup.selfPlay) {
    // With zero, the count of pops would never equal it after a pop, and neither groups nor stars
    // would come.
    math::requireSetup(_popsBeforeStars >= 1, "\"max_bubble_push\" must be at least 1");
    readItems(setup);
    needLayout("csb/game/WdBubbleBoom/WdBubbleBoom.csb");
    _water = need("layout_root");
    addScenery();
}

void WdBubbleBoom::readItems(const GameSetup& setup) {
    _items = pickOne(needItemSets(setup, "game", "image_id"));
    for (const DataAdapter& item : _items) {
        // The first item with a given plural text stands for all that share it: the texts a, b, a
        // and an empty one give two star items, and b is shown first, as they are taken from the
        // back.
        const bool isNew = std::ranges::count(_starItems, item.pluralText, &DataAdapter::pluralText) == 0;
        if (isNew && !item.pluralText.empty()) _starItems.push_back(item);
    }
    shuffleList(_items);
}

void WdBubbleBoom::addScenery() {
    const Size window = visibleSize();
    Node& back = *need("layout_bg");
    Node& sand = *need("layout_sand");
    addAnimation(back, bubbleBoomAnimation("seaweedleft"), window.at(0.1f, 0.3f), 1)->play(true);
    addAnimation(back, bubbleBoomAnimation("seaweedright"), window.at(0.8f, 0.32f), 1)->play(true);
    _sponge = addAnimation(sand, bubbleBoomAnimation("sponge"), window.at(0.5f, 0.3f), 1);
    addAnimation(sand, bubbleBoomAnimation("crab"), window.at(0.75f, 0.16f), 1)->play(true);
}

void WdBubbleBoom::onEnter() {
    TWGameBase::onEnter();
    playMusic(sound("bgm"));
    // Checked ten times a second, so that a new group follows soon after the last bubble has burst
    // or left, even if the child pops nothing.
    _pushing.every({.interval = 0.1f, .firstAfter = 5}, [this] {
        if (_pops < _popsBeforeStars && isWaterClear()) pushBubbles(randomInt(_smallestGroup, _largestGroup));
    });
    _smallBubbles.every({.interval = 3, .firstAfter = 0}, [this] { releaseSmallBubbles(); });
    showIntro();
}

void WdBubbleBoom::showIntro() {
    TouchShield* shield = TouchShield::addTo(*this);
    playSound(sound("intro"));
    playSound(sound("tap_the_bubbles"));
    playThenLoop(*_sponge, "action", "idle");
    playOnce(*need("layout_sand"), "gaf/wdbubbleboom/wd_bubbleboom_intro/Bubbleboom_intro.gaf", visibleSize().center(),
             2, [this, shield] {
                 // In self-play the shield stays, so touches do not interfere; autoPlay calls the
                 // tap handler directly.
                 if (_selfPlay) return autoPlay();
                 shield->removeFromParent();
                 setWaitingForChild(true);
             });
}

void WdBubbleBoom::releaseSmallBubbles() {
    for (int left = randomInt(3, 7); left > 0; --left) {
        const Vec2 start = visibleSize().at(randomFloat(0.1f, 0.9f), 0);
        ImageView* bubble = addPicture(*need("layout_bg"), Bubble::drawPicture(randomBool()), start, 2);
        const int side = 10 * randomInt(2, 5);
        bubble->setFixedSize({side, side});
        const float seconds = randomFloat(2, 4);
        // The distance grows with the time, so the speed alone is random: two seconds at 100 a
        // second make a rise of 200.
        const Vec2 rise{0, seconds * randomInt(75, 225)};
        bubble->run(sequence(spawn(moveBy(seconds, rise), scaleTo(seconds, 0.3f)), removeSelf()));
    }
}

std::vector<WdBubbleBoom_Item*> WdBubbleBoom::getWholeBubbles() const {
    std::vector<Bubble*> whole;
    for (Node* child : _water->getChildren()) {
        // The water may have other children, and a burst bubble stays among them until it is
        // released, so both are passed over.
        if (auto* bubble = dynamic_cast<Bubble*>(child); bubble && !bubble->isBoomed()) whole.push_back(bubble);
    }
    return whole;
}

WdBubbleBoom_Item* WdBubbleBoom::findBubbleBelow(float y) const {
    for (Bubble* bubble : getWholeBubbles()) {
        if (bubble->getY() < y) return bubble;
    }
    return nullptr;
}

bool WdBubbleBoom::isWaterClear() const {
    // A bubble counts as gone once its centre reaches the top edge, though its lower half may
    // still be seen.
    return !findBubbleBelow(getHeight());
}

WdBubbleBoom_Item::Content WdBubbleBoom::contentOf(int index, int groupSize) const {
    // If just one of the two options is on, it decides for every bubble. Both or neither give
    // phonic bubbles, with pictures among them later on.
    if (_showImage != _showText) return _showImage ? Bubble::Content::Picture : Bubble::Content::Word;
    // From five pops on, about six in ten are pictures, rounded down: three of five, one of three,
    // none of one.
    return _pops >= 5 && index < groupSize * 6 / 10 ? Bubble::Content::Picture : Bubble::Content::Phonic;
}

std::vector<WdBubbleBoom_Item*> WdBubbleBoom::makeGroup(int size) {
    const int first = randomInt(0, static_cast<int>(_items.size()) - 1);
    std::vector<Bubble*> group;
    for (int i = 0; i < size; ++i) {
        Bubble* bubble = group.emplace_back(_pool.getItem());
        // The items are taken in a run that wraps round at the end, so none is repeated unless the
        // group is larger than the list.
        bubble->fill(_items[(first + i) % _items.size()], contentOf(i, size));
    }
    // contentOf gives the pictures to the first places, so the group is mixed before it is
    // launched.
    shuffleList(group);
    return group;
}

void WdBubbleBoom::pushBubbles(int count) {
    // A call while the sponge is still puffing is dropped, not queued; the timer in onEnter makes
    // up for it when the water is clear.
    if (std::exchange(_spongeIsBusy, true)) return;
    playSound(sound("sponge"));
    playThenOnce(*_sponge, "action", "idle");

    const float riseInSeconds = 0.75f - 0.05f * _combo;
    after((0.2f - 0.03f * _combo) * (count - 1) + riseInSeconds, [this] { _spongeIsBusy = false; });
    // The count runs down, so the bubble launched first leaves last. Three bubbles without a combo
    // leave after 0.6, 0.3 and 0 seconds, and the sponge is free again after 0.2 * 2 + 0.75 =
    // 1.15.
    for (Bubble* bubble : makeGroup(count)) launch(*bubble, (0.3f - 0.035f * _combo) * --count, riseInSeconds);
}

void WdBubbleBoom::launch(Bubble& bubble, float delay, float riseInSeconds) {
    const auto free = std::ranges::find(_regionIsBusy, false);
    // If all regions are taken, bubbles share one at random.
    const auto index = free != _regionIsBusy.end() ? free - _regionIsBusy.begin() : randomInt(0, mostBubbles - 1);
    _regionIsBusy[index] = true;
    // The region stays taken for a second after the bubble has reached it, which gives the bubble
    // time to rise on.
    after(delay + riseInSeconds + 1, [this, index] { _regionIsBusy[index] = false; });

    _water->addChild(&bubble);
    bubble.onClick([this, &bubble] { onBubbleTapped(bubble); });
    bubble.setPosition(mouthOf(regions[index]));
    // It is in the water from now on and keeps it from being clear, but cannot be seen until its
    // delay is over.
    bubble.setScale(0);
    const float riseSpeed = 150.f + 10 * _combo;
    // The last rise covers a whole window height from the pausing place, so it ends above the
    // window, where an unpopped bubble returns to the pool. Without a combo it goes at 150 a
    // second.
    bubble.run(sequence(delayFor(delay),
                        spawn(moveTo(riseInSeconds, visibleSize().at(regions[index].place)), scaleTo(riseInSeconds, 1)),
                        moveBy(getHeight() / riseSpeed, {0, getHeight()}),
                        call([this, &bubble] { _pool.releaseItem(&bubble); })));
}

void WdBubbleBoom::showTapGuideGame(float delay, std::string_view hand) {
    // The name is copied into a string because the repeated guide outlives this call.
    repeatGuide(delay, tapGuideInterval, [this, file = std::string(hand)](Node&) {
        if (Bubble* bubble = findBubbleBelow(0.7f * getHeight())) bubble->showTapGuideGame(file);
    });
}

void WdBubbleBoom::autoPlay() {
    _selfPlayer.every({.interval = 1, .firstAfter = 2}, [this] {
        // A star is whole but disabled while it arrives and while it trembles, and must not be
        // tapped then.
        if (Bubble* bubble = findBubbleBelow(getHeight()); bubble && bubble->isEnabled()) onBubbleTapped(*bubble);
    });
}

void WdBubbleBoom::onBubbleTapped(Bubble& bubble) {
    bubble.hideTapGuideGame();
    // Done first, so that a second tap cannot count the same bubble twice.
    bubble.setEnabled(false);
    if (bubble.isStarBubble()) {
        bubble.tremble();
        // The pop waits for the 0.75 seconds of the trembling. The star may be gone by the time
        // either delay ends, hence whileAlive.
        after(0.75f, whileAlive(bubble, [this](Bubble& bubble) {
                  countPop(bubble);
                  bubble.burst();
              }));
        return after(2, whileAlive(bubble, [this](Bubble& bubble) {
                         bubble.removeFromParent();
                         awaitStarBubble();
                     }));
    }
    countPop(bubble);
    // Bursting stops the bubble's actions, among them the one that would have released it, so the
    // release is done here. It must also come before the move below, which it would otherwise
    // stop.
    bubble.burst([this, &bubble] {
        const Action leave = bubble.isPhonicBubble() ? Action() : moveBy(0.5f, {0, getWidth()});
        bubble.run(sequence(leave, call([this, &bubble] { _pool.releaseItem(&bubble); })));
    });
    // One popped as it rises past the top edge comes down into the window while it bursts, so that what it says is
    // seen whole.
    if (const float over = bubble.getWorldBox().maxY() - getHeight(); over > 0) bubble.run(moveBy(0.15f, {0, -over}));
    // Groups have a single bubble until the first pop. These limits are set after countPop, so a
    // group pushed by that first pop is still of one.
    _smallestGroup = 2;
    _largestGroup = _pops > 5 ? mostBubbles : 3;
}

void WdBubbleBoom::countPop(const Bubble& bubble) {
    // Compared for equality, so that later pops, those of the stars included, do not start the
    // wait again.
    if (++_pops == _popsBeforeStars) awaitStarBubble();
    playSound(sound("boom"));
    playSound(bubble.getVoice());

    // The bubble that is being popped is still among them.
    const int room = mostBubbles - static_cast<int>(getWholeBubbles().size());
    // Two whole bubbles, this one included, leave room for three. Room for at least two keeps the
    // upper limit from falling below _smallestGroup, which is never above two.
    if (room >= 2 && _pops < _popsBeforeStars) pushBubbles(randomInt(_smallestGroup, std::min(_largestGroup, room)));

    // A pop within 1.5 seconds of the last one raises the combo, a later one sets it to 0. At the
    // top it swings between 6 and 5. The group pushed above still uses the combo from before this
    // pop.
    _combo = !_comboWindow.pending() ? 0 : _combo < highestCombo ? _combo + 1 : highestCombo - 1;
    // Nothing happens when the time is up; the timer is only asked whether it is pending.
    _comboWindow.after(1.5f, [] {});
}

void WdBubbleBoom::awaitStarBubble() {
    _starWait.every({.interval = 0.2f, .firstAfter = 0}, [this] {
        if (!isWaterClear()) return;
        // Cancelled before going on, or the next tick would bring another star or finish the game
        // again.
        _starWait.cancel();
        _starItems.empty() ? onFinishGame() : showStarBubble();
    });
}

void WdBubbleBoom::showStarBubble() {
    auto* star = _water->add<Bubble>(true);
    star->fill(_starItems.back(), _showText ? Bubble::Content::Word : Bubble::Content::Picture);
    _starItems.pop_back();
    star->onClick([this, star] { onBubbleTapped(*star); });
    // This must follow fill, which enables the bubble. The star takes taps only after it has
    // arrived.
    star->setEnabled(false);
    star->setPosition(mouthOf(regions[1]));
    star->setScale(0);
    const auto invite = [star] {
        star->setEnabled(true);
        star->hover();
    };
    star->run(sequence(delayFor(1),
                       spawn(easeCubicOut(moveTo(0.75f, visibleSize().at(0.5f, 0.6f))), scaleTo(0.75f, 1.5f)),
                       call(invite)));
}

void WdBubbleBoom::onFinishGame() {
    setWaitingForChild(false);
    // The groups, the small bubbles and the self-play all run on repeating timers that would
    // otherwise go on after the end.
    cancelAllTimers();
    TWGameBase::onFinishGame();
}
