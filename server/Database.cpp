#include "server/Database.h"

#include <SQLiteCpp/Transaction.h>
#include <fcntl.h>
#include <unistd.h>

#include <iterator>

namespace server {
namespace {

constexpr int kBusyTimeoutMs = 2000;

// AUTOINCREMENT: an id is never given twice, or a new family would inherit what was stored for a deleted one.
constexpr const char* kSchema = R"sql(
CREATE TABLE accounts (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    guest_device  TEXT NOT NULL,  -- digest of the device id; empty once the account is registered
    name          TEXT NOT NULL,
    email         TEXT NOT NULL,
    phone         TEXT NOT NULL,  -- as the parent wrote it
    phone_key     TEXT NOT NULL,  -- digits, with the dialling code where that is known
    address       TEXT NOT NULL,
    password_hash TEXT NOT NULL,
    has_rated     INTEGER NOT NULL,
    device_secret_hash TEXT NOT NULL DEFAULT '');  -- Argon2id of a guest's device secret; empty until it is bound
CREATE INDEX accounts_by_device ON accounts (guest_device);
CREATE INDEX accounts_by_email ON accounts (email COLLATE NOCASE);

CREATE TABLE sessions (
    token_hash   TEXT PRIMARY KEY,
    account_id   INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
    proved_until INTEGER NOT NULL DEFAULT 0);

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
    recipient    TEXT NOT NULL DEFAULT '',  -- the contact as the code was sent to it, for the warnings
    PRIMARY KEY (contact, device));

-- contact: in the tables below, the watch key of the contact (server/accounts/Contact.h), so that a number counts once
-- however its dialling code is written.
-- A contact's wrong tries from every device, kept for a year, and what they hold back.
CREATE TABLE wrong_tries (contact TEXT NOT NULL, tried_at INTEGER NOT NULL);
CREATE INDEX wrong_tries_by_contact ON wrong_tries (contact, tried_at);
CREATE TABLE code_watch (
    contact     TEXT PRIMARY KEY,
    last_device TEXT NOT NULL,
    held_until  INTEGER NOT NULL);
-- When each recipient, as its codes were written, was last warned.
CREATE TABLE warnings (recipient TEXT PRIMARY KEY, warned_at INTEGER NOT NULL);
-- The devices that have given back a right code for a contact, each for the account that the code was for. The
-- contact's wrong tries do not hold that account's codes back from them; their own do. device: as in confirmed_contacts.
CREATE TABLE proven_devices (
    contact     TEXT NOT NULL,
    device      TEXT NOT NULL,
    account_id  INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
    wrong_tries INTEGER NOT NULL,  -- since its last right code
    held_until  INTEGER NOT NULL,
    PRIMARY KEY (contact, device, account_id));

-- The messages of the last day that a contact was sent for devices that had not proven it.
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
    expires_at  INTEGER NOT NULL);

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

PRAGMA user_version = 6;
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
};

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
    const auto runOnce = [&](const char* script) {
        SQLite::Transaction transaction(opened);
        opened.exec(script);
        transaction.commit();
    };
    if (version == 0) {
        runOnce(kSchema);
    } else {
        for (int from = version; from <= static_cast<int>(std::size(kUpgrades)); ++from) runOnce(kUpgrades[from - 1]);
    }
    return _connection.emplace(std::move(opened));
}

}  // namespace server
