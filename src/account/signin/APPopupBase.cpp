#include "account/signin/APPopupBase.h"

#include <algorithm>

#include "account/signin/APMessagePopup.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "core/widgets/KQIndicator.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"
#include "platform/Platform.h"

using namespace engine;
using kqhelper::language::getDisplayTextOrLiteral;

namespace {

constexpr float keyboardLift = 200;
constexpr float liftSeconds = 0.25f;
constexpr float closeSeconds = 0.25f;

}  // namespace

bool APPopupBase::load(std::string_view file, LayoutBindings bindings) {
    bindings.push_back({"onCancel", [this] {
                            playClickedSoundEffect();
                            onCancel();
                        }});
    bindings.push_back({"onShowPasswordButtonClicked", [this](Widget* eye) { togglePassword(eye); }});
    if (!kqhelper::ui::loadScreen(*this, file, bindings)) return false;
    setTouchEnabled(true);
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

void APPopupBase::close() {
    if (std::exchange(_closing, true)) return;
    hideVirtualKeyboard();
    block();
    run(sequence(fadeOut(closeSeconds), removeSelf()));
}

void APPopupBase::block() {
    auto* cover = make<Layout>();
    cover->setContentSize(getContentSize());
    cover->setTouchEnabled(true);
    addChild(cover, topZ);
}

TextField* APPopupBase::addField(std::string_view name, account::Input input) {
    auto* field = need<TextField>(name);
    field->onEvent([this, field, input](TextFieldEvent event) {
        switch (event) {
            case TextFieldEvent::Attach: return setLifted(true);
            case TextFieldEvent::Detach: return setLifted(false);
            case TextFieldEvent::Return: return submit();
            case TextFieldEvent::Insert:
            case TextFieldEvent::Delete:
                if (std::string kept = account::filterInput(input, field->getText()); kept != field->getText()) {
                    field->setText(std::move(kept));
                }
                return onEdited();
        }
    });
    _fields.push_back(field);
    return field;
}

void APPopupBase::setSubmitButton(std::string_view name) {
    _submitButton = need<Widget>(name);
    onEdited();
}

Callback APPopupBase::submitter() {
    return [this] { submit(); };
}

void APPopupBase::submit() {
    if (_closing || _indicator || (_submitButton && !canSubmit())) return;
    playClickedSoundEffect();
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

void APPopupBase::setLifted(bool lifted) {
    if (!platform::device().hasScreenKeyboard()) return;
    const float roomAbove = std::max(0.f, (getHeight() - form().getHeight()) / 2);
    const float lift = lifted ? std::min(keyboardLift, roomAbove) : 0;
    form().run(moveBy(liftSeconds, {0, lift - std::exchange(_lift, lift)}));
}

void APPopupBase::togglePassword(Widget* eyeButton) {
    playClickedSoundEffect();
    for (TextField* field : _fields) {
        if (field->getParent() != eyeButton->getParent()) continue;
        field->setPassword(!field->isPassword());
        eyeButton->need<ImageView>("eye")->setPicture(field->isPassword() ? "account/new_v2/eye_enable.png"
                                                                          : "account/new_v2/eye.png");
    }
}

bool APPopupBase::acceptNewPassword(const TextField* password, const TextField* repeated,
                                    const account::PasswordComplaints& complaints) {
    const std::string_view complaint = account::checkNewPassword(password->getText(), repeated->getText(), complaints);
    if (!complaint.empty()) showFailedPopup(complaint);
    return complaint.empty();
}

void APPopupBase::showWaittingView() {
    if (_indicator) return;
    _indicator = KQIndicator::createView();
    if (_indicator) addChild(_indicator, kqhelper::ui::overlayZ);
}

void APPopupBase::removeWaittingView() {
    if (Node* indicator = std::exchange(_indicator, nullptr)) indicator->removeFromParent();
}

void APPopupBase::showSuccessPopup(std::string_view message) {
    open<APMessagePopup>(APMessagePopup::NORMAL, APMessagePopup::Content{getDisplayTextOrLiteral(message)});
}

void APPopupBase::showFailedPopup(std::string_view message) {
    open<APMessagePopup>(APMessagePopup::ERROR, APMessagePopup::Content{getDisplayTextOrLiteral(message)});
}

void APPopupBase::playClickedSoundEffect() {
    kqhelper::ui::playTap();
}

void APPopupBase::setLabel(std::string_view name, std::string text) {
    need<Text>(name)->setText(std::move(text));
}
