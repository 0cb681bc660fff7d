/*
 * Works out the expressions that stand between braces in a source. The evaluator descends from
 * choice through logic, comparison, sum, product and unary to atom, each level binding tighter
 * than the one that calls it. They share _rest, the text still to be read, which accept and
 * takeWhile shorten from the front. No tree is built: values are computed while reading, so both
 * sides of a choice, || or && are worked out, and an error in the side that is not taken still
 * throws.
 */
#include "tools/pack/Expression.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/NumberWords.h"

namespace pack {
namespace {

/// Whole results stay whole numbers; others are cut short so that they read well in a name or an SVG.
Json fromNumber(double value) {
    // Four decimals are kept, at every step and not just at the end: 1 / 3 is 0.3333, and 1 / 3 *
    // 3 is therefore 0.9999.
    value = std::round(value * 10000) / 10000;
    return value == std::floor(value) ? Json(static_cast<std::int64_t>(value)) : Json(value);
}

std::string withCase(std::string text, int (*change)(int)) {
    // Without the cast, bytes above 127 could reach the function as negative numbers, for which
    // toupper and tolower are undefined.
    for (char& letter : text) letter = static_cast<char>(change(static_cast<unsigned char>(letter)));
    return text;
}

/// The same number from 0 to 1 for the same seed, everywhere.
double noise(double seed) {
    // The seed counts in thousandths, so 1 and 1.0001 give the same number. What follows is fixed
    // 64-bit mixing with unsigned wrap-around, which keeps no state between calls; the result goes
    // in steps of 0.0001 up to 0.9999.
    auto bits = static_cast<std::uint64_t>(std::llround(seed * 1000)) + 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return static_cast<double>((bits ^ bits >> 31) % 10000) / 10000;
}

/// A recursive-descent parser that works the value out as it reads.
class Evaluator {
public:
    // Holds views and references only, so the text, the variables and the origin must outlive the
    // evaluator.
    Evaluator(std::string_view text, const Variables& variables, const Origin& origin)
        : _text(text), _rest(text), _variables(variables), _origin(origin) {}

    Json whole() {
        Json value = choice();
        skipSpaces();
        // Anything left over is an error, so "1 2" fails instead of giving 1.
        if (!_rest.empty()) fail(fmt::format("\"{}\" is out of place", _rest));
        return value;
    }

private:
    Json choice() {
        Json condition = logic();
        if (!accept("?")) return condition;
        const Json yes = choice();
        expect(":");
        // Calling choice again lets choices be chained without parentheses: a ? 1 : b ? 2 : 3.
        const Json no = choice();
        return isTrue(condition) ? yes : no;
    }

    // Gives back one of the operands, not a bool: '' || 'none' is 'none'. Both signs share one
    // level that groups to the right, so a && b || c is read as a && (b || c); another grouping
    // needs parentheses.
    Json logic() {
        Json left = comparison();
        if (accept("||")) {
            const Json right = logic();
            return isTrue(left) ? left : right;
        }
        if (accept("&&")) {
            const Json right = logic();
            return isTrue(left) ? right : left;
        }
        return left;
    }

    Json comparison() {
        Json left = sum();
        // Equality compares the texts of both sides, while the order signs below insist on
        // numbers.
        if (accept("==")) return left.text() == sum().text();
        if (accept("!=")) return left.text() != sum().text();
        // The longer signs come before "<" and ">", since accept matches any prefix and would take
        // "<=" for "<". Comparisons do not chain: in 1 < 2 < 3 the second sign is out of place.
        if (accept("<=")) return number(left) <= number(sum());
        if (accept(">=")) return number(left) >= number(sum());
        if (accept("<")) return number(left) < number(sum());
        if (accept(">")) return number(left) > number(sum());
        return left;
    }

    Json sum() {
        for (Json left = product();;) {
            if (accept("+")) {
                const Json right = product();
                // One string is enough to join, and the sum runs from the left: 'a' + 1 + 2 is
                // "a12", but 1 + 2 + 'a' is "3a".
                const bool joins = left.isString() || right.isString();
                left = joins ? Json(left.text() + right.text()) : fromNumber(number(left) + number(right));
            } else if (accept("-")) {
                left = fromNumber(number(left) - number(product()));
            } else {
                return left;
            }
        }
    }

    Json product() {
        for (Json left = unary();;) {
            if (accept("*")) {
                left = fromNumber(number(left) * number(unary()));
            } else if (accept("/")) {
                left = fromNumber(number(left) / divisor());
            } else if (accept("%")) {
                // The remainder takes the sign of the left side: -1 % 5 is -1.
                left = fromNumber(std::fmod(number(left), divisor()));
            } else {
                return left;
            }
        }
    }

    double divisor() {
        const double value = number(unary());
        // Dividing by zero would give an infinity or NaN; fromNumber cannot turn an infinity into
        // an integer.
        if (value == 0) fail("it divides by 0");
        return value;
    }

    Json unary() {
        if (accept("-")) return fromNumber(-number(unary()));
        if (accept("!")) return !isTrue(unary());
        Json value = atom();
        while (accept("[")) {
            skipSpaces();
            // Remembers where the index starts; what choice has read from there on is the index as
            // written, which checkTurnIndex needs besides its value.
            const std::string_view written = _rest;
            const Json index = choice();
            checkTurnIndex(written.substr(0, written.size() - _rest.size()), value, index);
            expect("]");
            // A string picks a member and a number picks an item. The result is built before it
            // replaces `value`, in which it may lie.
            value = index.isString() ? Json(value[index.string()]) : itemOf(value.list(), number(index));
        }
        return value;
    }

    Json atom() {
        if (accept("(")) {
            Json value = choice();
            expect(")");
            return value;
        }
        if (accept("[")) return Json::array(listUpTo("]")).from(_origin);
        if (accept("'")) {
            // A string runs to the next quote; there is no way to escape one inside it.
            Json text(std::string(takeWhile([](char letter) { return letter != '\''; })));
            expect("'");
            return text;
        }
        // Numbers are tried before names, since a name may contain digits too. They must begin
        // with a digit: 0.5 is read, .5 is not.
        if (!_rest.empty() && std::isdigit(static_cast<unsigned char>(_rest[0]))) {
            double value = 0;
            _rest = {std::from_chars(_rest.begin(), _rest.end(), value).ptr, _rest.end()};
            return fromNumber(value);
        }
        const auto name = takeWhile([](unsigned char letter) { return std::isalnum(letter) || letter == '_'; });
        // The bracket decides between a function and a variable, so both may have the same name.
        // "null" is tested before the variables and hides one of that name.
        if (accept("(")) return call(name, listUpTo(")"));
        if (name == "null") return {};
        const auto variable = _variables.find(name);
        if (variable == _variables.end()) fail(fmt::format("there is no variable \"{}\"", name));
        return variable->second;
    }

    Json call(std::string_view name, const Json::Array& arguments) {
        if (arguments.empty()) fail(fmt::format("{}() needs a value", name));
        const Json& first = arguments.front();
        // With a single argument, first and last are the same, so min(3) is 3. Arguments between
        // them are worked out but not used.
        const Json& last = arguments.back();
        // Cuts towards zero: 2.9 counts as 2.
        const auto whole = [this](const Json& value) { return static_cast<int>(number(value)); };
        if (name == "upper") return withCase(first.text(), toupper);
        if (name == "lower") return withCase(first.text(), tolower);
        if (name == "words") return engine::words::english(whole(first));
        if (name == "ordinal") return engine::words::englishOrdinal(whole(first));
        if (name == "vietnamese") return engine::words::vietnamese(whole(first));
        if (name == "vietnameseOrdinal") return engine::words::vietnameseOrdinal(whole(first));
        // The last argument is the width: pad(7, 3) gives "007".
        if (name == "pad") return fmt::format("{:0{}}", whole(first), whole(last));
        if (name == "contains") return first.text().find(last.text()) != std::string::npos;
        if (name == "count") return static_cast<int>(first.list().size());
        if (name == "min") return fromNumber(std::min(number(first), number(last)));
        if (name == "max") return fromNumber(std::max(number(first), number(last)));
        if (name == "abs") return fromNumber(std::abs(number(first)));
        if (name == "floor") return fromNumber(std::floor(number(first)));
        if (name == "round") return fromNumber(std::round(number(first)));
        // Angles are in degrees: sin(30) is 0.5.
        if (name == "sin") return fromNumber(std::sin(number(first) * std::numbers::pi / 180));
        if (name == "cos") return fromNumber(std::cos(number(first) * std::numbers::pi / 180));
        if (name == "noise") return fromNumber(noise(number(first)));
        fail(fmt::format("there is no function \"{}\"", name));
    }

    /// A list with an item for each turn of a range, indexed by the range's value, must not go round: had it, a range
    /// from 1 would give each turn its neighbour's item.
    void checkTurnIndex(std::string_view written, const Json& list, const Json& index) {
        // The count is found by the index's written text, so only a bare loop variable is checked:
        // "n" leads to "#n", while "n-1" leads to nothing and passes.
        const auto count = _variables.find(turnCountOf(trimmed(written)));
        if (count == _variables.end() || !list.isArray() || !index.isNumber()) return;
        const auto items = std::ssize(list.items());
        // For n=1..3 and three items, n = 3 is past the end and fails. With two items the lengths
        // differ, and the index may go round.
        if (items != count->second.number() || (index.number() >= 0 && index.number() < items)) return;
        fail(fmt::format(
            "the list has an item for each {0}, but {0} runs past its end: write [{0}-1], or [{0} % {1}] to go round",
            trimmed(written), items));
    }

    // Operator look-ups skip spaces even when they find nothing, so the written index can end in
    // some; leading ones were skipped before it was taken.
    static std::string_view trimmed(std::string_view text) {
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        return text;
    }

    /// An index goes round and round, so that a short list of colours serves a long range.
    Json itemOf(const Json::Array& items, double index) {
        if (items.empty()) return {};
        const auto count = std::ssize(items);
        // Adding the count brings negative remainders back into range: in a list of three, -1
        // gives (-1 + 3) % 3 = 2, the last item, and 4 gives 1. Fractions are cut off first.
        return items[(static_cast<long>(index) % count + count) % count];
    }

    // The opening bracket has been read already; the closing one is read here. A comma has to be
    // followed by a value, so "[1,]" fails.
    Json::Array listUpTo(std::string_view end) {
        Json::Array items;
        if (accept(end)) return items;
        do {
            items.push_back(choice().from(_origin));
        } while (accept(","));
        expect(end);
        return items;
    }

    double number(const Json& value) {
        // Strings are not converted, so '5' * 2 fails.
        if (!value.isNumber()) fail(value.dump() + " is no number");
        return value.number();
    }

    template <class Test>
    std::string_view takeWhile(Test test) {
        const std::string_view taken(_rest.begin(), std::ranges::find_if_not(_rest, test));
        _rest.remove_prefix(taken.size());
        return taken;
    }

    void skipSpaces() {
        takeWhile([](char letter) { return letter == ' '; });
    }

    bool accept(std::string_view token) {
        skipSpaces();
        if (!_rest.starts_with(token)) return false;
        _rest.remove_prefix(token.size());
        return true;
    }

    void expect(std::string_view token) {
        if (!accept(token)) fail(fmt::format("\"{}\" is missing", token));
    }

    [[noreturn]] void fail(const std::string& reason) const {
        // The tripled braces print one pair round the whole expression, which is why _text is kept
        // beside _rest.
        throw SourceError(_origin, fmt::format("in {{{}}}, {}", _text, reason));
    }

    std::string_view _text;
    std::string_view _rest;
    const Variables& _variables;
    const Origin& _origin;
};

}  // namespace

Json evaluate(std::string_view expression, const Variables& variables, const Origin& origin) {
    Json value = Evaluator(expression, variables, origin).whole();
    // A value taken from a variable keeps its own origin if it has a file; a computed one gets
    // that of the expression.
    return value.origin().file ? value : std::move(value).from(origin);
}

bool isTrue(const Json& value) {
    if (value.isBool()) return value.boolean();
    if (value.isNumber()) return value.number() != 0;
    // Any text but the empty one is true, '0' and 'false' included.
    if (value.isString()) return !value.string().empty();
    // An object is true even without members, a list only if it has items.
    return value.isObject() || !value.items().empty();
}

}  // namespace pack
