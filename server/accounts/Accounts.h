#pragma once

#include "server/accounts/Contact.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

class Database;

/// A family's account.
struct Account {
    std::int64_t id = 0;      ///< 0 until it is saved.
    std::string guestDevice;  ///< The digest of the device that a guest account belongs to. Empty once registered.
    std::string name;
    std::string email;
    std::string phone;
    std::string phoneKey;
    std::string address;
    std::string passwordHash;
    bool hasRated = false;
    std::string deviceSecretHash;  ///< A guest's proof that a call comes from its device. Empty once registered.

    bool isGuest() const { return !guestDevice.empty(); }
    bool has(const Contact& contact) const;

    /// The account's own number or address; refused when it has none.
    Contact contact(Contact::Kind kind) const;

    /// Refuses a password that is too short.
    static void checkPassword(const std::string& password);
    void setPassword(const std::string& password);
};

/// The stored accounts and their sessions. Tokens are stored only as digests.
class Accounts {
public:
    /// How long a right one-time code counts as proof.
    static constexpr std::int64_t kProofSeconds = 15 * 60;

    explicit Accounts(Database& database) : _database(database) {}

    std::optional<Account> byId(std::int64_t id);
    std::optional<Account> byToken(const std::string& token);
    /// The guest of the calling device, which has to prove itself with the device's secret. Nothing when the device
    /// has no guest; refuses a call whose secret is missing or another's.
    std::optional<Account> guestOf(const Call& call);

    /// The registered accounts of a contact. What a guest has entered is no identity.
    std::vector<Account> byContact(const Contact& contact);

    /// The account of a token; refuses with 401 when there is none.
    Account require(const std::string& token);

    /// Refuses a contact that belongs to a registered account other than `account`.
    void requireFree(const Contact& contact, const Account& account);

    /// Sets the number or address, if it is free.
    void assign(Account& account, const Contact& contact);

    /// Makes a guest a registered account, known by `contact` alone. Its id stays, and with that its children and its
    /// tree.
    void registerAs(Account& account, const Contact& contact);

    void save(Account& account);
    void remove(std::int64_t id);

    /// Gives the new token. The session keeps which device signed in, by the digest of its id with its secret: that
    /// one alone counts as signed in with it (Codes).
    std::string openSession(const Call& call, std::int64_t accountId);
    void closeSession(const std::string& token);
    void closeOtherSessions(std::int64_t accountId, const std::string& keptToken);

    /// Notes that a session has just shown a code sent to its own account. Does nothing for another's session.
    void prove(const std::string& token, std::int64_t accountId, std::int64_t now);

    /// Uses the proof up. False when the session has none.
    bool spendProof(const std::string& token, std::int64_t now);

private:
    Database& _database;
};

}  // namespace server
