#pragma once

#include "server/call/Refusal.h"

#include <optional>
#include <string>

namespace server {

struct Call;

/// A phone number or an e-mail address that is well formed. The factories refuse any other.
struct Contact {
    enum class Kind { Email, Phone };

    /// Where a stored number that came without a dialling code is taken to be: the app's home country.
    static constexpr const char* kHomeRegion = "VN";
    /// The app's region by its language: the country that the server gives the app for it, which its chooser of
    /// dialling codes starts with (server/api/ContentApi.cpp).
    static constexpr Text kRegions{"US", kHomeRegion};

    Kind kind;
    std::string written;  ///< As the parent wrote it.
    /// What the contact is known and counted by, one for each real contact however it is written: the address in lower
    /// case, or the number in its international form ("+84912345678").
    std::string key;

    static Contact email(const std::string& address);
    /// A number with its dialling code apart ("+84" or "84"), or after a '+' in the number itself; without either, a
    /// number of the region (ISO 3166, "VN"). The dialling code typed again in front of the number goes when only the
    /// rest is a number of the country. Refuses one that does not parse, or that no number of its country can be.
    static Contact phone(const std::string& number, const std::string& diallingCode = {},
                         const char* region = kHomeRegion);

    /// The app's region, where a call's number comes without a dialling code (kRegions).
    static const char* regionOf(const Call& call);

    /// From the parameter "email", or from "phone" and "country_code" in the app's region.
    static Contact from(const Call& call, Kind kind);

    /// The same, by whichever of the two is filled.
    static Contact from(const Call& call);

    /// The international form of a number that its country can have, read in the region when it has no '+'; nothing
    /// for any other.
    static std::optional<std::string> validFormOf(const std::string& number, const char* region);

    /// Where the contact's messages go: a number by its key, which names one phone whichever dialling code was chosen
    /// beside it; an address as it was written.
    std::string recipient() const;

    bool isPhone() const { return kind == Kind::Phone; }
    /// Whom its messages reach, to count them: the key with every letter in one case, those beyond ASCII too ("É" as
    /// "é"), so that a mailbox is one person however its letters are written.
    std::string person() const;
};

}  // namespace server
