#include "settings/pages/SettingsPages.h"

#include "account/Exits.h"
#include "analytics/EventLogger.h"
#include "core/DebugSwitches.h"
#include "core/PlatformConfig.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "data/DataPaths.h"
#include "data/User.h"
#include "engine/Events.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"
#include "platform/Config.h"
#include "platform/Platform.h"
#include "settings/LocalData.h"
#include "settings/Support.h"
#include "settings/popups/NotificationRows.h"

using namespace engine;
namespace support = kqhelper::support;

namespace {

constexpr const char* archiveSizeEvent = "event.query.folder.size";
constexpr const char* extractedSizeEvent = "event.query.extract.size";

/// Slides the new scene in from the left, over the old one.
class SlideFromLeft final : public Transition {
    void onBegin(Scene* /*from*/, Scene* to) override {
        to->setX(to->getX() - visibleSize().width);
        to->run(moveBy(seconds, {visibleSize().width, 0}));
        run(sequence(delayFor(seconds + stepSeconds), call([this] { finish(); })));
    }

    static constexpr float seconds = 0.25f;
};

void clearAndRestart() {
    kq::pushEvent("delete_cache", {{"view_screen", true}});
    kq::logEvent("clear_cached_data");
    settings::clearDownloads();
    if (account::exits().intro) stage::replace(account::exits().intro(), make<SlideFromLeft>());
}

void resetAndQuit() {
    kqhelper::ui::playTap();
    settings::resetLocalData();
    settings::quitSoon();
}

Callback contactBy(const char* channel, Callback open) {
    return [=] {
        kq::pushEvent("click_support_button", {{"view_screen", true}, {"support_properties", channel}});
        kqhelper::ui::playTap();
        open();
    };
}

std::string describeInstallation() {
    const kq::PlatformConfig* app = kq::PlatformConfig::getInstance();
    using kqhelper::language::getDisplayTextForKey;
    // The two ids are named as support knows them, in every language.
    return fmt::format("{}: {} | User ID: {} | Device ID: {}{}", getDisplayTextForKey("support.version"),
                       app->getAppVersion(), kq::User::getInstance()->getUser().user_id, app->getDeviceId(),
                       DebugSwitches::isTestEnvironment() ? " | Environment: DEV" : "");
}

std::string inGroupsOfFour(const std::string& digits) {
    std::string grouped;
    for (size_t i = 0; i < digits.size(); i += 4) grouped += (i > 0 ? " " : "") + digits.substr(i, 4);
    return grouped;
}

}  // namespace

bool SettingsPage::load(std::string_view file, const LayoutBindings& bindings) {
    if (!loadLayout(*this, file, bindings)) return false;
    kqhelper::ui::changeDisplayLanguage(this);
    return true;
}

void SettingsPage::onEnter() {
    setAnchorPoint(anchor::center);
    setPosition(getParent()->getContentSize().center());
}

KQSettingsNotification::KQSettingsNotification() {
    if (load("csb/settings/notification.csb")) settings::addNotificationRows(need<ListView>("listview"));
}

KQSettingsStorage::KQSettingsStorage() {
    load("csb/settings/storage.csb", {{"onClear", Callback(clearAndRestart)}, {"onReset", Callback(resetAndQuit)}});
    const auto listen = [this](const char* event, std::int64_t& bytes) {
        events::on(*this, event, [this, &bytes](const Value& size) {
            bytes = size.asInt64();
            showSize();
        });
    };
    listen(archiveSizeEvent, _archiveBytes);
    listen(extractedSizeEvent, _extractedBytes);
}

void KQSettingsStorage::onEnter() {
    SettingsPage::onEnter();
    kqhelper::device::getFolderSize(kq::paths::archives(), archiveSizeEvent);
    kqhelper::device::getFolderSize(kq::paths::extracted(), extractedSizeEvent);
}

void KQSettingsStorage::showSize() {
    const double megabytes = static_cast<double>(_archiveBytes + _extractedBytes) / 1e6;
    need<Text>("total_cache_size")->setText(fmt::format("{:.2f} MB", megabytes));
}

KQSettingsSupport::KQSettingsSupport() {
    const auto openChat = [] { platform::launcher().openUrl(platform::config().contacts.chatPage); };
    if (!load("csb/settings/support.csb",
              {{"onMail", contactBy("email", support::sendSupportMail)},
               {"onPhone", contactBy("phone", support::callSupportPhone)},
               {"onZalo", contactBy("zalo", openChat)},
               {"onFacebook", contactBy("Join Facebook Group", support::joinCommunityGroup)}})) {
        return;
    }
    const bool isHome = support::isHomeCountry();
    need<Text>("detailed_info")->setText(describeInstallation());
    need<Text>("mail_support")->setText(platform::config().contacts.internationalEmail);
    need<Text>("phone_support")->setText(inGroupsOfFour(support::getPhoneNumber()));
    need("panel_mail")->setVisible(!isHome);
    need("panel_phone")->setVisible(isHome);
    need("panel_zalo")->setVisible(isHome);
}
