/*
 * Shows a message, plain or in markup, and runs the caller's callback for the button tapped before
 * it closes itself. The constructor fits the form to the text, and the button to its caption.
 */
#include "account/signin/APMessagePopup.h"

#include "core/NativeBridge.h"
#include "engine/widgets/RichText.h"

using namespace engine;

namespace {

constexpr int longestShortMessage = 50;
constexpr float compactHeight = 450;
constexpr float titleMargins = 20;

}  // namespace

APMessagePopup::APMessagePopup(MESSAGE_TYPE type, const Content& content) {
    // The callbacks are copied into the handlers, because the content is only borrowed for the
    // constructor and a tap comes later.
    const LayoutBindings bindings{
        {"onFinish", [this, onFinish = content.onFinish] { answer(onFinish); }},
        {"onCancelPopup", [this, onCancel = content.onCancel] { answer(onCancel); }},
    };
    if (!load("csb/account/APMessagePopup.csb", bindings)) return;

    // Counted in characters, not bytes: 50 make the form compact, 51 keep the layout's height.
    if (NativeBridge::utf8LengthOfString(content.message) <= longestShortMessage) {
        doLayout(form(), {form().getWidth(), compactHeight});
    }
    if (!content.buttonTitle.empty()) setButtonTitle(content.buttonTitle);
    setLabel("title", content.message);
    need("title")->setVisible(content.richMessage.empty());
    need<RichText>("rich_title")->setText(content.richMessage);
    need(type == NORMAL ? "zumbo_glad" : "zumbo_sorry")->setVisible(true);
    if (type == NORMAL) AnimationManager::zoomInEffect(form());
}

void APMessagePopup::setButtonTitle(const std::string& title) {
    setLabel("cancel", title);
    Node* button = need("ok_button");
    const float width = need("cancel")->getWidth();
    // A caption 210 wide on a button of 200 widens it to 230; one of 195 leaves it alone.
    if (width > button->getWidth()) doLayout(*button, {width + titleMargins, button->getHeight()});
}

void APMessagePopup::answer(const Callback& callback) {
    playClickedSoundEffect();
    // Runs before the removal, as the callback lives in a handler of this popup.
    if (callback) callback();
    removeFromParent();
}
