/*
 * Compares the offered version of the common resources with the installed one and, if it is newer,
 * downloads the archive, unpacks it and records the version. The download and the unpacking run
 * under background(), not under the caller's owner, to which just the two callbacks are bound. In
 * the completion the first flag is success and the second is refusal.
 */
#include "services/content/LoadCommon.h"

#include <optional>

#include "core/TWDefault.h"
#include "core/kqhelper/Zip.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Shared.h"
#include "engine/Tasks.h"

using namespace engine;
using namespace services;

namespace kq::api {
namespace {

constexpr int timeoutSeconds = 15;
// The download alone never shows 100, since the unpacking is still to come.
constexpr float lastPercent = 99;

/// The version whose archive was refused in this run, which is not fetched again until the app starts anew.
struct Refused {
    std::optional<int> version;
};

void install(const std::string& archive, int version, StepCompletion done) {
    kqhelper::utils::unzipReplacingAsync(
        background(), archive, files::writableFolder() + "common_resource/", [=](bool ok) {
            if (ok) {
                // Written once the unpacking has succeeded, so a run that ends earlier leaves the
                // old version and the next call fetches again.
                TWDefault::getInstance()->setIntegerForKey(LoadCommon::installedVersionKey, version);
            } else {
                logError("The common resources of version {} are refused", version);
                shared<Refused>().version = version;
            }
            // The archive goes whether or not it could be unpacked.
            files::remove(archive);
            done(ok, !ok);
        });
}

}  // namespace

void LoadCommon::call(const Owner& owner, StepCompletion done, std::function<void(float)> progress) {
    done = bound(owner, std::move(done));
    const TWDefault& settings = *TWDefault::getInstance();
    const int version = settings.getIntegerForKey(offeredVersionKey);
    // Early results are posted, so that the completion does not run inside this call.
    if (settings.getIntegerForKey(installedVersionKey) >= version) return post([done] { done(true, false); });
    // Another offered version than the refused one is still tried.
    if (shared<Refused>().version == version) return post([done] { done(false, true); });

    const std::string url = resolveUrl(settings.getStringForKey(urlKey));
    if (url.empty()) return post([done] { done(false, true); });
    // Not named after its address: the databases lie in this folder too.
    const std::string archive = files::writableFolder() + "common_resource.zip";
    http::download(
        background(), {.url = url, .timeoutSeconds = timeoutSeconds, .replySeconds = services::downloadSeconds},
        archive,
        [progress = bound(owner, std::move(progress))](std::int64_t received, std::int64_t expected) {
            const float share = expected > 0 ? static_cast<float>(received) / static_cast<float>(expected) : 0;
            // Half the archive gives 20 + 0.5 * 80 = 60. The whole gives 100, cut to 99, and an
            // unknown length stays at 20.
            progress(std::min(firstPercent + share * (100 - firstPercent), lastPercent));
        },
        [=](const http::Response& response) {
            if (response.isSuccess()) return install(archive, version, done);
            logWarning("The common resources of version {} cannot be fetched: {}", version,
                       response.status != 0 ? fmt::format("the server answered {}", response.status) : response.error);
            // An archive over the size limit is a refusal even when the response carries no
            // status. Unlike one that fails to unpack, it is not remembered, so the next call asks
            // again.
            done(false, response.status != 0 || response.isTooLong);
        });
}

}  // namespace kq::api
