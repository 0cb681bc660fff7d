/*
 * Turns the words of the options into comparison keys or picture keys, and works out from pictures
 * and counts the levels, shares and sets that a quiz draws. Key words go through two tables:
 * keyNames maps a word to an enum key, while pictureWords adds words that are valid only as text.
 * An unknown word is warned of and play goes on, whereas impossible counts and empty groups fail
 * the set-up. The functions keep no state of their own; what they change is the object or data set
 * passed in.
 */
#include "quiz/kit/Comparing.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "quiz/content/Options.h"
#include "quiz/content/SetupError.h"
#include "quiz/kit/Quiz.h"

namespace kit {
namespace {

using math::comparison::Key;

/// The names that an activity may give a key. Key::character has none here: no activity asks for it by name.
constexpr std::pair<std::string_view, Key> keyNames[]{
    {"id", Key::id},         {"name", Key::name},         {"name_1", Key::name},   {"kind", Key::kind},
    {"family", Key::family}, {"color", Key::color},       {"like", Key::like},     {"size", Key::size},
    {"height", Key::height}, {"width", Key::width},       {"length", Key::length}, {"weight", Key::weight},
    {"hold", Key::hold},     {"number", Key::number},     {"time", Key::time},     {"position", Key::position},
    {"speed", Key::speed},   {"distance", Key::distance},
};

/// Beside the comparison keys, the texts that pictures carry and the words of the data set.
constexpr std::string_view pictureWords[]{"none", "pair", "role", "ordinal", "name_n"};

// The views point at string literals, so they outlive the returned vector. Both spellings of a
// shared key, name and name_1, are listed.
std::vector<std::string_view> keyWords() {
    std::vector<std::string_view> known;
    for (const auto& entry : keyNames) known.push_back(entry.first);
    return known;
}

}  // namespace

// The match is exact, capitals included, so "Color" finds nothing.
std::optional<math::comparison::Key> keyNamed(std::string_view name) {
    for (const auto& [keyName, key] : keyNames) {
        if (keyName == name) return key;
    }
    return std::nullopt;
}

math::comparison::Key readKey(const Json& options, std::string_view fallback, const math::JSON::Path& path) {
    // A fallback that is not in the table ends as id without any warning, since only a word
    // present in the options reaches keyCalled.
    const std::string name = readText(options, fallback, path);
    // What stands for a missing option is no author's word, and is not warned of.
    if (!options.has(path)) return keyNamed(name).value_or(Key::id);
    return keyCalled(name, path);
}

math::comparison::Key keyCalled(std::string_view name, const math::JSON::Path& path) {
    if (const auto key = keyNamed(name)) return *key;
    // Any other name compares the pictures themselves.
    detail::warnUnknownWord(path, name, keyWords());
    return Key::id;
}

std::string pictureKeyNamed(std::string_view word, const math::JSON::Path& path) {
    // The word is checked against both tables but returned unchanged either way, so the caller
    // gets the author's text and not an enum key.
    if (!keyNamed(word) && std::ranges::find(pictureWords, word) == std::end(pictureWords)) {
        std::vector<std::string_view> known = keyWords();
        known.insert(known.end(), std::begin(pictureWords), std::end(pictureWords));
        detail::warnUnknownWord(path, word, known);
    }
    return std::string(word);
}

std::string readPictureKey(const Json& options, std::string_view fallback, const math::JSON::Path& path) {
    return pictureKeyNamed(readText(options, fallback, path), path);
}

std::optional<std::string> readPictureKeyIfAny(const Json& options, std::string_view fallback,
                                               const math::JSON::Path& path, std::string_view noneWord) {
    const std::string word = readText(options, fallback, path);
    // This test comes before the check, so that a none word of the option's own, such as
    // "make_sum", is not warned of as unknown. With such a word, a plain "none" is passed on as an
    // ordinary key.
    if (word == noneWord) return std::nullopt;
    return pictureKeyNamed(word, path);
}

bool alikeIn(const math::resource::Image& a, const math::resource::Image& b, std::string_view key) {
    if (key == "id") return a.id == b.id;
    // Properties are compared as text and the other keys as numbers, so two pictures that both
    // lack a number for the key count as alike.
    if (kqdata::isProperty(key)) return a.getText(key) == b.getText(key);
    return a.getComparisonValue(key) == b.getComparisonValue(key);
}

std::string readShownKey(const Json& options, const math::JSON::Path& path) {
    const std::string key = readText(options, "icon", path);
    // "icon" is in neither table of words and would be warned of if it went through the check.
    return key == "icon" ? key : pictureKeyNamed(key, path);
}

math::Images drawSets(kqdata::ActivityData& data, const Numbers& sizes, const std::string& same,
                      const std::string& different) {
    if (same == different) return data.getImages(sizes, different);
    // The sets of one group by the first key, which differ in the second, share a value of it each.
    return data.getImagesFilter(sizes, same, different);
}

math::comparison::Key drawnKey(math::comparison::Key key) {
    using Key = math::comparison::Key;
    // Height, width, length and the other keys stay as they are, so isDrawnAsSize holds for size,
    // weight and hold alone.
    return key == Key::weight || key == Key::hold ? Key::size : key;
}

void showKeyInstead(Math_Object* object, std::string_view key, int fontIndex) {
    // For "icon" the object is left untouched, without a card or text.
    if (key == "icon") return;
    if (key == "number") object->useBMFont(fontIndex);
    object->setBackground(Quiz::objectBG());
    object->setImageVisible(false);
    object->setValueTextByKey(key);
    // A long name, as Vietnamese names with their classifier often are, shrinks to stay on its plate.
    object->fitValueTextSize();
    object->showValueTextWithAnimation(false);
}

// For 5, 9, 5, 2 the sorted distinct values are 9, 5, 2, and the ranks come out as 1, 0, 1, 2, in
// the order of the input. An empty input gives no ranks.
Numbers denseRanks(std::span<const int> values) {
    Numbers distinct(values.begin(), values.end());
    std::ranges::sort(distinct, std::greater{});
    // unique drops only neighbouring equals, so the sort has to come first.
    distinct.erase(std::ranges::unique(distinct).begin(), distinct.end());
    Numbers ranks;
    for (const int value : values) {
        // The search needs the same descending order as the sort. Each value is in the list, so
        // its position is its rank.
        ranks.push_back(static_cast<int>(std::ranges::lower_bound(distinct, value, std::greater{}) - distinct.begin()));
    }
    return ranks;
}

Numbers sizeLevelsBy(const math::Images& pictures, std::string_view key) {
    Numbers values;
    for (const math::ImageRef& picture : pictures) values.push_back(picture->getComparisonValue(key));
    // A picture without the key, at -1, ranks below those with values from 0 up. Ranks are not
    // capped at largestSizeLevel: six distinct values reach level 5.
    return denseRanks(values);
}

Numbers splitEvenly(int total, int kinds) {
    // Checked before the division below, which no kinds would make a division by zero.
    math::requireSetup(kinds > 0, "a count is shared out over no kinds");
    math::requireSetup(total >= 0, "a negative count is shared out");
    Numbers shares(kinds, total / kinds);
    // For 11 over 4 each kind starts with 2, and the remainder of 3 raises the first three: 3, 3,
    // 3, 2. A total below the number of kinds leaves the last ones at 0.
    for (int kind = 0; kind < total % kinds; ++kind) ++shares[kind];
    return shares;
}

Fit readFit(const Json& options, const math::JSON::Path& path) {
    return readModeOr(options, Fit::none, path, {{"none", Fit::none}, {"width", Fit::width}, {"height", Fit::height}},
                      Fit::none);
}

engine::Size fitTo(Math_Object* object, Fit fit) {
    if (fit == Fit::width) object->fixWidthObject();
    if (fit == Fit::height) object->fixHeightObject();
    // Read after the fixing, since that changes the side which the picture's shape decides. With
    // Fit::none it is the size the object already had.
    return object->getContentSize();
}

kqdata::Value staticValueOf(const math::Images& group, std::string_view key) {
    // Must come before front(), which is undefined on an empty vector.
    math::requireSetup(!group.empty(), "a group that has no picture stands for nothing");
    return kqdata::valueOf(*group.front(), key);
}

void holdValueOf(kqdata::ActivityData& data, const math::Images& group, const std::string& key) {
    data.setStaticValueKey(key);
    // Only the first picture is asked, so the others of the group are taken to share its value.
    data.setStaticValue(staticValueOf(group, key));
}

}  // namespace kit
