#include "server/accounts/Contact.h"

#include "server/call/Call.h"

#include <phonenumbers/phonenumberutil.h>
#include <utf8proc.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace server {
namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

constexpr std::size_t kMaxDiallingCodeDigits = 3;

std::string digitsOf(const std::string& text) {
    std::string digits;
    std::ranges::copy_if(text, std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    return digits;
}

}  // namespace

std::optional<std::string> Contact::validFormOf(const std::string& number, const char* region) {
    const PhoneNumberUtil& numbers = *PhoneNumberUtil::GetInstance();
    PhoneNumber parsed;
    if (numbers.Parse(number, region, &parsed) != PhoneNumberUtil::NO_PARSING_ERROR || !numbers.IsValidNumber(parsed)) {
        return std::nullopt;
    }
    std::string international;
    numbers.Format(parsed, PhoneNumberUtil::E164, &international);
    return international;
}

Contact Contact::email(const std::string& address) {
    const std::size_t at = address.find('@');
    const bool hasParts = at != std::string::npos && at > 0 && at == address.rfind('@') &&
                          address.find('.', at + 2) != std::string::npos && !address.ends_with('.');
    if (!hasParts || std::ranges::any_of(address, [](unsigned char c) { return c <= ' '; })) throw refusal::badEmail;

    std::string key = address;
    std::ranges::transform(key, key.begin(), [](unsigned char c) { return c < 0x80 ? std::tolower(c) : c; });
    return {Kind::Email, address, key};
}

Contact Contact::phone(const std::string& number, const std::string& diallingCode, const char* region) {
    // The marks that people write numbers with, a '+' only at the start, and nothing that the parser would read as
    // words or an extension.
    const std::size_t plus = number.find('+');
    const bool hasPlus = plus != std::string::npos;
    if (number.find_first_not_of("0123456789+-.() ") != std::string::npos ||
        (hasPlus && (number.rfind('+') != plus || number.find_first_not_of(' ') != plus))) {
        throw refusal::badPhone;
    }
    const auto phoneOf = [&](const std::optional<std::string>& key) {
        if (!key) throw refusal::badPhone;
        return Contact{Kind::Phone, number, *key};
    };
    if (hasPlus) return phoneOf(validFormOf(number, "ZZ"));

    const std::string code = digitsOf(diallingCode);
    if (diallingCode.find_first_not_of("+0123456789 ") != std::string::npos || code.size() > kMaxDiallingCodeDigits) {
        throw refusal::badPhone;
    }
    if (code.empty()) return phoneOf(validFormOf(number, region));
    // The country's own prefix for dialling at home ("0912…" in Vietnam) goes, as it does when the number is dialled
    // from abroad.
    if (auto key = validFormOf('+' + code + ' ' + number, "ZZ")) return phoneOf(key);
    // The chosen code typed again in front of the number ("84912…" beside 84): the rest is the number, when only that
    // is one of the country's.
    const std::string digits = digitsOf(number);
    const auto rest = digits.starts_with(code) ? validFormOf('+' + digits, "ZZ") : std::nullopt;
    return phoneOf(rest && rest->starts_with('+' + code) ? rest : std::nullopt);
}

std::string Contact::person() const {
    if (isPhone()) return key;
    utf8proc_uint8_t* folded = nullptr;
    const auto options = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD);
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(key.data()), std::ssize(key), &folded, options);
    // An address that is no UTF-8 is counted as it is written.
    std::string person = length < 0 ? key : std::string(reinterpret_cast<const char*>(folded), length);
    std::free(folded);
    return person;
}

std::string Contact::recipient() const {
    return isPhone() ? key : written;
}

const char* Contact::regionOf(const Call& call) {
    return call.localized(kRegions);
}

Contact Contact::from(const Call& call, Kind kind) {
    if (kind == Kind::Email) return email(call.text("email"));
    return phone(call.text("phone"), call.text("country_code"), regionOf(call));
}

Contact Contact::from(const Call& call) {
    return from(call, call.text("phone").empty() ? Kind::Email : Kind::Phone);
}

}  // namespace server
