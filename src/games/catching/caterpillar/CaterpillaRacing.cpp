/*
 * Runs a race in which the child taps bubbles to feed a caterpillar while the road scrolls by.
 * loadFrame builds a stage, showIntroGame lets the racers run in, and startGame sets the road
 * moving. From then on bg_update moves road tiles that have passed back to the right, until enough
 * bubbles are eaten and it calls onNextStage. The goal then rolls in, onNextGame shows the ending,
 * and either the next stage is loaded or the game finishes. Timers, taps and the closing scenes
 * share _speed, _eaten and _finishing.
 */
#include "games/catching/caterpillar/CaterpillaRacing.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "games/framework/GameOptions.h"
#include "games/framework/ItemSets.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/framework/WhileAlive.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr AssetFolder assets{"caterpillaracing"};
constexpr std::string_view roadPicture = "games/caterpillaracing/road.png";
constexpr float startSpeed = 300;
/// How far the head moves on, and the tail grows, for each bubble.
constexpr float segmentLength = 40;

}  // namespace

namespace caterpillar {

// The count is rounded up: a road 1000 wide gives 2.33 and so three columns, at 140, 480 and 800.
// A road of 300 or less gives none.
std::vector<float> bubbleColumns(float roadWidth) {
    std::vector<float> columns;
    const float count = roadWidth / 300 - 1;
    for (int i = 0; static_cast<float>(i) < count; ++i) {
        columns.push_back((static_cast<float>(i) + 0.5f) * (i == 0 ? 280.f : 320.f));
    }
    return columns;
}

// The ticks are half seconds since the last tap. Five or more slow the race by 30, fewer than four
// speed it up by 30, and exactly four change nothing. Starting from 300, the speed stays between
// 240, reached from 270, and 450.
float paceAfterTap(float speed, int idleTicks) {
    if (idleTicks >= 5 && speed > 250) return speed - 30;
    if (idleTicks < 4 && speed < 450) return speed + 30;
    return speed;
}

}  // namespace caterpillar

namespace {

int readTapGoal(const GameSetup& setup) {
    const int goal = kit::readInt(setup.config, 10, "number_tap", {-9999, 9999});
    if (goal <= 0) {
        engine::logWarning("\"number_tap\" is {}: each race ends as its first stretch of road has passed", goal);
    }
    return goal;
}

CaterpillaData::Game readRace(const GameSetup& setup, const Json& stage) {
    CaterpillaData::Game game;
    const std::vector<Json> entries = needArray(stage, "images");
    for (const Json& entry : entries) {
        const DataAdapter item = setup.needItem(entry.getRawString("", {"item", "img_path"}));
        // The title comes from the first entry alone. Comparing addresses works because the loop
        // goes over references into the same vector.
        if (&entry == &entries.front()) {
            game.titleText = item.pluralText;
            game.titleAudio = item.pluralAudio;
        }
        // A stage may mix words and pictures; each entry needs the one it is shown by, or the
        // setup is refused.
        if (readModeFlag(entry, false, {"item", "is_text"})) {
            math::requireSetup(!item.text.empty(), fmt::format("\"{}\" has no word", item.id));
            game.texts.emplace_back(item.text, item.audio);
        } else {
            math::requireSetup(!item.path.empty(), fmt::format("\"{}\" has no picture", item.id));
            game.pictures.emplace_back(item.path, item.audio);
        }
    }
    return game;
}

}  // namespace

// Reads and checks the whole setup at once, so that bad data fails here. The scene itself is built
// when the game first enters the stage.
CaterpillaRacing::CaterpillaRacing(const GameSetup& setup)
    : _tapGoal(readTapGoal(setup)),
      _stages(Rounds<CaterpillaData::Game>::read(setup.config, "data",
                                                 [&setup](const Json& stage) { return readRace(setup, stage); })) {
    // The road's width sets how many bubbles each stretch of it carries; a race on a road without any never ends.
    const float roadWidth = make<ImageView>(roadPicture)->getWidth();
    math::requireSetup(!caterpillar::bubbleColumns(roadWidth).empty(), "the road has no room for bubbles");
    setContentSize(visibleSize());
    _root = add<Node>();
    _root->setName("root_layout");
}

void CaterpillaRacing::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("music"));
    // Entering again must not build a second scene over the running race.
    if (!std::exchange(_loaded, true)) loadFrame();
}

// Builds a whole stage under _root, which has to be empty, so it serves the first stage and each
// later one alike. The road must stand before gameConfig, which measures it, and gameConfig must
// run before createBubble, which needs the slots.
void CaterpillaRacing::loadFrame() {
    const Size window = visibleSize();
    ImageView* start = addPicture(*_root, assets.picture("start"), window.at(0, 0.5f), 2);
    start->setAnchorPoint(anchor::left);
    start->setName("start");
    _start = start;
    _track = _root->add<Node>();
    _track->setZ(1);
    // The road starts 9 units inside the start picture, so that no gap shows at the seam.
    _track->setPosition({start->getWidth() - 9, 0});
    const auto holder = [&](float y) {
        Node* node = _root->add<Node>();
        node->setZ(2);
        // The holders wait beyond the left edge, from where the intro runs them in.
        node->setPosition(window.at(-0.2f, y));
        return node;
    };
    const auto racer = [](Node& holder, std::string_view file, Vec2 anchor) {
        GAFWrapper* animation = addAnimation(holder, file, {});
        animation->setAnchorPoint(anchor);
        animation->setName("gaf");
        return animation;
    };
    _snailHolder = holder(0.33f);
    _antHolder = holder(0.22f);
    _caterpillarHolder = holder(0.15f);
    _snail = racer(*_snailHolder, assets.animation("Snail/Oc sen bo"), {1, 0});
    _ant = racer(*_antHolder, assets.animation("Ant/Kien chay(1)"), {0.8f, 0});
    _head = racer(*_caterpillarHolder, assets.animation("Head/Dau sau bo 1"), {0.5f, 0.2f});
    for (int i = 0; i < 3; ++i) {
        ImageView* tile = make<ImageView>(roadPicture);
        tile->setAnchorPoint(anchor::left);
        tile->setPosition({tile->getWidth() * static_cast<float>(i), window.height / 2});
        if (i == 0) tile->setName("road");
        // The tiles stand side by side with falling z: 100000, 99999, 99998. Each lies in front of
        // its right neighbour, and so do its bubbles where they reach over the seam.
        _track->addChild(tile, 100000 - i);
    }

    gameConfig();
    createBubble(*_start, 0);
    Node* first = _track->getChildren().front().get();
    createBubble(*first, 1);
    for (Node* tile : {_start, first}) {
        // These bubbles start at nothing and grow when the race begins.
        for (const auto& bubble : tile->getChildren()) bubble->setScale(0);
    }
    showIntroGame();
}

void CaterpillaRacing::gameConfig() {
    _slots.clear();
    _eaten = 0;
    _speed = startSpeed;
    const float height = visibleSize().height;
    // Heights are drawn once per stage, so every stretch of road, the start and the goal carry
    // bubbles at the same places.
    for (const float x : caterpillar::bubbleColumns(_track->find("road")->getWidth())) {
        _slots.push_back({x, height * randomFloat(0.65f, 0.75f)});
    }
}

void CaterpillaRacing::createBubble(Node& tile, float scale) {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const int amplitude = randomInt(10, 15);
        auto* bubble = make<CaterpillaRacing_Item>(_stages.current());
        bubble->setPosition(_slots[i]);
        tile.addChild(bubble, 10);
        bubble->setDelegate(this);
        bubble->setScale(scale);
        bubble->bubbleEffect(static_cast<float>(amplitude), static_cast<int>(i));
        // The intro finds the bubbles again by these names.
        bubble->setName(fmt::format("item_{}", i));
    }
}

void CaterpillaRacing::setRunSound(bool on) {
    // The old sound goes first, so at most one runs. The pointer is cleared with it, and other
    // methods test it before use.
    if (_runSound) std::exchange(_runSound, nullptr)->removeFromParent();
    if (on) _runSound = _root->add<LoopedSound>(assets.sound("run"));
}

// The three racers run in while the flag waits at scale 0 for the spoken intro to end. The
// callback of that speech leads on to the race, so startGame is reached through the flag's actions
// and not through the racers' arrival.
void CaterpillaRacing::showIntroGame() {
    const Size window = visibleSize();
    ImageView* flag = addPicture(*_root, assets.picture("start_flag"), window.at(0.5f, 0.6f), 12);
    flag->setScale(0);
    setRunSound(true);
    _snailHolder->run(moveTo(1.8f, window.at(0.18f, 0.33f)));
    _snail->playSequence("oc_sen_bo", true, [this] { setRunSound(false); });
    _antHolder->run(moveTo(1.5f, window.at(0.18f, 0.22f)));
    playThenLoop(*_ant, "kien_chay_vao", "kien_chuan_bi");
    _caterpillarHolder->run(moveTo(1.6f, window.at(0.18f, 0.15f)));
    playThenLoop(*_head, "Sau_chay", "Sau_chuan_bi");
    speak({assets.sound("intro")}, *flag, [this, flag] {
        flag->run(sequence(easeBounceOut(scaleTo(0.5f, 2)), call([] { playSound(assets.sound("ready_go")); }),
                           delayFor(0.5f), scaleTo(0.5f, 4.5f), call([this] {
                               playSound(assets.sound("start_run"));
                               std::vector<Node*> tiles{_start};
                               for (const auto& tile : _track->getChildren()) tiles.push_back(tile.get());
                               {
                                   for (Node* each : tiles) {
                                       for (std::size_t i = 0; i < _slots.size(); ++i) {
                                           Node* bubble = each->find(fmt::format("item_{}", i));
                                           // Bubbles pop up one after another: the first takes 0.2
                                           // seconds, the second 0.4, the third 0.6.
                                           if (bubble) bubble->run(scaleTo(static_cast<float>(i + 1) * 0.2f, 1));
                                       }
                                   }
                               }
                               startGame();
                           }),
                           removeSelf()));
    });
}

void CaterpillaRacing::startGame() {
    // The child taps bubbles while the race runs, up to the goal.
    setWaitingForChild(true);
    // At first the road and the start picture move at the same fixed speed, so that the seam
    // holds. A start picture 600 wide leaves in 2 seconds at 300.
    _track->run(forever(moveBy(1, {-_speed, 0})));
    _start->run(sequence(moveTo(_start->getWidth() / _speed, {-_start->getWidth(), _start->getY()}), call([this] {
                             _start = nullptr;
                             _roadStep.every(0.5f, [this] {
                                 // Each half second the move is made anew with the present speed,
                                 // so a tap changes the pace within one tick. The move lasts a
                                 // full second, longer than the tick, so the road does not halt in
                                 // between.
                                 _track->stopAllActions();
                                 _track->run(moveBy(1, {-_speed, 0}));
                                 ++_idleTicks;
                             });
                         }),
                         removeSelf()));
    setRunSound(true);
    playThenLoop(*_ant, "Kien_bat_dau_chay", "Kien_chay_mat_vui");
    _antHolder->run(sequence(moveBy(2, {200, 0}), call([this] {
                                 _racers.every(1, [this] {
                                     // The head moves on within its holder with each bubble eaten.
                                     // Once a second the ant and the snail gain on that value when
                                     // they are behind it, and fall back a little when they are
                                     // ahead.
                                     const float head = _head->getX();
                                     _antHolder->run(moveBy(0.5f, {_antHolder->getX() > head ? -10.f : 40.f, 0}));
                                     _snailHolder->run(moveBy(0.5f, {_snailHolder->getX() > head ? -15.f : 5.f, 0}));
                                 });
                             })));
    _head->playSequence("Sau_chay", true);
    _roadCheck.everyStep([this](float) { bg_update(); });
}

void CaterpillaRacing::bg_update() {
    const float width = visibleSize().width;
    // A copy of the list, so that changes to the track cannot disturb the loop.
    const std::vector<Ref<Node>> tiles = _track->getChildren();
    for (const Ref<Node>& tile : tiles) {
        const Rect box = tile->getWorldBox();
        // A tile gets its bubbles shortly before it comes into view. The test for children keeps
        // it from getting a second set on the next step.
        if (box.origin.x > width && box.origin.x < width + 100 && tile->getChildren().empty()) createBubble(*tile, 1);
        if (box.at(1, 0).x >= 0) continue;
        // The goal is checked only when a tile has left the screen, so a child may eat more than
        // the goal before the race ends.
        if (_eaten < _tapGoal) {
            // Three tiles make the loop, so the passed one goes behind the other two. Its z drops
            // by 3, from 100000 to 99997, which keeps it behind the tile at 99998 on its left.
            tile->setX(tile->getX() + 3 * tile->getWidth());
            tile->setZ(tile->getZ() - 3);
            tile->removeAllChildren();
            createBubble(*tile, 1);
            continue;
        }
        // The goal will start 50 units before the left edge of the last tile. With tiles 1000 wide
        // and the passed one at 0, that is 1950 on the track.
        _finish = {tile->getX() + 2 * tile->getWidth() - 50, tile->getY()};
        _roadCheck.cancel();
        _racers.cancel();
        // Leaves at once, with the check cancelled, so the stage ends only once.
        return onNextStage();
    }
}

void CaterpillaRacing::onClickedDelegate(CaterpillaRacing_Item& item) {
    if (_finishing) return;
    ++_eaten;
    // Uses the ticks since the previous tap, so it must come before they are reset.
    _speed = caterpillar::paceAfterTap(_speed, _idleTicks);
    _idleTicks = 0;
    speak({assets.sound("Click"), item.getAudioPath()}, *this);
    Node* child = item.find("child");
    const Vec2 at = child->getWorldPosition();
    // The picture leaves the bubble for _root, so it outlives the bubble and no longer moves with
    // the road. Its world position was read beforehand, for the star effect.
    child->reparent(_root, 9);
    // Taken as its bubble comes in, it grows where it is, at the edge too, before it flies to the mouth.
    child->setMayReachPastEdge(true);
    item.setVisible(false);
    item.stopAllActions();
    // Started after stopAllActions, which would otherwise cancel the removal too.
    item.run(removeSelf());
    GAFWrapper* hit = addAnimation(*_root, "gaf/Star/cloudcatcher_effectunder.gaf", at, 8);
    hit->setAnchorPoint({0.4f, 0.5f});
    hit->setScale(1.3f);
    hit->playSequence("hit", false, [hit] { hit->removeFromParent(); });
    child->run(sequence(scaleBy(0.2f, 1.2f), delayFor(0.5f), call([this, child] {
                            const Rect head = _head->getBoundingBox();
                            // The mouth is located only now, 0.7 seconds after the tap, as earlier
                            // bubbles may have moved the head meanwhile. The flight takes another
                            // 0.5 seconds, and then the tail grows.
                            const Vec2 mouth = _caterpillarHolder->toWorld({head.at(1, 0).x, _head->getY()});
                            if (_runSound) {
                                // The running sound is turned down under the eating sound. It may
                                // be removed before that sound ends, so the callback that restores
                                // it runs only while it lives.
                                _runSound->setLevel(0.2f);
                                speak({assets.sound("eat")}, *_runSound,
                                      whileAlive(*_runSound, [](LoopedSound& sound) { sound.setLevel(1); }));
                            }
                            playThenLoop(*_head, "Sau_an", "Sau_chay");
                            playThenLoop(*_ant, "Kien_chay_mat_meu", "Kien_chay_mat_vui");
                            child->run(sequence(spawn(scaleTo(0.5f, 0.2f), moveTo(0.5f, mouth)),
                                                call([this] { growTail(); }), removeSelf()));
                        })));
}

void CaterpillaRacing::growTail() {
    // From the sixteenth bubble on the holder moves back 30 while the head moves on 40 inside it.
    // The head then gains only 10 on the screen for each bubble.
    if (_eaten >= 16) _caterpillarHolder->run(moveBy(0.2f, {-30, 0}));
    GAFWrapper* segment = GAFWrapper::createGAF(assets.animation("Tail/Duoi sau bo"));
    // Segments are children of the head and travel with it. The falling z puts newer ones behind
    // older ones.
    _head->addChild(segment, -_eaten);
    const Vec2 base = _head->toLocal(_caterpillarHolder->getPosition());
    // Placed from the holder's position and not from the last segment. Since the head then moves
    // on by segmentLength, the next segment lands that far behind this one.
    segment->setPosition({base.x - 0.55f * _head->getWidth(), base.y + 12});
    _head->run(moveBy(0.1f, {segmentLength, 0}));
    playThenLoop(*segment, "Duoi_moc", "Duoi_chay");
}

void CaterpillaRacing::onNextStage() {
    const Size window = visibleSize();
    // From here on taps on bubbles are ignored, and the shield covers the scene until the next
    // stage.
    _finishing = true;
    setWaitingForChild(false);
    _shield = TouchShield::addTo(*this, colors::clear, 1000);
    const Vec2 finish = _track->toWorld(_finish);
    // The road beyond goes in first, so that the goal's bubbles that reach past its end stay in front of it.
    ImageView* last = addPicture(*_root, roadPicture, {}, 1);
    ImageView* goal = addPicture(*_root, assets.picture("goal"), finish, 1);
    goal->setAnchorPoint(anchor::left);
    createBubble(*goal, 1);
    last->setPosition(finish + Vec2{goal->getWidth(), 2});
    last->setAnchorPoint(anchor::left);
    addAnimation(*goal, assets.animation("Rua nhay/Rua nhay"), goal->getContentSize().at(0.6f, 0.5f))->play(true);
    // The goal comes in at the speed of the road: from 1500 at speed 300 it takes 5 seconds. The
    // track keeps its own timer until the goal has arrived.
    const float seconds = goal->getX() / _speed;
    // Ends one unit further left relative to the goal than it began, as the goal stops at -2 and
    // this road moves by 3 more than the goal's distance to 0. So no gap opens between them.
    last->run(moveBy(seconds, {-3 - finish.x, 0}));
    goal->run(sequence(moveTo(seconds, {-2, window.height / 2}), call([this, window] {
                           _roadStep.cancel();
                           _head->pauseAnimation();
                           for (const auto& node : _head->getChildren()) {
                               if (auto* segment = dynamic_cast<GAFWrapper*>(node.get())) segment->pauseAnimation();
                           }
                           _antHolder->run(sequence(moveTo(1, {0.65f * window.width, _antHolder->getY()}),
                                                    call([this] { _ant->pauseAnimation(); })));
                           _snailHolder->run(sequence(moveTo(1.5f, {0.6f * window.width, _snailHolder->getY()}),
                                                      call([this] { _snail->pauseAnimation(); })));
                           ImageView* flag = addPicture(*_root, assets.picture("finish_flag"), window.center(), 999999);
                           flag->setScale(0);
                           // The ending follows 1.6 seconds after the goal has arrived: 0.5 to
                           // appear, 0.3 to wait and 0.8 to grow.
                           flag->run(sequence(easeBounceOut(scaleTo(0.5f, 1.2f)), delayFor(0.3f), scaleTo(0.8f, 4),
                                              call([this] { onNextGame(); }), removeSelf()));
                       })));
}

void CaterpillaRacing::onNextGame() {
    const Size window = visibleSize();
    setRunSound(false);
    playSound(assets.sound("ending"));
    auto* ending = make<Layout>(window);
    // The ending takes touches itself, so they do not reach the race below it.
    ending->setTouchEnabled(true);
    ending->setBackgroundColor(colors::black);
    ending->setName("ending");
    ImageView* backdrop = addPicture(*ending, assets.picture("goal"), {});
    backdrop->setAnchorPoint({0.2f, 0});
    backdrop->setScale(1.5f);
    addChild(ending, 999999);
    _ending = ending;
    GAFWrapper* cheer = addAnimation(*ending, assets.animation("Ending/Ending"), window.at(0.5f, 0.2f), 10);
    cheer->setAnchorPoint({0.6f, 0});
    cheer->play(true);
    for (int k = 1; k <= 5; ++k) {
        // The fireworks start between 0.5 and 2.5 seconds. The ending is removed after 3 seconds
        // at the earliest, so the captured nodes are still there; a shorter wait below would break
        // this.
        after(0.5f * static_cast<float>(k), [ending, cheer] {
            const Vec2 at = cheer->getPosition() +
                            Vec2{static_cast<float>(randomInt(-200, 350)), static_cast<float>(randomInt(100, 300))};
            GAFWrapper* firework =
                playOnce(*ending, assets.animation("phaoHoaNo_standalone/phaoHoaNo_standalone"), at, 2);
            firework->setScale(1.5f);
        });
    }
    playSound(assets.sound("firework"));
    if (_stages.isLast()) return onFinishGame();
    after(3, [this] {
        // The stage is advanced before loadFrame, whose bubbles take their content from the
        // current one.
        _stages.advance();
        std::exchange(_ending, nullptr)->removeFromParent();
        std::exchange(_shield, nullptr)->removeFromParent();
        // Clears the old race, so the pointer to its sound is dropped and taps are admitted again
        // before the new one is built.
        _root->removeAllChildren();
        _runSound = nullptr;
        _finishing = false;
        loadFrame();
    });
}

void CaterpillaRacing::onFinishGame() {
    // Leaves the last ending on show for 4 seconds, long enough for all five fireworks to have
    // started.
    after(4, [this] {
        stopMusic();
        // The race's own cheer goes before the game's celebration, so that only one cheers.
        if (_ending) std::exchange(_ending, nullptr)->removeFromParent();
        TWGameBase::onFinishGame();
    });
}
