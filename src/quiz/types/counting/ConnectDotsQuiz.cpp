/*
 * Gives each point of a picture's tracing a number or a letter, and follows the child from dot to
 * dot until the outline closes. One counter of reached dots drives it all: it is the index of the
 * next dot, and the dot before it is where the current line starts. beginTurn reaches the first
 * dot by itself, and the touch handlers do nothing until then. Each later dot is reached by a tap
 * or at the end of a drawn line, both through reachNextDot. The last one ends the input and leads
 * to closeOutline, which solves the question.
 */
#include "quiz/types/counting/ConnectDotsQuiz.h"

#include "engine/Engine.h"
#include "quiz/content/generators/Numbers.h"

using namespace engine;

namespace {

constexpr float labelSize = 60;
constexpr float lineRadius = 6;
/// From the closed outline to the next question.
constexpr float celebration = 3.5f;
constexpr int letterCount = 26;

}  // namespace

ConnectDotsQuiz::Options ConnectDotsQuiz::Options::read(const Json& game) {
    // Any other word gives the dots letters, and letters or numbers fall with any other order.
    const bool numbered = kit::readModeOr(game, true, "type", {{"number", true}, {"character", false}}, false);
    // Numbers and letters have their settings in separate branches, and only the branch in use is
    // read.
    const Json labels = numbered ? game["number"] : game["character"];
    return {.numbered = numbered,
            .direction = kit::readModeOr(labels, 1, "count_style", {{"ASC", 1}, {"DESC", -1}}, -1),
            .step = numbered ? kit::readInt(labels, 1, "skip", kit::oneOrMore) : 1,
            .starts = kit::readRange(labels, {1, 1}, numbered ? kit::Path{"start", "range"} : kit::Path{"start"}),
            .onSteps = numbered && kit::readFlag(labels, true, {"start", "beauty_number"}),
            .lowerCase = !numbered && kit::readFlag(labels, true, "lower_case")};
}

void ConnectDotsQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions()["game"]);
    const Color color = getColor4B(pickOne(getColors(true))->getText("name_1", math::MathLanguage::English));
    const ImageRef picture = _data->getImage();
    const std::vector<math::KQPoint> points = math::KQTrace::create(picture->tracing).points;
    const int count = static_cast<int>(points.size());
    // A line needs two ends, so a picture with fewer points is refused.
    math::requireSetup(count >= 2, "its picture has no dots to join");
    hidePicture(picture, {.radius = lineRadius, .color = color});

    const bool numbered = options.numbered;
    const Images labels = numbered ? kit::numberItems(drawLabels(options, count)) : drawLetters(options, count);
    for (int i = 0; i < count; ++i) {
        // Labels and points are paired by index, so the order of the points is the order in which
        // the child joins them. The star marks the dot that lights up first.
        addDot(points[i].order, labels[i], points[i],
               i == 0 ? "gameui/connectdot/star.png" : "gameui/connectdot/dot2.png",
               numbered ? std::optional(labelSize) : std::nullopt);
    }
    flow.pause = celebration;
    flow.endDelay = 0.75f;
    askAbout(Images{picture});
}

kit::Numbers ConnectDotsQuiz::drawLabels(const Options& options, int count) {
    const int step = options.step;
    const kit::Range range = options.starts;
    // Counting down starts high enough to stay clear of negative numbers.
    const int lowest = options.direction > 0 ? 0 : count - 1;
    // Draws a multiple of the step: with step 5 and a range of 10 to 22 it draws 2 to 4, which
    // gives 10, 15 or 20. Counting down over 8 dots, the multiplier is at least 7, so the start is
    // at least 35 and the last label at least 0.
    int start = step * std::max(drawNumber({range.minimum / step, range.maximum / step}), lowest);
    // Moves the start off the multiples, for example from 10 to one of 11 to 14. It only adds, so
    // counting down still stays clear of negative numbers.
    if (step > 1 && !options.onSteps) start += randomInt(1, step - 1);
    return kit::countFrom(start, options.direction * step, count);
}

math::Images ConnectDotsQuiz::drawLetters(const Options& options, int count) {
    // This also keeps the lower bound of the clamp below from exceeding its upper one, which
    // std::clamp requires.
    math::requireSetup(count <= letterCount, "its picture has more dots than there are letters");
    const int direction = options.direction;
    // The option counts letters from 1, the index from 0.
    const int drawn = drawNumber(options.starts) - 1;
    // Keeps the whole run inside the alphabet. With 10 dots going up, the start is at most 16, so
    // that the last index is 25; going down it is at least 9, so that the last is 0.
    const int start =
        direction > 0 ? std::clamp(drawn, 0, letterCount - count) : std::clamp(drawn, count - 1, letterCount - 1);
    Images letters;
    for (const int index : kit::countFrom(start, direction, count))
        letters.push_back(math::character::getCharacter(index, options.lowerCase));
    return letters;
}

void ConnectDotsQuiz::beginTurn() {
    // Touches stay off a little longer than the first dot takes to light up, so that a line has a
    // dot to start from.
    disableControlQuiz(0.75f);
    _firstDot.after(0.5f, [this] { reachNextDot(); });
}

void ConnectDotsQuiz::reachNextDot() {
    interruptQuestion();
    Math_Object* dot = _objects[_reached];
    light(dot, labelSize);
    // Uses the counter before it is raised: the line joins the dot reached last to this one. The
    // first dot has none before it.
    if (_reached > 0) _line->keep(_objects[_reached - 1]->getPosition(), dot->getPosition());
    if (++_reached < _objects.size()) return;
    acceptAnswer();
    guide()->setGuideDisabled();
    // The last dot is seen lit for a second before the outline closes.
    after(1, [this] { closeOutline(); });
}

void ConnectDotsQuiz::closeOutline() {
    _line->keep(_objects.back()->getPosition(), _objects.front()->getPosition());
    solve();
}

bool ConnectDotsQuiz::isOnNextDot(Vec2 point) const {
    // Once all dots are reached the counter equals their number, and the bound keeps it from being
    // used as an index.
    return _reached < _objects.size() && _objects[_reached]->isTouchedAt(point);
}

bool ConnectDotsQuiz::isOnWrongDot(Vec2 point) const {
    // True for any dot, the next one and those already joined included, so callers must test for
    // the next dot first.
    return std::ranges::any_of(_objects, [point](const Math_Object* dot) { return dot->isTouchedAt(point); });
}

bool ConnectDotsQuiz::onFingerDown(Vec2 point) {
    // Before the first dot is reached there is none to draw from, and the code that follows the
    // finger takes the dot before the counter.
    if (_reached == 0 || !isControlEnabled()) return false;
    _stroke.begin(point);
    _cameDown = isOnNextDot(point)    ? CameDown::onNextDot
                : isOnWrongDot(point) ? CameDown::onWrongDot
                                      : CameDown::beside;
    if (_cameDown == CameDown::onNextDot) reachNextDot();
    return true;
}

void ConnectDotsQuiz::onFingerMove(const Touch& touch) {
    // A dot reached by the touch that came down on it is the end of that touch's line.
    if (_cameDown == CameDown::onNextDot || !_stroke.follow(touch)) return;
    // The line starts at the dot reached last, wherever the finger came down.
    _line->follow(_objects[_reached - 1]->getPosition(), touch.location);
}

void ConnectDotsQuiz::onFingerUp(Vec2 point) {
    _line->drop();
    _stroke.end();
    const bool drew = _cameDown != CameDown::onNextDot && _stroke.draws();
    if (drew && isOnNextDot(point)) return reachNextDot();
    // A drawn line is judged by where it ends, a tap by where it came down. Ending a line beside
    // the dots, or tapping there, costs nothing.
    if (drew ? isOnWrongDot(point) : _cameDown == CameDown::onWrongDot) guide()->increamentIncorrect(!isSpeaking());
}

std::optional<HintGesture> ConnectDotsQuiz::nextMove() const {
    // There is nothing to hint at before the first dot lights up or after the last is reached.
    if (_reached == 0 || _reached == _objects.size()) return std::nullopt;
    return HintGesture{.kind = HintGesture::Kind::tap, .points = {_objects[_reached]->getGuidePoint()}};
}
