#pragma once

#include <string>

namespace server {

struct Call;

/// A phone number or an e-mail address that is well formed. The factories refuse any other.
struct Contact {
    enum class Kind { Email, Phone };

    /// Where a number is taken to be when it comes without a dialling code: the app's home country.
    static constexpr const char* kHomeRegion = "VN";

    Kind kind;
    std::string written;  ///< As the parent wrote it.
    /// What the contact is known and counted by, one for each real contact however it is written: the address in lower
    /// case, or the number in its international form ("+84912345678").
    std::string key;

    static Contact email(const std::string& address);
    /// A number with its dialling code apart ("+84" or "84"), or after a '+' in the number itself; without either, a
    /// number of the home region. Refuses one that cannot be a number there.
    static Contact phone(const std::string& number, const std::string& diallingCode = {});

    /// From the parameter "email", or from "phone" and "country_code".
    static Contact from(const Call& call, Kind kind);

    /// The same, by whichever of the two is filled.
    static Contact from(const Call& call);

    bool isPhone() const { return kind == Kind::Phone; }
};

}  // namespace server
