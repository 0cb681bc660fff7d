#include "quiz/content/generators/Numbers.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "core/Resources.h"
#include "engine/Driver.h"
#include "engine/Files.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/model/Theme.h"

namespace {

using namespace math;
using number::TensOnesFixed;

/// "n30 o2" for the recordings of the number 30 and the ordinal 2.
std::string brief(const std::vector<std::string>& files) {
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
        EXPECT_EQ(number::getNumberText(value), words);
        EXPECT_EQ(brief(number::getNumberAudio(value)), files);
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
        EXPECT_EQ(ordinal::getOrdinalNumber(value), digits);
        EXPECT_EQ(ordinal::getOrdinalText(value), words);
        EXPECT_EQ(brief(ordinal::getOrdinalAudio(value)), files);
    }
}

class PackagedItems : public testing::Test {
protected:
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
        const ImageRef item = number::getNumberAsTensOnes(value, reading);
        EXPECT_EQ(item->getText("name_1"), words);
        EXPECT_EQ(item->getComparisionValue("number"), value);
    }
}

TEST_F(PackagedItems, HaveEveryPictureAndVoiceThatTheyName) {
    std::set<std::string> files;
    const auto note = [&](const ImageRef& item) {
        const auto voices = item->getAudios("name_1");
        EXPECT_FALSE(voices.empty()) << item->getText("name_1");
        files.insert(voices.begin(), voices.end());
        if (!item->path.empty()) files.insert(item->path);
    };
    for (const MathTheme theme : {MathTheme::Default, MathTheme::Island}) {
        Theme::getInstance()->setTheme(theme);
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
