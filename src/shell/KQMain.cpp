#include "shell/KQMain.h"

#include "analytics/CleverTapManager.h"
#include "analytics/EventLogger.h"
#include "analytics/Plugins.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/String.h"
#include "core/kqhelper/Ui.h"
#include "core/kqhelper/Utils.h"
#include "core/popups/KQAlert.h"
#include "core/widgets/KQIndicator.h"
#include "data/Curriculum.h"
#include "data/Profile.h"
#include "data/RealtimeDatabase.h"
#include "data/User.h"
#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"
#include "platform/KQQRScanHelper.h"
#include "qr/KQQRScan.h"
#include "quiz/content/media/AudioHelper.h"
#include "quiz/content/media/GAFAnimationPool.h"
#include "services/Notices.h"
#include "services/account/LoadUpdate.h"
#include "services/account/UserRequests.h"
#include "services/content/AppInfo.h"
#include "settings/popups/KQAnnouncement.h"
#include "settings/popups/KQUpdatePopup.h"
#include "settings/prompts/GettingUserInfoManager.h"
#include "settings/prompts/RatingManager.h"
#include "shell/Events.h"
#include "shell/KQSkillItem.h"
#include "shell/MainScenery.h"
#include "shell/Views.h"

using namespace engine;

namespace {

constexpr std::string_view permissionKey = "key_default_ask_notification_permission";

constexpr float scrollSeconds = 0.8f;
/// Notices that arrive later than this would interrupt the child, and wait for the next entry.
constexpr double noticeSeconds = 5;

/// The gap between islands. The first on either side may peek in at the edge of a narrow window; where a window is so
/// wide that one further out would, the islands move apart until it lies wholly beyond the edge.
float gapBetween(const KQSkillItem& island) {
    const float edge = visibleSize().width / 2;
    const auto peeks = [&](float distance) {
        const float half = island.halfWidthAt(distance);
        return distance - half < edge && distance + half > edge;
    };
    float spacing = island.getWidth();
    for (int place = 2; place <= 4; ++place) {
        while (peeks(place * spacing)) spacing += 2;
    }
    return spacing - island.getWidth();
}

/// Made by the first main screen since the app started, and by no other.
struct AppInfoRefresh {
    AppInfoRefresh() { kq::api::AppInfo::call(services::background(), {}); }
};

void showNotice() {
    if (!KQUpdatePopup::show()) KQAnnouncement::show();
}

void dropWhatOtherScreensLeft() {
    GAFAnimationPool::getInstance()->releaseUnusedAssets();
    kqhelper::utils::purgeCachedData();
}

}  // namespace

Scene* KQMain::createScene() {
    auto* view = make<KQMain>();
    view->setName("main_view");
    Scene* scene = kqhelper::ui::sceneWith(view);
    scene->setName("main_scene");
    return scene;
}

KQMain::KQMain() {
    shared<AppInfoRefresh>();
    after(2, [] {
        CleverTapManager::getInstance()->pushProfileByID(kq::Profile::getInstance()->getCurrentProfileId(),
                                                         CleverTapManager::PUSH_TYPE::Update);
    });
    kqhelper::ui::loadScreen(
        *this, "csb/main.csb",
        {{"onMenu", [this] { onMenu(); }},
         {"onGrade", [this] { onGrade(); }},
         {"onSwitch", [this] { onSwitch(); }},
         {"onQRCode", [this] { onQRCode(); }},
         {"onDebug", [this] { showDebug(); }},
         {"onTest", [this] { runEffectCompleteSkill(); }},
         {"onTestVesk", [] { RatingManager::getInstance()->showRatingPopup(); }},
         {"onExitApplication", [] { KQAlert::show(KQAlert::Type::ExitApplication, stage::quit); }}});
    _skillList = need<ListView>("listview");
    _scenery = std::make_unique<MainScenery>(*this);
    onGradeChanged();
    shell::showUnreadBadge(*this);
    listen();
}

KQMain::~KQMain() = default;

void KQMain::listen() {
    events::on(*this, kq::Profile::changedEvent, [this] { loadProfile(); });
    events::on(*this, shell::finishSkillEvent, [this] { runEffectCompleteSkill(); });
    events::on(*this, services::notices::refreshedEvent, [this] {
        if (stage::time() - _entryTime <= noticeSeconds) showNotice();
    });
    _skillList->onDragBegan([this] {
        _scroll.cancel();
        _scenery->playScrollSound();
    });
    // The scenery and the islands move with the list, and rest with it.
    _skillList->onScroll([this] { followList(); });
    events::on(*this, KQQRScanHelper::readLinkEvent, [this] { takeReadLink(); });
}

void KQMain::loadProfile() {
    const kq::Profile* child = kq::Profile::getInstance();
    need<ImageView>("avatar")->setPicture(child->getAvatarPath());
    need<Text>("profile_name")->setText(child->getProfileName());
}

void KQMain::onGradeChanged() {
    const kq::Curriculum& curriculum = *kq::Curriculum::getInstance();
    const std::string grade = curriculum.getCurrentGradeName();
    need<Text>("main.grade")
        ->setText(kqhelper::language::getCourseName("grade", curriculum.getCurrentGradeId(), grade));
    kq::logEvent("learn_grade", {{"grade", grade}});
    reloadSkills();
}

void KQMain::reloadSkills() {
    if (_skillList->getItemCount() == 0) return buildSkills();
    _isReloading = true;
    _scroll.cancel();
    _skillList->setEnabled(false);
    // The first island to have sunk empties the list, and with that stops the others.
    for (int i = 0; i < _skillList->getItemCount(); ++i) {
        _skillList->getItem<KQSkillItem>(i)->sink([this] { buildSkills(); });
    }
}

void KQMain::buildSkills() {
    const kq::Curriculum* curriculum = kq::Curriculum::getInstance();
    const int lastSkillId = kq::Profile::getInstance()->getLastLearnedSkillId(curriculum->getCurrentGradeId());
    _isReloading = false;
    _skillList->setEnabled(true);
    _skillList->removeAllItems();
    int target = 0;
    float spacing = visibleSize().width;
    for (const kq::db::Skill& skill : curriculum->getSkillsOfCurrentGrade()) {
        if (skill.skill_id == lastSkillId) target = _skillList->getItemCount();
        KQSkillItem* island = KQSkillItem::createView(skill);
        if (_skillList->getItemCount() == 0) _skillList->setGap(gapBetween(*island));
        spacing = island->getWidth() + _skillList->getGap();
        _skillList->addItem(island);
    }
    need("lb.main.empty")->setVisible(_skillList->getItemCount() == 0);

    _skillList->scrollToItem(0);
    _listStart = _skillList->getInnerPosition().x;
    _scenery->plantTrees(_skillList->getItemCount(), spacing);
    followList();
    // And again once the new islands are on the stage and lined up.
    startUpdates();
    _scroll.after(1, [this, target] { _skillList->scrollToItem(target, scrollSeconds); });
    if (_awaitedSkillId != 0) openSkill(std::exchange(_awaitedSkillId, 0));
}

void KQMain::openSkill(int skillId) {
    if (_isReloading) {
        _awaitedSkillId = skillId;
        return;
    }
    for (int i = 0; i < _skillList->getItemCount(); ++i) {
        auto* island = _skillList->getItem<KQSkillItem>(i);
        if (island->getSkill().skill_id != skillId) continue;
        _scroll.cancel();
        _skillList->scrollToItem(i, scrollSeconds);
        return island->onSelectDL();
    }
}

void KQMain::runEffectCompleteSkill() {
    auto* middle = dynamic_cast<KQSkillItem*>(_skillList->getCenterItem());
    const Rect island = middle ? middle->islandInMiddle() : Rect{{}, visibleSize()};
    _scenery->celebrate(island, [this] {
        if (auto* island = dynamic_cast<KQSkillItem*>(_skillList->getCenterItem())) island->runEffectComplete();
    });
    // The close-up moves the islands in the window, and they brighten and grow by where they are seen.
    startUpdates();
}

void KQMain::followList() {
    _scenery->follow(_listStart - _skillList->getInnerPosition().x);
    for (Node* item : _skillList->getItems()) {
        if (auto* island = dynamic_cast<KQSkillItem*>(item)) island->fitToPlace();
    }
}

void KQMain::update(float /*seconds*/) {
    followList();
    if (getActionCount() == 0) stopUpdates();
}

void KQMain::takeReadLink() {
    // A worksheet link from outside opens its page over the main screen.
    if (!_takesReadLinks) return;
    KQQRScanHelper& reader = *KQQRScanHelper::getInstance();
    if (const std::string link = reader.getReadedDeepLink(); !link.empty()) {
        reader.cleanReadedDeepLink();
        if (Scene* scan = KQQRScan::createScene(link)) stage::push(scan);
    }
}

void KQMain::onQRCode() {
    kqhelper::ui::playTap();
    if (Scene* scan = KQQRScan::createScene("")) stage::push(scan);
}

void KQMain::onEnter() {
    math::AudioHelper::getInstance()->resumeMusicHome();
    kq::logScreen("main_screen");
    kq::logEvent("view_main_screen");
    _entryTime = stage::time();
    _takesReadLinks = false;
    // The worksheets whose codes the scan reads are those of the home edition.
    need("button_scan")->setVisible(!kqhelper::device::isGlobal());
    for (const char* hidden : {"button_debug", "button_test", "button_test_rating"}) need(hidden)->setVisible(false);
    loadProfile();
    _scenery->wake();
    startUpdates();
    // The start has just brought the account up to date; coming back from elsewhere brings it up to date again.
    if (_hasBeenLeft) doUpdateUserInfo();
}

void KQMain::doUpdateUserInfo() {
    if (!kq::User::getInstance()->isLogin() || std::exchange(_refreshing, true)) return;
    KQIndicator::show();
    const auto done = [this] {
        if (std::exchange(_refreshing, false)) KQIndicator::hide();
    };
    ap::api::LoadUpdate::call(*this, [this, done](bool ok, const std::string&) {
        // Without the account's state there is nothing to read, but the indicator must not keep every touch.
        if (!ok) return done();
        kq::RealtimeDatabase::getInstance()->retrieveData(*this, [done](bool, const std::string&) {
            done();
            kq::RealtimeDatabase::getInstance()->saveData();
            TWDefault::getInstance()->setIntegerForKey(ap::api::UpdateUserInfo::updateTimeKey,
                                                       kqhelper::device::getCurrentTime());
        });
    });
}

void KQMain::onEnterTransitionDidFinish() {
    TWDefault* settings = TWDefault::getInstance();
    if (settings->getBoolForKey("first_update")) settings->setBoolForKey("first_update", false);
    // A link into the app opens its page first; the reader's links wait for the next time the screen is shown.
    if (!examinePendingLink()) {
        after(1, [this] {
            _takesReadLinks = true;
            takeReadLink();
        });
    }
    after(1, dropWhatOtherScreensLeft);

    if (!settings->getBoolForKey(permissionKey)) return after(0.5f, [this] { askPermission(); });
    kq::analytics::Firebase::getInstance()->initCloudMessaging();
    attempShowPopupOnEnter();
}

void KQMain::onExit() {
    // A refresh that has not come back by now leaves the next screen free to touch.
    if (std::exchange(_refreshing, false)) KQIndicator::hide();
    cancelAllTimers();
    stopAllActions();
    _hasBeenLeft = true;
}

void KQMain::askPermission() {
    const auto onAllowed = [this] {
        TWDefault::getInstance()->setBoolForKey(permissionKey, true);
        kq::analytics::Firebase::getInstance()->initCloudMessaging();
        kq::RealtimeDatabase::getInstance()->updateUserSettings();
        if (!GettingUserInfoManager::getInstance()->hasRemindingUpdateInfoPopupShow()) attempShowPopupOnEnter();
        after(0.5f, GettingUserInfoManager::show);
    };
    KQAlert* alert = KQAlert::show(KQAlert::Type::AskPermission, guarded(onAllowed));
    const std::string name = kq::Profile::getInstance()->getProfileName();
    auto* message = alert->need<Text>("message");
    message->setTextColor(Color::hex(0x5D220D));
    message->setText(kqhelper::string::replaceString(message->getText(), "$(profile_name)", name));
    kqhelper::ui::changeSubtextColor(message, "\n" + name + " ", Color::hex(0xCC2C2C));
}

void KQMain::attempShowPopupOnEnter() {
    _entryTime = stage::time();
    after(0.5f, showNotice);
}
