#include "server/Database.h"

#include "server/accounts/Contact.h"
#include "server/call/Refusal.h"

#include <SQLiteCpp/Transaction.h>
#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <tuple>
#include <vector>

namespace server {
namespace {

constexpr int kBusyTimeoutMs = 2000;
// The version whose numbers are rekeyed on the way to the next.
constexpr int kNumbersRekeyedFrom = 6;
// The version that took every number stored without a dialling code to be Vietnam's.
constexpr int kNumbersTakenAsVietnamsFrom = 7;

// The tables that the rekeying fills, new in version 8, so made before it too.
constexpr const char* kNumberTables = R"sql(
-- The keys beside its own that an account signs in by: those of a number stored without a dialling code, in the other
-- of the app's regions. They claim nothing.
CREATE TABLE IF NOT EXISTS sign_in_keys (
    key        TEXT NOT NULL,
    account_id INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
    PRIMARY KEY (key, account_id));
-- Of the accounts that share a contact, the one that each device's last recovery code was for.
CREATE TABLE IF NOT EXISTS recovery_turns (
    contact    TEXT NOT NULL,
    device     TEXT NOT NULL,
    account_id INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
    PRIMARY KEY (contact, device));
)sql";

// AUTOINCREMENT: an id is never given twice, or a new family would inherit what was stored for a deleted one.
constexpr const char* kSchema = R"sql(
CREATE TABLE accounts (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    guest_device  TEXT NOT NULL,  -- digest of the device id; empty once the account is registered
    name          TEXT NOT NULL,
    email         TEXT NOT NULL,
    phone         TEXT NOT NULL,  -- as the parent wrote it
    phone_key     TEXT NOT NULL,  -- the number in its international form (server/accounts/Contact.h)
    address       TEXT NOT NULL,
    password_hash TEXT NOT NULL,
    has_rated     INTEGER NOT NULL,
    device_secret_hash TEXT NOT NULL DEFAULT '',  -- Argon2id of a guest's device secret; empty until it is bound
    guest_key     TEXT NOT NULL DEFAULT '');  -- digest of a guest's device id with its secret, as in sessions
CREATE INDEX accounts_by_device ON accounts (guest_device);
CREATE INDEX accounts_by_guest_key ON accounts (guest_key);
CREATE INDEX accounts_by_email ON accounts (email COLLATE NOCASE);

CREATE TABLE sessions (
    token_hash   TEXT PRIMARY KEY,
    account_id   INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
    proved_until INTEGER NOT NULL DEFAULT 0,
    device       TEXT NOT NULL DEFAULT '',  -- the device that signed in, as in confirmed_contacts; empty without a secret
    opened_at    INTEGER NOT NULL DEFAULT 0);  -- when that device proved the account to open it

CREATE TABLE profiles (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    account_id INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
    name       TEXT NOT NULL,
    gender     INTEGER NOT NULL,
    age        INTEGER NOT NULL);
CREATE INDEX profiles_by_account ON profiles (account_id);
-- A device numbers the profiles that it makes alone from 1, and must not mistake one of ours for them.
INSERT INTO sqlite_sequence VALUES ('profiles', 1000);

CREATE TABLE codes (
    contact      TEXT NOT NULL,
    device       TEXT NOT NULL,  -- digest of the asking device's id, with its secret when the call had one
    code_hash    TEXT NOT NULL,
    purpose      INTEGER NOT NULL,
    account_id   INTEGER NOT NULL,
    tries_left   INTEGER NOT NULL,
    sent_at      INTEGER NOT NULL,
    sent_count   INTEGER NOT NULL,
    counted_from INTEGER NOT NULL,
    recipient    TEXT NOT NULL DEFAULT '',  -- where the code went (Contact::recipient), for the warnings
    PRIMARY KEY (contact, device));

-- contact: in these tables, the key of the contact (server/accounts/Contact.h), so that it counts once however it is
-- written.
-- A contact's wrong tries from every device, kept for a year, and what they hold back.
CREATE TABLE wrong_tries (contact TEXT NOT NULL, tried_at INTEGER NOT NULL);
CREATE INDEX wrong_tries_by_contact ON wrong_tries (contact, tried_at);
CREATE TABLE code_watch (
    contact     TEXT PRIMARY KEY,
    last_device TEXT NOT NULL,
    held_until  INTEGER NOT NULL);
-- The contacts that were warned in the last day.
CREATE TABLE warnings (contact TEXT PRIMARY KEY, warned_at INTEGER NOT NULL);
-- The devices that have given back a right code for a contact, or signed in to its account, each for the account that
-- the code was for. The contact's wrong tries do not hold that account's codes back from them; their own do. device: as
-- in confirmed_contacts.
CREATE TABLE proven_devices (
    contact     TEXT NOT NULL,
    device      TEXT NOT NULL,
    account_id  INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
    wrong_tries INTEGER NOT NULL,  -- since its last right code
    held_until  INTEGER NOT NULL,
    session     TEXT NOT NULL DEFAULT '',  -- the token_hash of the session that proves it while it lasts; empty for a code
    PRIMARY KEY (contact, device, account_id));

-- The messages of the last day that a contact was sent for devices that had not proven it, and its warning.
CREATE TABLE code_messages (contact TEXT NOT NULL, sent_at INTEGER NOT NULL);
CREATE INDEX code_messages_by_contact ON code_messages (contact, sent_at);

-- The booklets that were mailed in the last day, by account and by address.
CREATE TABLE ebook_mails (account_id INTEGER NOT NULL, address TEXT NOT NULL, sent_at INTEGER NOT NULL);
-- The booklet that each account last asked for at an address that it had not proven, until it does.
CREATE TABLE ebook_waits (
    account_id    INTEGER PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
    address       TEXT NOT NULL,
    is_vietnamese INTEGER NOT NULL);

CREATE TABLE tickets (
    ticket_hash TEXT PRIMARY KEY,
    account_id  INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
    expires_at  INTEGER NOT NULL,
    device      TEXT NOT NULL);  -- the device that gave back the code, as in codes

-- device: the digest of the device id with its secret, so that the id alone does not stand for the device
CREATE TABLE confirmed_contacts (contact TEXT PRIMARY KEY, device TEXT NOT NULL, expires_at INTEGER NOT NULL);

CREATE TABLE reviews (
    account_id  INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
    rating      INTEGER NOT NULL,
    problem     INTEGER NOT NULL,
    comment     TEXT NOT NULL,
    received_at INTEGER NOT NULL);

CREATE TABLE served_lessons (id INTEGER PRIMARY KEY);

-- The version under which each course was first served, by the checksum of its catalogue: versions only rise.
CREATE TABLE served_courses (checksum INTEGER PRIMARY KEY, version INTEGER NOT NULL);

CREATE TABLE feedback (device TEXT NOT NULL, message TEXT NOT NULL, received_at INTEGER NOT NULL);

CREATE TABLE device_facts (device TEXT NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (device, name));

PRAGMA user_version = 10;
)sql";

// Each takes a database from the version before it to its own.
constexpr const char* kUpgrades[] = {
    "ALTER TABLE accounts ADD COLUMN device_secret_hash TEXT NOT NULL DEFAULT ''; PRAGMA user_version = 2;",
    "CREATE TABLE IF NOT EXISTS served_courses (checksum INTEGER PRIMARY KEY, version INTEGER NOT NULL);"
    " PRAGMA user_version = 3;",
    // Codes became the asking device's; those of the old form live ten minutes at most, and are dropped.
    "DROP TABLE IF EXISTS codes;"
    " CREATE TABLE codes (contact TEXT NOT NULL, device TEXT NOT NULL, code_hash TEXT NOT NULL, purpose INTEGER NOT "
    "NULL,"
    " account_id INTEGER NOT NULL, tries_left INTEGER NOT NULL, sent_at INTEGER NOT NULL, sent_count INTEGER NOT NULL,"
    " counted_from INTEGER NOT NULL, PRIMARY KEY (contact, device));"
    " CREATE TABLE IF NOT EXISTS wrong_tries (contact TEXT NOT NULL, tried_at INTEGER NOT NULL);"
    " CREATE INDEX IF NOT EXISTS wrong_tries_by_contact ON wrong_tries (contact, tried_at);"
    " CREATE TABLE IF NOT EXISTS code_watch (contact TEXT PRIMARY KEY, recipient TEXT NOT NULL, last_device TEXT NOT "
    "NULL,"
    " held_until INTEGER NOT NULL, warned_at INTEGER NOT NULL);"
    " PRAGMA user_version = 4;",
    "CREATE TABLE IF NOT EXISTS proven_devices (contact TEXT NOT NULL, device TEXT NOT NULL,"
    " account_id INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE, wrong_tries INTEGER NOT NULL,"
    " held_until INTEGER NOT NULL, PRIMARY KEY (contact, device, account_id));"
    " PRAGMA user_version = 5;",
    // A number's counts went under its last seven digits; of two that then meet, the longer hold is kept.
    "UPDATE wrong_tries SET contact = substr(contact, -7) WHERE contact NOT LIKE '%@%';"
    " CREATE TABLE watched (contact TEXT PRIMARY KEY, last_device TEXT NOT NULL, held_until INTEGER NOT NULL);"
    " INSERT OR IGNORE INTO watched SELECT CASE WHEN contact LIKE '%@%' THEN contact ELSE substr(contact, -7) END,"
    " last_device, held_until FROM code_watch ORDER BY held_until DESC;"
    " DROP TABLE code_watch; ALTER TABLE watched RENAME TO code_watch;"
    " CREATE TABLE IF NOT EXISTS warnings (recipient TEXT PRIMARY KEY, warned_at INTEGER NOT NULL);"
    // Codes live ten minutes, and those of the old form are dropped.
    " DROP TABLE IF EXISTS codes;"
    " CREATE TABLE codes (contact TEXT NOT NULL, device TEXT NOT NULL, code_hash TEXT NOT NULL, purpose INTEGER NOT "
    "NULL,"
    " account_id INTEGER NOT NULL, tries_left INTEGER NOT NULL, sent_at INTEGER NOT NULL, sent_count INTEGER NOT NULL,"
    " counted_from INTEGER NOT NULL, recipient TEXT NOT NULL DEFAULT '', PRIMARY KEY (contact, device));"
    " UPDATE OR IGNORE proven_devices SET contact = substr(contact, -7) WHERE contact NOT LIKE '%@%';"
    " DELETE FROM proven_devices WHERE contact NOT LIKE '%@%' AND length(contact) > 7;"
    " CREATE TABLE IF NOT EXISTS code_messages (contact TEXT NOT NULL, sent_at INTEGER NOT NULL);"
    " CREATE INDEX IF NOT EXISTS code_messages_by_contact ON code_messages (contact, sent_at);"
    " CREATE TABLE IF NOT EXISTS ebook_mails (account_id INTEGER NOT NULL, address TEXT NOT NULL,"
    " sent_at INTEGER NOT NULL);"
    " CREATE TABLE IF NOT EXISTS ebook_waits (account_id INTEGER PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,"
    " address TEXT NOT NULL, is_vietnamese INTEGER NOT NULL);"
    " PRAGMA user_version = 6;",
    // Numbers go under their new keys, and a session keeps its device, first (rekeyNumbers). The proofs of the version
    // before, which a session could make for any device, are dropped: the owner's device proves itself again with its
    // next right code or sign-in. The warnings went by the recipient as written, for a day.
    "DROP TABLE proven_devices;"
    " CREATE TABLE proven_devices (contact TEXT NOT NULL, device TEXT NOT NULL,"
    " account_id INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE, wrong_tries INTEGER NOT NULL,"
    " held_until INTEGER NOT NULL, session TEXT NOT NULL DEFAULT '', PRIMARY KEY (contact, device, account_id));"
    " DROP TABLE IF EXISTS warnings; CREATE TABLE warnings (contact TEXT PRIMARY KEY, warned_at INTEGER NOT NULL);"
    // Codes and confirmations live a quarter of an hour at most.
    " DELETE FROM codes WHERE contact NOT LIKE '%@%'; DELETE FROM confirmed_contacts WHERE contact NOT LIKE '%@%';"
    " PRAGMA user_version = 7;",
    // The tables of kNumberTables.
    "PRAGMA user_version = 8;",
    // Sessions opened before count as opened long ago, so that none is a fresh proof of its account
    // (kSessionsDatedFrom).
    "PRAGMA user_version = 9;",
    // Guests are found by their device's id with its secret (kGuestsKeyedFrom): those made before are, from their
    // device's next guest sign-in on (Accounts::guestOf). Tickets became the device's that was given them; those of
    // the old form live a quarter of an hour at most, and are dropped.
    "CREATE INDEX IF NOT EXISTS accounts_by_guest_key ON accounts (guest_key);"
    " DROP TABLE tickets; CREATE TABLE tickets (ticket_hash TEXT PRIMARY KEY,"
    " account_id INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE, expires_at INTEGER NOT NULL,"
    " device TEXT NOT NULL);"
    " PRAGMA user_version = 10;",
};

/// The version from which sessions say when they were opened.
constexpr int kSessionsDatedFrom = 8;
/// The version from which guests are found by their device's id with its secret.
constexpr int kGuestsKeyedFrom = 9;

/// Adds a column that a table of an older version lacks.
void addMissingColumn(SQLite::Database& database, const char* table, const char* column, const char* definition) {
    if (database
            .execAndGet(fmt::format("SELECT count(*) FROM pragma_table_info('{}') WHERE name = '{}'", table, column))
            .getInt()) {
        return;
    }
    database.exec(fmt::format("ALTER TABLE {} ADD COLUMN {} {}", table, column, definition));
}

/// The version 6 key of a stored number: its digits without leading zeros, after those of a dialling code where that
/// was known; and the last seven of them for the counts.
std::string oldWatchKeyOf(const std::string& phoneKey) {
    return phoneKey.size() <= 7 ? phoneKey : phoneKey.substr(phoneKey.size() - 7);
}

/// The keys of a number stored under the version 6 key: its international form, empty when it is no number of any
/// country; and for a number stored without a dialling code that is one of each of the app's regions, the key in the
/// English app's, beside that of the home region.
std::pair<std::string, std::string> internationalKeysOf(const std::string& written, const std::string& oldKey) {
    std::string digits;
    std::ranges::copy_if(written, std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    digits.erase(0, digits.find_first_not_of('0'));
    const bool hasDiallingCode = oldKey.size() > digits.size() && oldKey.ends_with(digits);
    try {
        if (written.find('+') != std::string::npos) return {Contact::phone(written).key, ""};
        if (hasDiallingCode) return {Contact::phone(written, oldKey.substr(0, oldKey.size() - digits.size())).key, ""};
    } catch (const Refusal&) {
        return {};
    }
    const auto home = Contact::validFormOf(written, Contact::kHomeRegion);
    const auto english = Contact::validFormOf(written, Contact::kRegions.en);
    if (home && english) return {*home, *english};
    return {home.value_or(english.value_or("")), ""};
}

/// Numbers become known by their international form. Each account's goes under its new key, and a number stored
/// without a dialling code signs in by its key in the other region too; the numbers that codes were sent to in the
/// last hour go under theirs. Each takes the wrong tries, hold and messages that its last seven digits had, once
/// however many accounts or codes it has. A stored number that is no number keeps its key: the account signs in with
/// the number as it was stored (Accounts::byStoredNumber). Sessions keep their device from now on.
void rekeyNumbers(SQLite::Database& database) {
    addMissingColumn(database, "sessions", "device", "TEXT NOT NULL DEFAULT ''");
    const auto run = [&](const char* sql, const auto&... values) {
        SQLite::Statement statement(database, sql);
        SQLite::bind(statement, values...);
        statement.exec();
    };
    std::set<std::pair<std::string, std::string>> moved;
    const auto carryCounts = [&](const std::string& oldKey, const std::string& key) {
        const std::string watched = oldWatchKeyOf(oldKey);
        if (!moved.emplace(watched, key).second) return;
        run("INSERT INTO wrong_tries SELECT ?, tried_at FROM wrong_tries WHERE contact = ?", key, watched);
        run("INSERT INTO code_messages SELECT ?, sent_at FROM code_messages WHERE contact = ?", key, watched);
        run("INSERT OR IGNORE INTO code_watch SELECT ?, last_device, held_until FROM code_watch WHERE contact = ?", key,
            watched);
    };

    std::vector<std::tuple<std::int64_t, std::string, std::string, std::string>> accounts;
    SQLite::Statement stored(database, "SELECT id, phone, phone_key FROM accounts WHERE phone_key <> ''");
    while (stored.executeStep()) {
        const std::string oldKey = stored.getColumn(2).getString();
        auto [key, otherKey] = internationalKeysOf(stored.getColumn(1).getString(), oldKey);
        if (!key.empty()) accounts.emplace_back(stored.getColumn(0).getInt64(), oldKey, key, otherKey);
    }
    for (const auto& [id, oldKey, key, otherKey] : accounts) {
        run("UPDATE accounts SET phone_key = ? WHERE id = ?", key, id);
        if (!otherKey.empty()) run("INSERT OR IGNORE INTO sign_in_keys VALUES (?, ?)", otherKey, id);
        carryCounts(oldKey, key);
    }

    std::vector<std::pair<std::string, std::string>> sentTo;
    SQLite::Statement codes(database, "SELECT DISTINCT contact, recipient FROM codes WHERE contact NOT LIKE '%@%'");
    while (codes.executeStep()) {
        const std::string oldKey = codes.getColumn(0).getString();
        if (std::string key = internationalKeysOf(codes.getColumn(1).getString(), oldKey).first; !key.empty()) {
            sentTo.emplace_back(oldKey, std::move(key));
        }
    }
    for (const auto& [oldKey, key] : sentTo) carryCounts(oldKey, key);

    for (const char* table : {"wrong_tries", "code_messages", "code_watch"}) {
        database.exec(fmt::format("DELETE FROM {} WHERE contact NOT LIKE '%@%' AND contact NOT LIKE '+%'", table));
    }
}

/// A number stored without a dialling code that version 7 took to be Vietnam's, and that is one of the United States
/// too, signs in from the English app again, by that key beside its own.
void addEnglishKeys(SQLite::Database& database) {
    std::vector<std::pair<std::int64_t, std::string>> keys;
    SQLite::Statement stored(
        database,
        "SELECT id, phone, phone_key FROM accounts WHERE guest_device = '' AND phone <> '' AND phone NOT LIKE '%+%'");
    while (stored.executeStep()) {
        const std::string phone = stored.getColumn(1).getString();
        const auto english = Contact::validFormOf(phone, Contact::kRegions.en);
        if (english && Contact::validFormOf(phone, Contact::kHomeRegion) == stored.getColumn(2).getString()) {
            keys.emplace_back(stored.getColumn(0).getInt64(), *english);
        }
    }
    for (const auto& [id, key] : keys) {
        SQLite::Statement insert(database, "INSERT OR IGNORE INTO sign_in_keys VALUES (?, ?)");
        SQLite::bind(insert, key, id);
        insert.exec();
    }
}

}  // namespace

void createPrivately(const std::filesystem::path& file) {
    // A database in memory has no file to make.
    if (file == ":memory:") return;
    if (const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600); descriptor >= 0) {
        ::close(descriptor);
    }
}

SQLite::Database& Database::connection() {
    if (_connection) return *_connection;

    createPrivately(_file);
    SQLite::Database opened(_file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMs);
    opened.exec("PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON; PRAGMA secure_delete = ON");
    const int version = opened.execAndGet("PRAGMA user_version").getInt();
    const int last = static_cast<int>(std::size(kUpgrades));
    for (int from = version; from <= last; ++from) {
        SQLite::Transaction transaction(opened);
        if (from == 0 || from >= kNumbersRekeyedFrom) opened.exec(kNumberTables);
        if (from == 0) {
            opened.exec(kSchema);
            from = last;
        } else {
            if (from == kNumbersRekeyedFrom) rekeyNumbers(opened);
            if (from == kNumbersTakenAsVietnamsFrom && version == from) addEnglishKeys(opened);
            if (from == kSessionsDatedFrom)
                addMissingColumn(opened, "sessions", "opened_at", "INTEGER NOT NULL DEFAULT 0");
            if (from == kGuestsKeyedFrom) addMissingColumn(opened, "accounts", "guest_key", "TEXT NOT NULL DEFAULT ''");
            opened.exec(kUpgrades[from - 1]);
        }
        transaction.commit();
    }
    return _connection.emplace(std::move(opened));
}

}  // namespace server
