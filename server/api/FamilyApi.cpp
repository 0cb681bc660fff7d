#include "server/api/Apis.h"
#include "server/content/Texts.h"

namespace server {
namespace {

constexpr int kMaxProfiles = 3;

/// A parent who asks again finds it mailed; more would only fill a mailbox.
constexpr std::int64_t kEbooksPerDay = 3;

/// Children that a device had before it had the account are taken beyond the limit, or their progress would be lost.
constexpr int kMaxUploadedProfiles = 20;

Reply loadAccountUpdate(Backend& backend, const Call& call) {
    const Account account = backend.accounts.require(call.token);
    const Json userInfo = Json::object({{"name", account.name},
                                        {"email", account.email},
                                        {"phone", account.phone},
                                        {"address", account.address},
                                        {"password", !account.passwordHash.empty()},
                                        {"is_verify", !account.isGuest()},
                                        {"show_rating", !account.hasRated && !account.isGuest()},
                                        {"max_profile", kMaxProfiles}});
    return Json::object({{"current_time", call.now},
                         {"is_vn", call.isVietnamese()},
                         {"notify", Json::array()},
                         {"show_deletion_user", !account.isGuest()},
                         {"userInfo", userInfo}});
}

/// Whether the contact would change who a registered account is: one that is not its own. A guest's is no identity.
bool isNewIdentity(const Account& account, const Contact& contact) {
    return !account.isGuest() && !account.has(contact);
}

/// The number of an update-info call, where it names another than the stored one.
std::optional<Contact> newNumberOf(const Call& call, const Account& account) {
    const std::string& phone = call.text("phone");
    if (phone.empty() || phone == account.phone) return std::nullopt;
    return Contact::phone(phone, "", Contact::regionOf(call));
}

/// Whether an update-info call gives a registered account a number or an address of its own, which takes a proof.
bool namesNewContact(const Call& call, const Account& account) {
    const std::string& email = call.text("email");
    if (!email.empty() && email != account.email && isNewIdentity(account, Contact::email(email))) return true;
    const auto number = newNumberOf(call, account);
    return number && isNewIdentity(account, *number);
}

bool namesNewNumber(const Call& call, const Account& account) {
    return isNewIdentity(account, Contact::from(call, Contact::Kind::Phone));
}

/// Stores a contact that claims nothing: a guest's is no identity, and the account's own may be written another way. A
/// registered account's new number or address is only offered to it, by a session that has proven the account
/// (namesNewContact): the code is sent there, and it becomes the account's when the code comes back (false then).
/// Another account's is refused at once.
bool store(Backend& backend, const Call& call, Account& account, Contact contact) {
    if (isNewIdentity(account, contact)) {
        backend.accounts.requireFree(contact, account);
        backend.codes.send(call, contact, {Codes::Purpose::NewContact, account.id});
        return false;
    }
    backend.accounts.assign(account, contact);
    return true;
}

/// An empty name, number or e-mail address leaves the stored one, so that no call can lock a family out. The rest of
/// the call is stored even when a new contact waits for its code, which the refusal says. One waits at a time, the
/// address first, as the app asks for their codes one after the other and sends the call again after each.
Reply updateInfo(Backend& backend, const Call& call) {
    Account account = backend.accounts.require(call.token);
    if (const std::string& name = call.text("user_name"); !name.empty()) account.name = name;
    if (call.params.contains("address")) account.address = call.text("address", Call::kMaxTextLength);
    bool isWaiting = false;
    if (const std::string& email = call.text("email"); !email.empty() && email != account.email) {
        isWaiting = !store(backend, call, account, Contact::email(email));
    }
    if (const auto number = newNumberOf(call, account); !isWaiting && number) {
        isWaiting = !store(backend, call, account, *number);
    }
    backend.accounts.save(account);
    if (isWaiting) throw refusal::codeSent;
    return {};
}

/// Once the number is the account's, the call gives the session that goes on with it: its own, since a number proves
/// no account. The app sends the call again after the code, and goes on with the token of the reply.
Reply updatePhone(Backend& backend, const Call& call) {
    Account account = backend.accounts.require(call.token);
    if (!store(backend, call, account, Contact::from(call, Contact::Kind::Phone))) throw refusal::codeSent;
    backend.accounts.save(account);
    return Json::object(
        {{"user_id", account.id}, {"token", backend.accounts.sessionFor(call, account.id, Accounts::Proof::Session)}});
}

Reply listProfiles(Backend& backend, const Call& call) {
    SQLite::Statement rows =
        backend.database.query("SELECT id, name, gender, age FROM profiles WHERE account_id = ? ORDER BY id",
                               backend.accounts.require(call.token).id);
    std::vector<Json> profiles;
    while (rows.executeStep()) {
        profiles.push_back(Json::object({{"id", rows.getColumn(0).getInt64()},
                                         {"name", rows.getColumn(1).getString()},
                                         {"gender", rows.getColumn(2).getInt()},
                                         {"age", rows.getColumn(3).getInt()}}));
    }
    return Json::array(profiles);
}

std::int64_t createProfile(Database& database, const Call& call, std::int64_t accountId) {
    const std::string& name = call.text("name");
    const bool isUpload = call.text("is_new") == "0";
    if (isUpload) {
        // An upload whose reply was lost comes again, and is told the id that it got.
        if (auto id = database.number("SELECT id FROM profiles WHERE account_id = ? AND name = ?", accountId, name)) {
            throw Refusal{refusal::profileExists.code, refusal::profileExists.message,
                          Json::object({{"profile_id", *id}})};
        }
    }
    const int limit = isUpload ? kMaxUploadedProfiles : kMaxProfiles;
    if (database.number("SELECT count(*) FROM profiles WHERE account_id = ?", accountId) >= limit) {
        throw refusal::tooManyProfiles;
    }
    return database.insert("INSERT INTO profiles VALUES (NULL, ?, ?, ?, ?)", accountId, name, call.number("gender"),
                           call.number("age"));
}

Reply saveProfile(Backend& backend, const Call& call) {
    const std::int64_t accountId = backend.accounts.require(call.token).id;
    std::int64_t id = call.number("profile_id");
    if (id == 0) {
        id = createProfile(backend.database, call, accountId);
    } else if (!backend.database.run(
                   "UPDATE profiles SET name = ?, gender = ?, age = ? WHERE id = ? AND account_id = ?",
                   call.text("name"), call.number("gender"), call.number("age"), id, accountId)) {
        throw refusal::notFound;
    }
    return Json::object({{"profile_id", id}});
}

Reply deleteProfile(Backend& backend, const Call& call) {
    const std::int64_t accountId = backend.accounts.require(call.token).id;
    const std::int64_t id = call.number("profile_id");
    if (!backend.database.run("DELETE FROM profiles WHERE id = ? AND account_id = ?", id, accountId)) {
        // A child that another of the family's devices has removed must be removable here too.
        if (backend.database.number("SELECT 1 FROM profiles WHERE id = ?", id)) throw refusal::notFound;
    }
    Reply reply;
    reply.afterwards = [&backend, accountId, id] { backend.trees->removeProfile(accountId, id); };
    return reply;
}

Reply storeReview(Backend& backend, const Call& call) {
    Account account = backend.accounts.require(call.token);
    backend.database.run("INSERT INTO reviews VALUES (?, ?, ?, ?, ?)", account.id, call.number("status_rate"),
                         call.number("ticket_group_id"), call.text("comment_customer", Call::kMaxTextLength), call.now);
    account.hasRated = true;
    backend.accounts.save(account);
    return {};
}

/// Refuses a booklet past those of a day for the account or for the address.
void mailBooklet(Backend& backend, const Call& call, std::int64_t accountId, const std::string& address,
                 const char* text) {
    Database& database = backend.database;
    const std::string key = Contact::email(address).key;
    database.run("DELETE FROM ebook_mails WHERE sent_at <= ?", call.now - kDay);
    const auto sent = database.number("SELECT count(*) FROM ebook_mails WHERE account_id = ?", accountId).value_or(0);
    const auto received = database.number("SELECT count(*) FROM ebook_mails WHERE address = ?", key).value_or(0);
    if (sent >= kEbooksPerDay || received >= kEbooksPerDay) throw refusal::tooManyMails;
    database.run("INSERT INTO ebook_mails VALUES (?, ?, ?)", accountId, key, call.now);
    backend.outbox.send(address, text, call.now);
}

/// Goes at once only to the account's own address, which a code has proven. Any other waits until the account proves
/// it, as the app then offers: a guest's address is stored as it comes and a guest is free, so no token mails a
/// stranger.
Reply sendEbook(Backend& backend, const Call& call) {
    const Account account = backend.accounts.require(call.token);
    const Contact address = Contact::from(call, Contact::Kind::Email);
    if (account.isGuest() || !account.has(address)) {
        backend.database.run("REPLACE INTO ebook_waits VALUES (?, ?, ?)", account.id, address.key,
                             static_cast<int>(call.isVietnamese()));
        return {};
    }
    mailBooklet(backend, call, account.id, address.written, call.localized(texts::ebook));
    return {};
}

}  // namespace

void mailWaitingBooklet(Backend& backend, const Call& call, const Account& account) {
    if (account.email.empty()) return;
    const auto isVietnamese =
        backend.database.number("SELECT is_vietnamese FROM ebook_waits WHERE account_id = ? AND address = ?",
                                account.id, Contact::email(account.email).key);
    if (!isVietnamese) return;
    backend.database.run("DELETE FROM ebook_waits WHERE account_id = ?", account.id);
    try {
        mailBooklet(backend, call, account.id, account.email, *isVietnamese ? texts::ebook.vi : texts::ebook.en);
    } catch (const Refusal&) {
        // Those of the day have gone: the address is the account's all the same.
    }
}

Routes familyRoutes() {
    return {
        {Method::Get, "/user/api/v2/account/load-update", loadAccountUpdate, Needs::Session},
        {Method::Post, "/api/v1/mobile/account/update-info", updateInfo, Needs::Session, namesNewContact},
        {Method::Post, "/api/v2/mobile/account/update-info", updateInfo, Needs::Session, namesNewContact},
        {Method::Post, "/api/v1/mobile/update-phone-user-crm", updatePhone, Needs::Session, namesNewNumber},
        {Method::Get, "/api/v1/mobile/account/profile-list", listProfiles, Needs::Session},
        {Method::Post, "/api/v1/mobile/account/update-profile", saveProfile, Needs::Session},
        {Method::Post, "/api/v1/mobile/account/delete-profile", deleteProfile, Needs::Session},
        {Method::Post, "/api/v1/mobile/account/send-rate-app", storeReview, Needs::Session},
        {Method::Post, "/api/v1/mobile/account/send-ebook-via-email", sendEbook, Needs::Session},
    };
}

}  // namespace server
