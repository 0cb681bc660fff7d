/*
 * Shows the settings popup and switches its content between the pages of a fixed table. A tap on
 * an option and the first page both go through `onOption`, which lights the entry in the list and
 * leaves `showPage` to replace the content. Options that lead to the web stand in the same table,
 * but give no page. The count of unread notices follows an event for as long as the popup listens.
 */
#include "settings/pages/KQSettings.h"

#include "account/manage/APResetPasswordScreen.h"
#include "analytics/EventLogger.h"
#include "core/PlatformConfig.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Device.h"
#include "engine/Events.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/Text.h"
#include "platform/Config.h"
#include "platform/Platform.h"
#include "settings/Common.h"
#include "settings/pages/KQSettingsUser.h"
#include "settings/pages/SettingsPages.h"
#include "settings/popups/KQNotifications.h"

using namespace engine;

namespace {

constexpr std::string_view deletionOption = "option.delete.account";
constexpr float closeSeconds = 0.75f;

// Gives every page type the same plain function signature, so that the table can hold pages and
// web links side by side.
template <class Page>
Node* makePage() {
    return make<Page>();
}

/// A page on the web has a version for each of these countries, at "<address>/<country code>".
void openWebPage(std::string address, const char* event) {
    kq::pushEvent(event);
    const std::string country = TWDefault::getInstance()->getStringForKey("key_country_code");
    if (country == "vi-VN" || country == "th-TH" || country == "id-ID") address += "/" + country;
    platform::launcher().openUrl(address);
}

Node* openPrivacyPolicy() {
    openWebPage(platform::config().links.privacyPolicy, "click_privacy_policy");
    return nullptr;
}

Node* openTerms() {
    openWebPage(platform::config().links.terms, "click_terms_of_service");
    return nullptr;
}

struct Option {
    std::string_view name;
    const char* event;
    /// Gives the page to show; null when the option leads out of the app.
    Node* (*open)();
};

constexpr Option options[] = {
    {"option.general", "view_General_options", makePage<KQSettingsGeneral>},
    {"option.storage", "view_storage_status", makePage<KQSettingsStorage>},
    {"option.support", "view_support_page", makePage<KQSettingsSupport>},
    {"option.privacy", "view_privacy_policy", openPrivacyPolicy},
    {"option.term", "view_terms_of_use", openTerms},
    {"option.user", "view_user_options", makePage<KQSettingsUser>},
    {"option.av", "view_AV_options", makePage<KQSettingsAV>},
    {"option.language", "view_language_options", makePage<KQSettingsLanguage>},
    {"option.notification", "view_notifications", makePage<KQSettingsNotification>},
};

}  // namespace

KQSettings* KQSettings::createView() {
    return makeLoaded<KQSettings>();
}

KQSettings::KQSettings() {
    if (!load("csb/settings.csb", "settings",
              {{"onClose", [this] { onClose(); }}, {"onOption", [this](Widget* box) { onOption(box->getName()); }}})) {
        return;
    }
    // This comes before the boxes are gathered, so that `_options` does not keep one that is no
    // longer in the list.
    if (!TWDefault::getInstance()->getBoolForKey("show_deletion_user")) need(deletionOption)->removeFromParent();
    for (Node* item : need("listview")->getChildren()) {
        if (auto* box = dynamic_cast<CheckBox*>(item)) _options.emplace_back(box);
    }
    updateUnreadNotifications();
    events::on(*this, KQNotifications::unreadChangedEvent, Callback([this] { updateUnreadNotifications(); }));
    // The first page takes the same way as a tap, with its sound and its log entry. As this is the
    // constructor, that entry is logged before "view_settings", which waits for `onEnter`.
    onOption("option.general");
    // The options keep clear of a cut-out at the screen's edge.
    if (const float notch = kq::PlatformConfig::getInstance()->getNotchHeight(); notch > 0) {
        Node* list = need("listview");
        list->setX(list->getX() + notch);
    }
}

void KQSettings::onEnter() {
    kq::logEvent("view_settings");
    Popup::onEnter();
}

void KQSettings::doAppear() {
    settings::dropIn(this, "settings", 0.5f, 1);
}

void KQSettings::doDisappear() {
    if (!startClosing()) return;
    // `settings::showOnce` looks for popups by name. Without one, a popup on its way out does not
    // keep a new one from opening.
    setName({});
    // The panel starts slowly and gathers speed. `closeSeconds` also times the removal below, so
    // the popup goes just as the panel has dropped out.
    need("settings")->run(easeIn(moveBy(closeSeconds, {0, -visibleSize().height}), 3));
    run(spawn(sequence(delayFor(0.25f), call([this] { kqhelper::ui::doDisappearGradient(this); })),
              sequence(delayFor(closeSeconds), removeSelf())));
}

void KQSettings::onOption(std::string_view name) {
    kqhelper::ui::playTap();
    if (name == deletionOption) {
        // The page stays, so that a parent who thinks better of it comes back to something.
        need<CheckBox>(name)->setSelected(false);
        return APResetPasswordScreen::show(APResetPasswordScreen::OTP_DELETE_ACCOUNT);
    }
    // A page that is part of another option's lights that option.
    const std::string_view entry = name == "option.av" || name == "option.language" ? "option.general" : name;
    for (CheckBox* box : _options) {
        box->setSelected(box->getName() == entry);
        // The page being shown cannot be chosen again. For "option.storage" that entry is both lit
        // and locked. For "option.av" the general entry is lit but can still be tapped, which is
        // the way back to the general page.
        box->setTouchEnabled(box->getName() != name);
    }
    showPage(name);
}

void KQSettings::showPage(std::string_view name) {
    Node* content = need("content");
    content->removeAllChildren();
    // A name that is not in the table is no error: the content is left empty and nothing is
    // logged.
    const Option* option = std::ranges::find(options, name, &Option::name);
    const bool isKnown = option != std::end(options);
    if (isKnown) {
        kq::logEvent(option->event);
        if (Node* page = option->open()) content->addChild(page);
    }
    // Only a known option that gave no page shows this note: "option.term" does, while
    // "option.storage" and an unknown name do not.
    need("in_browser")->setVisible(isKnown && content->getChildren().empty());
}

void KQSettings::updateUnreadNotifications() {
    auto* count = find<Text>("notification_unread");
    if (!count) return;
    const int unread = KQNotifications::countUnread();
    count->setText(std::to_string(unread));
    // At zero the whole badge is taken out, not just hidden. Later calls then find no text and end
    // at the check above, so the badge does not come back while this popup is open.
    if (unread == 0) count->getParent()->removeFromParent();
}

void KQSettings::onClose() {
    kqhelper::device::forceDismissKeyboard();
    // The close callback belongs to this path, the close button; `doDisappear` does not call it
    // itself.
    answer([this] {
        kq::logEvent("exit_settings");
        if (_closeCallback) _closeCallback();
    });
}
