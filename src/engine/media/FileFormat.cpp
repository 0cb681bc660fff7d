/*
 * Loads files for their readers and checks the values inside. The value functions throw Damaged at
 * the first wrong form, and readWhole() turns that into a log line and false, so readers need no
 * error results of their own. JSON parsed ahead waits under its resolved path until readJson()
 * takes it, and goes through the same handling as JSON from the disk.
 */
#include "engine/media/FileFormat.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Shared.h"

namespace engine::format {
namespace {

/// Beyond this, sums and conversions to int are no longer safe.
constexpr double largestNumber = 2147483648.0;

[[noreturn]] void refuse(const Value& value, std::string_view wanted) {
    // The quote is cut short, so that a large list does not flood the log.
    constexpr std::size_t longestQuote = 40;
    throw Damaged(fmt::format("{} is not {}", value.toJson().substr(0, longestQuote), wanted));
}

/// Takes a number, with its sign, off the front of the text.
std::optional<float> takeNumber(std::string_view& text) {
    // std::from_chars takes a minus sign but no plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Written as a negation so that NaN, for which every such comparison is false, is refused as
    // well.
    if (error != std::errc{} || !(std::abs(value) <= largestNumber)) return std::nullopt;
    text.remove_prefix(end - text.data());
    return value;
}

/// Files' JSON that was parsed on another thread, by path, until each is read.
struct ParsedAhead {
    std::unordered_map<std::string, Value> files;
};

/// False, with one line in the log, when `read` throws Damaged.
template <class Contents>
bool readWhole(std::string_view kind, std::string_view name, const Contents& contents,
               const std::function<void(const Contents&)>& read) {
    // Catches only Damaged; other exceptions pass on to the caller.
    try {
        read(contents);
        return true;
    } catch (const Damaged& damage) {
        missing::reportDamaged(kind, name, damage.what());
        return false;
    }
}

}  // namespace

void require(bool condition, std::string_view reason) {
    if (!condition) throw Damaged(std::string(reason));
}

bool readFile(std::string_view kind, std::string_view name, const std::function<void(const std::string&)>& read) {
    const std::optional<std::string> bytes = files::readIfPresent(name);
    if (!bytes) {
        missing::report(kind, name);
        return false;
    }
    return readWhole(kind, name, *bytes, read);
}

bool readJson(std::string_view kind, std::string_view name, const std::function<void(const Value&)>& read) {
    // With nothing adopted, the name need not be resolved here.
    if (auto& ahead = shared<ParsedAhead>().files; !ahead.empty()) {
        // extract() takes the entry out before it is read. The node owns the value meanwhile, so
        // `read` may itself call readJson() or drop the rest, and a second read of the file goes
        // to the disk.
        if (auto parsed = ahead.extract(files::resolve(name))) return readWhole(kind, name, parsed.mapped(), read);
    }
    return readFile(kind, name, [&](const std::string& bytes) {
        const std::optional<Value> json = Value::fromJson(bytes);
        // Thrown inside readFile()'s callback, so bad JSON is logged as damage like any wrong
        // value.
        require(json.has_value(), "it is not JSON");
        read(*json);
    });
}

// The path must be in the form that files::resolve() gives, or readJson() will not find it. A
// later value for the same path replaces the earlier one.
void adoptJson(std::string path, Value json) {
    shared<ParsedAhead>().files.insert_or_assign(std::move(path), std::move(json));
}

void dropAdoptedJson() {
    shared<ParsedAhead>().files.clear();
}

Stamped stamped(std::string_view name) {
    std::string path = files::resolve(name);
    if (path.empty()) return {};
    std::error_code ignored;
    // Errors go to `ignored`, so a file that vanishes after resolve() yields an odd stamp rather
    // than an exception.
    std::string stamp = fmt::format("{}|{}", std::filesystem::file_size(path, ignored),
                                    std::filesystem::last_write_time(path, ignored).time_since_epoch().count());
    return {std::move(path), std::move(stamp)};
}

std::string cacheKey(std::string_view name) {
    const auto [path, stamp] = stamped(name);
    // A file a.gaf of 120 bytes with write time 5 gives "a.gaf|120|5".
    return path.empty() ? std::string() : fmt::format("{}|{}", path, stamp);
}

std::string beside(std::string_view file, std::string_view name) {
    // "ui/a.gaf" gives the folder "ui/". Without a slash, rfind() returns npos, which wraps to 0
    // when 1 is added, and the folder is empty.
    std::optional<std::string> path = files::inFolder(file.substr(0, file.rfind('/') + 1), name);
    require(path.has_value(), fmt::format("the file \"{}\" that it names lies outside its folder", name));
    return std::move(*path);
}

std::string named(std::string_view name) {
    return beside({}, name);
}

float number(const Value& value) {
    if (!value.isNumber() || !(std::abs(value.asDouble()) <= largestNumber)) refuse(value, "a usable number");
    return value.asFloat();
}

// Only null takes the fallback; a value of the wrong form still throws.
float number(const Value& value, float fallback) {
    return value.isNull() ? fallback : number(value);
}

const ValueVector& list(const Value& value, int size) {
    if (std::ssize(value.asVector()) != size) refuse(value, fmt::format("a list of {}", size));
    return value.asVector();
}

Vec2 pair(const Value& value) {
    if (value.isNumber()) return {number(value), number(value)};
    const ValueVector& both = list(value, 2);
    return {number(both[0]), number(both[1])};
}

std::array<float, 4> four(const Value& value) {
    std::array<float, 4> all{};
    for (std::size_t index = 0; index < all.size(); ++index) {
        all[index] = number(value.isNumber() ? value : list(value, 4)[index]);
    }
    return all;
}

// A bare number is points alone, and text must begin with a percentage. "50% + 10" loses its
// spaces, gives 50, the sign and then 10, and ends as {0.5, 10}; "50%" ends as {0.5, 0}.
Length length(const Value& value) {
    if (!value.isString()) return {0, number(value)};
    std::string compact = value.asString();
    std::erase(compact, ' ');
    std::string_view text = compact;
    const std::optional<float> percent = takeNumber(text);
    if (!percent || !text.starts_with('%')) refuse(value, "a length");
    text.remove_prefix(1);
    const std::optional<float> points = text.empty() ? 0 : takeNumber(text);
    // Anything left over after the points is refused.
    if (!points || !text.empty()) refuse(value, "a length");
    return {*percent / 100, *points};
}

std::optional<Color> parseColor(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    std::uint32_t bits = 0;
    // Parsing must reach the end of the text, which refuses characters that are not hex digits.
    // Eight digits just fill the 32 bits, so nothing overflows.
    if (std::from_chars(text.data() + 1, text.data() + text.size(), bits, 16).ptr != text.data() + text.size())
        return std::nullopt;
    if (text.size() == 7) return Color::hex(static_cast<int>(bits));
    // Alpha comes last: "#11223380" splits into the colour 0x112233 and alpha 0x80, which is 128.
    return Color::hex(static_cast<int>(bits >> 8)).withAlpha(static_cast<int>(bits & 255));
}

Color color(const Value& value) {
    const std::optional<Color> parsed = parseColor(value.asString());
    if (!parsed) refuse(value, "a colour");
    return *parsed;
}

// Gives the word's place, counted from 0. choice() casts it to an enumerator, so the words must be
// listed in the order of the enum's values.
int indexOfWord(const Value& value, std::initializer_list<std::string_view> words) {
    const auto found = std::ranges::find(words, value.asString());
    if (found == words.end()) refuse(value, "a word that is known here");
    return static_cast<int>(found - words.begin());
}

}  // namespace engine::format
