/*
 * Changes, splits and formats text, and returns new strings rather than altering its arguments.
 * Changes of case and accents go through LetterMap, which works on whole UTF-8 characters; most of
 * the rest works on bytes. The URL functions build on cutAt, split and str_trim, and both time
 * formatters share localTimeText. No locale is consulted for letters, so the tables in Alphabet.h
 * decide which ones change.
 */
#include "core/kqhelper/String.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>
#include <unordered_map>

#include "core/kqhelper/Alphabet.h"
#include "core/kqhelper/InputChecks.h"
#include "core/kqhelper/Utils.h"
#include "platform/Unicode.h"

namespace kqhelper::string {
namespace {

/// Swaps the letters of one table for those at the same places of another.
class LetterMap {
public:
    // Both tables must have the same number of characters, as the second is stepped through
    // without a check of its end. The map keeps views, so the tables must also outlive it; the
    // constexpr ones do.
    LetterMap(std::string_view from, std::string_view to) {
        const auto targets = platform::unicode::characters(to);
        for (auto target = targets.begin(); const auto letter : platform::unicode::characters(from)) {
            _letters.emplace(letter, *target++);
        }
    }

    std::string apply(std::string_view text) const {
        std::string result;
        for (const auto character : platform::unicode::characters(text)) {
            const auto found = _letters.find(character);
            // A character without an entry, such as a digit, is kept as it is.
            result += found == _letters.end() ? character : found->second;
        }
        return result;
    }

private:
    std::unordered_map<std::string_view, std::string_view> _letters;
};

bool isAlphanumeric(char byte) {
    return isEnglishCharacter(byte) || isNumber(byte);
}

/// Shortens the text to what precedes the mark, and gives what followed it.
std::string cutAt(std::string& text, char mark) {
    const auto position = text.find(mark);
    if (position == std::string_view::npos) return {};
    std::string rest = text.substr(position + 1);
    text.resize(position);
    return rest;
}

/// At most `room` bytes of the local time in the strftime format; empty when it would take more.
std::string localTimeText(std::int64_t seconds, const std::string& format, std::size_t room) {
    const std::time_t moment = seconds;
    std::tm local{};
    if (!localtime_r(&moment, &local)) return {};
    // The extra byte is for the terminating null that strftime writes. When the text does not fit,
    // strftime returns 0 and the resize leaves an empty string.
    std::string text(room + 1, '\0');
    text.resize(std::strftime(text.data(), text.size(), format.c_str(), &local));
    return text;
}

}  // namespace

std::string toUpper(std::string_view text) {
    static const LetterMap upper(u_lower_characters, u_upper_characters);
    return upper.apply(text);
}

std::string toLower(std::string_view text) {
    static const LetterMap lower(u_upper_characters, u_lower_characters);
    return lower.apply(text);
}

// Capitals and small letters need a map each, and since each map leaves the other's letters alone,
// their order does not matter. "Việt" becomes "Viet", while letters such as 'ç' and 'ë' map to
// themselves.
std::string toNoAccents(std::string_view text) {
    static const LetterMap upper(u_upper_characters, u_upper_characters_no_accents);
    static const LetterMap lower(u_lower_characters, u_lower_characters_no_accents);
    return lower.apply(upper.apply(text));
}

std::string removeLast(std::string_view text) {
    // Takes off all the bytes of the last character, so an accented letter is not left half
    // removed.
    if (!text.empty()) text.remove_suffix(platform::unicode::characters(text).back().size());
    return std::string(text);
}

// Replaces the first occurrence only. An empty `from` changes nothing.
std::string replaceString(std::string_view text, std::string_view from, std::string_view to) {
    std::string result(text);
    const auto position = from.empty() ? std::string_view::npos : text.find(from);
    return position == nowhere ? result : result.replace(position, from.size(), to);
}

std::string replaceAllString(std::string_view text, std::string_view from, std::string_view to) {
    std::string result(text);
    if (from.empty()) return result;
    // Searching a replacement again is only sure to end when the text shrinks each time.
    const bool shrinks = to.size() < from.size();
    for (auto position = result.find(from); position != nowhere; position = result.find(from, position)) {
        result.replace(position, from.size(), to);
        // Stepping back finds a match that the replacement has just formed: turning two spaces
        // into one reduces "a    b" to "a b". When the text does not shrink, the search goes on
        // after the replacement, so "a" to "aa" ends.
        position = shrinks ? position - std::min(position, from.size()) : position + to.size();
    }
    return result;
}

// Empty fields are kept except one at the very end: "a,,b," gives "a", "" and "b". An empty text
// gives no fields.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> fields;
    while (!text.empty()) {
        const auto end = text.find(separator);
        fields.emplace_back(text.substr(0, end));
        text.remove_prefix(end == nowhere ? text.size() : end + 1);
    }
    return fields;
}

std::string removeNoise(std::string_view text) {
    std::string result(text);
    std::erase_if(result, std::not_fn(isAlphanumeric));
    return result;
}

std::string str_trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r";
    const auto first = text.find_first_not_of(blanks);
    return std::string(first == nowhere ? text : text.substr(first, text.find_last_not_of(blanks) + 1 - first));
}

// Trims both ends, then shortens runs of spaces to one. Other blanks inside the text, such as two
// tabs in a row, are kept.
std::string normalizeSpaces(std::string_view text) {
    text = text.substr(0, text.find_last_not_of(whiteSpace) + 1);
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(whiteSpace)));
    std::string result;
    std::ranges::unique_copy(text, std::back_inserter(result), [](char a, char b) { return a == ' ' && b == ' '; });
    return result;
}

std::string removeSpaceString(std::string_view text) {
    std::string result(text);
    std::erase_if(result, [](char byte) { return whiteSpace.find(byte) != nowhere; });
    return result;
}

// Either mark takes the next filling, whatever its type: "%d%%" with 5 gives "5%". A filling is
// not scanned again, so a "%s" inside one stays. Marks left over when the fillings run out are
// copied as they stand.
std::string fill(std::string_view pattern, std::initializer_list<Filling> fillings) {
    std::string result;
    auto next = fillings.begin();
    while (!pattern.empty()) {
        const bool isPlace = next != fillings.end() && (pattern.starts_with("%s") || pattern.starts_with("%d"));
        result += isPlace ? next++->text : pattern.substr(0, 1);
        pattern.remove_prefix(isPlace || pattern.starts_with("%%") ? 2 : 1);
    }
    return result;
}

// The query and fragment go first, so that a '/' inside them is not taken for the last one of the
// path: "a/b.mp3?v=1/2" gives "b.mp3".
std::string filenameFromUrl(std::string_view url) {
    const auto path = url.substr(0, url.find_first_of("?#"));
    return std::string(path.substr(path.rfind('/') + 1));
}

std::string filenameWithoutExtension(std::string_view path) {
    return std::string(path.substr(0, path.rfind('.')));
}

// Gives what precedes the last slash, not the name after it: "a/b/c.png" gives "a/b". A text
// without a slash comes back whole.
std::string basenameFromUrl(std::string_view url) {
    return std::string(url.substr(0, url.find_last_of("/\\")));
}

std::string char2Hex(char byte) {
    // Without the cast, a byte above 7F could be formatted as a negative number where char is
    // signed.
    return fmt::format("{:02X}", static_cast<unsigned char>(byte));
}

bool str_isEqual(std::string_view a, std::string_view b) {
    return a == b;
}

// Zero and negative times count as no time and give "0", whatever the format.
std::string epochTimeToText(std::int64_t seconds, const std::string& format) {
    if (seconds <= 0) return "0";
    return localTimeText(seconds, format, 999);
}

// Encodes byte by byte, so 'é' becomes "%C3%A9". A space becomes "%20" and not '+'.
std::string urlencode(std::string_view text) {
    std::string result;
    for (const char byte : text) {
        if (isAlphanumeric(byte) || std::string_view("-._~").find(byte) != nowhere) {
            result += byte;
        } else {
            result += '%' + char2Hex(byte);
        }
    }
    return result;
}

// Cuts the text down step by step: "host:8080/a/b?x=1#top" gives domain "host", port "8080", part
// "a/b" and query "x=1". Pieces that are absent are empty strings, so all six keys are present in
// the result.
std::map<std::string, std::string> url_parse(std::string_view url) {
    std::string rest = str_trim(url);
    const std::string protocol = rest.starts_with("https://") ? "https" : rest.starts_with("http://") ? "http" : "";
    if (!protocol.empty()) rest.erase(0, protocol.size() + std::string_view("://").size());

    const auto slash = rest.find('/', 1);
    std::string domain = rest.substr(0, slash);
    std::string part = slash == nowhere ? "" : rest.substr(slash);
    if (part.size() > 1) part.erase(0, 1);
    // The fragment must go before the query is cut off, or it would end up in the query.
    cutAt(part, '#');
    const std::string port = cutAt(domain, ':');
    const std::string query = cutAt(part, '?');
    return {{"url", std::string(url)}, {"protocol", protocol}, {"domain", domain}, {"port", port}, {"part", part},
            {"query", query}};
}

// Nothing is percent-decoded. A key without a value gets an empty one, and a repeated key keeps
// its last: "a=1&b&a=2" gives a "2" and b "".
std::map<std::string, std::string> url_query_parse(std::string_view query) {
    std::map<std::string, std::string> values;
    for (const std::string& pair : split(query, '&')) {
        const auto fields = split(pair, '=');
        if (!fields.empty()) values[fields[0]] = fields.size() > 1 ? fields[1] : "";
    }
    return values;
}

std::string prettyInteger(int number) {
    std::string text = std::to_string(number);
    // Keeps a point from landing right after the minus sign: -123456 becomes "-123.456" and not
    // "-.123.456".
    const int firstDigit = number < 0 ? 1 : 0;
    for (int position = static_cast<int>(text.size()) - 3; position > firstDigit; position -= 3) {
        text.insert(position, 1, '.');
    }
    return text;
}

std::string prettyPrice(float price) {
    // Written as a negation so that NaN also takes this branch. Exactly 1000 does too, and gives
    // "1000.00".
    if (!(price > 1000)) return fmt::format("{:.2f}", price);
    // Larger prices are rounded to whole hundreds: 12345 becomes 12300 and is shown as "12.300".
    const double hundreds = std::round(price / 100.0) * 100;
    // Capped before the cast, because converting a double beyond the range of int is undefined.
    return prettyInteger(static_cast<int>(std::min<double>(hundreds, std::numeric_limits<int>::max())));
}

}  // namespace kqhelper::string

// Unlike epochTimeToText, it formats zero and negative times as real moments. A result longer than
// 29 bytes comes back empty.
std::string kqhelper::utils::getStringTime(std::int64_t seconds, const std::string& format) {
    return string::localTimeText(seconds, format, 29);
}
