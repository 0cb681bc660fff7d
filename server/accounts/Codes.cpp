#include "server/accounts/Codes.h"

#include "server/Database.h"
#include "server/Secrets.h"
#include "server/accounts/Accounts.h"
#include "server/accounts/Device.h"
#include "server/accounts/Outbox.h"
#include "server/call/Call.h"

#include <fmt/format.h>

#include <algorithm>

namespace server {
namespace {

constexpr std::int64_t kYear = 365 * kDay;

constexpr std::int64_t kCodeSeconds = 10 * kMinute;
constexpr int kTries = 5;

// A device gets five codes an hour for a contact. They are its own: another device's ask neither replaces them nor
// counts against this hour, and another device's tries do not spend them.
constexpr int kCodesPerHour = 5;

// What one contact is sent, from all the devices that have not proven it together, whatever their number and however
// they write it: a stranger who makes up devices makes the server send one person ten messages in an hour and twenty
// in a day at most, the day's one warning among them. A proven device's codes are counted apart, as for holds, so the
// owner still gets them; but each of them is bounded so on its own, so that a lost device that once had the codes
// sends its owner no more than a stranger can.
constexpr int kMessagesPerHour = 10;
constexpr int kMessagesPerDay = 20;

// A code has four digits, so each wrong try is a chance of 1 in 10,000 of the right one, and what bounds a stranger is
// the number of wrong tries on a contact's codes from all devices together, each remembered for a year. Ten cost
// nothing. From the tenth on, each holds the contact's codes back, none sent and none tried, for a minute doubled for
// each wrong try past the tenth, and a week at most. A stranger at every limit, on any number of devices, so makes at
// most:
//   in a day:    the ten, then ten more after waits of 1 to 512 minutes (1,023 minutes in all): 20 tries;
//   in a month:  the 24th after waits of 1 to 8,192 minutes (11.4 days in all), then one a week: 26 tries;
//   in any year: 24, then one a week for the other 353.6 days: 74 tries.
// That guesses one of the contact's codes with a chance of at most 74 in 10,000, 0.74 %, in a year, and 53 in
// 10,000 in each year after it, when the wait stays a week. An owner who mistypes now and then never waits.
//
// So that a stranger's wrong tries do not lock the owner out, the contact's hold spares a proven device: one that has
// given back a right code for the contact, for the same account as the code that it asks for or tries now. A
// stranger's device is proven for the owner's account only by a right guess, the very chance bounded above. A proven
// device is held back in the same way by its own wrong tries alone, counted from its last right code and never
// forgotten until then, so one that has passed from the owner to someone else guesses no better than a stranger: 74
// tries in its first year, 53 in each year after. Its wrong tries count for the contact too, and only lengthen the
// others' holds.
//
// The device that signed in to the account counts as proven for that account's recovery codes for as long as its
// session lasts: a stranger has no such session, and the owner who has forgotten the password on a new device changes
// it there and signs in with it. The warning says so. Only that device counts, by the id and the secret that it signed
// in with, so a session stands for one device, held back by its own wrong tries as above; and its proof ends with the
// session, at a sign-out or when the password changes on another device.
constexpr int kFreeWrongTries = 10;
constexpr std::int64_t kFirstHold = kMinute;
constexpr std::int64_t kLongestHold = 7 * kDay;

constexpr Text kMessage{"Your Zumbo Math code is {}. It works for ten minutes.",
                        "Mã Zumbo Math của bạn là {}. Mã có hiệu lực trong mười phút."};
// For the owner, when a code is asked for on a device other than the one that asked last, when wrong tries hold the
// codes back, or when too many were asked for; at most once a day.
constexpr Text kWarning{
    "Someone may be asking for codes for your Zumbo Math account: one was asked for on another device, or wrong ones "
    "were entered, after which new codes wait for a while. A code works only on the device that asked for it. If this "
    "was not you, give no code to anybody: your password stays as it is. If it was you, on a new device: ask for the "
    "code on a device that is still signed in to your account, or that has had its codes before, which gets them at "
    "once; change the password there, and sign in with it on the new device.",
    "Có thể có người đang yêu cầu mã cho tài khoản Zumbo Math của bạn: một mã đã được yêu cầu trên thiết bị khác, hoặc "
    "mã sai đã được nhập, và sau đó mã mới phải chờ một lúc. Mã chỉ dùng được trên thiết bị đã yêu cầu nó. Nếu không "
    "phải bạn, đừng đưa mã cho ai: mật khẩu của bạn vẫn giữ nguyên. Nếu đó là bạn, trên một thiết bị mới: hãy "
    "yêu cầu mã trên thiết bị vẫn đang đăng nhập tài khoản của bạn, hoặc đã từng nhận mã của tài khoản, thiết bị "
    "đó nhận mã ngay; hãy đổi mật khẩu ở đó, rồi đăng nhập bằng mật khẩu mới trên thiết bị mới."};

std::string hashOf(const std::string& contactKey, const std::string& code) {
    return secrets::digest(contactKey + ' ' + code);
}

std::int64_t holdAfter(std::int64_t wrongTries) {
    const std::int64_t doublings = std::min<std::int64_t>(wrongTries - kFreeWrongTries, 30);
    return std::min(kFirstHold << doublings, kLongestHold);
}

}  // namespace

bool Codes::isWarned(const Call& call, const std::string& contactKey) {
    _database.run("DELETE FROM warnings WHERE warned_at <= ?", call.now - kDay);
    return _database.number("SELECT 1 FROM warnings WHERE contact = ?", contactKey).has_value();
}

void Codes::warn(const Call& call, const std::string& contactKey, const std::string& recipient) {
    if (isWarned(call, contactKey)) return;
    _database.run("INSERT INTO warnings VALUES (?, ?)", contactKey, call.now);
    _database.run("INSERT INTO code_messages VALUES (?, ?)", contactKey, call.now);
    _outbox.send(recipient, call.localized(kWarning), call.now);
}

// A proof that a session made lasts as long as the session.
constexpr const char* kProofOfDevice =
    "SELECT held_until FROM proven_devices WHERE contact = ? AND device = ? AND account_id = ? AND (session = '' OR "
    "session IN (SELECT token_hash FROM sessions))";

bool Codes::hasProvenContact(const Call& call, const std::string& contactKey, std::int64_t accountId) {
    return _database.number(kProofOfDevice, contactKey, askingDeviceOf(call), accountId).has_value();
}

void Codes::adoptSignedIn(const Call& call, const std::string& contactKey, std::int64_t accountId) {
    if (call.token.empty() || signedInDeviceOf(call).empty()) return;
    // A proof of the device's own code stays as it is; one of an earlier session passes to this one with the device's
    // count of wrong tries, which a new session does not start again.
    _database.run(
        "INSERT INTO proven_devices SELECT ?1, device, account_id, 0, 0, token_hash FROM sessions "
        "WHERE token_hash = ?2 AND account_id = ?3 AND device = ?4 "
        "ON CONFLICT DO UPDATE SET session = excluded.session WHERE session <> ''",
        contactKey, secrets::digest(call.token), accountId, signedInDeviceOf(call));
}

void Codes::bound(const Call& call, const std::string& counted, const std::string& contactKey,
                  const std::string& recipient) {
    _database.run("DELETE FROM code_messages WHERE sent_at <= ?", call.now - kDay);
    const auto sentSince = [&](std::int64_t seconds) {
        return _database
            .number("SELECT count(*) FROM code_messages WHERE contact = ? AND sent_at > ?", counted, call.now - seconds)
            .value_or(0);
    };
    // The day's warning, until it has gone, keeps a message of its own.
    const int kept = isWarned(call, contactKey) ? 0 : 1;
    if (sentSince(kHour) + kept >= kMessagesPerHour || sentSince(kDay) + kept >= kMessagesPerDay) {
        warn(call, contactKey, recipient);
        throw refusal::contactCodesBounded;
    }
    _database.run("INSERT INTO code_messages VALUES (?, ?)", counted, call.now);
}

bool Codes::isHeld(const Call& call, const std::string& contactKey, std::int64_t accountId) {
    SQLite::Statement proof = _database.query(kProofOfDevice, contactKey, askingDeviceOf(call), accountId);
    if (proof.executeStep()) return proof.getColumn(0).getInt64() > call.now;
    return _database.number("SELECT 1 FROM code_watch WHERE contact = ? AND held_until > ?", contactKey, call.now)
        .has_value();
}

void Codes::countWrongTry(const Call& call, const std::string& contactKey, std::int64_t accountId,
                          const std::string& recipient) {
    _database.run("DELETE FROM wrong_tries WHERE tried_at <= ?", call.now - kYear);
    _database.run("INSERT INTO wrong_tries VALUES (?, ?)", contactKey, call.now);
    const std::int64_t wrongTries =
        _database.number("SELECT count(*) FROM wrong_tries WHERE contact = ?", contactKey).value_or(0);
    if (wrongTries >= kFreeWrongTries) {
        _database.run("UPDATE code_watch SET held_until = ? WHERE contact = ?", call.now + holdAfter(wrongTries),
                      contactKey);
        warn(call, contactKey, recipient);
    }

    // A proven device's own count, kept whether its proof lasts or not.
    const std::string device = askingDeviceOf(call);
    if (const auto own = _database.number(
            "SELECT wrong_tries + 1 FROM proven_devices WHERE contact = ? AND device = ? AND account_id = ?",
            contactKey, device, accountId)) {
        _database.run(
            "UPDATE proven_devices SET wrong_tries = ?4, held_until = ?5 WHERE contact = ?1 AND device = ?2 AND "
            "account_id = ?3",
            contactKey, device, accountId, *own, *own >= kFreeWrongTries ? call.now + holdAfter(*own) : 0);
    }
}

void Codes::prove(const Call& call, const std::string& contactKey, std::int64_t accountId) {
    // The shown id alone is no device's proof. A code's proof lasts.
    if (deviceSecretOf(call).empty()) return;
    _database.run(
        "INSERT INTO proven_devices SELECT ?, ?, id, 0, 0, '' FROM accounts WHERE id = ? ON CONFLICT DO UPDATE SET "
        "wrong_tries = 0, session = ''",
        contactKey, provenDeviceOf(call), accountId);
}

void Codes::send(const Call& call, const Contact& contact, Claim claim) {
    const std::string device = askingDeviceOf(call);
    _database.run("DELETE FROM codes WHERE sent_at <= ?", call.now - kHour);
    _database.run("UPDATE codes SET sent_count = 0, counted_from = ? WHERE counted_from <= ?", call.now,
                  call.now - kHour);

    SQLite::Statement lastDevice = _database.query("SELECT last_device FROM code_watch WHERE contact = ?", contact.key);
    const bool isAnotherDevice = lastDevice.executeStep() && lastDevice.getColumn(0).getString() != device;
    _database.run("INSERT INTO code_watch VALUES (?1, ?2, 0) ON CONFLICT (contact) DO UPDATE SET last_device = ?2",
                  contact.key, device);
    if (isAnotherDevice) warn(call, contact.person(), contact.recipient());

    if (claim.purpose == Purpose::Recovery) adoptSignedIn(call, contact.key, claim.accountId);
    if (isHeld(call, contact.key, claim.accountId)) throw refusal::codesHeld;
    if (_database.number("SELECT sent_count FROM codes WHERE contact = ? AND device = ?", contact.key, device) >=
        kCodesPerHour) {
        throw refusal::tooManyCodes;
    }
    const bool isProven = hasProvenContact(call, contact.key, claim.accountId);
    // Messages are counted by whom they reach, whatever the letters' case of the address asked for.
    const std::string person = contact.person();
    bound(call, isProven ? person + " by " + device : person, person, contact.recipient());

    const std::string code = secrets::newCode();
    _database.run(
        "INSERT INTO codes VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 1, ?7, ?8) ON CONFLICT (contact, device) DO UPDATE SET "
        "code_hash = ?3, purpose = ?4, account_id = ?5, tries_left = ?6, sent_at = ?7, sent_count = sent_count + 1, "
        "recipient = ?8",
        contact.key, device, hashOf(contact.key, code), static_cast<int>(claim.purpose), claim.accountId, kTries,
        call.now, contact.recipient());
    _outbox.send(contact.recipient(), fmt::format(fmt::runtime(call.localized(kMessage)), code), call.now);
}

Codes::Claim Codes::redeem(const Call& call, const std::string& contactKey) {
    const std::string device = askingDeviceOf(call);
    SQLite::Statement row = _database.query(
        "SELECT purpose, account_id, code_hash = ?, recipient FROM codes WHERE contact = ? AND device = ? AND "
        "tries_left > 0 AND sent_at > ?",
        hashOf(contactKey, call.text("code")), contactKey, device, call.now - kCodeSeconds);
    const bool hasCode = row.executeStep();
    // Nothing is tried while the contact's codes are held back, or a right guess would still get through; a proven
    // device still tries its own code.
    if (isHeld(call, contactKey, hasCode ? row.getColumn(1).getInt64() : 0)) throw refusal::codesHeld;
    // A try with no code of its own to guess at is no guess, and costs the contact nothing.
    if (!hasCode) throw refusal::wrongCode;
    const Claim claim{static_cast<Purpose>(row.getColumn(0).getInt()), row.getColumn(1).getInt64()};
    if (row.getColumn(2).getInt() == 0) {
        _database.run("UPDATE codes SET tries_left = tries_left - 1 WHERE contact = ? AND device = ?", contactKey,
                      device);
        countWrongTry(call, contactKey, claim.accountId, row.getColumn(3).getString());
        throw refusal::wrongCode;
    }
    _database.run("DELETE FROM codes WHERE contact = ? AND device = ?", contactKey, device);
    prove(call, contactKey, claim.accountId);
    return claim;
}

std::string Codes::pendingPhone(const Call& call, std::int64_t accountId) {
    SQLite::Statement row = _database.query(
        "SELECT contact FROM codes WHERE account_id = ? AND device = ? AND purpose = ? AND contact NOT LIKE '%@%' "
        "ORDER BY sent_at DESC, rowid DESC",
        accountId, askingDeviceOf(call), static_cast<int>(Purpose::NewContact));
    return row.executeStep() ? row.getColumn(0).getString() : "";
}

void Codes::forgetOtherDevices(const Call& call, std::int64_t accountId) {
    _database.run("DELETE FROM tickets WHERE account_id = ?", accountId);
    // Dead rather than gone, so that the device's count of codes in the hour stays.
    _database.run("UPDATE codes SET tries_left = 0 WHERE account_id = ? AND device <> ?", accountId,
                  askingDeviceOf(call));
    _database.run("DELETE FROM proven_devices WHERE account_id = ? AND device <> ?", accountId, signedInDeviceOf(call));
}

std::string Codes::issueTicket(const Call& call, std::int64_t accountId) {
    std::string ticket = secrets::newToken();
    _database.run("DELETE FROM tickets WHERE account_id = ? OR expires_at <= ?", accountId, call.now);
    _database.run("INSERT INTO tickets VALUES (?, ?, ?, ?)", secrets::digest(ticket), accountId,
                  call.now + Accounts::kProofSeconds, askingDeviceOf(call));
    return ticket;
}

std::optional<std::int64_t> Codes::spendTicket(const Call& call, const std::string& ticket) {
    const std::string hash = secrets::digest(ticket), device = askingDeviceOf(call);
    const auto accountId =
        _database.number("SELECT account_id FROM tickets WHERE ticket_hash = ? AND device = ? AND expires_at > ?", hash,
                         device, call.now);
    _database.run("DELETE FROM tickets WHERE ticket_hash = ? AND device = ?", hash, device);
    return accountId;
}

void Codes::confirm(const Call& call, const Contact& contact) {
    _database.run("DELETE FROM confirmed_contacts WHERE expires_at <= ?", call.now);
    _database.run("REPLACE INTO confirmed_contacts VALUES (?, ?, ?)", contact.key, provenDeviceOf(call),
                  call.now + Accounts::kProofSeconds);
}

bool Codes::isConfirmed(const Call& call, const Contact& contact) {
    return _database
        .number("SELECT 1 FROM confirmed_contacts WHERE contact = ? AND device = ? AND expires_at > ?", contact.key,
                provenDeviceOf(call), call.now)
        .has_value();
}

void Codes::spendConfirmation(const Call& call, const Contact& contact, std::int64_t accountId) {
    _database.run("DELETE FROM confirmed_contacts WHERE contact = ?", contact.key);
    prove(call, contact.key, accountId);
}

}  // namespace server
