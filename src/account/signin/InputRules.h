#pragma once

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
};
std::string filterInput(Input input, std::string_view text);

/// How many digits a screen wants of a number that has no '+'.
struct PhoneRule {
    int shortest;
    int longest;
    /// Whether a first 0, which is dialled only within a country, is left out of the count.
    bool skipsTrunkZero = false;

    bool accepts(std::string_view number) const;
};

bool isGMail(std::string_view address);
/// Whether the address is one of Google's, and the platform can sign in there. Any other needs its password.
bool signsInWithGoogle(std::string_view address);
/// At least 8 bytes, with exactly two letters and six digits, none of them 0.
bool isValidUserName(std::string_view text);

constexpr int shortestPassword = 4;

/// The text keys with which a screen refuses a new password and its repetition.
struct PasswordComplaints {
    std::string_view empty = "ap_waring_entering_password";
    std::string_view notRepeated = "key.reender.password";
    std::string_view tooShort = "ap_waring_password";
    std::string_view different = "ap_match_password";
};
/// The key of the first complaint that applies; empty when the password will do.
std::string_view checkNewPassword(std::string_view password, std::string_view repeated,
                                  const PasswordComplaints& complaints = {});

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
