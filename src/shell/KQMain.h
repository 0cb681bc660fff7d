#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "account/Delegates.h"
#include "engine/Stage.h"
#include "engine/widgets/Layout.h"
#include "settings/popups/KQGradeSelectionPopup.h"

class MainScenery;
namespace engine {
class ListView;
}

/// The home screen: the skills of the child's grade as islands, and the ways to everything meant for grown-ups.
/// KQMainActions.cpp holds what its buttons and the links into the app do.
class KQMain final : public engine::Layout, public kq::delegate::MainMenu, public KQGradeSelectionDelegate {
public:
    /// A scene named "main_scene", in which this view is "main_view".
    static engine::Scene* createScene();

    KQMain();
    ~KQMain() override;

    /// Shows the current grade and its skills.
    void onGradeChanged() override;
    /// Opens the map of a skill that is among the islands, or will be once a change of grade has been shown.
    void openSkill(int skillId);
    void didSelectAction(Action action) override;
    void showUserInfo();
    /// Refreshes the signed-in account from the account server and the cloud tree behind the busy indicator, and
    /// then uploads all that travels with the account.
    void doUpdateUserInfo();

    /// A page that the side menu or a link opens. The menu lies behind the grown-ups' gate, and so does each page that
    /// it holds, from wherever it is asked for.
    struct Page {
        /// What a link names it by; empty when no link opens it.
        std::string_view task;
        /// The side menu's choice that opens it; none when the menu does not hold it.
        std::optional<Action> choice;
        void (KQMain::*show)();
        /// For a page that the menu does not hold: whether a link to it asks the gate all the same.
        bool isForGrownUpsToo = false;

        constexpr bool isForGrownUps() const { return choice.has_value() || isForGrownUpsToo; }
    };
    /// The one table of such pages, by which both the menu's choices and the links open them.
    static std::span<const Page> pages();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    /// Places the scenery and the islands on the step after the screen or new islands come, and then on every step
    /// only while the view itself moves, as in a celebration's close-up; a scroll places them as it moves the list.
    void update(float seconds) override;

private:
    void listen();
    /// Places the scenery and the islands by where the list lies now.
    void followList();
    /// Opens the scan for a link that the QR reader read while the app was elsewhere, once such links are taken.
    void takeReadLink();
    void loadProfile();
    void reloadSkills();
    void buildSkills();
    void runEffectCompleteSkill();
    void askPermission();
    /// Shows the update or announcement popup in a moment; notices refreshed soon after are shown as well.
    void attempShowPopupOnEnter();

    void onMenu();
    /// Runs `show` once the grown-ups' gate is passed, at once while the gate is switched off for testing.
    void openForGrownUps(engine::Callback show);
    void showMenu();
    void hideMenu();
    void onGrade();
    void onQRCode();
    void onSwitch();
    void showProfile();
    void showAddProfile();
    void showMoreApps();
    void showDebug();
    void showSettings();
    void showNotifications();
    /// Adds a view under the name by which the link handler knows it. A null view is passed over.
    void open(engine::Node* view, std::string name = {}, int z = 0);

    /// Whether a link into the app is pending, and is to be followed in a moment.
    bool examinePendingLink();
    void followLink(const std::string& task, const std::string& skillId);

    engine::ListView* _skillList = nullptr;
    std::unique_ptr<MainScenery> _scenery;
    /// The list's inner position while the first island is in the middle.
    float _listStart = 0;
    /// In seconds of the stage's clock.
    double _entryTime = 0;
    /// To be opened when the islands of another grade have risen.
    int _awaitedSkillId = 0;
    bool _isReloading = false;
    bool _hasBeenLeft = false;
    /// Whether the links that the QR reader read while the app was elsewhere are taken.
    bool _takesReadLinks = false;
    bool _refreshing = false;
    /// Brings the last island learned to the middle, a moment after the islands are built.
    engine::Timer _scroll{*this};
};
