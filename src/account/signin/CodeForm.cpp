/*
 * Runs a form for a one-time code: typing goes into one field, and an edit redraws four boxes from
 * its text, with a blinking cursor in the next free box. setUpCode has to come first, because the
 * other methods use the field and the titles that it stores.
 */
#include "account/signin/CodeForm.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"
#include "platform/Config.h"

using namespace engine;

namespace {

constexpr size_t codeLength = 4;

}  // namespace

void CodeForm::setUpCode(std::string_view submitButton, account::Input input, ResendCountdown::Titles titles,
                         float cursorShown) {
    _titles = std::move(titles);
    _cursorShown = cursorShown;
    need("outbox_note")->setVisible(platform::config().hasLocalServer);
    _code = addField("textfield", input);
    setSubmitButton(submitButton);
    startCountdown();
    // A field cannot hold the keyboard while it is hidden, as it is when the zoom begins.
    AnimationManager::zoomInEffect(form(), [this] { _code->attach(); });
}

const std::string& CodeForm::code() const {
    return _code->getText();
}

void CodeForm::clearCode() {
    _code->setText("");
    _code->attach();
    onEdited();
}

void CodeForm::startCountdown(std::optional<bool> numberAtStart) {
    ResendCountdown::Titles titles = _titles;
    titles.numberAtStart = numberAtStart.value_or(titles.numberAtStart);
    _countdown.start(need<Button>("btn_resend"), titles);
}

bool CodeForm::canSubmit() const {
    return code().size() == codeLength;
}

void CodeForm::onEdited() {
    APPopupBase::onEdited();
    for (size_t index = 0; index < codeLength; ++index) {
        auto* box = need<Text>("Text" + std::to_string(index + 1));
        // A blink may be cut off while the box is hidden, so the box is shown again before it
        // takes its new text. With "12" typed, boxes 1 and 2 hold the digits, box 3 blinks the
        // cursor and box 4 is empty.
        box->stopAllActions();
        box->setVisible(true);
        box->setText(index < code().size() ? code().substr(index, 1) : index == code().size() ? "|" : "");
        if (index == code().size()) box->run(forever(blink(2 * _cursorShown, 1)));
    }
}
