/*
 * Lays dots over a hidden picture, and at the end clears them away and reveals it. A quiz first
 * hides its picture and adds its dots during the set-up; the start then fits the picture to the
 * screen by the reach of the dots and puts each dot at its point. Dots and points are two lists
 * that share their indexes. The ending is a free function that takes all it needs as arguments, so
 * a quiz with other lines can use it too.
 */
#include "quiz/kit/HiddenPicture.h"

#include <limits>

#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"
#include "quiz/kit/Staging.h"

using namespace engine;

namespace kit {

namespace {

/// Of the dot.
constexpr float labelShare = 0.55f;

}  // namespace

void DotsQuiz::hidePicture(const math::ImageRef& picture, DrawnLine::Look look) {
    makePicture(picture)->setImageVisible(false);
    // `_line` is empty until here, and the start and the ending use it without asking, so the
    // picture has to be hidden before either.
    _line.emplace(look);
}

Math_Object* DotsQuiz::addDot(int order, math::ImageRef label, const math::KQPoint& point, std::string_view background,
                              std::optional<float> labelSize) {
    Math_Object* dot = createObject(order, TouchPermission::none, std::move(label), nullptr, dotSize, !labelSize);
    dot->setBackground(themeImage(background), 0);
    if (labelSize) dot->setValueTextSize(*labelSize);
    dot->getImage()->setFixedSize(dotSize * labelShare);
    // The two lists grow together, as onStart pairs a dot with its point by index.
    _objects.push_back(dot);
    _dotPoints.push_back(point);
    return dot;
}

void DotsQuiz::light(Math_Object* dot, std::optional<float> labelSize) {
    // Read before the background and the text size change, and set again after them, so that the
    // label keeps its size on the lit dot.
    const Size label = dot->getImage()->getContentSize();
    dot->setBackground(themeImage("gameui/connectdot/dot1.png"), 0);
    if (labelSize) dot->setValueTextSize(*labelSize);
    dot->getImage()->setFixedSize(label);
    dot->onTouchObject(true);
}

void DotsQuiz::onStart() {
    // The child's turn comes only once the question has been said, so the question stays on screen for it.
    quizBegan(0.5f, false);
    // The dots, not the hidden picture, are what the child sees and touches: they keep whole below the question bar,
    // the picture standing lower, or smaller, as far as that takes.
    Span dots{.low = std::numeric_limits<float>::max(),
              .high = std::numeric_limits<float>::lowest(),
              .margin = dotSize.height / 2};
    for (const math::KQPoint& point : _dotPoints) {
        // A dot's height as a share of the picture's: one that stands a quarter of the way up from
        // `_pictureAt` gives 0.25, at whatever size the picture is drawn.
        const float share = (locate(point).y - _pictureAt.y) / _pictureArea.height;
        dots.low = std::min(dots.low, share);
        dots.high = std::max(dots.high, share);
    }
    layPicture(_dotPoints.empty() ? std::nullopt : std::optional(dots));
    // Placed only after layPicture, since locate has to answer for the picture where it finally
    // stands.
    for (std::size_t i = 0; i < _objects.size(); ++i) _objects[i]->setPosition(locate(_dotPoints[i]));
    addAll(_line->sheets(), 5);
    addAll(_objects, 7);
    showInTurn(_objects);
}

void DotsQuiz::onEndingDisplay(Callback done, float delay) {
    revealHiddenPicture(*this, _objects, _picture, [this] { _line->clear(); });
    Quiz::onEndingDisplay(std::move(done), delay);
}

void DotsQuiz::onComplete() {
    _picture->onHide(0, ShowType::rotate);
    Quiz::onComplete();
}

void revealHiddenPicture(Quiz& quiz, const Quiz::Objects& dots, Math_Object* picture, Callback clearLines) {
    hideInTurn(dots, 0, ObjectShowType::fade, 0);
    quiz.after(1, [picture, clearLines = std::move(clearLines)] {
        clearLines();
        picture->playAudio("name_1");
        Quiz::playEffect(randomBool() ? "common/end_1.mp3" : "common/end_2.mp3");
    });
    // The rocking takes 0.1 + 0.2 + 0.2 + 0.2 + 0.1 = 0.8 seconds, so it ends within the one
    // second in which the picture grows.
    const Action rock =
        sequence(rotateTo(0.1f, 10), rotateTo(0.2f, -10), rotateTo(0.2f, 10), rotateTo(0.2f, -10), rotateTo(0.1f, 0));
    // Made clear before it is made visible, or the picture would show at once instead of fading in
    // after the lines have gone.
    picture->setOpacity(0);
    picture->setImageVisible(true);
    picture->run(sequence(delayFor(1), fadeIn(0.5f), spawn(easeQuintOut(scaleTo(1, 1.25f)), rock),
                          easeBackIn(scaleTo(0.5f, 1))));
}

}  // namespace kit
