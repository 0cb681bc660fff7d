/*
 * Compares numbers written out in English and Vietnamese, as cardinals and as ordinals, with
 * tables of expected words.
 */
#include <gtest/gtest.h>

#include "engine/NumberWords.h"

namespace engine::words {
namespace {

TEST(NumberWords, ReadAsAChildSaysThem) {
    // The Vietnamese rows cover words that change with their place. One is "một" alone but "mốt"
    // in 21, five is "năm" alone but "lăm" in 15 and 25, and four is "bốn" in 14 but "tư" in 24.
    // An empty tens place is spoken as "lẻ" in 105, and an empty hundreds place as "không trăm" in
    // 1010.
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "zero", "không"},
        {5, "five", "năm"},
        {10, "ten", "mười"},
        {14, "fourteen", "mười bốn"},
        {15, "fifteen", "mười lăm"},
        {20, "twenty", "hai mươi"},
        {21, "twenty-one", "hai mươi mốt"},
        {24, "twenty-four", "hai mươi tư"},
        {25, "twenty-five", "hai mươi lăm"},
        {100, "one hundred", "một trăm"},
        {105, "one hundred five", "một trăm lẻ năm"},
        {111, "one hundred eleven", "một trăm mười một"},
        {1010, "one thousand ten", "một nghìn không trăm mười"},
        {1005, "one thousand five", "một nghìn không trăm lẻ năm"},
        {2300, "two thousand three hundred", "hai nghìn ba trăm"},
        {-3, "minus three", "âm ba"},
    };
    for (const auto& [number, inEnglish, inVietnamese] : cases) {
        EXPECT_EQ(english(number), inEnglish) << number;
        EXPECT_EQ(vietnamese(number), inVietnamese) << number;
    }
}

TEST(NumberWords, OrdinalsInBothLanguages) {
    // The ordinals have exceptions of their own: 1 takes "nhất" and 4 takes "tư", while 21 keeps
    // the cardinal's "mốt".
    const std::tuple<int, const char*, const char*> cases[] = {
        {1, "first", "thứ nhất"},        {2, "second", "thứ hai"},         {4, "fourth", "thứ tư"},
        {12, "twelfth", "thứ mười hai"}, {40, "fortieth", "thứ bốn mươi"}, {21, "twenty-first", "thứ hai mươi mốt"},
    };
    for (const auto& [number, inEnglish, inVietnamese] : cases) {
        EXPECT_EQ(englishOrdinal(number), inEnglish) << number;
        EXPECT_EQ(vietnameseOrdinal(number), inVietnamese) << number;
    }
}

}  // namespace
}  // namespace engine::words
