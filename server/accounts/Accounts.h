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
    /// The digest of a guest's device id with its secret (signedInDeviceOf), by which it is found: each id with each
    /// secret is a device of its own. Empty for a guest made before, until its own device brings it
    /// (Accounts::guestOf), and once registered.
    std::string guestKey;

    bool isGuest() const { return !guestDevice.empty(); }
    /// Whether the contact is the account's own: its address in any letter case, or its number by its key, however
    /// the digits are written. The same digits with another dialling code are another number, which becomes the
    /// account's only through its code.
    bool has(const Contact& contact) const;

    /// Whether a call that names the contact means this account: its own, or its stored number as it was written,
    /// which the app sends beside whichever dialling code its chooser shows. Only for what goes to the account's own
    /// contact as stored.
    bool isNamedBy(const Contact& contact) const;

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
    /// The guest of the calling device, by its id with its secret: a call with another secret is another device,
    /// which has a guest of its own or none. Nothing when the device has no guest; refuses a call without a secret.
    std::optional<Account> guestOf(const Call& call);

    /// The registered accounts of a contact. What a guest has entered is no identity.
    std::vector<Account> byContact(const Contact& contact);

    /// The registered accounts that a sign-in with the contact may open: those known by it, and those whose number was
    /// stored without a dialling code and reads as it in the other of the app's regions.
    std::vector<Account> toSignIn(const Contact& contact);

    /// The registered accounts that stored the number, written so, before numbers had to be ones of their country, and
    /// that have no other key: they sign in with it as it was stored.
    std::vector<Account> byStoredNumber(const std::string& written);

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

    /// What lets a call have a session of an account.
    enum class Proof {
        Password,      ///< The account's password.
        Code,          ///< A code sent to the account's contact, given back on the device that asked for it.
        DeviceSecret,  ///< A guest's device, by its secret.
        Session,       ///< Only the session that the call brings.
    };

    /// The token that the call goes on with. A proof of the account opens a new session for the calling device, which
    /// keeps the digest of its id with its secret (signedInDeviceOf): the session is that device's alone (sessionOf).
    /// A call that has only its session gets that session back, and never opens one, for its device or any other.
    /// Refuses a session of another account.
    std::string sessionFor(const Call& call, std::int64_t accountId, Proof proof);
    void closeSession(const std::string& token);
    void closeOtherSessions(std::int64_t accountId, const std::string& keptToken);

    /// The account whose session the call's token is, if the session is the calling device's: the one that it was
    /// opened for, by the id and the secret that the call brings. A token with another device, or with no secret, is
    /// no session, whoever holds it; so is one that kept no device, until bindUnboundSession gives it one. Only reads.
    std::optional<std::int64_t> sessionOf(const Call& call);

    /// Gives the call's session to the calling device, if the session kept no device: one opened before sessions kept
    /// theirs, or by a call without a secret. It becomes the device's that first brings it with a secret, and never a
    /// second's; a guest's only its own device's, by the guest's id and the secret that the guest knows, where it
    /// knows one (a guest from before device secrets keeps the first that its id brings with its token). Being bound
    /// proves nothing of the account (proofOf). Does nothing for a session that has its device.
    void bindUnboundSession(const Call& call);

    /// Notes that a session has just shown a proof of its own account: a code sent to its contact, or its password.
    /// It counts for that session, which is one device's. Does nothing for another's session.
    void prove(const std::string& token, std::int64_t accountId, std::int64_t now);

    /// How a session has proven its account in the last kProofSeconds.
    enum class Proven {
        No,
        BySignIn,  ///< Only by the password or the code that opened it on this device.
        /// By a proof shown since it was opened (prove), which a deletion or a password set without the old one
        /// spends (spendProof), so that one proof does one of them.
        Since,
    };

    /// How the call's session, on the calling device, has proven its account: the one reading of a proof, for what
    /// asks for one and for what spends one. No for a token that is no session of the calling device.
    Proven proofOf(const Call& call);

    /// Uses up what the call's session has proven since it was opened: proofOf no longer finds it Since.
    void spendProof(const Call& call);

private:
    Database& _database;
};

}  // namespace server
