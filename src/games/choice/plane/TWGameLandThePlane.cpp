/*
 * Runs the flight from the title to the finish as a chain of timed actions and callbacks. After
 * the title, takeOff flies the plane in and brings up the first row of islands. A right tap then
 * leads through fly, onLanded and nextTurn to the next row, until the rounds are finished and a
 * last flight ends in onFinishGame. Islands and plane are children of _content, which slides down
 * half a screen with every hop, so positions are compared within it and not on the screen.
 */
#include "games/choice/plane/TWGameLandThePlane.h"

#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/widgets/Text.h"
#include "games/choice/plane/TWGameLandThePlane_Item.h"
#include "games/framework/GameOptions.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/ScrollingTiles.h"
#include "games/framework/Sounds.h"
#include "quiz/content/ContentPath.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr float islandHeight = 0.7f;
/// How far the plane flies before it reaches the runway.
constexpr float openingScroll = 2000;
/// In points a second.
constexpr float flightSpeed = 384;
constexpr float cloudSpeed = 30;

// The sea and the clouds are children of the game, the islands and the plane children of _content,
// where the plane's higher number keeps it above the islands it crosses.
constexpr int seaZ = -1;
constexpr int cloudZ = 1;
constexpr int islandZ = 100;
constexpr int planeZ = 1000;

constexpr AssetFolder assets{"landtheplane"};

std::string picture(std::string_view name) {
    return "games/landtheplane/landtheplane_" + std::string(name) + ".png";
}

/// "audio_intro" names an item, or else a sound file.
std::string readIntroAudio(const GameSetup& setup) {
    std::string audio = kit::readText(setup.config, "", "audio_intro");
    if (const math::ImageRef item = setup.findExactly(audio)) {
        audio = DataAdapter(*item).audio;
    } else if (!audio.empty()) {
        audio = math::contentPath({}, audio);
    }
    // An item without a voice leaves the text empty as well, and then gets the standard
    // instruction, just as a set-up without "audio_intro" does.
    if (!audio.empty()) return audio;
    return assets.sound(readModeFlag(setup.config, true, "word") ? "game_instruction_word" : "game_instruction_number");
}

}  // namespace

TWGameLandThePlane::TWGameLandThePlane(const GameSetup& setup)
    : _rounds(setup),
      _answers({}, {}),
      _showImage(readModeFlag(setup.config, false, "is_show_image")),
      _introAudio(readIntroAudio(setup)) {
    // Picture mode needs a picture for every item, and this is checked before the layout is
    // loaded; in text mode a missing picture does not matter.
    for (const DataAdapter& item : setup.needKnownItems(setup.config["text_info"])) {
        math::requireSetup(!_showImage || !item.path.empty(), "an item has no picture to show");
    }
    needLayout("csb/game/landtheplane/GameLandThePlane.csb");
    _content = need("content");
    // The content starts 2000 points up, so that takeOff can scroll it down to 0 while the plane
    // flies in.
    _content->setY(openingScroll);
    addChild(make<ScrollingTiles>(picture("sea"), _content), seaZ);
    _clouds = make<ScrollingTiles>(picture("clouds"), _content, cloudSpeed);
    addChild(_clouds, cloudZ);
}

void TWGameLandThePlane::onEnter() {
    TWGameBase::onEnter();
    // At a game's level: the music volume that a grown-up has set is left as it was.
    playMusic(assets.sound("landtheplane_bg"));
}

void TWGameLandThePlane::showGameName() {
    ImageView* title = addPicture(*this, picture("title"), visibleSize().center(), overlayZ);
    title->setScale(0);
    title->run(easeBounceOut(scaleTo(0.2f, 1)));
    speak({assets.sound("game_name")}, *this, [this, title] {
        title->run(sequence(delayFor(0.5f), fadeOut(0.5f), call([this] { takeOff(); }), removeSelf()));
    });
}

void TWGameLandThePlane::takeOff() {
    const float middle = getWidth() / 2;
    // The 2000 points by which the content is raised are taken off again: the plane starts at -200
    // as seen from the content's parent, below the bottom edge.
    _plane = addAnimation(*_content, "gaf/airplane/airplane.gaf", {middle, -200 - openingScroll}, planeZ);
    _plane->play(true);
    auto* motor = _plane->add<LoopedSound>(assets.sound("landtheplane_planestart"));
    // The motor runs at half level under the spoken instruction and at full level after it.
    motor->setLevel(0.5f);
    speak({_introAudio}, *motor, [motor] { motor->setLevel(1); });

    const Vec2 runway = need("land_start")->getPosition();
    _plane->run(sequence(moveTo(1, {middle, 0.6f * getHeight() - openingScroll}), moveTo(2, runway - Vec2{0, 800}),
                         scaleTo(0.5f, 1.3f), moveTo(1, runway - Vec2{0, 300}),
                         spawn(moveTo(0.65f, runway + Vec2{0, 80}), scaleTo(0.65f, 1)),
                         call([motor] { motor->removeFromParent(); })));
    // The content stands still for the first second, while the plane climbs to 0.6 of the height,
    // and then scrolls for six seconds. The plane is down after 1 + 2 + 0.5 + 1 + 0.65 = 5.15 s
    // and the islands appear at 7 s. The target follows 0.75 s later, when they have grown to full
    // size.
    _content->run(sequence(delayFor(1), moveTo(5, {0, 300}), moveTo(1, {0, 0}), call([this] { showTurn(); }),
                           delayFor(0.75f), call([this] { showTarget(); })));
}

void TWGameLandThePlane::showTurn() {
    std::vector looks{1, 2, 3, 4, 5};
    // A shuffled list gives the islands of one turn different looks. It has five entries, so a
    // turn may have at most five choices.
    shuffleList(looks);
    std::vector<Island*>& row = _rows.emplace_back();
    for (const DataAdapter& item : _rounds.drawChoices()) {
        const int column = static_cast<int>(row.size());
        auto* island = row.emplace_back(make<Island>(item, looks[column], _showImage));
        island->setPosition(placeOfChoice(_rounds.getTurn(), column, islandHeight));
        island->onClick([this, island] { onIslandTapped(*island); });
        island->setScale(0);
        // Taps stay locked from the right tap of the turn before until the new islands have grown;
        // each island then unlocks them, and repeating that changes nothing.
        island->run(sequence(easeBackOut(scaleTo(0.75f, 1)), call([this] { lockTaps(false); })));
        _content->addChild(island, islandZ);
    }
    need<Text>("text")->setText(_rounds.getTarget().text);
    need("banner")->setVisible(true);
}

void TWGameLandThePlane::showTarget() {
    const DataAdapter& target = _rounds.getTarget();
    auto* island = make<Island>(target, randomInt(1, Island::lookCount), _showImage);
    _veiled = true;
    updateWaiting();
    presentTarget(*this, island, target.audio, _rounds.getTurn() == 0 ? 3 : 2, [this] {
        _veiled = false;
        updateWaiting();
    });
}

void TWGameLandThePlane::onIslandTapped(Island& island) {
    if (_tapsLocked) return;
    lockTaps(true);
    // A wrong tap clouds its island and locks the row for half a second; the other islands can
    // then be tried. After a right tap the lock stays on through the flight, until the next row
    // has grown.
    if (!_answers.answer(_rounds.isTarget(island.getItem()), _rounds.getTarget().audio)) {
        island.addCloudWhenWrongAnswer();
        after(0.5f, [this] { lockTaps(false); });
        return;
    }
    for (Island* each : _rows.back()) each->setEnabled(false);
    after(0.25f, [this, goal = island.getPosition()] { fly(goal, 0, [this] { onLanded(); }); });
}

void TWGameLandThePlane::lockTaps(bool locked) {
    _tapsLocked = locked;
    updateWaiting();
}

void TWGameLandThePlane::updateWaiting() {
    // Two flags are needed because their times overlap: with a new target, the islands may unlock
    // after 0.75 s while the target is still being presented, and the game must not yet count as
    // waiting.
    setWaitingForChild(!_tapsLocked && !_veiled);
}

void TWGameLandThePlane::fly(Vec2 goal, float finalTilt, Callback arrived) {
    // The flight time follows the distance, at 384 points a second: a hop of 768 points takes 2 s.
    // The plane's size and tilt are timed as shares of it.
    const float t = _plane->getPosition().distanceTo(goal) / flightSpeed;
    // These shares add up to 0.95, so the plane is back at its normal size just before it lands.
    const Action climb =
        sequence(delayFor(0.05f * t), scaleTo(0.25f * t, 1.7f), delayFor(0.3f * t), scaleTo(0.35f * t, 1));
    // The plane keeps its heading for 85% of the way and turns to the final tilt in the last 15%,
    // touching down just as the move ends.
    const Action level = sequence(delayFor(0.85f * t), rotateTo(0.15f * t, finalTilt));
    // The motor starts here, as the capture is made, before the plane has begun to turn; the call
    // at the landing stops that same sound.
    const auto touchDown = [motor = audio::play(assets.sound("landtheplane_plane"))] {
        audio::stop(motor);
        audio::play(assets.sound("landtheplane_correct"));
    };
    _plane->run(sequence(rotateTo(0.25f, headingTo(_plane->getPosition(), goal)), spawn(moveTo(t, goal), climb, level),
                         call(touchDown), call(std::move(arrived))));
    // The delay equals the plane's 0.25 s turn, so the scroll and the flight begin and end
    // together.
    _content->run(sequence(delayFor(0.25f), moveBy(t, {0, -getHeight() / 2})));
}

void TWGameLandThePlane::onLanded() {
    for (Island* island : _rows.back()) {
        // The island under the plane keeps its label, while the others lose theirs.
        if (!_rounds.isTarget(island->getItem())) island->fadeLabel();
    }
    after(0.5f, [this] { nextTurn(); });
}

void TWGameLandThePlane::nextTurn() {
    // The rounds move on first: the checks and places below already speak of the new turn.
    _rounds.advance();
    if (_rounds.isFinished()) {
        need("banner")->setVisible(false);
        const Vec2 goal = placeOfChoice(_rounds.getTurn(), 1, 1.37f) + Vec2{-50 + 30 * randomInt(0, 3), 0};
        return after(0.5f, [this, goal] { fly(goal, 10.f * randomInt(-1, 1), [this] { onFinishGame(); }); });
    }
    // Two rows at most are kept. After the first turn there is one, which stays because the plane
    // stands on it; after the second there are two, and the older one goes before showTurn adds
    // another.
    if (_rows.size() > 1) {
        for (Island* island : _rows.front()) island->removeFromParent();
        _rows.pop_front();
    }
    showTurn();
    if (_rounds.isNewTarget()) showTarget();
    if (_rounds.isLastTurn()) addPicture(*_content, picture("finish"), placeOfChoice(_rounds.getTurn(), 1, 1.57f));
}

void TWGameLandThePlane::onFinishGame() {
    // The plane rests on the finish alone: the sky's clouds and every island go.
    _clouds->removeFromParent();
    for (const std::vector<Island*>& row : _rows) {
        for (Island* island : row) island->removeFromParent();
    }
    // The islands have left the scene, so the pointers to them must not be kept.
    _rows.clear();
    playSound(assets.sound("landtheplane_win"));
    // The plane, flown off past the finish, goes as the game reports.
    after(3.5f, [this] {
        _plane->removeFromParent();
        _plane = nullptr;
    });
    closeAfter(3.5f);
}
