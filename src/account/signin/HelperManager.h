#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/BaseSingleton.h"

namespace engine {
class TextField;
class TextWidget;
}  // namespace engine

/// A country and its dialling code.
struct PhoneCodeInfo {
    /// Such as "VN".
    std::string key;
    std::string name;
    /// The name as Vietnamese writes it, where that is not the English one; else empty.
    std::string nameVi;
    /// Such as "+84".
    std::string code;
    /// Whether this is the family's country.
    bool selected = false;
};

/// Keeps the list of countries for the account screens, of which downloaded files win over the packaged ones, and has
/// the static helpers that tidy the screens' fields.
class HelperManager : public BaseSingleton<HelperManager> {
public:
    HelperManager() { parseCountryCodesInfomationFromJson(); }

    /// Reads the list afresh, and stores which is the family's country. An unreadable file changes nothing.
    void parseCountryCodesInfomationFromJson();
    const std::vector<PhoneCodeInfo>& getPhoneCodeList() const { return _countries; }
    void setPhoneCodeList(std::vector<PhoneCodeInfo> countries) { _countries = std::move(countries); }
    /// The key and the code that a phone field starts with.
    PhoneCodeInfo getHomeCountry() const;
    /// Stores the country's key and code as the family's.
    static void setHomeCountry(const PhoneCodeInfo& country);

    /// The outline font that the label draws with, or the fallback for a bitmap font, the default one or no label.
    static std::string getFontPath(const engine::TextWidget* label, std::string fallback);
    /// Takes the spaces off the end of what the field holds.
    static void trimSpace(engine::TextField* field);
    /// Takes out every space, but no other white space.
    static void removeSpace(engine::TextField* field);
    static void removeSpace(const std::vector<engine::TextField*>& fields);

    /// Adds the text as a line of "rllog.txt" in the data folder, a blank line before it when the file has lines.
    static void writeLogToFile(std::string_view text);
    /// A time in seconds since 1970 as the analytics service writes a date: "$D_1700000000".
    static std::string convertToDatetimeForClevertap(int seconds);

    /// Does nothing when there is no such sheet.
    static void addSpriteFramesWithFile(const std::string& sheet, const std::string& picture);

private:
    std::vector<PhoneCodeInfo> _countries;
};
