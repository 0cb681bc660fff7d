// Reads the options of a quiz or a game and checks them. What cannot be played fails the set-up, with the option's name
// in the reason.
#pragma once

#include <algorithm>
#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Json.h"
#include "engine/Random.h"
#include "quiz/content/SetupError.h"

namespace kit {

using math::JSON::Path;
using math::JSON::Range;

/// The numbers that can be shown and spoken.
constexpr Range anyNumber{0, 9999};
/// How many pictures, cards or buttons a screen can take.
constexpr Range anyCount{0, 120};
constexpr Range oneOrMore{1, anyCount.maximum};

int readInt(const Json& options, int fallback, const Path& path, Range allowed = anyNumber);
/// "minimum" and "maximum", which must be in order.
Range readRange(const Json& options, Range fallback, const Path& path, Range allowed = anyNumber);
/// "width" and "height", which must both be there.
engine::Size readSize(const Json& options, const Path& path);
/// The same, or the fallback when the option is missing.
engine::Size readSize(const Json& options, const Path& path, engine::Size fallback);
/// One text of a list, at random; the fallback when the list is empty or missing.
std::string pickText(const Json& options, std::string_view fallback, const Path& path);
std::string pickText(const std::vector<std::string>& texts, std::string_view fallback);
/// A text, such as a picture's id; the fallback when it is missing. Anything else, such as a number, fails the set-up.
std::string readText(const Json& options, std::string_view fallback, const Path& path);
/// A text of the content, such as a unit, or none where the option is missing, empty or "none", the content's word for
/// none. Anything but a text fails the set-up.
std::optional<std::string> readTextIfAny(const Json& options, const Path& path);
/// true or false; the fallback when it is missing. Anything else, such as 1 or "true", fails the set-up.
bool readFlag(const Json& options, bool fallback, const Path& path);

/// The words that an option knows, each with the mode that it names.
template <class Mode>
using ModeWords = std::initializer_list<std::pair<std::string_view, Mode>>;

/// Whether a list of modes may name none. Most lists name what the quiz asks or plays, so an empty or missing one
/// fails the set-up; a list with a meaning of its own for none, such as a default that the quiz then plays, says so.
enum class Listed { atLeastOne, mayBeEmpty };
inline constexpr Listed mayBeEmpty = Listed::mayBeEmpty;

namespace detail {
/// The reason for an unknown word: the option, the word and the words that it knows.
[[noreturn]] void failUnknownWord(const Path& path, std::string_view word, const std::vector<std::string_view>& known);
/// Fails the set-up for a list that names none of its modes, where it must name one: the option and the words that it
/// knows.
void requireListed(bool listed, const Path& path, const std::vector<std::string_view>& known, Listed listing);
/// Logs that an option holds a word that it does not know, and that the word is played as its other words or, when
/// `skipped`, left out.
void warnUnknownWord(const Path& path, std::string_view word, const std::vector<std::string_view>& known,
                     bool skipped = false);

template <class Mode>
std::vector<std::string_view> wordsOf(ModeWords<Mode> modes) {
    std::vector<std::string_view> words;
    for (const auto& entry : modes) words.push_back(entry.first);
    return words;
}

bool isCountingModes();
/// Notes that the option plays a mode, named by the first word of each.
void countMode(const Path& path, const std::vector<std::string_view>& modes, std::optional<std::string_view> played);

/// While modes are counted: the option's modes, each by its first word, and the one played.
template <class Mode>
Mode counted(const Path& path, ModeWords<Mode> modes, Mode played) {
    if constexpr (std::equality_comparable<Mode>) {
        if (!isCountingModes()) return played;
        std::vector<std::string_view> firsts;
        std::vector<Mode> seen;
        std::optional<std::string_view> playedWord;
        for (const auto& [word, mode] : modes) {
            if (std::ranges::find(seen, mode) != seen.end()) continue;
            seen.push_back(mode);
            firsts.push_back(word);
            if (mode == played) playedWord = word;
        }
        countMode(path, firsts, playedWord);
    }
    return played;
}

template <class Mode>
const Mode* find(std::string_view text, ModeWords<Mode> modes) {
    for (const auto& [name, mode] : modes) {
        if (name == text) return &mode;
    }
    return nullptr;
}
}  // namespace detail

/// The mode that a text of the option at `path` names. Any other text fails the set-up with a reason that names the
/// option and the words that it knows, so that a misspelt mode never plays another. The mode's type is written out,
/// as nothing else gives it:
///
///     modeNamed<Ask>(pickText(game, "come_next", "game_play"), {{"come_next", Ask::next}, {"before", Ask::before}},
///                    "game_play")
template <class Mode>
Mode modeNamed(std::string_view text, ModeWords<std::type_identity_t<Mode>> modes, const Path& path) {
    if (const Mode* mode = detail::find(text, modes)) return detail::counted(path, modes, *mode);
    detail::failUnknownWord(path, text, detail::wordsOf(modes));
}

/// The mode that the text at `path` names, or `fallback` when the option is missing. An unknown word fails the
/// set-up, as in `modeNamed`.
///
///     readMode(game, Order::ascending, "order", {{"asc", Order::ascending}, {"desc", Order::descending}})
template <class Mode>
Mode readMode(const Json& options, Mode fallback, const Path& path, ModeWords<std::type_identity_t<Mode>> modes) {
    if (!options.has(path)) return detail::counted(path, modes, fallback);
    return modeNamed<Mode>(options.getString("", path), modes, path);
}

/// For an option whose every other word has a meaning of its own ("any other value: neither"): the mode that the text
/// names, or `other`. An unknown word is played as `other` and named in a logged warning, so that an author sees a
/// typo. The empty text is taken as `other` without a warning.
template <class Mode>
Mode modeNamedOr(std::string_view text, ModeWords<std::type_identity_t<Mode>> modes, Mode other, const Path& path) {
    if (const Mode* mode = detail::find(text, modes)) return detail::counted(path, modes, *mode);
    if (!text.empty()) detail::warnUnknownWord(path, text, detail::wordsOf(modes));
    return detail::counted(path, modes, other);
}

/// The same for the text at `path`, or `fallback` when the option is missing.
///
///     readModeOr(game, Rule::neither, "compare", {{"more", Rule::more}, {"less", Rule::less}}, Rule::neither)
template <class Mode>
Mode readModeOr(const Json& options, Mode fallback, const Path& path, ModeWords<std::type_identity_t<Mode>> modes,
                Mode other) {
    if (!options.has(path)) return detail::counted(path, modes, fallback);
    return modeNamedOr(options.getString("", path), modes, other, path);
}

/// The modes that the texts of a list at `path` name, each checked as in `modeNamed`. A list that is empty or missing
/// fails the set-up, naming the option, unless it `mayBeEmpty`: then it reads as none. Reading draws nothing: one of
/// them is drawn where the quiz draws, with `pickMode`.
template <class Mode>
std::vector<Mode> readModes(const Json& options, const Path& path, ModeWords<std::type_identity_t<Mode>> modes,
                            Listed listing = Listed::atLeastOne) {
    std::vector<Mode> read;
    for (const std::string& text : options.getStrings(path)) read.push_back(modeNamed<Mode>(text, modes, path));
    detail::requireListed(!read.empty(), path, detail::wordsOf(modes), listing);
    return read;
}

/// The same for a list whose every other word has a meaning, as in `modeNamedOr`.
template <class Mode>
std::vector<Mode> readModesOr(const Json& options, const Path& path, ModeWords<std::type_identity_t<Mode>> modes,
                              Mode other, Listed listing = Listed::atLeastOne) {
    std::vector<Mode> read;
    for (const std::string& text : options.getStrings(path)) read.push_back(modeNamedOr(text, modes, other, path));
    detail::requireListed(!read.empty(), path, detail::wordsOf(modes), listing);
    return read;
}

/// The same for a list whose unknown words are ignored: each is left out and named in a logged warning.
template <class Mode>
std::vector<Mode> readModesSkipping(const Json& options, const Path& path,
                                    ModeWords<std::type_identity_t<Mode>> modes) {
    std::vector<Mode> read;
    for (const std::string& text : options.getStrings(path)) {
        if (const Mode* mode = detail::find(text, modes)) {
            read.push_back(detail::counted(path, modes, *mode));
        } else {
            detail::warnUnknownWord(path, text, detail::wordsOf(modes), true);
        }
    }
    return read;
}

/// One of the modes at random, or `fallback` when there are none; draws as `pickText` does.
template <class Mode>
Mode pickMode(const std::vector<Mode>& modes, Mode fallback) {
    return modes.empty() ? fallback : engine::pickOne(modes);
}

/// Logs that the option at `path` names `id`, which is no item of the activity, and that the option is left out; the
/// id is named among `unknownWords` too.
void warnMissingItem(const Path& path, std::string_view id);

/// The words that options held and did not know, as "option: word", in the order met; tests read it.
std::vector<std::string> unknownWords();
void clearUnknownWords();

/// Which modes of each option a course plays, for a tool that asks: once counting has started, each option of a mode
/// that is read notes the mode that it plays, under the kind of activity named last.
struct CountedOption {
    std::string kind, option;
    /// Each mode by its first word, and those played.
    std::vector<std::string> modes, played;
};
void countModesOf(std::string kind);
std::vector<CountedOption> countedModes();

/// The place of a mode's word among the words of a question, which are written in the sentence's order:
///
///     question->setKeywordValue(keywordOf(mode, {Mode::more, Mode::less, Mode::equal}));  // "more|less|as many"
///
/// Fails the set-up for a mode that has no word.
template <class Mode>
int keywordOf(Mode mode, std::initializer_list<Mode> words) {
    int place = 0;
    for (const Mode word : words) {
        if (word == mode) return place;
        ++place;
    }
    math::failSetup("its question has no word for its mode");
}

}  // namespace kit
