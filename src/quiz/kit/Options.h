// Reads a quiz's options and checks them. What cannot be played fails the set-up, with the option's name in the reason.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "core/Json.h"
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
/// A number drawn from a range whose ends are 0 when missing.
int drawFromRange(const Json& options, const Path& path, Range allowed = anyCount);
/// "width" and "height", which must both be there.
engine::Size readSize(const Json& options, const Path& path);
/// The same, or the fallback when the option is missing.
engine::Size readSize(const Json& options, const Path& path, engine::Size fallback);
/// One text of a list, at random; the fallback when the list is empty or missing.
std::string pickText(const Json& options, std::string_view fallback, const Path& path);
std::string pickText(const std::vector<std::string>& texts, std::string_view fallback);
/// true or false; the fallback when it is missing. Anything else, such as 1 or "true", fails the set-up.
bool readFlag(const Json& options, bool fallback, const Path& path);

/// The mode that a text names, or `other`.
///
///     modeNamed(game.getString("none", "missing"), {{"none", Gap::none}, {"come_next", Gap::last}}, Gap::first)
template <class Mode>
Mode modeNamed(std::string_view text, std::initializer_list<std::pair<std::string_view, Mode>> modes, Mode other) {
    for (const auto& [name, mode] : modes) {
        if (name == text) return mode;
    }
    return other;
}

/// The mode that the text at `path` names (`fallback` when it is missing), or `other`.
///
///     readMode(game, "asc", "order", {{"asc", Order::ascending}}, Order::descending)
template <class Mode>
Mode readMode(const Json& options, std::string_view fallback, const Path& path,
              std::initializer_list<std::pair<std::string_view, Mode>> modes, Mode other) {
    return modeNamed(options.getString(fallback, path), modes, other);
}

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
