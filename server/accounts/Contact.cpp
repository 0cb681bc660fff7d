#include "server/accounts/Contact.h"

#include "server/call/Call.h"

#include <phonenumbers/phonenumberutil.h>

#include <algorithm>
#include <cctype>

namespace server {
namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

constexpr std::size_t kMaxDiallingCodeDigits = 3;
// The fewest digits of a number without its dialling code, as in the smallest countries.
constexpr std::size_t kMinDigits = 5;
// The most that an international number has, its dialling code included.
constexpr std::size_t kMaxInternationalDigits = 15;

std::string digitsOf(const std::string& text) {
    std::string digits;
    std::ranges::copy_if(text, std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    return digits;
}

/// The number in its international form; refuses one that does not parse, or of fewer or more digits than any
/// country's.
std::string internationalFormOf(const std::string& number, const std::string& region) {
    const PhoneNumberUtil& numbers = *PhoneNumberUtil::GetInstance();
    PhoneNumber parsed;
    std::string national;
    if (numbers.Parse(number, region, &parsed) != PhoneNumberUtil::NO_PARSING_ERROR) throw refusal::badPhone;
    numbers.GetNationalSignificantNumber(parsed, &national);
    if (national.size() < kMinDigits) throw refusal::badPhone;
    std::string international;
    numbers.Format(parsed, PhoneNumberUtil::E164, &international);
    if (international.size() > 1 + kMaxInternationalDigits) throw refusal::badPhone;
    return international;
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

Contact Contact::phone(const std::string& number, const std::string& diallingCode, const char* region) {
    // The marks that people write numbers with, a '+' only at the start, and nothing that the parser would read as
    // words or an extension.
    const std::size_t plus = number.find('+');
    const bool hasPlus = plus != std::string::npos;
    if (number.find_first_not_of("0123456789+-.() ") != std::string::npos ||
        (hasPlus && (number.rfind('+') != plus || number.find_first_not_of(' ') != plus))) {
        throw refusal::badPhone;
    }
    if (hasPlus) return {Kind::Phone, number, internationalFormOf(number, "ZZ")};

    const std::string code = digitsOf(diallingCode);
    if (diallingCode.find_first_not_of("+0123456789 ") != std::string::npos || code.size() > kMaxDiallingCodeDigits) {
        throw refusal::badPhone;
    }
    // The country's own prefix for dialling at home ("0912…" in Vietnam) goes, as it does when the number is dialled
    // from abroad.
    const std::string key =
        code.empty() ? internationalFormOf(number, region) : internationalFormOf('+' + code + ' ' + number, "ZZ");
    return {Kind::Phone, number, key};
}

const char* Contact::regionOf(const Call& call) {
    return call.localized({"US", "VN"});
}

Contact Contact::from(const Call& call, Kind kind) {
    if (kind == Kind::Email) return email(call.text("email"));
    return phone(call.text("phone"), call.text("country_code"), regionOf(call));
}

Contact Contact::from(const Call& call) {
    return from(call, call.text("phone").empty() ? Kind::Email : Kind::Phone);
}

}  // namespace server
