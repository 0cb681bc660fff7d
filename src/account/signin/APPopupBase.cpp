/*
 * Gives account screens their shared form behaviour: loading a layout, filtering what is typed,
 * gating submission, waiting and closing. load() must succeed before form() is used, since it sets
 * the node that sliding and lifting work on. A field's change is filtered first and then reaches
 * onEdited(), which sets the submit button. That button and the Return key both end in submit(),
 * which calls onSubmit() unless the screen is closing, busy or incomplete, so the busy indicator
 * doubles as a lock against a second request. Many of the node helpers are static and keep no
 * state of their own.
 */
#include "account/signin/APPopupBase.h"

#include <algorithm>

#include "account/signin/APMessagePopup.h"
#include "core/kqhelper/InputChecks.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "core/media/JxAudioEngine.h"
#include "core/media/SoundManager.h"
#include "core/widgets/KQIndicator.h"
#include "core/widgets/KQToast.h"
#include "engine/Stage.h"
#include "engine/draw/ColorLayer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/RichText.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"
#include "platform/Platform.h"
#include "platform/Unicode.h"

using namespace engine;
using kqhelper::language::getDisplayTextOrLiteral;

namespace {

// The most the form rises for the keyboard; setLifted() cuts it down to the room above the form.
constexpr float keyboardLift = 200;
constexpr float liftSeconds = 0.25f;
constexpr float closeSeconds = 0.25f;
// hidingAnimation() spends this on each of its three timed steps.
constexpr float popSeconds = 0.1f;
constexpr float shakeSeconds = 0.1f, shakeDistance = 25;
// autoScaleRootLayout() divides the screen's shape by this one, so a 4:3 screen gives 1.
constexpr float designAspect = 4.f / 3;

}  // namespace

// The two shared handlers join the caller's own before the layout is read, so the layout can name
// them. On failure _form stays null, which is how makeLoaded() tells that the screen is unusable;
// a constructor should then return before it looks up fields.
bool APPopupBase::load(std::string_view file, LayoutBindings bindings) {
    bindings.push_back({"onCancel", [this] {
                            playClickedSoundEffect();
                            if (_interfaceClicks) SoundManager::getInstance()->playClickedEffect();
                            onCancel();
                        }});
    bindings.push_back({"onShowPasswordButtonClicked", [this](Widget* eye) { togglePassword(eye); }});
    if (!kqhelper::ui::loadScreen(*this, file, bindings)) return false;
    setTouchEnabled(true);
    // The frame wins where a layout has both nodes. Without it, need() is asked for the other, so
    // one of the two names must exist.
    _form = find("popup_bg") ? find("popup_bg") : need("root_layout");
    return true;
}

void APPopupBase::addToScene() {
    kqhelper::ui::addToRunningScene(this);
}

void APPopupBase::slideIn(AnimationManager::Direction direction, float seconds) {
    AnimationManager::transitionSlideIn(direction, seconds, form());
}

void APPopupBase::onCancel() {
    close();
}

// _closing is set at once, though the screen lives on for the 0.25 s fade. A second call therefore
// does nothing, and submit() refuses work meanwhile; the cover from block() takes the touches that
// buttons would still get.
void APPopupBase::close() {
    if (std::exchange(_closing, true)) return;
    hideVirtualKeyboard();
    block();
    run(sequence(fadeOut(closeSeconds), removeSelf()));
}

// The cover is a child of the screen and goes with it; nothing here takes it away sooner. It has
// to lie above the form's buttons, hence topZ.
void APPopupBase::block() {
    auto* cover = make<Layout>();
    cover->setContentSize(getContentSize());
    cover->setTouchEnabled(true);
    addChild(cover, topZ);
}

// Registers the field in _fields, which canSubmit(), hideVirtualKeyboard() and togglePassword() go
// through; a field set up in another way escapes all three. The name is looked up in the layout,
// so load() comes first.
TextField* APPopupBase::addField(std::string_view name, account::Input input, bool clicks) {
    auto* field = need<TextField>(name);
    field->onEvent([this, field, input, clicks](TextFieldEvent event) {
        switch (event) {
            case TextFieldEvent::Attach:
                if (_interfaceClicks || clicks) SoundManager::getInstance()->playClickedEffect();
                return setLifted(true);
            case TextFieldEvent::Detach: return setLifted(false);
            case TextFieldEvent::Return: return submit();
            // An insertion sounds first and then takes the same path as a deletion, so a character
            // that the filter drops is heard too.
            case TextFieldEvent::Insert:
                if (_interfaceClicks) SoundManager::getInstance()->playTapDigitsEffect();
                [[fallthrough]];
            case TextFieldEvent::Delete:
                // The text is written back only when the filter changed it, and before onEdited(),
                // so an entry filtered down to nothing counts as empty when the button is judged.
                if (std::string kept = account::filterInput(input, field->getText()); kept != field->getText()) {
                    field->setText(std::move(kept));
                }
                return onEdited();
        }
    });
    _fields.push_back(field);
    return field;
}

// The button gets its first state here, not at the first keystroke. Add the fields before this
// call: with none registered, the default canSubmit() is true and the button would start enabled.
// Called from a constructor, onEdited() and canSubmit() resolve to the class under construction,
// not to one derived from it.
void APPopupBase::setSubmitButton(std::string_view name) {
    _submitButton = need<Widget>(name);
    onEdited();
}

// submit() is private, so this is how a derived screen gets a handler for its layout. The handler
// holds a bare pointer to the screen and must not outlive it.
Callback APPopupBase::submitter() {
    return [this] { submit(); };
}

// Return on the keyboard arrives here without passing the button, so the button's condition is
// tested again. A screen that set no submit button skips canSubmit(), and its onSubmit() has to
// deal with empty fields itself.
void APPopupBase::submit() {
    if (_closing || _indicator || (_submitButton && !canSubmit())) return;
    playClickedSoundEffect();
    if (_interfaceClicks) SoundManager::getInstance()->playClickedEffect();
    hideVirtualKeyboard();
    onSubmit();
}

bool APPopupBase::canSubmit() const {
    return std::ranges::none_of(_fields, [](const TextField* field) { return field->getText().empty(); });
}

void APPopupBase::onEdited() {
    if (_submitButton) _submitButton->setEnabled(canSubmit());
}

void APPopupBase::hideVirtualKeyboard() {
    for (TextField* field : _fields) field->detach();
}

// _lift holds the lift last asked for, and the move is the difference from it, so repeated calls
// do not add up. With a screen 800 high and a form 500 high, the room above is 150: taking up a
// field moves the form by 150, another such call by 0, and leaving by -150. A form taller than the
// screen stays put. The room is worked out for a form centred on the screen.
void APPopupBase::setLifted(bool lifted) {
    if (!platform::device().hasScreenKeyboard()) return;
    const float roomAbove = std::max(0.f, (getHeight() - form().getHeight()) / 2);
    const float lift = lifted ? std::min(keyboardLift, roomAbove) : 0;
    form().run(moveBy(liftSeconds, {0, lift - std::exchange(_lift, lift)}));
}

// A field belongs to the eye that shares its direct parent, so where two fields have parents of
// their own, one eye leaves the other field alone. The picture is set after the switch, from the
// new state.
void APPopupBase::togglePassword(Widget* eyeButton) {
    playClickedSoundEffect();
    if (_interfaceClicks) SoundManager::getInstance()->playClickedEffect();
    for (TextField* field : _fields) {
        if (field->getParent() != eyeButton->getParent()) continue;
        field->setPassword(!field->isPassword());
        eyeButton->need<ImageView>("eye")->setPicture(field->isPassword() ? "account/new_v2/eye_enable.png"
                                                                          : "account/new_v2/eye.png");
    }
}

// When this returns false the failure popup is already up, so the caller just returns.
bool APPopupBase::acceptNewPassword(const TextField* password, const TextField* repeated,
                                    const account::PasswordComplaints& complaints) {
    const std::string_view complaint = account::checkNewPassword(password->getText(), repeated->getText(), complaints);
    if (!complaint.empty()) showFailedPopup(complaint);
    return complaint.empty();
}

// A second call keeps the indicator that is there, so one removeWaittingView() is enough however
// many calls came before.
void APPopupBase::showWaittingView() {
    if (_indicator) return;
    _indicator = KQIndicator::createView();
    if (_indicator) addChild(_indicator, kqhelper::ui::overlayZ);
}

void APPopupBase::visibleBlackLayer(bool visible) {
    if (Node* layer = getChildByName("blackLayer")) layer->setVisible(visible);
}

void APPopupBase::showErrorAlert(const std::string& message) {
    KQToast::show(message, 2);
}

Json APPopupBase::readJsonFromString(std::string_view text) {
    return text.empty() ? Json() : Json::fromText(text);
}

std::string APPopupBase::getDisplayTextByKey(std::string_view key) {
    return kqhelper::language::getDisplayTextForKey(key);
}

void APPopupBase::setFontByLang(Node* /*node*/, TextType /*type*/) {}
void APPopupBase::setFontByLang(const std::vector<Node*>& /*nodes*/, TextType /*type*/) {}

bool APPopupBase::isThaiLandLanguage() {
    return false;
}

void APPopupBase::sendOTPAPICall(std::string_view /*contact*/) {}

// Text of spaces only ends up empty: ends_with() is false for an empty string, which stops the
// loop.
void APPopupBase::validEmaiInput(TextField* field) {
    if (!field || field->getText().empty()) return;
    std::string text = field->getText();
    while (text.ends_with(' ')) text.pop_back();
    field->setText(text);
}

// Only the end is trimmed: "12a3b" becomes "12a3". A lone "+" is trimmed away too, so the loop
// must test for an empty text before it reads the last character. The sign is looked for after the
// trimming.
void APPopupBase::validPhoneInput(TextField* field) {
    if (!field || field->getText().empty()) return;
    std::string text = field->getText();
    while (!text.empty() && !kqhelper::string::isNumber(text.back())) text.pop_back();
    const size_t limit = text.starts_with('+') ? 21 : 15;
    if (platform::unicode::length(text) > static_cast<int>(limit)) text = account::resizeString(text, limit);
    field->setText(text);
}

bool APPopupBase::isUTF8StringValidNumber(std::string_view text) {
    return kqhelper::string::isValidNumber(text);
}

// Empty text leaves the button as it was; without that test it would count as a number and disable
// the button.
void APPopupBase::enableButtonBasedOnValidNumber(std::string_view text, Widget* button) {
    if (button && !text.empty()) button->setEnabled(!kqhelper::string::isValidNumber(text));
}

std::string APPopupBase::getStringFromTextFieldOrEditbox(const Node* node) {
    const auto* field = dynamic_cast<const TextField*>(node);
    return field ? field->getText() : "";
}

void APPopupBase::setPasswordEnabled(Node* node, bool enabled) {
    if (auto* field = dynamic_cast<TextField*>(node)) field->setPassword(enabled);
}

void APPopupBase::setCursorTextField(TextField* field) {
    if (field) field->setPlaceholderColor({0, 0, 0, 68});
}

// Position and z are copied as they stand, which works because both nodes share a parent; a node
// without one is refused. The anchor is copied too, since the position refers to it.
Node* APPopupBase::createRichTextFromText(Node* node, const std::string& markup) {
    if (!node || !node->getParent()) return nullptr;
    auto* rich = make<RichText>(markup);
    rich->setAnchorPoint(node->getAnchorPoint());
    rich->setContentSize(node->getContentSize());
    rich->setPosition(node->getPosition());
    rich->setName(node->getName());
    node->getParent()->addChild(rich, node->getZ());
    return rich;
}

void APPopupBase::removeWaittingView() {
    // The reference is cleared before the node goes, so submit() works again and a second call
    // finds nothing to remove.
    if (Node* indicator = std::exchange(_indicator, nullptr)) indicator->removeFromParent();
}

void APPopupBase::showSuccessPopup(std::string_view message) {
    open<APMessagePopup>(APMessagePopup::NORMAL, APMessagePopup::Content{getDisplayTextOrLiteral(message)});
}

void APPopupBase::showFailedPopup(std::string_view message) {
    open<APMessagePopup>(APMessagePopup::ERROR, APMessagePopup::Content{getDisplayTextOrLiteral(message)});
}

void APPopupBase::playClickedSoundEffect() {
    JxAudioEngine::getInstance()->playEffect("sounds/click.mp3");
}

void APPopupBase::setLabel(std::string_view name, std::string text) {
    need<Text>(name)->setText(std::move(text));
}

void APPopupBase::showWarning(std::string_view iconName, std::string_view lineName, const std::string& message) {
    constexpr float gap = 10;
    auto* line = need<Text>(lineName);
    line->setText(message.empty() ? " " : message);
    line->setVisible(true);
    const Label& words = *line->getLabel();
    // Starts from the label's full width and takes the leftmost edge of the lines, since a centred
    // or right-aligned line begins inside the label and several lines may begin at different
    // places.
    float left = words.getContentSize().width;
    for (int index = 0; index < words.getLineCount(); ++index) left = std::min(left, words.getLineBox(index).minX());
    Node* icon = need(iconName);
    // The edge is in the label's coordinates but the icon is placed in its parent's, so the point
    // goes through world space.
    const float start = icon->getParent()->toLocal(words.toWorld({left, 0})).x;
    const Size size = icon->getScaledSize();
    // A node's x is that of its anchor. With the words starting at 100 and an icon 20 wide
    // anchored at its middle, x is 100 - 10 - 20 + 10 = 80: the icon covers 70 to 90 and leaves
    // the gap of 10.
    icon->setX(start - gap - size.width + icon->getAnchorPoint().x * size.width);
    icon->setVisible(true);
}

void APPopupBase::hideWarning(std::string_view icon, std::string_view line) {
    need(icon)->setVisible(false);
    need(line)->setVisible(false);
}

void APPopupBase::removeFromParentWithAnmation(Callback done) {
    const auto finish = guarded([this, done] {
        if (done) done();
        removeFromParent();
    });
    Node* frame = find("popup_bg");
    // hidingAnimation() drops its callback when the node is null, so without a frame finish has to
    // be called here, or the screen would stay.
    frame ? hidingAnimation(frame, finish) : finish();
}

void APPopupBase::runWarningActionOnBackgroundNode(std::string_view name) {
    shake(find(name));
}

// A screen of 1920 by 1080 gives about 1.33, which a limit of 1.2 holds at 1.2; one of 1000 by 800
// gives about 0.94 and shrinks the layout.
void APPopupBase::autoScaleRootLayout(float limit) {
    const Size screen = visibleSize();
    if (Node* root = find("root_layout")) root->setScale(std::min(limit, screen.width / screen.height / designAspect));
}

// Each way back cancels the way there, so after four moves of 0.1 s the node is where it began.
void APPopupBase::shake(Node* node) {
    const Action there = moveBy(shakeSeconds, {shakeDistance, 0}), back = moveBy(shakeSeconds, {-shakeDistance, 0});
    if (node) node->run(repeat(sequence(there, back), 2));
}

// The node ends at scale 0 and is neither removed nor restored here; that is left to the callback.
// For a null node the callback never runs.
void APPopupBase::hidingAnimation(Node* node, Callback done) {
    if (!node) return;
    node->setVisible(false);
    // showSelf() has to come before the scaling, or the node would shrink unseen.
    std::vector steps{delayFor(popSeconds), showSelf(), easeBackIn(scaleTo(popSeconds, 0)), delayFor(popSeconds)};
    if (done) steps.push_back(call(std::move(done)));
    node->run(sequence(std::move(steps)));
}

// The node's position at the call is its target, so lay it out first. On a screen 1000 wide, a
// node at x 200 moving to the right starts at -800, and in the other directions at 1200.
void APPopupBase::sAnimationMove(Node* node, AnimationManager::Direction direction, float seconds) {
    if (!node) return;
    if (Scene* scene = stage::running()) {
        auto* backdrop = make<ColorLayer>(colors::white);
        backdrop->run(sequence(delayFor(seconds), removeSelf()));
        scene->addChild(backdrop, node->getZ() - 1);
    }
    const Vec2 place = node->getPosition();
    const float across = visibleSize().width * (direction == AnimationManager::Direction::TO_RIGHT ? -1 : 1);
    node->setPosition({place.x + across, place.y});
    node->setOpacity(0);
    node->run(spawn(moveTo(seconds, place), fadeIn(seconds)));
}

void APPopupBase::animationMoveToLeft(Node* node, float seconds) {
    sAnimationMove(node, AnimationManager::Direction::TO_LEFT, seconds);
}

void APPopupBase::animationMoveToRight(Node* node, float seconds) {
    sAnimationMove(node, AnimationManager::Direction::TO_RIGHT, seconds);
}

// Positions at the call are the targets. One shift, cut to whole units, serves all the nodes and
// points against the direction, so TO_TOP starts below. If every entry is null the sizes stay at
// the largest float, but then nothing is moved by them.
void APPopupBase::animationMoveForNodes(const std::vector<Node*>& nodes, AnimationManager::Direction direction,
                                        float seconds, float delay) {
    using enum AnimationManager::Direction;
    Size smallest{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    for (const Node* node : nodes) {
        if (node) smallest = {std::min(smallest.width, node->getWidth()), std::min(smallest.height, node->getHeight())};
    }
    const float across = std::trunc(smallest.width), up = std::trunc(smallest.height);
    const Vec2 offset = direction == TO_LEFT    ? Vec2{across, 0}
                        : direction == TO_RIGHT ? Vec2{-across, 0}
                        : direction == TO_TOP   ? Vec2{0, -up}
                                                : Vec2{0, up};
    for (size_t index = 0; index < nodes.size(); ++index) {
        Node* node = nodes[index];
        if (!node) continue;
        const Vec2 place = node->getPosition();
        // Three nodes over 0.6 s take 0.2, 0.4 and 0.6 s. A null entry still counts as a place in
        // the list.
        const float own = seconds * (index + 1) / nodes.size();
        node->setPosition(place + offset);
        node->setOpacity(0);
        node->run(sequence(delayFor(delay), spawn(moveTo(own, place), fadeIn(own))));
    }
}

// Touches come on again after the second, whatever their state was before the call.
void APPopupBase::avoidSpamOnButton(Widget* button) {
    if (!button) return;
    button->setTouchEnabled(false);
    button->run(sequence(delayFor(1), call([button] { button->setTouchEnabled(true); })));
}

void APPopupBase::safeDisableButton(Widget* sender) {
    if (sender) sender->setTouchEnabled(false);
}

// One node goes per entry, so a name that two nodes share has to be listed twice to remove both.
void APPopupBase::removeChildrenByNames(Node* root, const std::vector<std::string_view>& names) {
    if (!root) return;
    for (const std::string_view name : names) {
        if (Node* found = root->find(name)) found->removeFromParent();
    }
}

void APPopupBase::visibleAllNodes(const std::vector<Node*>& nodes, bool visible) {
    for (Node* node : nodes) {
        if (node) node->setVisible(visible);
    }
}

// The first kind that fits decides, and a node of none of these kinds is left as it is.
void APPopupBase::setTextAndFontForNodes(const std::vector<TextEntry>& entries) {
    for (const auto& [node, key] : entries) {
        if (!node || key.empty()) continue;
        std::string text = kqhelper::language::getDisplayTextForKey(key);
        if (auto* field = dynamic_cast<TextField*>(node)) {
            field->setPlaceholder(std::move(text));
        } else if (auto* button = dynamic_cast<Button*>(node)) {
            button->setTitle(text);
        } else if (auto* label = dynamic_cast<TextWidget*>(node)) {
            label->setText(std::move(text));
        } else if (auto* drawn = dynamic_cast<Label*>(node)) {
            drawn->setText(std::move(text));
        }
    }
}

// Bytes are counted, not characters, so in UTF-8 an accented letter weighs two or more: "abcdé"
// already meets a minimum of 6.
void APPopupBase::enableWidgetNodeBasedOnTextLength(std::string_view text, int minimum, Widget* widget) {
    if (minimum < 1 || !widget) return;
    widget->setEnabled(std::ssize(text) >= minimum && !account::isContainSpace(text));
}

void APPopupBase::visibleWidgetNodeBasedOnTextLength(std::string_view text, int limit, Node* widget) {
    if (limit >= 1 && widget) widget->setVisible(std::ssize(text) < limit);
}

// With a limit of 20, 15 characters keep the size and 16 reduce it. The reduction starts from the
// current size, so each further call beyond the limit takes off two more.
void APPopupBase::reduceFontSizeOfTextfieldBasedOnLength(TextField* field, int limit) {
    constexpr int room = 5;
    constexpr float smallerBy = 2;
    if (!field) return;
    if (field->getLength() + room > limit) field->setFontSize(field->getFontSize() - smallerBy);
}

void APPopupBase::showNetworkDownAlert(Callback retry) {
    open<APMessagePopup>(
        APMessagePopup::ERROR,
        APMessagePopup::Content{kqhelper::language::getDisplayTextForKey("ap_network_error"), std::move(retry)});
}
