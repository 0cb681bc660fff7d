/*
 * Checks how numbers, ordinals, letters, signs and texts are written and which recordings speak
 * them. The long run up to 99999 compares the words and recordings with spelledOut, which builds
 * the expected words, and spokenBy, which turns a list of files back into words. Shorter tables
 * cover ordinals, readings by place and Vietnamese. The last test gathers the files that the items
 * name and checks that each exists.
 */
#include "quiz/content/generators/Numbers.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "core/Resources.h"
#include "core/kqhelper/Language.h"
#include "engine/Driver.h"
#include "engine/Files.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/model/Theme.h"

namespace {

using namespace math;
using number::TensOnesFixed;

/// "n30 o2" for the recordings of the number 30 and the ordinal 2.
std::string brief(const std::vector<std::string>& files) {
    // Joins the first letter of the folder to the file's stem, so storage/numbers/7.mp3 becomes
    // n7. The letter tells recordings of numbers from those of ordinals.
    std::string text;
    for (const std::filesystem::path file : files) {
        text += (text.empty() ? "" : " ") + file.parent_path().filename().string().substr(0, 1) + file.stem().string();
    }
    return text;
}

TEST(Numbers, AreWrittenAndSpoken) {
    for (const auto& [value, words, files] :
         {std::tuple{0, "zero", "n0"},
          {45, "forty-five", "n45"},
          {120, "one hundred twenty", "n120"},
          {121, "one hundred twenty-one", "n1 nhundred n21"},
          {300, "three hundred", "n3 nhundred"},
          {1005, "one thousand five", "n1 nthoudsand n5"},
          {-7, "minus seven", "nminus n7"},
          {99999, "ninety-nine thousand nine hundred ninety-nine", "n99 nthoudsand n9 nhundred n99"}}) {
        // Up to 120 a number has one recording; 121 is put together from 1, hundred and 21. The
        // name thoudsand is the file's own spelling and has to match.
        EXPECT_EQ(number::getNumberText(value), words);
        EXPECT_EQ(brief(number::getNumberAudio(value)), files);
    }
}

/// The number in words, spelled from tables in another way than the app does: by its groups of three digits.
std::string spelledOut(int number) {
    static const std::vector<std::string> belowTwenty{
        "zero", "one",    "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",
        "ten",  "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const std::vector<std::string> tens{"twenty", "thirty",  "forty",  "fifty",
                                               "sixty",  "seventy", "eighty", "ninety"};
    const auto belowHundred = [&](int n) {
        // Takes 0 to 99. The tens table starts at twenty, so 45 reads tens[4 - 2], forty, and adds
        // its ones after a hyphen; 40 has none to add.
        if (n < 20) return belowTwenty[n];
        return tens[n / 10 - 2] + (n % 10 == 0 ? "" : "-" + belowTwenty[n % 10]);
    };
    const auto group = [&](int n) {
        std::vector<std::string> words;
        if (n >= 100) words.push_back(belowTwenty[n / 100] + " hundred");
        if (n % 100 != 0 || n == 0) words.push_back(belowHundred(n % 100));
        return words;
    };
    // Zero would enter neither branch below and come out as an empty text.
    if (number == 0) return "zero";
    std::vector<std::string> words;
    if (number >= 1000) {
        for (std::string& word : group(number / 1000)) words.push_back(std::move(word));
        words.emplace_back("thousand");
    }
    if (number % 1000 != 0) {
        for (std::string& word : group(number % 1000)) words.push_back(std::move(word));
    }
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

/// The numbers that have recordings of their own.
constexpr int highestRecorded = 120;

/// What the recordings say, one after another, as the voices of assets/quiz/items.json say them.
std::string spokenBy(const std::vector<std::string>& files) {
    std::string text;
    for (const std::filesystem::path file : files) {
        const std::string stem = file.stem().string();
        std::string said;
        if (file.parent_path() != "storage/numbers") {
            // Brackets do not occur in the expected words, so a file from another folder makes the
            // comparison fail and shows its name. A number above 120 is treated likewise below.
            said = "<" + file.string() + ">";
        } else if (stem == "hundred" || stem == "minus") {
            said = stem;
        } else if (stem == "thoudsand") {
            said = "thousand";
        } else {
            const int recorded = std::stoi(stem);
            said = recorded <= highestRecorded ? spelledOut(recorded) : "<" + stem + " is not recorded>";
        }
        text += (text.empty() ? "" : " ") + said;
    }
    return text;
}

TEST(Numbers, AreSpelledAndSpokenAsWordsUpToNinetyNineThousand) {
    for (int n = 0; n <= 99999; ++n) {
        const std::string expected = spelledOut(n);
        ASSERT_EQ(number::getNumberText(n), expected) << n;
        ASSERT_EQ(spokenBy(number::getNumberAudio(n)), expected) << n;
        const ImageRef item = number::getNumber(n);
        // One item carries both forms: name_n has the words and name_1 the digits, while the
        // recordings under name_1 say the words.
        ASSERT_EQ(item->getText("name_n"), expected) << n;
        ASSERT_EQ(item->getText("name_1"), std::to_string(n));
        ASSERT_EQ(spokenBy(item->getAudios("name_1")), expected) << n;
    }
}

TEST(Numbers, OnlyTheLastWordOfAnOrdinalIsAnOrdinal) {
    for (const auto& [value, digits, words, files] :
         {std::tuple{3, "3rd", "third", "o3"},
          {12, "12th", "twelfth", "o12"},
          {20, "20th", "twentieth", "o20"},
          {32, "32nd", "thirty-second", "n30 o2"},
          {80, "80th", "eightieth", "o80"},
          {100, "100th", "one hundredth", "n1 o100"},
          {111, "111th", "one hundred eleventh", "n100 o11"},
          {251, "251st", "two hundred fifty-first", "n2 nhundred n50 o1"},
          {2000, "2000th", "two thousandth", "n2 o1000"},
          {2300, "2300th", "two thousand three hundredth", "n2 nthoudsand n3 o100"}}) {
        // The parts before the last word use plain recordings: 251 is 2, hundred, 50 and the
        // ordinal 1. The ending follows the last two digits, so 111 takes th although it ends in
        // 1.
        EXPECT_EQ(ordinal::getOrdinalNumber(value), digits);
        EXPECT_EQ(ordinal::getOrdinalText(value), words);
        EXPECT_EQ(brief(ordinal::getOrdinalAudio(value)), files);
    }
}

class PackagedItems : public testing::Test {
protected:
    // The fixture is built anew for each test, so each one sets the resources up again, with the
    // driver already there.
    PackagedItems() { core::setUpResources(); }
    engine::Driver driver;
};

TEST_F(PackagedItems, NumbersAreReadInPlaces) {
    using enum TensOnesFixed;
    for (const auto& [value, reading, words] : {std::tuple{235, NON_ZERO_PLACES, "2 hundreds 3 tens and 5 ones"},
                                                {310, NON_ZERO_PLACES, "3 hundreds and 1 ten"},
                                                {100, NON_ZERO_PLACES, "1 hundred"},
                                                {20001, NON_ZERO_PLACES, "2 ten thousands and 1 one"},
                                                {305, ALL_PLACES, "3 hundreds 0 tens and 5 ones"},
                                                {0, ALL_PLACES, "0 ones"},
                                                {35, AS_ONES, "35 ones"},
                                                {19, AS_TENS, "1 ten"},
                                                {250, AS_HUNDREDS, "2 hundreds"}}) {
        // The readings by a single unit drop the remainder: 19 as tens is 1 ten, and 250 as
        // hundreds is 2 hundreds, yet the item still compares by its whole value. NON_ZERO_PLACES
        // skips the zeros of 20001, while ALL_PLACES keeps the 0 tens of 305.
        const ImageRef item = number::getNumberAsTensOnes(value, reading);
        EXPECT_EQ(item->getText("name_1"), words);
        EXPECT_EQ(item->getComparisonValue("number"), value);
    }
}

TEST_F(PackagedItems, AreReadAsVietnameseCountsThem) {
    kqhelper::language::setDisplayLangId(kqhelper::language::Vietnamese);
    for (const auto& [value, words, files] : {std::tuple{21, "hai mươi mốt", "n21"},
                                              {105, "một trăm lẻ năm", "n105"},
                                              {205, "hai trăm lẻ năm", "n2 nhundred vle n5"},
                                              {1010, "một nghìn không trăm mười", "n1 nthoudsand n0 nhundred n10"}}) {
        // An empty place is spoken: 205 puts a word of its own between hundreds and ones, and 1010
        // says its 0 hundreds. For 105 a single recording covers the whole number.
        EXPECT_EQ(number::getNumber(value)->getText("name_n"), words);
        EXPECT_EQ(brief(number::getNumberAudio(value)), files) << value;
    }
    EXPECT_EQ(ordinal::getOrdinalNumber(1) + ", " + ordinal::getOrdinalNumber(2), "thứ nhất, thứ 2");
    EXPECT_EQ(number::getNumberAsTensOnes(235, TensOnesFixed::NON_ZERO_PLACES)->getText("name_1"),
              "2 trăm 3 chục và 5 đơn vị");
    // The language outlives the test. The checks above are EXPECTs, which go on after a failure,
    // so a wrong word does not leave later tests in Vietnamese.
    kqhelper::language::setDisplayLangId(kqhelper::language::English);
}

TEST_F(PackagedItems, HaveEveryPictureAndVoiceThatTheyName) {
    std::set<std::string> files;
    const auto note = [&](const ImageRef& item) {
        const auto voices = item->getAudios("name_1");
        EXPECT_FALSE(voices.empty()) << item->getText("name_1");
        // Many items name the same file; the set keeps it once, so it is looked up once at the
        // end.
        files.insert(voices.begin(), voices.end());
        // An item may lack a picture but not a voice.
        if (!item->path.empty()) files.insert(item->path);
    };
    for (const MathTheme theme : {MathTheme::Default, MathTheme::Island}) {
        Theme::getInstance()->setTheme(theme);
        // Goes one by one from -1 to 1100, then in steps of 997, which change the last digits as
        // well and keep the run short.
        for (int n = -1; n <= 99999; n += n < 1100 ? 1 : 997) note(number::getNumber(n)), note(ordinal::getOrdinal(n));
        for (int i = 0; i < 26; ++i) note(character::getCharacter(i, true)), note(character::getCharacter(i, false));
        for (const char* sign : {"+", "-", "=", "<", ">"}) note(mathsign::getOperator(sign));
    }
    for (const char* word : {"done", "?", "and", "ten thousands", "a.m.", "o'clock", "Place value of 9 is"}) {
        note(resource::ResHelper::getTextByTextGroup(word));
    }
    for (const std::string table : {"dates", "months", "seasons"}) {
        for (const ImageRef& item : resource::ResHelper::getImages("storaged_data/constants/" + table + ".json"))
            note(item);
    }
    for (const std::string& file : files) EXPECT_TRUE(engine::files::exists(file)) << file;
}

}  // namespace
