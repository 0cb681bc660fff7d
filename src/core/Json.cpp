/*
 * Parses JSON text into a shared, read-only document and answers typed queries on it. Parsing ends
 * in fromText, which turns unusable text into the null value. Reads go through find, which walks
 * the keys from the current value and gives a null pointer as soon as a step fails, so each getter
 * needs one check before it falls back. Children are views that share ownership of the whole
 * document, so they outlast the object they were taken from.
 */
#include "core/Json.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <limits>

#include "core/kqhelper/String.h"
#include "engine/Files.h"
#include "engine/Random.h"

namespace math::JSON {
namespace {

constexpr int deepestNesting = 128;

/// Writing a value out recurses, so a document must be shallow enough for any thread's stack.
bool isDeeperThan(const rapidjson::Value& value, int levels) {
    // Stopping here also bounds this function's own recursion. With 128 levels, a number inside
    // 128 arrays passes and one inside 129 does not.
    if (levels < 0) return true;
    if (value.IsArray()) {
        return std::any_of(value.Begin(), value.End(),
                           [=](const auto& item) { return isDeeperThan(item, levels - 1); });
    }
    if (!value.IsObject()) return false;
    for (const auto& member : value.GetObject()) {
        if (isDeeperThan(member.value, levels - 1)) return true;
    }
    return false;
}

// Takes the stored length, because a JSON string may contain a NUL character.
std::string_view textOf(const rapidjson::Value& value) {
    return {value.GetString(), value.GetStringLength()};
}

// Accepts null and returns null for it, which lets find chain calls without checking between keys.
const rapidjson::Value* memberOf(const rapidjson::Value* value, std::string_view key) {
    if (!value || !value->IsObject()) return nullptr;
    for (const auto& member : value->GetObject()) {
        if (textOf(member.name) == key) return &member.value;
    }
    return nullptr;
}

// Cuts the text at the first NUL before its spaces are tidied.
std::string tidied(std::string_view text) {
    return kqhelper::string::normalizeSpaces(text.substr(0, text.find('\0')));
}

}  // namespace

int Range::draw() const {
    return engine::randomInt(minimum, maximum);
}

int Range::drawMultipleOf(int step) const {
    if (step == 0) return 0;
    // Widened first, since the absolute value of the lowest int does not fit in an int.
    const std::int64_t stride = std::abs(std::int64_t{step});
    const std::int64_t low = std::min(minimum, maximum);
    // Bounds are counted in strides. Division truncates towards zero, so a remainder adds one:
    // from 7 to 23 in steps of 5, lower is 2 and upper is 4, giving 10, 15 or 20.
    const std::int64_t lower = low / stride + (low % stride != 0 ? 1 : 0);
    // Keeps upper from falling below lower when no multiple fits: 11 to 14 in steps of 5 gives 3
    // for both, hence 15.
    const std::int64_t upper = std::max(lower, std::max(minimum, maximum) / stride);
    const std::int64_t multiple = stride * engine::randomInt(static_cast<int>(lower), static_cast<int>(upper));
    // The first multiple above a range that ends near the largest int can exceed it, so it is
    // capped before the cast.
    return static_cast<int>(std::min<std::int64_t>(multiple, std::numeric_limits<int>::max()));
}

Parse Parse::fromText(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    if (text.empty()) return {};
    auto document = std::make_shared<rapidjson::Document>();
    // The iterative parser does not recurse, so deeply nested text cannot exhaust the stack before
    // the depth check runs.
    document->Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document->HasParseError() || isDeeperThan(*document, deepestNesting)) return {};
    return Parse(std::move(document));
}

// A first pass builds nothing and only finds where the first value ends: for {"a":1} followed by
// other text, that is 7 characters. If that pass fails, the entire text goes to fromText, which
// can still succeed when a byte order mark was the obstacle.
Parse Parse::fromStartOf(const std::string& text) {
    rapidjson::StringStream stream(text.c_str());
    rapidjson::BaseReaderHandler<> ignore;
    constexpr unsigned flags = rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseIterativeFlag;
    if (rapidjson::Reader().Parse<flags>(stream, ignore).IsError()) return fromText(text);
    return fromText(std::string_view(text).substr(0, stream.Tell()));
}

Parse Parse::fromFile(std::string_view path) {
    return fromText(engine::files::read(path).value_or(""));
}

// The static null gives callers a valid reference even when there is no document.
const rapidjson::Value& Parse::raw() const {
    static const rapidjson::Value null;
    return _value ? *_value : null;
}

// An empty path runs no step and yields the value itself.
const rapidjson::Value* Parse::find(const Path& path) const {
    const rapidjson::Value* value = _value.get();
    for (const std::string_view key : path) value = memberOf(value, key);
    return value;
}

// The pointer shares ownership of the document but points at the part, so nothing is copied. The
// part must therefore belong to this document.
Parse Parse::viewOf(const rapidjson::Value& part) const {
    return Parse({_value, &part});
}

bool Parse::isNull() const {
    return raw().IsNull();
}

bool Parse::isBool() const {
    return raw().IsBool();
}

bool Parse::isInt() const {
    return raw().IsInt();
}

bool Parse::isDouble() const {
    return raw().IsDouble();
}

bool Parse::isNumber() const {
    return raw().IsNumber();
}

bool Parse::isString() const {
    return raw().IsString();
}

bool Parse::isArray() const {
    return raw().IsArray();
}

bool Parse::isObject() const {
    return raw().IsObject();
}

// Tests the pointer, not the value, which is why a member holding null counts as present.
bool Parse::has(const Path& path) const {
    return find(path) != nullptr;
}

int Parse::count() const {
    return static_cast<int>(isArray() ? _value->Size() : isObject() ? _value->MemberCount() : 0);
}

Parse Parse::getChild(const Path& path) const {
    const auto* value = find(path);
    return value ? viewOf(*value) : Parse();
}

Parse Parse::operator[](int index) const {
    // The type and bounds are checked before the element is touched, as RapidJSON does not report
    // a bad index as an error.
    return isArray() && index >= 0 && index < count() ? viewOf(_value->Begin()[index]) : Parse();
}

int Parse::getInt(int fallback, const Path& path) const {
    const auto* value = find(path);
    return value && value->IsInt() ? value->GetInt() : fallback;
}

bool Parse::getBool(bool fallback, const Path& path) const {
    const auto* value = find(path);
    return value && value->IsBool() ? value->GetBool() : fallback;
}

float Parse::getDouble(float fallback, const Path& path) const {
    const auto* value = find(path);
    return value && value->IsDouble() ? value->GetFloat() : fallback;
}

double Parse::getNumber(double fallback, const Path& path) const {
    const auto* value = find(path);
    return value && value->IsNumber() ? value->GetDouble() : fallback;
}

std::string Parse::getString(std::string_view fallback, const Path& path) const {
    const auto* value = find(path);
    return value && value->IsString() ? tidied(textOf(*value)) : std::string(fallback);
}

std::string Parse::getRawString(std::string_view fallback, const Path& path) const {
    const auto* value = find(path);
    return std::string(value && value->IsString() ? textOf(*value) : fallback);
}

engine::Size Parse::getSize(const Path& path) const {
    const Parse size = getChild(path);
    return {size.getInt(0, "width"), size.getInt(0, "height")};
}

Range Parse::getRange(Range fallback, const Path& path) const {
    const Parse range = getChild(path);
    return {range.getInt(fallback.minimum, "minimum"), range.getInt(fallback.maximum, "maximum")};
}

int Parse::randomRange(const Path& path) const {
    // Looks at this value, not at the path: a missing path still draws, from 0 to 0.
    return isNull() ? 0 : getRange({}, path).draw();
}

int Parse::randomRangeWithMultipleNumber(const Path& path) const {
    // A missing "multiple_of" becomes a step of 0, for which drawMultipleOf returns 0.
    return getRange({}, path).drawMultipleOf(getChild(path).getInt(0, "multiple_of"));
}

std::vector<Parse> Parse::getArray(const Path& path) const {
    std::vector<Parse> elements;
    if (const auto* value = find(path); value && value->IsArray()) {
        elements.reserve(value->Size());
        for (const auto& element : value->GetArray()) elements.push_back(viewOf(element));
    }
    return elements;
}

std::vector<int> Parse::getInts(const Path& path) const {
    std::vector<int> numbers;
    for (const Parse& element : getArray(path)) {
        // Skipped elements leave no gap, so positions can differ from the array's: [1, 2.5, 3]
        // gives 1 and 3.
        if (element.isInt()) numbers.push_back(element.getInt(0));
    }
    return numbers;
}

std::vector<std::string> Parse::getStrings(const Path& path) const {
    std::vector<std::string> texts;
    for (const Parse& element : getArray(path)) {
        if (element.isString()) texts.push_back(element.getString(""));
    }
    return texts;
}

std::vector<std::pair<std::string, Parse>> Parse::getMembers(const Path& path) const {
    std::vector<std::pair<std::string, Parse>> members;
    if (const auto* value = find(path); value && value->IsObject()) {
        // Names stay exactly as written, and repeated names are all listed, although a lookup by
        // key finds the first.
        for (const auto& member : value->GetObject()) members.emplace_back(textOf(member.name), viewOf(member.value));
    }
    return members;
}

// Goes through raw(), so a Parse without a document is written as null.
std::string Parse::toText() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    raw().Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace math::JSON
