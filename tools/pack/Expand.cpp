/*
 * Unfolds the shorthand of the asset sources: expressions in braces, ranges, "for" and "if".
 * substitute walks a value recursively and hands list items to forEachTurn and object members to
 * unrollInto; both call substitute again on the body with the variables of each turn, so inner
 * loops see those of the outer ones. The text between braces goes to evaluate. New values are
 * given the origin of the value they come from, which is what a SourceError is thrown with. merge
 * and flatten work on values without any variables.
 */
#include "tools/pack/Expand.h"

#include <fmt/format.h>

#include <array>
#include <charconv>

#include "tools/pack/Expression.h"

namespace pack {
namespace {

constexpr auto nowhere = std::string::npos;

std::optional<int> parseInteger(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    return error == std::errc() && end == text.end() ? std::optional(value) : std::nullopt;
}

/// "{{" stands for a brace itself.
std::string interpolate(std::string_view text, const Variables& variables, const Origin& origin) {
    std::string result;
    for (auto open = text.find('{'); open != nowhere; open = text.find('{')) {
        result += text.substr(0, open);
        text.remove_prefix(open + 1);
        // For "{{" the second brace is treated as if it were the closing one, at position 0, so
        // the lines below write one "{" and step over it. A "}" outside an expression is copied as
        // it stands.
        const bool literal = text.starts_with('{');
        // The first "}" ends the expression, even one inside quotes, so no expression can contain
        // that sign.
        const auto close = literal ? 0 : text.find('}');
        if (close == nowhere) throw SourceError(origin, "a \"{\" is not closed");
        result += literal ? "{" : evaluate(text.substr(0, close), variables, origin).text();
        text.remove_prefix(close + 1);
    }
    return result += text;
}

/// The values of "1..5", "0..100..10", "a..z", "red,green" or a list of such.
Json::Array valuesOf(std::string_view range, const Origin& origin) {
    Json::Array values;
    const auto add = [&](Json value) { values.push_back(std::move(value).from(origin)); };
    for (const std::string& item : split(range, ',')) {
        // split leaves out empty parts, so the doubled dots do no harm: "0..100..10" gives the
        // three parts 0, 100 and 10.
        const auto ends = split(item, '.');
        if (item.find("..") == nowhere || ends.size() < 2) {
            const auto number = parseInteger(item);
            // Only text that reads back the same becomes a number: "7" does, while "007" stays a
            // string and keeps its zeros.
            add(number && std::to_string(*number) == item ? Json(*number) : Json(item));
            continue;
        }
        const auto first = parseInteger(ends[0]), last = parseInteger(ends[1]);
        // A step that is no integer becomes 0, which both branches below refuse; with a step of 0
        // their loops would not end.
        const int step = ends.size() > 2 ? parseInteger(ends[2]).value_or(0) : 1;
        if (first && last && step > 0) {
            // The end is included if a step lands on it: "0..100..30" gives 0, 30, 60 and 90. A
            // range that runs backwards, such as "5..1", gives no values and no error.
            for (int number = *first; number <= *last; number += step) add(number);
        } else if (ends[0].size() == 1 && ends[1].size() == 1 && step > 0) {
            for (int letter = ends[0][0]; letter <= ends[1][0]; letter += step) add(std::string(1, char(letter)));
        } else {
            throw SourceError(origin, fmt::format("\"{}\" is no range", item));
        }
    }
    return values;
}

/// Where the "=" of "name=values" stands, if the text is that.
std::size_t rangeSign(std::string_view text) {
    // The name must reach right up to the sign: "n=0..9" gives 1, while "n==3" and "n + 1" are
    // expressions and give nowhere.
    const auto end = text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");
    return end != nowhere && end > 0 && text[end] == '=' && !text.substr(end).starts_with("==") ? end : nowhere;
}

/// The variables of each turn of a "for": "name=range", "name={list}", or a list of rows.
std::vector<Variables> turnsOf(const Json& loop, const Variables& variables) {
    std::vector<Variables> turns;
    // Starts a turn from a copy of the outer variables, so turns cannot affect each other. The
    // reference it returns holds only until the next call, which may move the vector's contents.
    const auto begin = [&]() -> Variables& {
        turns.push_back(variables);
        turns.back()["index"] = static_cast<int>(turns.size() - 1);
        return turns.back();
    };
    const auto sign = loop.isString() ? rangeSign(loop.string()) : nowhere;
    if (sign == nowhere) {
        // Substituting first lets the rows come from an expression or be repeated by a "for" of
        // their own.
        const Json rows = substitute(loop, variables);
        for (const Json& row : rows.items()) {
            Variables& turn = begin();
            for (const auto& [name, value] : row.members()) turn[name] = value;
        }
        return turns;
    }
    // Only what follows the sign is substituted: "{list}" yields the list itself, while
    // "1..{count}" first becomes text and is then read as a range.
    const Json range = substitute(Json(loop.string().substr(sign + 1)).from(loop.origin()), variables);
    const std::string name = loop.string().substr(0, sign);
    const Json::Array values = range.isString() ? valuesOf(range.string(), loop.origin()) : range.list();
    for (const Json& value : values) {
        Variables& turn = begin();
        turn[name] = value;
        // The evaluator's checkTurnIndex compares this count with the length of an indexed list.
        turn[turnCountOf(name)] = static_cast<int>(values.size());
    }
    return turns;
}

/// Calls `use` once, or once for each turn of the value's "for", leaving out what its "if" refuses.
void forEachTurn(const Json& value, const Variables& variables,
                 const std::function<void(const Json&, const Variables&)>& use) {
    if (!value.has("for") && !value.has("if")) return use(value, variables);
    Json body = value;
    // Both are taken from the copy; left in the body, they would end up in the result as ordinary
    // members.
    const Json loop = body.take("for"), condition = body.take("if");
    for (const Variables& turn : loop.isNull() ? std::vector{variables} : turnsOf(loop, variables)) {
        // The condition is worked out for each turn and can use the loop's variables. Refused
        // turns leave gaps in "index", which was numbered before. Text without braces counts as
        // true unless it is empty.
        if (condition.isNull() || isTrue(substitute(condition, turn))) use(body, turn);
    }
}

// Unrolls the first range in the key and calls itself for each turn with the rest, so later ranges
// are inner loops: "{a=1..2}{b=1..2}" gives 11, 12, 21 and 22. Once no range is left, the value's
// own "for" and "if" apply.
void unrollInto(Json::Object& out, const std::string& key, const Json& value, const Variables& variables) {
    for (auto open = key.find('{'); open != nowhere; open = key.find('{', open + 1)) {
        const auto close = key.find('}', open);
        const std::string inside = key.substr(open + 1, close - open - 1);
        const auto sign = rangeSign(inside);
        if (close == nowhere || sign == nowhere) continue;
        // Cuts "=0..9" out of "{n=0..9}", so that the key keeps "{n}" for interpolate to fill in.
        const std::string rest = key.substr(0, open + 1 + sign) + key.substr(close);
        for (const Variables& turn : turnsOf(Json(inside).from(value.origin()), variables)) {
            unrollInto(out, rest, value, turn);
        }
        return;
    }
    forEachTurn(value, variables, [&](const Json& body, const Variables& turn) {
        out.emplace_back(interpolate(key, turn, value.origin()), substitute(body, turn));
    });
}

}  // namespace

Json substitute(const Json& value, const Variables& variables) {
    if (value.isString()) {
        const std::string& text = value.string();
        if (text.find('{') == nowhere) return value;
        // A string that is one expression takes that expression's type.
        if (text.rfind('{') == 0 && text.find('}') == text.size() - 1) {
            // With n = 5, "{n}" stays the number 5, whereas "no{n}" becomes the text "no5" below.
            return evaluate(std::string_view(text).substr(1, text.size() - 2), variables, value.origin());
        }
        return Json(interpolate(text, variables, value.origin())).from(value.origin());
    }
    if (value.isArray()) {
        Json::Array items;
        for (const Json& item : value.items()) {
            forEachTurn(item, variables,
                        [&](const Json& body, const Variables& turn) { items.push_back(substitute(body, turn)); });
        }
        return Json::array(std::move(items)).from(value.origin());
    }
    if (!value.isObject()) return value;
    Json::Object members;
    for (const auto& [key, member] : value.members()) unrollInto(members, key, member, variables);
    return Json::object(std::move(members)).from(value.origin());
}

Json::Object unroll(const std::string& key, const Json& value, const Variables& variables) {
    Json::Object lines;
    unrollInto(lines, key, value, variables);
    return lines;
}

Json merge(Json base, const Json& over) {
    if (!base.isObject() || !over.isObject()) return over;
    for (const auto& [key, value] : over.members()) {
        // A member with a "use" goes in whole, even where `base` has an object under the same key.
        base.set(key, value.has("use") ? value : merge(base[key], value));
    }
    // An `over` that comes from no file leaves the result with the origin of `base`.
    return over.origin().file ? std::move(base).from(over.origin()) : base;
}

Json::Array flatten(const Json& list) {
    Json::Array items;
    for (Json& item : list.list()) {
        if (item.isArray()) {
            // Lists are opened at any depth and the order is kept: [1, [2, [null, 3]]] gives 1, 2,
            // 3.
            std::ranges::move(flatten(item), std::back_inserter(items));
        } else if (!item.isNull()) {
            items.push_back(std::move(item));
        }
    }
    return items;
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t start = 0; start < text.size();) {
        // After the last separator find gives npos, which min turns into the end of the text.
        const auto end = std::min(text.find(separator, start), text.size());
        const auto part = text.substr(start, end - start);
        if (const auto first = part.find_first_not_of(' '); first != nowhere) {
            parts.emplace_back(part.substr(first, part.find_last_not_of(' ') - first + 1));
        }
        start = end + 1;
    }
    return parts;
}

}  // namespace pack
