/*
 * Holds one value of a JSON-like type and converts it as it is read. The readers do not fail: what
 * cannot be converted comes back as zero, false, or an empty text, list or map. Whole numbers and
 * fractions are separate types, and both JSON directions keep them apart. fromJson() parses with
 * RapidJSON and copies the result through convert(); toJson() walks the value with write().
 */
#include "engine/Value.h"

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace engine {
namespace {

// Bounds the recursion of convert(). The root has depth 0, so a value at depth 128 is accepted and
// one at 129 makes the whole text invalid.
constexpr int deepestNesting = 128;

template <class T>
T numberAtStart(const std::string& text) {
    // from_chars leaves the number at zero when no digits stand at the start: "12px" gives 12,
    // "px12" gives 0, and so does " 12", as it skips no spaces.
    T number{};
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

std::optional<Value> convert(const rapidjson::Value& json, int depth) {
    if (depth > deepestNesting) return std::nullopt;
    if (json.IsBool()) return Value(json.GetBool());
    // Tested before IsNumber(), which is also true for whole numbers. 5 stays whole, while 5.0 and
    // whole numbers too large for 64 signed bits become doubles.
    if (json.IsInt64()) return Value(json.GetInt64());
    if (json.IsNumber()) return Value(json.GetDouble());
    if (json.IsString()) return Value(std::string(json.GetString(), json.GetStringLength()));
    if (json.IsArray()) {
        ValueVector list;
        list.reserve(json.Size());
        for (const auto& element : json.GetArray()) {
            auto value = convert(element, depth + 1);
            // Nullopt means too deep and travels up to the root; a JSON null is a valid Value
            // instead.
            if (!value) return std::nullopt;
            list.push_back(std::move(*value));
        }
        return Value(std::move(list));
    }
    if (json.IsObject()) {
        ValueMap map;
        for (const auto& member : json.GetObject()) {
            auto value = convert(member.value, depth + 1);
            if (!value) return std::nullopt;
            // emplace() keeps the entry already there, so the first of two equal keys wins.
            map.emplace(std::string(member.name.GetString(), member.name.GetStringLength()), std::move(*value));
        }
        return Value(std::move(map));
    }
    return Value();
}

void write(const Value& value, rapidjson::Writer<rapidjson::StringBuffer>& writer) {
    switch (value.getType()) {
        case Value::Type::Null: writer.Null(); break;
        case Value::Type::Bool: writer.Bool(value.asBool()); break;
        case Value::Type::Int: writer.Int64(value.asInt64()); break;
        case Value::Type::Double:
            // JSON has no infinity or NaN, so these are stored as null and later read as 0.
            std::isfinite(value.asDouble()) ? writer.Double(value.asDouble()) : writer.Null();
            break;
        case Value::Type::String: writer.String(value.asString()); break;
        case Value::Type::Vector:
            writer.StartArray();
            for (const Value& element : value.asVector()) write(element, writer);
            writer.EndArray();
            break;
        case Value::Type::Map:
            writer.StartObject();
            for (const auto& [key, member] : value.asMap()) {
                writer.String(key);
                write(member, writer);
            }
            writer.EndObject();
            break;
    }
}

}  // namespace

Value::Value() = default;
Value::Value(bool value) : _data(value) {}
Value::Value(Whole whole) : _data(whole.value) {}
Value::Value(double value) : _data(value) {}
// Without this overload a text literal would convert to bool. A null pointer becomes an empty
// text.
Value::Value(const char* value) : _data(std::string(value ? value : "")) {}
Value::Value(std::string_view value) : _data(std::string(value)) {}
Value::Value(std::string value) : _data(std::move(value)) {}
Value::Value(ValueVector value) : _data(std::move(value)) {}
Value::Value(ValueMap value) : _data(std::move(value)) {}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value::~Value() = default;

// Both go by way of a copy, because the other value may be a member of this one.
Value& Value::operator=(const Value& other) {
    return *this = Value(other);
}

Value& Value::operator=(Value&& other) noexcept {
    // Moving out into a local first also lets a value be moved onto itself without losing its
    // contents.
    auto data = std::move(other._data);
    _data = std::move(data);
    return *this;
}

bool Value::operator==(const Value& other) const {
    // The types must match too: whole 1 and double 1.0 differ, so SettingsStore::set() takes one
    // after the other as a change.
    return _data == other._data;
}

bool Value::asBool() const {
    const auto* text = std::get_if<std::string>(&_data);
    // Of texts, "true" and those that start with a number other than zero count as true: "2" does,
    // "yes" and "0" do not.
    return (text && *text == "true") || asDouble() != 0;
}

int Value::asInt() const {
    // Saturates instead of wrapping: 3000000000 reads as 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(asInt64(), INT_MIN, INT_MAX));
}

std::int64_t Value::asInt64() const {
    // Whole numbers and texts are read without going through double, which is exact only up to 2
    // to the 53rd.
    if (const auto* whole = std::get_if<std::int64_t>(&_data)) return *whole;
    if (const auto* text = std::get_if<std::string>(&_data)) return numberAtStart<std::int64_t>(*text);
    const double number = asDouble();
    // Casting NaN or a number out of range is undefined, so both are caught first. The bound 9e18
    // lies just inside the 64-bit range, and fractions are cut towards zero: -2.9 gives -2.
    return std::isnan(number) ? 0 : static_cast<std::int64_t>(std::clamp(number, -9e18, 9e18));
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (getType()) {
        case Type::Bool: return std::get<bool>(_data) ? 1 : 0;
        case Type::Int: return static_cast<double>(std::get<std::int64_t>(_data));
        case Type::Double: return std::get<double>(_data);
        case Type::String: return numberAtStart<double>(std::get<std::string>(_data));
        default: return 0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
        case Type::Bool: return asBool() ? "true" : "false";
        case Type::Int: return std::to_string(asInt64());
        case Type::Double: return fmt::to_string(asDouble());
        case Type::String: return std::get<std::string>(_data);
        default: return {};
    }
}

const ValueVector& Value::asVector() const {
    static const ValueVector empty;
    // The shared empty list lets callers loop over any value. Otherwise the reference points into
    // this value and lasts only while its list does.
    return isVector() ? std::get<ValueVector>(_data) : empty;
}

const ValueMap& Value::asMap() const {
    static const ValueMap empty;
    return isMap() ? std::get<ValueMap>(_data) : empty;
}

const Value& Value::operator[](std::string_view key) const {
    static const Value null;
    const auto member = asMap().find(key);
    // A missing key, or a value that is no map, yields the shared null, so lookups can be chained
    // without checks. Both branches are lvalues, so no temporary is returned.
    return member == asMap().end() ? null : member->second;
}

bool Value::has(std::string_view key) const {
    return asMap().contains(key);
}

ValueMap& Value::editMap() {
    // Anything but a map is discarded and replaced by an empty one, which is how a null value
    // becomes a map on its first edit.
    return isMap() ? std::get<ValueMap>(_data) : _data.emplace<ValueMap>();
}

std::optional<Value> Value::fromJson(std::string_view text) {
    if (text.empty()) return std::nullopt;
    rapidjson::Document document;
    // The iterative parser keeps deeply nested text from exhausting the call stack before
    // convert() can refuse it. Text left over after the root value is a parse error.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    return document.HasParseError() ? std::nullopt : convert(document, 0);
}

std::string Value::toJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    write(*this, writer);
    // The size is passed along, so the text is copied without a search for its end.
    return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace engine
