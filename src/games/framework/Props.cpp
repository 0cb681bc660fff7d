/*
 * Makes the nodes of a game's scene, sizes them and builds the paths of their files. The adding
 * functions share one helper that positions a new node and hands it to its parent, and they return
 * the node so that the caller can go on styling or playing it. Sequences are chained through the
 * animation's end callback. The fitting functions work from the size of the content or the text
 * and set the scale or the font size outright.
 */
#include "games/framework/Props.h"

#include <fmt/format.h>

#include "engine/Stage.h"
#include "quiz/content/widgets/BlockText.h"

using namespace engine;

namespace commongames {

namespace {

// Returns the node in its own type, so that the callers need no cast after adding it.
template <class T>
T* place(T* node, Node& parent, Vec2 position, int z) {
    node->setPosition(position);
    parent.addChild(node, z);
    return node;
}

}  // namespace

ImageView* addPicture(Node& parent, std::string_view file, Vec2 position, int z) {
    return place(make<ImageView>(file), parent, position, z);
}

GuideHand::GuideHand() : ImageView("ui/hand.png") {}

GuideHand* addGuideHand(Node& parent, Vec2 position, int z) {
    return place(make<GuideHand>(), parent, position, z);
}

Label* addLabel(Node& parent, std::string text, float fontSize, Vec2 position, int z) {
    Label* label = math::text::makeCaption(fontSize, std::move(text));
    label->setAlignment(HAlign::Center, VAlign::Center);
    return place(label, parent, position, z);
}

Label* addInkLabel(Node& parent, std::string text, float fontSize, Vec2 position, int z, Color ink, Color edge,
                   float edgeWidth) {
    Label* label = addLabel(parent, std::move(text), fontSize, position, z);
    // These replace the caption's colour and edge that addLabel gave. With the default arguments
    // the edge becomes clear and of width 0.
    label->setTextColor(ink);
    label->setOutline(edge, edgeWidth);
    return label;
}

GAFWrapper* addAnimation(Node& parent, std::string_view file, Vec2 position, int z) {
    return place(GAFWrapper::createGAF(file), parent, position, z);
}

GAFWrapper* playOnce(Node& parent, std::string_view file, Vec2 position, int z, Callback done) {
    GAFWrapper* effect = addAnimation(parent, file, position, z);
    effect->play(false, [effect, done = std::move(done)] {
        effect->removeFromParent();
        if (done) done();
    });
    return effect;
}

namespace {

void playInTurn(GAFWrapper& animation, std::string first, std::string then, bool loop) {
    // The first sequence is played without looping, and its callback starts the second. The
    // callback refers to the animation itself, not to a copy.
    animation.playSequence(std::move(first), false,
                           [&animation, then = std::move(then), loop] { animation.playSequence(then, loop); });
}

}  // namespace

void playThenLoop(GAFWrapper& animation, std::string first, std::string loop) {
    playInTurn(animation, std::move(first), std::move(loop), true);
}

void playThenOnce(GAFWrapper& animation, std::string first, std::string then) {
    playInTurn(animation, std::move(first), std::move(then), false);
}

void appendToRow(Node& row, Node* node, float gap) {
    // The row's width doubles as the place for the next node, and the first one gets no gap before
    // it. With a gap of 10, nodes 50 and 30 wide give the row a width of 50 and then 90, the
    // second centred at 75. The row's height is left as it was.
    const float left = row.getChildren().empty() ? 0 : row.getWidth() + gap;
    node->setAnchorPoint(anchor::center);
    // Half the node's own size as position puts its lower edge on the row's zero line, whatever
    // its height.
    node->setPosition(Vec2{left, 0} + node->getContentSize().center());
    row.addChild(node);
    row.setContentSize({left + node->getWidth(), row.getHeight()});
}

void fitInto(Node& node, Size box) {
    // This replaces any scale that the node had before, so calling it twice does not shrink the
    // node twice.
    node.setScale(node.getContentSize().scaleToFit(box));
}

void coverScreen(Node& node) {
    node.setAnchorPoint(anchor::center);
    node.setPosition(visibleSize().center());
    node.setScale(node.getContentSize().scaleToCover(visibleSize()));
}

void shrinkToFit(Label& label, Size box) {
    const float factor = label.getTextSize().scaleToFit(box);
    // Rounding down keeps the size whole and the text inside the box, with 1 as the least. A text
    // 300 wide in a box 200 wide and high enough goes from size 40 to 26.
    if (factor < 1) label.setFontSize(std::max(1.f, std::floor(label.getFontSize() * factor)));
}

std::string AssetFolder::picture(std::string_view name) const {
    return fmt::format("games/{}/{}.png", folder, name);
}

std::string AssetFolder::animation(std::string_view name) const {
    return fmt::format("gaf/{}/{}.gaf", folder, name);
}

std::string AssetFolder::animationInFolder(std::string_view name) const {
    // The name fills two places: folder "farm" and name "cow" give "gaf/farm/cow/cow.gaf".
    return fmt::format("gaf/{0}/{1}/{1}.gaf", folder, name);
}

std::string AssetFolder::sound(std::string_view name) const {
    return fmt::format("sounds/{}/{}.mp3", folder, name);
}

}  // namespace commongames
