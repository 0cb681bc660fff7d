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
};
