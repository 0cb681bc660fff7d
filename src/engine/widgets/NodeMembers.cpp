/*
 * Hands a node's members to its setters, converting each value on the way. applyMembers runs
 * through a fixed list of classes, and for each one that the node turns out to be, it calls the
 * matching apply overload; a LoadingBar thus passes through Node, Widget, PictureWidget and
 * LoadingBar. Within an overload, set looks up a key and lets the setter's parameter type choose
 * the conversion. Where two keys touch the same property the later call wins, so the order of the
 * lines counts.
 */
#include "engine/widgets/NodeMembers.h"

#include "engine/draw/Sprite.h"
#include "engine/media/AnimationObject.h"
#include "engine/media/FileFormat.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"

namespace engine {
namespace {

/// Hands the members that are there to a node's setters.
class Applier {
public:
    Applier(const Value& members, const MemberContext& context) : _members(members), _context(context) {}

    // The static type T picks the apply overload. A listed class without an overload of its own
    // would fall back to that of a base and run it a second time.
    template <class T>
    void applyIfA(Node& node) const {
        if (auto* typed = dynamic_cast<T*>(&node)) apply(*typed);
    }

private:
    // The branch is chosen at compile time. Enums come as their number, so a "fit" of 2 gives
    // Fit::Cover. A type with no branch here ends up as a string, so a setter with a new kind of
    // argument needs a new branch.
    template <class T>
    T read(const Value& value) const {
        if constexpr (std::is_same_v<T, bool>)
            return value.asBool();
        else if constexpr (std::is_same_v<T, float>)
            return value.asFloat();
        else if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>)
            return static_cast<T>(value.asInt());
        else if constexpr (std::is_same_v<T, Color>)
            return format::color(value);
        else if constexpr (std::is_same_v<T, Vec2>)
            return format::pair(value);
        else if constexpr (std::is_same_v<T, WidgetHandler>)
            return _context.findHandler(value.asString());
        else if constexpr (std::is_same_v<T, Insets>)
            return std::apply([](auto... sides) { return Insets{sides...}; }, format::four(value));
        else
            return value.asString();
    }

    // Class is separate from Target so that a setter inherited from a base can be passed. A
    // string_view argument is read as an owned string, which lives until the setter returns; the
    // setter's view is valid for that long.
    template <class Target, class Class, class Argument>
    void set(std::string_view key, Target& target, void (Class::*setter)(Argument)) const {
        using Stored = std::conditional_t<std::is_same_v<Argument, std::string_view>, std::string, Argument>;
        // A null value leaves the setter uncalled, and the node keeps what it had.
        if (const Value& value = _members[key]; !value.isNull()) (target.*setter)(read<Stored>(value));
    }

    bool has(std::string_view key) const { return _members.has(key); }
    std::string translated(std::string_view key) const { return _context.translate(_members[key].asString()); }

    void apply(Node& node) const {
        set("name", node, &Node::setName);
        set("tag", node, &Node::setTag);
        set("z", node, &Node::setZ);
        set("anchor", node, &Node::setAnchorPoint);
        set("rotation", node, &Node::setRotation);
        set("flipX", node, &Node::setFlippedX);
        set("flipY", node, &Node::setFlippedY);
        set("visible", node, &Node::setVisible);
        set("opacity", node, &Node::setOpacity);
        set("color", node, &Node::setColor);
        set("cascade", node, &Node::setCascadeColor);
        set("cascade", node, &Node::setCascadeOpacity);
        set("ambient", node, &Node::setAmbient);
        if (has("scale")) {
            // One member carries both factors, while setScale takes two arguments, so set cannot
            // do this.
            const Vec2 scale = format::pair(_members["scale"]);
            node.setScale(scale.x, scale.y);
        }
    }

    void apply(Sprite& sprite) const {
        if (has("picture")) sprite.setTexture(_members["picture"].asString());
    }

    void apply(AnimationObject& animation) const {
        if (!has("play")) return;
        // A sequence loops unless "loop" says otherwise.
        const bool looped = !has("loop") || _members["loop"].asBool();
        // Only when playSequence returns false is the animation started without a sequence, with
        // the same looping.
        if (animation.playSequence(_members["play"].asString(), looped)) return;
        animation.setLooped(looped);
        animation.start();
    }

    void apply(Widget& widget) const {
        set("swallow", widget, &Widget::setSwallowTouches);
        set("onClick", widget, &Widget::onClick);
        set("onTouch", widget, &Widget::onTouch);
        // A handler makes the widget touchable. This stands before "touch", so that a "touch" of
        // false still has the last word.
        if (has("onClick") || has("onTouch")) widget.setTouchEnabled(true);
        set("touch", widget, &Widget::setTouchEnabled);
        set("enabled", widget, &Widget::setEnabled);
    }

    void apply(PictureWidget& widget) const {
        set("picture", widget, &PictureWidget::setPicture);
        set("fit", widget, &PictureWidget::setFit);
        // This replaces the whole style, including a fit set just above; a sliced picture fills
        // its box whatever the fit.
        if (has("slice")) widget.setPictureStyle({.sliced = true, .borders = read<Insets>(_members["slice"])});
    }

    void apply(Layout& layout) const {
        set("background", layout, &Layout::setBackgroundColor);
        // An empty list leaves the background alone; otherwise the first two entries are the two
        // colours.
        if (const ValueVector& colors = _members["gradient"].asVector(); !colors.empty()) {
            layout.setBackgroundGradient(format::color(colors[0]), format::color(colors[1]));
        }
        set("clip", layout, &Layout::setClipping);
        set("arrange", layout, &Layout::setArrange);
        set("gap", layout, &Layout::setGap);
        set("padding", layout, &Layout::setPadding);
        set("gravity", layout, &Layout::setGravity);
    }

    void apply(ScrollView& view) const {
        set("direction", view, &ScrollView::setDirection);
        set("bounce", view, &ScrollView::setBounce);
        set("scrollBar", view, &ScrollView::setScrollBarEnabled);
    }

    void apply(ListView& list) const { set("magnet", list, &ListView::setMagnet); }

    void apply(TextWidget& text) const {
        if (has("font")) text.setFont(_members["font"].asString());
        set("fontSize", text, &TextWidget::setFontSize);
        set("textColor", text, &TextWidget::setTextColor);
        set("align", text, &TextWidget::setHAlign);
        set("valign", text, &TextWidget::setVAlign);
        // The outline is a colour and one number, the shadow below a colour and two numbers.
        if (const ValueVector& outline = _members["outline"].asVector(); !outline.empty()) {
            text.setOutline(format::color(outline[0]), outline[1].asFloat());
        }
        if (const ValueVector& shadow = _members["shadow"].asVector(); !shadow.empty()) {
            text.setShadow(format::color(shadow[0]), {shadow[1].asFloat(), shadow[2].asFloat()});
        }
        // A key to translate takes precedence, and "text" is then not read at all.
        if (has("textKey")) return text.setText(translated("textKey"));
        set("text", text, &TextWidget::setText);
    }

    void apply(Text& text) const {
        // With the height fixed, either outright or by gaps at both ends, the text has to shrink
        // to fit.
        if (has("height") || (has("top") && has("bottom"))) text.setOverflow(Overflow::Shrink);
    }

    void apply(TextField& field) const {
        set("placeholder", field, &TextField::setPlaceholder);
        // Comes after "placeholder", so the translated text replaces a literal one.
        if (has("placeholderKey")) field.setPlaceholder(translated("placeholderKey"));
        set("placeholderColor", field, &TextField::setPlaceholderColor);
        set("maxLength", field, &TextField::setMaxLength);
        set("password", field, &TextField::setPassword);
        set("onChange", field, &TextField::onChange);
    }

    void apply(Button& button) const {
        set("pressed", button, &Button::setPressedPicture);
        set("disabled", button, &Button::setDisabledPicture);
        set("titleOffset", button, &Button::setTitleOffset);
        // The title has no members of its own: font, colour, text and the rest are read from the
        // button's. The cast selects the TextWidget overload.
        apply(static_cast<TextWidget&>(*button.getTitleText()));
        // A button without a picture takes its title's size.
        button.setTitle(button.getTitle());
    }

    void apply(CheckBox& box) const {
        set("mark", box, &CheckBox::setMarkPicture);
        set("selected", box, &CheckBox::setSelected);
        set("onChange", box, &CheckBox::onChange);
    }

    void apply(Slider& slider) const {
        set("fill", slider, &Slider::setFillPicture);
        set("thumb", slider, &Slider::setThumbPicture);
        set("percent", slider, &Slider::setPercent);
        set("onChange", slider, &Slider::onChange);
    }

    void apply(LoadingBar& bar) const {
        set("percent", bar, &LoadingBar::setPercent);
        set("fromRight", bar, &LoadingBar::setFromRight);
    }

    // Both are references, so an Applier must not outlive the call that it was made for.
    const Value& _members;
    const MemberContext& _context;
};

// The comma fold runs from left to right, so the classes are applied in the order in which they
// are listed.
template <class... Classes>
void applyAsEach(Node& node, const Applier& applier) {
    (applier.applyIfA<Classes>(node), ...);
}

}  // namespace

void applyMembers(Node& node, const Value& members, const MemberContext& context) {
    // Bases stand before the classes derived from them, which lets a derived class adjust what its
    // base has set, as Text does with the overflow after TextWidget. A new class belongs after its
    // bases.
    applyAsEach<Node, Sprite, AnimationObject, Widget, PictureWidget, Layout, ScrollView, ListView, TextWidget, Text,
                TextField, Button, CheckBox, Slider, LoadingBar>(node, {members, context});
}

}  // namespace engine
