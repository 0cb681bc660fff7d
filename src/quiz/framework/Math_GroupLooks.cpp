// A group's backgrounds, name plate and value label.
#include <fmt/format.h>
#include <algorithm>

#include "core/Palette.h"
#include "core/kqhelper/String.h"
#include "engine/Engine.h"
#include "engine/draw/ClipNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/model/Image.h"
#include "quiz/content/widgets/BlockPictures.h"
#include "quiz/content/widgets/BlockText.h"
#include "quiz/content/widgets/WidgetParts.h"
#include "quiz/framework/Math_Group.h"
#include "quiz/framework/QuizContent.h"

using namespace engine;

namespace {

/// Where a name starts that has an icon before it.
constexpr float nameIndent = 90;
constexpr float valueFadeSeconds = 0.35f;

void dress(ImageView* view, const math::ImageRef& picture, float cornerRatio, Size size) {
    // Without a picture the view stays as it was, hidden or not.
    if (!picture) return;
    // Above a half, the corners of the two sides would overlap. 0.6 becomes 0.45, while 0.5 itself
    // is let through.
    if (cornerRatio > 0.5f) cornerRatio = 0.45f;
    math::func::setSlicedPicture(view, picture->path, cornerRatio, cornerRatio);
    view->setFixedSize(size);
    // Also brings back a view that setBackgroundVisible, setForegroundVisiable or
    // clippedBackgroundEdge has hidden.
    view->setVisible(true);
}

}  // namespace

void Math_Group::setBackground(ImageRef picture, float cornerRatio) {
    dress(_background, picture, cornerRatio, getContentSize());
}

void Math_Group::setForeground(ImageRef picture, float cornerRatio) {
    dress(_foreground, picture, cornerRatio, getContentSize());
}

void Math_Group::setBackgroundVisible(bool visible) {
    _background->setVisible(visible);
}

void Math_Group::setForegroundVisiable(bool visible) {
    _foreground->setVisible(visible);
}

void Math_Group::setGroupBackgroungColor(Color tint) {
    _background->setColor(tint);
}

void Math_Group::setGroupForegroungColor(Color tint) {
    _foreground->setColor(tint);
}

void Math_Group::setGroupBackgroungOpacity(int opacity) {
    _background->setOpacity(opacity);
}

void Math_Group::setGroupForegroungOpacity(int opacity) {
    _foreground->setOpacity(opacity);
}

void Math_Group::clippedBackgroundEdge(math::group::Edge edge, float width) {
    using math::group::Edge;
    // The copy reaches so far past the cut that its rounded corners there are not seen.
    constexpr float beyond = 100;
    // What shows from now on is a copy of the background, cut by a stencil. Later changes of size,
    // tint or opacity reach only the hidden original, and setBackground would show that one again,
    // so the group must have its final size and looks before this.
    auto* clip = make<ClipNode>();
    auto* stencil = make<DrawNode>();
    clip->setStencil(stencil);
    addChild(clip, -1);
    auto* copy = _background->clone<ImageView>();
    clip->addChild(copy);
    _background->setVisible(false);
    const Size size = getContentSize();
    const auto cut = [&](Vec2 from, Vec2 to, Size copySize, Vec2 copyAt) {
        const Vec2 corners[] = {from, {to.x, from.y}, to, {from.x, to.y}};
        stencil->drawSolidPolygon(corners, colors::white);
        copy->setFixedSize(copySize);
        copy->setPosition(copyAt);
    };
    // In a group of 600 by 400 with 20 cut off the right, the stencil ends at 580 while the copy
    // runs on to 700, its right corners well outside. For the left and bottom edges the copy
    // starts 100 earlier instead.
    switch (edge) {
        case Edge::right: return cut({0, 0}, {size.width - width, size.height}, size + Size{beyond, 0}, {});
        case Edge::left: return cut({width, 0}, {size.width, size.height}, size + Size{beyond, 0}, {-beyond, 0});
        case Edge::top: return cut({0, 0}, {size.width, size.height - width}, size + Size{0, beyond}, {});
        case Edge::bottom: return cut({0, width}, {size.width, size.height}, size + Size{0, beyond}, {0, -beyond});
    }
}

namespace {

/// The plate of a colour id: that colour's, or "default".
std::string plateColorOf(std::string_view id) {
    constexpr std::string_view plateColors[]{"red",   "yellow", "grey", "blue",  "brown",
                                             "green", "orange", "pink", "purple"};
    // Ids match in upper or lower case and in both spellings of grey: "Gray" gives the grey plate.
    std::string color = kqhelper::string::toLower(id);
    if (color == "gray") color = "grey";
    return std::ranges::count(plateColors, color) ? color : "default";
}

/// The plates on which ink reads better than white.
bool isLightPlate(const std::string& color) {
    // "default" is not among them, so the plain plate has white text, as red, brown and purple do.
    constexpr std::string_view light[]{"yellow", "grey", "blue", "green", "orange", "pink"};
    return std::ranges::count(light, color) > 0;
}

}  // namespace

std::string Math_Group::getNameLabel(std::string_view plateColor) {
    return QuizContent::getUIPath(fmt::format("common/groupbg/{}.png", plateColorOf(plateColor)));
}

void Math_Group::setGroupName(const std::string& name, std::string_view plateColor) {
    // Before the plate is shown, because its layout places and fits the text by whether the icon
    // is visible.
    _icon->setVisible(false);
    showNamePlate(name, plateColor, 65);
}

void Math_Group::setGroupName(ImageRef item, std::vector<std::string> keys) {
    // Without an item the group keeps the plate and the text it had.
    if (!item) return;
    std::string text = keys.empty() ? item->getText("name_1") : "";
    for (const std::string& key : keys) text += " " + item->getText(key);
    _icon->setPicture(item->path);
    _icon->setVisible(true);
    showNamePlate(text, {}, 75);
}

void Math_Group::showNamePlate(const std::string& text, std::string_view plateColor, float height) {
    // Measured before the plate changes, so that a new name replaces the old plate's height
    // instead of adding to it. 400 with a plate of 65 is 465; naming it again with an icon gives
    // 400 + 75. Read after the plate's new height is set, the content would come out as 390.
    const Size content = groupContentSize();
    math::func::setSlicedPicture(_namePlate, getNameLabel(plateColor), 0.3f, 0.45f);
    _namePlate->setFixedSize({content.width, height});
    // The plate must be visible, and have its height and text, before resize below, which lays out
    // only a visible plate.
    _namePlate->setVisible(true);
    _nameText->setText(text);
    // The text keeps its contrast on a plate of any colour.
    const bool light = isLightPlate(plateColorOf(plateColor));
    _nameText->setTextColor(light ? palette::ink : colors::white);
    _nameText->setOutline(light ? colors::white : math::text::darkBlue, math::text::outlineFor(nameFontSize));
    // Not setGroupSize, which would draw new places in a free group. The cells keep theirs, and
    // the plate stands above them.
    resize(content + Size{0, height});
    // Takes the place of the background that a table or ten-frames had before.
    if (_type == GroupType::frame) setBackground(QuizContent::groupBG(), 0.4f);
}

void Math_Group::layOutNamePlate() {
    const Size plate{getWidth() - 20, _namePlate->getHeight()};
    _namePlate->setFixedSize(plate);
    _namePlate->setPosition({getWidth() / 2, getHeight() - 10});
    _nameText->setAnchorPoint(_icon->isVisible() ? anchor::left : anchor::center);
    _nameText->setPosition(_icon->isVisible() ? Vec2{nameIndent, plate.height / 2} : plate.center());
    // Back to full size first: fitGroupName only shrinks, so a name once made small would stay
    // small in a group that has grown.
    _nameText->setFontSize(nameFontSize);
    fitGroupName();
}

void Math_Group::hideNameText() {
    // The group keeps its height. plateHeight is 0 from here on, so the plate's room counts as
    // content until the next layout.
    _namePlate->setVisible(false);
}

void Math_Group::setValue(const std::string& text) {
    _valueText->setText(text);
}

void Math_Group::showValueText(bool animated) {
    _valueText->setVisible(true);
    if (!animated) return;
    // The fade starts from nothing; without this a label that is already opaque would show at
    // once.
    _valueText->setOpacity(0);
    _valueText->run(fadeIn(valueFadeSeconds));
}

void Math_Group::hideValueText(bool animated) {
    const auto hide = [label = _valueText] {
        label->setVisible(false);
        // Back to opaque while hidden, or a later show without animation would bring up a
        // transparent label.
        label->setOpacity(255);
    };
    if (!animated) return hide();
    _valueText->run(sequence(fadeOut(valueFadeSeconds), call(hide)));
}

void Math_Group::fitGroupName() {
    // Measures the background, so resize must have run. A background 300 wide leaves 250, or 180
    // beside an icon.
    const float room = std::max(_background->getWidth() - (_icon->isVisible() ? nameIndent + 30 : 50), 0.f);
    std::string name = _nameText->getText();
    // Undoes the line break of an earlier fit, so that the whole name is measured on one line.
    std::ranges::replace(name, '\n', ' ');
    _nameText->setText(name);
    if (_nameText->getWidth() <= room) return;
    const float smallest = palette::smallestTextSize;
    // A name shrinks to its room, but no smaller than the smallest caption: then it goes onto two lines, as large as
    // they fit on the plate.
    const float fontSize = _nameText->getFontSize();
    // A name 400 wide at size 32 with room for 250 would need 32 * 250 / 400 - 2 = 18. The 2 are a
    // little slack.
    if (fontSize * room / _nameText->getWidth() - 2 < smallest) {
        _nameText->setAlignment(_icon->isVisible() ? HAlign::Left : HAlign::Center, VAlign::Center);
        _nameText->setText(math::text::onTwoLines(name));
        const float high = std::max(_namePlate->getHeight() - 10, 0.f);
        if (_nameText->getHeight() > high) _nameText->setFontSize(fontSize * high / _nameText->getHeight());
    }
    // Shrinks a name that stayed on one line, and also one of two lines whose longer line is still
    // too wide.
    if (_nameText->getWidth() > room)
        _nameText->setFontSize(_nameText->getFontSize() * room / _nameText->getWidth() - 2);
    // The smallest size wins over the room, so a very long name may still be wider than its plate.
    _nameText->setFontSize(std::max(_nameText->getFontSize(), smallest));
}
