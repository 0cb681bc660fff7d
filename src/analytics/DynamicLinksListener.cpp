/*
 * Sorts the links from outside by their "part". For a user who is logged in, the query of an "app"
 * link is checked for a page and then for a skill, and a link that passes is kept in QR_DEEP_LINK.
 * If the main screen has been up, a timer then has it built anew; otherwise the link just waits.
 * Nothing here sets the three function members, so each is tested before it is called.
 */
#include "analytics/DynamicLinksListener.h"

#include "core/TWDefault.h"
#include "core/kqhelper/InputChecks.h"
#include "core/kqhelper/String.h"
#include "data/Curriculum.h"
#include "data/LeadingInt.h"
#include "data/Profile.h"
#include "data/User.h"
#include "engine/Shared.h"
#include "engine/Stage.h"
#include "platform/KQQRScanHelper.h"

using namespace engine;

namespace kq::analytics {
namespace {

constexpr const char* scanViewName = "qr_scan_view";
constexpr float transitionSeconds = 0.75f;

/// A page that a link may name, and the node that is in the scene while it is open.
struct Page {
    std::string_view task;
    // Null when no node shows that the page is open. isSameScene is then false, so a link to
    // "usersettings" is accepted each time.
    const char* nodeName;
};

constexpr Page pages[] = {
    {"account", "user_info"},       {"chooseprofile", "KQProfileSwitch"},
    {"choosegrade", "choosegrade"}, {"settings", "settings"},
    {"usersettings", nullptr},      {"moreapps", "RLAppDrawer"},
    {"showQR", scanViewName},       {"newprofile", "option.setting.profile"},
};

const Page* findPage(std::string_view task) {
    const Page* page = std::ranges::find(pages, task, &Page::task);
    return page == std::end(pages) ? nullptr : page;
}

bool hasMainScreenAppeared() {
    // A setting that is missing counts as false, so without "first_update" a running scene is
    // enough.
    return stage::running() && !TWDefault::getInstance()->getBoolForKey("first_update", false);
}

/// A link that concerns a child must not cut into the very first launch.
bool isPastFirstLaunch() {
    return hasMainScreenAppeared() || Profile::getInstance()->getTotalProfile() > 0 ||
           TWDefault::getInstance()->getBoolForKey("is_onboard_done_tw", false);
}

}  // namespace

DynamicLinksListener* DynamicLinksListener::getInstance() {
    return &shared<DynamicLinksListener>();
}

void DynamicLinksListener::OnDynamicLinkReceived(const std::string& link) {
    auto parts = kqhelper::string::url_parse(link);
    if (kqhelper::string::str_isEqual(parts["part"], "app")) return handleDynamicLinks(std::move(parts));
    TWDefault::getInstance()->setStringForKey(receivedLinkKey, link);
    KQQRScanHelper::getInstance()->reportReadLink(link);
}

void DynamicLinksListener::handleDynamicLinks(std::map<std::string, std::string> parts) {
    // This method is public, so it may be given parts that OnDynamicLinkReceived has not checked.
    if (!kqhelper::string::str_isEqual(parts["part"], "app")) return;
    auto query = kqhelper::string::url_query_parse(parts["query"]);
    DynamicLinksListener* listener = getInstance();
    if (User::getInstance()->isLogin()) {
        listener->openPage(query["task"], parts["url"]);
        listener->openSkill(query["openskill_id"], parts["url"]);
    }
    // Stands outside the login test, so the settings also open for a user who is not logged in.
    if (query["task"] == "enablenotification" && listener->openNotificationSettings)
        listener->openNotificationSettings();
}

void DynamicLinksListener::openPage(const std::string& task, const std::string& link) {
    if (!findPage(task) || (task == "newprofile" && !isPastFirstLaunch())) return;
    // Before the main screen has appeared, the link is kept without a look at the scene. After
    // that, a link to a page that is already open is dropped, and QR_DEEP_LINK keeps its former
    // value.
    if (!hasMainScreenAppeared() || !isSameScene(task, stage::running())) accept(link);
}

void DynamicLinksListener::openSkill(const std::string& skillId, const std::string& link) {
    const auto id = kqhelper::string::isValidNumber(skillId) ? leadingInt(skillId) : std::nullopt;
    if (!id || !isPastFirstLaunch()) return;
    Curriculum* curriculum = Curriculum::getInstance();
    const db::Skill skill = curriculum->getSkillById(*id);
    if (skill.skill_id == 0) return;
    // Done before the link is accepted, so that the skill's grade is already the current one when
    // the new main screen is built.
    if (skill.grade_id != curriculum->getCurrentGradeId()) curriculum->setCurrentGradeId(skill.grade_id);
    accept(link);
}

void DynamicLinksListener::accept(const std::string& link) {
    // Set before the test below, so that a link which comes too early still waits for the main
    // screen. A later link takes its place.
    QR_DEEP_LINK = link;
    if (!hasMainScreenAppeared()) return;
    // The scan view is looked up in the scene that is still running, before the timer replaces
    // that scene.
    if (Node* scanView = stage::running()->find(scanViewName); scanView && closeScanView) closeScanView(*scanView);
    // One link may ask twice, for a page and for a skill; the one timer makes that one new screen.
    _rebuild.after(0, [this] {
        if (showMainScreen) showMainScreen(transitionSeconds);
    });
}

bool DynamicLinksListener::isSameScene(const std::string& task, Node* scene) {
    const Page* page = findPage(task);
    return page && page->nodeName && sceneHaveView(scene, page->nodeName);
}

bool DynamicLinksListener::sceneHaveView(Node* scene, const std::string& name) {
    return scene && scene->find(name);
}

bool DynamicLinksListener::isMainScene() {
    return stage::running() && stage::running()->getName() == "main_scene";
}

}  // namespace kq::analytics
