#include "server/accounts/Contact.h"

#include "server/call/Call.h"

#include <algorithm>
#include <cctype>

namespace server {
namespace {

constexpr std::size_t kMinDigits = 5;
constexpr std::size_t kMaxDigits = 19;
constexpr std::size_t kMaxDiallingCodeDigits = 4;
// The mobile numbers of nearly every country have at least seven digits without their dialling code.
constexpr std::size_t kWatchedDigits = 7;

/// Leading zeros are a prefix for dialling, and no part of the number.
std::string digitsOf(const std::string& text) {
    if (text.find_first_not_of("0123456789+-.() ") != std::string::npos) throw refusal::badPhone;
    std::string digits;
    std::ranges::copy_if(text, std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    return digits.erase(0, digits.find_first_not_of('0'));
}

}  // namespace

Contact Contact::email(const std::string& address) {
    const std::size_t at = address.find('@');
    const bool hasParts = at != std::string::npos && at > 0 && at == address.rfind('@') &&
                          address.find('.', at + 2) != std::string::npos && !address.ends_with('.');
    if (!hasParts || std::ranges::any_of(address, [](unsigned char c) { return c <= ' '; })) throw refusal::badEmail;

    std::string key = address;
    std::ranges::transform(key, key.begin(), [](unsigned char c) { return c < 0x80 ? std::tolower(c) : c; });
    return {Kind::Email, address, key};
}

Contact Contact::phone(const std::string& number, const std::string& diallingCode) {
    const std::string digits = digitsOf(number);
    const std::string prefix = number.starts_with('+') ? "" : digitsOf(diallingCode);
    if (digits.size() < kMinDigits || digits.size() > kMaxDigits || prefix.size() > kMaxDiallingCodeDigits) {
        throw refusal::badPhone;
    }
    return {Kind::Phone, number, prefix + digits, prefix.empty() ? "" : digits};
}

Contact Contact::from(const Call& call, Kind kind) {
    return kind == Kind::Email ? email(call.text("email")) : phone(call.text("phone"), call.text("country_code"));
}

Contact Contact::from(const Call& call) {
    return from(call, call.text("phone").empty() ? Kind::Email : Kind::Phone);
}

std::string Contact::watchKeyOf(const std::string& key) {
    if (key.find('@') != std::string::npos || key.size() <= kWatchedDigits) return key;
    return key.substr(key.size() - kWatchedDigits);
}

bool Contact::meansPhone(const std::string& storedKey) const {
    if (storedKey.empty()) return false;
    if (storedKey == key || storedKey == local) return true;
    const bool hasDiallingCode = !local.empty() || written.starts_with('+');
    return !hasDiallingCode && storedKey.ends_with(key) && storedKey.size() - key.size() <= kMaxDiallingCodeDigits;
}

}  // namespace server
