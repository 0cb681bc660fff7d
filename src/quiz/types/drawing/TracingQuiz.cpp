/*
 * Tracing goes path by path: startPath lays out the dots, arrows and boat of one path, each finger
 * move is cut into points that follow judges, and reach counts off the dots until goNextPath
 * begins the next path or solves the quiz. _reached is the cursor that nextDot, segment and the
 * hint all work from, so it moves on only in reach and goes back to zero only in startPath. The
 * flags _touching, _tracing and _pathDone decide whether a point takes the boat, draws or is
 * ignored. Path starts and the chest's idling run on timers, which are cancelled where they could
 * fire too late.
 */
#include "quiz/types/drawing/TracingQuiz.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/content/media/AudioHelper.h"
#include "quiz/content/media/GAFAnimationPool.h"

using namespace engine;

namespace {

constexpr Size dotSize{120, 120};
constexpr float lineRadius = 30;
/// A dot is reached when the finger comes this near to it along the path, and the boat is taken this near to it.
constexpr float nearDot = 30;
/// How far beside the path the finger may go, and how far around each dot.
constexpr float leeway = 60;
/// Beyond the ends of a piece, for a finger beside it.
constexpr float endSlack = 5;
// Parks the boat and the effects far off the screen until they are needed, while they stay in the
// scene.
constexpr float outside = 100000;
constexpr int stickerCount = 10;

Action rocking() {
    return forever(sequence(rotateTo(0.1f, 5), rotateTo(0.2f, -5), rotateTo(0.1f, 0)));
}

// The scaling to nothing comes before the delay, so that the node is not seen at full size while
// it waits.
Action popIn(float delay, float seconds) {
    return sequence(scaleTo(0, 0), delayFor(delay), easeElasticOut(scaleTo(seconds, 1)));
}

/// An animation of the theme, standing by its middle; one that is missing draws nothing.
Ref<GAFAnimation> animation(std::string_view name) {
    GAFAnimation* made = GAFAnimationPool::getInstance()->getGAFO(name);
    Ref<GAFAnimation> animation(made ? made : make<GAFAnimation>());
    animation->setAnchorPoint({0.5f, 0.5f});
    animation->setCascadeOpacity(true);
    animation->stopAnimation();
    return animation;
}

}  // namespace

void TracingQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    readOptions();
    _lineColor = getColor4B(pickOne(std::vector<std::string>{"red", "pink", "purple", "orange", "green"}));
    _sticker = themeImage(fmt::format("gameui/tracing/trace_{}.png", randomInt(1, stickerCount)));

    Images pictures = _data->getImages(0, "pair");
    // After sorting, the search finds the picture of the lowest role, and the first in the data
    // among equals: of the roles 2, 0 and -1 it takes -1. With nothing at zero or below, the
    // set-up check fails.
    std::ranges::stable_sort(pictures, {}, [](const ImageRef& each) { return each->getComparisonValue("role"); });
    const auto picture =
        std::ranges::find_if(pictures, [](const ImageRef& each) { return each->getComparisonValue("role") <= 0; });
    math::requireSetup(picture != pictures.end(), "it has no picture to trace");
    _trace = math::KQTrace::create((*picture)->tracing);
    math::requireSetup(!_trace.paths.empty(), "its picture has no paths to trace");
    for (const math::KQPart& path : _trace.paths) {
        // Counts the path's dots that have a point of their own, repeats included: 1, 2, 3, 1
        // gives four of four, while 1, 2, 9 without a point 9 gives two of three and fails. Later
        // code leans on this check: startPath uses the dot it looks up without testing it, and
        // segment needs at least two dots for its clamp.
        const auto known = std::ranges::count_if(path.points, [&](int order) {
            return std::ranges::any_of(_trace.points,
                                       [order](const math::KQPoint& point) { return point.order == order; });
        });
        math::requireSetup(known >= 2 && known == static_cast<long>(path.points.size()),
                           "a path of its picture has fewer than two dots, or dots that it does not place");
    }

    makePicture(*picture, {650, 650});
    const ImageRef dot = themeImage("gameui/tracing/dot.png");
    for (const math::KQPoint& point : _trace.points) {
        // The object's ID is the number of its point, by which startPath finds the dots of a path.
        Math_Object* each = createObject(point.order, TouchPermission::none, dot, nullptr, dotSize);
        each->getImage()->setFixedSize(dotSize * 0.4f);
        _dots.push_back(each);
    }
    flow.pause = 3;
    askAbout(Images{*picture});
}

void TracingQuiz::onStart() {
    // The question leaves once the child cuts it short by tracing. The child's turn comes once it has been said, or
    // as it starts where the quiz before asked it too; the picture stands clear of it while it is up.
    quizBegan(0.5f, true);
    playEffect("common/magic_dust.mp3");
    layPicture(Span{});
    _picture->onShow(0, ShowType::bottom);
    for (std::size_t i = 0; i < _dots.size(); ++i) {
        _dots[i]->setPosition(locate(_trace.points[i]));
        // A dot stays unseen until startPath comes to a path that holds it.
        _dots[i]->getImage()->setVisible(false);
        addChildNode(_dots[i], 10);
    }

    _chest = animation("tracing/chest");
    _chestEffect = animation("tracing/effect");
    _startEffect = animation("tracing/effect");
    for (const auto& [effect, z] :
         {std::pair{_chest.get(), 100}, {_chestEffect.get(), 101}, {_startEffect.get(), 201}}) {
        effect->setPosition({outside, outside});
        addChildNode(effect, z);
    }
    _boat = make<ImageView>(getUIPath("gameui/tracing/boat.png"));
    _boat->setAnchorPoint({0.5f, 0.35f});
    _boat->setFixedSize({108, 108});
    _boat->setPosition({outside, outside});
    _boat->run(rocking());
    addChildNode(_boat, 200);
}

void TracingQuiz::onStartQuestion() {
    FingerQuiz::onStartQuestion();
    if (!_question->isAutoShow() || turnBegun()) return;
    // Set before the turn begins, because beginTurn reads it to choose the shorter wait.
    _askedBefore = true;
    beginTurnOnce();
}

void TracingQuiz::beginTurn() {
    enableControlQuiz();
    _pathStart.after(_askedBefore ? 0.25f : 0.75f, [this] { startPath(true); });
}

// With next, goes on to the following path with a new line; without it, wipes the current line and
// begins the same path again. The first call finds no lines and so leaves _path at 0, after which
// there is one line more than _path says. A restart therefore needs a line to be there already.
void TracingQuiz::startPath(bool next) {
    if (next) {
        if (!_lines.empty()) ++_path;
        _lines.emplace_back(kit::DrawnLine::Look{.radius = lineRadius, .color = _lineColor});
        addChildNode(_lines.back().sheets().front(), 5 + static_cast<int>(_path));
    } else {
        _lines.back().clear();
        onMovebackAudio();
    }
    _atPathStart = true;
    _pathDone = false;
    const bool last = _path + 1 == _trace.paths.size();
    if (last) {
        _chest->setPosition({outside, outside});
        _chestEffect->setPosition({outside, outside});
    }
    removeArrows();

    _pathDots.clear();
    _reached = 0;
    for (const int order : _trace.paths[_path].points) {
        // On a closed path the same object is found twice, and stands at both ends of _pathDots.
        const auto dot = std::ranges::find(_dots, order, &Math_Object::getID);
        (*dot)->setImage(themeImage("gameui/tracing/dot.png"));
        (*dot)->getImage()->setFixedSize(dotSize * 0.4f);
        (*dot)->getImage()->setVisible(true);
        (*dot)->getImage()->setOpacity(255);
        _pathDots.push_back(*dot);
    }
    // A finger still down from the path before keeps the boat where it is, so that tracing can run
    // on; otherwise the boat goes to the first dot.
    if (!_touching) {
        _boat->setPosition(_pathDots.front()->getPosition());
        if (_boatRocks) _boat->run(popIn(0, 0.5f));
    }
    // Sparkles show where the first path starts, and starts again.
    if (_path == 0) {
        _startEffect->setPosition(_pathDots.front()->getPosition());
        _startEffect->stopAnimation();
        _startEffect->play();
    }
    for (std::size_t i = 0; i < _pathDots.size(); ++i) {
        Math_Object* dot = _pathDots[i];
        // Each dot comes 0.06 s after the one before, so the third pops in at 0.12 s, and its
        // arrow 0.03 s later.
        const float delay = 2 * (static_cast<float>(i) * 0.03f);
        // Ends a pop that is still running, also the one given to the first dot of a closed path
        // when the loop meets it again as the last.
        dot->stopAllActions();
        dot->run(popIn(delay, 0.4f));
        if (last && i + 1 == _pathDots.size()) showChest(dot, delay);
        if (i + 1 == _pathDots.size()) continue;
        // An arrow from each dot to the next, turned towards it, each at its own point of its glide.
        const Vec2 from = dot->getPosition();
        const Vec2 to = _pathDots[i + 1]->getPosition();
        const Ref<GAFAnimation> arrow = animation("tracing/arrow");
        arrow->setPosition(from.lerp(to, 0.5f));
        arrow->setRotation(-std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi_v<float>);
        // The tag is the index of the dot that the arrow points to, so reaching dot 1 takes away
        // the arrow from dot 0 to dot 1.
        arrow->setTag(static_cast<int>(i + 1));
        arrow->run(popIn(delay + 0.03f, 0.4f));
        arrow->play(true, {}, randomInt(1, 15));
        addChildNode(arrow, 10);
        _arrows.push_back(arrow);
    }
    // Must be read before _lastPathEnd is overwritten on the next line. A path that begins where
    // the last one ended has its first dot reached at once; a restarted path does not, and has to
    // be taken up from its first dot.
    const bool joins = next && _lastPathEnd == _pathDots.front()->getID();
    _lastPathEnd = _pathDots.back()->getID();
    if (joins) reach(_pathDots.front());
}

// The chest takes the place of the last dot, and waits there, rocking, once it has popped in.
void TracingQuiz::showChest(Math_Object* dot, float delay) {
    // A restart of the last path can come while the timer of the earlier start is still waiting.
    _chestComing.cancel();
    for (GAFAnimation* each : {_chest.get(), _chestEffect.get()}) {
        each->stopAllActions();
        each->stopAnimation();
        each->setOpacity(255);
        each->setPosition(dot->getPosition());
    }
    // Made clear rather than invisible; startPath sets both visibility and opacity again for the
    // next try.
    dot->getImage()->setOpacity(0);
    _chest->run(popIn(delay, 0.4f));
    _chestComing.after(delay, [this] {
        if (_allDone) return;
        _chest->playSequence("idle", true);
        _chestEffect->play();
    });
}

void TracingQuiz::removeLines() {
    for (const kit::DrawnLine& line : _lines) line.sheets().front()->removeFromParent();
    _lines.clear();
}

void TracingQuiz::removeArrows() {
    for (const auto& arrow : _arrows) arrow->stopAnimation(true);
    _arrows.clear();
}

Math_Object* TracingQuiz::nextDot() const {
    return _reached < _pathDots.size() ? _pathDots[_reached] : nullptr;
}

kit::Segment TracingQuiz::segment() const {
    // Holds the piece within the path at both ends. With five dots, 0 or 1 reached gives the piece
    // from dot 0 to dot 1, 3 reached gives dot 2 to dot 3, and all 5 reached still gives the last
    // piece.
    const std::size_t to = std::clamp<std::size_t>(_reached, 1, _pathDots.size() - 1);
    return {_pathDots[to - 1]->getPosition(), _pathDots[to]->getPosition()};
}

void TracingQuiz::reach(Math_Object* dot) {
    // Dots count only in order. This also makes a second call for the first dot harmless, as when
    // follow takes the boat on a path whose first dot was reached as it started.
    if (!dot || dot != nextDot()) return;
    guide()->resetIncorrectCount();
    // Each dot that the boat reaches pops, at one of six pitches.
    playEffect(fmt::format("tracing/pop{}.mp3", randomInt(1, 6)));
    const auto index = static_cast<int>(_reached++);
    dot->setImage(_sticker);
    dot->getImage()->setFixedSize(dotSize * 0.4f);
    dot->run(popIn(0, 1));
    std::erase_if(_arrows, [index](const Ref<GAFAnimation>& arrow) {
        if (arrow->getTag() != index) return false;
        arrow->stopAnimation(true);
        return true;
    });
    if (nextDot()) return;

    // Set before goNextPath, which may call startPath straight away and have it cleared again; set
    // afterwards, it would block the new path.
    _pathDone = true;
    if (_path + 1 == _trace.paths.size()) {
        _allDone = true;
        _chestComing.cancel();
        for (GAFAnimation* each : {_chest.get(), _chestEffect.get()}) {
            each->stopAllActions();
            // The chest may be caught in the middle of popping in, at a scale other than 1.
            each->setScale(1);
            each->stopAnimation();
        }
        _chestEffect->play();
        _chest->playSequence("hit");
        // Beside the effects, at the voices' volume: the chest's sound is the prize of the whole picture.
        math::AudioHelper::getInstance()->play("tracing/open_chest.mp3");
        _boat->run(sequence(fadeOut(0.25f), call([boat = _boat.get()] { boat->stopAllActions(); })));
    }
    goNextPath();
}

void TracingQuiz::goNextPath() {
    if (_allDone) {
        guide()->setGuideDisabled();
        return solve(0.5f);
    }
    const int first = _trace.paths[_path + 1].points.front();
    // A joined path starts within the same finger move, with _tracing still set, so the child
    // draws on without lifting the finger. A path elsewhere comes after a short pause.
    if (_lastPathEnd == first) return startPath(true);
    _nextPath.after(0.25f, [this] { startPath(true); });
}

bool TracingQuiz::isOnPath(Vec2 point) const {
    const kit::Segment piece = segment();
    const float along = piece.along(point);
    // Between the ends the distance from the line counts, beyond them the distance from the nearer
    // dot. On a piece 200 long, a point 50 beside the middle is in and one 70 beside it is out; a
    // point 20 before the start and 40 beside is about 45 from the dot, and is in.
    if (along >= -endSlack && along <= piece.length() + endSlack) return piece.distance(point) <= leeway;
    return point.distanceTo(piece.from) <= leeway || point.distanceTo(piece.to) <= leeway;
}

// Putting the finger down does not take the boat yet; follow does that once a point of a move
// comes near enough.
bool TracingQuiz::onFingerDown(Vec2 point) {
    if (!isControlEnabled() || _pathDots.empty()) return false;
    _stroke.begin(point);
    _touching = true;
    _tracing = false;
    return true;
}

// The finger is judged at every few points of the way that it went since the last move, so that a quick finger
// reaches each dot that it passed.
void TracingQuiz::onFingerMove(const Touch& touch) {
    // Only a new touch sets _touching again, so a finger that left the path draws nothing more
    // until it is lifted and put down.
    if (!_touching) return rockBoat();
    _stroke.follow(touch);
    _stroke.walkLastMove([this](Vec2 point) { return follow(point); });
}

bool TracingQuiz::follow(Vec2 point) {
    if (_pathDone) return false;
    if (_tracing) {
        if (!isOnPath(point)) {
            // Cleared before the restart, since startPath puts the boat back on the first dot only
            // when no finger is touching.
            _touching = false;
            _tracing = false;
            rockBoat();
            _pathStart.after(0, [this] { startPath(false); });
            return false;
        }
        _atPathStart = false;
        drawTo(point);
        const kit::Segment piece = segment();
        // Measured along the piece, not from the dot itself: on a piece 200 long the dot is
        // reached from 170 on, however far beside the path the finger is within the leeway.
        if (piece.length() - piece.along(point) <= nearDot) reach(nextDot());
        return true;
    }
    // After a lifted finger, tracing goes on from where the boat stopped, not from the first dot.
    // A finger that is not yet near is no mistake, and the next points are looked at.
    const Vec2 start = _atPathStart ? _pathDots.front()->getPosition() : _boat->getPosition();
    if (point.distanceTo(start) > nearDot) return true;
    _tracing = true;
    // The line continues from the boat's place, which leaves no gap to the first point drawn.
    _lastPoint = start;
    _boatRocks = false;
    // Rocking or popping in may have left the boat tilted or at another scale.
    _boat->stopAllActions();
    _boat->setOpacity(255);
    _boat->setScale(1);
    _boat->setRotation(0);
    if (_atPathStart) {
        reach(_pathDots.front());
    } else {
        drawTo(point);
    }
    return true;
}

// A finger a little beside the path draws on the path: the line keeps to the picture, and the boat with it.
void TracingQuiz::drawTo(Vec2 point) {
    const kit::Segment piece = segment();
    // Two dots in one place make a piece without direction, so the finger's own point is used.
    const Vec2 on = piece.length() > 0 ? piece.nearest(point) : point;
    _lines.back().keep(_lastPoint, on);
    _boat->setPosition(on);
    _lastPoint = on;
}

void TracingQuiz::onFingerUp(Vec2) {
    _stroke.end();
    rockBoat();
}

void TracingQuiz::rockBoat() {
    _touching = false;
    _tracing = false;
    // This runs on every move of a finger that does not hold the boat, and the flag keeps a second
    // endless rocking from being added to the first.
    if (_boatRocks || _pathDone) return;
    _boatRocks = true;
    _boat->run(rocking());
}

void TracingQuiz::onEndingDisplay(Callback done, float delay) {
    disableControlQuiz(0);
    _touching = false;
    // The steps overlap: the drawing clears at 0.5 s, the picture hops from 1 s to 1.8 s, and its
    // name is said at 1.5 s.
    after(0.5f, [this] {
        for (Math_Object* dot : _dots) dot->onHide(0, ShowType::scale);
        removeArrows();
        removeLines();
        _picture->setImageColor(_lineColor);
        for (GAFAnimation* each : {_chest.get(), _chestEffect.get()})
            each->run(sequence(fadeOut(0.4f), placeAt({outside, outside})));
        playEffect(randomBool() ? "common/end_1.mp3" : "common/end_2.mp3");
    });
    after(1.5f, [this] { _picture->playAudio("name_1"); });
    const auto hop = [] {
        return sequence(spawn(moveBy(0.2f, {0, 70}), scaleTo(0.2f, 1, 1.1f)),
                        spawn(moveBy(0.2f, {0, -70}), scaleTo(0.2f, 1, 0.8f)));
    };
    // Each hop rises and falls by 70, so the picture lands where it stood; the last scaling undoes
    // the squash to 0.8 that a hop ends with.
    _picture->run(sequence(delayFor(1), hop(), hop(), scaleTo(0.1f, 1)));
    Quiz::onEndingDisplay(std::move(done), delay);
}

void TracingQuiz::onComplete() {
    // Comes first, because a waiting restart would look for the last line after removeLines has
    // emptied the list.
    cancelAllTimers();
    for (Math_Object* dot : _pathDots) dot->setDisable(0, ShowType::fade);
    removeArrows();
    removeLines();
    _boat->run(sequence(fadeOut(0.25f), removeSelf()));
    for (GAFAnimation* each : {_chest.get(), _chestEffect.get(), _startEffect.get()}) each->stopAnimation(true);
    _picture->onHide(0, ShowType::bottom);
    Quiz::onComplete();
}

std::optional<HintGesture> TracingQuiz::nextMove() const {
    // No hint before the first path is laid out, nor once all its dots are reached. With two of
    // five reached, the swipe has four points: the boat and the last three dots.
    if (!nextDot()) return std::nullopt;
    std::vector<Vec2> points{_boat->getWorldPosition()};
    for (std::size_t i = _reached; i < _pathDots.size(); ++i) points.push_back(_pathDots[i]->getGuidePoint());
    return HintGesture{.kind = HintGesture::Kind::swipe, .points = std::move(points)};
}
