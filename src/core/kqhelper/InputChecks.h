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

/// The one rule of a phone number, on every screen that takes one: 6 to 15 digits, perhaps after a '+', as a number is
/// written with its country's code and as the app stores a new number. Nothing else: no spaces, no second '+'.
bool isValidPhoneNumber(std::string_view text);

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
