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

    /// Replaces the contact's earlier code. Refuses when it has had too many within the hour.
    void send(const Call& call, const Contact& contact, Claim claim);

    /// Uses up the code in the call's "code". Refuses one that is wrong, late, used, or tried too often.
    Claim redeem(const Call& call, const std::string& contactKey);

    /// The number that an account was last sent a code to confirm, or nothing.
    std::string pendingPhone(std::int64_t accountId);

    /// A ticket allows one change of an account's password.
    std::string issueTicket(std::int64_t accountId, std::int64_t now);
    std::optional<std::int64_t> spendTicket(const std::string& ticket, std::int64_t now);

    /// A confirmed contact may be registered, from the device that confirmed it. The device has to prove itself with
    /// its secret, since its id is shown on screens.
    void confirm(const Call& call, const Contact& contact);
    bool isConfirmed(const Call& call, const Contact& contact);

private:
    Database& _database;
    const Outbox& _outbox;
};

}  // namespace server
