/*
 * Checks typed text without changing it. Most checks work on bytes through a few small helpers, so
 * a letter outside ASCII fails them. The two that deal with names, isNotContainSpecial and
 * isProfileNameValid, count or compare whole characters through platform::unicode instead. Several
 * helpers accept an empty text, so a caller that needs one filled in must test for that itself.
 */
#include "core/kqhelper/InputChecks.h"

#include <algorithm>
#include <set>

#include "core/kqhelper/Alphabet.h"
#include "core/kqhelper/Language.h"
#include "platform/Unicode.h"

namespace kqhelper::string {
namespace {

constexpr auto nowhere = std::string_view::npos;

/// Whether the text holds only ASCII letters, digits and these marks.
bool isMadeOf(std::string_view text, std::string_view marks) {
    // An accented letter is several bytes in UTF-8, none of them in these ranges, so it is refused
    // unless its bytes are among the marks.
    return std::ranges::all_of(
        text, [marks](char byte) { return isEnglishCharacter(byte) || isNumber(byte) || marks.find(byte) != nowhere; });
}

bool hasTextAroundEveryDot(std::string_view text) {
    return !text.empty() && !text.starts_with('.') && !text.ends_with('.') && text.find("..") == nowhere;
}

// isValidNumber accepts an empty text, so it is the minimum that refuses one here.
bool isDigits(std::string_view text, int minimum, int maximum) {
    return isValidNumber(text) && std::ssize(text) >= minimum && std::ssize(text) <= maximum;
}

}  // namespace

bool isNotContainSpecial(std::string_view text) {
    // Built on the first call and kept. It holds views into the tables, which live as long as the
    // program.
    static const auto allowed = [] {
        std::set<std::string_view> characters;
        for (const auto table : {u_lower_characters, u_upper_characters, std::string_view("0123456789 _")}) {
            for (const auto character : platform::unicode::characters(table)) characters.insert(character);
        }
        return characters;
    }();
    return std::ranges::all_of(platform::unicode::characters(text),
                               [](std::string_view character) { return allowed.contains(character); });
}

bool isValidEmail(std::string_view text) {
    const auto at = text.find('@');
    if (at == nowhere) return false;
    const auto name = text.substr(0, at);
    const auto domain = text.substr(at + 1);
    return isMadeOf(name, "_-+.") && hasTextAroundEveryDot(name) && isMadeOf(domain, "_-.") &&
           hasTextAroundEveryDot(domain) && domain.find('.') != nowhere;
}

bool isEmailAddressValid(std::string_view text) {
    if (text.empty() || !isMadeOf(text.substr(0, 1), "")) return false;
    if (text.find_first_of(" |~!#$%^&*/?,;\\") != nowhere || std::ranges::count(text, '@') != 1) return false;
    return text.find('.', text.find('@')) != nowhere && !text.ends_with('.');
}

// One leading '+' is taken off and not counted: "+84123456789" is judged by its 11 digits. A
// second '+' is left in the text and fails as a non-digit.
bool isValidPhoneNumber(std::string_view text) {
    return isDigits(text.substr(text.starts_with('+') ? 1 : 0), 6, 15);
}

bool isValidNumber(std::string_view text) {
    return std::ranges::all_of(text, isNumber);
}

// Judges the form only, without decoding. "QUI=" passes: its size is 4, its body is "QUI", and one
// '=' is padding. "====" has four signs of padding and fails.
bool isBase64Encoded(std::string_view text) {
    const auto body = text.substr(0, text.find_last_not_of('=') + 1);
    return text.size() % 4 == 0 && text.size() - body.size() <= 3 && isMadeOf(body, "-_");
}

bool isEnglishCharacter(char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// Compares ranges rather than calling isdigit, which must not be given the negative values that a
// char may hold.
bool isNumber(char byte) {
    return byte >= '0' && byte <= '9';
}

}  // namespace kqhelper::string

// The length is counted in characters, so an accented letter does not use up more of the limit
// than a plain one.
bool kqhelper::utils::isProfileNameValid(std::string_view name, int maximumLength) {
    return !name.empty() && platform::unicode::length(name) <= maximumLength &&
           name.find_first_of("\"!@#{}\\;,[]()'%^&*?/$=") == std::string_view::npos;
}
