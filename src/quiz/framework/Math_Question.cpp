/*
 * Draws the question bar: a plate that slides in from above, takes its height from the text, and
 * has letters coloured or covered by pictures. After setEnable, onStart resets the bar and arms a
 * timer, and goToQuestionAtIndex moves on and arms the same timer; when it fires, the quiz's
 * callback runs. The bar last given to setEnable is remembered for the whole file, so that the
 * static layout functions can measure it without being handed a pointer.
 */
#include "quiz/framework/Math_Question.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LayoutLoader.h"
#include "quiz/content/media/AudioHelper.h"
#include "quiz/content/model/Theme.h"
#include "quiz/content/widgets/BlockPictures.h"
#include "quiz/content/widgets/BlockText.h"

using namespace engine;

namespace {

constexpr int questionTag = 2004;
constexpr float usualWidth = 800;
constexpr float slideSeconds = 0.5f;
/// A question that fits on one line is written larger than the 32 of a longer one: most of the children who hear it
/// are only beginning to read, and the bar has the room.
constexpr float largeFont = 42;
constexpr float smallFont = 32;
constexpr float smallLineHeight = 40;
/// The height of a bar of one or two lines.
constexpr float shortBarHeight = 150;
/// The bar that a quiz has last been given.
const Math_Question* latestBar = nullptr;

Label* makeQuestionLabel() {
    auto* label = make<Label>("", math::text::mediumFont, smallFont);
    label->setAlignment(HAlign::Center, VAlign::Center);
    return label;
}

/// A short question is written large. Returns the height of the bar.
float writeQuestion(Label* label, const std::string& text, float barWidth) {
    // New text also resets the letters, which the same text would not.
    label->setText({});
    label->setText(text);
    label->setMaxLineWidth(barWidth - 50);
    label->setFontSize(largeFont);
    // The large size is tried first and stays if the text fits on one line. Otherwise the lines
    // are counted again below, since smaller letters may need fewer of them: three lines then give
    // 3 * 40 + 60 = 180, while one or two keep 150.
    if (label->getLineCount() > 1) label->setFontSize(smallFont);
    return label->getLineCount() <= 2 ? shortBarHeight : label->getLineCount() * smallLineHeight + 60;
}

void playSound(const std::string& file) {
    math::AudioHelper::getInstance()->play(file);
}

}  // namespace

Math_Question::Math_Question() : _label(makeQuestionLabel()) {
    loadLayout(*this, "mathcore/math_question.csb", {{"onSpeak", [this] { onSpeak(); }}});
    setName("Math_Question");
    setTag(questionTag);
    setAnchorPoint(anchor::top);
    setSwallowTouches(false);
    _plate = need<ImageView>("background");
    math::func::setSlicedPicture(_plate, math::themed("themeui/question.png"), 0.3f, 0.45f);
    _plate->addChild(_label, 5);
    _plate->setOpacity(0);
    setQuestionWidth(usualWidth);
}

Math_Question::~Math_Question() {
    // The pointer does not own the bar, so it must be cleared before the bar is gone, or
    // footOfLatest would read a destroyed object. If a newer bar has registered since, its entry
    // stays.
    if (latestBar == this) latestBar = nullptr;
}

void Math_Question::setDisable() {
    if (latestBar == this) latestBar = nullptr;
    removeFromParent();
}

float Math_Question::getQuestionHeight() const {
    // Measuring on a separate label leaves the shown text and its highlights untouched. Every
    // question is laid out anew on each call, so a caller that needs the height often does better
    // to keep it.
    const Ref<Label> scratch = makeQuestionLabel();
    float tallest = shortBarHeight;
    for (int index = 0; index < getNumberQuestions(); ++index) {
        tallest = std::max(tallest, writeQuestion(scratch.get(), compose(index).text, _width));
    }
    return tallest;
}

float Math_Question::footOf(const Math_Question* bar) {
    // If the tallest question makes the bar 180 high, the reach is 152 + 180 - 150 = 182, and the
    // foot lies 182 below the top of the screen.
    const float reach = bar ? barReach + bar->getQuestionHeight() - shortBarHeight : barReach;
    return visibleSize().height - reach;
}

float Math_Question::footOfLatest() {
    return footOf(latestBar);
}

float Math_Question::roomTopBelow(const Math_Question* bar) {
    return footOf(bar) - clearance;
}

float Math_Question::roomTopBelowLatest() {
    return roomTopBelow(latestBar);
}

void Math_Question::setEnable(Callback questionStarted) {
    latestBar = this;
    _enabled = true;
    _questionStarted = std::move(questionStarted);
    _questions.clear();
    _firstShow = true;
}

void Math_Question::setQuestionWidth(float width) {
    _width = width;
    setContentSize({width, 50});
}

void Math_Question::onStart(bool showBar, int index) {
    _currentIndex = index;
    _moves = 0;
    _shown = false;
    _showBar = showBar;
    adjustQuestionSize();
    _plate->setVisible(true);
    _plate->setOpacity(0);
    _plate->setPosition(platePlace(false));
    startQuestionAfter(_isRepeat ? slideSeconds : 0);
}

bool Math_Question::goToQuestionAtIndex(int index) {
    _currentIndex = index;
    // Counts the moves since onStart, whatever the index is. With three questions the first two
    // moves return true and the third returns false, even if the quiz began at index 2 and wrapped
    // round to 0.
    if (++_moves >= getNumberQuestions()) return false;
    enableTouchQuestion(false);
    if (_shown) {
        constexpr float fadeSeconds = 0.2f;
        // The text is swapped between the two fades, while the plate is transparent. The question
        // starts when both are over, after 0.4 seconds.
        _plate->run(sequence(fadeOut(fadeSeconds), call([this] { adjustQuestionSize(); }), fadeIn(fadeSeconds)));
        startQuestionAfter(2 * fadeSeconds);
    } else {
        // Needed although showQuestion fits the text too: that returns early, with 0, when the bar
        // is not to be seen or the questions are repeated, and the question then starts without a
        // wait.
        adjustQuestionSize();
        startQuestionAfter(showQuestion(true));
    }
    return true;
}

void Math_Question::startQuestionAfter(float seconds) {
    _starting.after(seconds, [this] {
        if (_questionStarted) _questionStarted();
    });
}

Vec2 Math_Question::platePlace(bool shown) const {
    return getContentSize().center() + Vec2{0, shown ? 0 : 200};
}

float Math_Question::showQuestion(bool fromNext) {
    if (!_showBar || _shown || (fromNext && _isRepeat)) return 0;
    playSound(std::exchange(_firstShow, false) ? "common/first_show_question.mp3"
                                               : "common/question_show_up_ingame.mp3");
    // This must come before _shown is set. With the flag on, adjustQuestionSize would put the
    // plate straight at its resting place, and the slide would have no distance left to cover.
    adjustQuestionSize();
    _shown = true;
    _plate->stopAllActions();
    _plate->run(spawn(easeBackOut(moveTo(slideSeconds, platePlace(true))), fadeIn(slideSeconds)));
    return slideSeconds;
}

float Math_Question::hideQuestion(float delay) {
    // A plate that is already away still returns the delay, so that onHide removes the bar no
    // sooner than it was asked to.
    if (!_shown) return delay;
    playSound("common/question_hide_2.mp3");
    _shown = false;
    _plate->stopAllActions();
    _plate->run(
        sequence(delayFor(delay), spawn(easeBackIn(moveTo(slideSeconds, platePlace(false))), fadeOut(slideSeconds))));
    return delay + slideSeconds;
}

void Math_Question::onHide(float delay) {
    if (latestBar == this) latestBar = nullptr;
    // A question that is still waiting to start must not call back into the quiz while the bar is
    // leaving.
    _starting.cancel();
    _leaving.after(hideQuestion(delay), [this] { removeFromParent(); });
}

Size Math_Question::adjustQuestionSize() {
    // Moving past the last question wraps round: with three questions, index 3 becomes 0.
    if (_currentIndex < 0 || _currentIndex >= getNumberQuestions()) _currentIndex = 0;
    const math::question::Composition line = compose(_currentIndex);
    const Size size{_width, writeQuestion(_label, line.text, _width)};
    setContentSize(size);
    _plate->setFixedSize(size);
    if (_shown) _plate->setPosition(platePlace(true));
    _label->setPosition(size.center());
    // Comes last because the pictures are placed by the label's position and by the letters of the
    // new text.
    doHighlight(line.highlights);
    return size;
}

void Math_Question::doHighlight(const std::vector<math::question::Highlight>& marks) {
    for (Node* picture : std::exchange(_pictures, {})) picture->removeFromParent();
    for (const math::question::Highlight& mark : marks) {
        for (int i = mark.start; i < mark.start + mark.length; ++i) {
            Letter* letter = _label->getLetter(i);
            if (!letter) continue;
            letter->setColor(mark.color);
            letter->setVisible(mark.path.empty());
            // A mark with a picture hides all its letters and puts one picture at the middle one.
            // With start 4 and length 3, letters 4 to 6 vanish and the picture stands at 4 + 3 / 2
            // = 5.
            if (mark.path.empty() || i != mark.start + mark.length / 2) continue;
            auto* picture = _plate->add<ImageView>(mark.path);
            picture->setFit(Fit::Contain);
            picture->setFixedSize({50, 50});
            picture->setPosition(_label->getBoundingBox().origin + letter->getPosition());
            _pictures.emplace_back(picture);
        }
    }
}

void Math_Question::onSpeak() {
    enableTouchQuestion(false);
    _speakerBack.after(0.5f, [this] { enableTouchQuestion(true); });
    if (_tapped) _tapped();
}
