#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Geometry.h"

namespace math::JSON {

/// Where to read: one key, several keys in braces, or none for the value itself. It only lives for the call.
class Path {
public:
    Path() = default;
    Path(const char* key) : Path(std::string_view(key)) {}
    Path(const std::string& key) : Path(std::string_view(key)) {}
    Path(std::string_view key) : _key(key), _keys(&_key, 1) {}
    Path(std::initializer_list<std::string_view> keys) : _keys(keys.begin(), keys.size()) {}
    Path(const Path&) = delete;

    auto begin() const { return _keys.begin(); }
    auto end() const { return _keys.end(); }

private:
    std::string_view _key;
    std::span<const std::string_view> _keys;
};

/// Whole numbers from minimum to maximum, both included.
struct Range {
    int minimum = 0;
    int maximum = 0;

    bool operator==(const Range&) const = default;
    bool contains(int number) const { return number >= minimum && number <= maximum; }
    /// One of the numbers, at random. Bounds that are the wrong way round are swapped.
    int draw() const;
    /// A multiple of the step inside the range, at random. It is 0 for a step of 0, and the first multiple above the
    /// range when the range holds none. A negative minimum that is no multiple is rounded up by a further step.
    int drawMultipleOf(int step) const;
};

/// Reads a JSON value. No read fails: whatever is missing or of another type gives the caller's default.
///
///     const Json options = Json::fromFile(folder + "config.json")["data"];
///     const int count = options.getInt(3, {"object", "number"});
///     for (const Json& item : options.getArray("items")) names.push_back(item.getString("", "name"));
///
/// It is cheap to copy, keeps its document alive, and may be used on any thread. Of two members with one name, the
/// first is read.
class Parse {
public:
    /// The null value.
    Parse() = default;
    /// Null when the text is not JSON, or is nested absurdly deep.
    static Parse fromText(std::string_view text);
    /// The same, but whatever follows the first complete value is ignored.
    static Parse fromStartOf(const std::string& text);
    /// Reads through the search paths. Null when the file is missing or is not JSON.
    static Parse fromFile(std::string_view path);

    bool isNull() const;
    bool isBool() const;
    /// Written without a fraction or an exponent, and within 32 bits.
    bool isInt() const;
    /// Written with a fraction or an exponent.
    bool isDouble() const;
    bool isNumber() const;
    bool isString() const;
    bool isArray() const;
    bool isObject() const;
    /// Whether the member is there, even if it holds null.
    bool has(const Path& path) const;
    /// The number of an array's elements or of an object's members; 0 for anything else.
    int count() const;

    Parse getChild(const Path& path) const;
    Parse operator[](std::string_view key) const { return getChild(key); }
    /// An array's element; null outside the array.
    Parse operator[](int index) const;

    /// 2.0 and "2" give the default.
    int getInt(int fallback, const Path& path = {}) const;
    /// 1 and "true" give the default.
    bool getBool(bool fallback, const Path& path = {}) const;
    /// Takes 2.0, but gives the default for 2. getNumber takes both.
    float getDouble(float fallback, const Path& path = {}) const;
    double getNumber(double fallback, const Path& path = {}) const;
    /// Trimmed, and with every run of spaces reduced to one.
    std::string getString(std::string_view fallback, const Path& path = {}) const;
    /// Exactly as it was written: for tokens, names and whatever else goes back to where it came from.
    std::string getRawString(std::string_view fallback, const Path& path = {}) const;
    /// An `enum class` written as its number. The number is not checked against the enumerators.
    template <class Enum>
    Enum getEnum(Enum fallback, const Path& path = {}) const {
        return static_cast<Enum>(getInt(static_cast<int>(fallback), path));
    }

    /// From the whole numbers "width" and "height"; a missing side is 0.
    engine::Size getSize(const Path& path = {}) const;
    /// From "minimum" and "maximum", each with its own default.
    Range getRange(Range fallback, const Path& path = {}) const;
    /// A number drawn between "minimum" and "maximum", each 0 when missing.
    int randomRange(const Path& path = {}) const;
    /// A multiple of "multiple_of" drawn from that range; 0 without "multiple_of".
    int randomRangeWithMultipleNumber(const Path& path = {}) const;

    /// Empty when there is no array.
    std::vector<Parse> getArray(const Path& path = {}) const;
    /// The array's whole numbers; other elements are passed over.
    std::vector<int> getInts(const Path& path = {}) const;
    /// The array's texts, as getString gives them; other elements are passed over.
    std::vector<std::string> getStrings(const Path& path = {}) const;
    /// Names and values in the document's order; empty when there is no object.
    std::vector<std::pair<std::string, Parse>> getMembers(const Path& path = {}) const;

    /// Compact JSON text.
    std::string toText() const;
    /// For copying the value into a RapidJSON writer or document.
    const rapidjson::Value& raw() const;

private:
    explicit Parse(std::shared_ptr<const rapidjson::Value> value) : _value(std::move(value)) {}
    const rapidjson::Value* find(const Path& path) const;
    Parse viewOf(const rapidjson::Value& part) const;

    std::shared_ptr<const rapidjson::Value> _value;
};

}  // namespace math::JSON

using Json = math::JSON::Parse;
