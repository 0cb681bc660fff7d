// The pad of pens from which the child picks a colour.
#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/media/AudioHelper.h"
#include "quiz/content/widgets/BlockPictures.h"
#include "quiz/framework/Math_Quiz.h"

using namespace engine;

namespace {

// Builds a pad of colour pens on the right or bottom panel, lets one be picked at a time, and
// takes the pad away again. showColorsPad() makes the pens and a hidden frame, has the ordinary
// bar shown, and leaves the layout to placePens(). penPlace() gives the resting and picked spots
// for layout and picking alike, and it reads _bar, so _bar must name the pad before it is called.
// hideColorsPad() sends the pens off one by one and then hides the panel beneath them.
constexpr Size penSize{300, 89};
constexpr float bottomPadRatio = 0.3f;
constexpr float penSeconds = 0.3f;
constexpr float stagger = 0.1f;

float rightPadWidth() {
    return std::max(250.f, 0.2f * visibleSize().width);
}

/// The distance from one pen to the next: the widest that lets them all fit, in steps of five points.
float penPitch(float widestGap, int count, float room) {
    // For seven pens in 700 points a gap of 20 needs 803, and 5 is the first to fit with 668,
    // giving a pitch of 94. The gap may fall below zero, and then the pens overlap.
    float gap = widestGap;
    while ((penSize.height + gap) * count + 2 * gap > room) gap -= 5;
    return penSize.height + gap;
}

}  // namespace

float Math_Quiz::showColorsPad(const std::vector<std::string>& colors, Math_Object::ObjectCallback onPick,
                               AnswerCallback onDone, float delay, bool right) {
    const Size size{right ? rightPadWidth() + 50 : penSize.width, penSize.height};
    _colorPens.clear();
    _pickedPen = nullptr;
    for (const std::string& name : colors) {
        const ImageRef color = getColor(name);
        // A name without a colour is skipped. If no pen is left, the method returns 0 before any
        // bar is shown.
        if (!color) continue;
        Math_Object* pen = createObject(0, TouchPermission::tap, color, nullptr, size);
        math::func::setSlicedPicture(pen->getImage(), color->path, 0.45f, 0);
        pen->setName(std::string(Math_Object::penName));
        // A pen comes in from the window's edge, and stands out past it.
        pen->setMayReachPastEdge(true);
        pen->setTouchCallback([this, onPick](Math_Object* tapped) { pickPen(tapped, onPick); });
        addTo(right ? _rightPanel : _bottomPanel, pen, 3);
        _colorPens.push_back(pen);
    }
    if (_colorPens.empty()) return 0;
    // placePens() follows the order of this list, so shuffling it here is what mixes the pens on
    // the pad.
    shuffleList(_colorPens);

    auto* frame = make<ImageView>();
    frame->setName("pen_frame");
    math::func::setSlicedPicture(frame, getUIPath("themeui/pen/select.png"), 0.4f, 0);
    frame->setFixedSize({size.width + 50, 130});
    frame->setRotation(right ? 0 : 90);
    frame->setVisible(false);
    // One layer below the pens, so the larger frame shows around the picked pen rather than over
    // it.
    addTo(right ? _rightPanel : _bottomPanel, frame, 2);
    _penFrame = frame;

    // Read before onDone is moved into the bar call, after which it can no longer be relied on.
    const bool besideDone = static_cast<bool>(onDone);
    if (right) {
        onShowRightBar(delay, rightPadWidth() / getWidth(), std::move(onDone));
    } else {
        onShowBottomBar(delay, bottomPadRatio, std::move(onDone));
    }
    // The bar call has just set the plain right or bottom value. The pad's own value must replace
    // it before placePens(), which would otherwise lay a right pad out as a bottom one.
    _bar = right ? Bar::rightPad : Bar::bottomPad;
    placePens(right, besideDone, delay);
    return right ? rightPadWidth() : bottomPadRatio * getHeight();
}

void Math_Quiz::placePens(bool right, bool besideDone, float delay) {
    const int count = static_cast<int>(_colorPens.size());
    const float doneRoom = besideDone ? 200 : 0;
    // A column of pens stands below the question bar, which would cover the top one.
    const float column = Math_Question::roomTopBelow(_question);
    const float pitch = penPitch(right ? 20 : 40, count, (right ? column : getWidth()) - doneRoom);
    const Vec2 middle = right ? Vec2{getWidth() / 2, column / 2} : getContentSize().center();
    for (int i = 0; i < count; ++i) {
        Math_Object* pen = _colorPens[i];
        // Spreads the pens evenly about the middle, then shifts them by half the Done button's
        // room. Three pens at a pitch of 109 get -109, 0 and 109, or -209, -100 and 9 beside a
        // button. The shift is upwards on the right and leftwards at the bottom.
        const float offset = (i - (count - 1) / 2.f) * pitch - doneRoom / 2;
        pen->setPosition(middle + (right ? Vec2{0, -offset} : Vec2{offset, 0}));
        // penPlace() keeps the pen's coordinate along the row, so that one has to be set first.
        pen->setPosition(penPlace(pen, false));
        if (right) {
            // The column fills from the bottom up: of five pens the last starts at 0.5 seconds
            // after the delay and the first at 0.9.
            pen->onShow(delay + 0.4f + (count - i) * stagger, ShowType::right,
                        static_cast<int>(0.7f * rightPadWidth()));
        } else {
            // Swapping width and height makes the pen's box match its picture once that is turned
            // upright. The centre is read after the swap.
            pen->setContentSize({penSize.height, penSize.width});
            pen->getImage()->setPosition(pen->getContentSize().center());
            pen->getImage()->setRotation(90);
            pen->onShow(delay + 0.4f + i * stagger, ShowType::bottom);
        }
    }
}

Vec2 Math_Quiz::penPlace(const Math_Object* pen, bool picked) const {
    // Only the coordinate across the row changes. In a right pad 250 wide a pen rests at 250 and
    // moves in to 175 when picked; at the bottom a picked pen stands 70 higher.
    if (_bar == Bar::rightPad) return {picked ? rightPadWidth() / 2 + 50 : rightPadWidth(), pen->getY()};
    return {pen->getX(), bottomPadRatio * getHeight() - (picked ? 180 : 250)};
}

void Math_Quiz::pickPen(Math_Object* pen, const Math_Object::ObjectCallback& onPick) {
    // Crowded pens overlap, and each would hear the touch. The first has blocked control by then.
    if (!isControlEnabled()) return;
    disableControlQuiz(penSeconds);
    if (!_speaking) pen->playAudio("color");
    math::AudioHelper::getInstance()->playEffect("common/pen_switch.mp3");
    // Tapping the picked pen again still gives its sounds, but moves nothing and does not call
    // onPick.
    if (pen == _pickedPen) return;

    if (_pickedPen) _pickedPen->run(easeBackOut(moveTo(penSeconds, penPlace(_pickedPen, false))));
    _pickedPen = pen;
    pen->run(easeBackOut(moveTo(penSeconds, penPlace(pen, true))));
    // The frame's picture has its rim a little off its middle.
    const Vec2 frameOffset = _bar == Bar::rightPad ? Vec2{0, 5} : Vec2{5, 0};
    _penFrame->stopAllActions();
    _penFrame->setVisible(true);
    // Starts at the pen's present spot and moves with the same easing and time, so the frame
    // travels with the pen.
    _penFrame->setPosition(pen->getPosition() + frameOffset);
    _penFrame->run(easeBackOut(moveTo(penSeconds, penPlace(pen, true) + frameOffset)));
    if (onPick) onPick(pen);
}

float Math_Quiz::hideColorsPad(float delay) {
    // Read before hidePanel() clears _bar.
    const bool right = _bar == Bar::rightPad;
    const int distance = right ? static_cast<int>(0.55f * rightPadWidth()) : 0;
    if (_penFrame) _penFrame->run(sequence(delayFor(delay), fadeOut(0.2f), removeSelf()));
    float wait = 0;
    for (Math_Object* pen : _colorPens) {
        pen->setLocked(true);
        // On the right the picked pen goes back to a little beyond where the pens rest, and leaves from there.
        const Vec2 back = right ? Vec2{260, pen->getY()} : penPlace(pen, false);
        // Pens that were not picked wait as long as the picked one takes to go back, so the
        // stagger between departures stays even.
        const Action putBack = pen == _pickedPen ? easeSineIn(moveTo(penSeconds, back)) : delayFor(penSeconds);
        const auto leave = [=] { pen->onHide(0, right ? ShowType::right : ShowType::bottom, distance); };
        pen->run(sequence(delayFor(delay), putBack, delayFor(wait), call(leave)));
        wait += stagger;
    }
    // The last stagger is taken off because no pen follows it. Five pens and no delay give 0.8 +
    // 0.5 - 0.1 = 1.2, and the last pen has set off at 0.7.
    const float pensGone = delay + 0.8f + wait - stagger;
    after(pensGone + 0.35f, [this] {
        for (Node* widget : _extraWidgets) widget->run(sequence(fadeOut(0.2f), removeSelf()));
    });
    hidePanel(right, pensGone, 0.5f);
    return pensGone + 0.5f;
}
