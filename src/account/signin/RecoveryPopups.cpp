/*
 * These popups lead from the server's list of recovery methods to a new password. The method popup
 * sends a code by mail or message, which ends in the password screen, or opens the security
 * questions, which end in the new password's popup. Wrong answers are counted in the persistent
 * settings, so the count and the lock outlive the popup. An event tells an open method popup that
 * the questions are no longer on offer.
 */
#include "account/signin/RecoveryPopups.h"

#include <fmt/format.h>

#include <array>

#include "account/manage/APChangePasswordScreen.h"
#include "account/manage/APOTPPopup.h"
#include "account/signin/APLoginPopup.h"
#include "account/signin/NewPasswordPopups.h"
#include "account/signin/ReplyRouting.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Device.h"
#include "engine/Events.h"
#include "engine/widgets/CheckBox.h"

using namespace engine;

namespace {

constexpr const char* questionsAllowedKey = "enable_security_question_key";
constexpr const char* lockTimeKey = "hours_for_security_question";
constexpr const char* failuresKey = "failed_verification_count";
constexpr const char* questionsWithdrawnEvent = "disable_security_question_even_key";
// That is 86,400, compared with the difference between two readings of the device's clock.
constexpr int lockSeconds = 24 * 60 * 60;
constexpr int failuresToLock = 3;
constexpr size_t questionSlots = 2;
constexpr size_t optionSlots = 4;
// Indexed by APPasswordRecoveryMethods::Method, so the order must stay that of the enum. The names
// are also the stems of the widgets' names, as in "mail_row" and "mail_cb".
constexpr std::array<const char*, 3> methodNames{"mail", "sms", "question"};

TWDefault& settings() {
    return *TWDefault::getInstance();
}

/// A row holds a check box and its caption, and takes the taps for both.
Widget* rowOf(Node& popup, std::string_view name) {
    return popup.need<Widget>(fmt::format("{}_row", name));
}

void mark(Node& popup, std::string_view name, bool selected) {
    popup.need<CheckBox>(fmt::format("{}_cb", name))->setSelected(selected);
}

// Indices count from 0 and the layout's names from 1: question 0, option 2 gives "as1_3".
std::string optionName(size_t question, size_t option) {
    return fmt::format("as{}_{}", question + 1, option + 1);
}

// A container that is itself a popup goes as a whole. Otherwise the loop runs over a copy of the
// child list, since each removal changes the original, and the copied references keep the nodes
// alive meanwhile.
void removeRecoveryPopups(Node& container) {
    if (dynamic_cast<APPopupBase*>(&container)) return container.removeFromParent();
    for (const Ref<Node>& child : std::vector(container.getChildren())) {
        Node* node = child;
        if (dynamic_cast<APLoginPopup*>(node) || dynamic_cast<APPasswordRecoveryMethods*>(node) ||
            dynamic_cast<APOTPPopup*>(node)) {
            node->removeFromParent();
        }
    }
}

}  // namespace

ReponseData ReponseData::read(const Json& data) {
    ReponseData ways{.email = data.getRawString("", "email"),
                     .phone = data.getRawString("", "phone"),
                     .isFree = data.getBool(false, "is_free")};
    for (const Json& entry : data.getArray("verify_answer")) {
        SecurityQuestion question{.question = entry.getRawString("", "question")};
        for (const Json& answer : entry.getArray("answer")) {
            question.answers.push_back(answer.getRawString("", "text"));
            // The result is stored as text, not as an index. If several answers are marked, the
            // last one counts.
            if (answer.getBool(false, "is_result")) question.result = question.answers.back();
        }
        ways.questions.push_back(std::move(question));
    }
    return ways;
}

bool account::areQuestionsAllowed() {
    return settings().getBoolForKey(questionsAllowedKey, true);
}

void account::liftExpiredQuestionLock() {
    const int lockedAt = settings().getIntegerForKey(lockTimeKey, -1);
    // A lock set at 1,000 still holds at 87,399, where the difference is 86,399, and is lifted at
    // 87,400. The failure count must go back to 0 with it: left at 3, the next wrong answer would
    // count as the fourth and withdraw the questions at once.
    if (areQuestionsAllowed() || lockedAt == -1 || kqhelper::device::getTime() - lockedAt < lockSeconds) return;
    settings().deleteValueForKey(lockTimeKey);
    settings().setBoolForKey(questionsAllowedKey, true);
    settings().setIntegerForKey(failuresKey, 0);
}

void account::askForRecoveryCode(Node& screen, const Contact& contact) {
    // The parent is taken now, while the screen is attached to it, and is searched for popups to
    // remove once the code is accepted.
    openBeside<APOTPPopup>(screen, contact, [container = screen.getParent(), contact](const std::string& token) {
        APPopupBase::open<APChangePasswordScreen>(APChangePasswordScreen::START_FROM::Recovery, contact, token);
        removeRecoveryPopups(*container);
    });
}

APPasswordRecoveryMethods::APPasswordRecoveryMethods(ReponseData ways, bool fromPhone)
    : _ways(std::move(ways)), _fromPhone(fromPhone), _method(fromPhone ? Sms : Mail) {
    if (!load("csb/account/APPasswordRecoveryMethods.csb", {{"onContinute", submitter()}})) return;
    setLabel("email_text", _ways.email);
    setLabel("phone_number_text", _ways.phone);
    for (Method method : {Mail, Sms, Questions}) {
        rowOf(*this, methodNames[method])->onClick([this, method] { choose(method); });
    }
    arrange();
    // Sent by the question popup while this one is still open. One of the other two rows is
    // visible, because arrange offers both contacts when both are empty.
    events::on(*this, questionsWithdrawnEvent, [this] {
        rowOf(*this, methodNames[Questions])->setVisible(false);
        choose(rowOf(*this, methodNames[Mail])->isVisible() ? Mail : Sms);
    });
    AnimationManager::zoomInEffect(form());
}

// Closes the gaps that hidden rows would leave. With only an email, mail keeps place 0, sms is
// hidden, and the questions move up to place 1. A row's place is recorded before the row is moved,
// and taken never exceeds the number of places recorded, so each place read is an original one.
// With both contacts known, questions are offered only if isFree is set.
void APPasswordRecoveryMethods::arrange() {
    const bool asks = account::areQuestionsAllowed() && _ways.canAskQuestions();
    const std::array offered{!_ways.email.empty() || _ways.phone.empty(), !_ways.phone.empty() || _ways.email.empty(),
                             asks && (_ways.isFree || !_ways.hasBothContacts())};
    std::vector<Vec2> places;
    size_t taken = 0;
    for (Method method : {Mail, Sms, Questions}) {
        Widget* row = rowOf(*this, methodNames[method]);
        places.push_back(row->getPosition());
        row->setVisible(offered[method]);
        if (offered[method]) row->setPosition(places[taken++]);
    }
    // The method preselected by the constructor may not be on offer, for example Sms without a
    // phone number; then Mail is chosen if offered, else Sms.
    choose(offered[_method] ? _method : offered[Mail] ? Mail : Sms);
}

void APPasswordRecoveryMethods::choose(Method method) {
    _method = method;
    for (Method other : {Mail, Sms, Questions}) mark(*this, methodNames[other], other == method);
}

void APPasswordRecoveryMethods::onSubmit() {
    if (_method == Questions) {
        account::openBeside<APSecurityQuestionPopup>(*this, _ways, _fromPhone);
        return;
    }
    const account::Contact contact = _ways.contact(_method == Sms);
    APOTPPopup::sendCode(*this, contact, awaitReply([this, contact] { account::askForRecoveryCode(*this, contact); }));
}

// One choice is kept for each of the two slots, even when the server sent a single question.
APSecurityQuestionPopup::APSecurityQuestionPopup(ReponseData ways, bool fromPhone)
    : _ways(std::move(ways)), _fromPhone(fromPhone), _choices(questionSlots) {
    if (!load("csb/account/APSecurityQuestionPopup.csb", {{"onContinute", submitter()}})) return;
    for (size_t question = 0; question < questionSlots; ++question) showQuestion(question);
    AnimationManager::zoomInEffect(form());
}

// A slot without a question gets an empty caption and four hidden rows. Answers beyond the fourth
// are not shown.
void APSecurityQuestionPopup::showQuestion(size_t question) {
    const SecurityQuestion shown = question < _ways.questions.size() ? _ways.questions[question] : SecurityQuestion{};
    setLabel(fmt::format("quest_{:02}", question + 1), shown.question);
    for (size_t option = 0; option < optionSlots; ++option) {
        Widget* row = rowOf(*this, optionName(question, option));
        row->setVisible(option < shown.answers.size());
        row->onClick([this, question, option] { choose(question, option); });
        if (row->isVisible()) setLabel(optionName(question, option), shown.answers[option]);
    }
    // The first option starts selected, so there is a valid choice for any question that has
    // answers, even if nothing is tapped.
    choose(question, 0);
}

void APSecurityQuestionPopup::choose(size_t question, size_t option) {
    _choices[question] = option;
    for (size_t other = 0; other < optionSlots; ++other) mark(*this, optionName(question, other), other == option);
}

// The first test limits the loop to two questions, which keeps the index inside _choices. A
// question without answers fails before its list is indexed.
bool APSecurityQuestionPopup::isAnsweredRightly() const {
    if (!_ways.canAskQuestions()) return false;
    for (size_t index = 0; index < _ways.questions.size(); ++index) {
        const SecurityQuestion& question = _ways.questions[index];
        if (question.answers.empty() || question.answers[_choices[index]] != question.result) return false;
    }
    return true;
}

void APSecurityQuestionPopup::onSubmit() {
    // The popup pops out, and what comes next opens as it goes, 0.3 s later.
    if (isAnsweredRightly()) {
        block();
        return removeFromParentWithAnmation([this] {
            // openBeside adds the next popup to this one's parent, so this callback has to run
            // while that parent is still set.
            account::openBeside<APEnterNewPasswordPopup>(*this, _ways.contact(_fromPhone));
            showSuccessPopup("ap_successful_verification");
        });
    }
    // Failures 1 and 2 only show a message. The third also turns the questions off and stores the
    // time, but leaves the popup open. A fourth from that open popup withdraws the method and
    // closes it; the stored count stays at 3.
    const int failures = settings().getIntegerForKey(failuresKey, 0) + 1;
    if (failures > failuresToLock) {
        events::emit(questionsWithdrawnEvent);
        block();
        return removeFromParentWithAnmation([] { showFailedPopup("ap_disable_security_question_verification"); });
    }
    settings().setIntegerForKey(failuresKey, failures);
    showFailedPopup("ap_failed_verification");
    if (failures < failuresToLock) return;
    settings().setBoolForKey(questionsAllowedKey, false);
    settings().setIntegerForKey(lockTimeKey, static_cast<int>(kqhelper::device::getTime()));
}
