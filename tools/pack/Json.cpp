/*
 * Parses JSON into values that carry their file and line, reads and edits them with checks, and
 * writes them back. Json::parse() runs rapidjson's event reader, and the Builder stacks open
 * objects and arrays until each closes into its parent. The typed getters go through as(), which
 * throws a SourceError at the value's origin when the type is wrong. Code that rebuilds a value
 * therefore has to pass its origin on, or faults lose their place.
 */
#include "tools/pack/Json.h"

#include <fmt/format.h>
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>

#include "tools/pack/Files.h"

namespace pack {
namespace {

/// Builds a Json from the parser's events, giving each value the line on which the parser stands.
class Builder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Builder> {
public:
    // Text and stream are held by reference and must outlive the builder. The text has to be an
    // untouched copy, because the in-situ parser overwrites its own buffer while it decodes
    // strings.
    Builder(const std::string& text, const rapidjson::InsituStringStream& stream, Origin origin)
        : _text(text), _stream(stream), _origin(std::move(origin)) {}

    bool Null() { return add(Json()); }
    bool Bool(bool value) { return add(value); }
    bool Int(int value) { return add(value); }
    // Widened first: 3000000000 fits no int, and an unsigned would be ambiguous among Json's
    // constructors.
    bool Uint(unsigned value) { return Int64(value); }
    bool Int64(std::int64_t value) { return add(value); }
    bool Uint64(std::uint64_t value) { return Int64(static_cast<std::int64_t>(value)); }
    bool Double(double value) { return add(value); }
    bool String(const char* text, rapidjson::SizeType size, bool) { return add(std::string(text, size)); }
    bool StartObject() { return open(Json::object()); }
    bool StartArray() { return open(Json::array()); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool EndArray(rapidjson::SizeType) { return close(); }

    // The key waits in the innermost open object until its value is complete, which may be a whole
    // nested object later.
    bool Key(const char* text, rapidjson::SizeType size, bool) {
        Open& top = _open.back();
        top.key.assign(text, size);
        if (top.value.has(top.key)) throw SourceError(here(), fmt::format("\"{}\" is written twice", top.key));
        return true;
    }

    Origin originAt(std::size_t offset) {
        for (; _counted < offset && _counted < _text.size(); ++_counted) _origin.line += _text[_counted] == '\n';
        return _origin;
    }

    Json result;

private:
    // An object or array whose end is still to come, with the name for its next member; an array
    // leaves the name empty.
    struct Open {
        Json value;
        std::string key;
    };

    // The read position still matches the original text, since in-situ decoding moves only the
    // write position back when an escape shrinks.
    Origin here() { return originAt(_stream.src_ - _stream.head_); }
    bool add(Json value) { return place(std::move(value).from(here())); }

    bool open(Json value) {
        _open.push_back({std::move(value).from(here())});
        return true;
    }

    bool close() {
        Json value = std::move(_open.back().value);
        _open.pop_back();
        // Placed without add(), so the value keeps the line of its opening bracket instead of
        // getting that of its end.
        return place(std::move(value));
    }

    bool place(Json value) {
        // With nothing left open, the value is the whole document.
        if (_open.empty()) {
            result = std::move(value);
        } else if (Open& top = _open.back(); top.value.isArray()) {
            top.value.push(std::move(value));
        } else {
            top.value.set(top.key, std::move(value));
        }
        return true;
    }

    const std::string& _text;
    const rapidjson::InsituStringStream& _stream;
    Origin _origin;
    std::size_t _counted = 0;
    std::vector<Open> _open;
};

// Integers must be tested before numbers, because isNumber() holds for both and 2 would come out
// as 2.0. Recursion follows the nesting, and members go out in their stored order.
void write(const Json& json, rapidjson::Writer<rapidjson::StringBuffer>& writer) {
    if (json.isNull()) {
        writer.Null();
    } else if (json.isBool()) {
        writer.Bool(json.boolean());
    } else if (json.isInteger()) {
        writer.Int64(static_cast<std::int64_t>(json.number()));
    } else if (json.isNumber()) {
        writer.Double(json.number());
    } else if (json.isString()) {
        writer.String(json.string());
    } else if (json.isArray()) {
        writer.StartArray();
        for (const Json& item : json.items()) write(item, writer);
        writer.EndArray();
    } else {
        writer.StartObject();
        for (const auto& [key, value] : json.members()) {
            writer.String(key);
            write(value, writer);
        }
        writer.EndObject();
    }
}

}  // namespace

// Copies of an origin share one path, so a value costs a pointer and a line, not a path of its
// own.
Origin Origin::of(const std::filesystem::path& file, int line) {
    return {std::make_shared<const std::filesystem::path>(file), line};
}

std::string Origin::text() const {
    return file ? fmt::format("{}:{}", file->string(), line) : "(no file)";
}

SourceError::SourceError(const Origin& origin, const std::string& reason)
    : std::runtime_error(origin.text() + ": " + reason) {}

Json Json::array(Array items) {
    Json json;
    json._value = std::move(items);
    return json;
}

Json Json::object(Object members) {
    Json json;
    json._value = std::move(members);
    return json;
}

Json Json::parse(std::string_view text, const std::filesystem::path& file) {
    constexpr unsigned flags = rapidjson::kParseInsituFlag | rapidjson::kParseCommentsFlag |
                               rapidjson::kParseTrailingCommasFlag | rapidjson::kParseFullPrecisionFlag |
                               rapidjson::kParseValidateEncodingFlag;
    const std::string original(text);
    std::string scratch = original;
    // The stream has no length and stops at the null character that ends the string's data.
    rapidjson::InsituStringStream stream(scratch.data());
    Builder builder(original, stream, Origin::of(file));
    const rapidjson::ParseResult parsed = rapidjson::Reader().Parse<flags>(stream, builder);
    if (!parsed) throw SourceError(builder.originAt(parsed.Offset()), rapidjson::GetParseError_En(parsed.Code()));
    return std::move(builder.result);
}

Json Json::load(const std::filesystem::path& file) {
    return parse(readFile(file), file);
}

std::string Json::dump() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    write(*this, writer);
    return {buffer.GetString(), buffer.GetSize()};
}

template <class T>
const T& Json::as(const char* wanted) const {
    if (const T* value = std::get_if<T>(&_value)) return *value;
    // The precision cuts the quoted value to 60 characters, as it may be a large object.
    fail(fmt::format("expected {}, found {:.60}", wanted, dump()));
}

bool Json::boolean() const {
    return as<bool>("true or false");
}

int Json::integer() const {
    if (isNumber() && number() == std::floor(number())) return static_cast<int>(number());
    // Reached only to throw, because an integer always leaves by the return above. A double
    // without a fraction does too: 2.0 gives 2, while 2.5 fails here.
    return static_cast<int>(as<std::int64_t>("a whole number"));
}

double Json::number() const {
    return isInteger() ? static_cast<double>(std::get<std::int64_t>(_value)) : as<double>("a number");
}

const std::string& Json::string() const {
    return as<std::string>("a string");
}

std::string Json::text() const {
    return isString() ? string() : dump();
}

const Json::Array& Json::items() const {
    // Null has no list inside it, so the returned reference needs an empty one that outlives the
    // call.
    static const Array none;
    return isNull() ? none : as<Array>("a list");
}

const Json::Object& Json::members() const {
    static const Object none;
    return isNull() ? none : as<Object>("an object");
}

Json::Array Json::list() const {
    return isArray() || isNull() ? items() : Array{*this};
}

// The search is linear, as members lie in a vector to keep their order. The reference points into
// this object or at the shared null, so do not hold it across a set() or take() on this object.
const Json& Json::operator[](std::string_view key) const {
    static const Json null;
    if (!isObject()) return null;
    const auto found = std::ranges::find(members(), key, &Member::first);
    return found == members().end() ? null : found->second;
}

const Json& Json::at(std::string_view key) const {
    // A member written as null counts as missing too, since has() looks at the value.
    if (!has(key)) fail(fmt::format("\"{}\" is missing", key));
    return (*this)[key];
}

void Json::allowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : members()) {
        if (std::ranges::find(keys, key) != keys.end()) continue;
        // A member made in code has no file, so the fault then points at the object around it.
        throw SourceError(value._origin.file ? value._origin : _origin,
                          fmt::format("\"{}\" means nothing here; known are {}", key, fmt::join(keys, ", ")));
    }
}

Json& Json::set(std::string_view key, Json value) {
    if (isNull()) _value = Object();
    // Called only for its check: it throws unless this is an object by now. Its result is const,
    // hence the std::get below.
    as<Object>("an object");
    auto& object = std::get<Object>(_value);
    const auto found = std::ranges::find(object, key, &Member::first);
    if (found == object.end()) {
        object.emplace_back(key, std::move(value));
    } else {
        // A replaced member keeps its place in the order; a new one goes to the end.
        found->second = std::move(value);
    }
    return *this;
}

Json& Json::push(Json value) {
    if (isNull()) _value = Array();
    as<Array>("a list");
    std::get<Array>(_value).push_back(std::move(value));
    return *this;
}

// The other members keep their order but move up, so references to them no longer hold. A missing
// key and a value that is no object both give null.
Json Json::take(std::string_view key) {
    auto* object = std::get_if<Object>(&_value);
    if (!object) return {};
    const auto found = std::ranges::find(*object, key, &Member::first);
    if (found == object->end()) return {};
    Json value = std::move(found->second);
    object->erase(found);
    return value;
}

// Only the outermost origin changes; items and members keep theirs. It works on an expiring value,
// so the contents are moved, not copied.
Json Json::from(Origin origin) && {
    _origin = std::move(origin);
    return std::move(*this);
}

void Json::fail(const std::string& reason) const {
    throw SourceError(_origin, reason);
}

}  // namespace pack
