/*
 * Each request's completion starts the next step, so a single chain runs from registration through
 * the curriculum to the common resources. The member `_required`, fixed in `initialize`, decides
 * in `then` whether a failure stops that chain or is passed over.
 */
#include "services/content/Setup.h"

#include "core/TWDefault.h"
#include "services/content/AppInfo.h"
#include "services/content/LoadCommon.h"
#include "services/content/Requests.h"

using services::bound;

namespace kq::api {
namespace {

constexpr const char* requiredKey = "key.api.setup.required";

}  // namespace

Setup::Setup(SetupObserver observer)
    : _observer{bound(_owner, std::move(observer.onDeviceRegistered)), bound(_owner, std::move(observer.onSetupError)),
                bound(_owner, std::move(observer.onSetupProgress))} {}

bool Setup::canStartFromStored() {
    return !TWDefault::getInstance()->getBoolForKey(requiredKey, true) && AppInfo::hasCurriculum();
}

void Setup::initialize() {
    _required = !canStartFromStored();
    if (_required) {
        // Register tells only whether it worked, so its failure is reported with `isRefused`
        // false.
        Register::call(_owner, [step = then(&Setup::loadAppInfo)](bool ok) { step(ok, false); });
    } else {
        loadAppInfo();
    }
}

void Setup::loadAppInfo() {
    AppInfo::call(_owner, then(&Setup::loadCommon));
    _observer.onDeviceRegistered();
}

void Setup::loadCommon() {
    LoadCommon::call(_owner, then(&Setup::finish), _observer.onSetupProgress);
    _observer.onSetupProgress(LoadCommon::firstPercent);
}

void Setup::finish() {
    TWDefault::getInstance()->setBoolForKey(requiredKey, false);
    _observer.onSetupProgress(100);
}

services::StepCompletion Setup::then(void (Setup::*next)()) {
    return [this, next](bool ok, bool isRefused) {
        // When the stored content is enough, a failed request still leads to `next`, so the chain
        // reaches `finish` and 100 percent without the server.
        ok || !_required ? (this->*next)() : _observer.onSetupError(isRefused);
    };
}

}  // namespace kq::api
