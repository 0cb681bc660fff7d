#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Text work in any alphabet, and a few questions to the device. Positions and lengths count characters, from 0.
class NativeBridge {
public:
    static int utf8LengthOfString(std::string_view text);
    static std::string string_towlower(std::string_view text);
    static std::string string_towupper(std::string_view text);
    /// Whether the two are the same text, however their accents are written.
    static bool utf8StringCompare(std::string_view first, std::string_view second);
    /// Empty outside the text.
    static std::string utf8characterAtIndex(std::string_view text, int index);
    /// As much of the span as lies inside the text.
    static std::string jxStringSub(std::string_view text, int start, int count);
    static std::string removeAccent(std::string_view text);
    /// Without accents, but in English (language 1), which is left as it is.
    static std::string jxStringToKhongDau(std::string_view text, int languageId);
    /// Every position of the word in the sentence.
    static std::vector<int> findStringOnString(std::string_view sentence, std::string_view word, bool wholeWord);
    /// Whether the word at this position stands between separators or the sentence's ends.
    static bool checkValidPost(int position, std::string_view sentence, std::string_view word);

    /// The push token; empty where there is no push service.
    static std::string getDeviceToken();

    /// Whether the machine has a network connection beyond itself.
    static bool networkAvaiable();
    /// Opens a new mail to the address in the mail program, with the subject and the text filled in.
    static void sendMail(std::string_view address, std::string_view subject, std::string_view body);
    /// The hours by which the local time is ahead of UTC now, as 7 in Vietnam and -4.5 in Caracas.
    static float getTimeZoneOffset();
    /// The screen's diagonal in inches; 0 where it is not known.
    static float getInchDevice();
    /// Whether the screen is larger than a phone's: its diagonal is over 6.5 inches.
    static bool isTabletDevice();
    /// Always: the app's pictures are drawn for sharp screens.
    static bool isRetinaDevice();

    // These do nothing here: reminders and alarms belong to a phone's own services, the screens that must stay lit
    // (the guided films) keep the screen on themselves, and a desktop's window does not turn with the machine.
    static void PushReminder(const std::vector<std::string>& texts, const std::vector<int>& numbers);
    static void initPush();
    static void initAlarm(std::string_view text);
    static void keepBackLightOn(bool on);
    static void changeDeviceOrientation(bool landscape);
    /// Does nothing here: the desktop app sends no crash reports, so there is no report for the pair to go with.
    static void setCrashlyticsKeyValue(std::string_view key, std::string_view value);
};
