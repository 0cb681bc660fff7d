/*
 * Looks up the Vietnamese of English texts in one table, filled section by section. A text is
 * sought as written and then with each run of digits turned into "#". What neither finds is noted,
 * and since no note is taken back, the sections belong in the table before the first lookup.
 */
#include "tools/pack/content/Translation.h"

#include <fmt/format.h>

#include <algorithm>
#include <regex>

namespace pack::content {

namespace {

const std::regex& wholeNumber() {
    static const std::regex number(R"(\d+)");
    return number;
}

long holes(const std::string& text) {
    return std::ranges::count(text, '#');
}

}  // namespace

void Translations::addAll(const Json& section) {
    for (const auto& [english, vietnamese] : section.members()) {
        // Equal counts let find give each "#" of the Vietnamese a number of its own.
        if (holes(english) != holes(vietnamese.string()))
            vietnamese.fail("the Vietnamese has another number of \"#\" than the English");
        const auto [entry, isNew] = _vietnamese.try_emplace(english, vietnamese.string(), vietnamese.origin());
        // The same pair may come again; the first entry and its origin stay.
        if (!isNew && entry->second.first != vietnamese.string()) {
            vietnamese.fail(fmt::format("\"{}\" has the Vietnamese \"{}\" already, at {}", english, entry->second.first,
                                        entry->second.second.text()));
        }
    }
}

std::optional<std::string> Translations::of(const Json& english) const {
    auto vietnamese = find(english.string());
    if (!vietnamese) _untranslated.try_emplace(english.string(), english.origin());
    return vietnamese;
}

std::optional<std::string> Translations::find(const std::string& text) const {
    // An entry for the exact text wins, so "Count to 3" can have wording that "Count to #" lacks.
    if (const auto found = _vietnamese.find(text); found != _vietnamese.end()) return found->second.first;

    std::vector<std::string> numbers;
    for (std::sregex_iterator number(text.begin(), text.end(), wholeNumber()), end; number != end; ++number) {
        numbers.push_back(number->str());
    }
    if (!numbers.empty()) {
        if (const auto found = _vietnamese.find(std::regex_replace(text, wholeNumber(), "#"));
            found != _vietnamese.end()) {
            std::string vietnamese;
            std::size_t next = 0;
            // Numbers return in the order of the English: for "Add 3 and 12" the first "#" becomes
            // 3 and the second 12.
            for (const char c : found->second.first) vietnamese += c == '#' ? numbers[next++] : std::string(1, c);
            return vietnamese;
        }
    }
    return std::nullopt;
}

}  // namespace pack::content
