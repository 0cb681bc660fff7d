/*
 * Keeps accounts and their sessions in the database. Lookups copy a row into an Account value, and
 * changes to that copy are stored only when save writes the whole row back; assign and registerAs
 * leave that call to their caller. A session is found by the digest of its token, and its row also
 * holds the device it belongs to and the two times that proofOf reads. byToken and require look at
 * the token alone, while sessionOf and proofOf ask for the right device too.
 */
#include "server/accounts/Accounts.h"

#include "server/Database.h"
#include "server/Secrets.h"
#include "server/accounts/Device.h"
#include "server/call/Call.h"

#include <algorithm>

namespace server {
namespace {

// Counted in bytes, as size() gives them, so a letter that takes several bytes counts more than
// once.
constexpr std::size_t kMinPasswordLength = 4;

// Steps the statement once, so callers loop until it gives nothing. Columns are read by name, so
// their order in the table does not matter here.
std::optional<Account> next(SQLite::Statement& rows) {
    if (!rows.executeStep()) return std::nullopt;
    const auto text = [&](const char* column) { return rows.getColumn(column).getString(); };
    return Account{.id = rows.getColumn("id").getInt64(),
                   .guestDevice = text("guest_device"),
                   .name = text("name"),
                   .email = text("email"),
                   .phone = text("phone"),
                   .phoneKey = text("phone_key"),
                   .address = text("address"),
                   .passwordHash = text("password_hash"),
                   .hasRated = rows.getColumn("has_rated").getInt() != 0,
                   .deviceSecretHash = text("device_secret_hash"),
                   .guestKey = text("guest_key")};
}

// Takes the statement by value, so it is closed when this returns and does not stay open while the
// caller goes on to write. Any further rows are ignored.
std::optional<Account> first(SQLite::Statement rows) {
    return next(rows);
}

}  // namespace

// The test for an empty key keeps an account without a number from matching a contact whose key is
// empty too. An account stores no key for its address, so one is made from it for the comparison.
bool Account::has(const Contact& other) const {
    if (other.isPhone()) return !phoneKey.empty() && other.key == phoneKey;
    return !email.empty() && Contact::email(email).key == other.key;
}

bool Account::isNamedBy(const Contact& other) const {
    return has(other) || (other.isPhone() && other.written == phone);
}

Contact Account::contact(Contact::Kind kind) const {
    if (kind == Contact::Kind::Email) return Contact::email(email);
    if (phoneKey.empty()) throw refusal::badPhone;
    return {kind, phone, phoneKey};
}

void Account::checkPassword(const std::string& password) {
    if (password.size() < kMinPasswordLength) throw refusal::shortPassword;
}

// The check throws before the hash is touched, so a refused password leaves the old one in place.
void Account::setPassword(const std::string& password) {
    checkPassword(password);
    passwordHash = secrets::hashPassword(password);
}

std::optional<Account> Accounts::byId(std::int64_t id) {
    return first(_database.query("SELECT * FROM accounts WHERE id = ?", id));
}

// An unknown token makes the inner SELECT give NULL, which equals no id, so the result is empty.
std::optional<Account> Accounts::byToken(const std::string& token) {
    return first(
        _database.query("SELECT * FROM accounts WHERE id = (SELECT account_id FROM sessions WHERE token_hash = ?)",
                        secrets::digest(token)));
}

std::optional<Account> Accounts::guestOf(const Call& call) {
    if (deviceSecretOf(call).empty()) throw refusal::wrongCredentials;
    const std::string key = provenDeviceOf(call);
    // The usual way: once a guest has its key, this query finds it and nothing below runs.
    if (auto guest = first(_database.query("SELECT * FROM accounts WHERE guest_key = ?", key))) return guest;

    // A guest made before guests were found by their id with their secret, one for each id. It is found by this secret
    // from now on if it is this device's: one bound to its secret, or one made before devices kept a secret, whose id
    // is shown on screens, with a call that brings its token too, which only the device that holds its data has. So
    // nobody's progress is lost on the upgrade, and nobody else takes it: another secret is another device, and the
    // guest stays as it is.
    auto guest =
        first(_database.query("SELECT * FROM accounts WHERE guest_device = ? AND guest_key = ''", deviceOf(call)));
    if (!guest) return guest;
    if (guest->deviceSecretHash.empty()) {
        const auto holder = byToken(call.token);
        if (!holder || holder->id != guest->id) return std::nullopt;
    } else if (!secrets::isPassword(deviceSecretOf(call), guest->deviceSecretHash)) {
        return std::nullopt;
    }
    // Saved at once, so the next call from this device is answered by the first query.
    guest->guestKey = key;
    save(*guest);
    return guest;
}

// The condition on guest_device leaves guests out, so a contact that a guest has typed in blocks
// nobody in requireFree.
std::vector<Account> Accounts::byContact(const Contact& contact) {
    SQLite::Statement rows =
        contact.isPhone()
            ? _database.query("SELECT * FROM accounts WHERE guest_device = '' AND phone_key = ? ORDER BY id",
                              contact.key)
            : _database.query("SELECT * FROM accounts WHERE guest_device = '' AND email = ? COLLATE NOCASE",
                              contact.key);
    std::vector<Account> found;
    while (auto account = next(rows)) found.push_back(std::move(*account));
    return found;
}

// Looks in sign_in_keys as well, which byContact does not: such a key may open an account but does
// not make the number taken.
std::vector<Account> Accounts::toSignIn(const Contact& contact) {
    if (!contact.isPhone()) return byContact(contact);
    SQLite::Statement rows = _database.query(
        "SELECT * FROM accounts WHERE guest_device = '' AND (phone_key = ?1 OR id IN (SELECT account_id FROM "
        "sign_in_keys WHERE key = ?1)) ORDER BY id",
        contact.key);
    std::vector<Account> found;
    while (auto account = next(rows)) found.push_back(std::move(*account));
    return found;
}

std::vector<Account> Accounts::byStoredNumber(const std::string& written) {
    // Accounts without a number store an empty one, and an empty search would find them all.
    if (written.empty()) return {};
    SQLite::Statement rows =
        _database.query("SELECT * FROM accounts WHERE guest_device = '' AND phone = ? ORDER BY id", written);
    std::vector<Account> found;
    while (auto account = next(rows)) {
        // An account whose key validFormOf gives back unchanged is left out; the others are kept.
        if (Contact::validFormOf(account->phoneKey, "ZZ") != account->phoneKey) found.push_back(std::move(*account));
    }
    return found;
}

Account Accounts::require(const std::string& token) {
    auto account = byToken(token);
    if (!account) throw refusal::badToken;
    return std::move(*account);
}

void Accounts::requireFree(const Contact& contact, const Account& account) {
    // The account's own row is passed over, so setting a contact that it already has is no
    // conflict.
    if (std::ranges::any_of(byContact(contact), [&](const Account& owner) { return owner.id != account.id; })) {
        throw contact.isPhone() ? refusal::phoneTaken : refusal::emailTaken;
    }
}

void Accounts::assign(Account& account, const Contact& contact) {
    // Goes first, so a refusal leaves both the account and its sign-in keys as they were.
    // Afterwards the keys are deleted at once, but the new contact is stored only by save.
    requireFree(contact, account);
    if (contact.isPhone()) {
        // The keys of the number before go with it.
        if (contact.key != account.phoneKey) _database.run("DELETE FROM sign_in_keys WHERE account_id = ?", account.id);
        account.phone = contact.written;
        account.phoneKey = contact.key;
    } else {
        account.email = contact.written;
    }
}

void Accounts::registerAs(Account& account, const Contact& contact) {
    assign(account, contact);
    // A registered account that changes one contact keeps its other one; only a guest goes on to
    // the clearing below.
    if (!account.isGuest()) return;
    // From here isGuest() is false, and once saved the row is found by byContact.
    account.guestDevice.clear();
    account.deviceSecretHash.clear();
    account.guestKey.clear();

    // A guest stores its other contact as it comes, with no code sent to it, so that one never becomes an identity.
    if (contact.isPhone()) {
        account.email.clear();
    } else {
        account.phone.clear();
        account.phoneKey.clear();
    }
}

void Accounts::save(Account& account) {
    // A new account gets a blank row first, for its id, and the UPDATE below then fills it like
    // any other. The INSERT names no columns, so its eleven values must match the table's.
    if (account.id == 0)
        account.id = _database.insert("INSERT INTO accounts VALUES (NULL, '', '', '', '', '', '', '', 0, '', '')");
    // Writes every field, so a copy read earlier overwrites whatever was stored in between.
    _database.run(
        "UPDATE accounts SET guest_device = ?, name = ?, email = ?, phone = ?, phone_key = ?, address = ?, "
        "password_hash = ?, has_rated = ?, device_secret_hash = ?, guest_key = ? WHERE id = ?",
        account.guestDevice, account.name, account.email, account.phone, account.phoneKey, account.address,
        account.passwordHash, static_cast<int>(account.hasRated), account.deviceSecretHash, account.guestKey,
        account.id);
}

void Accounts::remove(std::int64_t id) {
    _database.run("DELETE FROM codes WHERE account_id = ?", id);
    _database.run("DELETE FROM accounts WHERE id = ?", id);
}

// Takes the caller's word for the proof: except for Session, nothing is checked here, so the
// password, code or secret must have been verified before.
std::string Accounts::sessionFor(const Call& call, std::int64_t accountId, Proof proof) {
    if (proof == Proof::Session) {
        if (require(call.token).id != accountId) throw refusal::badToken;
        return call.token;
    }
    std::string token = secrets::newToken();
    // The time stored as opened_at is what lets proofOf answer BySignIn for the next
    // kProofSeconds.
    _database.run("INSERT INTO sessions (token_hash, account_id, device, opened_at) VALUES (?, ?, ?, ?)",
                  secrets::digest(token), accountId, signedInDeviceOf(call), call.now);
    return token;
}

void Accounts::closeSession(const std::string& token) {
    _database.run("DELETE FROM sessions WHERE token_hash = ?", secrets::digest(token));
}

void Accounts::closeOtherSessions(std::int64_t accountId, const std::string& keptToken) {
    _database.run("DELETE FROM sessions WHERE account_id = ? AND token_hash <> ?", accountId,
                  secrets::digest(keptToken));
}

void Accounts::prove(const std::string& token, std::int64_t accountId, std::int64_t now) {
    // Sets the end anew rather than adding to it: proven at 1000, the session counts until 1899,
    // and proven again at 1100, until 1999. The account in the condition makes a token of another
    // account change nothing.
    _database.run("UPDATE sessions SET proved_until = ? WHERE token_hash = ? AND account_id = ?", now + kProofSeconds,
                  secrets::digest(token), accountId);
}

std::optional<std::int64_t> Accounts::sessionOf(const Call& call) {
    const std::string device = signedInDeviceOf(call);
    // An unbound session stores an empty device, so without this test a call that has no device
    // would match it.
    if (call.token.empty() || device.empty()) return std::nullopt;
    return _database.number("SELECT account_id FROM sessions WHERE token_hash = ? AND device = ?",
                            secrets::digest(call.token), device);
}

void Accounts::bindUnboundSession(const Call& call) {
    const std::string device = signedInDeviceOf(call);
    if (call.token.empty() || device.empty()) return;
    const std::string tokenHash = secrets::digest(call.token);
    const auto accountId =
        _database.number("SELECT account_id FROM sessions WHERE token_hash = ? AND device = ''", tokenHash);
    if (!accountId) return;
    std::optional<Account> account = byId(*accountId);
    if (!account) return;
    // A guest with a key is compared by it alone, as the key already covers both id and secret.
    if (account->isGuest() && !account->guestKey.empty()) {
        if (account->guestKey != device) return;
    } else if (account->isGuest()) {
        if (account->guestDevice != deviceOf(call)) return;
        const std::string& secret = deviceSecretOf(call);
        if (account->deviceSecretHash.empty()) {
            // The first secret is stored as a hash, and guestOf can from then on check the device
            // by it without the token.
            account->deviceSecretHash = secrets::hashPassword(secret);
            save(*account);
        } else if (!secrets::isPassword(secret, account->deviceSecretHash)) {
            return;
        }
    }
    // Dated long ago, so that it is no fresh sign-in.
    _database.run("UPDATE sessions SET device = ?, opened_at = 0 WHERE token_hash = ?", device, tokenHash);
}

// Since is tested before BySignIn, as only the former can be spent. Opened at 1000 and proven at
// 1200, a session is Since at 1300; once that is spent it is BySignIn again until 1899, then No.
Accounts::Proven Accounts::proofOf(const Call& call) {
    SQLite::Statement session = _database.query(
        "SELECT proved_until > ?3, opened_at > ?4 FROM sessions WHERE token_hash = ?1 AND device <> '' AND device = ?2",
        secrets::digest(call.token), signedInDeviceOf(call), call.now, call.now - kProofSeconds);
    if (!session.executeStep()) return Proven::No;
    if (session.getColumn(0).getInt() != 0) return Proven::Since;
    return session.getColumn(1).getInt() != 0 ? Proven::BySignIn : Proven::No;
}

void Accounts::spendProof(const Call& call) {
    // Leaves opened_at alone, so a recent sign-in still counts after this.
    _database.run("UPDATE sessions SET proved_until = 0 WHERE token_hash = ?", secrets::digest(call.token));
}

}  // namespace server
