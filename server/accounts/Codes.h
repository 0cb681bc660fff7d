#pragma once

#include "server/accounts/Contact.h"

#include <cstdint>
#include <optional>
#include <string>

namespace server {

class Database;
class Outbox;

/// One-time codes, and the short-lived permissions that a right code earns.
class Codes {
public:
    enum class Purpose { SignUp, Recovery, NewContact };

    /// What a code was sent for.
    struct Claim {
        Purpose purpose;
        std::int64_t accountId = 0;
    };

    Codes(Database& database, const Outbox& outbox) : _database(database), _outbox(outbox) {}

    /// Replaces the code that the calling device was last sent for the contact; other devices' codes stay as they
    /// are. Refuses when the device has had too many for the contact within the hour, when the devices that have not
    /// proven the contact have had too many together, or while the contact's wrong tries hold its codes back; a device
    /// that has proven the contact for the claim's account, or that signed in with the call's session to the account
    /// whose recovery code it asks for, is held back by its own alone, and has a bound of its own on the messages
    /// that it causes. The contact is told when its codes are asked for
    /// on another device. Codes, messages, wrong tries, holds and proofs are counted under the contact's key.
    void send(const Call& call, const Contact& contact, Claim claim);

    /// Uses up the code in the call's "code", which has to be one that the calling device asked for. Refuses one
    /// that is wrong, late, used or tried too often, and any while wrong tries hold the codes back from the device.
    /// A right code proves the device for the contact and the code's account.
    Claim redeem(const Call& call, const std::string& contactKey);

    /// The number that an account last asked a code for from the calling device, to confirm it, or nothing.
    std::string pendingPhone(const Call& call, std::int64_t accountId);

    /// A ticket allows one change of an account's password, by the device that it was given to: the one that gave
    /// back the code, by its id with its secret as it asked for the code (askingDeviceOf).
    std::string issueTicket(const Call& call, std::int64_t accountId);
    /// The account of the ticket, if it is the calling device's and not yet late, and uses it up. Another device's
    /// try leaves it as it is.
    std::optional<std::int64_t> spendTicket(const Call& call, const std::string& ticket);

    /// A confirmed contact may be registered, from the device that confirmed it. The device has to prove itself with
    /// its secret, since its id is shown on screens.
    void confirm(const Call& call, const Contact& contact);
    bool isConfirmed(const Call& call, const Contact& contact);

    /// What a password change ends: every ticket of the account; the codes for the account that every device but the
    /// calling one has asked for and not given back, as a right one would prove that device again; and the proof of
    /// the account's contacts of every device but the calling one, which only a new code or a sign-in with the new
    /// password gives again.
    void forgetOtherDevices(const Call& call, std::int64_t accountId);

    /// Uses up a confirmation: it registers the contact once, to the account, for which the confirming device has
    /// then proven it.
    void spendConfirmation(const Call& call, const Contact& contact, std::int64_t accountId);

private:
    /// Whether the contact has had its warning within the day.
    bool isWarned(const Call& call, const std::string& contactKey);

    /// Tells the contact's owner that someone else may be asking for its codes, at the recipient that its codes go to
    /// (Contact::recipient): an account's own, for recovery. Once a day for the contact however it is written, counted
    /// as one of the contact's messages.
    void warn(const Call& call, const std::string& contactKey, const std::string& recipient);

    /// Whether the calling device has proven the contact for the account, by a code or by its session.
    bool hasProvenContact(const Call& call, const std::string& contactKey, std::int64_t accountId);

    /// The device that signed in with the call's session, bringing the same id and secret, counts as proven for the
    /// account's contact while the session lasts. Any other device with the token counts for nothing.
    void adoptSignedIn(const Call& call, const std::string& contactKey, std::int64_t accountId);

    /// Counts a message to the contact under `counted`: the contact's key for the devices that have not proven it, a
    /// key of the device's own for one that has. Refuses one past the hour's or the day's, keeping one of them for the
    /// day's warning, which goes to the owner then.
    void bound(const Call& call, const std::string& counted, const std::string& contactKey,
               const std::string& recipient);

    /// Whether wrong tries hold the contact's codes for the account back from the calling device: a device that has
    /// proven the contact for the account is held back by its own alone, any other by the contact's.
    bool isHeld(const Call& call, const std::string& contactKey, std::int64_t accountId);

    /// Counts a wrong try on a code for the account, for the contact and for the calling device if it is proven.
    void countWrongTry(const Call& call, const std::string& contactKey, std::int64_t accountId,
                       const std::string& recipient);

    /// The calling device gave back a right code for the contact, for the account: it is proven, and its own count
    /// of wrong tries starts again. Only a device that brings its secret is proven.
    void prove(const Call& call, const std::string& contactKey, std::int64_t accountId);

    Database& _database;
    const Outbox& _outbox;
};

}  // namespace server
