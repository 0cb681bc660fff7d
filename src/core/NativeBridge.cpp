/*
 * Answers questions about text and about the device, mostly by passing them to platform::unicode
 * and platform::device. The word search does work of its own: findStringOnString finds matches by
 * byte, turns each offset into a character position, and lets checkValidPost look at the
 * neighbouring characters. The class keeps no state, so its calls need no order.
 */
#include "core/NativeBridge.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <ctime>

#include "core/kqhelper/Language.h"
#include "core/kqhelper/String.h"
#include "platform/Config.h"
#include "platform/Platform.h"
#include "platform/Unicode.h"

namespace unicode = platform::unicode;

namespace {

// Compares whole characters as texts, because “ takes three bytes in UTF-8. An empty text is no
// separator.
bool isSeparator(std::string_view character) {
    constexpr std::array separators{"\n", "“", ":", ".", "!", "-", "?", ",", ";", "\"", "'", " "};
    return std::ranges::count(separators, character) > 0;
}

}  // namespace

int NativeBridge::utf8LengthOfString(std::string_view text) {
    return unicode::length(text);
}

std::string NativeBridge::string_towlower(std::string_view text) {
    return unicode::toLower(text);
}

std::string NativeBridge::string_towupper(std::string_view text) {
    return unicode::toUpper(text);
}

bool NativeBridge::utf8StringCompare(std::string_view first, std::string_view second) {
    return unicode::sameText(first, second);
}

std::string NativeBridge::utf8characterAtIndex(std::string_view text, int index) {
    return jxStringSub(text, index, 1);
}

std::string NativeBridge::jxStringSub(std::string_view text, int start, int count) {
    std::string result;
    for (std::int64_t index = 0; const auto character : unicode::characters(text)) {
        // A negative start uses up part of the count: start -1 with count 2 gives just the first
        // character. The 64-bit index keeps the subtraction from overflowing.
        if (index >= start && index - start < count) result += character;
        ++index;
    }
    return result;
}

std::string NativeBridge::removeAccent(std::string_view text) {
    return unicode::removeAccents(text);
}

std::string NativeBridge::jxStringToKhongDau(std::string_view text, int languageId) {
    return languageId == kqhelper::language::English ? std::string(text) : removeAccent(text);
}

std::vector<int> NativeBridge::findStringOnString(std::string_view sentence, std::string_view word, bool wholeWord) {
    std::vector<int> positions;
    // An empty word would otherwise match at every byte.
    if (word.empty()) return positions;
    // The search goes on one byte after the last match, so overlapping matches count: "aa" in
    // "aaaa" is found at 0, 1 and 2. Bytes must match exactly, so an accent written another way is
    // not found.
    for (auto byte = sentence.find(word); byte != std::string_view::npos; byte = sentence.find(word, byte + 1)) {
        // In "à la" the word "la" starts at byte 3, as à takes two bytes, but its position is 2.
        const int position = unicode::length(sentence.substr(0, byte));
        if (!wholeWord || checkValidPost(position, sentence, word)) positions.push_back(position);
    }
    return positions;
}

// Looks at the neighbours alone and trusts the caller that the word is there. For "cat" in "cat,
// catalog", position 0 passes, while 5 fails because an "a" follows.
bool NativeBridge::checkValidPost(int position, std::string_view sentence, std::string_view word) {
    const int end = position + unicode::length(word);
    return (position == 0 || isSeparator(utf8characterAtIndex(sentence, position - 1))) &&
           (end == unicode::length(sentence) || isSeparator(utf8characterAtIndex(sentence, end)));
}

std::string NativeBridge::getDeviceToken() {
    return platform::device().pushToken();
}

bool NativeBridge::networkAvaiable() {
    return platform::device().isOnline();
}

void NativeBridge::sendMail(std::string_view address, std::string_view subject, std::string_view body) {
    // Each part is encoded by itself, so an & or ? in the text does not start a new field.
    platform::launcher().openUrl(fmt::format("mailto:{}?subject={}&body={}", kqhelper::string::urlencode(address),
                                             kqhelper::string::urlencode(subject), kqhelper::string::urlencode(body)));
}

float NativeBridge::getTimeZoneOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds and includes summer time. Dividing as float keeps the half hours:
    // 19800 gives 5.5.
    return static_cast<float>(local.tm_gmtoff) / 3600;
}

float NativeBridge::getInchDevice() {
    return platform::device().screenInches();
}

bool NativeBridge::isTabletDevice() {
    // An unknown size, given as 0, counts as no tablet.
    return getInchDevice() > 6.5f;
}

bool NativeBridge::isRetinaDevice() {
    return true;
}

void NativeBridge::PushReminder(const std::vector<std::string>& /*texts*/, const std::vector<int>& /*numbers*/) {}
void NativeBridge::initPush() {}
void NativeBridge::initAlarm(std::string_view /*text*/) {}
void NativeBridge::keepBackLightOn(bool /*on*/) {}
void NativeBridge::changeDeviceOrientation(bool /*landscape*/) {}
void NativeBridge::setCrashlyticsKeyValue(std::string_view /*key*/, std::string_view /*value*/) {}
