/*
 * Reads options from an activity's JSON and checks them, and holds the non-template half of the
 * mode readers. A value that breaks its rule goes through `require` or a `fail` function to
 * `failSetup`, which throws, so a reader that returns has passed its check. Words that are merely
 * unknown are logged and gathered in one process-wide list; the modes that options play are
 * gathered in another. Each list has its own mutex, and no function here holds both.
 */
#include "quiz/content/Options.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <mutex>
#include <optional>

#include "engine/Log.h"
#include "engine/Random.h"
#include "quiz/content/SetupError.h"

namespace kit {
namespace {

// The demand completes the sentence of the reason. A path of "game" and "order" appears in it as
// "game.order".
void require(bool holds, const Path& path, std::string_view demand) {
    if (!holds) math::failSetup(fmt::format("the option \"{}\" must {}", fmt::join(path, "."), demand));
}

void requireWithin(int value, Range allowed, const Path& path) {
    require(allowed.contains(value), path, fmt::format("lie between {} and {}", allowed.minimum, allowed.maximum));
}

// Guards `unknown`, which keeps repeats and grows until `clearUnknownWords`.
std::mutex unknownMutex;
std::vector<std::string> unknown;

// Guards the two variables below. Counting is off while `countedKind` is empty, and nothing here
// turns it off again once a kind is set.
std::mutex countMutex;
std::optional<std::string> countedKind;
std::vector<CountedOption> counts;

std::string known(const std::vector<std::string_view>& words) {
    return fmt::format("\"{}\"", fmt::join(words, "\", \""));
}

void noteUnknown(const std::string& option, std::string_view word) {
    const std::scoped_lock lock(unknownMutex);
    unknown.push_back(fmt::format("{}: {}", option, word));
}

}  // namespace

namespace detail {

void failUnknownWord(const Path& path, std::string_view word, const std::vector<std::string_view>& words) {
    math::failSetup(
        fmt::format("the option \"{}\" does not know \"{}\"; it knows {}", fmt::join(path, "."), word, known(words)));
}

// `listed` tells whether the list named at least one mode; an empty list passes only with
// `mayBeEmpty`.
void requireListed(bool listed, const Path& path, const std::vector<std::string_view>& words, Listed listing) {
    if (listed || listing == Listed::mayBeEmpty) return;
    math::failSetup(fmt::format("the option \"{}\" names nothing; it knows {}", fmt::join(path, "."), known(words)));
}

void warnUnknownWord(const Path& path, std::string_view word, const std::vector<std::string_view>& words,
                     bool skipped) {
    const std::string option = fmt::format("{}", fmt::join(path, "."));
    engine::logWarning("the option \"{}\" does not know \"{}\" and {}; it knows {}", option, word,
                       skipped ? "leaves it out" : "plays it as its other words", known(words));
    noteUnknown(option, word);
}

// Lets `counted` return early, before it builds any word lists, while nobody counts.
bool isCountingModes() {
    const std::scoped_lock lock(countMutex);
    return countedKind.has_value();
}

void countMode(const Path& path, const std::vector<std::string_view>& modes, std::optional<std::string_view> played) {
    const std::scoped_lock lock(countMutex);
    // The lock of `isCountingModes` has been released since its answer, so the kind is looked at
    // afresh under this one.
    if (!countedKind) return;
    const std::string option = fmt::format("{}", fmt::join(path, "."));
    // One entry per kind and option: the same option read under two kinds gets two entries.
    auto found = std::ranges::find_if(
        counts, [&](const CountedOption& count) { return count.kind == *countedKind && count.option == option; });
    if (found == counts.end()) {
        // `insert` returns the new entry's place, which stays right even when the vector has moved
        // its storage.
        found = counts.insert(counts.end(), {*countedKind, option, {modes.begin(), modes.end()}, {}});
    }
    // A mode without a word of its own comes as none: the option is still listed, but nothing is
    // added to `played`. A mode played repeatedly is named once.
    if (played && std::ranges::find(found->played, *played) == found->played.end()) found->played.emplace_back(*played);
}

}  // namespace detail

void warnMissingItem(const Path& path, std::string_view id) {
    const std::string option = fmt::format("{}", fmt::join(path, "."));
    engine::logWarning("the option \"{}\" names \"{}\", which is no item of the activity, and is left out", option, id);
    noteUnknown(option, id);
}

std::vector<std::string> unknownWords() {
    const std::scoped_lock lock(unknownMutex);
    // Returns a copy made under the lock, so the caller can read it while other threads add words.
    return unknown;
}

void clearUnknownWords() {
    const std::scoped_lock lock(unknownMutex);
    unknown.clear();
}

void countModesOf(std::string kind) {
    const std::scoped_lock lock(countMutex);
    countedKind = std::move(kind);
}

std::vector<CountedOption> countedModes() {
    const std::scoped_lock lock(countMutex);
    return counts;
}

int readInt(const Json& options, int fallback, const Path& path, Range allowed) {
    const int value = options.getInt(fallback, path);
    // The fallback is checked too, so a default outside `allowed` fails the set-up like a written
    // value.
    requireWithin(value, allowed, path);
    return value;
}

Range readRange(const Json& options, Range fallback, const Path& path, Range allowed) {
    const Range range = options.getRange(fallback, path);
    requireWithin(range.minimum, allowed, path);
    requireWithin(range.maximum, allowed, path);
    // The two checks above look at each end alone: with 0 to 9999 allowed, 5 to 3 passes both and
    // fails only here.
    require(range.minimum <= range.maximum, path, "not have its minimum above its maximum");
    return range;
}

engine::Size readSize(const Json& options, const Path& path) {
    const engine::Size size = options.getSize(path);
    require(size.width > 0 && size.height > 0, path, "have a width and a height");
    return size;
}

engine::Size readSize(const Json& options, const Path& path, engine::Size fallback) {
    // Only a null child takes the fallback, which is returned unchecked; a size that is there but
    // lacks a side still fails.
    return options.getChild(path).isNull() ? fallback : readSize(options, path);
}

std::string pickText(const Json& options, std::string_view fallback, const Path& path) {
    return pickText(options.getStrings(path), fallback);
}

std::string pickText(const std::vector<std::string>& texts, std::string_view fallback) {
    return texts.empty() ? std::string(fallback) : engine::pickOne(texts);
}

std::string readText(const Json& options, std::string_view fallback, const Path& path) {
    const Json value = options.getChild(path);
    // Checked before the text is taken, so that a number or a list never passes silently for the
    // fallback.
    require(value.isNull() || value.isString(), path, "be a text");
    return value.getString(fallback);
}

std::optional<std::string> readTextIfAny(const Json& options, const Path& path) {
    std::string text = readText(options, "", path);
    // A missing option has become the empty text by now, so one test covers both.
    if (text.empty() || text == "none") return std::nullopt;
    return text;
}

bool readFlag(const Json& options, bool fallback, const Path& path) {
    const Json value = options.getChild(path);
    require(value.isNull() || value.isBool(), path, "be true or false");
    return value.getBool(fallback);
}

}  // namespace kit
