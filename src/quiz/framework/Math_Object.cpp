/*
 * Gives a quiz piece its picture, plate and text, keeps the three in proportion, and plays its
 * entrance, exit and flip. setEnable prepares an object for use, and clone does so with one from
 * the pool before it carries the settings over. The size level in _value decides how much of the
 * object the picture fills, so setComparisonValue has to come before setObjectSize, which lays
 * everything out afresh. onShow keeps the object locked until its entrance has ended and then
 * opens it to the touch chosen in setEnable; onHide takes the listeners away before the exit.
 */
#include "quiz/framework/Math_Object.h"

#include "core/kqhelper/String.h"
#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/generators/BitmapFonts.h"
#include "quiz/content/model/ActivityData.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/widgets/BlockPictures.h"
#include "quiz/content/widgets/BlockText.h"
#include "quiz/framework/Math_Group.h"
#include "quiz/framework/Math_Pool.h"

using namespace engine;

namespace {

constexpr int objectTag = 2003;
/// The font is this much smaller than the label's nominal size.
constexpr float fontShare = 0.9f;

}  // namespace

Math_Object::Math_Object()
    : Math_Block("mathcore/math_object.csb", "Math_Object", objectTag),
      _background(need<ImageView>("bg")),
      _image(need<ImageView>("image")),
      _label(math::text::makeCaption(40)) {
    _image->setAutoSize(false);
    _label->setVisible(false);
    addChild(_label, 4);
    setObjectSize({200, 200});
}

void Math_Object::setEnable(int id, TouchPermission touch, ImageRef picture, ImageRef plate, bool copied) {
    // Checked before any field changes.
    math::requireSetup(picture != nullptr, "an object has no picture");
    _id = id;
    _kind = 0;
    _enabled = true;
    _selected = false;
    _copied = copied;
    _locked = touch == TouchPermission::none;
    _allowMove = true;
    _moveDirection = math::common::MoveDirection::free;
    setTouch(touch);
    _label->setVisible(false);
    // The order matters: setComparisonValue reads the picture stored here, and setBackground lays
    // the object out by the size level that it sets. Without a plate nothing is laid out, and the
    // caller has to set the size.
    setImage(std::move(picture));
    setComparisonValue(0);
    setBackground(std::move(plate));
}

Math_Object* Math_Object::clone() {
    Math_Object* copy = Math_Pool::getInstance()->getObject();
    // Comes first because it resets the size level, the picture and the lock. The level must then
    // be set before setObjectSize, which reads it.
    copy->setEnable(_id, _touch, _imageSource, _backgroundSource, _copied);
    copy->setComparisonValue(_value.size);
    copy->setObjectSize(getContentSize(), _bottomAligned);
    copy->setImageVisible(_image->isVisible());
    copy->_image->setFlippedX(_image->isFlippedX());
    copy->_image->setFlippedY(_image->isFlippedY());
    copy->setValueText(getValueText());
    copy->showValueTextWithAnimation(false);
    // The font goes before the text size, which draws an outline only for a font that is not a
    // bitmap one. The size goes last, as setObjectSize has put in its own default.
    if (!_bitmapFont.empty()) copy->setBitmapFont(_bitmapFont);
    copy->setValueTextSize(getValueTextSize());

    // The copy joins the start parent but appears where the original is now, even if that was
    // moved away. Without a start parent it is returned with no parent and no position set.
    if (Node* parent = _start.parent) {
        copy->setPosition(parent->toLocal(getWorldPosition()));
        parent->addChild(copy, 2);
    }
    if (_touch == TouchPermission::drag) {
        copy->setSuperNode(_superNode);
        copy->setMoveCallback(_lifted, _dropped);
        copy->enableDrag(_start.parent);
    } else {
        copy->setTouchCallback(_tapped);
    }
    return copy;
}

void Math_Object::addToGroup(int id, Math_Group* group, int kind) {
    // Records the link only; the group's own list of objects is not touched here.
    _id = id;
    _group = group;
    _kind = kind;
}

int Math_Object::getGroupID() const {
    return _group ? _group->getId() : -1;
}

Vec2 Math_Object::getGuidePoint() const {
    if (getName() == penName) {
        // Only the tip half of a pen is on the screen.
        const Vec2 toTip = _image->getRotation() != 0 ? Vec2{0, getHeight() / 4} : Vec2{-getWidth() / 4, 0};
        return _image->getWorldPosition() + toTip;
    }
    return _image->isVisible() ? _image->getWorldPosition() : getWorldPosition();
}

void Math_Object::setImage(ImageRef picture) {
    // A picture with an empty path is hidden but still becomes the source, so texts and comparison
    // values can come from it. Null hides the picture and keeps the old source. _value does not
    // follow until setComparisonValue is called.
    _image->setVisible(picture && !picture->path.empty());
    if (!picture) return;
    _image->setPicture(picture->path);
    _imageSource = std::move(picture);
}

void Math_Object::setImageVisible(bool visible) {
    _image->setVisible(visible);
}

void Math_Object::setBackground(ImageRef plate, float cornerRatio) {
    _background->setVisible(plate != nullptr);
    if (!plate) return;
    cornerRatio = std::min(cornerRatio, 0.45f);
    math::func::setSlicedPicture(_background, plate->path, cornerRatio, cornerRatio);
    _backgroundSource = std::move(plate);
    // Brings the new plate to size, but also puts the picture, the text size and the text position
    // back to their defaults, so fitted sizes have to be set after this.
    setObjectSize(getContentSize());
}

void Math_Object::setBackgroundVisible(bool visible) {
    _background->setVisible(visible);
}

void Math_Object::setImageColor(Color tint) {
    _image->setColor(tint);
}

namespace {

/// The first of the folder's items of that name in that colour.
math::ImageRef inColor(const std::string& name, const std::string& color, const std::string& folder) {
    // The file name is joined on directly, so `folder` must end with a slash.
    for (math::ImageRef& item : math::resource::ResHelper::getImages(folder + "icons.json", name, folder)) {
        if (math::colorOf(item) == color) return item;
    }
    return nullptr;
}

}  // namespace

void Math_Object::setImageColor(const std::string& color, const std::string& folder) {
    // Looks for the name in _value. When the folder has no such item in that colour, the object
    // stays as it is.
    math::ImageRef item = inColor(_value.name, color, folder);
    if (!item) return;
    setImage(std::move(item));
    // Other objects show the new colour but go on comparing by the old one.
    if (_coloring) _value.color = color;
}

void Math_Object::setBackgroundColor(const std::string& color, const std::string& folder) {
    if (!_backgroundSource) return;
    math::ImageRef item = inColor(_backgroundSource->getText("name_1", math::MathLanguage::English), color, folder);
    if (!item) return;
    setBackground(std::move(item));
    if (_coloring) _value.color = color;
}

float Math_Object::pictureShare(int sizeLevel) {
    constexpr float shares[]{0.9f, 0.75f, 0.55f, 0.4f};
    // Level 1 gives an object of 200 a picture of 150. A negative level or one above 3 gives 0.3.
    return sizeLevel >= 0 && sizeLevel < std::ssize(shares) ? shares[sizeLevel] : 0.3f;
}

void Math_Object::setComparisonValue(int sizeLevel) {
    // valueOf fills the whole record anew, so the time is carried across; a colour set by
    // setImageColor is replaced by the picture's. The new level is seen only after the next
    // setObjectSize.
    const int time = _value.time;
    if (_imageSource) _value = math::comparison::valueOf(*_imageSource);
    _value.size = sizeLevel;
    _value.time = time;
}

void Math_Object::setObjectSize(Size size, bool bottom) {
    _bottomAligned = bottom;
    setContentSize(size);
    _background->setFixedSize(size);
    _background->setPosition(size.center());
    // The text goes back to half the height, or 0.65 of it in a bitmap font, and to the middle.
    // fitObjectSize is the way to keep its proportion and its place.
    setValueTextSize(size.height * (_bitmapFont.empty() ? 0.5f : 0.65f));
    _label->setPosition(size.center());
    const float share = pictureShare(_value.size);
    _image->setFixedSize(size * share);
    // Half the share is the middle of a picture that stands on the lower edge: at 0.75 in an
    // object 200 high, it is 150 high with its middle at 75.
    _image->setPosition(bottom ? size.at(0.5f, share / 2) : size.center());
}

void Math_Object::fitObjectSize() {
    // Kept aside because setObjectSize overwrites it. Text of 60 on a height of 200 is 0.3, so at
    // a height of 100 it becomes 30.
    const float textRatio = _textRatio;
    setObjectSize(getContentSize(), _bottomAligned);
    setValueTextSize(textRatio * getHeight());
    // After the size, on which the places at the bottom and in the corners depend.
    setValueTextPosition(_textPlace);
}

void Math_Object::setObjectFullSize(Size size) {
    setContentSize(size);
    // Here each level takes off 15 percent instead of following pictureShare: level 2 leaves 140
    // of 200.
    _image->setFixedSize(size * (1 - 0.15f * static_cast<float>(_value.size)));
    _image->setPosition(size.center());
    _background->setVisible(false);
    setValueTextSize(size.height * 0.35f);
    _label->setPosition(size.center());
}

void Math_Object::fitImageSize() {
    const float side = std::min(_image->getWidth(), _image->getHeight());
    _image->setFixedSize({side, side});
}

void Math_Object::fitToPicture(Size size) {
    setObjectSize(size, _bottomAligned);
    // setObjectSize has shrunk the picture to its share, so it is widened to the whole object
    // again. The next setObjectSize brings the share back.
    _image->setFixedSize(size);
    _image->setPosition(size.center());
}

void Math_Object::fixWidthObject() {
    const Size picture = _image->getNaturalSize();
    // A picture of 400 by 300 makes an object 200 wide 200 by 150. One without a natural size
    // changes nothing, which also keeps the division from zero.
    if (!picture.isEmpty()) fitToPicture(picture * (getWidth() / picture.width));
}

void Math_Object::fixHeightObject() {
    const Size picture = _image->getNaturalSize();
    if (!picture.isEmpty()) fitToPicture(picture * (getHeight() / picture.height));
}

Size Math_Object::fixObjectSize(std::string_view keptSide) {
    // Any other word changes nothing and just returns the present size.
    if (keptSide == "width") fixWidthObject();
    if (keptSide == "height") fixHeightObject();
    return getContentSize();
}

void Math_Object::setValueText(const std::string& text) {
    // Only the exact word "grey" is respelled. The text is stored before typesetting, so clone and
    // the case changes work on the plain words.
    _valueText = text == "grey" ? "gray" : text;
    _label->setText(math::text::typeset(_valueText));
}

std::string Math_Object::getValueText() const {
    return _valueText;
}

void Math_Object::setValueTextByKey(std::string_view key) {
    if (!_imageSource) return;
    // A property is shown as its text with a capital, any other key as its number.
    setValueText(kqdata::isProperty(key) ? math::text::capitalized(_imageSource->getText(key))
                                         : std::to_string(_imageSource->getComparisonValue(key)));
}

void Math_Object::lowerText() {
    setValueText(kqhelper::string::toLower(getValueText()));
}

void Math_Object::upperText() {
    setValueText(kqhelper::string::toUpper(getValueText()));
}

void Math_Object::useBMFont(int index) {
    // An object that already has a bitmap font keeps it, whatever the index.
    if (!_bitmapFont.empty()) return;
    setBitmapFont(math::func::getBMfont(index));
    setValueTextSize(getHeight() * 0.65f);
}

void Math_Object::setFontName(const std::string& file) {
    // Keeps the record in step with the label, so that clone hands on the font now in use.
    if (!_bitmapFont.empty()) _bitmapFont = file;
    _label->setFont(file);
}

void Math_Object::setBitmapFont(std::string file) {
    _bitmapFont = std::move(file);
    _label->setFont(_bitmapFont);
    // Bitmap letters get no outline, and setValueTextSize adds none while _bitmapFont is set.
    _label->setOutline(math::text::darkBlue, 0);
}

void Math_Object::setValueTextSize(float size) {
    // The ratio lets fitObjectSize scale the text later. An object without height keeps the last
    // one.
    if (getHeight() > 0) _textRatio = size / getHeight();
    _label->setFontSize(size * fontShare);
    if (_bitmapFont.empty()) _label->setOutline(math::text::darkBlue, math::text::blockOutlineFor(size));
}

float Math_Object::getValueTextSize() const {
    // Undoes fontShare: a size of 100 sets the font to 90 and reads back as 100, so a size that
    // was read can be set again unchanged.
    return _label->getFontSize() / fontShare;
}

void Math_Object::fitValueTextSize() {
    // On a plate the text keeps clear of the rounded rim.
    const float room = getWidth() * (_background->isVisible() ? 0.86f : 1);
    // Only ever shrinks. An object 200 wide with a plate has room for 172, so text 215 wide at
    // size 100 goes down to 80.
    if (_label->getWidth() > room) setValueTextSize(getValueTextSize() * room / _label->getWidth());
}

void Math_Object::setValueTextPosition(std::string place) {
    const Size size = getContentSize();
    // Taken from the label as it is now, so the text and its size must be set before the place.
    const Vec2 half = _label->getContentSize().center();
    const std::pair<std::string_view, Vec2> places[]{
        {"middle", size.center()},
        // A bitmap font's letters sit higher in their line.
        {"bottom", {size.width / 2, (_bitmapFont.empty() ? -0.4f : -0.3f) * getValueTextSize()}},
        {"bottom_right", {size.width - half.x, half.y}},
        {"bottom_left", half},
        {"right", size.at(0.95f, 0.45f)},
        {"left", size.at(0.05f, 0.45f)},
    };
    for (const auto& [name, position] : places) {
        // An unknown place leaves the label where it is, yet is remembered below. "bottom" lies
        // under the object: at size 50 the middle of the text is 20 below the edge.
        if (name == place) _label->setPosition(position);
    }
    _textPlace = std::move(place);
}

void Math_Object::setTextPosition(Vec2 position) {
    // Not remembered: fitObjectSize moves the text back to its last named place.
    _label->setPosition(position);
}

void Math_Object::showValueTextWithAnimation(bool animated) {
    _label->setVisible(true);
    // A hide still running would shrink the label and hide it after all.
    _label->stopAction(popTag);
    // Also without animation, since an earlier hide may have left the label shrunk to nothing.
    _label->setScale(animated ? 0 : 1);
    if (animated) _label->run(easeBackOut(scaleTo(0.25f, 1)), popTag);
}

void Math_Object::hideValueTextWithAnimation(bool animated) {
    _label->stopAction(popTag);
    if (animated) {
        _label->run(sequence(easeBackIn(scaleTo(0.25f, 0)), hideSelf()), popTag);
    } else {
        _label->setVisible(false);
    }
}

Math_Block::Manner Math_Object::mannerFor(int distance) {
    constexpr float quickFade = 0.1f;
    // Without a distance the slide keeps the default settings of Manner.
    if (distance == 0) return {.plainFade = quickFade};
    return {.slideDistance = static_cast<float>(distance), .slideFade = 0, .plainFade = quickFade};
}

void Math_Object::onShow(float delay, ShowType type, int distance) {
    if (getParent()) updateRoot(getParent());
    // No tap counts during the entrance. Where touch is `none`, the lock stays on afterwards.
    _locked = true;
    playEntrance(delay, type, mannerFor(distance), [this] {
        if (_touch == TouchPermission::tap) _locked = false;
        if (_touch == TouchPermission::drag) enableDrag(getParent());
    });
}

void Math_Object::onHide(float delay, ShowType type, int distance) {
    // Before the exit starts, so that the object takes no more touches on its way out.
    removeAllListeners();
    playExit(delay, type, mannerFor(distance));
}

void Math_Object::setDisable(float delay, ShowType type, int distance) {
    // Holds at once, not only when the exit has ended; setEnable turns it back on.
    _enabled = false;
    onHide(delay, type, distance);
}

void Math_Object::onFlipUp(float seconds) {
    flip(seconds, true);
}

void Math_Object::onFlipDown(float seconds) {
    flip(seconds, false);
}

void Math_Object::flip(float seconds, bool faceUp) {
    const auto turnFace = [this, faceUp] {
        _image->setVisible(faceUp);
        _label->setVisible(faceUp);
    };
    // The object narrows to a line, changes its face while nothing of it can be seen, and widens
    // again, so the whole turn takes twice `seconds`. The plate is left alone and serves as the
    // back.
    run(sequence(scaleTo(seconds, 0, 1), call(turnFace), scaleTo(seconds, 1, 1)));
}
