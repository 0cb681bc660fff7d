/*
 * Runs the game through three states. In the demonstration one big cloud waits for a tap, and the
 * end of its catch starts play. In play the update timer drops clouds and moves them, a tap sends
 * the pig to where the cloud will be, and a catch counts when the cloud reports that its animation
 * has ended. The last catch needed leads to the finale, where a tap on another big cloud brings
 * the ending and closes the game. All clouds pass through one list, oldest first, which the guide,
 * the next move and the falling share.
 */
#include "games/catching/clouds/CloudCatcher.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "games/catching/clouds/CloudCatcher_CloudItem.h"
#include "games/framework/GameOptions.h"
#include "games/framework/ItemSets.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/framework/WhileAlive.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr int cloudZ = 100;
constexpr int bigCloudZ = 500;
constexpr int pigZ = 10000;
constexpr float swoopSeconds = 0.58f;
constexpr float pigTurnShift = 105;
constexpr float guideDelay = 10;

std::string sound(std::string_view name) {
    return fmt::format("sounds/cloudcatcher/cloudcatcher_{}.mp3", name);
}

std::string animation(std::string_view name) {
    return fmt::format("gaf/cloudcatcher/cloudcatcher_{0}/cloudcatcher_{0}.gaf", name);
}

}  // namespace

CloudCatcher::CloudCatcher(const GameSetup& setup)
    : _words(pickOne(needItemSets(setup, "game", "image_id"))),
      _catchesToWin(kit::readInt(setup.config, 0, {"game_config", "max_cloud_catch"})) {
    // Catches are counted up from 0 and compared for equality after each one, so a goal of 0 would
    // never be met.
    math::requireSetup(_catchesToWin >= 1, "\"max_cloud_catch\" must be at least 1");
    requirePictures(_words);
    shuffleList(_words);
    needLayout("csb/game/CloudCatcher/CloudCatcher.csb");
    _field = need("layout_root");
    addScenery();
}

void CloudCatcher::addScenery() {
    const Size window = visibleSize();
    addAnimation(*_field, animation("bgnight"), window.center(), -1)->play(true);
    _daySky = addAnimation(*_field, animation("bg"), window.at(0.5f, 0.75f));
    _pig = addAnimation(*_field, animation("pig"), window.at(0.5f, 0.25f), pigZ);
    _pig->playSequence("idle", true);
    _startPoints = {Vec2{0.5f * window.width, window.height + 300}, Vec2{0.25f * window.width, window.height + 300},
                    Vec2{0.75f * window.width, window.height + 300}};
}

void CloudCatcher::onEnter() {
    TWGameBase::onEnter();
    _update.everyStep([this](float seconds) { update(seconds); });
    playMusic(sound("bgm"));
    showIntro();
}

// The shield keeps taps away until the first cloud has come to rest. That cloud then hangs still,
// since the update moves nothing before play starts.
void CloudCatcher::showIntro() {
    TouchShield* shield = TouchShield::addTo(*this);
    _pig->add<LoopedSound>(sound("copter"));
    _daySky->playSequence("fade_in");
    _pig->playSequence("fade_in", false, [this, shield] {
        playSound(sound("takeflight"));
        playSound(sound("startgame"));
        _pig->playSequence("takeflight", false, [this, shield] {
            _pig->playSequence("idle", true);
            const Size window = visibleSize();
            Cloud* cloud = addCloud(_words.front(), {0.5f * window.width, window.height + 500}, bigCloudZ, 1.75f);
            cloud->run(sequence(easeQuadOut(moveTo(1.25f, window.at(0.5f, 0.75f))), call([this, shield] {
                                    shield->removeFromParent();
                                    showGuide(guideDelay);
                                    setWaitingForChild(true);
                                })));
        });
    });
}

void CloudCatcher::showGuide(float delay) {
    // The cloud is looked up at each repeat, so the hand goes to whichever cloud is next by then,
    // and to none if there is none.
    repeatGuide(delay, tapGuideInterval, [this](Node&) {
        if (Cloud* cloud = nextCloud()) cloud->showHand(dragHandAnimation);
    });
}

CloudCatcher_CloudItem* CloudCatcher::nextCloud() const {
    if (!isWaitingForChild() || !_field) return nullptr;
    const Size window = visibleSize();
    // The oldest cloud that is still above 0.4 of the height, and in the window to be tapped.
    for (Cloud* cloud : _clouds) {
        if (!cloud->isVisibleInTree() || !cloud->isTappable() || cloud->isUsed()) continue;
        const Vec2 middle = cloud->getWorldBox().center();
        // In a window 1000 high, the middle must lie above 400 and no higher than 960.
        if (middle.y > 0.4f * window.height && middle.y <= window.height - 40 && Rect({}, window).contains(middle)) {
            return cloud;
        }
    }
    return nullptr;
}

std::optional<Move> CloudCatcher::nextMove() const {
    const Cloud* cloud = nextCloud();
    if (!cloud) return std::nullopt;
    return Move::tapAt(cloud->getWorldBox().center());
}

void CloudCatcher::hideTapGuideGame() {
    TWGameBase::hideTapGuideGame();
    for (Cloud* cloud : _clouds) {
        if (!cloud->isCaught() && !cloud->isUsed()) cloud->hideHand();
    }
}

void CloudCatcher::update(float seconds) {
    if (_state != State::Playing) return;
    _elapsed += seconds;
    // Three seconds of play without a tap end the whole streak at once, not step by step.
    if (_elapsed - _streakStart > 3) {
        _streak = 0;
        _streakStart = _elapsed;
    }
    // Without a streak, clouds fall at 250 and come 400 apart, one every 1.6 seconds. At the full
    // streak of 5 both numbers are 325, so one comes every second.
    _fallSpeed = 3.f * _streak * _streak + 250;
    _spacing = 400.f - 15 * _streak;
    // The distance grows only while clouds are being released, because the sum stands behind the
    // test of the flag.
    if (_spawning && (_travelled += _fallSpeed * seconds) > _spacing) {
        _travelled = 0;
        releaseCloud();
    }
    moveClouds(seconds);
}

void CloudCatcher::moveClouds(float seconds) {
    // The predicate also moves and retires the clouds; returning true only drops the pointer from
    // the list, so the node has to be removed before that.
    std::erase_if(_clouds, [this, seconds](Cloud* cloud) {
        if (cloud->getY() <= 0) {
            // The comma expression hides the cloud and returns false, so it stays in the list
            // while its animation has yet to report the catch.
            if (cloud->isBeingCaught()) return cloud->setVisible(false), false;
            cloud->removeFromParent();
            return true;
        }
        // A cloud this low counts as missed and falls on empty. At speed 250 the limit is 275: a
        // swoop takes 0.58 seconds, in which the cloud would fall another 145.
        if (cloud->getY() < 1.1f * _fallSpeed && !cloud->isUsed()) {
            cloud->setUsed();
            cloud->setTappable(false);
            cloud->hidePicture();
            cloud->hideHand();
        } else {
            cloud->setY(cloud->getY() - _fallSpeed * seconds);
        }
        return false;
    });
}

// The position is in the field's coordinates. Appending keeps the list oldest first, which the
// choice of the next cloud relies on.
CloudCatcher_CloudItem* CloudCatcher::addCloud(const DataAdapter& word, Vec2 position, int z, float scale) {
    auto* cloud = make<Cloud>(
        word, Cloud::Listener{[this](Cloud& tapped) { onCloudTapped(tapped); }, [this](Cloud&) { onCloudCaught(); }});
    cloud->setPosition(position);
    cloud->setScale(scale);
    _field->addChild(cloud, z);
    _clouds.push_back(cloud);
    return cloud;
}

void CloudCatcher::releaseCloud() {
    shuffleList(_startPoints);
    // Counting up first skips word 0 in the first round, as the demonstration has shown it. With
    // three words the indices run 1, 2, 0, 1, 2, 0, and each return to 0 shuffles the words anew.
    // A word can therefore come twice in a row where two rounds meet.
    const int index = ++_released % static_cast<int>(_words.size());
    if (index == 0) shuffleList(_words);
    // The cloud starts above the window, up to 70 to either side of one of the three points.
    addCloud(_words[index], _startPoints[0] + Vec2{10.f * randomInt(-7, 7), 0}, cloudZ, 1.35f);
}

void CloudCatcher::startPlaying() {
    _state = State::Playing;
    _caught = 0;
    setWaitingForChild(_tapsEnabled);
    // Each delay is the end of an earlier fade: 18.75, then 18.75 + 12.5 = 31.25, then 43.75, so
    // the last layer is gone after 56.25 seconds. The day sky goes together with "bg3". The fades
    // follow the clock, not the number of catches.
    const auto fade = [this](std::string_view name, float delay, float seconds) {
        need(name)->run(sequence(delayFor(delay), easeQuartIn(fadeOut(seconds))));
    };
    fade("bg1", 0, 18.75f);
    fade("bg2", 18.75f, 12.5f);
    fade("bg3", 31.25f, 12.5f);
    _daySky->run(sequence(delayFor(31.25f), easeQuartIn(fadeOut(12.5f))));
    fade("bg4", 43.75f, 12.5f);
}

void CloudCatcher::onCloudTapped(Cloud& cloud) {
    hideTapGuideGame();
    showGuide(guideDelay);
    // Any reported tap renews the three seconds of the streak, even one that comes during a swoop
    // and catches nothing.
    _streakStart = _elapsed;
    if (_state == State::Playing) return catchInPlay(cloud);

    // The cloud of the demonstration, or the last one.
    setWaitingForChild(false);
    cloud.setTappable(false);
    cloud.setUsed();
    sayWordAndSparkle(cloud, cloud.getPosition());
    face(_pig->getX() >= cloud.getX() ? 1 : -1, false);
    _pig->run(
        sequence(easeQuadOut(moveTo(swoopSeconds, cloud.getPosition())), call([] { playSound(sound("action")); })));
    // The state is read when the cast ends. After the demonstration the next cloud is set out
    // above the window, with the distance counted from it, but it stands still until this cloud's
    // catch ends and play starts.
    _pig->playSequence("cast", false, whileAlive(cloud, [this](Cloud& cloud) {
                           if (_state == State::Finale) return showEnding(cloud);
                           _pig->playSequence("idle", true);
                           _pig->run(easeQuadOut(moveTo(1.5f, visibleSize().at(0.5f, 0.35f))));
                           _travelled = 0;
                           releaseCloud();
                           _spawning = true;
                           cloud.catchIt();
                       }));
}

// Catches a cloud that goes on falling during the swoop. Marking it used keeps it from being
// retired as missed on the way, and blocking further taps keeps a second swoop from starting over
// the first.
void CloudCatcher::catchInPlay(Cloud& cloud) {
    if (!_tapsEnabled || cloud.isCaught()) return;
    cloud.setTappable(false);
    cloud.setUsed();
    _streak = std::min(_streak + 1, 5);
    _tapsEnabled = false;
    setWaitingForChild(false);

    // The pig aims at where the cloud will be when the swoop ends: at speed 250 that is 0.58 * 250
    // = 145 below its present place.
    const Vec2 meeting = cloud.getPosition() - Vec2{0, swoopSeconds * _fallSpeed};
    // The pig keeps 180 from the top and bottom. The clamp needs a height of at least 360, or its
    // limits would cross.
    const Vec2 target{meeting.x, std::clamp(meeting.y, 180.f, getHeight() - 180)};
    sayWordAndSparkle(cloud, meeting + Vec2{50, 0});
    face(_pig->getX() > cloud.getX() ? 1 : -1, true);
    _pig->playSequence("cast", false,
                       [this] { _pig->playSequence("hit", false, [this] { _pig->playSequence("idle", true); }); });
    _pig->run(sequence(easeQuadOut(moveTo(swoopSeconds, target)), call(whileAlive(cloud, [](Cloud& cloud) {
                           playSound(sound("action"));
                           cloud.catchIt();
                       }))));
    // Taps come back 0.1 seconds after the swoop of 0.58 seconds has ended.
    _taps.after(0.68f, [this] {
        _tapsEnabled = true;
        setWaitingForChild(true);
    });
}

// Called when a cloud's catch animation ends, so the count lags behind the taps. Catches that end
// after the finale has begun are not counted.
void CloudCatcher::onCloudCaught() {
    if (_state == State::Demonstration) return startPlaying();
    if (_state == State::Playing && ++_caught == _catchesToWin) onFinishGame();
}

void CloudCatcher::sayWordAndSparkle(const Cloud& cloud, Vec2 at) {
    // Both effects lie above the clouds, at 100 and 500, and below the pig at 10000.
    playOnce(*_field, animation("effectunder"), at, 1000);
    playOnce(*_field, animation("effectover"), at, 1001);
    playSound(cloud.getWord().pluralAudio);
}

void CloudCatcher::face(float direction, bool shift) {
    // The shift depends on the old scale, so it must come before the new one is set. Turning from
    // 1 to -1 moves the pig by 2 * 105 = 210; facing the same way again moves it by 0.
    if (shift) _pig->setX(_pig->getX() + (_pig->getScaleX() - direction) * pigTurnShift);
    _pig->setScaleX(direction);
}

void CloudCatcher::onFinishGame() {
    // Later calls do nothing, so the finale is set up once.
    if (_state == State::Finale || isClosed()) return;
    _state = State::Finale;
    setWaitingForChild(false);
    _update.cancel();
    // A pending timer would start waiting for the child before the big cloud can be tapped. The
    // flag it leaves off does not matter, since a tap in the finale is handled without reading it.
    _taps.cancel();
    _spawning = false;
    // The list is emptied first because these clouds remove themselves after a second, and no
    // pointer to them may stay behind. The big cloud then becomes its only entry.
    for (Cloud* cloud : std::exchange(_clouds, {})) {
        cloud->setTappable(false);
        cloud->setUsed();
        cloud->run(sequence(delayFor(0.5f), fadeOut(0.5f), removeSelf()));
    }

    const Size window = visibleSize();
    Cloud* cloud = addCloud(_words.front(), {0.5f * window.width, window.height + 500}, bigCloudZ, 2.25f);
    cloud->setTappable(false);
    GAFWrapper* glow = addAnimation(*cloud, animation("endgameeffect"), cloud->getContentSize().at(0.75f, 0.25f), -1);
    glow->setName("gaf_endgameeffect");
    glow->setScale(0.5f);
    glow->play(true);

    // The pig flies to the side it is already on, facing outwards, and turns to the middle on
    // arrival. From the left half that is side 1 and a perch at x = 100.
    const float side = _pig->getX() <= 0.5f * window.width ? 1 : -1;
    after(1, whileAlive(*cloud, [this, side, window](Cloud& cloud) {
              face(side, true);
              const Vec2 perch{side > 0 ? 100.f : window.width - 100, 0.5f * window.height};
              _pig->run(sequence(moveTo(0.82f, perch), call([this, side] { face(-side, false); })));
              cloud.run(sequence(easeQuadOut(moveTo(2, window.center())), call([this, &cloud] {
                                     cloud.setTappable(true);
                                     setWaitingForChild(true);
                                 })));
          }));
    // Twenty stars a second are left along the big cloud's path, one layer beneath it, and each
    // removes itself when its sequence ends.
    _stars.every(0.05f, whileAlive(*cloud, [this](Cloud& cloud) {
                     GAFWrapper* star = addAnimation(*_field, animation("stars"), cloud.getPosition(), bigCloudZ - 1);
                     star->setRotation(randomFloat(0, 360));
                     star->playSequence(fmt::format("star{}", randomInt(1, 6)), false,
                                        [star] { star->removeFromParent(); });
                 }));
}

void CloudCatcher::showEnding(Cloud& cloud) {
    cloud.setVisible(false);
    _pig->setVisible(false);
    // The cloud is only hidden, so it still exists and the timer would go on adding stars at its
    // place.
    _stars.cancel();
    GAFWrapper* ending = addAnimation(*_field, animation("endgame"), visibleSize().at(0.45f, 0.05f), 600);
    playSound(sound("endgame"));
    ending->playSequence("hit", false, [this] { onClosedGame(true); });
}
