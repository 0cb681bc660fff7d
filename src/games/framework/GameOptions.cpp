/*
 * Reads a game's options and checks them before play: an unfit value either fails the set-up or is
 * logged and replaced. The mode readers take their value from a plain reader and pass it through
 * countedFlag or countedNumber, which report it together with the alternatives it was chosen from.
 */
#include "games/framework/GameOptions.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <string_view>
#include <vector>

namespace commongames {

namespace {

bool countedFlag(const kit::Path& path, bool value) {
    return kit::detail::counted(path, kit::ModeWords<bool>{{"false", false}, {"true", true}}, value);
}

}  // namespace

bool readTrueOnly(const Json& options, const kit::Path& path, bool fallback) {
    const Json value = options.getChild(path);
    // A missing option is told apart before the type is looked at, so a fallback of true holds
    // only for a missing value; a 1 or "true" that is present still gives false.
    if (value.isNull()) return fallback;
    if (value.isBool()) return value.getBool(false);
    kit::detail::warnUnknownWord(path, value.toText(), {"true", "false"});
    return false;
}

std::vector<int> readNumbers(const Json& options, const kit::Path& path, kit::Range allowed) {
    const Json list = options.getChild(path);
    if (list.isNull()) return {};
    // The lines after each call of this rely on failSetup not returning.
    const auto fail = [&path] {
        math::failSetup(fmt::format("the option \"{}\" must be a list of whole numbers", fmt::join(path, ".")));
    };
    if (!list.isArray()) fail();
    std::vector<int> numbers;
    for (const Json& number : list.getArray()) {
        if (!number.isInt()) fail();
        numbers.push_back(number.getInt(0));
        if (!allowed.contains(numbers.back())) {
            math::failSetup(fmt::format("the option \"{}\" must hold numbers between {} and {}", fmt::join(path, "."),
                                        allowed.minimum, allowed.maximum));
        }
    }
    return numbers;
}

float readSeconds(const Json& options, float fallback, const kit::Path& path) {
    const Json value = options.getChild(path);
    if (value.isNull()) return fallback;
    // Zero passes, since only numbers below 0 are refused.
    if (!value.isNumber() || value.getNumber(-1) < 0) {
        math::failSetup(fmt::format("the option \"{}\" must be a number of seconds", fmt::join(path, ".")));
    }
    return static_cast<float>(value.getNumber(0));
}

std::size_t readPlayedCount(const Json& options, const kit::Path& path, std::size_t listed) {
    // The fallback 0 lies below the least count allowed, so a missing option fails the same check
    // as a written 0. The test for at least 1 comes first, which keeps a negative number from
    // being cast to a huge unsigned one.
    const int wanted = kit::readInt(options, 0, path, kit::anyCount);
    math::requireSetup(wanted >= 1 && static_cast<std::size_t>(wanted) <= listed,
                       fmt::format("\"{}\" is {}, and {} rounds are written", fmt::join(path, "."), wanted, listed));
    return static_cast<std::size_t>(wanted);
}

bool readModeFlag(const Json& options, bool fallback, const kit::Path& path) {
    return countedFlag(path, kit::readFlag(options, fallback, path));
}

bool readTrueOnlyMode(const Json& options, const kit::Path& path, bool fallback) {
    return countedFlag(path, readTrueOnly(options, path, fallback));
}

namespace {

// Both ends are included: the range 2 to 4 gives "2", "3" and "4".
std::vector<std::string> numbersOf(kit::Range known) {
    std::vector<std::string> numbers;
    for (int number = known.minimum; number <= known.maximum; ++number) numbers.push_back(std::to_string(number));
    return numbers;
}

int countedNumber(const kit::Path& path, kit::Range known, int value) {
    // The words are built only while modes are being counted, as nothing else here uses them.
    if (kit::detail::isCountingModes()) {
        const std::vector<std::string> numbers = numbersOf(known);
        // These views point into the strings of `numbers`, which must stay alive and unchanged
        // until countMode returns.
        const std::vector<std::string_view> modes(numbers.begin(), numbers.end());
        // The words start at the minimum, so 3 in the range 2 to 4 is modes[1]. A value outside
        // `known` has no word, so a caller's fallback and `otherwise` must lie within it.
        kit::detail::countMode(path, modes, modes[value - known.minimum]);
    }
    return value;
}

}  // namespace

int readNumberMode(const Json& options, int fallback, const kit::Path& path, kit::Range known) {
    return countedNumber(path, known, kit::readInt(options, fallback, path, known));
}

int readNumberModeOr(const Json& options, int fallback, const kit::Path& path, kit::Range known, int otherwise) {
    const Json value = options.getChild(path);
    // A missing option plays as the fallback and an unfit one as `otherwise`; the two may differ,
    // and each is counted as what is really played.
    if (value.isNull()) return countedNumber(path, known, fallback);
    if (value.isInt() && known.contains(value.getInt(0))) return countedNumber(path, known, value.getInt(0));
    const std::vector<std::string> numbers = numbersOf(known);
    kit::detail::warnUnknownWord(path, value.toText(), std::vector<std::string_view>(numbers.begin(), numbers.end()));
    return countedNumber(path, known, otherwise);
}

}  // namespace commongames
