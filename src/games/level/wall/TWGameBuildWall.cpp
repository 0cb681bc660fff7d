/*
 * Runs the wall game as a chain of callbacks, one round for each row. `onStartGame` places a row
 * and sends the crocodile to its watching side, `showItemQuestion` raises the row and lets its
 * word bricks fly in, and the row's delegate reports the child's choice. A right choice leads
 * through the walk and the smash to `nextTurnPlay`, which starts the next row or the ending. The
 * steps share `_rows` for the current index, the last entry of `_bricks` for the current row, and
 * `_flipped` for the side on which the crocodile stands.
 */
#include "games/level/wall/TWGameBuildWall.h"

#include <algorithm>
#include <cmath>

#include "core/media/GAFWrapper.h"
#include "engine/Stage.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/level/wall/TWGameBuildWall_Item.h"
#include "quiz/content/media/AudioHelper.h"

using namespace engine;
using namespace commongames;
using math::AudioHelper;
using wall::assets;

namespace {

constexpr float countGuideAfter = 20;
constexpr float rowHeight = TWGameBuildWall_Item::rowHeight;
// Seconds for each point walked, so the pace is the same over any distance: the 700 points between
// the two watching places take about 1.7 seconds.
constexpr float walkSecondsAPoint = 0.00244140625f;
constexpr float slideSecondsAPoint = 0.0029296875f;
/// Where the crocodile comes in to, and its two watching places.
constexpr float comeInTo = 820;
constexpr float leftPlace = 150;
constexpr float rightPlace = 850;
/// The explosion goes off this far above the foot of the row being smashed.
constexpr float explosionOverRow = 100;
constexpr float besideGap = 50;
/// Word bricks keep this far from the window's edges and the corner buttons.
constexpr float besideEdge = 20;
constexpr int rowZ = 10;

}  // namespace

TWGameBuildWall::TWGameBuildWall(const GameSetup& setup)
    : _rows(wall::readRows(setup)), _answers(assets.sound("buildwall_correct"), assets.sound("buildwall_opps")) {
    needLayout("csb/game/build_wall/GameBuildWall.csb");
    _content = need("layout_content");
    for (const char* name : {"bg", "bg2", "sun"}) need(name);
    // When no guide is due, the flag starts out true and even the first row uses the later rows'
    // guide timing.
    _skipGuide = !_guideCounter.isGuideDue();
    countPlayAfter(_guideCounter, countGuideAfter);
}

void TWGameBuildWall::onEnter() {
    TWGameBase::onEnter();
    const float width = visibleSize().width;
    for (const char* name : {"bg", "bg2"}) {
        Node* background = need(name);
        // A picture narrower than the window is stretched to its width; a wider one keeps its
        // scale.
        if (background->getWidth() < width) background->setScale(width / background->getWidth());
    }
    _crocodile = addAnimation(*_content, assets.animation("ca_sau_dap_da/ca_sau_dap_da"), {width + 200, 80}, 5);
    _crocodile->setName("crocodile");
    playCrocodile(Action::run, true);
    // The sky slides in from the right along its width, which is wider than the window's, and the crocodile walks
    // in once it stands.
    Node* sky = need("bg");
    const Vec2 place = sky->getPosition();
    // Starts half the surplus width to the right: a sky 1600 wide in a window of 1280 starts 160
    // points off. A sky no wider than the window does not shift.
    sky->setX(place.x + std::max(0.f, sky->getWidth() * sky->getScaleX() - width) / 2);
    sky->run(sequence(easeSineOut(moveTo(1, place)), call([this] {
                          walkTo(comeInTo, [this] {
                              playSound(assets.sound("buildwall_show_crocodile"));
                              playCrocodile(Action::idle, true);
                          });
                      })));
    _explosion = addAnimation(*this, assets.animation("Explosive/Explosive"), {}, 100000);
    _explosion->setName("explosion");
    _explosion->setVisible(false);
}

void TWGameBuildWall::onStartedGame() {
    showTitleCard(*this, assets.picture("logo"), {assets.sound("gameName")}, [this] {
        playMusic(assets.sound("buildwall_bg"));
        speak({assets.sound("buildwall_mc1")}, *this, [this] { onStartGame(); });
    });
}

// The names stand in the order of the `Action` enumerators, whose value is the index; a new action
// must be added at the same position in both.
void TWGameBuildWall::playCrocodile(Action action, bool loop, Callback done) {
    static constexpr std::array names{"idle", "wrong", "jump", "run", "smash"};
    _crocodile->playSequence(names[static_cast<int>(action)], loop,
                             [done = std::move(done)](auto*, const std::string&) {
                                 if (done) done();
                             });
}

void TWGameBuildWall::setFlipped(bool flipped) {
    // It is drawn facing left.
    _flipped = flipped;
    _crocodile->setFlippedX(flipped);
}

// Moves along x only and keeps the height. Earlier actions are stopped first, so two walks never
// pull at the crocodile together, and the `arrived` of an interrupted walk is dropped with them.
void TWGameBuildWall::walkTo(float x, Callback arrived) {
    const audio::SoundId walking = playSound(assets.sound("buildwall_walk"));
    const float seconds = std::abs(_crocodile->getX() - x) * walkSecondsAPoint;
    _crocodile->stopAllActions();
    _crocodile->run(sequence(moveTo(seconds, {x, _crocodile->getY()}), call([walking, arrived = std::move(arrived)] {
                                 audio::stop(walking);
                                 arrived();
                             })));
}

// Converts through world space, because the row hangs on the game itself while the crocodile's x
// is measured inside `_content`. The current row must already be in `_bricks`.
float TWGameBuildWall::gapMiddle() const {
    const TWGameBuildWall_Item& brick = *_bricks.back();
    return _content->toLocal(brick.toWorld(brick.getGap().center())).x;
}

void TWGameBuildWall::onStartGame() {
    const float width = visibleSize().width;
    auto* brick = make<TWGameBuildWall_Item>(
        _rows.current(), _answers,
        TWGameBuildWall_Item::Delegate{
            [this] { onChooseAnswerFinish(); },
            [this] { playCrocodile(Action::wrong, false, [this] { playCrocodile(Action::idle, true); }); }});
    brick->setAnchorPoint({0.5f, 1});
    // The anchor is the row's top edge, so a new row starts one row height below its final place:
    // row 0 below the foot of the wall, row 2 exactly behind row 1.
    brick->setPosition({width / 2, static_cast<float>(_rows.getIndex()) * rowHeight});
    // A lower z than the rows already standing keeps the new row hidden behind them until it has
    // risen: row 2 enters at 8, while row 1 stands at 11.
    addChild(brick, rowZ - static_cast<int>(_rows.getIndex()));
    _bricks.push_back(brick);

    // The crocodile watches from the side of the row away from the gap, facing it.
    const bool first = _rows.getIndex() == 0;
    const bool gapOnLeft = wall::gapOnLeft(_rows.getIndex(), gapMiddle(), width);
    float place = gapOnLeft ? rightPlace : leftPlace;
    // Come in from the right, it already stands on that side of the first row.
    if (gapOnLeft && first) place = _crocodile->getX();
    // Already in place, so there is no walk; it just turns to the gap. The tolerance of one point
    // absorbs rounding in the position.
    if (std::abs(_crocodile->getX() - place) < 1) {
        setFlipped(!gapOnLeft);
        return showItemQuestion();
    }
    // Faces the way it walks; on arrival it is turned towards the gap instead.
    setFlipped(place > _crocodile->getX());
    playCrocodile(Action::run, true);
    walkTo(place, [this, gapOnLeft] {
        playCrocodile(Action::idle, true);
        setFlipped(!gapOnLeft);
        after(0.25f, [this] { showItemQuestion(); });
    });
}

void TWGameBuildWall::showItemQuestion() {
    TWGameBuildWall_Item* brick = _bricks.back();
    playSound(assets.sound("buildwall_show_text"));
    playCrocodile(Action::jump, true);
    // The content rises by the same distance in the same time as the row, which keeps the
    // crocodile on top of the wall. Once up, the row is drawn in front of those below it.
    _content->run(sequence(moveBy(0.25f, {0, rowHeight}),
                           call([this, brick] { brick->setZ(rowZ + static_cast<int>(_rows.getIndex())); }),
                           delayFor(1.6f), call([this] { playCrocodile(Action::idle, true); })));
    brick->run(sequence(moveBy(0.25f, {0, rowHeight}), call([this, brick] {
                            setWaitingForChild(true);
                            // The exchange lets at most the first row of a game count as a first
                            // guide; the later ones find the flag already set.
                            const bool firstGuide = !std::exchange(_skipGuide, true);
                            // The hand starts from where the word brick has landed, never from where it flew in.
                            brick->onShow(_flipped, brickLane(*brick), [this, brick, firstGuide] {
                                showDragGuideGame(brick->getGuideStartPosition(), brick->getGuideStopPosition(),
                                                  firstGuide ? 1.5f : 0.5f, firstGuide ? 5.f : 7.f);
                            });
                        })));
}

std::pair<float, float> TWGameBuildWall::brickLane(const TWGameBuildWall_Item& brick) const {
    // The bricks of the top row reach up beside the pause in the top corner, and stand clear of it.
    const float top = brick.toWorld({0, wall::brickHeight + rowHeight / 2}).y;
    const Node* pause = find(skipButtonName);
    if (pause && pause->getWorldBox().minY() < top) return laneClearOfCorners(0);
    return {besideEdge, visibleSize().width - besideEdge};
}

void TWGameBuildWall::onChooseAnswerFinish() {
    setWaitingForChild(false);
    hideTapGuideGame();
    TWGameBuildWall_Item* brick = _bricks.back();
    const Rect gap = brick->getGap();
    const float left = _content->toLocal(brick->toWorld(gap.origin)).x;
    // Stops 50 points short of the gap on the side where it already stands. For a gap from 500 to
    // 700 that is 450 when flipped, on the left, and 750 otherwise.
    const float target = _flipped ? left - besideGap : left + gap.size.width + besideGap;
    const Vec2 middle = brick->toWorld(gap.center());
    const float row = static_cast<float>(_rows.getIndex());
    playCrocodile(Action::run, true);
    // Row, brick and middle are captured now, as the index and the last brick change once the next
    // row starts.
    walkTo(target, [this, brick, middle, row] {
        playSound(assets.sound("buildwall_smash"));
        // The end of the smash sequence moves the game on, while the timer below sets off the
        // explosion and sinks the word partway through it.
        playCrocodile(Action::smash, false, [this] { nextTurnPlay(); });
        after(0.7f, [this, brick, middle, row] {
            _explosion->setPosition({toLocal(middle).x, row * rowHeight + explosionOverRow});
            _explosion->setVisible(true);
            _explosion->play(false, [this](auto*) { _explosion->setVisible(false); });
            brick->setDoneAnswer();
        });
    });
}

void TWGameBuildWall::nextTurnPlay() {
    if (_rows.advance()) return onStartGame();
    playCrocodile(Action::idle, true);
    onDoneGame();
}

void TWGameBuildWall::cheer(float soundAfter, float standAfter) {
    playCrocodile(Action::jump, true);
    after(soundAfter, [] { playSound(assets.sound("buildwall_yipee")); });
    after(standAfter, [this] { playCrocodile(Action::idle, true); });
}

// The closing words are spoken first; the evening scene and the slide start when they end. The
// content's slide, about 2.9 seconds, is the longest of the wall's moves, so its end closes the
// game.
void TWGameBuildWall::onDoneGame() {
    cheer(0.1f, 1.6f);
    speak({assets.sound("buildwall_mc2")}, *this, [this] {
        playSound(assets.sound("buildwall_winner"));
        after(0.1f, [this] {
            stopMusic();
            cheer(0, 1.6f);
        });
        Node* bg2 = need("bg2");
        bg2->setVisible(true);
        bg2->setOpacity(0);
        bg2->run(fadeIn(0.5f));
        // The sun comes down into the evening sky as the wall slides away.
        Node* sun = need("sun");
        sun->setVisible(true);
        sun->run(moveBy(2.75f, {0, -1500}));
        const float drop = 1000;
        _content->run(sequence(moveBy(drop * slideSecondsAPoint, {0, -drop}), call([this] { onFinishGame(); })));
        const float rows = static_cast<float>(_bricks.size());
        for (std::size_t i = 0; i < _bricks.size(); ++i) {
            // The rows share one speed but not one distance. With three rows the lowest travels
            // 1000 less three row heights and the top one 1000 less one, so they come to rest at
            // the same height, folding behind each other.
            const float distance = drop - rowHeight * (rows - static_cast<float>(i));
            _bricks[i]->run(moveBy(distance * slideSecondsAPoint, {0, -distance}));
        }
    });
}

std::optional<Move> TWGameBuildWall::nextMove() const {
    // The child may be awaited while the bricks are still in the air, so readiness is checked too.
    // Before `onShow` the row has no word bricks from which to take a start position.
    if (!isWaitingForChild() || _bricks.empty() || !_bricks.back()->isReady()) return std::nullopt;
    return Move::dragFrom(_bricks.back()->getGuideStartPosition(), _bricks.back()->getGuideStopPosition());
}

void TWGameBuildWall::onFinishGame() {
    setWaitingForChild(false);
    AudioHelper::getInstance()->stopEffect();
    stopMusic();
    onClosedGame(true);
}
