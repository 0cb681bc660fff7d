/*
 * Shows a button's state in two ways. onStateChanged picks the picture, tint or grey at once,
 * while _depth moves over time between rest and fully pressed. A press starts ticking, tick moves
 * _depth and stops itself at rest, and drawTree turns _depth into a smaller, lower drawing. The
 * title is kept in the middle and fitted to the width.
 */
#include "engine/widgets/Button.h"

#include "engine/widgets/PictureBox.h"
#include "engine/widgets/Text.h"

namespace engine {
namespace {

constexpr float sinkSeconds = 0.05f;
constexpr float riseSeconds = 0.12f;
constexpr float sinkDrop = 3;
/// A wide button shrinks by these points at most, so that it does not seem to collapse.
constexpr float sinkShrink = 12;
constexpr float sinkShrinkShare = 0.06f;
constexpr Color pressedTint{228, 228, 228};
/// The share of the width that a title may take.
constexpr float titleShare = 0.9f;

}  // namespace

Button::Button() : _title(make<Text>()) {
    _title->setAlignment(HAlign::Center, VAlign::Center);
    addPart(_title);
    setTouchEnabled(true);
}

Button::Button(std::string_view picture, std::string_view pressed, std::string_view disabled) : Button() {
    _pressedPicture = pressed;
    _disabledPicture = disabled;
    setPicture(picture);
}

void Button::setPressedPicture(std::string_view name) {
    _pressedPicture = name;
    onStateChanged();
}

void Button::setDisabledPicture(std::string_view name) {
    _disabledPicture = name;
    onStateChanged();
}

void Button::setTitle(std::string_view title) {
    _title->setText(std::string(title));
    // Without a picture the title sets the natural size.
    refreshSize();
}

std::string Button::getTitle() const {
    return _title->getText();
}

void Button::setTitleOffset(Vec2 offset) {
    _titleOffset = offset;
    onSizeChanged();
}

Size Button::getNaturalSize() const {
    return getPicture().empty() ? _title->getContentSize() : PictureWidget::getNaturalSize();
}

void Button::onSizeChanged() {
    PictureWidget::onSizeChanged();
    _title->setPosition(getContentSize().center() + _titleOffset);
    fitTitle();
}

void Button::fitTitle() {
    const float room = getWidth() * titleShare;
    // In a button 200 wide the room is 180, so a title of 240 is scaled by 0.75. Without a picture
    // the title is left at full scale.
    const bool tooWide = !getPicture().empty() && room > 0 && _title->getWidth() > room;
    _title->setScale(tooWide ? room / _title->getWidth() : 1);
}

void Button::onStateChanged() {
    const bool dimmed = !isEnabled() || !isBright();
    const bool pressed = isPressed() && !dimmed;
    // Dimmed goes before pressed. If the state has no picture of its own, the normal one is shown
    // greyed or tinted instead.
    const std::string& special = dimmed ? _disabledPicture : _pressedPicture;
    const bool hasSpecial = (dimmed || pressed) && !special.empty();
    const std::string& shown = hasSpecial ? special : getPicture();
    if (pictureBox().getPicture() != shown) pictureBox().setPicture(shown);
    pictureBox().setDimmed(dimmed && !hasSpecial);
    pictureBox().setColor(pressed && !hasSpecial && _sinks ? pressedTint : colors::white);
    // Never turned off here: after the release tick must go on until the button has risen.
    if (pressed) setTicking(true);
}

void Button::tick(float seconds) {
    forgetLostTouch();
    // Sinks fully in 0.05 seconds and rises in 0.12, going on from wherever it is, so a short tap
    // turns round halfway without a jump.
    _depth = std::clamp(_depth + (isPressed() ? seconds / sinkSeconds : -seconds / riseSeconds), 0.f, 1.f);
    if (_depth == 0) setTicking(false);
}

void Button::drawTree(DrawList& list, const DrawState& state) {
    // The title's font can be changed without the button hearing of it.
    fitTitle();
    if (_depth == 0 || !_sinks || isPaused()) return Node::drawTree(list, state);
    // Up to 200 points of width the share decides, beyond that the cap: 100 wide loses 6 points,
    // 400 wide loses 12 instead of 24. The floor of 1 avoids dividing by 0.
    const float scale = 1 - _depth * std::min(sinkShrinkShare, sinkShrink / std::max(getWidth(), 1.f));
    const Vec2 middle = getContentSize().center();
    DrawState sunk = state;
    // Read from the right: the middle goes to the origin, the look is scaled there, then put back
    // a little lower. Scaling without this would shrink it towards the origin.
    sunk.toWorld = state.toWorld * Transform::translation(middle - Vec2{0, sinkDrop * _depth}) *
                   Transform::scaling(scale, scale) * Transform::translation(-middle);
    Node::drawTree(list, sunk);
}

Widget* Button::makeCopy() const {
    auto* copy = makeCopyWithPicture<Button>();
    copy->_pressedPicture = _pressedPicture;
    copy->_disabledPicture = _disabledPicture;
    copy->_titleOffset = _titleOffset;
    copy->_sinks = _sinks;
    // The copy has a title of its own, so the properties are carried over and not the pointer.
    copy->_title->copyTextProperties(*_title);
    return copy;
}

}  // namespace engine
