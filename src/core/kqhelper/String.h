#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// Functions over UTF-8 text. They keep no state and may be called on any thread.
namespace kqhelper::string {

constexpr std::string_view whiteSpace = " \t\n\v\f\r";

/// These three know the English and Vietnamese alphabets, and leave every other character as it is.
std::string toUpper(std::string_view text);
std::string toLower(std::string_view text);
std::string toNoAccents(std::string_view text);

/// Drops the last character, however many bytes it has.
std::string removeLast(std::string_view text);
/// Replaces the first occurrence.
std::string replaceString(std::string_view text, std::string_view from, std::string_view to);
/// Replaces every occurrence. When `to` is shorter than `from`, also those that a replacement brings about, so that
/// replacing two spaces by one leaves no run of spaces.
std::string replaceAllString(std::string_view text, std::string_view from, std::string_view to);
/// Keeps empty fields, except one after a final separator: "a,,b," gives a, "" and b.
std::vector<std::string> split(std::string_view text, char separator);
/// Keeps only the ASCII letters and digits.
std::string removeNoise(std::string_view text);
/// Drops spaces, tabs and line breaks at both ends. A text made only of these is returned unchanged.
std::string str_trim(std::string_view text);
/// Drops white space at both ends, and makes every run of spaces a single one.
std::string normalizeSpaces(std::string_view text);
/// Drops white space anywhere.
std::string removeSpaceString(std::string_view text);

/// A text or a whole number that takes the place of a %s or a %d.
struct Filling {
    Filling(const char* value) : text(value) {}
    Filling(std::string_view value) : text(value) {}
    Filling(std::string value) : text(std::move(value)) {}
    Filling(std::integral auto number) : text(std::to_string(number)) {}

    std::string text;
};
/// Puts the fillings, in order, in the places of %s and %d, and turns %% into %. Any other %, and a place with no
/// filling left, stays as it is. Use it wherever the pattern comes from a dictionary, a file or a server.
std::string fill(std::string_view pattern, std::initializer_list<Filling> fillings);

/// The path's last part: what follows its last '/', without the query or the fragment. It comes from outside:
/// check it before it becomes a path.
std::string filenameFromUrl(std::string_view url);
/// What precedes the last '.', wherever it is; the whole text when there is none.
std::string filenameWithoutExtension(std::string_view path);
/// What precedes the last '/' or '\'; the whole text when there is none.
std::string basenameFromUrl(std::string_view url);
std::string char2Hex(char byte);
/// Byte for byte.
bool str_isEqual(std::string_view a, std::string_view b);
/// The local time of the seconds since 1970 in the strftime format, of at most 999 bytes; "0" for a time not after
/// 1970, and empty when the text would be longer.
std::string epochTimeToText(std::int64_t seconds, const std::string& format);
/// Percent-encodes everything but letters, digits and - . _ ~
std::string urlencode(std::string_view text);
/// Always gives the keys "url", "protocol", "domain", "port", "part" (the path without its first '/') and "query".
std::map<std::string, std::string> url_parse(std::string_view url);
/// Nothing is percent-decoded, and the last of two equal keys wins.
std::map<std::string, std::string> url_query_parse(std::string_view query);

/// 1234567 gives "1.234.567".
std::string prettyInteger(int number);
/// Above 1000, rounded to hundreds as prettyInteger writes them; otherwise with two decimals.
std::string prettyPrice(float price);

/// The stored form of backups: a zlib stream in the app's base64. Both throw std::runtime_error on failure.
std::string compressString(std::string_view text, int level = 9);
std::string decompressString(std::string_view text);

}  // namespace kqhelper::string
