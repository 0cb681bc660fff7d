#include "server/Secrets.h"
#include "server/api/Apis.h"

namespace server {
namespace {

using Purpose = Codes::Purpose;

/// Whose a contact is. The caller's own account comes first, as the app sends its number with any dialling code.
std::optional<Account> ownerOf(Backend& backend, const Call& call, const Contact& contact) {
    if (auto own = backend.accounts.byToken(call.token); own && !own->isGuest() && own->isNamedBy(contact)) return own;
    std::vector<Account> owners = backend.accounts.byContact(contact);
    if (owners.empty()) return std::nullopt;
    return std::move(owners.front());
}

/// Gives back only the contact that was asked about: the account's other one is not for whoever knows the first.
Reply listRecoveryChannels(Backend& backend, const Call& call) {
    const Contact contact = Contact::from(call);
    if (!ownerOf(backend, call, contact)) throw refusal::noAccount;
    return Json::object({{"email", contact.isPhone() ? "" : contact.written},
                         {"phone", contact.isPhone() ? contact.written : ""},
                         {"is_free", false},
                         {"verify_answer", Json::array()}});
}

/// A contact that several accounts share serves each in turn: a device's code goes to the account after the one that
/// its last code was for. The caller's own account comes first all the same.
Reply sendRecoveryCode(Backend& backend, const Call& call) {
    const Contact contact = Contact::from(call);
    auto owner = ownerOf(backend, call, contact);
    if (!owner) throw refusal::noAccount;
    const Contact ownContact = owner->contact(contact.kind);
    std::vector<Account> owners = backend.accounts.byContact(ownContact);
    const auto own = backend.accounts.byToken(call.token);
    const bool isShared = owners.size() > 1 && !(own && own->id == owner->id);
    if (isShared) {
        const auto last =
            backend.database.number("SELECT account_id FROM recovery_turns WHERE contact = ? AND device = ?",
                                    ownContact.key, askingDeviceOf(call));
        const auto next = std::ranges::find_if(owners, [&](const Account& other) { return other.id > last; });
        owner = next == owners.end() ? owners.front() : *next;
    }
    backend.codes.send(call, ownContact, {Purpose::Recovery, owner->id});
    if (isShared) {
        backend.database.run("REPLACE INTO recovery_turns VALUES (?, ?, ?)", ownContact.key, askingDeviceOf(call),
                             owner->id);
    }
    return {};
}

Reply sendContactCode(Backend& backend, const Call& call) {
    const Account account = backend.accounts.require(call.token);
    const Contact contact = Contact::from(call);
    backend.accounts.requireFree(contact, account);
    backend.codes.send(call, contact, {Purpose::NewContact, account.id});
    return {};
}

/// Only the account that asked for the code may take the contact. A guest becomes known by it alone, so the code proves
/// the account that it now is; a registered account asked for it with a proof of its own.
Account takeContact(Backend& backend, const Call& call, const Contact& contact, std::int64_t accountId) {
    Account account = backend.accounts.require(call.token);
    if (account.id != accountId) throw refusal::wrongCode;
    const bool wasGuest = account.isGuest();
    backend.accounts.registerAs(account, contact);
    backend.accounts.save(account);
    if (wasGuest) backend.accounts.prove(call.token, account.id, call.now);
    mailWaitingBooklet(backend, call, account);
    return account;
}

Reply verifyCode(Backend& backend, const Call& call) {
    const Contact contact = Contact::from(call);
    const auto owner = ownerOf(backend, call, contact);
    const Codes::Claim claim = backend.codes.redeem(call, owner ? owner->contact(contact.kind).key : contact.key);

    if (claim.purpose == Purpose::SignUp) {
        backend.codes.confirm(call, contact);
        return {Json(), refusal::choosePassword.code};
    }
    if (claim.purpose == Purpose::NewContact) {
        takeContact(backend, call, contact, claim.accountId);
        return {};
    }
    // The contact may have left the account since the code was sent. Of accounts that share it, the code is for the
    // one that it names.
    const auto claimed = backend.accounts.byId(claim.accountId);
    if (!owner || !claimed || (claimed->id != owner->id && (claimed->isGuest() || !claimed->has(contact)))) {
        throw refusal::wrongCode;
    }
    backend.accounts.prove(call.token, claimed->id, call.now);
    return Json::object({{"token_to_change_pw", backend.codes.issueTicket(call, claimed->id)}});
}

/// The call names no number: it is the one that the account last asked a code for on this device. The code proves
/// the number, not the account, so the call goes on with the session that it brought.
Reply verifyPendingPhone(Backend& backend, const Call& call) {
    const std::string number = backend.codes.pendingPhone(call, backend.accounts.require(call.token).id);
    const Codes::Claim claim = backend.codes.redeem(call, number);
    const Account account = takeContact(backend, call, Contact::phone(number), claim.accountId);
    return signedIn(backend, call, account, Accounts::Proof::Session);
}

/// Whoever knew the old password is signed out, and no other device stays proven for the account's contacts by a code
/// that it gave back before, nor keeps a ticket or a code that would change the password or prove it again.
Reply storePassword(Backend& backend, const Call& call, Account account, const std::string& password) {
    account.setPassword(password);
    backend.accounts.save(account);
    backend.accounts.closeOtherSessions(account.id, call.token);
    backend.codes.forgetOtherDevices(call, account.id);
    return {};
}

/// Whether a call that checks the old password, or sets a new one in its place, gives the account its first.
bool setsFirstPassword(const Call& call, const Account& account) {
    return account.passwordHash.empty() && !call.text("new_password").empty();
}

Reply changePasswordWithTicket(Backend& backend, const Call& call) {
    // Checked first, so that a password that is too short does not cost the ticket.
    const std::string& password = call.text("password");
    Account::checkPassword(password);
    const auto accountId = backend.codes.spendTicket(call, call.text("token_to_change_pw"));
    if (!accountId) throw refusal::proofNeeded;
    // The code that gave the ticket may have proven the session too, and one code changes one password.
    backend.accounts.spendProof(call);
    return storePassword(backend, call, backend.accounts.byId(*accountId).value(), password);
}

/// These calls carry no old password, so the door lets them through only with a proof of the account, which they spend
/// (Needs::NewPassword).
Reply changePasswordWithSession(Backend& backend, const Call& call) {
    const Account account = backend.accounts.require(call.token);
    const bool namesAccount = !call.text("email").empty() || !call.text("phone").empty();
    if (namesAccount && !account.isNamedBy(Contact::from(call))) throw refusal::proofNeeded;
    return storePassword(backend, call, account, call.text("password"));
}

/// With no new password this only checks the old one, which proves the account, for this session, as a code to its
/// contact does. The first password of a registered account takes a proof of the account, as a new contact does
/// (setsFirstPassword).
Reply confirmPassword(Backend& backend, const Call& call) {
    const Account account = backend.accounts.require(call.token);
    const std::string& newPassword = call.text("new_password");
    if (!setsFirstPassword(call, account)) {
        if (!secrets::isPassword(call.text("old_password"), account.passwordHash)) throw refusal::wrongPassword;
        backend.accounts.prove(call.token, account.id, call.now);
    }
    return newPassword.empty() ? Reply() : storePassword(backend, call, account, newPassword);
}

}  // namespace

Routes passwordRoutes() {
    return {
        {Method::Get, "/api/v1/mobile/authen/list-info-forgot-pw", listRecoveryChannels, Needs::Nothing},
        {Method::Post, "/api/v1/mobile/account/send-opt-verify-pw", sendRecoveryCode, Needs::Nothing},
        {Method::Post, "/api/v1/mobile/account/send-opt-verify", sendContactCode, Needs::Proof},
        {Method::Post, "/api/v1/mobile/account/send-opt-verify-email", sendContactCode, Needs::Proof},
        {Method::Post, "/api/v1/mobile/account/verify-opt", verifyPendingPhone, Needs::Session},
        {Method::Post, "/api/v1/mobile/account/verify-opt-for-phone", verifyCode, Needs::Nothing},
        {Method::Post, "/api/v1/mobile/account/verify-opt-for-email", verifyCode, Needs::Nothing},
        {Method::Post, "/api/v2/mobile/account/verify-opt-for-email", verifyCode, Needs::Nothing},
        {Method::Post, "/api/v1/mobile/account/confirm-pw", confirmPassword, Needs::Session, setsFirstPassword},
        {Method::Post, "/api/v2/mobile/account/change-pw", changePasswordWithTicket, Needs::Nothing},
        {Method::Post, "/api/v1/mobile/account/change-pw", changePasswordWithSession, Needs::NewPassword},
        {Method::Post, "/api/v3/mobile/authen/change-pw", changePasswordWithSession, Needs::NewPassword},
        {Method::Post, "/api/v1/mobile/change-pw-user-crm", changePasswordWithSession, Needs::NewPassword},
    };
}

}  // namespace server
