#include "settings/popups/KQUpdatePopup.h"

#include "core/PlatformConfig.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/String.h"
#include "data/LeadingInt.h"
#include "engine/widgets/Text.h"
#include "platform/Config.h"
#include "platform/Platform.h"
#include "services/Notices.h"
#include "settings/Common.h"
#include "settings/popups/Notice.h"

using namespace engine;

namespace {

constexpr const char* updatePopupName = "kq.popup.update";
constexpr const char* noticeIdKey = "key.current.update.infomation.id";
constexpr const char* answeredTimeKey = "key.update.showed.time";
constexpr int usualReminderDays = 7;
constexpr std::int64_t secondsPerDay = 86400;

void recordAnswer() {
    TWDefault::getInstance()->setIntegerForKey(answeredTimeKey, static_cast<int>(kqhelper::device::getTime()));
}

/// A notice that is new is due at once.
void recordNotice(int id) {
    TWDefault* stored = TWDefault::getInstance();
    if (stored->getIntegerForKey(noticeIdKey) == id) return;
    stored->setIntegerForKey(answeredTimeKey, 0);
    stored->setIntegerForKey(noticeIdKey, id);
}

bool isReminderDue(int days) {
    const std::int64_t elapsed =
        kqhelper::device::getTime() - TWDefault::getInstance()->getIntegerForKey(answeredTimeKey);
    return elapsed >= (days == 0 ? usualReminderDays : days) * secondsPerDay;
}

bool isAppOlderThan(std::string_view version) {
    return KQUpdatePopup::stringToSemanticVersion(kq::PlatformConfig::getInstance()->getAppVersion()) <
           KQUpdatePopup::stringToSemanticVersion(version);
}

}  // namespace

void KQUpdatePopup::updateInformation(std::string_view json) {
    TWDefault::getInstance()->setStringForKey(services::notices::updateKey, json);
}

KQUpdatePopup::Version KQUpdatePopup::stringToSemanticVersion(std::string_view text) {
    const auto parts = kqhelper::string::split(text, '.');
    Version version{};
    for (size_t i = 0; i < std::min(parts.size(), version.size()); ++i)
        version[i] = kq::leadingInt(parts[i]).value_or(0);
    return version;
}

bool KQUpdatePopup::show() {
    return settings::showOnce(updatePopupName, []() -> Node* {
        const Json notice = Json::fromText(TWDefault::getInstance()->getStringForKey(services::notices::updateKey));
        if (!notice.isObject()) return nullptr;

        const auto text = [&](const char* member) { return notice.getRawString("", member); };
        recordNotice(notice.getInt(0, "id"));
        const bool required = text("status") == "require";
        if (!(required ? isAppOlderThan(text("version_update")) : isReminderDue(notice.getInt(0, "time_remind")))) {
            return nullptr;
        }
        // A title and a message may come in every language, as {"en": …, "vi": …}.
        const auto wording = [&](const char* member) {
            return settings::inDisplayLanguage(notice[member].toText()).value_or(text(member));
        };
        return makeLoaded<KQUpdatePopup>(
            Information{wording("title"), wording("message"), text("url"), text("label_button")}, required);
    });
}

KQUpdatePopup::KQUpdatePopup(const Information& info, bool required) : _updateUrl(info.url), _isRequired(required) {
    if (!load("csb/update.csb", "update",
              {{"onOK", [this] { onOK(); }}, {"onSkip", [this] { answer(recordAnswer); }}})) {
        return;
    }
    const std::string caption = settings::inDisplayLanguage(info.label_button, "en-us").value_or(info.label_button);
    if (!caption.empty()) {
        // The server's own caption comes on a smaller button, set further off from the other.
        need<Text>("lb.update.update")->setText(caption);
        Node* submit = need("button_submit");
        doLayout(*submit, {250, 60});
        submit->setX(submit->getX() + 30);
        need("button_skip")->setX(need("button_skip")->getX() - 15);
    }

    const settings::Message message(info.message);
    settings::fillNotice(*this, "update", info.title, message.body, message.caption.value_or(""));
    if (required) {
        need("button_skip")->removeFromParent();
        need("button_submit")->setX(need("update")->getWidth() / 2);
    }
}

void KQUpdatePopup::onOK() {
    if (isClosing()) return;
    kqhelper::ui::playTap();
    recordAnswer();
    if (!_isRequired) doDisappear();
    if (!platform::Launcher::isAllowed(_updateUrl)) {
        _updateUrl = platform::config().links.makerSite + "/download.html?app_id=50";
    }
    platform::launcher().openUrl(_updateUrl);
}
