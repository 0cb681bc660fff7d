#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace pack {

/// The place in a source file where something was written.
struct Origin {
    std::shared_ptr<const std::filesystem::path> file;
    int line = 0;

    static Origin of(const std::filesystem::path& file, int line = 1);
    std::string text() const;  ///< "file:line"
};

/// A fault in a source. It stops the run, and reads "file:line: reason".
class SourceError : public std::runtime_error {
public:
    SourceError(const Origin& origin, const std::string& reason);
};

/// A JSON value that remembers where it was written, the order of its members, and whether a number is 2 or 2.0.
/// Asking it for what it is not throws a SourceError that points at it.
class Json {
public:
    using Member = std::pair<std::string, Json>;
    using Array = std::vector<Json>;
    using Object = std::vector<Member>;

    Json() = default;
    Json(bool value) : _value(value) {}
    Json(int value) : _value(std::int64_t{value}) {}
    Json(std::int64_t value) : _value(value) {}
    Json(double value) : _value(value) {}
    Json(const char* value) : _value(std::string(value)) {}
    Json(std::string value) : _value(std::move(value)) {}
    static Json array(Array items = {});
    static Json object(Object members = {});

    /// Comments and trailing commas are allowed; a key that an object has twice is not.
    static Json parse(std::string_view text, const std::filesystem::path& file);
    static Json load(const std::filesystem::path& file);
    /// Strict, compact JSON.
    std::string dump() const;

    bool isNull() const { return std::holds_alternative<std::monostate>(_value); }
    bool isBool() const { return std::holds_alternative<bool>(_value); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(_value); }
    bool isNumber() const { return isInteger() || std::holds_alternative<double>(_value); }
    bool isString() const { return std::holds_alternative<std::string>(_value); }
    bool isArray() const { return std::holds_alternative<Array>(_value); }
    bool isObject() const { return std::holds_alternative<Object>(_value); }

    bool boolean() const;
    int integer() const;
    double number() const;
    const std::string& string() const;
    /// A string as it is, anything else as JSON.
    std::string text() const;
    /// Null counts as empty.
    const Array& items() const;
    const Object& members() const;
    /// The items of an array; any other value as a list of one; null as an empty list.
    Array list() const;

    /// These give the fallback for null, so `json["step"].number(1)` reads an optional member.
    bool boolean(bool fallback) const { return isNull() ? fallback : boolean(); }
    int integer(int fallback) const { return isNull() ? fallback : integer(); }
    double number(double fallback) const { return isNull() ? fallback : number(); }
    std::string string(const std::string& fallback) const { return isNull() ? fallback : string(); }

    bool has(std::string_view key) const { return !(*this)[key].isNull(); }
    /// Null when there is no such member, or when this is no object.
    const Json& operator[](std::string_view key) const;
    /// A member that must be there.
    const Json& at(std::string_view key) const;
    /// Fails on a member with any other name, which catches slips of the pen.
    void allowOnly(std::initializer_list<std::string_view> keys) const;

    /// Null becomes an object or an array as needed.
    Json& set(std::string_view key, Json value);
    Json& push(Json value);
    /// Removes a member and gives it, or null.
    Json take(std::string_view key);

    const Origin& origin() const { return _origin; }
    /// The same value, as if written at `origin`.
    Json from(Origin origin) &&;
    [[noreturn]] void fail(const std::string& reason) const;

    bool operator==(const Json& other) const { return _value == other._value; }

private:
    template <class T>
    const T& as(const char* wanted) const;

    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> _value;
    Origin _origin;
};

/// The keys of a map, in its order: what a fault lists as the names that would have been right.
template <class Map>
std::vector<std::string_view> keysOf(const Map& map) {
    std::vector<std::string_view> keys;
    for (const auto& [key, value] : map) keys.emplace_back(key);
    return keys;
}

}  // namespace pack
