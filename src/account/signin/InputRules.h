#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// What the account screens let a parent type, and what they accept of it.
namespace account {

/// What a field keeps of the typing.
enum class Input {
    Text,
    /// No white space: passwords and addresses.
    Word,
    Digits,
    /// Digits and '+', in any order.
    Dialled,
    /// Up to 15 digits, or a '+' and up to 20.
    Phone,
    /// The reminder forms' phone: only the end of the text is looked at, so what a digit already follows stays.
    /// Characters that are not digits come off the end; a '+' stays only as the whole text, and never in
    /// Vietnamese, where a number holds at most 12 characters.
    FormPhone,
};
std::string filterInput(Input input, std::string_view text);

/// Not empty, and only the digits 0 to 9.
bool isDigitString(std::string_view text);
bool isContainSpace(std::string_view text);
/// The first `limit` characters; a character may take several bytes.
std::string resizeString(std::string_view text, int limit);
/// Every match of the pattern, a regular expression, takes the replacement, in which $1 stands for the first group.
/// Nothing changes when any of the three is empty.
void replaceAll(std::string& text, const std::string& pattern, const std::string& replacement);
/// Without the spaces at its end. Tabs and other white space stay.
std::string trimSpace(std::string_view text);
/// Whole hours, rounded towards zero.
int converMillisecondsToHours(std::int64_t milliseconds);

bool isGMail(std::string_view address);
/// Whether the address is one of Google's, and the platform can sign in there. Any other needs its password.
bool signsInWithGoogle(std::string_view address);
/// At least 8 bytes, with exactly two letters and six digits, none of them 0.
bool isValidUserName(std::string_view text);

constexpr int shortestPassword = 4;
/// At least `shortestPassword` bytes and no space: what enables a password form's button. The field keeps a space, so
/// that the parent sees why the button stays disabled.
bool isUsablePassword(std::string_view text);

/// The text keys with which a screen refuses a new password and its repetition.
struct PasswordComplaints {
    std::string_view empty = "ap_waring_entering_password";
    std::string_view notRepeated = "key.reender.password";
    std::string_view tooShort = "ap_waring_password";
    std::string_view different = "ap_match_password";
    /// Whether a short repetition is too short too; otherwise it is only different.
    bool measuresRepetition = true;
};
/// The key of the first complaint that applies; empty when the password will do.
std::string_view checkNewPassword(std::string_view password, std::string_view repeated,
                                  const PasswordComplaints& complaints = {});

/// The number to send beside the dialling code chosen apart: a number that comes with that code in front, as a pasted
/// one may, loses it, so that the code is never sent twice. None when what is left is no number by the rule of every
/// screen, as one with another country's code is.
std::optional<std::string> numberBeside(std::string_view typed, std::string_view diallingCode);

/// Where a one-time code goes.
struct Contact {
    bool isPhone = true;
    std::string text;
    /// Such as "+84"; may be empty.
    std::string diallingCode;

    std::string phone() const { return isPhone ? text : ""; }
    std::string email() const { return isPhone ? "" : text; }
    /// A number has its dialling code in front.
    std::string shown() const { return isPhone && !text.starts_with('+') ? diallingCode + text : text; }
};

}  // namespace account
