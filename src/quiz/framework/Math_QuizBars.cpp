// A quiz's sliding bars, and its rows of answers.
#include "core/Palette.h"
#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/model/Theme.h"
#include "quiz/framework/Math_Quiz.h"

using namespace engine;
using Answers = std::vector<Math_Answer*>;

namespace {

// Slides the right, bottom and mini bars in and out, and sizes the answers so that their captions
// fit. Showing a bar sizes it, gives it a picture and buttons, and records it in _bar, which
// hideBar() later reads to choose the matching way out. The right and bottom panels leave on a
// timer of their own, which showing the same panel again cancels. The hide methods return seconds
// to wait, so that a caller can time what follows.
constexpr float barSlideSeconds = 0.5f;
/// What a caller is told to wait for a bar to leave.
constexpr float leaveSeconds = 0.75f;
constexpr float overhang = Math_Quiz::barOverhang;
constexpr float miniBarY = 60;

// Stopping the bar's running actions first keeps a slide out that is still under way from pulling
// it off again.
void slideIn(Node* bar, float delay, Vec2 position) {
    bar->stopAllActions();
    bar->run(sequence(delayFor(delay), easeBackOut(moveTo(barSlideSeconds, position))));
}

void slideOut(Node* bar, float delay, Vec2 position) {
    bar->run(sequence(delayFor(delay), easeBackIn(moveTo(barSlideSeconds, position))));
}

// The figure is a pointer to a member function, used both to compare the answers and to read the
// winner's value. The list must not be empty, or the end iterator would be dereferenced;
// fixAnswerSize() returns early on an empty row.
template <class Figure>
auto largest(const Answers& answers, Figure figure) {
    return std::invoke(figure, *std::ranges::max_element(answers, {}, figure));
}

void setWidths(const Answers& answers, float width, bool fitFont = false) {
    for (Math_Answer* answer : answers) answer->setAnswerSize({width, answer->getHeight()}, fitFont);
}

void setFonts(const Answers& answers, float size) {
    for (Math_Answer* answer : answers) answer->setTextFontSize(size);
}

/// Widens the answers, and then shrinks their captions, until none has more than two lines.
void fitWrapped(const Answers& answers, float maximumWidth) {
    const auto fits = [&] { return largest(answers, &Math_Answer::getNumberLine) <= 2; };
    // Starts from the widest rendered caption and adds 25 at a time up to the maximum: from 210
    // with a maximum of 250 it tries 235, then 250. A maximum of 0 skips this loop, so only the
    // font can give way.
    for (float width = largest(answers, &Math_Answer::getRenderSize); !fits() && width < maximumWidth;) {
        width = std::min(width + 25, maximumWidth);
        setWidths(answers, width);
    }
    // The first answer's font stands for the whole row. At the smallest size the loop ends even if
    // a caption still has more than two lines.
    for (float font = answers.front()->getTextFontSize(); !fits() && font > palette::smallestTextSize;) {
        font = std::max(font - 2, palette::smallestTextSize);
        setFonts(answers, font);
    }
}

}  // namespace

void Math_Quiz::setBarPicture(Node* panel, Node* picture) {
    // _barPicture is shared by both panels, so the old picture is removed only from the panel
    // being dressed. One in the other panel stays, and that bar keeps its look while it slides
    // away.
    if (_barPicture && _barPicture->getParent() == panel) _barPicture->removeFromParent();
    _barPicture = picture;
    panel->addChild(picture, 1);
}

Math_Answer* Math_Quiz::addBarButton(Node* bar, ImageRef word, AnswerCallback tapped, Vec2 position, float delay,
                                     ShowType type) {
    Math_Answer* button = createAnswer(std::move(word), AnswerType::done, std::move(tapped));
    button->setPosition(position);
    // The button waits until the bar has arrived: with a delay of 1 it shows at 1.5 seconds.
    button->onShowInParent(bar, 2, delay + barSlideSeconds, type);
    return button;
}

void Math_Quiz::onShowRightBar(float delay, float ratio, AnswerCallback onDone) {
    const Size size{getWidth() * ratio, getHeight()};
    _bar = Bar::right;
    _rightBarRect = {{}, size};
    _rightPanel->setContentSize(size);
    // A hide that is still waiting would otherwise slide the newly shown bar out again.
    _rightBarHiding.cancel();

    auto* picture = make<ImageView>(getUIPath("themeui/rightbg.png"));
    // The picture starts one overhang before the panel and runs at least one past its far side,
    // which gives easeBackOut something to show when it overshoots.
    picture->setFixedSize({std::max(picture->getWidth(), size.width + 2 * overhang), size.height});
    picture->setAnchorPoint(anchor::left);
    picture->setPosition({-overhang, size.height / 2});
    setBarPicture(_rightPanel, picture);

    if (onDone)
        _doneButton =
            addBarButton(_rightPanel, getTextByTextGroup("done"), std::move(onDone), {size.width / 2, 75}, delay);
    slideIn(_rightPanel, delay, getContentSize().at(1 - ratio, 0.5f));
}

void Math_Quiz::onShowBottomBar(float delay, float ratio, AnswerCallback onDone, AnswerCallback onSecond,
                                bool doneCentred) {
    const Size size{getWidth(), getHeight() * ratio};
    _bar = Bar::bottom;
    _bottomBarRect = {{}, size};
    _bottomPanel->setContentSize(size);
    _bottomBarHiding.cancel();

    auto* picture = make<ImageView>(getUIPath("themeui/botbg.png"));
    picture->setFixedSize({size.width, std::max(picture->getHeight(), size.height + 2 * overhang)});
    picture->setAnchorPoint(anchor::top);
    picture->setPosition({size.width / 2, size.height + overhang});
    setBarPicture(_bottomPanel, picture);

    if (onDone) {
        const Vec2 position{doneCentred ? size.width / 2 : size.width - 135, size.height / 2};
        _doneButton = addBarButton(_bottomPanel, getTextByTextGroup("done"), std::move(onDone), position, delay);
    }
    if (onSecond)
        _secondButton = addBarButton(_bottomPanel, nullptr, std::move(onSecond), {100, size.height / 2 - 15}, delay);
    slideIn(_bottomPanel, delay, size.at(anchor::top));
}

float Math_Quiz::onHideRightBar(float delay) {
    return hidePanel(true, delay);
}

float Math_Quiz::onHideBottomBar(float delay) {
    return hidePanel(false, delay);
}

float Math_Quiz::hidePanel(bool right, float delay, float buttonDelay) {
    // Cleared at once, not when the bar has left, so a second hideBar() during the delay finds
    // nothing to hide and returns 0.
    _bar = Bar::none;
    // The buttons are picked now and copied into the timer's callback, so a button made during the
    // delay is not disabled by it. The second button belongs to the bottom bar alone.
    Answers buttons{_doneButton, right ? nullptr : _secondButton};
    std::erase(buttons, nullptr);
    const float wait = buttons.empty() ? 0 : barSlideSeconds;
    (right ? _rightBarHiding : _bottomBarHiding).after(delay, [=, this] {
        for (Math_Answer* button : buttons) button->setDisable(buttonDelay, ShowType::bottom);
        if (right) {
            // The extra overhang is needed because the picture begins that far before the panel
            // and would still show at the edge.
            slideOut(_rightPanel, wait, {getWidth() + overhang, getHeight() / 2});
        } else {
            slideOut(_bottomPanel, wait, {getWidth() / 2, -overhang});
        }
    });
    // With a Done button and a delay of 1 this gives 1 + 0.5 + 0.75 = 2.25 seconds, while the
    // slide itself ends at 2.
    return delay + wait + leaveSeconds;
}

std::vector<Vec2> Math_Quiz::showMiniBar(int places, AnswerCallback onDone) {
    _bar = Bar::mini;
    if (_miniBar) _miniBar->removeFromParent();
    _miniBar = make<ImageView>(getUIPath(places == 1 ? "common/mini_bar_1.png" : "common/mini_bar_2.png"));
    _extraWidgets.push_back(_miniBar);
    addChildNode(_miniBar, 1);

    const Size size = _miniBar->getContentSize();
    std::vector<Vec2> points{size.at(0.35f, 0.65f), size.at(0.65f, 0.65f)};
    if (places == 1) points = {size.at(0.65f, 0.5f)};
    if (onDone) {
        _doneButton =
            addBarButton(_miniBar, getTextByTextGroup("done"), std::move(onDone), points.back(), 0, ShowType::scale);
        // The Done button takes the last point, so the caller gets only the free ones: one of two
        // places, or an empty list when there was a single place.
        points.pop_back();
    }
    for (const Vec2 point : points) {
        auto* place = make<ImageView>(getUIPath("common/mini_bar_object.png"));
        place->setPosition(point);
        _miniBar->addChild(place);
        _extraWidgets.emplace_back(place);
    }
    // Enters from beyond the right edge; hideMiniBar() sends it on past the left one.
    _miniBar->setPosition({getWidth() + size.width / 2, miniBarY});
    slideIn(_miniBar, 0, {getWidth() / 2, miniBarY});
    return points;
}

float Math_Quiz::hideMiniBar() {
    if (_miniBar) slideOut(_miniBar, 0, {-_miniBar->getWidth() / 2, miniBarY});
    return leaveSeconds;
}

float Math_Quiz::hideBar(float delay) {
    switch (_bar) {
        case Bar::right: return onHideRightBar(delay);
        case Bar::bottom: return onHideBottomBar(delay);
        case Bar::rightPad:
        case Bar::bottomPad: return hideColorsPad(delay);
        case Bar::mini: return hideMiniBar();
        case Bar::none: break;
    }
    return 0;
}

Size Math_Quiz::getAnswerSize(int answers) {
    // In the default theme two answers are 225 wide, three 250 and four 300. A single answer, or
    // another theme, gets 200.
    if (math::Theme::getInstance()->getTheme() != math::MathTheme::Default || answers == 1) return {200, 120};
    return {answers == 2 ? 225 : 100 + 50.f * answers, 120};
}

// Tries a single line first, then breaks the captions. A maximum of 0 means no limit: the answers
// take the widest caption's width without shrinking in this loop. The minimum is raised to at
// least 100.
void Math_Quiz::fixAnswerSize(float maximumWidth, float minimumWidth) {
    if (_answers.empty()) return;
    minimumWidth = std::max(minimumWidth, 100.f);
    if (_answers.front()->isBreakedLine()) return fitWrapped(_answers, maximumWidth);

    constexpr float smallestOnOneLine = 30;
    for (float font = _answers.front()->getTextFontSize();; font -= 2) {
        const float widest = largest(_answers, &Math_Answer::getRenderSize);
        if (widest <= minimumWidth) return setWidths(_answers, minimumWidth);
        if (maximumWidth == 0 || widest <= maximumWidth) return setWidths(_answers, widest, maximumWidth == 0);
        // Tested after measuring, so from 36 the sizes 34, 32, 30 and 28 are tried before the
        // captions are broken.
        if (font < smallestOnOneLine) break;
        setFonts(_answers, font - 2);
    }
    for (Math_Answer* answer : _answers) answer->breakLine();
    // Back to the narrowest width and a size of 36, since the loop above has shrunk the font and
    // fitWrapped() only widens and shrinks from where it starts.
    setWidths(_answers, minimumWidth);
    setFonts(_answers, 36);
    fitWrapped(_answers, maximumWidth);
}

void Math_Quiz::answerAnimationBegan(const Answers& answers) {
    for (Math_Answer* answer : answers) answer->animationEnd(true);
}

void Math_Quiz::answerAnimationEnded(const Answers& answers) {
    for (Math_Answer* answer : answers) answer->animationEnd(false);
}

void Math_Quiz::answerAnimation(const Answers& answers, float delay) {
    answerAnimationBegan(answers);
    // The list is copied into the callback, so the same answers are released even if the caller's
    // list has changed by then.
    _answersUndimming.after(delay, [answers] { answerAnimationEnded(answers); });
}
