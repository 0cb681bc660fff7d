#include "server/Secrets.h"
#include "server/api/Apis.h"

namespace server {
namespace {

enum class LoginType { Facebook = 1, Email, Phone, Device, UserName };

LoginType typeOf(const Call& call) {
    return static_cast<LoginType>(std::clamp<std::int64_t>(call.number("type"), 0, 100));
}

/// The number or address that a call signs in with. Other providers' tokens cannot be checked here, so none is taken.
Contact identityOf(const Call& call) {
    const LoginType type = typeOf(call);
    if (type == LoginType::UserName) throw refusal::wrongCredentials;
    const bool hasForeignToken = !call.text("access_token", std::string::npos).empty();
    if (hasForeignToken || (type != LoginType::Email && type != LoginType::Phone)) throw refusal::signInNotOffered;
    return Contact::from(call, type == LoginType::Email ? Contact::Kind::Email : Contact::Kind::Phone);
}

/// A device's first sign-in makes its guest, found from then on by the id with the secret that the call brings.
Reply signInAsGuest(Backend& backend, const Call& call) {
    std::optional<Account> guest = backend.accounts.guestOf(call);
    if (!guest) {
        guest = Account{.guestDevice = deviceOf(call),
                        .deviceSecretHash = secrets::hashPassword(deviceSecretOf(call)),
                        .guestKey = provenDeviceOf(call)};
    }
    backend.accounts.save(*guest);
    return signedIn(backend, call, *guest, Accounts::Proof::DeviceSecret);
}

/// The accounts that a sign-in may open. A number that is none of its country's opens those that stored it so.
std::vector<Account> accountsToSignIn(Backend& backend, const Call& call) {
    try {
        return backend.accounts.toSignIn(identityOf(call));
    } catch (const Refusal& refusal) {
        if (typeOf(call) != LoginType::Phone || refusal.message.en != refusal::badPhone.message.en) throw;
        std::vector<Account> stored = backend.accounts.byStoredNumber(call.text("phone"));
        if (stored.empty()) throw;
        return stored;
    }
}

Reply login(Backend& backend, const Call& call) {
    if (typeOf(call) == LoginType::Device) return signInAsGuest(backend, call);
    for (const Account& account : accountsToSignIn(backend, call)) {
        if (secrets::isPassword(call.text("password"), account.passwordHash)) {
            return signedIn(backend, call, account, Accounts::Proof::Password);
        }
    }
    throw refusal::wrongCredentials;
}

/// The guest that is registering, or a blank account. The app wipes its data before an upgrade, so the token may be
/// gone. A guest's token counts only on the guest's device, as every session does: elsewhere it would give the guest
/// and its children to whoever holds it.
Account accountToRegister(Backend& backend, const Call& call) {
    if (auto account = backend.accounts.byToken(call.token); account && account->isGuest()) return *account;
    if (call.text("is_upgrade") != "true") return {};
    return backend.accounts.guestOf(call).value_or(Account{});
}

/// An address or a number is claimed only with the code sent to it, on every version of the route, and once for each
/// code.
Reply registerAccount(Backend& backend, const Call& call) {
    if (typeOf(call) == LoginType::Device) return signInAsGuest(backend, call);
    const Contact contact = identityOf(call);
    Account account = accountToRegister(backend, call);
    const bool wasGuest = account.isGuest();
    backend.accounts.requireFree(contact, account);
    if (!backend.codes.isConfirmed(call, contact)) {
        backend.codes.send(call, contact, {Codes::Purpose::SignUp});
        throw refusal::codeSent;
    }
    backend.accounts.registerAs(account, contact);
    account.setPassword(call.text("password"));
    if (const std::string& name = call.text("user_name"); !name.empty()) account.name = name;
    backend.accounts.save(account);
    backend.codes.spendConfirmation(call, contact, account.id);
    mailWaitingBooklet(backend, call, account);
    backend.accounts.closeOtherSessions(account.id, call.token);

    Json data = signedIn(backend, call, account, Accounts::Proof::Code);
    data.add("is_new_register", true);
    data.add("is_on_board", !wasGuest);
    return data;
}

/// The older views send the contact alone, and the code of the refusal tells them what to ask for next.
Reply registerOrLogin(Backend& backend, const Call& call) {
    if (typeOf(call) == LoginType::Device) return signInAsGuest(backend, call);
    const bool hasPassword = !call.text("password").empty();
    if (!accountsToSignIn(backend, call).empty()) {
        if (!hasPassword) throw refusal::enterPassword;
        return login(backend, call);
    }
    const Contact contact = identityOf(call);
    if (!backend.codes.isConfirmed(call, contact)) {
        backend.codes.send(call, contact, {Codes::Purpose::SignUp});
        throw refusal::codeSent;
    }
    if (!hasPassword) throw refusal::choosePassword;
    return registerAccount(backend, call);
}

Reply checkPhoneUsed(Backend& backend, const Call& call) {
    backend.accounts.requireFree(Contact::from(call, Contact::Kind::Phone), {});
    return {};
}

/// Succeeds with a dead token too: the app signs out after it has deleted the account. A token of another device
/// closes nothing.
Reply logout(Backend& backend, const Call& call) {
    backend.accounts.closeSession(call.token);
    return {};
}

/// The account's own code, or its password, shown since the sign-in, is what the route needs (Needs::SpentProof).
Reply deleteAccount(Backend& backend, const Call& call) {
    const Account account = backend.accounts.require(call.token);
    backend.accounts.remove(account.id);

    Reply reply;
    reply.afterwards = [&backend, id = account.id] { backend.trees->removeUser(id); };
    return reply;
}

/// This server has no older accounts to offer, so two tokens are linked only when they already open one account.
Reply linkAccounts(Backend& backend, const Call& call) {
    const Account account = backend.accounts.require(call.token);
    for (const char* name : {"new_access_token", "old_access_token"}) {
        const auto other = backend.accounts.byToken(call.text(name));
        if (!other || other->id != account.id) throw refusal::cannotLink;
    }
    return {};
}

}  // namespace

Json signedIn(Backend& backend, const Call& call, const Account& account, Accounts::Proof proof) {
    return Json::object(
        {{"user_id", account.id}, {"access_token", backend.accounts.sessionFor(call, account.id, proof)}});
}

Routes signInRoutes() {
    return {
        {Method::Post, "/api/v2/mobile/authen/register", registerOrLogin, Needs::Nothing},
        {Method::Post, "/api/v3/mobile/authen/register", registerAccount, Needs::Nothing},
        {Method::Post, "/api/v4/mobile/authen/login", login, Needs::Nothing},
        {Method::Post, "/user/api/v1/account/authen/login", login, Needs::Nothing},
        {Method::Post, "/user/api/v1/account/check-phone-used", checkPhoneUsed, Needs::Nothing},
        {Method::Post, "/api/v1/mobile/authen/logout", logout, Needs::Nothing},
        {Method::Post, "/user/api/v1/account/deactivation", deleteAccount, Needs::SpentProof},
        {Method::Post, "/api/v1/mobile/link-user-crm-to-account", linkAccounts, Needs::Session},
    };
}

}  // namespace server
