/*
 * Sends a Base request to the account server and sorts its reply into success or failure. send()
 * joins the family's root to the path, puts the common parameters before the request's own, and
 * passes each reply through parseAccountEnvelope. A failed reply, or a success that isComplete
 * rejects, goes through handleFailure, which reports it, gives it a text to show and ends the
 * session on BadToken before the handler runs.
 */
#include "services/account/Base.h"

#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "data/Connector.h"
#include "engine/Value.h"
#include "platform/Config.h"
#include "services/account/APIConfig.h"
#include "services/account/Session.h"
#include "services/account/StoreError.h"

using namespace services;

namespace ap::api {
namespace {

// The first five roots below that end in '/' take paths without one, the account host's three the
// reverse: Mobile2 with "authen/register" gives "/api/v2/mobile/authen/register", User with
// "/api/v2/account/load-update" gives "/user/api/v2/account/load-update". Mobile1 is served by the
// default case.
std::string rootOf(PlatformType family) {
    switch (family) {
        case PlatformType::Service: return hosts().web + "/service/v1/";
        case PlatformType::Mobile2: return hosts().api + "/api/v2/mobile/";
        case PlatformType::Mobile3: return hosts().api + "/api/v3/mobile/";
        case PlatformType::Mobile4: return hosts().api + "/api/v4/mobile/";
        case PlatformType::Device: return hosts().account + "/device";
        case PlatformType::User: return hosts().account + "/user";
        case PlatformType::UserApi: return hosts().account + "/user/api/v1";
        default: return hosts().api + "/api/v1/mobile/";
    }
}

/// The common parameters, with the empty pair that ends them, and then the request's own. A session is good only on the
/// device that it was opened for, and a code only on the device that asked for it, so every request says which device
/// it comes from, with the secret that proves it.
std::string formWith(const Params& own) {
    const APIConfig config = APIConfig::current();
    Params params{
        {"profile_id", "1"},
        {"app_id", std::to_string(config.appId)},
        {"device_id", config.deviceId},
        deviceProof(),
        {"os", config.os},
        {"info", config.deviceInfo},
        {"subversion", config.appVersion},
        {"device_type", std::to_string(config.deviceType)},
        {"lang", kqhelper::language::getLanguageCode(config.displayLanguage)},
        {"", ""},
    };
    params.insert(params.end(), own.begin(), own.end());
    return encodeForm(params);
}

// Words are matched anywhere in a parameter's name, so "password" also covers "old_password", and
// "name" covers "user_name". "code" has to match whole, which leaves "country_code" readable.
Params masked(Params params) {
    constexpr std::array privateWords{"password", "token", "email",   "phone", "name",
                                      "address",  "fid",   "comment", "secret"};
    for (auto& param : params) {
        const auto isInName = [&](const char* word) { return param.first.find(word) != std::string::npos; };
        if (param.first == "code" || std::ranges::any_of(privateWords, isInName)) param.second = "***";
    }
    return params;
}

// Some codes are failures to the caller and still carry data that a screen needs. For these the
// inner "data" member becomes the reply's data, while ok stays false.
Reply parseAccountEnvelope(const std::string& body) {
    constexpr std::array codesWithData{302, 303, 305, 306, 308, 310};
    Reply reply = parseEnvelope(body);
    if (!reply.ok && std::ranges::count(codesWithData, reply.code)) reply.data = reply.data["data"];
    return reply;
}

void handleFailure(const Base& request, Reply reply, const ReplyHandler& handle) {
    const auto report = [&](const std::string& action) {
        if (reply.code != BadToken) StoreError::call(request.getURL(), reply.message, action, request.getParam());
    };
    // Reported before an empty message is replaced, so analytics gets the server's own text under
    // the path; the report under reportAs comes after the replacement.
    report(request.path);
    if (reply.message.empty()) reply.message = kqhelper::language::getDisplayTextForKey("connection.instruction");
    if (!request.reportAs.empty()) report(request.reportAs);

    // The session ends before the handler runs, and the sign-in prompt comes after it, so the
    // handler already sees the ended state. A BadToken for which session::end returns false opens
    // no prompt.
    const bool sessionEnded = reply.code == BadToken && session::end(request.token);
    handle(reply);
    if (sessionEnded) session::askToSignIn();
}

}  // namespace

void Base::send(ReplyHandler handle) const {
    // The reply comes after this call may have returned, and callers send temporaries, so the
    // callback keeps a copy. The copy also holds the token really sent, which handleFailure passes
    // to session::end.
    Base sent = *this;
    if (token.empty()) sent.token = kq::db::Connector::getInstance()->getAccessToken();

    engine::http::Request request = formRequest(method, rootOf(family) + path, formWith(params));
    request.headers.emplace_back("token", sent.token);
    request.headers.emplace_back("x-api-key", standardBase64(std::to_string(kqhelper::device::getTime())));
    exchange(std::move(request), timeoutSeconds, parseAccountEnvelope, [sent, handle](const Reply& reply) {
        if (!reply.ok) return handleFailure(sent, reply, handle);
        if (sent.isComplete && !sent.isComplete(reply.data)) return handleFailure(sent, {.code = NoData}, handle);
        handle(reply);
    });
}

std::string Base::getURL() const {
    return formRequest(method, rootOf(family) + path, formWith(masked(params))).url;
}

// Lists the request's own parameters without the common ones; a key given twice keeps its last
// value.
std::string Base::getParam() const {
    engine::ValueMap members;
    for (const auto& [key, value] : masked(params)) members[key] = value;
    return engine::Value(std::move(members)).toJson();
}

ReplyHandler reportData(const engine::Owner& owner, DataCompletion done) {
    return [done = bound(owner, std::move(done))](const Reply& reply) { done(reply.ok, reply.message, reply.data); };
}

}  // namespace ap::api
