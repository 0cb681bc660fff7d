/*
 * Reads the list of countries from JSON, keeps the home country in the settings, and offers static
 * helpers for fields, fonts, sprite sheets and a log file. Constructing the object parses the
 * list, which also brings the stored home country into line with it. The home country lives in
 * TWDefault rather than in the object, which is why setHomeCountry can be static.
 */
#include "account/signin/HelperManager.h"

#include <algorithm>

#include "account/signin/InputRules.h"

#include "core/Json.h"
#include "core/TWDefault.h"
#include "engine/Files.h"
#include "engine/draw/Texture.h"
#include "engine/widgets/TextField.h"

using namespace engine;

namespace {

constexpr const char* countryKey = "phonecode_id";
constexpr const char* codeKey = "phonecode_code";

/// Empty when the common resources hold no such file.
std::string downloaded(const std::string& file) {
    return files::resolve(files::writableFolder() + "common_resource/" + file);
}

}  // namespace

void HelperManager::parseCountryCodesInfomationFromJson() {
    const std::string file = "json/flags.json";
    const std::string newer = downloaded(file);
    const Json root = Json::fromText(files::readIfPresent(newer.empty() ? file : newer).value_or(""));
    // Comes before the list is cleared, so that a file without a JSON object leaves the earlier
    // list and the stored country alone.
    if (!root.isObject()) return;

    // Unless a country is named, the one that came with the app information stands.
    const std::string home = TWDefault::getInstance()->getStringForKey("countryCodeHere", getHomeCountry().key);
    _countries.clear();
    for (const Json& entry : root.getArray("country_codes")) {
        const std::string key = entry.getRawString("", "key");
        _countries.push_back({.key = key,
                              .name = entry.getRawString("", "name"),
                              .nameVi = entry.getRawString("", "name_vi"),
                              .code = entry.getRawString("", "code"),
                              .selected = key == home});
        // Storing the match also refreshes the dialling code: if the home key is "VN",
        // getHomeCountry returns the code of the list's "VN" entry from now on. When no key
        // matches, the stored country stays and no entry is selected.
        if (key == home) setHomeCountry(_countries.back());
    }
}

PhoneCodeInfo HelperManager::getHomeCountry() const {
    const TWDefault& settings = *TWDefault::getInstance();
    // Only the key and the code are stored, so both names are empty in the result.
    return {.key = settings.getStringForKey(countryKey, "VN"),
            .code = settings.getStringForKey(codeKey, "+84"),
            .selected = true};
}

void HelperManager::setHomeCountry(const PhoneCodeInfo& country) {
    TWDefault::getInstance()->setStringForKey(countryKey, country.key);
    TWDefault::getInstance()->setStringForKey(codeKey, country.code);
}

void HelperManager::writeLogToFile(std::string_view text) {
    const std::string file = files::writableFolder() + "rllog.txt";
    std::string lines = files::readIfPresent(file).value_or("");
    // The text before already ends in a line break, so this one makes the blank line: "a" and then
    // "b" give "a", an empty line and "b". The whole file is read and written again for each call,
    // which costs more as it grows.
    if (files::exists(file)) lines += '\n';
    lines.append(text).push_back('\n');
    files::write(file, lines);
}

std::string HelperManager::convertToDatetimeForClevertap(int seconds) {
    return "$D_" + std::to_string(seconds);
}

void HelperManager::addSpriteFramesWithFile(const std::string& sheet, const std::string& picture) {
    if (files::exists(sheet)) textures::addSheet(sheet, downloaded(picture));
}

std::string HelperManager::getFontPath(const TextWidget* label, std::string fallback) {
    const std::string font = label ? label->getFontName() : "";
    return font.empty() || font.ends_with(".fnt") ? std::move(fallback) : font;
}

void HelperManager::trimSpace(TextField* field) {
    // The account:: prefix is needed, because the bare name would find this method and not the
    // function for text.
    if (field && !field->getText().empty()) field->setText(account::trimSpace(field->getText()));
}

void HelperManager::removeSpace(TextField* field) {
    if (!field || field->getText().empty()) return;
    std::string text = field->getText();
    std::erase(text, ' ');
    field->setText(std::move(text));
}

void HelperManager::removeSpace(const std::vector<TextField*>& fields) {
    // The lambda picks the overload for one field, as an overloaded name cannot be passed by
    // itself. Null entries are skipped there.
    std::ranges::for_each(fields, [](TextField* field) { removeSpace(field); });
}
