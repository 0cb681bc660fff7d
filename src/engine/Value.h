#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value, std::less<>>;

/// Nothing, a bool, a number, a text, a list or a map: whatever JSON can say.
class Value {
public:
    enum class Type { Null, Bool, Int, Double, String, Vector, Map };

    Value();
    Value(bool value);
    template <std::integral T>
    Value(T value) : Value(Whole{static_cast<std::int64_t>(value)}) {}
    Value(double value);
    Value(const char* value);
    Value(std::string_view value);
    Value(std::string value);
    Value(ValueVector value);
    Value(ValueMap value);
    Value(const void*) = delete;
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    bool operator==(const Value& other) const;

    Type getType() const { return static_cast<Type>(_data.index()); }
    bool isNull() const { return getType() == Type::Null; }
    bool isBool() const { return getType() == Type::Bool; }
    bool isInt() const { return getType() == Type::Int; }
    bool isDouble() const { return getType() == Type::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return getType() == Type::String; }
    bool isVector() const { return getType() == Type::Vector; }
    bool isMap() const { return getType() == Type::Map; }

    // Bools, numbers and texts convert into one another. What does not convert is false, 0 or empty.
    bool asBool() const;
    int asInt() const;
    std::int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;

    /// A member of a map; null when there is none.
    const Value& operator[](std::string_view key) const;
    bool has(std::string_view key) const;
    /// The map, for changing in place. A value of another type first becomes an empty map.
    ValueMap& editMap();

    /// None when the text is not JSON, or is nested unreasonably deep.
    static std::optional<Value> fromJson(std::string_view text);
    std::string toJson() const;

private:
    struct Whole {
        std::int64_t value;
    };
    explicit Value(Whole whole);

    std::variant<std::monostate, bool, std::int64_t, double, std::string, ValueVector, ValueMap> _data;
};

}  // namespace engine
