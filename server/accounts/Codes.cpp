#include "server/accounts/Codes.h"

#include "server/Database.h"
#include "server/Secrets.h"
#include "server/accounts/Accounts.h"
#include "server/accounts/Device.h"
#include "server/accounts/Outbox.h"
#include "server/call/Call.h"

#include <fmt/format.h>

namespace server {
namespace {

constexpr std::int64_t kCodeSeconds = 10 * 60;
constexpr int kTries = 5;

// A code has only four digits, so asking for new ones must not be a way to more tries.
constexpr std::int64_t kHour = 60 * 60;
constexpr int kCodesPerHour = 5;

constexpr Text kMessage{"Your Zumbo Math code is {}. It works for ten minutes.",
                        "Mã Zumbo Math của bạn là {}. Mã có hiệu lực trong mười phút."};

std::string hashOf(const std::string& contactKey, const std::string& code) {
    return secrets::digest(contactKey + ' ' + code);
}

}  // namespace

void Codes::send(const Call& call, const Contact& contact, Claim claim) {
    _database.run("DELETE FROM codes WHERE sent_at <= ?", call.now - kHour);
    _database.run("UPDATE codes SET sent_count = 0, counted_from = ? WHERE counted_from <= ?", call.now,
                  call.now - kHour);
    if (_database.number("SELECT sent_count FROM codes WHERE contact = ?", contact.key) >= kCodesPerHour) {
        throw refusal::tooManyCodes;
    }

    const std::string code = secrets::newCode();
    _database.run(
        "INSERT INTO codes VALUES (?1, ?2, ?3, ?4, ?5, ?6, 1, ?6) ON CONFLICT (contact) DO UPDATE SET code_hash = ?2, "
        "purpose = ?3, account_id = ?4, tries_left = ?5, sent_at = ?6, sent_count = sent_count + 1",
        contact.key, hashOf(contact.key, code), static_cast<int>(claim.purpose), claim.accountId, kTries, call.now);
    _outbox.send(contact.written, fmt::format(fmt::runtime(call.localized(kMessage)), code), call.now);
}

Codes::Claim Codes::redeem(const Call& call, const std::string& contactKey) {
    SQLite::Statement row = _database.query(
        "SELECT purpose, account_id FROM codes WHERE contact = ? AND code_hash = ? AND tries_left > 0 AND sent_at > ?",
        contactKey, hashOf(contactKey, call.text("code")), call.now - kCodeSeconds);
    if (!row.executeStep()) {
        _database.run("UPDATE codes SET tries_left = tries_left - 1 WHERE contact = ? AND tries_left > 0", contactKey);
        throw refusal::wrongCode;
    }
    const Claim claim{static_cast<Purpose>(row.getColumn(0).getInt()), row.getColumn(1).getInt64()};
    _database.run("DELETE FROM codes WHERE contact = ?", contactKey);
    return claim;
}

std::string Codes::pendingPhone(std::int64_t accountId) {
    SQLite::Statement row = _database.query(
        "SELECT contact FROM codes WHERE account_id = ? AND purpose = ? AND contact NOT LIKE '%@%' "
        "ORDER BY sent_at DESC, rowid DESC",
        accountId, static_cast<int>(Purpose::NewContact));
    return row.executeStep() ? row.getColumn(0).getString() : "";
}

std::string Codes::issueTicket(std::int64_t accountId, std::int64_t now) {
    std::string ticket = secrets::newToken();
    _database.run("DELETE FROM tickets WHERE account_id = ? OR expires_at <= ?", accountId, now);
    _database.run("INSERT INTO tickets VALUES (?, ?, ?)", secrets::digest(ticket), accountId,
                  now + Accounts::kProofSeconds);
    return ticket;
}

std::optional<std::int64_t> Codes::spendTicket(const std::string& ticket, std::int64_t now) {
    const std::string hash = secrets::digest(ticket);
    const auto accountId =
        _database.number("SELECT account_id FROM tickets WHERE ticket_hash = ? AND expires_at > ?", hash, now);
    _database.run("DELETE FROM tickets WHERE ticket_hash = ?", hash);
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

}  // namespace server
