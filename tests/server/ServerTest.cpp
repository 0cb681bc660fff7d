#include "server/Server.h"

#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <utf8proc.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

#include "engine/Driver.h"
#include "engine/Value.h"
#include "server/Secrets.h"
#include "server/api/Apis.h"
#include "tests/server/SmallCourse.h"

namespace fs = std::filesystem;
using engine::Value;

namespace {

const std::string account = "/api/v1/mobile/account/";
const std::string loadUpdate = "/user/api/v2/account/load-update";
const std::string deactivation = "/user/api/v1/account/deactivation";
const std::string oldRegister = "/api/v2/mobile/authen/register";
const std::string newRegister = "/api/v3/mobile/authen/register";
const std::string annsPhone = "phone=0912345678&country_code=%2B84";
const std::string bobsPhone = "phone=2025550123&country_code=%2B1";

class ServerTest : public testing::Test {
protected:
    ServerTest() {
        writeSmallCourse(folder.path() + "content");
        start();
    }

    void start() {
        server.reset();
        server.emplace(server::Options{.dataDir = folder.path() + "data",
                                       .contentDir = folder.path() + "content",
                                       .clock = [this] { return now.load(); }});
    }

    httplib::Client client() { return httplib::Client(server->url()); }
    static Value parse(const httplib::Result& result) {
        return result ? Value::fromJson(result->body).value_or(Value()) : Value();
    }
    std::string common() const {
        return "profile_id=1&device_id=" + device + "&device_secret=" + secret + "&lang=en-US&=&";
    }
    Value post(const std::string& path, const std::string& form, const std::string& token = "") {
        return parse(client().Post(path, {{"token", token}}, common() + form, "application/x-www-form-urlencoded"));
    }
    Value get(const std::string& path, const std::string& token = "") {
        return parse(client().Get(path + '?' + common(), {{"token", token}}));
    }
    int code(const std::string& path, const std::string& form, const std::string& token = "") {
        return post(path, form, token)["code"].asInt();
    }

    /// Through the code that the number is sent; empty when the number is refused.
    std::string registerWith(const std::string& phone, const std::string& more = "") {
        const std::string form = "type=3&password=first-secret&" + phone + more;
        if (code(newRegister, form) != 302) return "";
        EXPECT_EQ(verify(phone, lastCode())["code"].asInt(), 306);
        return post(newRegister, form)["data"]["access_token"].asString();
    }
    int login(const std::string& form) { return code("/api/v4/mobile/authen/login", form); }
    /// The session of a sign-in with Ann's number and her first password, from the device in `device`.
    std::string signInAsAnn() {
        return post("/api/v4/mobile/authen/login",
                    "type=3&phone=%2B84912345678&password=first-secret")["data"]["access_token"]
            .asString();
    }
    std::string addChild(const std::string& token, const std::string& name) {
        return post(account + "update-profile", "profile_id=0&is_new=1&name=" + name, token)["data"]["profile_id"]
            .asString();
    }
    size_t childrenOf(const std::string& token) {
        return get(account + "profile-list", token)["data"].asVector().size();
    }

    /// The token, once its session has shown the account's password in the last quarter of an hour, as the account
    /// screens ask before a new number or address.
    std::string proven(const std::string& token, const std::string& password = "first-secret") {
        if (std::int64_t& at = provedAt[token]; at == 0 || now >= at + server::Accounts::kProofSeconds) {
            EXPECT_EQ(code(account + "confirm-pw", "old_password=" + password, token), 200);
            at = now;
        }
        return token;
    }

    /// A session of the account that the sign-in form names, on the device in `device`: a session is good only on the
    /// device that it was opened for, so whoever makes devices up signs in on each.
    std::string sessionOn(const std::string& signIn) {
        std::string& token = sessions[{device, secret, signIn}];
        if (token.empty()) {
            token = post("/api/v4/mobile/authen/login", signIn)["data"]["access_token"].asString();
            EXPECT_FALSE(token.empty()) << signIn;
        }
        return token;
    }

    /// What a request to the cloud tree brings, from the device in `device`.
    httplib::Headers onTree(const std::string& token) const {
        return {{"Authorization", "Bearer " + token}, {"Device-Id", device}, {"Device-Secret", secret}};
    }

    std::string lastCode() const { return lastCodeIn(server->outboxFile()); }
    /// How many messages of the outbox went to the recipient, as they are addressed: all of them, or those that begin
    /// with the text. An address counts in any letter case.
    int receivedBy(const std::string& recipient, std::string_view text = "") const {
        static const std::regex message("To: ([^\n]*)\n([^\n]*)");
        const auto lower = [](const std::string& written) {
            utf8proc_uint8_t* folded = nullptr;
            const utf8proc_ssize_t length =
                utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(written.data()), std::ssize(written), &folded,
                             static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
            std::string lowered = length < 0 ? written : std::string(reinterpret_cast<const char*>(folded), length);
            std::free(folded);
            return lowered;
        };
        const std::string outbox = contentsOf(server->outboxFile());
        int found = 0;
        for (auto at = std::sregex_iterator(outbox.begin(), outbox.end(), message); at != std::sregex_iterator();
             ++at) {
            if (lower((*at)[1]) == lower(recipient) && std::string((*at)[2]).starts_with(text)) ++found;
        }
        return found;
    }
    /// How many messages of the outbox hold the text.
    int inOutbox(std::string_view text) const {
        const std::string outbox = contentsOf(server->outboxFile());
        int found = 0;
        for (std::size_t at = outbox.find(text); at != std::string::npos; at = outbox.find(text, at + 1)) ++found;
        return found;
    }
    std::string askForCode(const std::string& phone, const std::string& token = "") {
        EXPECT_EQ(code(account + "send-opt-verify-pw", "type=1&" + phone, token), 200);
        return lastCode();
    }
    Value verify(const std::string& phone, const std::string& digits, const std::string& token = "") {
        return post(account + "verify-opt-for-phone", phone + "&code=" + digits, token);
    }
    /// A code that is surely not `digits`.
    static std::string wrongFor(const std::string& digits) {
        return fmt::format("{:04}", (std::stoi(digits) + 1) % 10000);
    }
    /// From the device in `device`, two codes asked for the number and each mistyped five times: the number's ten
    /// wrong tries.
    void mistypeTenCodes(const std::string& phone) {
        for (int i = 0; i < 2; ++i) {
            const std::string wrong = wrongFor(askForCode(phone));
            for (int k = 0; k < 5; ++k) EXPECT_EQ(verify(phone, wrong)["code"].asInt(), 403);
        }
    }

    /// Stops the server and takes its database back to the tables of an earlier version, after `changes` to what they
    /// hold, undoing each version's step in turn.
    void storeAsVersion(int version, const std::string& changes = "") {
        // What each version added to the one before it, undone.
        static const std::map<int, const char*> undo{
            {10,
             "DROP INDEX accounts_by_guest_key; ALTER TABLE accounts DROP COLUMN guest_key;"
             " DROP TABLE tickets; CREATE TABLE tickets (ticket_hash TEXT PRIMARY KEY, account_id INTEGER NOT NULL"
             " REFERENCES accounts ON DELETE CASCADE, expires_at INTEGER NOT NULL);"},
            {9,
             "CREATE TABLE older (token_hash TEXT PRIMARY KEY, account_id INTEGER NOT NULL REFERENCES accounts ON"
             " DELETE CASCADE, proved_until INTEGER NOT NULL DEFAULT 0, device TEXT NOT NULL DEFAULT '');"
             " INSERT INTO older SELECT token_hash, account_id, proved_until, device FROM sessions;"
             " DROP TABLE sessions; ALTER TABLE older RENAME TO sessions;"},
            {8, "DROP TABLE sign_in_keys; DROP TABLE recovery_turns;"},
            // No devices in sessions, proofs without sessions, warnings by the recipient as written.
            {7,
             "ALTER TABLE sessions DROP COLUMN device;"
             " DROP TABLE proven_devices; CREATE TABLE proven_devices (contact TEXT NOT NULL, device TEXT NOT NULL,"
             " account_id INTEGER NOT NULL, wrong_tries INTEGER NOT NULL, held_until INTEGER NOT NULL,"
             " PRIMARY KEY (contact, device, account_id));"
             " DROP TABLE warnings; CREATE TABLE warnings (recipient TEXT PRIMARY KEY, warned_at INTEGER NOT NULL);"},
            {6,
             "DROP TABLE warnings; DROP TABLE code_messages; DROP TABLE ebook_mails; DROP TABLE ebook_waits;"
             " DROP TABLE code_watch; CREATE TABLE code_watch (contact TEXT PRIMARY KEY, recipient TEXT NOT NULL,"
             " last_device TEXT NOT NULL, held_until INTEGER NOT NULL, warned_at INTEGER NOT NULL);"},
            {5, "DROP TABLE proven_devices;"},
            {4, "DROP TABLE wrong_tries; DROP TABLE code_watch;"},
            {3, "DROP TABLE served_courses;"},
            {2, "ALTER TABLE accounts DROP COLUMN device_secret_hash;"},
        };
        server.reset();
        SQLite::Database older(folder.path() + "data/accounts.sqlite", SQLite::OPEN_READWRITE);
        older.exec(changes);
        for (int step = 10; step > version; --step) older.exec(undo.at(step));
        older.exec(fmt::format("PRAGMA user_version = {}", version));
    }
    void storeAsVersion6(const std::string& changes) { storeAsVersion(6, changes); }

    engine::TemporaryFolder folder;
    std::atomic<std::int64_t> now = 1'800'000'000;
    std::string device = "device-of-ann";
    std::string secret = "secret-of-anns-device-0123456789abcdef";
    std::optional<server::Server> server;
    std::map<std::string, std::int64_t> provedAt;
    std::map<std::tuple<std::string, std::string, std::string>, std::string> sessions;
};

TEST_F(ServerTest, ANumberSignsInHoweverItIsWrittenAndOnlyWithItsPassword) {
    registerWith(annsPhone);
    const std::pair<const char*, int> cases[]{
        // Without a dialling code, a number of the app's region: Vietnam's in Vietnamese, the United States' in
        // English, where no number begins with 0.
        {"type=3&phone=0912345678&password=first-secret&lang=vi-VN", 200},
        {"type=3&phone=912345678&password=first-secret&lang=vi-VN", 200},
        {"type=3&phone=0912345678&password=first-secret", 400},
        {"type=3&phone=0912345678&country_code=%2B84&password=first-secret", 200},
        {"type=3&phone=%2B84912345678&password=first-secret", 200},
        {"type=3&phone=%2B19123456780&password=first-secret", 403},
        {"type=3&phone=%2B1912345678&password=first-secret", 400},
        {"type=3&phone=%2B999912345678&password=first-secret", 400},
        {"type=3&phone=2345678&password=first-secret&lang=vi-VN", 400},
        {"type=3&phone=%2B84912345678&password=wrong", 403},
        {"type=3&phone=%2B84912345678&password=", 403},
        {"type=5&user_name_crm=ann&password=first-secret", 403},
        {"type=3&phone=0912345678&access_token=from-elsewhere", 501},
        {"type=1&access_token=from-elsewhere", 501},
    };
    for (const auto& [form, expected] : cases) EXPECT_EQ(login(form), expected) << form;
    EXPECT_EQ(code("/user/api/v1/account/check-phone-used", "phone=912345678&country_code=%2B84"), 316);
    EXPECT_EQ(code("/user/api/v1/account/check-phone-used", "phone=9123456780&country_code=%2B1"), 200);
    EXPECT_EQ(registerWith(annsPhone), "");
}

TEST(ContactTest, EveryWayOfWritingANumberHasOneKeyItsInternationalFormAndNoNumberIsRefused) {
    const std::tuple<const char*, const char*, const char*> numbers[]{
        {"0912345678", "+84", "+84912345678"},
        {"912345678", "84", "+84912345678"},
        {"(091) 234-5678", "", "+84912345678"},
        {"+84 91.234.5678", "", "+84912345678"},
        {"+84 0912345678", "+1", "+84912345678"},
        {"2025550123", "+1", "+12025550123"},
        {"+1 (202) 555-0123", "+84", "+12025550123"},
        {"06 1234 5678", "+39", "+390612345678"},
        // Fifteen digits, the most that an international number has.
        {"+49 800 1234567890", "", "+498001234567890"},
        {"800 1234567890", "49", "+498001234567890"},
        // The chosen dialling code typed again in front of the number.
        {"84977123456", "84", "+84977123456"},
        {"1 202 555 0123", "+1", "+12025550123"},
    };
    for (const auto& [number, diallingCode, key] : numbers) {
        EXPECT_EQ(server::Contact::phone(number, diallingCode).key, key) << number << ' ' << diallingCode;
    }
    const std::pair<const char*, const char*> refused[]{
        {"abc", ""},
        {"12", "+84"},
        {"+", ""},
        {"0912345678 ext 5", ""},
        {"++84912345678", ""},
        {"09+12345678", ""},
        {"1234567", "+999"},
        {"0912345678", "+8x"},
        {"91234567890123456789", "+84"},
        {"+84 91 234 5678 9999 9", ""},
        // Numbers that parse, but that no number of their country can be.
        {"0977123456", "+1"},
        {"+1 0977123456", ""},
        {"+849999999999999", ""},
        {"0977123456 - 12", ""},
        {"+84 00977123456", ""},
        {"8484977123456", "84"},
    };
    for (const auto& [number, diallingCode] : refused) {
        EXPECT_THROW(server::Contact::phone(number, diallingCode), server::Refusal) << number << ' ' << diallingCode;
    }
}

TEST_F(ServerTest, TokensSurviveARestartAndNoSecretIsStoredInTheClear) {
    const std::string token = registerWith(annsPhone);
    askForCode(annsPhone);
    start();
    EXPECT_EQ(get(loadUpdate, token)["code"].asInt(), 200);
    EXPECT_EQ(fs::status(server->outboxFile()).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    std::string stored;
    for (const auto& file : fs::directory_iterator(folder.path() + "data")) stored += contentsOf(file);
    EXPECT_TRUE(stored.find("$argon2id$") != std::string::npos);
    for (const std::string& secret : {token, std::string("first-secret"), device}) {
        EXPECT_TRUE(stored.find(secret) == std::string::npos) << secret;
    }

    EXPECT_EQ(code("/api/v1/mobile/authen/logout", "", token), 200);
    EXPECT_EQ(get(loadUpdate, token)["code"].asInt(), 401);
}

TEST_F(ServerTest, AGuestBelongsToItsDeviceAndKeepsItsChildrenWhenItRegisters) {
    const Value guest = post(oldRegister, "type=4")["data"];
    addChild(guest["access_token"].asString(), "Mia");
    EXPECT_EQ(post(oldRegister, "type=4")["data"]["user_id"], guest["user_id"]);

    device = "device-of-bob";
    EXPECT_EQ(childrenOf(registerWith(bobsPhone, "&is_upgrade=true")), 0u);

    device = "device-of-ann";
    const std::string token = registerWith(annsPhone, "&is_upgrade=true");
    EXPECT_EQ(childrenOf(token), 1u);
    EXPECT_TRUE(get(loadUpdate, token)["data"]["userInfo"]["is_verify"].asBool());
    // The device alone no longer opens the account.
    EXPECT_NE(post(oldRegister, "type=4")["data"]["user_id"], guest["user_id"]);
}

TEST_F(ServerTest, AGuestIsOpenedByItsDeviceIdOnlyWithTheDevicesSecret) {
    const Value guest = post(oldRegister, "type=4")["data"];
    addChild(guest["access_token"].asString(), "Mia");
    const std::string strangers = "secret-of-a-stranger-0123456789abcdef", stranger = "&device_secret=" + strangers;
    const std::string upgrade = "type=3&password=stolen&is_upgrade=true&" + bobsPhone;
    enum class Opens { Nothing, Anns, Another };
    const std::tuple<std::string, std::string, int, Opens> cases[]{
        {oldRegister, "type=4", 200, Opens::Anns},
        {"/api/v3/mobile/authen/register", "type=4", 200, Opens::Anns},
        {"/api/v4/mobile/authen/login", "type=4", 200, Opens::Anns},
        {oldRegister, "type=4&device_secret=", 403, Opens::Nothing},
        {oldRegister, "type=4&device_secret=secret-of-anns", 403, Opens::Nothing},
        // Another secret with Ann's id is another device, with a guest of its own.
        {oldRegister, "type=4" + stranger, 200, Opens::Another},
        {"/api/v4/mobile/authen/login", "type=4" + stranger, 200, Opens::Another},
        {"/api/v3/mobile/authen/register", upgrade + stranger, 302, Opens::Nothing},
        {"/api/v3/mobile/authen/register", upgrade + "&device_secret=", 403, Opens::Nothing},
    };
    for (const auto& [path, form, expected, opens] : cases) {
        const Value reply = post(path, form);
        EXPECT_EQ(reply["code"].asInt(), expected) << path << ' ' << form;
        if (opens == Opens::Anns) {
            EXPECT_EQ(reply["data"]["user_id"], guest["user_id"]) << path << ' ' << form;
        }
        if (opens == Opens::Another) {
            EXPECT_NE(reply["data"]["user_id"], guest["user_id"]) << path << ' ' << form;
            const std::string anns = std::exchange(secret, strangers);
            const Value children = get(account + "profile-list", reply["data"]["access_token"].asString());
            EXPECT_EQ(children["code"].asInt(), 200) << path << ' ' << form;
            EXPECT_EQ(children["data"].asVector().size(), 0u) << path << ' ' << form;
            secret = anns;
        }
    }
    EXPECT_EQ(login("type=3&phone=2025550123&password=stolen"), 403);

    // Another id with the same secret is another device.
    device = "device-of-bob";
    const Value other = post(oldRegister, "type=4")["data"];
    EXPECT_NE(other["user_id"], guest["user_id"]);
    EXPECT_EQ(childrenOf(other["access_token"].asString()), 0u);

    server.reset();
    for (const auto& file : fs::directory_iterator(folder.path() + "data")) {
        EXPECT_TRUE(contentsOf(file).find(secret) == std::string::npos) << file;
    }
}

TEST_F(ServerTest, AStrangerWhoKnowsADevicesIdGetsAGuestOfItsOwnAndKeepsNoDeviceFromItsOwn) {
    const std::string anns = secret, strangers = "secret-of-a-stranger-0123456789abcdef";
    const auto guestOn = [&](const std::string& id, const std::string& withSecret) {
        device = id;
        secret = withSecret;
        const Value reply = post(oldRegister, "type=4");
        EXPECT_EQ(reply["code"].asInt(), 200) << id << ' ' << withSecret;
        return std::pair{reply["data"]["user_id"].asInt(), reply["data"]["access_token"].asString()};
    };
    // Ann's laptop has a guest with a child; a new tablet's id is seen by the stranger before the tablet first starts.
    const auto [laptopsGuest, laptops] = guestOn("device-of-anns-laptop", anns);
    addChild(laptops, "Mia");
    for (const std::string id : {"device-of-anns-laptop", "device-of-anns-new-tablet"}) {
        SCOPED_TRACE(id);
        const auto [strangersGuest, strangersToken] = guestOn(id, strangers);
        EXPECT_NE(strangersGuest, laptopsGuest);
        EXPECT_EQ(childrenOf(strangersToken), 0u);
        addChild(strangersToken, "Eve");

        // The device still starts without an account, with its own guest and nothing of the stranger's.
        const auto [own, ownToken] = guestOn(id, anns);
        EXPECT_NE(own, strangersGuest);
        EXPECT_EQ(own == laptopsGuest, id == "device-of-anns-laptop");
        EXPECT_EQ(childrenOf(ownToken), own == laptopsGuest ? 1u : 0u);
        EXPECT_EQ(guestOn(id, strangers).first, strangersGuest);
    }
}

TEST_F(ServerTest, AGuestFromBeforeDeviceSecretsKeepsItsChildrenAndIsBoundOnlyByTheDeviceThatHoldsItsToken) {
    const Value guest = post(oldRegister, "type=4")["data"];
    const std::string token = guest["access_token"].asString();
    addChild(token, "Mia");
    server.reset();
    {
        SQLite::Database older(folder.path() + "data/accounts.sqlite", SQLite::OPEN_READWRITE);
        older.exec(
            "ALTER TABLE accounts DROP COLUMN device_secret_hash; DROP INDEX accounts_by_guest_key;"
            " ALTER TABLE accounts DROP COLUMN guest_key; ALTER TABLE sessions DROP COLUMN device;"
            " ALTER TABLE sessions DROP COLUMN opened_at; PRAGMA user_version = 1");
    }
    start();

    // A stranger who read the id off the profile screen brings a secret of its own, with no token or with its own.
    const std::string strangers = "&device_secret=secret-of-a-stranger-0123456789abcdef";
    const std::string own =
        post(oldRegister, "type=4&device_id=device-of-a-stranger" + strangers)["data"]["access_token"].asString();
    // It gets a guest of its own, and the family's stays as it is.
    std::set<int> strangersGuests;
    for (const std::string& stranger : {std::string(), own}) {
        const Value reply = post(oldRegister, "type=4" + strangers, stranger);
        EXPECT_EQ(reply["code"].asInt(), 200);
        EXPECT_NE(reply["data"]["user_id"], guest["user_id"]);
        strangersGuests.insert(reply["data"]["user_id"].asInt());
    }
    EXPECT_EQ(strangersGuests.size(), 1u);
    EXPECT_EQ(code(newRegister, "type=3&password=stolen&is_upgrade=true&" + bobsPhone + strangers), 302);

    secret = "secret-of-anns-new-install-0123456789";
    const Value bound = post(oldRegister, "type=4", token)["data"];
    EXPECT_EQ(bound["user_id"], guest["user_id"]);
    EXPECT_EQ(childrenOf(bound["access_token"].asString()), 1u);
    EXPECT_EQ(post(oldRegister, "type=4" + strangers, token)["data"]["user_id"], *strangersGuests.begin());
    start();
    EXPECT_EQ(post(oldRegister, "type=4")["data"]["user_id"], guest["user_id"]);
}

TEST_F(ServerTest, NumbersStoredUnderTheKeysOfTheVersionBeforeStillSignInAndKeepTheirHolds) {
    const std::string ann = registerWith(annsPhone);
    device = "device-of-bob";
    registerWith(bobsPhone);
    device = "device-of-carol";
    registerWith("phone=0933333333&country_code=%2B84");
    // As that version stored them: the digits without leading zeros, after a dialling code where one came apart; the
    // counts under the last seven digits.
    storeAsVersion6(
        fmt::format("UPDATE accounts SET phone_key = CASE phone_key WHEN '+84912345678' THEN '84912345678'"
                    " WHEN '+12025550123' THEN '12025550123' ELSE '933333333' END;"
                    " DELETE FROM wrong_tries; DELETE FROM code_watch; DELETE FROM proven_devices;"
                    " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12)"
                    " INSERT INTO wrong_tries SELECT '2345678', {0} FROM n;"
                    " INSERT INTO code_watch VALUES ('2345678', 'device-of-a-stranger', {1});",
                    now.load(), now + 3600));
    start();

    for (const char* form :
         {"type=3&phone=%2B84912345678&password=first-secret", "type=3&phone=%2B84912345678&password=first-secret",
          "type=3&phone=%2B12025550123&password=first-secret",
          "type=3&phone=0933333333&country_code=%2B84&password=first-secret"}) {
        EXPECT_EQ(login(form), 200) << form;
    }
    EXPECT_EQ(get(loadUpdate, ann)["code"].asInt(), 200);
    // The hold on Ann's number is still there.
    device = "device-of-a-stranger";
    EXPECT_EQ(code(account + "send-opt-verify-pw", "type=1&" + annsPhone), 429);
    SQLite::Database stored(folder.path() + "data/accounts.sqlite");
    EXPECT_EQ(stored.execAndGet("PRAGMA user_version").getInt(), 10);
    EXPECT_EQ(stored.execAndGet(fmt::format("SELECT count(*) FROM wrong_tries WHERE contact = '{}'", "+84912345678"))
                  .getInt(),
              12);
}

TEST_F(ServerTest, EveryAccountOfAVersion6DatabaseKeepsItsSignInAndASharedNumbersRecoveryLeavesNoneOut) {
    registerWith(annsPhone);
    device = "device-of-bob";
    registerWith(bobsPhone, "&password=second-secret");
    // Strangers have spent the hour's messages of a number that has no account yet.
    for (int i = 0; i < 9; ++i) {
        device = "device-of-a-stranger-" + std::to_string(i);
        EXPECT_EQ(code(newRegister, "type=3&password=x&phone=0977888999&country_code=%2B84"), 302);
    }
    ASSERT_EQ(receivedBy("+84977888999"), 10);

    const auto stored = [](const char* phone, const char* key, int account) {
        return fmt::format(
            "INSERT INTO accounts (guest_device, name, email, phone, phone_key, address, password_hash, has_rated)"
            " SELECT '', '', '', '{}', '{}', '', password_hash, 0 FROM accounts WHERE id = {};",
            phone, key, account);
    };
    storeAsVersion6(
        "UPDATE accounts SET phone_key = substr(phone_key, 2);" + stored("1234567", "99991234567", 1) +
        stored("+0912345678", "912345678", 1) + stored("1234567890123456789", "1234567890123456789", 1) +
        // Stored without a dialling code: a number of both of the app's regions, and one of the English app's only.
        stored("2123456789", "2123456789", 1) + stored("2025550199", "2025550199", 1) +
        // Two that were apart then and are one number now, each with its password.
        stored("0933333333", "933333333", 1) + stored("0933333333", "84933333333", 2) +
        fmt::format(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12)"
            " INSERT INTO wrong_tries SELECT '3333333', {} FROM n;"
            " UPDATE codes SET contact = '84977888999', recipient = '0977888999' WHERE contact = '+84977888999';"
            " UPDATE code_messages SET contact = '7888999' WHERE contact = '+84977888999';"
            " UPDATE code_watch SET contact = '7888999' WHERE contact = '+84977888999';",
            now.load()));
    start();

    const std::pair<const char*, int> signIns[]{
        {"phone=%2B84912345678&password=first-secret", 1},
        {"phone=%2B12025550123&password=second-secret", 2},
        // Numbers that are none of their country's, as they were stored.
        {"phone=1234567&password=first-secret", 3},
        {"phone=%2B0912345678&password=first-secret", 4},
        {"phone=1234567890123456789&password=first-secret", 5},
        {"phone=1234567&password=second-secret", 0},
        {"phone=2123456789&password=first-secret&lang=vi-VN", 6},
        {"phone=2123456789&password=first-secret", 6},
        {"phone=%2B1%20212%20345%206789&password=first-secret", 6},
        {"phone=2025550199&password=first-secret", 7},
        {"phone=0933333333&country_code=%2B84&password=first-secret", 8},
        {"phone=%2B84933333333&password=second-secret", 9},
    };
    for (const auto& [form, id] : signIns) {
        for (const std::string& route : {std::string("/api/v4/mobile/authen/login"), oldRegister}) {
            EXPECT_EQ(post(route, "type=3&" + std::string(form))["data"]["user_id"].asInt(), id)
                << route << ' ' << form;
        }
    }

    // A new number takes the other region's key of the number before with it.
    const std::string both =
        post("/api/v4/mobile/authen/login", "type=3&phone=2123456789&password=first-secret")["data"]["access_token"]
            .asString();
    ASSERT_EQ(code(account + "send-opt-verify", "phone=0977777777&country_code=%2B84", both), 200);
    ASSERT_EQ(verify("phone=0977777777&country_code=%2B84", lastCode(), both)["code"].asInt(), 200);
    EXPECT_EQ(login("type=3&phone=2123456789&password=first-secret"), 403);

    // A recovery by the shared number serves each of its accounts in turn.
    device = "device-of-the-new-computer";
    const std::string shared = "phone=0933333333&country_code=%2B84";
    for (const auto& [password, id] : {std::pair{"third-secret", 8}, {"fourth-secret", 9}}) {
        const std::string ticket = verify(shared, askForCode(shared))["data"]["token_to_change_pw"].asString();
        EXPECT_EQ(code("/api/v2/mobile/account/change-pw",
                       fmt::format("password={}&token_to_change_pw={}", password, ticket)),
                  200);
        EXPECT_EQ(post("/api/v4/mobile/authen/login",
                       fmt::format("type=3&{}&password={}", shared, password))["data"]["user_id"]
                      .asInt(),
                  id);
    }

    // The counts go with the number: its wrong tries once for its two accounts, and a number's hour of messages.
    SQLite::Database database(folder.path() + "data/accounts.sqlite");
    EXPECT_EQ(database.execAndGet("SELECT count(*) FROM wrong_tries WHERE contact = '+84933333333'").getInt(), 12);
    device = "device-of-another-stranger";
    EXPECT_EQ(code(newRegister, "type=3&password=x&phone=0977888999&country_code=%2B84"), 429);
}

TEST_F(ServerTest, ANumberThatVersion7TookToBeVietnamsSignsInFromTheEnglishAppAgain) {
    // A number of both countries, that version 7 knew by Vietnam's form alone.
    registerWith("phone=2123456789&country_code=%2B84");
    server.reset();
    {
        SQLite::Database older(folder.path() + "data/accounts.sqlite", SQLite::OPEN_READWRITE);
        older.exec(
            "DELETE FROM sign_in_keys; DROP TABLE sign_in_keys; DROP TABLE recovery_turns; PRAGMA user_version = 7");
    }
    start();
    EXPECT_EQ(login("type=3&phone=2123456789&password=first-secret"), 200);
    EXPECT_EQ(login("type=3&phone=2123456789&password=first-secret&lang=vi-VN"), 200);
}

TEST_F(ServerTest, ABackupIsReadAndWrittenOnlyByTheDeviceThatProvesItsId) {
    const std::string store = "/api/v1/mobile/device/tracking-lesson";
    const std::string load = "/api/v1/mobile/device/get-tracking-lesson";
    const auto backup = [&] { return get(load)["data"]["data"].asString(); };
    EXPECT_EQ(code(store, "data=anns"), 200);
    EXPECT_EQ(backup(), "anns");

    // Without a secret, or with a short one, the call is refused; another secret is another device, with a backup of
    // its own.
    const std::string anns = secret, strangers = "secret-of-a-stranger-0123456789abcdef";
    const std::pair<std::string, int> others[]{{"", 400}, {"secret-of-anns", 400}, {strangers, 200}};
    for (const auto& [other, expected] : others) {
        secret = other;
        EXPECT_EQ(get(load)["data"]["data"].asString(), "") << other;
        EXPECT_EQ(code(store, "data=strangers"), expected) << other;
        EXPECT_EQ(get(load)["code"].asInt(), expected) << other;
    }
    secret = anns;
    EXPECT_EQ(backup(), "anns");

    // A stranger who has seen a new device's id stores a backup first, which keeps the device from nothing of its own.
    device = "device-of-a-new-tablet";
    secret = strangers;
    EXPECT_EQ(code(store, "data=strangers"), 200);
    secret = anns;
    EXPECT_EQ(get(load)["code"].asInt(), 200);
    EXPECT_EQ(backup(), "");
    EXPECT_EQ(code(store, "data=tablets"), 200);
    EXPECT_EQ(backup(), "tablets");
    secret = strangers;
    EXPECT_EQ(backup(), "strangers");
    secret = anns;

    // Another id with the same secret is another device.
    device = "device-of-bob";
    EXPECT_EQ(get(load)["code"].asInt(), 200);
    EXPECT_EQ(backup(), "");
}

TEST_F(ServerTest, ABackupFromBeforeDeviceSecretsIsTakenOverByTheFirstSecret) {
    EXPECT_EQ(code("/api/v1/mobile/device/tracking-lesson", "data=anns"), 200);
    server.reset();
    {
        // As it was stored then: under the digest of the bare id, which nobody had claimed.
        SQLite::Database older(folder.path() + "data/accounts.sqlite", SQLite::OPEN_READWRITE);
        older.exec(fmt::format("UPDATE device_facts SET device = '{}' WHERE name = 'backup'",
                               server::secrets::digest(device)));
    }
    start();

    const std::string load = "/api/v1/mobile/device/get-tracking-lesson";
    secret = "secret-of-anns-new-install-0123456789";
    EXPECT_EQ(get(load)["data"]["data"].asString(), "anns");
    start();
    EXPECT_EQ(get(load)["data"]["data"].asString(), "anns");
    secret = "secret-of-a-stranger-0123456789abcdef";
    EXPECT_EQ(get(load)["code"].asInt(), 200);
    EXPECT_EQ(get(load)["data"]["data"].asString(), "");
}

TEST_F(ServerTest, AConfirmedContactIsRegisteredOnlyFromTheDeviceThatProvesItConfirmedIt) {
    const std::string email = "type=2&email=ann%40home.example";
    EXPECT_EQ(code(oldRegister, email), 302);
    EXPECT_EQ(code(account + "verify-opt-for-email", email + "&code=" + lastCode()), 306);

    EXPECT_EQ(code(oldRegister, email + "&password=stolen&device_secret=secret-of-a-stranger-0123456789abcdef"), 302);
    EXPECT_EQ(code(oldRegister, email + "&password=stolen&device_secret="), 400);
    EXPECT_EQ(code(oldRegister, email + "&password=first-secret"), 200);
    EXPECT_EQ(login(email + "&password=stolen"), 403);
}

TEST_F(ServerTest, EveryVersionOfSignUpClaimsAnAddressOnlyWithTheCodeSentToIt) {
    for (const auto& [route, email] : {std::pair{oldRegister, "type=2&email=ann%40home.example"},
                                       {newRegister, "type=2&email=bob%40home.example"}}) {
        const std::string form = std::string(email) + "&password=first-secret";
        const Value claimed = post(route, form);
        EXPECT_EQ(claimed["code"].asInt(), 302) << route;
        EXPECT_FALSE(claimed["data"].has("access_token")) << route;
        EXPECT_EQ(login(form), 403) << route;
        EXPECT_NE(code(account + "verify-opt-for-email", std::string(email) + "&code=0000" + lastCode()), 306);
        EXPECT_EQ(code(route, form), 302) << route << ": a wrong code confirms nothing";
        EXPECT_EQ(code(account + "verify-opt-for-email", std::string(email) + "&code=" + lastCode()), 306);
        EXPECT_EQ(code(route, form), 200) << route;
        EXPECT_EQ(login(form), 200) << route;
    }
}

TEST_F(ServerTest, ASignUpConfirmationRegistersTheAddressOnce) {
    const std::string ann = "type=2&email=ann%40home.example";
    EXPECT_EQ(code(newRegister, ann + "&password=first-secret"), 302);
    EXPECT_EQ(code(account + "verify-opt-for-email", ann + "&code=" + lastCode()), 306);
    const std::string token = post(newRegister, ann + "&password=first-secret")["data"]["access_token"].asString();

    // The account moves to another address, and the first is free again.
    const std::string work = "type=2&email=ann%40work.example";
    EXPECT_EQ(code(account + "send-opt-verify-email", work, token), 200);
    EXPECT_EQ(code(account + "verify-opt-for-email", work + "&code=" + lastCode(), token), 200);
    for (const std::string& route : {oldRegister, newRegister}) {
        EXPECT_EQ(code(route, ann + "&password=second"), 302) << route;
    }
    EXPECT_EQ(login(ann + "&password=second"), 403);
}

TEST_F(ServerTest, AContactThatNoCodeHasProvenIsNoAccountsIdentity) {
    // Bob is making Carol's address his own when guests store it.
    const std::string bob = registerWith(bobsPhone, "&password=bobs-secret");
    const std::string carol = "email=carol%40mail.example";
    ASSERT_EQ(code(account + "send-opt-verify-email", "type=2&" + carol, bob), 200);
    const std::string bobsCode = lastCode(), bobsDevice = device;

    // Each guest then registers with a number of its own, by one of the routes.
    using Registration = std::function<void(const std::string& phone, const std::string& guest)>;
    const std::pair<const char*, Registration> routes[]{
        {"a new sign-up that upgrades the guest",
         [&](const std::string& phone, const std::string&) { registerWith(phone, "&is_upgrade=true"); }},
        {"an older sign-up with the guest's token",
         [&](const std::string& phone, const std::string& guest) {
             EXPECT_EQ(code(oldRegister, "type=3&" + phone, guest), 302);
             EXPECT_EQ(verify(phone, lastCode(), guest)["code"].asInt(), 306);
             EXPECT_EQ(code(oldRegister, "type=3&password=first-secret&" + phone, guest), 200);
         }},
        {"a number confirmed by its code, then a first password",
         [&](const std::string& phone, const std::string& guest) {
             EXPECT_EQ(code(account + "send-opt-verify", phone, guest), 200);
             EXPECT_EQ(verify(phone, lastCode(), guest)["code"].asInt(), 200);
             EXPECT_EQ(code(account + "confirm-pw", "old_password=&new_password=first-secret", guest), 200);
         }},
    };
    int guests = 0;
    for (const auto& [name, registration] : routes) {
        device = "device-of-guest-" + std::to_string(++guests);
        const std::string phone = fmt::format("phone=09{0}{0}{0}{0}{0}{0}{0}{0}&country_code=%2B84", guests);
        const std::string guest = post(oldRegister, "type=4")["data"]["access_token"].asString();
        EXPECT_EQ(code(account + "update-info", carol, guest), 200) << name;
        registration(phone, guest);
        EXPECT_EQ(login("type=3&" + phone + "&password=first-secret"), 200) << name;
        EXPECT_EQ(login("type=2&" + carol + "&password=first-secret"), 403) << name;
    }

    // A number that a guest stores is no more its own when it registers with an address.
    device = "device-of-guest-" + std::to_string(++guests);
    const std::string dave = "phone=0955555555&country_code=%2B84";
    const std::string guest = post(oldRegister, "type=4")["data"]["access_token"].asString();
    EXPECT_EQ(code("/api/v1/mobile/update-phone-user-crm", dave + "&type=5&is_web=1", guest), 200);
    const std::string own = "type=2&email=guest%40home.example&password=first-secret&is_upgrade=true";
    EXPECT_EQ(code(newRegister, own), 302);
    EXPECT_EQ(code(account + "verify-opt-for-email", "email=guest%40home.example&code=" + lastCode()), 306);
    EXPECT_EQ(code(newRegister, own), 200);
    EXPECT_EQ(login("type=3&" + dave + "&password=first-secret"), 403);

    // Their owners may still sign up with them, and Bob's right code still makes Carol's address his.
    device = "device-of-carol";
    EXPECT_EQ(code(newRegister, "type=2&password=carols-own&" + carol), 302);
    EXPECT_EQ(code(newRegister, "type=3&password=daves-own&" + dave), 302);
    device = bobsDevice;
    EXPECT_EQ(code(account + "verify-opt-for-email", carol + "&code=" + bobsCode, bob), 200);
    EXPECT_EQ(login("type=2&" + carol + "&password=bobs-secret"), 200);
}

TEST_F(ServerTest, TheOlderViewsAreLedFromCodeToPassword) {
    const std::string email = "type=2&email=Ann%40home.example";
    EXPECT_EQ(code(oldRegister, email + "&password=too-early"), 302);
    EXPECT_EQ(code(oldRegister, email), 302);
    const Value verified = post(account + "verify-opt-for-email", email + "&code=" + lastCode());
    EXPECT_EQ(verified["status"].asString(), "success");
    EXPECT_EQ(verified["code"].asInt(), 306);
    EXPECT_EQ(code(oldRegister, email), 306);
    EXPECT_EQ(code(oldRegister, email + "&password=first-secret"), 200);
    EXPECT_EQ(code(oldRegister, email), 307);
    EXPECT_EQ(code(oldRegister, email + "&password=wrong"), 403);
    EXPECT_EQ(login("type=2&email=ann%40HOME.example&password=first-secret"), 200);
}

TEST_F(ServerTest, ACodeExpiresServesOnceAndAllowsFewTries) {
    registerWith(annsPhone);
    std::string digits = askForCode(annsPhone);
    EXPECT_EQ(verify(annsPhone, digits)["code"].asInt(), 200);
    EXPECT_EQ(verify(annsPhone, digits)["code"].asInt(), 403);

    digits = askForCode(annsPhone);
    now += 601;
    EXPECT_EQ(verify(annsPhone, digits)["code"].asInt(), 403);

    digits = askForCode(annsPhone);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(verify(annsPhone, "x")["code"].asInt(), 403);
    EXPECT_EQ(verify(annsPhone, digits)["code"].asInt(), 403);

    for (int i = 0; i < 3; ++i) askForCode(annsPhone);
    EXPECT_EQ(code(account + "send-opt-verify-pw", annsPhone), 429);
    now += 3600;
    EXPECT_EQ(verify(annsPhone, askForCode(annsPhone))["code"].asInt(), 200);

    // An app from before device secrets asks and gives back without one.
    secret = "";
    const std::string ticket = verify(annsPhone, askForCode(annsPhone))["data"]["token_to_change_pw"].asString();
    EXPECT_EQ(code("/api/v2/mobile/account/change-pw", "password=second-secret&token_to_change_pw=" + ticket), 200);
}

TEST_F(ServerTest, ACodeIsSpentOnlyOnTheDeviceThatAskedForItAndOthersAsksLeaveIt) {
    registerWith(annsPhone);
    const std::string owners = askForCode(annsPhone);
    const std::string anns = device;

    // Strangers give the owner's code back, then ask for codes of their own, more than a contact once had in an hour.
    for (int i = 0; i < 8; ++i) {
        device = "device-of-a-stranger-" + std::to_string(i);
        EXPECT_EQ(verify(annsPhone, owners)["code"].asInt(), 403) << i;
        const std::string strangers = askForCode(annsPhone);
        if (i == 0) {
            for (int k = 0; k < 5; ++k) EXPECT_EQ(verify(annsPhone, wrongFor(strangers))["code"].asInt(), 403);
        }
    }

    // The owner's code kept its five tries, and the owner's own hour is its own.
    device = anns;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(verify(annsPhone, wrongFor(owners))["code"].asInt(), 403);
    EXPECT_EQ(verify(annsPhone, owners)["code"].asInt(), 200);
    EXPECT_EQ(verify(annsPhone, askForCode(annsPhone))["code"].asInt(), 200);
    EXPECT_THAT(contentsOf(server->outboxFile()), testing::HasSubstr("Someone may be asking for codes"));
}

/// The `spelling`-th way of writing a Vietnamese number of nine digits ("977991888"): with its dialling code apart,
/// after a '+' or not at all, and with spaces, dashes, dots or brackets between its digits; a form, apart from its
/// dialling code, when `isApart`.
std::string writtenWith(const std::string& number, int spelling, bool isApart = true) {
    const std::string a = number.substr(0, 2), b = number.substr(2, 3), c = number.substr(5);
    const std::string forms[]{a + b + c, a + "%20" + b + "%20" + c, a + "-" + b + "-" + c, a + "." + b + "." + c,
                              "%28" + a + "%29%20" + b + "-" + c};
    const std::string& digits = forms[spelling % std::size(forms)];
    switch (spelling / std::size(forms) % (isApart ? 4 : 2)) {
        case 0: return "phone=%2B84%20" + digits;
        case 1: return "phone=%2B84" + digits;
        case 2: return "phone=0" + digits + "&country_code=%2B84";
        default: return "phone=" + digits + "&country_code=84";
    }
}

TEST_F(ServerTest, AStrangerTryingForAYearAtEveryLimitGuessesNoCodeWithOnePercentOfChance) {
    // Ann's number, asked for recovery; and for each other route that sends a code a free one, each ask writing it in
    // another way.
    registerWith(annsPhone);
    device = "device-of-strangers-home";
    registerWith(bobsPhone);
    const auto strangers = [&] { return sessionOn("type=3&" + bobsPhone + "&password=first-secret"); };
    const std::string updatePhone = "/api/v1/mobile/update-phone-user-crm";
    int spelling = 0, route = 0;
    std::string free;
    const std::pair<const char*, std::function<std::pair<int, std::string>()>> routes[]{
        {"recovery", [&] { return std::pair(code(account + "send-opt-verify-pw", "type=1&" + annsPhone), annsPhone); }},
        {"a new sign-up",
         [&] {
             const std::string phone = writtenWith(free, ++spelling);
             return std::pair(code(newRegister, "type=3&password=x&" + phone), phone);
         }},
        {"an older sign-up",
         [&] {
             const std::string phone = writtenWith(free, ++spelling);
             return std::pair(code(oldRegister, "type=3&" + phone), phone);
         }},
        {"a new number",
         [&] {
             const std::string phone = writtenWith(free, ++spelling);
             return std::pair(code(account + "send-opt-verify", phone, proven(strangers())), phone);
         }},
        {"a new number in the details",
         [&] {
             const std::string phone = writtenWith(free, ++spelling, false);
             return std::pair(code(account + "update-info", phone, proven(strangers())), phone);
         }},
        {"a new number for the older views",
         [&] {
             const std::string phone = writtenWith(free, ++spelling);
             return std::pair(code(updatePhone, phone + "&type=5&is_web=1", proven(strangers())), phone);
         }},
    };
    const auto heldUntil = [&](const std::string& contact) {
        SQLite::Database stored(folder.path() + "data/accounts.sqlite");
        return stored
            .execAndGet(
                fmt::format("SELECT coalesce(max(held_until), 0) FROM code_watch WHERE contact = '{}'", contact))
            .getInt64();
    };

    // The second at which the contact may be sent a code again, once those of the hour or of the day are spent.
    const auto nextMessageAt = [&](const std::string& contact) {
        SQLite::Database stored(folder.path() + "data/accounts.sqlite");
        SQLite::Statement rows(stored, "SELECT sent_at FROM code_messages WHERE contact = ? ORDER BY sent_at DESC");
        rows.bind(1, contact);
        std::vector<std::int64_t> sent;
        while (rows.executeStep()) sent.push_back(rows.getColumn(0).getInt64());
        std::int64_t next = now + 1;
        for (const auto& [seconds, most] : {std::pair{3600, 10}, {24 * 3600, 20}}) {
            if (std::ssize(sent) >= most && sent[most - 1] > now - seconds)
                next = std::max(next, sent[most - 1] + seconds);
        }
        return next;
    };

    // A code has four digits, so each try that is judged is a chance of 1 in 10,000: under 100 keeps it under 1 %.
    // Each round, three new devices ask at once and spend every try of their codes; then the stranger waits to the
    // second that codes come again.
    for (const auto& [name, ask] : routes) {
        SCOPED_TRACE(name);
        free = fmt::format("97799{}888", route++);
        const std::string contact = "+84" + (std::string_view(name) == "recovery" ? "912345678" : free);
        const std::int64_t yearLater = now + 365 * 24 * 3600;
        int tries = 0, strangerCount = 0;
        while (now < yearLater && tries < 100) {
            std::vector<std::tuple<std::string, std::string, std::string>> held;
            for (int i = 0; i < 3; ++i) {
                device = "device-of-a-stranger-" + std::to_string(++strangerCount);
                const auto [sent, phone] = ask();
                if (sent != 200 && sent != 302) break;
                held.emplace_back(device, phone, wrongFor(lastCode()));
            }
            for (const auto& [stranger, phone, wrong] : held) {
                device = stranger;
                for (int i = 0; i < 5 && verify(phone, wrong, strangers())["code"].asInt() == 403; ++i) ++tries;
            }
            if (const std::int64_t until = heldUntil(contact); until > now) {
                now = until - 1;
                EXPECT_EQ(ask().first, 429);
                now = until;
            } else {
                // A refusal that neither a hold nor the messages of the contact explain would have the stranger wait
                // a second at a time: the contact is counted under another key.
                ASSERT_TRUE(held.empty()) << "after " << tries << " tries";
                ASSERT_GT(nextMessageAt(contact), now + 1) << contact << " is not what the codes are counted under";
                now = nextMessageAt(contact);
            }
        }
        EXPECT_LT(tries, 100);
        EXPECT_GE(now.load(), yearLater);
    }
    EXPECT_THAT(contentsOf(server->outboxFile()), testing::HasSubstr("Someone may be asking for codes"));
    for (int route = 1; route < 6; ++route)
        EXPECT_EQ(login(fmt::format("type=3&phone=%2B8497799{}888&password=x", route)), 403);
}

/// The `spelling`-th way of writing Ann's address, in upper and lower case.
std::string annsAddressIn(int spelling) {
    std::string address = "ann@home.example";
    for (std::size_t i = 0; i < address.size(); ++i) {
        if ((spelling >> (i % 16)) & 1) address[i] = static_cast<char>(std::toupper(address[i]));
    }
    return "email=" + std::regex_replace(address, std::regex("@"), "%40");
}

/// An address with letters beyond ASCII, in one of four cases, as a form's parameter.
std::string accentedAddressIn(int spelling) {
    constexpr std::array<const char*, 4> spellings{"bé@trường.example", "BÉ@TRƯỜNG.EXAMPLE", "bé@TRƯỜNG.EXAMPLE",
                                                   "Bé@Trường.Example"};
    std::string encoded = "email=";
    for (const unsigned char c : std::string(spellings[spelling % spellings.size()])) {
        encoded += std::isalnum(c) || c == '.' ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return encoded;
}

TEST_F(ServerTest, MadeUpDevicesWritingAContactInEveryWayReachItsPersonTenTimesAnHourAndTwentyADayByAnyRoute) {
    registerWith(annsPhone);
    const std::string anns = device;
    device = "device-of-strangers-home";
    registerWith(bobsPhone);
    const auto strangers = [&] { return sessionOn("type=3&" + bobsPhone + "&password=first-secret"); };
    int spelling = 0;
    const std::tuple<const char*, std::string, std::function<int()>> routes[]{
        {"recovery", "+84912345678",
         [&] { return code(account + "send-opt-verify-pw", "type=1&" + writtenWith("912345678", ++spelling)); }},
        {"a new sign-up", "+84977991888",
         [&] { return code(newRegister, "type=3&password=x&" + writtenWith("977991888", ++spelling)); }},
        {"an older sign-up", "+84977992888",
         [&] { return code(oldRegister, "type=3&" + writtenWith("977992888", ++spelling)); }},
        {"a new number", "+84977993888",
         [&] { return code(account + "send-opt-verify", writtenWith("977993888", ++spelling), proven(strangers())); }},
        {"a new number in the details", "+84977994888",
         [&] {
             return code(account + "update-info", writtenWith("977994888", ++spelling, false), proven(strangers()));
         }},
        {"a new number for the older views", "+84977995888",
         [&] {
             return code("/api/v1/mobile/update-phone-user-crm", writtenWith("977995888", ++spelling),
                         proven(strangers()));
         }},
        {"a new address", "ann@home.example",
         [&] { return code(account + "send-opt-verify-email", annsAddressIn(++spelling), proven(strangers())); }},
        {"a new address beyond ASCII", "bé@trường.example",
         [&] { return code(account + "send-opt-verify-email", accentedAddressIn(++spelling), proven(strangers())); }},
    };
    // Past the day of the sign-ups' own codes.
    now += 24 * 3600;
    int strangerCount = 0;
    for (const auto& [name, person, ask] : routes) {
        SCOPED_TRACE(name);
        const std::int64_t start = now;
        const int warned = receivedBy(person, "Someone may be asking");
        // In each hour, 100 devices that nobody has seen ask once each, each writing the contact in another way.
        const auto receivedInAnHour = [&] {
            const int before = receivedBy(person);
            for (int i = 0; i < 100; ++i) {
                device = "device-of-a-stranger-" + std::to_string(++strangerCount);
                ask();
            }
            now += 3600;
            return receivedBy(person) - before;
        };
        EXPECT_EQ(receivedInAnHour(), 10);
        EXPECT_EQ(receivedInAnHour(), 10);
        EXPECT_EQ(receivedInAnHour(), 0);
        now = start + 24 * 3600;
        EXPECT_EQ(receivedInAnHour(), 10);
        // The day's one warning is among those messages.
        EXPECT_EQ(receivedBy(person, "Someone may be asking") - warned, 2);
    }

    // Ann's device still gets her codes after those of a day.
    for (int i = 0; i < 100; ++i) {
        device = "device-of-a-stranger-" + std::to_string(++strangerCount);
        code(account + "send-opt-verify-pw", "type=1&" + annsPhone);
    }
    device = anns;
    EXPECT_EQ(verify(annsPhone, askForCode(annsPhone))["code"].asInt(), 200);

    // The warnings of the days before are forgotten.
    SQLite::Database stored(folder.path() + "data/accounts.sqlite");
    EXPECT_EQ(
        stored.execAndGet(fmt::format("SELECT count(*) FROM warnings WHERE warned_at <= {}", now - 24 * 3600)).getInt(),
        0);
}

TEST_F(ServerTest, EveryMessageGoesToTheNumbersInternationalFormWhicheverDiallingCodeWasChosenBesideIt) {
    // Made-up devices ask for sign-up codes for one written number beside every dialling code there is.
    int asks = 0;
    for (int diallingCode = 1; diallingCode <= 999; ++diallingCode) {
        for (int i = 0; i < 2; ++i) {
            device = "device-of-a-stranger-" + std::to_string(++asks);
            code(newRegister, fmt::format("type=3&password=x&phone=0977999888&country_code={}", diallingCode));
        }
    }
    std::map<std::string, int> recipients;
    const std::string outbox = contentsOf(server->outboxFile());
    static const std::regex to("To: ([^\n]*)\n");
    for (auto at = std::sregex_iterator(outbox.begin(), outbox.end(), to); at != std::sregex_iterator(); ++at) {
        ++recipients[(*at)[1]];
    }
    EXPECT_EQ(recipients.count("0977999888"), 0u);
    // Two codes, and the warning that the second was asked for on another device.
    EXPECT_EQ(recipients["+84977999888"], 3);
    for (const auto& [recipient, received] : recipients) {
        EXPECT_TRUE(recipient.starts_with('+') && recipient.ends_with("977999888")) << recipient;
        EXPECT_LE(received, 10) << recipient;
    }
    // The digits fit a few countries' numbers only.
    EXPECT_LT(recipients.size(), 100u);
    const Value refused = post(newRegister, "type=3&password=x&phone=0977123456&country_code=%2B1");
    EXPECT_EQ(refused["code"].asInt(), 400);
    EXPECT_THAT(refused["message"].asString(), testing::HasSubstr("check its digits and its country"));
}

TEST_F(ServerTest, AnotherCountrysNumberEndingInTheSameDigitsSpendsNothingOfTheOwnersAndTheOwnIsWarnedAtItsOwnNumber) {
    registerWith(annsPhone);
    askForCode(annsPhone);
    const std::string ann = "+84912345678";
    EXPECT_EQ(receivedBy(ann, "Someone may be asking"), 0);

    // Strangers spend the day of a number that ends in the same seven digits as Ann's.
    for (int i = 0; i < 30; ++i) {
        if (i == 15) now += 3600;
        device = "device-of-a-stranger-" + std::to_string(i);
        code(newRegister, "type=3&password=x&phone=%2B12022345678");
    }
    EXPECT_EQ(receivedBy("+12022345678"), 20);
    EXPECT_EQ(receivedBy(ann), 2);

    // Ann's new tablet still gets its code; and strangers writing her number in other ways warn her at the number that
    // she stored, once.
    device = "device-of-anns-new-tablet";
    EXPECT_EQ(code(account + "send-opt-verify-pw", "type=1&phone=%2B84%20912%20345%20678"), 200);
    for (int i = 0; i < 5; ++i) {
        device = "device-of-another-stranger-" + std::to_string(i);
        EXPECT_EQ(code(account + "send-opt-verify-pw", "type=1&" + writtenWith("912345678", i)), 200);
    }
    EXPECT_EQ(receivedBy(ann, "Someone may be asking"), 1);
    EXPECT_THAT(contentsOf(server->outboxFile()), testing::HasSubstr("To: +84912345678\nSomeone may be asking"));
}

TEST_F(ServerTest, TheBookletGoesOnlyToAnAddressThatTheAccountHasProvenAndAFewTimesADay) {
    const std::string ann = registerWith(annsPhone);
    const std::string email = "email=ann%40home.example";
    ASSERT_EQ(code(account + "send-opt-verify-email", email, ann), 200);
    ASSERT_EQ(code(account + "verify-opt-for-email", email + "&code=" + lastCode(), ann), 200);
    device = "device-of-a-guest";
    const std::string guest = post(oldRegister, "type=4")["data"]["access_token"].asString();
    ASSERT_EQ(code(account + "update-info", "email=carol%40mail.example", guest), 200);
    const auto booklets = [&] { return inOutbox("Six math games"); };

    // A guest's address is stored as it came, and another's is not the account's: nothing goes to them.
    const std::tuple<std::string, std::string, std::string> waiting[]{
        {"device-of-a-guest", guest, "email=carol%40mail.example"},
        {"device-of-ann", ann, "email=carol%40mail.example"},
        {"device-of-a-guest", guest, email}};
    for (const auto& [on, token, address] : waiting) {
        device = on;
        EXPECT_EQ(code(account + "send-ebook-via-email", address, token), 200);
    }
    EXPECT_EQ(booklets(), 0);

    // Once the guest proves an address of its own, the booklet that it asked for there goes.
    const std::string own = "email=guest%40home.example";
    EXPECT_EQ(code(account + "send-ebook-via-email", own, guest), 200);
    EXPECT_EQ(booklets(), 0);
    ASSERT_EQ(code(account + "send-opt-verify-email", own, guest), 200);
    ASSERT_EQ(code(account + "verify-opt-for-email", own + "&code=" + lastCode(), guest), 200);
    EXPECT_EQ(booklets(), 1);

    device = "device-of-ann";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(code(account + "send-ebook-via-email", "email=Ann%40Home.example", ann), 200);
    EXPECT_EQ(code(account + "send-ebook-via-email", email, ann), 429);
    EXPECT_EQ(booklets(), 4);
    now += 24 * 3600;
    EXPECT_EQ(code(account + "send-ebook-via-email", email, ann), 200);
    EXPECT_EQ(booklets(), 5);
}

TEST_F(ServerTest, AnAddressGetsThreeBookletsADayWhicheverAccountsProveIt) {
    const std::string ann = registerWith(annsPhone);
    const auto prove = [&](const std::string& address, const std::string& token) {
        ASSERT_EQ(code(account + "send-opt-verify-email", address, token), 200);
        ASSERT_EQ(code(account + "verify-opt-for-email", address + "&code=" + lastCode(), token), 200);
    };
    const std::string home = "email=ann%40home.example";
    prove(home, ann);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(code(account + "send-ebook-via-email", home, ann), 200);

    // Ann moves to another address, and Bob proves the first for his account, asking for the booklet before and after.
    prove("email=ann%40work.example", ann);
    device = "device-of-bob";
    const std::string bob = registerWith(bobsPhone);
    EXPECT_EQ(code(account + "send-ebook-via-email", home, bob), 200);
    prove(home, bob);
    EXPECT_EQ(code(account + "send-ebook-via-email", "email=Ann%40Home.example", bob), 429);
    EXPECT_EQ(receivedBy("ann@home.example", "Six math games"), 3);
    now += 24 * 3600;
    EXPECT_EQ(code(account + "send-ebook-via-email", home, bob), 200);
    EXPECT_EQ(receivedBy("ann@home.example", "Six math games"), 4);
}

TEST_F(ServerTest, AStrangersWrongTriesLeaveTheOwnerAWayInFromADeviceThatIsSignedIn) {
    registerWith(annsPhone);
    const auto ask = [&] { return code(account + "send-opt-verify-pw", "type=1&" + annsPhone); };
    device = "device-of-anns-laptop";
    const std::string laptop = signInAsAnn();
    device = "device-of-a-stranger";
    const std::string strangers = registerWith(bobsPhone);
    mistypeTenCodes(annsPhone);
    EXPECT_THAT(contentsOf(server->outboxFile()), testing::HasSubstr("still signed in to your account"));

    // Ann's new computer waits, and so does the stranger, signed in or not.
    device = "device-of-anns-new-computer";
    EXPECT_EQ(ask(), 429);
    device = "device-of-a-stranger";
    EXPECT_EQ(code(account + "send-opt-verify-pw", "type=1&" + annsPhone, strangers), 429);

    // Her laptop, signed in with the password but never sent a code, gets one and sets a new password with it.
    device = "device-of-anns-laptop";
    const std::string right = askForCode(annsPhone, laptop);
    const std::string ticket = verify(annsPhone, right, laptop)["data"]["token_to_change_pw"].asString();
    EXPECT_EQ(code("/api/v2/mobile/account/change-pw", "password=second-secret&token_to_change_pw=" + ticket, laptop),
              200);
    device = "device-of-anns-new-computer";
    EXPECT_EQ(login("type=3&phone=%2B84912345678&password=second-secret"), 200);
}

TEST_F(ServerTest, ASessionIsProofOnlyForTheDeviceThatSignedInGuessesNoMoreThanTheNumberAndEndsWithThePassword) {
    registerWith(annsPhone);
    const std::string anns = device;
    const auto ask = [&](const std::string& token) {
        return code(account + "send-opt-verify-pw", "type=1&" + annsPhone, token);
    };
    device = "device-of-anns-laptop";
    const std::string laptop = signInAsAnn();

    // A stranger's wrong tries hold the number's codes back.
    device = "device-of-a-stranger";
    mistypeTenCodes(annsPhone);

    // Whoever holds the laptop's token makes up devices with secrets of their own, and the laptop guesses too: only
    // the laptop is let through, as far as the number's own ten wrong tries.
    int judged = 0;
    for (int i = 0; i <= 50; ++i) {
        device = i == 50 ? "device-of-anns-laptop" : "device-of-a-token-thief-" + std::to_string(i);
        for (int round = 0; round < 3 && ask(laptop) == 200; ++round) {
            const std::string wrong = wrongFor(lastCode());
            for (int k = 0; k < 5 && verify(annsPhone, wrong, laptop)["code"].asInt() == 403; ++k) ++judged;
        }
    }
    EXPECT_EQ(judged, 10);

    // The laptop's own hold passes while the number's lasts; then the password changes on Ann's phone, which proved the
    // number with its code, and the laptop's session and its proof are gone.
    now += 120;
    device = "device-of-anns-laptop";
    EXPECT_EQ(ask(laptop), 200);
    device = anns;
    const std::string ticket = verify(annsPhone, askForCode(annsPhone))["data"]["token_to_change_pw"].asString();
    EXPECT_EQ(code("/api/v2/mobile/account/change-pw", "password=second-secret&token_to_change_pw=" + ticket), 200);
    for (int i = 0; i <= 50; ++i) {
        device = i == 50 ? "device-of-anns-laptop" : "device-of-a-token-thief-" + std::to_string(i);
        EXPECT_EQ(ask(laptop), 429) << device;
    }
}

TEST_F(ServerTest, ARecoveryTicketChangesThePasswordOnlyOnTheDeviceThatGaveBackItsCode) {
    registerWith(annsPhone);
    device = "device-of-anns-new-computer";
    const std::string ticket =
        "&token_to_change_pw=" + verify(annsPhone, askForCode(annsPhone))["data"]["token_to_change_pw"].asString();
    const std::string anns = secret;
    const std::pair<const char*, const char*> others[]{
        {"device-of-anns-new-computer", "secret-of-a-stranger-0123456789abcdef"},
        {"device-of-anns-new-computer", ""},
        {"device-of-a-stranger", anns.c_str()},
    };
    for (const auto& [id, other] : others) {
        device = id;
        secret = other;
        EXPECT_EQ(code("/api/v2/mobile/account/change-pw", "password=a-strangers" + ticket), 403) << id << ' ' << other;
    }
    device = "device-of-anns-new-computer";
    secret = anns;
    EXPECT_EQ(code("/api/v2/mobile/account/change-pw", "password=second-secret" + ticket), 200);
    EXPECT_EQ(login("type=3&phone=%2B84912345678&password=second-secret"), 200);
    EXPECT_EQ(login("type=3&phone=%2B84912345678&password=a-strangers"), 403);
}

TEST_F(ServerTest, APasswordChangeEndsTheTicketsAndCodesThatOtherDevicesHold) {
    const std::string tablet = registerWith(annsPhone);
    const std::string tablets = device;
    device = "device-of-anns-laptop";
    const std::string laptop = signInAsAnn();
    // The laptop, signed in, gets its codes at once: one given back for a ticket, and one still held. So does the
    // tablet.
    const std::string ticket =
        "&token_to_change_pw=" +
        verify(annsPhone, askForCode(annsPhone, laptop), laptop)["data"]["token_to_change_pw"].asString();
    const std::string laptopsCode = askForCode(annsPhone, laptop);
    device = tablets;
    const std::string tabletsCode = askForCode(annsPhone, tablet);

    // The password changes on the tablet, which signs the laptop out.
    ASSERT_EQ(code(account + "confirm-pw", "old_password=first-secret&new_password=tablets-own", tablet), 200);
    device = "device-of-anns-laptop";
    EXPECT_EQ(get(loadUpdate, laptop)["code"].asInt(), 401);
    EXPECT_EQ(code("/api/v2/mobile/account/change-pw", "password=laptops-own" + ticket), 403);
    EXPECT_EQ(verify(annsPhone, laptopsCode)["code"].asInt(), 403);
    // Nor does the laptop count as proven again: it waits as a stranger's device does.
    device = "device-of-a-stranger";
    mistypeTenCodes(annsPhone);
    device = "device-of-anns-laptop";
    EXPECT_EQ(code(account + "send-opt-verify-pw", "type=1&" + annsPhone), 429);
    EXPECT_EQ(login("type=3&phone=%2B84912345678&password=laptops-own"), 403);

    // The tablet's own code still serves it.
    device = tablets;
    EXPECT_EQ(get(loadUpdate, tablet)["code"].asInt(), 200);
    const std::string own =
        "&token_to_change_pw=" + verify(annsPhone, tabletsCode, tablet)["data"]["token_to_change_pw"].asString();
    EXPECT_EQ(code("/api/v2/mobile/account/change-pw", "password=third-secret" + own), 200);
    EXPECT_EQ(login("type=3&phone=%2B84912345678&password=third-secret"), 200);
}

TEST_F(ServerTest, OneTokenOnMadeUpDevicesOpensNoSessionOfItsAccountByAnyRouteAndGuessesNothing) {
    // Ann signs in by her number, Eve by her address alone, each also on a laptop whose token is then stolen.
    registerWith(annsPhone);
    const std::string eves = "email=eve%40home.example";
    device = "device-of-eve";
    ASSERT_EQ(code(newRegister, "type=2&password=first-secret&" + eves), 302);
    ASSERT_EQ(verify(eves, lastCode())["code"].asInt(), 306);
    ASSERT_EQ(code(newRegister, "type=2&password=first-secret&" + eves), 200);
    const auto signInOn = [&](const std::string& laptop, const std::string& form) {
        device = laptop;
        return post("/api/v4/mobile/authen/login", form + "&password=first-secret")["data"];
    };
    const Value ann = signInOn("laptop-of-ann", "type=3&" + annsPhone);
    const Value eve = signInOn("laptop-of-eve", "type=2&" + eves);

    // Strangers' wrong tries hold both contacts' codes back.
    device = "device-of-a-stranger";
    mistypeTenCodes(annsPhone);
    mistypeTenCodes(eves);

    // Each made-up device takes every route that gives a token, with the stolen one, and asks for the contact's
    // recovery codes with whatever it got: Eve's thief first gives the account a number of the thief's own.
    const std::string updatePhone = "/api/v1/mobile/update-phone-user-crm";
    const std::string laptopsSecret = secret;
    int judged = 0;
    for (int i = 0; i < 30; ++i) {
        device = "device-of-a-token-thief-" + std::to_string(i);
        secret = fmt::format("secret-of-a-token-thief-{:02}-0123456789", i);
        const std::string thiefsPhone = fmt::format("phone=%2B849{:08}", i + 1);
        for (const auto& [stolen, contact] : {std::pair{ann, annsPhone}, std::pair{eve, eves}}) {
            const std::string token = stolen["access_token"].asString();
            const bool isEve = contact == eves;
            const std::string asTyped = (isEve ? "type=2&" : "type=3&") + contact;
            if (isEve) {
                EXPECT_EQ(code(account + "send-opt-verify", thiefsPhone, token), 401);
            }
            const std::pair<std::string, std::string> routes[]{
                {account + "verify-opt", "code=" + (isEve ? lastCode() : "0000")},
                {updatePhone, (isEve ? thiefsPhone : contact) + "&type=5&is_web=1"},
                {"/api/v4/mobile/authen/login", "type=4"},
                {"/api/v4/mobile/authen/login", asTyped + "&password=first-guess"},
                {"/user/api/v1/account/authen/login", asTyped + "&password=first-guess"},
                {oldRegister, asTyped},
                {newRegister, asTyped + "&password=first-guess"},
                {newRegister, "type=4"},
            };
            std::set<std::string> tokens{token};
            for (const auto& [path, form] : routes) {
                const Value data = post(path, form, token)["data"];
                const std::string given = data["access_token"].asString() + data["token"].asString();
                if (given.empty()) continue;
                // A session of the account is only ever the laptop's own.
                if (data["user_id"].asInt() == stolen["user_id"].asInt()) {
                    EXPECT_EQ(given, token) << path;
                }
                tokens.insert(given);
            }
            for (const std::string& held : tokens) {
                if (code(account + "send-opt-verify-pw", "type=1&" + contact, held) != 200) continue;
                const std::string wrong = wrongFor(lastCode());
                for (int k = 0; k < 5 && verify(contact, wrong, held)["code"].asInt() == 403; ++k) ++judged;
            }
        }
    }
    EXPECT_EQ(judged, 0);
    EXPECT_LE(receivedBy("+84912345678"), 20);
    EXPECT_LE(receivedBy("eve@home.example"), 20);

    // The laptops themselves still get their codes.
    secret = laptopsSecret;
    device = "laptop-of-ann";
    EXPECT_EQ(code(account + "send-opt-verify-pw", "type=1&" + annsPhone, ann["access_token"].asString()), 200);
    device = "laptop-of-eve";
    EXPECT_EQ(code(account + "send-opt-verify-pw", "type=1&" + eves, eve["access_token"].asString()), 200);
}

TEST_F(ServerTest, ASessionAloneGivesItsAccountNoNumberOrAddressButOneThatHasJustProvenTheAccountDoes) {
    // Eve's account is known by her address alone; her laptop signs in, and its token is stolen.
    const std::string eves = "email=eve%40home.example";
    device = "device-of-eve";
    ASSERT_EQ(code(newRegister, "type=2&password=first-secret&" + eves), 302);
    ASSERT_EQ(verify(eves, lastCode())["code"].asInt(), 306);
    ASSERT_EQ(code(newRegister, "type=2&password=first-secret&" + eves), 200);
    const auto signInAsEve = [&] {
        return post("/api/v4/mobile/authen/login", "type=2&" + eves + "&password=first-secret")["data"];
    };
    device = "laptop-of-eve";
    const std::string laptop = signInAsEve()["access_token"].asString();
    const std::string laptopsSecret = secret;

    // Every route that gives the account a contact, with the thief's own number or address: at once on a made-up
    // device, where the token is no session at all, then a quarter of an hour later on the laptop's own id and secret
    // too, where the session has no proof.
    const std::string thiefsPhone = "phone=%2B84987654321", thiefsAddress = "email=thief%40mail.example";
    const auto tryEveryRoute = [&](const char* when) {
        SCOPED_TRACE(when);
        const bool isElsewhere = device != "laptop-of-eve";
        const std::pair<std::string, std::string> routes[]{
            {account + "update-info", thiefsPhone},
            {"/api/v2/mobile/account/update-info", thiefsAddress},
            {"/api/v1/mobile/update-phone-user-crm", thiefsPhone + "&type=5&is_web=1"},
            {account + "send-opt-verify", thiefsPhone},
            {account + "send-opt-verify-email", "type=2&" + thiefsAddress},
        };
        for (const auto& [path, form] : routes) EXPECT_EQ(code(path, form, laptop), isElsewhere ? 401 : 308) << path;
        // The booklet's prompt only waits for the address to be proven, which no code can now do.
        EXPECT_EQ(code(account + "send-ebook-via-email", thiefsAddress, laptop), isElsewhere ? 401 : 200);
        EXPECT_EQ(code(account + "verify-opt", "code=0000", laptop), isElsewhere ? 401 : 403);
        EXPECT_EQ(code(account + "verify-opt-for-email", thiefsAddress + "&code=0000", laptop), 403);
        EXPECT_EQ(code(account + "send-opt-verify-pw", "type=1&" + thiefsPhone, laptop), 404);
        EXPECT_EQ(receivedBy("+84987654321") + receivedBy("thief@mail.example"), 0);
    };
    device = "device-of-a-token-thief";
    secret = "secret-of-a-token-thief-0123456789abcdef";
    tryEveryRoute("on a made-up device");
    now += server::Accounts::kProofSeconds;
    device = "laptop-of-eve";
    secret = laptopsSecret;
    tryEveryRoute("on the laptop, later");
    EXPECT_EQ(code(account + "confirm-pw", "old_password=first-guess", laptop), 403);
    tryEveryRoute("after a wrong password");
    EXPECT_EQ(login("type=2&" + eves + "&password=first-secret"), 200);
    EXPECT_EQ(get(loadUpdate, laptop)["data"]["userInfo"]["phone"].asString(), "");

    // What proves the account: the password again, a code sent to its own address, or a sign-in on this device.
    const std::string number = "phone=%2B84911111111";
    const std::pair<const char*, std::function<std::string()>> proofs[]{
        {"the password", [&] { return proven(laptop); }},
        {"the address's code",
         [&] {
             EXPECT_EQ(code(account + "send-opt-verify-pw", "type=2&" + eves, laptop), 200);
             EXPECT_EQ(code(account + "verify-opt-for-email", eves + "&code=" + lastCode(), laptop), 200);
             return laptop;
         }},
        {"a sign-in", [&] { return signInAsEve()["access_token"].asString(); }},
    };
    for (const auto& [proof, prove] : proofs) {
        SCOPED_TRACE(proof);
        now += server::Accounts::kProofSeconds;
        const std::string token = prove();
        EXPECT_EQ(code(account + "send-opt-verify", number, token), 200);
        EXPECT_EQ(code(account + "verify-opt", "code=" + lastCode(), token), 200);
        EXPECT_EQ(get(loadUpdate, token)["data"]["userInfo"]["phone"].asString(), "+84911111111");
        EXPECT_EQ(code(account + "update-info", "phone=%2B84922222222", token), 302);
        EXPECT_EQ(verify("phone=%2B84922222222", lastCode(), token)["code"].asInt(), 200);
        // The proof lasts its quarter of an hour.
        now += server::Accounts::kProofSeconds;
        EXPECT_EQ(code(account + "update-info", number, token), 308);
        EXPECT_EQ(get(loadUpdate, token)["data"]["userInfo"]["phone"].asString(), "+84922222222");
    }

    // A sign-in proves the account for the device that signed in alone.
    now += server::Accounts::kProofSeconds;
    const std::string fresh = signInAsEve()["access_token"].asString();
    device = "device-of-a-token-thief";
    secret = "secret-of-a-token-thief-0123456789abcdef";
    EXPECT_EQ(code(account + "send-opt-verify", thiefsPhone, fresh), 401);

    // A guest's contacts are no identity, so it needs no proof; the code that makes it an account proves that account.
    device = "device-of-a-guest";
    secret = "secret-of-a-guest-0123456789abcdef";
    const Value guestsSession = post(oldRegister, "type=4")["data"];
    const std::string guest = guestsSession["access_token"].asString();
    now += server::Accounts::kProofSeconds;
    EXPECT_EQ(code(account + "update-info", "phone=%2B84933333333&email=guest%40home.example", guest), 200);
    // But only on its own device: the guest's token elsewhere would make the guest and its children the holder's.
    const std::string guestsSecret = secret;
    device = "device-of-a-token-thief";
    secret = "secret-of-a-token-thief-0123456789abcdef";
    for (const auto& [path, form] : {std::pair{account + "send-opt-verify", "phone=%2B84987654321"},
                                     {account + "send-opt-verify-email", "type=2&email=thief%40mail.example"},
                                     {account + "confirm-pw", "new_password=a-holders-own"}}) {
        EXPECT_EQ(code(path, form, guest), 401) << path;
    }
    EXPECT_EQ(receivedBy("+84987654321") + receivedBy("thief@mail.example"), 0);
    // Nor does a sign-up with its token make it the holder's, by either version of the route, even with the holder's
    // own address confirmed by its code: the holder gets an account of its own, with nothing of the guest's.
    const std::string thiefsSignUp = "type=2&is_upgrade=true&email=thief%40mail.example";
    EXPECT_EQ(code(oldRegister, thiefsSignUp, guest), 302);
    EXPECT_EQ(code(account + "verify-opt-for-email", "email=thief%40mail.example&code=" + lastCode()), 306);
    for (const std::string& path : {newRegister, oldRegister}) {
        const Value signedUp = post(path, thiefsSignUp + "&password=a-holders-own", guest)["data"];
        EXPECT_GT(signedUp["user_id"].asInt(), 0) << path;
        EXPECT_NE(signedUp["user_id"], guestsSession["user_id"]) << path;
    }
    device = "device-of-a-guest";
    secret = guestsSecret;
    EXPECT_FALSE(get(loadUpdate, guest)["data"]["userInfo"]["is_verify"].asBool());
    EXPECT_EQ(get(loadUpdate, guest)["code"].asInt(), 200);
    EXPECT_EQ(code(account + "send-opt-verify", "phone=%2B84944444444", guest), 200);
    EXPECT_EQ(code(account + "verify-opt", "code=" + lastCode(), guest), 200);
    EXPECT_EQ(code(account + "send-opt-verify-email", "type=2&email=guest%40home.example", guest), 200);

    // Its first password would be a way in too, so later it takes a proof as well.
    now += server::Accounts::kProofSeconds;
    for (const auto& [path, form] : {std::pair{account + "confirm-pw", "new_password=a-holders-own"},
                                     {account + "change-pw", "password=a-holders-own"},
                                     {"/api/v1/mobile/change-pw-user-crm", "password=a-holders-own"}}) {
        EXPECT_EQ(code(path, form, guest), 308) << path;
    }
    EXPECT_EQ(login("type=3&phone=%2B84944444444&password=a-holders-own"), 403);
    EXPECT_EQ(code(account + "send-opt-verify-pw", "type=1&phone=%2B84944444444", guest), 200);
    EXPECT_EQ(verify("phone=%2B84944444444", lastCode(), guest)["code"].asInt(), 200);
    EXPECT_EQ(code(account + "confirm-pw", "new_password=the-guests-own", guest), 200);
    EXPECT_EQ(login("type=3&phone=%2B84944444444&password=the-guests-own"), 200);
}

TEST_F(ServerTest, WrongTriesOnOneDeviceHoldTheCodesBackAndTellTheOwner) {
    // The device signed up with the number, and its own wrong tries hold it back too.
    registerWith(annsPhone);
    for (int i = 0; i < 2; ++i) {
        askForCode(annsPhone);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(verify(annsPhone, "x")["code"].asInt(), 403);
    }
    EXPECT_THAT(contentsOf(server->outboxFile()), testing::HasSubstr("Someone may be asking for codes"));
    EXPECT_EQ(code(account + "send-opt-verify-pw", "type=1&" + annsPhone), 429);
    now += 60;
    EXPECT_EQ(verify(annsPhone, askForCode(annsPhone))["code"].asInt(), 200);
}

TEST_F(ServerTest, ADeviceThatProvedTheNumberKeepsItsWayInWhileAStrangersWrongTriesHoldTheCodesBack) {
    registerWith(annsPhone);
    const std::string anns = device, annsSecret = secret;
    const auto ask = [&] { return code(account + "send-opt-verify-pw", "type=1&" + annsPhone); };

    // Ann mistypes nine codes, then gives one right, and the count of her device starts again.
    std::string right = askForCode(annsPhone);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(verify(annsPhone, wrongFor(right))["code"].asInt(), 403);
    right = askForCode(annsPhone);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(verify(annsPhone, wrongFor(right))["code"].asInt(), 403);
    EXPECT_EQ(verify(annsPhone, right)["code"].asInt(), 200);

    // A stranger's wrong try, the number's tenth, then holds its codes back for a minute.
    device = "device-of-a-stranger";
    const std::string strangers = wrongFor(askForCode(annsPhone));
    EXPECT_EQ(verify(annsPhone, strangers)["code"].asInt(), 403);
    EXPECT_EQ(verify(annsPhone, strangers)["code"].asInt(), 429);
    EXPECT_EQ(ask(), 429);

    // Ann's device still gets a code, mistypes it once and changes the password with it, within its five an hour.
    device = anns;
    right = askForCode(annsPhone);
    EXPECT_EQ(verify(annsPhone, wrongFor(right))["code"].asInt(), 403);
    const std::string ticket = verify(annsPhone, right)["data"]["token_to_change_pw"].asString();
    EXPECT_EQ(code("/api/v2/mobile/account/change-pw", "password=second-secret&token_to_change_pw=" + ticket), 200);
    EXPECT_EQ(login("type=3&phone=%2B84912345678&password=second-secret"), 200);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ask(), 200) << i;
    EXPECT_EQ(ask(), 429);

    // Any other device waits: a new one of Ann's, and her device's id without its secret or with another.
    const std::pair<std::string, std::string> others[]{
        {"device-of-anns-new-tablet", annsSecret}, {anns, ""}, {anns, "secret-of-a-stranger-0123456789abcdef"}};
    for (const auto& [id, other] : others) {
        device = id;
        secret = other;
        EXPECT_EQ(ask(), 429) << id << ' ' << other;
    }

    // Ann's wrong try counted for the number as well: the stranger's hold has grown past its minute.
    device = "device-of-a-stranger";
    secret = annsSecret;
    now += 60;
    EXPECT_EQ(ask(), 429);
}

TEST_F(ServerTest, ADeviceHasProvenANumberOnlyForTheAccountThatItsCodeWasFor) {
    // Ann signs up with the number and moves to another one; Dan then signs up with the first on his device.
    const std::string ann = registerWith(annsPhone);
    const std::string anns = device;
    const std::string annsNew = "phone=0977777777&country_code=%2B84";
    ASSERT_EQ(code(account + "send-opt-verify", annsNew, ann), 200);
    ASSERT_EQ(verify(annsNew, lastCode(), ann)["code"].asInt(), 200);
    device = "device-of-dan";
    ASSERT_NE(registerWith(annsPhone), "");

    device = "device-of-a-stranger";
    mistypeTenCodes(annsPhone);
    device = anns;
    EXPECT_EQ(code(account + "send-opt-verify-pw", "type=1&" + annsPhone), 429);
    device = "device-of-dan";
    EXPECT_EQ(verify(annsPhone, askForCode(annsPhone))["code"].asInt(), 200);
}

TEST_F(ServerTest, ACodeThatOneAccountAskedForIsRefusedWhenAnotherGivesItBack) {
    const std::string ann = registerWith(annsPhone), bob = registerWith(bobsPhone);
    const std::string number = "phone=0944444444&country_code=%2B84";
    ASSERT_EQ(code(account + "send-opt-verify", number, bob), 200);
    EXPECT_EQ(verify(number, lastCode(), ann)["code"].asInt(), 403);
    EXPECT_EQ(login("type=3&phone=%2B84944444444&password=first-secret"), 403);
    EXPECT_EQ(get(loadUpdate, ann)["data"]["userInfo"]["phone"].asString(), "0912345678");
}

TEST_F(ServerTest, APasswordChangesOnlyWithTheOldOneOrAVerifiedCode) {
    const std::string token = registerWith(annsPhone);
    const std::string change = "/api/v2/mobile/account/change-pw";
    const std::string wanted = annsPhone + "&password=stolen&new_password=stolen";
    for (const std::string& path :
         {account + "change-pw", account + "confirm-pw", change, std::string("/api/v3/mobile/authen/change-pw"),
          std::string("/api/v1/mobile/change-pw-user-crm")}) {
        EXPECT_EQ(code(path, wanted, token), 403) << path;
        EXPECT_NE(code(path, wanted), 200) << path;
    }
    EXPECT_EQ(code(account + "confirm-pw", "old_password=first-secret&new_password=", token), 200);
    EXPECT_EQ(code(account + "confirm-pw", "old_password=first-secret&new_password=second", token), 200);
    EXPECT_EQ(get(loadUpdate, token)["code"].asInt(), 200);

    const std::string ticket =
        "&token_to_change_pw=" + verify(annsPhone, askForCode(annsPhone))["data"]["token_to_change_pw"].asString();
    EXPECT_EQ(code(change, "password=abc" + ticket), 400);
    EXPECT_EQ(code(change, "password=third" + ticket), 200);
    EXPECT_EQ(code(change, "password=fourth" + ticket), 403);
    EXPECT_EQ(login("type=3&phone=%2B84912345678&password=third"), 200);
    EXPECT_EQ(get(loadUpdate, token)["code"].asInt(), 401);
}

TEST_F(ServerTest, APasswordWithoutTheOldOneSpendsAProofShownSinceTheSignInOnceAndARefusedCallKeepsIt) {
    const std::string ann = registerWith(annsPhone);
    std::string password = "first-secret";
    const std::pair<const char*, std::function<void()>> proofs[]{
        {"the password", [&] { ASSERT_EQ(code(account + "confirm-pw", "old_password=" + password, ann), 200); }},
        {"the number's code",
         [&] { ASSERT_EQ(verify(annsPhone, askForCode(annsPhone, ann), ann)["code"].asInt(), 200); }},
    };
    int changes = 0;
    for (const std::string& path : {account + "change-pw", std::string("/api/v3/mobile/authen/change-pw"),
                                    std::string("/api/v1/mobile/change-pw-user-crm")}) {
        for (const auto& [proof, prove] : proofs) {
            SCOPED_TRACE(path + " after " + proof);
            // The sign-up's own quarter of an hour is no such proof.
            EXPECT_EQ(code(path, "password=a-sessions-own", ann), 403);
            prove();
            EXPECT_EQ(code(path, "password=abc", ann), 400);
            EXPECT_EQ(code(path, "password=a-sessions-own&" + bobsPhone, ann), 403);
            password = fmt::format("password-{}", ++changes);
            EXPECT_EQ(code(path, "password=" + password, ann), 200);
            EXPECT_EQ(code(path, "password=a-sessions-own", ann), 403);
            EXPECT_EQ(login("type=3&phone=%2B84912345678&password=" + password), 200);
        }
    }
}

TEST_F(ServerTest, NewContactsBecomeTheAccountsWithTheirCodeAndEmptyOnesEraseNothing) {
    const std::string ann = registerWith(annsPhone), bob = registerWith(bobsPhone);
    const std::string email = "type=2&email=ann%40home.example";
    EXPECT_EQ(code(account + "send-opt-verify-email", email, ann), 200);
    EXPECT_EQ(code("/api/v2/mobile/account/verify-opt-for-email", email + "&code=" + lastCode(), ann), 200);
    EXPECT_EQ(code(account + "send-opt-verify-email", email, bob), 409);
    EXPECT_EQ(code(account + "update-info", "phone=%2B84912345678", bob), 316);

    // The number is Ann's once its code comes back, and the name that came with it is stored meanwhile.
    EXPECT_EQ(code("/api/v2/mobile/account/update-info", "user_name=Annie&phone=%2B84987654321", ann), 302);
    EXPECT_EQ(login("type=3&phone=%2B84987654321&password=first-secret"), 403);
    EXPECT_EQ(get(loadUpdate, ann)["data"]["userInfo"]["name"].asString(), "Annie");
    EXPECT_EQ(verify("phone=%2B84987654321", lastCode(), ann)["code"].asInt(), 200);
    EXPECT_EQ(code(account + "update-info", "phone=&email=&user_name=Ann&address=", ann), 200);
    EXPECT_EQ(code(account + "update-info", "phone=%2B84987654321&email=Ann%40Home.example", ann), 200);
    EXPECT_EQ(login(email + "&password=first-secret"), 200);
    EXPECT_EQ(login("type=3&phone=%2B84987654321&password=first-secret"), 200);
    EXPECT_EQ(login("type=3&phone=%2B84912345678&password=first-secret"), 403);

    EXPECT_EQ(code(account + "send-opt-verify", "phone=%2B84955555555", bob), 200);
    EXPECT_EQ(code(account + "verify-opt", "code=" + lastCode(), ann), 403);
    EXPECT_TRUE(post(account + "verify-opt", "code=" + lastCode(), bob)["data"].has("access_token"));
    EXPECT_EQ(login("type=3&phone=%2B84955555555&password=first-secret"), 200);
}

TEST_F(ServerTest, AnotherOnesAddressOrNumberIsClaimedOnlyWithTheCodeSentToIt) {
    const std::string ann = registerWith(annsPhone);
    const std::string carol = "email=carol%40mail.example", dave = "phone=%2B84933333333";
    const std::string updatePhone = "/api/v1/mobile/update-phone-user-crm";
    const std::pair<std::string, std::string> claims[]{{account + "update-info", carol},
                                                       {"/api/v2/mobile/account/update-info", carol},
                                                       {account + "update-info", dave},
                                                       {"/api/v2/mobile/account/update-info", dave},
                                                       {updatePhone, dave + "&type=5&is_web=1"}};
    for (const auto& [path, contact] : claims) EXPECT_EQ(code(path, contact, ann), 302) << path << " " << contact;
    EXPECT_THAT(contentsOf(server->outboxFile()), testing::HasSubstr("carol@mail.example"));
    EXPECT_THAT(contentsOf(server->outboxFile()), testing::HasSubstr("+84933333333"));
    EXPECT_EQ(login("type=2&" + carol + "&password=first-secret"), 403);
    EXPECT_EQ(login("type=3&" + dave + "&password=first-secret"), 403);
    EXPECT_EQ(get(loadUpdate, ann)["data"]["userInfo"]["email"].asString(), "");

    // Their owners may still sign up with them, and a wrong code takes nothing.
    EXPECT_EQ(code(newRegister, "type=2&password=carols-own&" + carol), 302);
    EXPECT_EQ(code(account + "verify-opt-for-email", carol + "&code=" + (lastCode() == "0000" ? "1111" : "0000"), ann),
              403);

    EXPECT_EQ(code(updatePhone, dave + "&type=5&is_web=1", ann), 302);
    EXPECT_EQ(post(account + "verify-opt", "code=" + lastCode(), ann)["code"].asInt(), 200);
    const Value linked = post(updatePhone, dave + "&type=5&is_web=1", ann)["data"];
    EXPECT_FALSE(linked["token"].asString().empty());
    EXPECT_EQ(login("type=3&" + dave + "&password=first-secret"), 200);
}

TEST_F(ServerTest, TheStoredDigitsWithAnotherDiallingCodeAreAnotherNumberThatMovesOnlyWithItsCode) {
    const std::string ann = registerWith(annsPhone);
    const std::string updatePhone = "/api/v1/mobile/update-phone-user-crm";
    const auto signsIn = [&](const std::string& number) {
        return login("type=3&phone=" + number + "&password=first-secret") == 200;
    };
    // The digits as stored beside the chooser's other codes move nothing, as the account stored them: a real one of
    // France waits for its code.
    for (const char* other : {"33", "44", "1"}) {
        const std::string form = std::string("phone=0912345678&country_code=%2B") + other + "&type=5&is_web=1";
        EXPECT_NE(code(updatePhone, form, ann), 200) << other;
        EXPECT_TRUE(signsIn("%2B84912345678")) << other;
    }
    EXPECT_FALSE(signsIn("%2B33912345678"));
    EXPECT_EQ(code("/user/api/v1/account/check-phone-used", "phone=912345678&country_code=%2B33"), 200);
    // The account's own number, however it is written, is kept with no code, and the call goes on with its own session.
    for (const char* own :
         {"phone=0912345678&country_code=%2B84", "phone=912345678&country_code=84", "phone=%2B84%20912%20345%20678"}) {
        EXPECT_EQ(post(updatePhone, std::string(own) + "&type=5&is_web=1", ann)["data"]["token"].asString(), ann)
            << own;
    }

    now += 60;
    EXPECT_EQ(code(updatePhone, "phone=0912345678&country_code=%2B33&type=5&is_web=1", ann), 302);
    EXPECT_EQ(post(account + "verify-opt", "code=" + lastCode(), ann)["data"]["access_token"].asString(), ann);
    EXPECT_TRUE(signsIn("%2B33912345678"));
    EXPECT_FALSE(signsIn("%2B84912345678"));
}

TEST_F(ServerTest, DeletionTakesOnlyTheAccountsOwnCodeAndLeavesNothing) {
    const std::string ann = registerWith(annsPhone);
    registerWith(bobsPhone);
    const httplib::Headers bearer = onTree(ann);
    ASSERT_EQ(client().Put("/tree/users/1/user_info.json", bearer, R"({"name":"Annabel"})", "application/json")->status,
              204);
    addChild(ann, "Mirabelle");

    EXPECT_EQ(code(deactivation, "", ann), 403);
    EXPECT_EQ(verify(bobsPhone, askForCode(bobsPhone, ann), ann)["code"].asInt(), 200);
    EXPECT_EQ(code(deactivation, "", ann), 403);

    // The stored number, written in another way.
    const std::string own = "phone=%2B84%20912%20345%20678";
    EXPECT_EQ(verify(own, askForCode(own, ann), ann)["code"].asInt(), 200);
    EXPECT_EQ(code(deactivation, "", ann), 200);
    EXPECT_EQ(code("/api/v1/mobile/authen/logout", "", ann), 200);
    EXPECT_EQ(login("type=3&phone=%2B84912345678&password=first-secret"), 403);

    server.reset();
    for (const auto& file : fs::directory_iterator(folder.path() + "data")) {
        for (const char* name : {"Annabel", "Mirabelle"}) {
            EXPECT_TRUE(contentsOf(file).find(name) == std::string::npos) << name << " in " << file;
        }
    }
}

TEST_F(ServerTest, BadRequestsAreRefusedAndTheServerGoesOn) {
    const std::string ann = registerWith(annsPhone), bob = registerWith(bobsPhone);
    const std::string mia = addChild(ann, "Mia");
    const std::string huge(3 << 20, 'a');
    const char* form = "application/x-www-form-urlencoded";
    const auto inChunks = [&](size_t, httplib::DataSink& sink) {
        sink.write(huge.data(), huge.size());
        sink.done();
        return true;
    };
    const auto raw = [&](const std::string& path) {
        httplib::Client http = client();
        http.set_url_encode(false);
        return http.Get(path);
    };
    const auto asBob = [&](const std::string& path, const std::string& body) {
        return client().Post(path, {{"token", bob}}, common() + body, form);
    };

    const std::pair<const char*, std::function<httplib::Result()>> cases[]{
        {"another's child changed", [&] { return asBob(account + "update-profile", "name=X&profile_id=" + mia); }},
        {"another's child removed", [&] { return asBob(account + "delete-profile", "profile_id=" + mia); }},
        {"another's tree", [&] { return client().Get("/tree/users/1.json", onTree(bob)); }},
        {"another's account linked",
         [&] {
             return asBob("/api/v1/mobile/link-user-crm-to-account",
                          "old_access_token=" + bob + "&new_access_token=" + ann);
         }},
        {"no token", [&] { return raw(account + "profile-list"); }},
        {"../", [&] { return raw("/archives/../catalogue.json"); }},
        {"encoded ../", [&] { return raw("/archives/%2e%2e%2f%2e%2e%2fdata%2faccounts.sqlite"); }},
        {"an absolute path", [&] { return raw("/archives//etc/passwd"); }},
        {"SQL in an id", [&] { return asBob(account + "delete-profile", "profile_id=1 OR 1=1"); }},
        {"SQL in an address",
         [&] { return asBob("/api/v4/mobile/authen/login", "type=2&password=first-secret&email=a@b.c'OR''='"); }},
        {"a wildcard as number",
         [&] { return asBob("/api/v4/mobile/authen/login", "type=3&password=first-secret&phone=%25345678"); }},
        {"a line break in an address", [&] { return asBob(account + "send-ebook-via-email", "email=a@b.c%0ATo:x"); }},
        {"a long field", [&] { return asBob(account + "update-info", "user_name=" + std::string(9000, 'a')); }},
        {"a huge body", [&] { return asBob("/api/v1/mobile/device/tracking-lesson", "data=" + huge); }},
        {"a huge body in chunks", [&] { return client().Post("/api/v1/mobile/authen/logout", inChunks, form); }},
        {"a huge body to no endpoint", [&] { return client().Post("/nowhere", inChunks, "text/plain"); }},
        {"multipart",
         [&] {
             return client().Post("/api/v1/mobile/authen/logout", httplib::MultipartFormDataItems{{"a", "b"}});
         }},
    };
    for (const auto& [name, send] : cases) {
        const httplib::Result result = send();
        EXPECT_TRUE(!result || result->status / 100 == 4 || parse(result)["status"].asString() == "fail") << name;
        const Value children = get(account + "profile-list", ann)["data"];
        ASSERT_EQ(children.asVector().size(), 1u) << name;
        EXPECT_EQ(children.asVector()[0]["name"].asString(), "Mia") << name;
    }
}

TEST_F(ServerTest, EveryRouteThatNeedsAnAccountRefusesNoTokenAndLeavesAnotherFamilyAlone) {
    const std::string ann = registerWith(annsPhone);
    const std::string mia = addChild(ann, "Mia");
    const auto annsFamily = [&] {
        return std::pair(get(account + "profile-list", ann)["data"].toJson(),
                         get(loadUpdate, ann)["data"]["userInfo"].toJson());
    };
    const auto before = annsFamily();
    // What names Ann's own things, where a route takes it.
    const std::map<std::string, std::string> forms{
        {account + "update-profile", "is_new=0&name=Bob&profile_id=" + mia},
        {account + "delete-profile", "profile_id=" + mia},
        {"/api/v1/mobile/link-user-crm-to-account", "old_access_token=" + ann + "&new_access_token=" + ann},
        {account + "update-info", "user_name=Bob&" + annsPhone},
        {"/api/v1/mobile/update-phone-user-crm", annsPhone},
        {account + "send-opt-verify", "type=1&" + annsPhone},
        {account + "confirm-pw", "old_password=first-secret&new_password=taken"},
    };

    int families = 0;
    for (const server::Route& route : server::allRoutes()) {
        if (route.needs == server::Needs::Nothing) continue;
        SCOPED_TRACE(route.path);
        const auto found = forms.find(route.path);
        const std::string form = found == forms.end() ? "" : found->second;
        const auto codeWith = [&](const std::string& token) {
            if (route.method == server::Method::Get) return get(route.path + ("?" + form), token)["code"].asInt();
            return code(route.path, form, token);
        };
        // Without a token, a new password asks for the proof of a code, as the older views expect.
        EXPECT_EQ(codeWith(""), route.needs == server::Needs::NewPassword ? 403 : 401);
        EXPECT_EQ(codeWith("a-token-of-nobody"), 401);
        // A family of its own for each route, which a deletion or a new password may end.
        const std::string other = registerWith(fmt::format("phone=20255502{:02}&country_code=%2B1", ++families));
        codeWith(other);
        EXPECT_EQ(annsFamily(), before);
    }
    EXPECT_GE(families, 15);
}

TEST_F(ServerTest, ARepeatedUploadIsToldItsIdAndNewChildrenHaveALimit) {
    const std::string token = registerWith(annsPhone);
    const std::string upload = "profile_id=0&is_new=0&name=Mia";
    const Value first = post(account + "update-profile", upload, token);
    EXPECT_EQ(post(account + "update-profile", upload, token)["data"], first["data"]);
    EXPECT_NE(addChild(token, "Ben"), "");
    EXPECT_NE(addChild(token, "Kim"), "");
    EXPECT_EQ(addChild(token, "Fourth"), "");
    EXPECT_EQ(code(account + "update-profile", "profile_id=0&is_new=0&name=Fourth", token), 200);
}

TEST_F(ServerTest, AParentWhoHasRatedIsNotAskedAgainEvenAfterARestart) {
    // The happy face sends no problem; the others send one with a comment, by a guest who registered since.
    for (const auto& [phone, review] :
         {std::pair{annsPhone, "status_rate=5&ticket_group_id=&comment_customer="},
          {bobsPhone, "status_rate=3&ticket_group_id=12&comment_customer=Ch%E1%BA%ADm%20qu%C3%A1%0Atoo slow"}}) {
        if (phone == bobsPhone) post(oldRegister, "type=4");
        const std::string token = registerWith(phone, phone == bobsPhone ? "&is_upgrade=true" : "");
        const auto asksForRating = [&] { return get(loadUpdate, token)["data"]["userInfo"]["show_rating"]; };
        EXPECT_EQ(asksForRating(), Value(true)) << review;
        EXPECT_EQ(code(account + "send-rate-app", review, token), 200) << review;
        EXPECT_EQ(asksForRating(), Value(false)) << review;
        start();
        EXPECT_EQ(asksForRating(), Value(false)) << review;
        SQLite::Database stored(folder.path() + "data/accounts.sqlite");
        EXPECT_EQ(stored.execAndGet("SELECT count(*) FROM reviews").getInt(), phone == bobsPhone ? 2 : 1);
    }
}

TEST_F(ServerTest, AnArchiveIsSentWholeWithItsLengthAnEmptyOneAsAnEmptyReply) {
    const fs::path archives = folder.path() + "content/archives";
    fs::create_directories(archives);
    for (const std::string& bytes : {std::string(), std::string(100'000, 'z')}) {
        std::ofstream(archives / "sent.zip", std::ios::binary | std::ios::trunc) << bytes;
        httplib::Client http = client();
        http.set_read_timeout(2);
        const httplib::Result result = http.Get("/archives/sent.zip");
        ASSERT_TRUE(result) << bytes.size() << " bytes: " << httplib::to_string(result.error());
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->get_header_value("Content-Length"), std::to_string(bytes.size()));
        EXPECT_EQ(result->body, bytes);
    }
}

TEST_F(ServerTest, ItSharesNoPortAndSpeaksPlainHttpOnLoopbackOnly) {
    const int port = std::stoi(server->url().substr(server->url().rfind(':') + 1));
    const fs::path other = folder.path() + "other";
    EXPECT_THROW(server::Server({.dataDir = other, .port = port}), std::runtime_error);
    EXPECT_THROW(server::Server({.dataDir = other, .host = "0.0.0.0"}), std::runtime_error);
    EXPECT_NE(server::Server({.dataDir = other}).url(), server->url());
}

}  // namespace

/// What each route of the server needs of a call, as a stranger meets it. Every route has a row: one added without its
/// row fails the table.
enum class Gives {
    Anyone,            ///< Nothing of an account that the call did not prove.
    ToSession,         ///< Only to a session of the calling device; 401 otherwise.
    ToPasswordSession  ///< As ToSession, but a call with no token at all is asked for a code's proof (403).
};

struct RouteRow {
    Gives gives;
    std::string form;  ///< Names the family's own things, and a contact of the holder's own where one is taken.
};

TEST_F(ServerTest, EveryRouteTakesATokenOnlyFromItsSessionsDeviceAndGivesAStrangerNothingOfTheFamily) {
    // Ann signs up on her computer, with a child, and signs in on a laptop whose token is then stolen; a guest of
    // another family has a child on its own device.
    const std::string ann = registerWith(annsPhone);
    const std::string mia = addChild(ann, "Mia");
    const std::string annsDevice = device, familySecret = secret;
    device = "laptop-of-ann";
    const std::string laptop = signInAsAnn();
    device = "device-of-a-guest";
    const Value guestsSession = post(oldRegister, "type=4")["data"];
    const std::string guest = guestsSession["access_token"].asString();
    const std::string leo = addChild(guest, "Leo");

    const std::string thiefsPhone = "phone=%2B84987654321", thiefsAddress = "email=thief%40mail.example";
    const std::string both = "old_access_token=" + laptop + "&new_access_token=" + laptop;
    std::map<std::string, RouteRow> rows{
        {"/service/v1/utils/register", {Gives::Anyone, "device_token=a-push-token"}},
        {"/service/v1/utils/feedback", {Gives::Anyone, "message=hello"}},
        {"/api/v1/mobile/viral/verify", {Gives::Anyone, thiefsPhone}},
        {"/api/v1/mobile/device/registerinfo", {Gives::Anyone, thiefsPhone}},
        {"/api/v1/mobile/device/tracking-lesson", {Gives::Anyone, "data=%7B%7D"}},
        {oldRegister, {Gives::Anyone, "type=2&is_upgrade=true&" + thiefsAddress}},
        {newRegister, {Gives::Anyone, "type=2&is_upgrade=true&password=the-holders&" + thiefsAddress}},
        {"/api/v4/mobile/authen/login", {Gives::Anyone, "type=4"}},
        {"/user/api/v1/account/authen/login", {Gives::Anyone, "type=3&password=a-guess&" + annsPhone}},
        {"/user/api/v1/account/check-phone-used", {Gives::Anyone, annsPhone}},
        {deactivation, {Gives::ToSession, ""}},
        {"/api/v1/mobile/link-user-crm-to-account", {Gives::ToSession, both}},
        {"/api/v1/mobile/authen/list-info-forgot-pw", {Gives::Anyone, thiefsPhone}},
        {account + "send-opt-verify-pw", {Gives::Anyone, "type=1&" + thiefsPhone}},
        {account + "send-opt-verify", {Gives::ToSession, thiefsPhone}},
        {account + "send-opt-verify-email", {Gives::ToSession, "type=2&" + thiefsAddress}},
        {account + "verify-opt", {Gives::ToSession, "code=0000"}},
        {account + "verify-opt-for-phone", {Gives::Anyone, thiefsPhone + "&code=0000"}},
        {account + "verify-opt-for-email", {Gives::Anyone, thiefsAddress + "&code=0000"}},
        {"/api/v2/mobile/account/verify-opt-for-email", {Gives::Anyone, thiefsAddress + "&code=0000"}},
        {account + "confirm-pw", {Gives::ToSession, "old_password=a-guess&new_password=the-holders"}},
        {"/api/v2/mobile/account/change-pw", {Gives::Anyone, "password=the-holders&token_to_change_pw=a-guess"}},
        {account + "change-pw", {Gives::ToPasswordSession, "password=the-holders"}},
        {"/api/v3/mobile/authen/change-pw", {Gives::ToPasswordSession, "password=the-holders"}},
        {"/api/v1/mobile/change-pw-user-crm", {Gives::ToPasswordSession, "password=the-holders&" + both}},
        {loadUpdate, {Gives::ToSession, ""}},
        {account + "update-info", {Gives::ToSession, "user_name=Thief&" + thiefsPhone}},
        {"/api/v2/mobile/account/update-info", {Gives::ToSession, "user_name=Thief&" + thiefsAddress}},
        {"/api/v1/mobile/update-phone-user-crm", {Gives::ToSession, thiefsPhone + "&type=5&is_web=1"}},
        {account + "profile-list", {Gives::ToSession, ""}},
        {account + "update-profile", {Gives::ToSession, "is_new=0&name=Thief&profile_id=" + mia}},
        {account + "delete-profile", {Gives::ToSession, "profile_id=" + mia + "&profile_id=" + leo}},
        {account + "send-rate-app", {Gives::ToSession, "status_rate=1&comment_customer=bad"}},
        {account + "send-ebook-via-email", {Gives::ToSession, thiefsAddress}},
    };
    // Those that anyone may call with nothing more: the course, the device's own facts, the developers' lists,
    // a sign-out.
    for (const char* path :
         {"/service/v1/utils/location", "/api/v1/mobile/utils/appinfov2", "/api/v1/mobile/activities/list",
          "/service/v1/utils/loadupdate", "/service/v1/utils/rateapp", "/api/v1/mobile/device/get-tracking-lesson",
          "/ebook", "/developer/api/v1/mobile/categories/list", "/developer/api/v1/mobile/lessson/list",
          "/developer/api/v1/mobile/activities/list", "/developer/api/v1/mobile/game/list",
          "/api/v1/mobile/authen/logout"}) {
        rows.emplace(path, RouteRow{Gives::Anyone, ""});
    }

    // What the families have: their accounts, sessions, children, proofs and what waits for them.
    const auto families = [&] {
        SQLite::Database stored(folder.path() + "data/accounts.sqlite");
        std::string all;
        for (const char* table :
             {"accounts WHERE id", "sessions WHERE account_id", "profiles WHERE account_id",
              "proven_devices WHERE account_id", "tickets WHERE account_id", "ebook_waits WHERE account_id",
              "reviews WHERE account_id", "sign_in_keys WHERE account_id"}) {
            SQLite::Statement rows(stored, fmt::format("SELECT * FROM {} IN (1, 2) ORDER BY 1, 2", table));
            while (rows.executeStep()) {
                for (int i = 0; i < rows.getColumnCount(); ++i) all += rows.getColumn(i).getString() + '|';
                all += '\n';
            }
        }
        return all;
    };
    const auto familyMessages = [&] { return receivedBy("+84912345678"); };
    const auto treeOf = [&](int user, const std::string& token) {
        return client().Get(fmt::format("/tree/users/{}.json", user), onTree(token))->status;
    };

    const auto tryEveryRoute = [&](const std::string& token, const std::string& on, const std::string& onSecret) {
        for (const server::Route& route : server::allRoutes()) {
            SCOPED_TRACE(route.path);
            const auto row = rows.find(route.path);
            if (row == rows.end()) {
                ADD_FAILURE() << "the route has no row";
                continue;
            }
            device = on;
            secret = onSecret;
            const std::string before = families();
            const int messages = familyMessages();
            const Value reply = route.method == server::Method::Get
                                    ? get(route.path + std::string("?") + row->second.form, token)
                                    : post(route.path, row->second.form, token);
            const int answered = reply["code"].asInt();
            switch (row->second.gives) {
                case Gives::ToPasswordSession: EXPECT_EQ(answered, token.empty() ? 403 : 401); break;
                case Gives::ToSession: EXPECT_EQ(answered, 401); break;
                case Gives::Anyone:
                    // No session of either family.
                    for (const int family : {1, guestsSession["user_id"].asInt()}) {
                        EXPECT_NE(reply["data"]["user_id"].asInt(), family);
                    }
                    break;
            }
            EXPECT_EQ(families(), before);
            EXPECT_EQ(familyMessages(), messages);
        }
        device = on;
        secret = onSecret;
        EXPECT_EQ(treeOf(1, token), 401);
        EXPECT_EQ(treeOf(2, token), 401);
    };

    const std::string thief = "device-of-a-token-thief", thiefsSecret = "secret-of-a-token-thief-0123456789abcdef";
    const auto asThief = [&](const char* when, const std::string& token) {
        SCOPED_TRACE(when);
        tryEveryRoute(token, thief, thiefsSecret);
        tryEveryRoute(token, thief, "");
        tryEveryRoute(token, "laptop-of-ann", "");
        tryEveryRoute(token, "laptop-of-ann", thiefsSecret);
    };
    tryEveryRoute("", thief, thiefsSecret);
    asThief("the laptop's token", laptop);
    asThief("a guest's token", guest);

    // Within the owner's own quarter of an hour: after her password on the laptop, and after the code of the
    // popup that asks for a proof.
    device = "laptop-of-ann";
    secret = familySecret;
    ASSERT_EQ(code(account + "confirm-pw", "old_password=first-secret", laptop), 200);
    asThief("after the owner's password", laptop);
    device = "laptop-of-ann";
    secret = familySecret;
    now += 15 * 60;
    ASSERT_EQ(verify(annsPhone, askForCode(annsPhone, laptop), laptop)["code"].asInt(), 200);
    asThief("after the owner's code", laptop);

    // The family's own devices still have all of it.
    device = "laptop-of-ann";
    secret = familySecret;
    EXPECT_EQ(code(account + "send-opt-verify", "phone=%2B84911111111", laptop), 200);
    EXPECT_EQ(treeOf(1, laptop), 200);
    device = "device-of-a-guest";
    EXPECT_EQ(childrenOf(guest), 1u);
    EXPECT_EQ(treeOf(2, guest), 200);
    device = annsDevice;
    EXPECT_EQ(childrenOf(ann), 1u);
}

TEST_F(ServerTest, ASessionFromBeforeSessionsKeptTheirDeviceIsTheFirstDevicesOrItsGuestsAndProvesNothing) {
    const std::string ann = registerWith(annsPhone);
    const std::string familySecret = secret;
    device = "device-of-a-guest";
    const std::string guest = post(oldRegister, "type=4")["data"]["access_token"].asString();
    addChild(guest, "Leo");
    // A sign-in that brings no secret stands for no device yet.
    device = "laptop-of-ann";
    secret = "";
    const std::string bare = signInAsAnn();
    ASSERT_FALSE(bare.empty());
    EXPECT_EQ(get(loadUpdate, bare)["code"].asInt(), 401);
    // It goes to the first device that brings it with a secret, as no fresh sign-in.
    const std::string other = signInAsAnn();
    secret = familySecret;
    EXPECT_EQ(get(loadUpdate, other)["code"].asInt(), 200);
    EXPECT_EQ(code(account + "send-opt-verify", "phone=%2B84911111111", other), 308);
    // That version let a guest keep a number that is none of its country's, and a password.
    storeAsVersion6(
        "UPDATE accounts SET phone = '1234567', phone_key = '1234567', password_hash = (SELECT password_hash FROM"
        " accounts WHERE id = 1) WHERE guest_device <> ''");
    start();
    // What a guest has stored is no identity: the number is none, and opens nothing.
    EXPECT_EQ(login("type=3&phone=1234567&password=first-secret"), 400);

    const std::string thief = "device-of-a-token-thief", thiefsSecret = "secret-of-a-token-thief-0123456789abcdef";
    // The guest's session is only its device's, known by the guest's id and secret, whoever comes first.
    // A sign-up with its token is the holder's own, also on the guest's id with another secret, which is another
    // device.
    for (const std::string& on : {thief, std::string("device-of-a-guest")}) {
        device = on;
        secret = thiefsSecret;
        EXPECT_EQ(get(account + "profile-list", guest)["code"].asInt(), 401) << on;
        EXPECT_EQ(code(account + "send-opt-verify", "phone=%2B84987654321", guest), 401) << on;
        EXPECT_EQ(code(newRegister, "type=2&is_upgrade=true&password=x&email=thief%40mail.example", guest), 302) << on;
    }
    device = "device-of-a-guest";
    secret = familySecret;
    EXPECT_EQ(childrenOf(guest), 1u);
    // The family signs in as its guest again, and the old token is still nobody else's.
    EXPECT_EQ(post(oldRegister, "type=4")["data"]["user_id"].asInt(), 2);
    device = thief;
    secret = thiefsSecret;
    EXPECT_EQ(get(account + "profile-list", guest)["code"].asInt(), 401);
    device = "device-of-a-guest";
    secret = familySecret;
    EXPECT_EQ(childrenOf(guest), 1u);

    // A registered account's session goes to the first device that brings it with a secret, and never to a second:
    // the parent stays signed in, and the binding is no fresh sign-in.
    device = "device-of-ann";
    EXPECT_EQ(get(loadUpdate, ann)["code"].asInt(), 200);
    EXPECT_EQ(code(account + "send-opt-verify", "phone=%2B84911111111", ann), 308);
    device = thief;
    secret = thiefsSecret;
    EXPECT_EQ(get(loadUpdate, ann)["code"].asInt(), 401);
    // So is the sign-in that came without a secret.
    device = "laptop-of-ann";
    secret = familySecret;
    EXPECT_EQ(get(loadUpdate, bare)["code"].asInt(), 200);
    EXPECT_EQ(code(account + "send-opt-verify", "phone=%2B84911111111", bare), 308);
}

TEST_F(ServerTest, AVersion6GuestsSessionIsBoundOnlyToTheGuestsOwnDeviceWhateverSecretAnotherBrings) {
    const std::string familySecret = secret, thiefsSecret = "secret-of-a-token-thief-0123456789abcdef";
    // The guest's secret as that store kept it, or none, as for a guest made before devices kept one.
    for (const bool keptSecret : {true, false}) {
        SCOPED_TRACE(keptSecret);
        server.reset();
        fs::remove_all(folder.path() + "data");
        start();
        device = "device-of-a-guest";
        secret = familySecret;
        const std::string guest = post(oldRegister, "type=4")["data"]["access_token"].asString();
        addChild(guest, "Leo");
        storeAsVersion6(keptSecret ? "" : "UPDATE accounts SET device_secret_hash = ''");
        start();

        // The token on other devices, with a secret of their own or with the guest's, binds nothing: the family's own
        // device still takes its session, and the others stay out.
        const std::pair<std::string, std::string> others[]{{"device-of-a-token-thief", thiefsSecret},
                                                           {"device-of-a-token-thief", familySecret},
                                                           {"device-of-anns-tablet", familySecret}};
        const auto triedElsewhere = [&] {
            for (const auto& [on, withSecret] : others) {
                device = on;
                secret = withSecret;
                EXPECT_EQ(get(account + "profile-list", guest)["code"].asInt(), 401) << on << ' ' << withSecret;
                EXPECT_EQ(client().Get("/tree/users/1.json", onTree(guest))->status, 401) << on << ' ' << withSecret;
            }
        };
        triedElsewhere();
        device = "device-of-a-guest";
        secret = familySecret;
        EXPECT_EQ(childrenOf(guest), 1u);
        triedElsewhere();
    }
}

TEST_F(ServerTest, AProofLastsAQuarterOfAnHourForItsOwnSessionAlone) {
    registerWith(annsPhone);
    const std::string session = signInAsAnn();
    const auto asksANumber = [&] { return code(account + "send-opt-verify", "phone=%2B84911111111", session); };
    // The sign-in's proof, then the password's, each for fifteen minutes and not a second more.
    for (const bool byPassword : {false, true}) {
        SCOPED_TRACE(byPassword);
        if (byPassword) {
            ASSERT_EQ(code(account + "confirm-pw", "old_password=first-secret", session), 200);
        }
        const std::int64_t from = now;
        now = from + 15 * 60 - 1;
        EXPECT_EQ(asksANumber(), 200);
        now = from + 15 * 60;
        EXPECT_EQ(asksANumber(), 308);
    }
}

TEST_F(ServerTest, ALostDevicesProofEndsWithThePasswordAndItsCodesAreBoundedADay) {
    registerWith(annsPhone);
    const std::string familySecret = secret;
    // The laptop gives back a right code, and so is proven for the number.
    device = "laptop-of-ann";
    ASSERT_EQ(verify(annsPhone, askForCode(annsPhone))["code"].asInt(), 200);

    // Left alone for a day, it asks at every limit: no more than a stranger's twenty, the owner's warning among them.
    const int before = receivedBy("+84912345678");
    for (int hour = 0; hour < 24; ++hour, now += 3600) {
        for (int i = 0; i < 6; ++i) code(account + "send-opt-verify-pw", "type=1&" + annsPhone);
    }
    EXPECT_EQ(receivedBy("+84912345678") - before, 20);
    EXPECT_EQ(receivedBy("+84912345678", "Someone may be asking"), 1);

    // Strangers' wrong tries hold the number's codes back, which a proven device passes.
    device = "device-of-a-stranger";
    mistypeTenCodes(annsPhone);
    device = "laptop-of-ann";
    EXPECT_EQ(code(account + "send-opt-verify-pw", "type=1&" + annsPhone), 200);

    // The owner changes the password on her computer: the laptop waits as a stranger does.
    device = "device-of-ann";
    secret = familySecret;
    const std::string session = signInAsAnn();
    ASSERT_EQ(code(account + "confirm-pw", "old_password=first-secret&new_password=second-secret", session), 200);
    device = "laptop-of-ann";
    EXPECT_EQ(code(account + "send-opt-verify-pw", "type=1&" + annsPhone), 429);
    device = "device-of-ann";
    EXPECT_EQ(code(account + "send-opt-verify-pw", "type=1&" + annsPhone, session), 200);
}

TEST_F(ServerTest, AStoreOfEveryEarlierVersionKeepsItsFamiliesSignedInAndSignsInAgain) {
    for (int version = 1; version <= 9; ++version) {
        SCOPED_TRACE(version);
        server.reset();
        fs::remove_all(folder.path() + "data");
        start();
        device = "device-of-ann";
        const std::string ann = registerWith(annsPhone);
        addChild(ann, "Mia");
        device = "device-of-a-guest";
        const Value guest = post(oldRegister, "type=4")["data"];
        addChild(guest["access_token"].asString(), "Leo");
        storeAsVersion(version);
        start();

        device = "device-of-ann";
        EXPECT_EQ(childrenOf(ann), 1u);
        EXPECT_EQ(childrenOf(signInAsAnn()), 1u);
        device = "device-of-a-guest";
        EXPECT_EQ(childrenOf(guest["access_token"].asString()), 1u);
        EXPECT_EQ(post(oldRegister, "type=4")["data"]["user_id"], guest["user_id"]);
        SQLite::Database stored(folder.path() + "data/accounts.sqlite");
        EXPECT_EQ(stored.execAndGet("PRAGMA user_version").getInt(), 10);
    }
}
