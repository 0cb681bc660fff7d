#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "account/signin/HelperManager.h"
#include "core/BaseSingleton.h"

/// Keeps the server's texts for the prompts that ask a parent for contact details, and the rule for the reminder.
class GettingUserInfoManager : public BaseSingleton<GettingUserInfoManager> {
public:
    struct Texts {
        std::string reminderTitle;
        std::string formTitle;
        std::string rewardCaption;
        std::string rewardLink;
        /// "###" marks where the link goes.
        std::string rewardDetail;
    };

    /// Takes the text of the app-information reply. The texts of the first one stay; a country that it marks as
    /// selected becomes the family's.
    void parsePopupTitlesFromSever(const std::string& json);
    /// In the display language; null before the first reply, when the prompts keep the texts of their layouts.
    const Texts* getTexts() const;
    /// The countries of the last reply that had the prompts' texts, in its order.
    std::vector<PhoneCodeInfo> getPhoneCodeList() const { return _phoneCodes; }
    void setPhoneCodeList(std::vector<PhoneCodeInfo> codes) { _phoneCodes = std::move(codes); }
    /// Puts the form that asks for the parent's details over the running scene.
    static void showGettingUserInfoPopup(bool maySkip);
    /// Always "error get server": the reply's texts for the reward come apart, as getTexts() gives them, and none comes
    /// whole under one key.
    static std::string getRewardPopupStringFromServer();
    /// Does nothing: the main screen leaves its own popups out while the reminder is due, and no screen puts the
    /// reminder up through here.
    static void showRemindingUpdateInfoPopup(const std::function<void()>& confirm);
    /// Makes sure that the manager is there; it puts nothing on the screen.
    static void show();

    bool hasRemindingUpdateInfoPopupShow() const;
    /// The first three reminders are also counted in the account.
    void increaseRemindingUpdateInfoPopupCount();
    void setRemindingUpdateInfoPopupCount(int count) { _reminderCount = count; }
    void resetUpdateInfoPopupCount() { _reminderCount = 0; }
    /// Holds the reminder back for three days.
    static void startCalculationTime();
    static void forgetCalculationTime();

private:
    std::map<std::string, Texts> _textsByLanguage;
    std::vector<PhoneCodeInfo> _phoneCodes;
    int _reminderCount = 0;
};
