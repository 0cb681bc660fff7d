#pragma once

#include <functional>

#include "engine/Object.h"
#include "services/Exchange.h"

namespace kq::api {

/// Hears how the content chain goes, on the UI thread. Any of the functions may be empty.
struct SetupObserver {
    /// The server knows the device. Where it did before, this is called inside `initialize`.
    std::function<void()> onDeviceRegistered;
    /// The chain has stopped, and the app cannot start without it. `isRefused` says that the server answered, but with
    /// what the app cannot take, rather than that it could not be reached.
    std::function<void(bool isRefused)> onSetupError;
    /// From 20 to 100, which means that the chain is complete.
    std::function<void(float percent)> onSetupProgress;
};

/// The first chain of start-up: registers the device, fetches the curriculum, and fetches the common resources.
/// Once it has come through, later starts go on without the server. Destroying it ends its reports.
class Setup {
public:
    explicit Setup(SetupObserver observer);

    /// Starts the chain, or starts it again after an error.
    void initialize();
    /// Whether an earlier start came through, so that the app may start from what it stored while the chain runs.
    static bool canStartFromStored();

private:
    void loadAppInfo();
    void loadCommon();
    void finish();
    /// A step's completion: it goes on with `next`, or reports the error.
    services::StepCompletion then(void (Setup::*next)());

    engine::Owner _owner;
    SetupObserver _observer;
    bool _required = true;
};

}  // namespace kq::api
