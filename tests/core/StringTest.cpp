/*
 * Pins down the text helpers with tables of inputs and expected results: letters and accents,
 * replacing, URLs, times, base64 backups, checks of typed input, and dates. Texts are UTF-8, and
 * many cases are there to tell characters from bytes. The tests that depend on the time zone set
 * TZ and call tzset, and undo both at the end, because the zone belongs to the whole process and
 * not to one test.
 */
#include <gmock/gmock.h>

#include "core/Base64.h"
#include "core/NativeBridge.h"
#include "core/RkDate.h"
#include "core/kqhelper/InputChecks.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Utils.h"
#include "engine/Driver.h"

using namespace kqhelper::string;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

using Texts = std::initializer_list<std::string_view>;

// Prints the text with a failure, since the line number alone would not tell which entry of the
// list it was.
void expectVerdicts(const std::function<bool(std::string_view)>& check, Texts accepted, Texts refused) {
    for (const auto text : accepted) EXPECT_TRUE(check(text)) << text;
    for (const auto text : refused) EXPECT_FALSE(check(text)) << text;
}

TEST(Strings, MapOnlyTheLettersOfBothAlphabets) {
    // The Cyrillic letter has no place in the alphabets that toUpper knows and stays small.
    EXPECT_EQ(toUpper("đường 5 я"), "ĐƯỜNG 5 я");
    EXPECT_EQ(toLower("ÀÁ Z Ñ"), "àá z ñ");
    // Vietnamese accents are removed, but "Ç" keeps its own. The byte FF is never valid in UTF-8
    // and must pass through unchanged.
    EXPECT_EQ(toNoAccents("Đà Lạt, Mỹ, Ça \xFF"), "Da Lat, My, Ça \xFF");
    // Takes away a character and not a byte: "ỹ" alone is three bytes long.
    EXPECT_EQ(removeLast("Mỹ"), "M");
    // Letters outside ASCII are dropped whole, along with the blank and the hyphen.
    EXPECT_EQ(removeNoise("Lớp 1-A"), "Lp1A");
}

TEST(Strings, ReplacingAlwaysEnds) {
    // A shorter replacement is applied to its own result, so "aabb" loses "ab" twice and ends
    // empty. A longer one is applied in one pass: "aab" becomes "a" and "bbaa", and the "ab"
    // formed where they meet stays, since going on would never end. An empty search text changes
    // nothing.
    const std::array<const char*, 4> cases[] = {
        {"a.b.c", ".", "-", "a-b-c"}, {"aaaa", "aa", "a", "a"},       {"aabb", "ab", "", ""},
        {"a-a", "a", "aa", "aa-aa"},  {"aab", "ab", "bbaa", "abbaa"}, {"abc", "", "x", "abc"},
    };
    for (const auto& [text, from, to, result] : cases) EXPECT_EQ(replaceAllString(text, from, to), result) << text;
    EXPECT_EQ(replaceString("a.b.c", ".", "-"), "a-b.c");
}

TEST(Strings, SplitAndTrim) {
    // Empty pieces at the front and in the middle are kept, but not the one after the last comma.
    EXPECT_THAT(split(",a,,b,", ','), ElementsAre("", "a", "", "b"));
    EXPECT_THAT(split("", ','), IsEmpty());
    EXPECT_EQ(str_trim(" a b \n"), "a b");
    // A text of nothing but blanks comes back as it was.
    EXPECT_EQ(str_trim("   "), "   ");
}

TEST(Strings, FillingNeverTreatsTextAsAFormat) {
    EXPECT_EQ(fill("%s has %d, 100%%", {"An", 3}), "An has 3, 100%");
    // The value "%s" put in for %d is not read as a placeholder, and the real %s has no value left
    // and stays.
    EXPECT_EQ(fill("%d and %s", {"%s"}), "%s and %s");
    // Neither %n nor a width is a placeholder here, so the value 1 goes unused.
    EXPECT_EQ(fill("%n %999s %", {1}), "%n %999s %");
}

TEST(Strings, NumbersAreGroupedWithDots) {
    EXPECT_EQ(prettyInteger(1234567), "1.234.567");
    // Three digits need no dot, and the minus sign must not be counted as a fourth.
    EXPECT_EQ(prettyInteger(-150), "-150");
    EXPECT_EQ(prettyInteger(-1500), "-1.500");
    // 1250 is rounded to hundreds and grouped, while 1000 is printed with two decimals and no dot.
    EXPECT_EQ(prettyPrice(1250), "1.300");
    EXPECT_EQ(prettyPrice(1000), "1000.00");
}

TEST(Urls, AreTakenApart) {
    // The link, then its protocol, domain, port, part and query.
    const std::array<const char*, 6> cases[] = {
        {" https://a.example:81/app?task=x#f ", "https", "a.example", "81", "app", "task=x"},
        {"http://host?x=1", "http", "host?x=1", "", "", ""},
        {"http://host/", "http", "host", "", "/", ""},
        {"host/a#f?x", "", "host", "", "a", ""},
        {"https://", "https", "", "", "", ""},
        {"", "", "", "", "", ""},
    };
    for (const auto& [url, protocol, domain, port, part, query] : cases) {
        EXPECT_THAT(url_parse(url), ElementsAre(Pair("domain", domain), Pair("part", part), Pair("port", port),
                                                Pair("protocol", protocol), Pair("query", query), Pair("url", url)));
    }
    // Of two values for x the last one counts, and it ends at its second '='.
    EXPECT_THAT(url_query_parse("x=1&y&&x=3=4&"), ElementsAre(Pair("x", "3"), Pair("y", "")));
    EXPECT_EQ(filenameFromUrl("https://h/files/ac_1.zip?v=2"), "ac_1.zip");
    // A '/' in the query or the fragment is no part of the path.
    EXPECT_EQ(filenameFromUrl("https://h/files/abc.zip?from=/user/9#a/b"), "abc.zip");
    EXPECT_EQ(filenameFromUrl("https://h/files/abc.zip#part/2"), "abc.zip");
    // A blank becomes %20 and not '+', and "é" becomes two codes because it is two bytes.
    EXPECT_EQ(urlencode("a~- +/é"), "a~-%20%2B%2F%C3%A9");
}

TEST(Strings, FileNamesTimesAndEquality) {
    // The cut is made at the last dot of the whole path, so "a.b/c" gives "a".
    const std::pair<std::string_view, std::string_view> stems[] = {
        {"ac_1.zip", "ac_1"}, {"a.b/c", "a"}, {"a.tar.gz", "a.tar"}, {"folder/name", "folder/name"}, {"", ""}};
    for (const auto& [path, stem] : stems) EXPECT_EQ(filenameWithoutExtension(path), stem) << path;
    EXPECT_TRUE(str_isEqual("abc", "abc"));
    // The length is given explicitly, so the zero at the end belongs to the second text and makes
    // the two differ.
    EXPECT_FALSE(str_isEqual("abc", std::string_view("abc\0", 4)));

    // The expected texts are in UTC, and tzset makes the new zone take effect.
    setenv("TZ", "UTC0", 1);
    tzset();
    const std::string longFormat(60, 'x');
    // 86400 + 3661 seconds are a day, an hour, a minute and a second. For times of 0 or less the
    // first function gives "0", while the second prints the year. The format of 60 letters is too
    // long for the second alone, and that of 1000 for both, which then give an empty text.
    const std::tuple<std::int64_t, std::string, std::string, std::string> times[] = {
        // seconds, format, epochTimeToText, getStringTime
        {86400 + 3661, "%Y-%m-%d %H:%M:%S", "1970-01-02 01:01:01", "1970-01-02 01:01:01"},
        {0, "%Y", "0", "1970"},
        {-5, "%Y", "0", "1969"},
        {1, longFormat, longFormat, ""},
        {1, std::string(1000, 'x'), "", ""},
    };
    for (const auto& [seconds, format, text, shortText] : times) {
        EXPECT_EQ(epochTimeToText(seconds, format), text) << seconds << " " << format.size();
        EXPECT_EQ(kqhelper::utils::getStringTime(seconds, format), shortText) << seconds << " " << format.size();
    }
    unsetenv("TZ");
    tzset();
}

TEST(Backups, KeepTheirStoredForm) {
    // The bytes FB FF make the groups 62, 63 and 60. This form writes 62 as '_' and 63 as '-', the
    // reverse of the common URL-safe alphabet, so swapping in another base64 decoder would misread
    // stored backups.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"}, {"\xFB\xFF", "_-8="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(base64::encode(bytes), text);
        EXPECT_EQ(base64::decode(text), bytes);
    }
    // Blanks are skipped and the padding may be missing.
    EXPECT_EQ(base64::decode("Y Q"), "a");
    // A fixed text and not one made by compressString, so a change made to both directions at once
    // is still noticed.
    EXPECT_EQ(decompressString("eNpLTEoGAAJNASc="), "abc");

    // Bytes and characters may come a few at a time; what follows the padding is written after it.
    base64::encode_t encoder;
    for (const char byte : std::string_view("ab")) encoder(byte);
    EXPECT_EQ(encoder.str(), "YWI=");
    encoder('c');
    EXPECT_EQ(encoder.str(), "YWI=Yw==");
    base64::decode_t decoder;
    // The '=' in the middle is passed over. Y, W and J carry 18 bits, enough for two whole bytes,
    // and the 'j' that follows completes the third.
    for (const char letter : std::string_view("YW=J")) decoder(letter);
    EXPECT_EQ(decoder.str(), "ab");
    decoder('j');
    EXPECT_EQ(decoder.str(), "abc");
    decoder('Y');
    EXPECT_EQ(decoder.str(), "abc") << "a lone last character gives no byte";
}

TEST(Backups, RoundTripAndRefuseDamage) {
    std::string text;
    // The remainders give many varied digits without any randomness, so each run packs the same
    // text.
    for (int i = 0; i < 50'000; ++i) text += std::to_string(i * 7919 % 10007);
    const std::string stored = compressString(text);
    EXPECT_TRUE(isBase64Encoded(stored));
    EXPECT_EQ(decompressString(stored), text);
    // The first is cut in half and so ends too early. The other two were never packed at all.
    for (const std::string& bad : {stored.substr(0, stored.size() / 2), std::string("{}"), std::string("not zlib")}) {
        EXPECT_THROW(decompressString(bad), std::runtime_error);
    }
}

TEST(InputChecks, Addresses) {
    // At least one dot is required after the '@', no dot may stand at an edge or beside another,
    // and a line break at the end is refused too.
    expectVerdicts(isValidEmail, {"a@b.c", "mai-anh+kids@my-school.edu.vn", "a.b.c_d@x.org"},
                   {"", "a@b", "@b.c", "a b@c.d", "a@b@c.d", "a..b@c.d", ".a@c.d", "a@b.", "é@b.c", "a@b.c\n"});
    expectVerdicts(isEmailAddressValid, {"a@b.c", "a+b@c-d.e"}, {"", ".a@b.c", "a@@b.c", "a@b.c.", "a.b@c", "a b@c.d"});
}

// One rule for every screen that takes a number, whatever the display language.
TEST(InputChecks, PhoneNumbers) {
    engine::Driver driver;
    struct Case {
        std::string_view text;
        bool isPhone;
    };
    // The rule is 6 to 15 digits after at most one leading '+', which is not counted: 15 digits
    // pass with and without it, and 16 fail both ways. Blanks, letters and a '+' further in are
    // refused.
    const Case cases[] = {
        {"", false},
        {"12345", false},
        {"123456", true},
        {"091234567", true},
        {"0912345678", true},
        {"09123456789", true},
        {"123456789012345", true},
        {"1234567890123456", false},
        {"+123456", true},
        {"+84912345678", true},
        {"+123456789012345", true},
        {"+1234567890123456", false},
        {"+12345", false},
        {"+", false},
        {"++123456", false},
        {"123+4567", false},
        {"0912 345 678", false},
        {"09123456a", false},
        {"\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93\xEF\xBC\x94\xEF\xBC\x95\xEF\xBC\x96", false},
    };
    for (const auto language : {kqhelper::language::English, kqhelper::language::Vietnamese}) {
        kqhelper::language::setDisplayLangId(language);
        for (const auto& [text, isPhone] : cases)
            EXPECT_EQ(isValidPhoneNumber(text), isPhone) << text << " in " << language;
    }
}

TEST(InputChecks, NamesAndDownloads) {
    // Accented letters and '_' pass. "\xC3" is the first byte of a character whose second is
    // absent, and is refused.
    expectVerdicts(isNotContainSpecial, {"", "Bé Ngọc_2"}, {"a-b", "a.b", "🐸", "\xC3"});
    expectVerdicts([](auto name) { return kqhelper::utils::isProfileNameValid(name, 4); }, {"Ngọc"},
                   {"", "Ngọc.", "a$", "a\\"});
    // The length must be a multiple of four, with no more than two '=' and those at the end. '+'
    // and '/' are refused, because encode writes other characters for these values.
    expectVerdicts(isBase64Encoded, {"", "ab-_", "ab=="}, {"abc", "ab+/", "a=bc", "===="});
    // A check that recursed for each character, as some regular expressions do, would run out of
    // stack on a text this long.
    EXPECT_TRUE(isBase64Encoded(std::string(4'000'000, 'A')));
}

TEST(NativeBridge, CountsCharactersAndFindsWholeWords) {
    EXPECT_THAT(NativeBridge::findStringOnString("a cat sat", "at", false), ElementsAre(3, 7));
    EXPECT_THAT(NativeBridge::findStringOnString("a cat sat", "at", true), IsEmpty());
    // Positions count characters, so the last word is at 11. "mèon" is no match because its word
    // goes on, while the comma and the opening quote both end a word.
    EXPECT_THAT(NativeBridge::findStringOnString("mèo, mèon “mèo", "mèo", true), ElementsAre(0, 11));
    // A count that goes past the end is cut there, and an index below 0 gives an empty text.
    EXPECT_EQ(NativeBridge::jxStringSub("đường", 1, 99), "ường");
    EXPECT_EQ(NativeBridge::utf8characterAtIndex("đường", -1), "");
    EXPECT_EQ(NativeBridge::string_towlower("ĐƯỜNG Я"), "đường я");
    // The accent of the "e" is a separate combining character and is removed too, while the Korean
    // syllable must come back in one piece.
    EXPECT_EQ(NativeBridge::removeAccent("Đường ça e\xCC\x81 한"), "Duong ca e 한");
}

TEST(NativeBridge, UpperCasesComparesAndStripsAccentsByLanguage) {
    EXPECT_EQ(NativeBridge::string_towupper("đường я 1"), "ĐƯỜNG Я 1");
    // The second text spells "ở" as an "o" with two combining marks, which has to equal the single
    // character. Case still counts.
    EXPECT_TRUE(NativeBridge::utf8StringCompare("Phở", "Pho\xCC\x9B\xCC\x89"));
    EXPECT_FALSE(NativeBridge::utf8StringCompare("Phở", "Pho"));
    EXPECT_FALSE(NativeBridge::utf8StringCompare("phở", "Phở"));
    // Accents are removed only when the language is Vietnamese, and then from "Café" as well.
    EXPECT_EQ(NativeBridge::jxStringToKhongDau("Café đá", kqhelper::language::English), "Café đá");
    EXPECT_EQ(NativeBridge::jxStringToKhongDau("Café đá", kqhelper::language::Vietnamese), "Cafe da");
}

TEST(RkDate, PrintsAndReadsItsForms) {
    // The fields are the years since 1900, the month from 0, the day, hour, minute and second, so
    // this is 6 May 2020. As a number it is 120 * 10000 + 4 * 100 + 6 = 1200406, with the month
    // still counted from 0.
    const RkDate date("120 4 6 9 7 3");
    EXPECT_EQ(date.toString(), "120 4 6 9 7 3");
    EXPECT_EQ(date.toInt(), 1200406);
    EXPECT_EQ(date.toPrettyStringFull(), "06/5/2020:9h7m3s");
    EXPECT_EQ(date.toPrettyStringGlobal(), "May 6, 2020");
    // One unreadable field clears the whole date, including the year before it.
    EXPECT_EQ(RkDate("120 x 5").toString(), "120 0 0 0 0 0");
}

TEST(RkDate, CountsSecondsInEitherSeason) {
    // Central European time: summer time starts on the last Sunday of March and ends on the last
    // Sunday of October.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0", 1);
    tzset();
    EXPECT_EQ((RkDate("120 0 31 9 0 0") + 86400).toString(), "120 1 1 9 0 0");
    EXPECT_EQ((RkDate("120 6 1 9 0 0") - 86400).toString(), "120 5 30 9 0 0");
    // The clocks went forward on 29 March 2020, so from noon to noon only 23 hours passed.
    EXPECT_EQ(RkDate("120 2 29 12 0 0") - RkDate("120 2 28 12 0 0"), 23 * 3600);
    unsetenv("TZ");
    tzset();
}

}  // namespace
