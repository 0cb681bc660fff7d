#pragma once

#include <vector>

#include "account/signin/APPopupBase.h"
#include "core/Json.h"

struct SecurityQuestion {
    std::string question;
    std::vector<std::string> answers;
    /// The right answer.
    std::string result;
};

/// The ways in which the server says that an account can be recovered.
struct ReponseData {
    std::vector<SecurityQuestion> questions;
    std::string email;
    std::string phone;
    bool isFree = false;

    /// Whatever is missing or of another type stays empty.
    static ReponseData read(const Json& data);
    bool hasBothContacts() const { return !email.empty() && !phone.empty(); }
    account::Contact contact(bool byPhone) const { return {byPhone, byPhone ? phone : email}; }
    /// Whether there are one or two questions, as the popup can show them.
    bool canAskQuestions() const { return questions.size() == 1 || questions.size() == 2; }
};

namespace account {

/// False after three wrong attempts, until the lock is lifted.
bool areQuestionsAllowed();
/// Lifts a lock that is a day old.
void liftExpiredQuestionLock();
/// Opens the code popup beside the screen. The right code replaces the recovery's popups by the new password's screen.
void askForRecoveryCode(engine::Node& screen, const Contact& contact);

}  // namespace account

/// Lets a parent choose how to prove that the account is theirs.
class APPasswordRecoveryMethods final : public APPopupBase {
public:
    /// `fromPhone` says how the parent named the account.
    APPasswordRecoveryMethods(ReponseData ways, bool fromPhone);

private:
    enum Method { Mail, Sms, Questions };

    void arrange();
    void choose(Method method);
    void onSubmit() override;

    ReponseData _ways;
    bool _fromPhone;
    Method _method;
};

/// Asks an account's security questions. Right answers lead to the new password's popup, but prove nothing to the
/// server, which decides for itself whether the password may change.
class APSecurityQuestionPopup final : public APPopupBase {
public:
    APSecurityQuestionPopup(ReponseData ways, bool fromPhone);

private:
    void showQuestion(size_t question);
    void choose(size_t question, size_t option);
    bool isAnsweredRightly() const;
    void onSubmit() override;

    ReponseData _ways;
    bool _fromPhone;
    std::vector<size_t> _choices;
};
