#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "account/signin/AnimationManager.h"
#include "account/signin/InputRules.h"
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

protected:
    /// The z of a popup that is a child of the screen that opened it.
    static constexpr int childPopupZ = 1000;

    /// Also binds "onCancel", and the password eyes' "onShowPasswordButtonClicked".
    bool load(std::string_view file, engine::LayoutBindings bindings = {});
    engine::Node& form() const { return *_form; }
    /// What the close button does.
    virtual void onCancel();

    // The form

    /// Filters what is typed into the layout's field of that name.
    engine::TextField* addField(std::string_view name, account::Input input);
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

    void showWaittingView();
    void removeWaittingView();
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
    void setLabel(std::string_view name, std::string text);

private:
    void addToScene();
    void submit();
    void togglePassword(engine::Widget* eyeButton);
    /// Lifts the form clear of a keyboard on the screen, but never beyond the top edge.
    void setLifted(bool lifted);
    /// Lays a node over the whole screen that takes its touches.
    void block();

    engine::Node* _form = nullptr;
    engine::Widget* _submitButton = nullptr;
    engine::WeakRef<engine::Node> _indicator;
    std::vector<engine::TextField*> _fields;
    float _lift = 0;
    bool _closing = false;
};
