/*
 * Turns a reply's country code into the device's abroad flag and the display language. Both entry
 * points set the flag first and end in the same step, which marks the language as settled; from
 * then on chooseLanguage changes nothing but the flag.
 */
#include "services/content/Country.h"

#include "core/DebugSwitches.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "engine/Stage.h"

namespace kq::api::country {
namespace {

constexpr const char* languageSettledKey = "key.user.display.language.set";

bool isAbroad(const std::string& code) {
    // The match is exact, so an empty code counts as abroad too.
    return DebugSwitches::isForceGlobalDevice() || code != "vi-VN";
}

void settleLanguage() {
    TWDefault::getInstance()->setBoolForKey(languageSettledKey, true);
    // Without a running scene just the setting is written.
    if (auto* scene = engine::stage::running()) kqhelper::ui::changeDisplayLanguage(scene);
}

}  // namespace

void store(const std::string& code) {
    kqhelper::device::setGlobal(isAbroad(code));
    TWDefault::getInstance()->setStringForKey("key_country_code", code);
    settleLanguage();
}

void chooseLanguage(const std::string& code) {
    using namespace kqhelper::language;
    kqhelper::device::setGlobal(isAbroad(code));
    if (TWDefault::getInstance()->getBoolForKey(languageSettledKey)) return;
    setDisplayLangId(isAbroad(code) ? English : Vietnamese);
    settleLanguage();
}

}  // namespace kq::api::country
