/*
 * Turns the server's reply into prompt texts by language and a list of phone countries, and works
 * out whether the reminder is due. parsePopupTitlesFromSever() fills both stores, which the
 * getters then read. The reminder rule joins four things: the account's e-mail address, a stored
 * new-registration flag, a count held in this object and a stored waiting time.
 */
#include "settings/prompts/GettingUserInfoManager.h"

#include "account/signin/HelperManager.h"
#include "core/Json.h"
#include "core/kqhelper/Language.h"
#include "data/RealtimeDatabase.h"
#include "data/User.h"
#include "settings/prompts/UserInfoPopups.h"
#include "settings/prompts/Waiting.h"

namespace {

constexpr int mostReminders = 3;
constexpr settings::Waiting waiting{"last_getting_user_info_popup_time", 72};

GettingUserInfoManager::Texts readTexts(const Json& labels) {
    const Json reward = labels["link_download_ebook"];
    return {labels.getRawString("", "remain_update_info"), labels.getRawString("", "getting_user_info"),
            reward.getRawString("", "label"), reward.getRawString("", "link"), reward.getRawString("", "detail")};
}

}  // namespace

void GettingUserInfoManager::parsePopupTitlesFromSever(const std::string& json) {
    const Json reply = Json::fromStartOf(json);
    const Json labels = reply["list_label_for_app"];
    // A reply without the labels ends here, before the countries kept so far are cleared.
    if (!labels.isObject()) return;
    // try_emplace leaves an existing entry alone, so a later reply can replace the countries but
    // not the texts.
    for (const char* language : {"vi", "en"}) _textsByLanguage.try_emplace(language, readTexts(labels[language]));

    _phoneCodes.clear();
    for (const Json& country : reply.getArray("phone_country_list")) {
        PhoneCodeInfo info{.key = country.getRawString("", "key"),
                           .name = country.getRawString("", "name"),
                           .code = country.getRawString("", "code"),
                           .selected = country.getBool(false, "selected")};
        // Reads info before the move below gives its strings away. If several countries are
        // marked, the last one is set last and stays.
        if (info.selected) HelperManager::setHomeCountry({.key = info.key, .code = info.code});
        _phoneCodes.push_back(std::move(info));
    }
}

void GettingUserInfoManager::showGettingUserInfoPopup(bool maySkip) {
    APPopupBase::open<GettingUserInfoPopup>(maySkip);
}

std::string GettingUserInfoManager::getRewardPopupStringFromServer() {
    return "error get server";
}

void GettingUserInfoManager::showRemindingUpdateInfoPopup(const std::function<void()>& /*confirm*/) {}

void GettingUserInfoManager::show() {
    getInstance();
}

const GettingUserInfoManager::Texts* GettingUserInfoManager::getTexts() const {
    const auto found = _textsByLanguage.find(kqhelper::language::isDisplayVNLang() ? "vi" : "en");
    return found == _textsByLanguage.end() ? nullptr : &found->second;
}

// An e-mail address rules the reminder out, and a new registration then brings it whatever the
// count and the wait say. Otherwise both must allow it: a count of 3 ends the reminders even when
// the wait is over.
bool GettingUserInfoManager::hasRemindingUpdateInfoPopupShow() const {
    if (!kq::User::getInstance()->getUser().email.empty()) return false;
    if (TWDefault::getInstance()->getBoolForKey("is_new_register")) return true;
    return _reminderCount < mostReminders && waiting.isOver();
}

void GettingUserInfoManager::increaseRemindingUpdateInfoPopupCount() {
    // Counts first and compares after, so the third reminder (3 <= 3) is still sent, while a
    // fourth raises only the count in this object.
    if (++_reminderCount <= mostReminders) {
        kq::RealtimeDatabase::getInstance()->updateRemindingUpdateInfoPopupSkipNumber(_reminderCount);
    }
}

void GettingUserInfoManager::startCalculationTime() {
    waiting.start();
}

void GettingUserInfoManager::forgetCalculationTime() {
    waiting.forget();
}
