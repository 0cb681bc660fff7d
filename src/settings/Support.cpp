/*
 * Builds `mailto:` and `tel:` links, or takes a web address from the configuration, and hands them
 * to the platform's launcher. The stored country code chooses between the Thai and the other
 * contacts and texts.
 */
#include "settings/Support.h"

#include "analytics/FirebaseListener.h"
#include "core/PlatformConfig.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "platform/Config.h"
#include "platform/Platform.h"

namespace kqhelper::support {
namespace {

constexpr const char* homeCountry = "vi-VN";

bool isThailand() {
    return getCountryCode() == "th-TH";
}

// The kind of app is asked before the country: one that is not global gets the home address even
// with "th-TH" stored. Only a global one tells Thailand from the rest.
std::string mailAddress() {
    const platform::Contacts& contacts = platform::config().contacts;
    if (!device::isGlobal()) return contacts.homeEmail;
    return isThailand() ? contacts.internationalEmail : contacts.globalEmail;
}

}  // namespace

std::string getCountryCode() {
    return TWDefault::getInstance()->getStringForKey("key_country_code", homeCountry);
}

bool isHomeCountry() {
    return getCountryCode() == homeCountry;
}

std::string getPhoneNumber() {
    return isThailand() ? platform::config().contacts.thaiPhone : platform::config().contacts.homePhone;
}

void sendSupportMail() {
    // Thailand has its own texts under the same keys with a suffix, such as
    // "support.mail.subject.th".
    const auto text = [](const std::string& key) {
        return language::getDisplayTextForKey(isThailand() ? key + ".th" : key);
    };
    const kq::PlatformConfig* app = kq::PlatformConfig::getInstance();
    const std::string subject =
        fmt::format("{} {} v{}", text("support.mail.subject"), app->getAppName(), app->getAppVersion());
    const std::string body = text("support.mail.content") + "\n\n---------------\n" + app->getDeviceInfo();
    // Subject and body are encoded because a space, a line break or an "&" in them would break the
    // link or start another parameter.
    platform::launcher().openUrl(fmt::format("mailto:{}?subject={}&body={}", mailAddress(), string::urlencode(subject),
                                             string::urlencode(body)));
}

void callSupportPhone() {
    platform::launcher().openUrl("tel://" + getPhoneNumber());
}

void joinCommunityGroup() {
    kq::analytics::openGroupInvitation();
    platform::launcher().openUrl(platform::config().contacts.communityPage);
}

}  // namespace kqhelper::support
