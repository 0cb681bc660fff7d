#pragma once

#include <memory>

#include "account/Delegates.h"
#include "engine/Stage.h"
#include "engine/widgets/Layout.h"

namespace kq::api {
class Setup;
}
namespace ap::api {
class Setup;
}
namespace kq {
class PageDot;
}

/// The start-up screen. The content chain and then the account chain fill its bar; on the way it shows the
/// onboarding pages, the sign-in and the choice of a child, and at the end it hands over to the main screen.
/// Where an earlier start came through, both chains ask at once, and the start waits for them only briefly: it goes on
/// from what is stored while they run on.
class KQIntro final : public engine::Layout,
                      public kq::delegate::Onboard,
                      public kq::delegate::ProfileCreation,
                      public kq::delegate::ProfileSelection,
                      public kq::delegate::UserLogin {
public:
    /// The setting that is on once the onboarding pages have been seen.
    static constexpr const char* onboardedKey = "key_default_user_onboarded";

    static engine::Scene* createScene();

    KQIntro();
    ~KQIntro() override;

    void onEnter() override;

    void onOnboardMoveToStep(int step) override;
    void onOnboardFinished() override;
    void onProfileCreated(int profileId) override { onProfileSelected(profileId); }
    void onProfileSelected(int profileId) override;
    void onUserLoginSuccessful() override;

private:
    void startChains();
    void startAccountChain();
    void restartAccountChain();
    void initializeAccount();
    void onDeviceRegistered();
    void onContentProgress(float progress);
    void onAccountProgress(float progress);
    void onSetupProgress(float progress);
    bool isContentReady() const;
    bool isAccountReady() const;
    /// Says on the loading plate that the server is awaited, if no chain has moved for a while.
    void expectProgress();
    void stopExpecting();
    void restartContentChain();
    void onContentError(bool isRefused);
    void showContentError(engine::Callback retry);
    void onLoggedOut();

    void showSplash();
    void showOnboard();
    void addDeviceID();
    void updateBar();
    void showLoading();
    void hideLoading();
    /// Rocks the small boat on the loading plate.
    void rockBoat();
    void doAppear();

    /// Takes the next step of the start-up, if nothing holds it back.
    void nextScene();
    void chooseProfile();
    void goMain();

    std::unique_ptr<kq::api::Setup> _contentSetup;
    std::unique_ptr<ap::api::Setup> _accountSetup;
    engine::WeakRef<kq::PageDot> _pageDots;
    /// Runs while the bar stands still, until the loading plate says that the server is awaited.
    engine::Timer _quiet{*this};
    /// Each from 0 to 100.
    float _contentProgress = 0;
    float _accountProgress = 0;
    /// A chain may be passed over once it can start from what is stored and the brief wait is over.
    bool _contentFromStored = false;
    bool _accountFromStored = false;
    bool _isStoredEnough = false;
    bool _isSplashPending = true;
    /// The splash or the onboarding pages are up.
    bool _isOnboarding = false;
    bool _isChoosingProfile = false;
    bool _isLoggedOut = false;
    bool _isAccountSetupStarted = false;
    bool _hasPendingSetupError = false;
    /// The content chain's last error was the server's refusal, rather than no answer.
    bool _isSetupRefused = false;
    bool _hasAppeared = false;
    bool _isLeaving = false;
    /// The mark that a child is chosen, as this start found it: the account's cloud copy, which the account chain
    /// brings in, holds the mark as the last start left it, and would take back the one that an upgrade has just set.
    bool _wasProfileChosen = false;
};
