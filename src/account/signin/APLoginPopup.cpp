/*
 * Signs in a contact whose password is typed here, and opens the way to recover a forgotten one. A
 * submit sends the contact and the password together. The forgotten-password button asks the
 * server which ways of recovery there are, and recover() then picks between a chooser and a code
 * sent directly. The contact given at construction serves all of these requests.
 */
#include "account/signin/APLoginPopup.h"

#include "account/manage/APOTPPopup.h"
#include "account/signin/RecoveryPopups.h"
#include "account/signin/ReplyRouting.h"
#include "core/TWDefault.h"
#include "engine/widgets/TextField.h"
#include "services/account/PasswordRequests.h"

using namespace engine;

APLoginPopup::APLoginPopup(account::Contact contact) : _contact(std::move(contact)) {
    const LayoutBindings bindings{{"onLogin", submitter()},
                                  {"onForgetPasswordClicked", [this] { onForgetPasswordClicked(); }}};
    if (!load("csb/account/APLoginPopup.csb", bindings)) return;
    setLabel("input_textfield", _contact.shown());
    _password = addField("password_textfield", account::Input::Text);
    setSubmitButton("login");
    AnimationManager::zoomInEffect(form());
}

bool APLoginPopup::canSubmit() const {
    return account::isUsablePassword(_password->getText());
}

void APLoginPopup::onSubmit() {
    const auto finish = awaitReply(account::announceSignIn);
    ap::api::Login::call(*this, account::credentialsFor(_contact, _password->getText()),
                         [finish](int, bool ok, const std::string& message) { finish(ok, message); });
}

void APLoginPopup::onForgetPasswordClicked() {
    playClickedSoundEffect();
    showWaittingView();
    const auto onReply = [this](bool ok, const std::string& message, const Json& data) {
        removeWaittingView();
        // APLoginView::onSucceeded sends this outcome along with its sign-in event, where an
        // absent value is reported as "not_yet".
        TWDefault::getInstance()->setStringForKey("CL_FORGOT_PASSWORD", ok ? "success" : "fail");
        ok ? recover(ReponseData::read(data)) : showFailedPopup(message);
    };
    ap::api::APPasswordAPI::forgotPasswordCall(*this, _contact.email(), _contact.phone(), onReply);
}

void APLoginPopup::recover(const ReponseData& ways) {
    account::liftExpiredQuestionLock();
    // Two contacts open the chooser whatever the questions allow. With one contact it opens only
    // if isFree is set and questions are allowed; otherwise the code goes straight to the contact
    // typed before.
    if (ways.hasBothContacts() || (ways.isFree && account::areQuestionsAllowed())) {
        account::openBeside<APPasswordRecoveryMethods>(*this, ways, _contact.isPhone);
    } else {
        // No busy indicator while the code goes out: the popup of the code follows at once.
        APOTPPopup::sendCode(*this, _contact, [this](bool ok, const std::string& message) {
            ok ? account::askForRecoveryCode(*this, _contact) : showFailedPopup(message);
        });
    }
}
