#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "account/signin/AnimationManager.h"
#include "account/signin/InputRules.h"
#include "core/Json.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/LayoutLoader.h"

namespace engine {
class TextField;
}

/// The base of every account screen and popup. It takes every touch, and sees to what all forms need: filtered
/// fields, password eyes, a main button that Enter presses too, the busy indicator and messages.
/// The form is the layout's node "popup_bg" or, on a screen with a backdrop of its own, "root_layout".
///
///     load("csb/account/Rename.csb", {{"onSave", submitter()}});
///     _name = addField("name", account::Input::Text);
///     setSubmitButton("btn_save");
///     ...
///     void Rename::onSubmit() { UpdateUserInfo::call(*this, _name->getText(), "", awaitReply([this] { close(); })); }
class APPopupBase : public engine::Layout {
public:
    /// Makes a screen and puts it over the running scene. Null when its layout cannot be loaded.
    template <std::derived_from<APPopupBase> T, class... Arguments>
    static T* open(Arguments&&... arguments) {
        T* screen = makeLoaded<T>(std::forward<Arguments>(arguments)...);
        if (screen) screen->addToScene();
        return screen;
    }
    /// Null when the screen's layout cannot be loaded.
    template <std::derived_from<APPopupBase> T, class... Arguments>
    static T* makeLoaded(Arguments&&... arguments) {
        T* screen = engine::make<T>(std::forward<Arguments>(arguments)...);
        return screen->_form ? screen : nullptr;
    }

    /// Brings the form in from the side.
    void slideIn(AnimationManager::Direction direction, float seconds = 0.5f);
    /// Fades the screen out and removes it. It reacts to nothing meanwhile.
    void close();
    /// Pops the frame "popup_bg" out, and then calls back and removes the screen; both at once without the frame.
    void removeFromParentWithAnmation(engine::Callback done = {});
    /// Shakes the node of that name, as shake() does.
    void runWarningActionOnBackgroundNode(std::string_view name);
    /// Scales "root_layout" by the screen's shape against 4:3, but never beyond the limit.
    void autoScaleRootLayout(float limit);

    // Helpers for any node. Each passes over a null node.

    /// Shakes the node sideways twice, as when an entry is wrong.
    static void shake(engine::Node* node);
    /// The node vanishes, comes back 0.1 s later and shrinks away; the callback runs 0.3 s after the call.
    static void hidingAnimation(engine::Node* node, engine::Callback done);
    /// Brings the node in from one screen's width away while it fades in, over a white backdrop in the running scene
    /// that stays as long. Up and down come in from the right, as left does.
    static void sAnimationMove(engine::Node* node, AnimationManager::Direction direction, float seconds);
    static void animationMoveToLeft(engine::Node* node, float seconds);
    static void animationMoveToRight(engine::Node* node, float seconds);
    /// Each node comes in from the side by the smallest size among them, fading in, after the delay. Node i of n takes
    /// (i + 1) / n of the time, so the later ones arrive last.
    static void animationMoveForNodes(const std::vector<engine::Node*>& nodes, AnimationManager::Direction direction,
                                      float seconds, float delay);
    /// The button takes no touches for a second.
    static void avoidSpamOnButton(engine::Widget* button);
    /// The button takes no more touches.
    static void safeDisableButton(engine::Widget* sender);
    /// Removes the nodes of those names, wherever they are below the root.
    static void removeChildrenByNames(engine::Node* root, const std::vector<std::string_view>& names);
    static void visibleAllNodes(const std::vector<engine::Node*>& nodes, bool visible);
    struct TextEntry {
        engine::Node* node;
        /// A dictionary key; an empty one leaves the node alone.
        std::string_view key;
    };
    /// Puts each text on its node: a field's placeholder, a button's title, or a label's text.
    static void setTextAndFontForNodes(const std::vector<TextEntry>& entries);
    /// With a minimum of 1 or more, enabled exactly while the text has that many bytes and no space.
    static void enableWidgetNodeBasedOnTextLength(std::string_view text, int minimum, engine::Widget* widget);
    /// With a limit of 1 or more, shown exactly while the text has fewer bytes.
    static void visibleWidgetNodeBasedOnTextLength(std::string_view text, int limit, engine::Node* widget);
    /// Two points smaller when the field's characters and five more exceed the limit.
    static void reduceFontSizeOfTextfieldBasedOnLength(engine::TextField* field, int limit);
    /// Says that the connection failed; its button tries again.
    static void showNetworkDownAlert(engine::Callback retry);
    /// The message in a toast for two seconds. Any thread may call this.
    static void showErrorAlert(const std::string& message);
    /// Null for an empty text or one that is not JSON.
    static Json readJsonFromString(std::string_view text);
    static std::string getDisplayTextByKey(std::string_view key);

    /// The part that a text plays on a form, by which a language could choose its font.
    enum class TextType { Title, Body, Button, Field };
    /// Do nothing: both languages of the screens are drawn in the same fonts, so no text changes its font with them.
    static void setFontByLang(engine::Node* node, TextType type);
    static void setFontByLang(const std::vector<engine::Node*>& nodes, TextType type);
    /// Always false: the screens speak English or Vietnamese only.
    static bool isThaiLandLanguage();
    /// Does nothing: each form that sends a code sends it by its own request, and none goes through here.
    virtual void sendOTPAPICall(std::string_view contact);

    // Fields, for forms that set up their own

    /// Spaces come off the end of the field's text; nothing else is checked.
    static void validEmaiInput(engine::TextField* field);
    /// What ends the field's text comes off until a digit ends it; then at most 15 characters, or 21 from a '+'.
    static void validPhoneInput(engine::TextField* field);
    /// Every byte a digit. True for an empty text.
    static bool isUTF8StringValidNumber(std::string_view text);
    /// For a text that is not empty: enabled exactly when it is not made of digits only.
    static void enableButtonBasedOnValidNumber(std::string_view text, engine::Widget* button);
    /// The text of a field; empty for any other node and for none.
    static std::string getStringFromTextFieldOrEditbox(const engine::Node* node);
    /// A field shows a dot for each character, or its text.
    static void setPasswordEnabled(engine::Node* node, bool enabled);
    /// The placeholder in a faint black.
    static void setCursorTextField(engine::TextField* field);
    /// Markup in place of the text node, with its place, size and name; the text node stays, below it.
    static engine::Node* createRichTextFromText(engine::Node* node, const std::string& markup);

protected:
    /// The z of a popup that is a child of the screen that opened it.
    static constexpr int childPopupZ = 1000;

    /// Also binds "onCancel", and the password eyes' "onShowPasswordButtonClicked".
    bool load(std::string_view file, engine::LayoutBindings bindings = {});
    engine::Node& form() const { return *_form; }
    /// What the close button does.
    virtual void onCancel();

    // The form

    /// Filters what is typed into the layout's field of that name. With `clicks`, the interface's click sounds as the
    /// field is taken up, also on a form that plays no interface clicks.
    engine::TextField* addField(std::string_view name, account::Input input, bool clicks = false);
    /// From now on the button is enabled exactly while canSubmit() holds.
    void setSubmitButton(std::string_view name);
    /// The handler for that button: it closes the keyboard and calls onSubmit().
    engine::Callback submitter();
    /// By default, whether every field holds text.
    virtual bool canSubmit() const;
    virtual void onSubmit() {}
    /// Runs after each change of a field. An override calls this one.
    virtual void onEdited();
    void hideVirtualKeyboard();
    /// Shows the first complaint about the two entries, if there is one.
    bool acceptNewPassword(const engine::TextField* password, const engine::TextField* repeated,
                           const account::PasswordComplaints& complaints = {});

    // Waiting and messages

    /// The screen holds its own busy indicator rather than the scene's (kqhelper::utils::showWaitView): a screen that
    /// closes takes its indicator with it, and none is left behind to take every touch.
    void showWaittingView();
    /// The same: the indicator is there at once, on the UI thread, as every screen's is.
    void showWaittingViewNoCCThread() { showWaittingView(); }
    void removeWaittingView();
    /// Shows or hides the screen's own child "blackLayer", where it has one.
    void visibleBlackLayer(bool visible);
    /// Shows the busy indicator, and gives the completion for a request: it takes the indicator away, and then goes on
    /// or shows the failure's message.
    auto awaitReply(engine::Callback onSuccess) {
        showWaittingView();
        return [this, onSuccess = std::move(onSuccess)](bool ok, const std::string& message, auto&&...) {
            removeWaittingView();
            ok ? onSuccess() : showFailedPopup(message);
        };
    }
    /// Both take a finished text or a dictionary key.
    static void showSuccessPopup(std::string_view message);
    static void showFailedPopup(std::string_view message);
    static void playClickedSoundEffect();
    /// The interface's click also sounds when a button or an eye is pressed, or a field is taken up, and its tap on
    /// digits as text is typed.
    void playInterfaceClicks() { _interfaceClicks = true; }
    void setLabel(std::string_view name, std::string text);
    /// Shows the warning line of that name with the message, and its icon just left of the words, wherever the line
    /// aligns them. A message of no words still shows the line.
    void showWarning(std::string_view icon, std::string_view line, const std::string& message);
    void hideWarning(std::string_view icon, std::string_view line);
    /// Lays a node over the whole screen that takes its touches.
    void block();

private:
    void addToScene();
    void submit();
    void togglePassword(engine::Widget* eyeButton);
    /// Lifts the form clear of a keyboard on the screen, but never beyond the top edge.
    void setLifted(bool lifted);

    engine::Node* _form = nullptr;
    engine::Widget* _submitButton = nullptr;
    engine::WeakRef<engine::Node> _indicator;
    std::vector<engine::TextField*> _fields;
    float _lift = 0;
    bool _closing = false;
    bool _interfaceClicks = false;
};
