#pragma once

#include <string>

#include "engine/widgets/Layout.h"

namespace engine {
class Scene;
}

namespace kq::delegate {
class UserLogin;
}

/// The hub of signing a parent in. When it comes on stage it puts the sign-in or the registration screen on the
/// running scene, with the grown-up gate over it. After a sign-in it tells its delegate, and removes itself.
class APLoginView final : public engine::Layout {
public:
    enum class SCREEN_TYPE { SignIn = 0, Register = 1 };

    /// The name that the view has in its scene.
    static constexpr const char* nodeName = "loginView";

    /// For the caller to add to its scene, visible or not. Null when the layout cannot be loaded.
    static APLoginView* createView(SCREEN_TYPE type = SCREEN_TYPE::SignIn);
    /// A scene of its own that holds a new view. Null when the layout cannot be loaded.
    static engine::Scene* createScene(SCREEN_TYPE type = SCREEN_TYPE::SignIn);
    /// The one in the running scene, or null.
    static APLoginView* running();
    explicit APLoginView(SCREEN_TYPE type);

    /// The delegate must outlive the view, as the screen that holds the view does.
    void setDelegate(kq::delegate::UserLogin* delegate) { _delegate = delegate; }
    /// Runs after the delegate has been told, for an opener that is no screen.
    void setOnSignedIn(engine::Callback onSignedIn) { _onSignedIn = std::move(onSignedIn); }

    /// The screen that the view opened last; null once it has gone.
    engine::Node* getCurrentScreen() const { return _currentScreen; }
    /// Slides that screen in, in place of the current one.
    void showScreen(SCREEN_TYPE type);

    /// Writes "Device ID: " and the device's id, faint, at the top right, in place of one written before.
    void addDeviceID();

    /// Whether this opening offers to go on without an account.
    bool isSkipEnabled() const { return _skipEnabled; }
    /// The stored user's name, address or number. Empty when no quick sign-in is offered.
    const std::string& getQuickLoginName() const { return _quickLoginName; }

    /// A link token joins the new way of signing in to an existing account.
    void onFacebook(const std::string& linkToken = {});
    /// Without `start` it only records that an e-mail address is being tried.
    void onGoogle(bool start, const std::string& linkToken = {});
    /// Records that a phone number is being tried, and awaits the platform's check should the caller start one.
    void onPhone();
    /// Says what going on without an account means, and then does it.
    void onSkip();
    void onSkipLogin();
    void onQuickLogin();
    /// Finishes a sign-in that another screen has completed.
    void onLoginSuccess(const std::string& loginType);

    void onEnter() override;
    void onExit() override;

private:
    void listen();
    /// Takes the guest to be the one who was signed in when the view opened.
    void logFunnel(const std::string& event, const std::string& key, const std::string& value) const;
    void beginAttempt(std::string loginType);
    void setButtonTouchable(bool touchable);
    void onSucceeded();
    void onCancelled(const std::string& message);
    void onLoggedIn();

    SCREEN_TYPE _firstScreen;
    kq::delegate::UserLogin* _delegate = nullptr;
    engine::Callback _onSignedIn;
    engine::WeakRef<engine::Node> _currentScreen;
    std::string _loginType;
    std::string _linkToken;
    std::string _quickLoginName;
    bool _loaded = false;
    bool _skipEnabled = false;
    /// Whether a guest was signed in when the view opened.
    bool _isUpgrade = false;
    bool _finished = false;
    engine::Timer _skipReveal{*this};
};
