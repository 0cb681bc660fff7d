/*
 * Filters what is typed into the account fields and judges whether it may be used. filterInput
 * chooses the rule for a kind of field, and the other functions answer separate questions about
 * finished text, mostly through return values. Password lengths are counted in bytes, while
 * resizeString and the form phone's limit count characters.
 */
#include "account/signin/InputRules.h"

#include <algorithm>
#include <regex>

#include "core/kqhelper/InputChecks.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/String.h"
#include "platform/Platform.h"
#include "platform/Unicode.h"

namespace text = kqhelper::string;

namespace account {
namespace {

constexpr size_t longestNationalNumber = 15;
constexpr size_t longestInternationalNumber = 20;

std::string digitsOf(std::string_view typed) {
    std::string digits;
    std::ranges::copy_if(typed, std::back_inserter(digits), text::isNumber);
    return digits;
}

std::string formPhoneOf(std::string_view typed) {
    const bool inVietnamese = kqhelper::language::isDisplayVNLang();
    auto characters = platform::unicode::characters(typed);
    // Looks at the last character alone, so "09a1b" loses only the "b" and keeps the "a" before
    // the 1. It calls back(), which needs a character to be there; the loop below tests for that
    // first.
    const auto endsWell = [&] {
        const std::string_view last = characters.back();
        if (last == "+") return characters.size() == 1 && !inVietnamese;
        // A character of several bytes is ruled out by its size, so its first byte is never tested
        // as a digit.
        return last.size() == 1 && text::isNumber(last.front());
    };
    while (!characters.empty() && !endsWell()) characters.pop_back();
    constexpr size_t longestVietnameseNumber = 12;
    if (inVietnamese && characters.size() > longestVietnameseNumber) characters.resize(longestVietnameseNumber);
    std::string kept;
    for (const std::string_view character : characters) kept += character;
    return kept;
}

}  // namespace

std::string filterInput(Input input, std::string_view typed) {
    switch (input) {
        case Input::Text: break;
        case Input::Word: return text::removeSpaceString(typed);
        case Input::Digits: return digitsOf(typed);
        case Input::Dialled: {
            std::string kept(typed);
            std::erase_if(kept, [](char letter) { return letter != '+' && !text::isNumber(letter); });
            return kept;
        }
        case Input::Phone: {
            const std::string digits = digitsOf(typed);
            // The '+' counts only as the very first character and with a digit somewhere after it:
            // "+84 912" becomes "+84912", while "+" alone becomes empty. The limit of 20 is for
            // the digits, without the '+'.
            const bool isInternational = typed.starts_with('+') && !digits.empty();
            return isInternational ? "+" + digits.substr(0, longestInternationalNumber)
                                   : digits.substr(0, longestNationalNumber);
        }
        case Input::FormPhone: return formPhoneOf(typed);
    }
    return std::string(typed);
}

std::optional<std::string> numberBeside(std::string_view typed, std::string_view diallingCode) {
    // Beside "+84", "+84912345678" becomes "912345678", and "0912345678" stays whole. A '+' that
    // is still in front afterwards means another code, and the number is refused. An empty
    // dialling code takes nothing off.
    if (diallingCode.starts_with('+') && typed.starts_with(diallingCode)) typed.remove_prefix(diallingCode.size());
    if (typed.starts_with('+') || !text::isValidPhoneNumber(typed)) return std::nullopt;
    return std::string(typed);
}

bool isUsablePassword(std::string_view text) {
    return std::ssize(text) >= shortestPassword && !isContainSpace(text);
}

bool isDigitString(std::string_view text) {
    return !text.empty() && text::isValidNumber(text);
}

bool isContainSpace(std::string_view text) {
    return text.find(' ') != text.npos;
}

std::string resizeString(std::string_view text, int limit) {
    const auto characters = platform::unicode::characters(text);
    // A negative limit means no limit. Past this line there are more characters than the limit, so
    // characters[limit] exists.
    if (limit < 0 || std::ssize(characters) <= limit) return std::string(text);
    // The characters are views into the text, so the distance between the pointers is the number
    // of bytes to keep, and no character is split. If the first two take 2 bytes each, a limit of
    // 2 keeps 4 bytes.
    return std::string(text.substr(0, characters[limit].data() - text.data()));
}

void replaceAll(std::string& text, const std::string& pattern, const std::string& replacement) {
    if (text.empty() || pattern.empty() || replacement.empty()) return;
    // The pattern is compiled on each call, and a malformed one throws std::regex_error.
    text = std::regex_replace(text, std::regex(pattern), replacement);
}

std::string trimSpace(std::string_view text) {
    // For empty text or nothing but spaces the search gives npos, and adding 1 wraps it to 0, so
    // the result is empty.
    return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

int converMillisecondsToHours(std::int64_t milliseconds) {
    constexpr std::int64_t hour = 3'600'000;
    // The division is done in 64 bits and only the quotient is narrowed: 7,199,999 ms give 1 hour.
    return static_cast<int>(milliseconds / hour);
}

bool isGMail(std::string_view address) {
    // Before the '@' there must be at least six lower-case letters or digits, with single dots
    // allowed only between them: "ab.cdef" passes, "abcde" and "ab..cdef" do not. Being static,
    // the pattern is compiled once.
    static const std::regex pattern(R"([a-z0-9](\.?[a-z0-9]){5,}@g(oogle)?mail\.com)");
    return std::regex_match(address.begin(), address.end(), pattern);
}

bool signsInWithGoogle(std::string_view address) {
    return platform::socialSignIn().isAvailable(platform::SocialSignIn::Provider::Google) && isGMail(address);
}

bool isValidUserName(std::string_view name) {
    // Only digits and letters are counted, in any order: "ab123456" passes, and "ab123450" fails
    // for its 0. Other characters neither help nor hinder.
    return name.find('0') == name.npos && std::ranges::count_if(name, text::isNumber) == 6 &&
           std::ranges::count_if(name, text::isEnglishCharacter) == 2;
}

std::string_view checkNewPassword(std::string_view password, std::string_view repeated,
                                  const PasswordComplaints& complaints) {
    if (password.empty()) return complaints.empty;
    if (repeated.empty()) return complaints.notRepeated;
    // The shorter of the two is measured, so "secret" repeated as "sec" measures 3 and is too
    // short. With measuresRepetition off it measures 6, and the same pair is reported as
    // different.
    const size_t measured =
        complaints.measuresRepetition ? std::min(password.size(), repeated.size()) : password.size();
    if (measured < shortestPassword) return complaints.tooShort;
    return password == repeated ? std::string_view() : complaints.different;
}

}  // namespace account
