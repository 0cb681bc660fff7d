#pragma once

/// How the screens outside a lesson report to whoever opened them. They lie in the lowest layer of those screens,
/// so that each may report to one above it.
namespace kq::delegate {

class Onboard {
public:
    virtual void onOnboardMoveToStep(int step) = 0;
    virtual void onOnboardFinished() = 0;

protected:
    ~Onboard() = default;
};

class ProfileCreation {
public:
    virtual void onProfileCreated(int profileId) = 0;

protected:
    ~ProfileCreation() = default;
};

class ProfileSelection {
public:
    virtual void onProfileSelected(int profileId) = 0;

protected:
    ~ProfileSelection() = default;
};

class UserLogin {
public:
    virtual void onUserLoginSuccessful() = 0;

protected:
    ~UserLogin() = default;
};

class MainMenu {
public:
    enum class Action {
        Hide = 0,
        Profiles = 1,
        MoreApps = 4,
        Settings = 5,
        Debug = 6,
        Notifications = 7,
        UserInfo = 8
    };

    virtual void didSelectAction(Action action) = 0;

protected:
    ~MainMenu() = default;
};

}  // namespace kq::delegate
