#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Records.h"
#include "engine/Object.h"

namespace ap::api {

/// Hears how the account chain goes, on the UI thread. A run ends with one of the first two, or with a progress of
/// 100. Any of the functions may be empty.
struct SetupObserver {
    /// Nobody is signed in, or the server has refused the token: open the login view, and start the chain again
    /// after the sign-in. It may be called inside `initialize`.
    std::function<void()> onLoggedOut;
    /// The chain has stopped, and the app cannot start without it.
    std::function<void(const std::string& message)> onSetupError;
    std::function<void(float percent)> onSetupProgress;
};

/// The second chain of start-up: fetches the account's state, uploads the children that the server does not know,
/// lists the account's children and reads the cloud tree. Once it has come through, later starts go on without the
/// server. Destroying it ends its reports.
class Setup {
public:
    static constexpr const char* requiredKey = "key.default.ap.setup.required";

    explicit Setup(SetupObserver observer);

    /// Starts the chain from its first step.
    void initialize();
    /// Whether an earlier start came through for the account signed in, so that the app may start from what it
    /// stored while the chain runs.
    static bool canStartFromStored();

private:
    void convertProfiles();
    void uploadProfile(size_t index);
    void onConverted();
    void loadCloud();
    /// Ends a run in which a step has failed.
    void stopOrFinish(const std::string& message);
    void finish();

    engine::Owner _lifetime;
    SetupObserver _observer;
    /// Owns the requests of one run, until that reaches 100 or another begins.
    std::unique_ptr<engine::Owner> _run;
    bool _required = true;
    std::vector<kq::db::Profile> _uploads;
    size_t _uploaded = 0;
};

}  // namespace ap::api
