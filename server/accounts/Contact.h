#pragma once

#include <string>

namespace server {

struct Call;

/// A phone number or an e-mail address that is well formed. The factories refuse any other.
struct Contact {
    enum class Kind { Email, Phone };

    Kind kind;
    std::string written;  ///< As the parent wrote it.
    std::string key;      ///< The address in lower case; or the digits, with the dialling code where that is known.
    std::string local;    ///< A number's digits without the dialling code, when that came apart from it. Else empty.

    static Contact email(const std::string& address);
    static Contact phone(const std::string& number, const std::string& diallingCode = {});

    /// From the parameter "email", or from "phone" and "country_code".
    static Contact from(const Call& call, Kind kind);

    /// The same, by whichever of the two is filled.
    static Contact from(const Call& call);

    bool isPhone() const { return kind == Kind::Phone; }

    /// What the contact's codes, messages and wrong tries are counted under: watchKeyOf(key).
    std::string watchKey() const { return watchKeyOf(key); }

    /// The address itself; or a number's last seven digits, the same however its dialling code is written. Sign-in
    /// finds a number given without a dialling code under any one of up to four digits, so a key that kept the code
    /// would count one phone's codes apart for each code that a caller made up.
    static std::string watchKeyOf(const std::string& key);

    /// Whether this number means the one stored under `storedKey`. The sign-in screen has no field for the dialling
    /// code, so a number given without one stands for that number in any country.
    bool meansPhone(const std::string& storedKey) const;
};

}  // namespace server
