/*
 * Builds comparison records from content items, numbers or texts, and orders two records by one
 * key. Two tables tie a field's name and key to its member of Value; setField, valueOf and compare
 * walk these tables, so a new row reaches them all.
 */
#include "quiz/content/model/Comparison.h"

#include <cstdlib>

#include "quiz/content/model/Image.h"

namespace math::comparison {
namespace {

template <class T>
struct Field {
    std::string_view name;
    Key key;
    T Value::*member;
};

constexpr Field<std::string> textFields[]{
    {"name", Key::name, &Value::name},       {"kind", Key::kind, &Value::kind},
    {"family", Key::family, &Value::family}, {"color", Key::color, &Value::color},
    {"like", Key::like, &Value::like},       {"position", Key::position, &Value::position},
};

constexpr Field<int> numberFields[]{
    {"size", Key::size, &Value::size},       {"height", Key::height, &Value::height},
    {"width", Key::width, &Value::width},    {"length", Key::length, &Value::length},
    {"weight", Key::weight, &Value::weight}, {"hold", Key::hold, &Value::hold},
    {"number", Key::number, &Value::number}, {"character", Key::character, &Value::character},
    {"time", Key::time, &Value::time},
};

template <class T>
int order(const T& a, const T& b) {
    // Works for texts as well as numbers, and cannot overflow as a subtraction could: 3 against 7
    // gives 0 - 1 = -1.
    return (a > b) - (a < b);
}

Value uniform(const std::string& text, int number) {
    // The fields set, speed and distance stand in neither table, so they keep their defaults here.
    Value value{.id = text};
    for (const auto& field : textFields) value.*field.member = text;
    for (const auto& field : numberFields) value.*field.member = number;
    return value;
}

}  // namespace

void Value::setField(std::string_view field, int value) {
    for (const auto& candidate : numberFields) {
        if (candidate.name == field) this->*candidate.member = value;
    }
}

void Value::setField(std::string_view field, std::string text) {
    for (const auto& candidate : textFields) {
        if (candidate.name == field) this->*candidate.member = text;
    }
    if (field == "set") set = std::move(text);
}

/// The record is the code's, in English whatever the language of the screens: a colour is "red" to the pens and to
/// the parts that want it.
Value valueOf(const resource::Image& item) {
    constexpr auto english = MathLanguage::English;
    Value value{.id = item.id, .set = item.getText("set", english)};
    for (const auto& field : textFields)
        value.*field.member = item.getText(field.key == Key::name ? "name_1" : field.name, english);
    for (const auto& field : numberFields) value.*field.member = item.getComparisonValue(field.name);
    return value;
}

Value valueOf(int number) {
    return uniform(std::to_string(number), number);
}

Value valueOf(const std::string& text) {
    // Reading stops at the first character that is no digit: "12b" gives 12, and a word such as
    // "red" gives 0.
    return uniform(text, static_cast<int>(std::strtol(text.c_str(), nullptr, 10)));
}

int compare(const Value& a, const Value& b, Key key) {
    if (key == Key::id) return order(a.id, b.id);
    // The operands are swapped because level 0 is the largest: levels 0 and 2 become order(2, 0) =
    // 1. This must come before the loop over numberFields, whose size row would give the opposite
    // sign.
    if (key == Key::size) return order(b.size, a.size);
    for (const auto& field : textFields) {
        if (field.key == key) return order(a.*field.member, b.*field.member);
    }
    for (const auto& field : numberFields) {
        if (field.key == key) return order(a.*field.member, b.*field.member);
    }
    // Speed and distance end up here. The answer is 1 whichever record comes first, so these keys
    // give no order to sort by.
    return 1;
}

}  // namespace math::comparison
