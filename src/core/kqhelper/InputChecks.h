#pragma once

#include <string_view>

// The checks that screens run on what a parent types.

namespace kqhelper::string {

/// Only English and Vietnamese letters, digits, spaces and '_'. True for an empty text.
bool isNotContainSpecial(std::string_view text);

/// name@host.domain, where the name may hold letters, digits, '_', '-', '+' and single dots.
bool isValidEmail(std::string_view text);
/// A looser check: begins with a letter or a digit, has one '@' with a '.' after it, and no odd punctuation.
bool isEmailAddressValid(std::string_view text);

/// 6 to 14 digits.
bool isValidPhoneNumber(std::string_view text);
/// Digits, perhaps after a '+': exactly 10 bytes when the display language is Vietnamese, otherwise at least 7.
bool isUTF8StringPhoneNumberValid(std::string_view text);
/// Minimum to maximum digits, or '+' and 6 to 18 digits.
bool isValidPhoneNumberString(std::string_view text, int minimum, int maximum);

/// Only digits. True for an empty text.
bool isValidNumber(std::string_view text);
/// Whether the text has the form that compressString gives. True for an empty text.
bool isBase64Encoded(std::string_view text);
bool isEnglishCharacter(char byte);
bool isNumber(char byte);

}  // namespace kqhelper::string

namespace kqhelper::utils {

/// 1 to maximumLength characters, none of them one of "!@#{}\;,[]()'%^&*?/$=
bool isProfileNameValid(std::string_view name, int maximumLength);

}  // namespace kqhelper::utils
