/*
 * Animates the seaside around the islands and stages the celebration of a finished skill. The
 * constructor sets up the boat and the water, greets the child and plans the first sea creature;
 * from then on each creature's timer plans the next. Scrolling reaches the scenery through
 * follow(), which shifts every layer at its own pace to give depth. A celebration zooms the whole
 * view in on the island, runs one long sequence that calls reward() on the way, and leaves the
 * view at its normal size and place.
 */
#include "shell/MainScenery.h"

#include "core/TWDefault.h"
#include "core/kqhelper/Ui.h"
#include "core/media/GAFWrapper.h"
#include "core/media/SequenceAudio.h"
#include "engine/Engine.h"
#include "quiz/content/media/AudioHelper.h"
#include "quiz/content/media/GAFAnimationPool.h"
#include "quiz/content/model/Theme.h"

using namespace engine;

namespace {

/// The trees are nearest, and pass this many times as fast as the islands.
constexpr float treePace = 5;
constexpr std::string_view firstGreetingKey = "key.default.first.time.zumbo.saying";
constexpr const char* hiddenInCelebration[] = {"button_profile", "button_settings", "button_grade", "button_exit"};

Action playSound(const char* file) {
    return call([file] { audio::play(file); });
}

/// Adds the animation, named, where it stays after it has played.
GAFWrapper* addAnimation(Node& parent, std::string_view file, std::string name, Vec2 place, int z) {
    GAFWrapper* animation = GAFWrapper::createGAF(file);
    animation->setName(std::move(name));
    animation->setPosition(place);
    parent.addChild(animation, z);
    return animation;
}

// The setting counts as true until it is first written, so the very first call gives "onboard" and
// clears it, and later calls pick one of four lines at random.
std::string greeting() {
    TWDefault* settings = TWDefault::getInstance();
    if (!settings->getBoolForKey(firstGreetingKey, true)) return fmt::format("intro/Intro_{}", randomInt(1, 4));
    settings->setBoolForKey(firstGreetingKey, false);
    return "onboard";
}

}  // namespace

MainScenery::MainScenery(Node& view)
    : _view(view),
      _mountains(view.need("node_mountain")),
      _sky(view.need("node_sky")),
      _water(view.need("node_water")),
      _trees(view.need("node_tree")),
      _scrollSound(libs::SequenceAudio::create({"common/tap.mp3", "common/boat_slide_slow.mp3"}, "slide")),
      _musicBack(view),
      _creature(*_water) {
    // The boat must be there before the loop below, which reads _boat.
    addBoat();
    addWater();
    // The sea, the sky and the boat move by themselves, and the creatures are sent by the water's timer: on a screen
    // left alone they rest, and a creature already on its way swims on out of sight.
    for (Node* scenery : {_sky, _mountains, _water, _trees, static_cast<Node*>(_boat)}) scenery->setAmbient(true);
    _view.after(0, [] { math::AudioHelper::getInstance()->playMusicHome(); });
    say(greeting());
    planCreature();
}

void MainScenery::addBoat() {
    _boat = GAFWrapper::createGAF("GAFs/ui/zumbo_boat_ok.gaf");
    _boat->setPosition(visibleSize().center() + Vec2{-450, -35});
    _boat->setScale(0.8f);
    _view.need("group_profile")->addChild(_boat);

    // A plain area over the middle of the boat that takes the taps. A tap is ignored while the
    // latest line, the greeting included, is still being spoken, so lines don't overlap.
    auto* mascot = _boat->add<Layout>(Size{300, 300});
    mascot->setName("mascot");
    mascot->setAnchorPoint(anchor::center);
    mascot->setPosition(_boat->getContentSize().center() + Vec2{0, -50});
    mascot->onClick([this] {
        if (audio::getState(_voice) == audio::State::Stopped) say(fmt::format("intro/Idle_{}", randomInt(1, 3)));
    });
}

void MainScenery::addWater() {
    for (int i = 0; i < 3; ++i) {
        GAFWrapper* ripples = GAFWrapper::createGAF("GAFs/ui/main_water/water_movement_bg.gaf");
        ripples->setAnchorPoint(anchor::bottomLeft);
        ripples->setPosition({i * ripples->getWidth(), 0});
        _water->addChild(ripples);
    }
}

void MainScenery::wake() {
    _boat->playSequence("idle", true);
    // The screen lets go of its timers when another screen covers it; the sea fills again when it comes back.
    if (!_creature.pending()) planCreature();
    // The cast is unchecked, so the water may have no children but GAFWrapper ones. The sharks and
    // fish go into "ocean" instead.
    for (Node* ripples : _water->getChildren()) static_cast<GAFWrapper*>(ripples)->play(true);
}

void MainScenery::say(const std::string& line) {
    _voice = math::AudioHelper::getInstance()->playDodEroza(fmt::format("sounds/did_ezeri/{}.mp3", line));
}

// Trees stand five times as far apart as the islands, because their layer moves five times as
// fast. With a spacing of 400 and a window 1000 wide they are at -1000, 1000, 3000 and so on; when
// the second island is reached, the layer is at -2000 and the third tree stands at the right edge,
// where the second one stood at the start. The 1.f makes the subtraction a float one: with size_t
// alone, i = 0 would wrap round to a huge number.
void MainScenery::plantTrees(size_t islands, float spacing) {
    _trees->removeAllChildren();
    for (size_t i = 0; i <= islands; ++i) {
        Node* tree = loadLayout("csb/tree.csb");
        if (!tree) return;
        tree->setPosition({treePace * (i - 1.f) * spacing + visibleSize().width, 0});
        _trees->addChild(tree);
    }
}

// For an offset of 500 the sky moves by 10, the mountains by 50, the water by 100 and the trees by
// 2500.
void MainScenery::follow(float offset) {
    _sky->setX(-offset / 50);
    _mountains->setX(-offset / 10);
    _water->setX(-offset / 5);
    _trees->setX(-offset * treePace);
}

void MainScenery::playScrollSound() {
    _scrollSound->stop();
    _scrollSound->play();
}

// The timer's callback ends by calling this again, so one call keeps creatures coming, 8 to 12
// seconds apart, even when the pool has none to give.
void MainScenery::planCreature() {
    math::Theme::getInstance()->setTheme(math::MathTheme::Island);
    _creature.after(randomFloat(8, 12), [this] {
        const bool isShark = randomBool();
        const float depth = randomFloat(0.3f, 0.65f);
        const float y = visibleSize().height * depth;
        // What is higher on the screen is further away.
        const float scale = 0.3f + 0.7f * (1 - (depth - 0.2f) / 0.35f);
        isShark ? addShark(y, scale) : addFish(y, scale);
        planCreature();
    });
}

// The time grows as the scale shrinks, so distant sharks seem slower. At scale 0.5 in a window
// 1000 wide, one going right covers the 1400 from -200 to 1200 in 1400 / 200 = 7 seconds. A
// negative x scale mirrors the shark for that direction.
void MainScenery::addShark(float y, float scale) {
    Node* shark = GAFAnimationPool::getInstance()->getGAFO("shark", true, true);
    if (!shark) return;
    const float width = visibleSize().width;
    const bool leftwards = randomBool();
    shark->setScale(leftwards ? scale : -scale, scale);
    shark->setPosition({leftwards ? width + 200 : -200, y});
    shark->run(sequence(moveTo((width + 400) / (400 * scale), {leftwards ? -100 : width + 200, y}), removeSelf()));
    _view.need("ocean")->addChild(shark, 2);
}

// Unlike the shark, the fish isn't moved across the screen: it stays at its place for five seconds
// and is then removed.
void MainScenery::addFish(float y, float scale) {
    Node* fish = GAFAnimationPool::getInstance()->getGAFO("fish", false, true);
    if (!fish) return;
    fish->setScale(scale);
    fish->setPosition({visibleSize().width * randomFloat(0.15f, 0.85f), y});
    fish->run(sequence(delayFor(5), removeSelf()));
    _view.need("ocean")->addChild(fish, 2);
}

void MainScenery::celebrate(Rect island, Callback showOff) {
    for (const char* name : hiddenInCelebration) _view.need(name)->setOpacity(0);
    math::AudioHelper::getInstance()->stopMusicHome();

    // Close up, the island lies in the middle of the window, and it still has room for its sign to grow.
    constexpr float closest = 2.3f;
    constexpr float share = 0.8f;
    const Size window = visibleSize();
    const Vec2 focus = island.center();
    // Anchoring the view at the island's centre makes it the fixed point of the zoom, and the
    // position brings it to the middle of the window. In a window of 1000 by 600 with the island
    // at (500, 240), the anchor is (0.5, 0.4). Moving to the focus at scale 1 later puts a
    // window-sized view back exactly where it was.
    _view.setAnchorPoint({focus.x / window.width, focus.y / window.height});
    _view.setPosition(window.center());
    // The tightest limit wins. For an island of 400 by 300 in a window of 1000 by 600 they are
    // 2.3, 2 and 1.6, so the scale is 1.6.
    _view.setScale(
        std::min({closest, share * window.width / island.size.width, share * window.height / island.size.height}));

    auto* shield = make<Layout>(visibleSize());
    shield->setName("overlay_block_touch");
    shield->setTouchEnabled(true);
    _view.addChild(shield, kqhelper::ui::overlayZ);
    addAnimation(_view, "GAFs/ui/firework/phaogiay.gaf", "firework", visibleSize().center(), 100)->play();

    // Lifts the touch shield and brings the buttons back. They were only made transparent, so a
    // fade is enough.
    const auto finish = [this, shield] {
        for (const char* name : hiddenInCelebration) _view.need(name)->run(fadeIn(0.55f));
        shield->removeFromParent();
    };
    // Counted from the start, the island shows off at 0.5 seconds, the coin sounds come at 0.75
    // and 1, the reward at 2, the zoom out lasts from 2 to 3, and touches return at 7. The header
    // promises those seven seconds, so a changed delay here changes that too.
    const Action celebration = sequence(
        delayFor(0.5f), call(std::move(showOff)), delayFor(0.25f), playSound("sounds/progress/coin_collected.mp3"),
        delayFor(0.25f), playSound("sounds/progress/coin_drop.mp3"), delayFor(1), call([this] { reward(); }),
        easeSineInOut(spawn(scaleTo(1, 1), moveTo(1, focus))), delayFor(4), call(finish));
    // Nobody touches it, yet all of it moves, the sea and the boat too, until it ends.
    stage::markInUse(celebration.getDuration());
    _view.run(celebration);
}

// Starts as the view begins to zoom out. The delays of the ten pops add up, so the first comes
// after 0.7 to 0.8 seconds and the last after 2.5 to 3.5. The home music that celebrate() stopped
// comes back here.
void MainScenery::reward() {
    audio::play("sounds/progress/diamond_show.mp3");
    float delay = 0.5f;
    for (int pop = 0; pop < 10; ++pop) {
        delay += randomFloat(0.2f, 0.3f);
        _view.after(delay, [] { audio::play("sounds/tracing/pop2.mp3"); });
    }
    _musicBack.after(0.5f, [this] {
        math::AudioHelper::getInstance()->playMusicHome();
        say("finish_island");
    });
    _boat->playSequence("win", false, [this] { _boat->playSequence("idle", true); });
    for (const int place : {-1, 0, 1}) {
        GAFWrapper* crab =
            addAnimation(_view, "GAFs/ui/crab/crab.gaf", "crab", {visibleSize().width / 2 + 250 * place, 150}, 3);
        // Its dance done, the crab rests as it came.
        crab->play(false, [crab] { crab->reset(); });
    }
}
