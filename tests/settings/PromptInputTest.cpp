/*
 * Table-driven checks of two functions that take a text and a language: one returns what a number
 * field keeps of the typing, the other judges a finished text. In both tables a leading plus
 * passes in English and not in Vietnamese.
 */
#include <gtest/gtest.h>

#include "settings/prompts/PromptInput.h"

namespace {

TEST(PromptInput, ANumberFieldKeepsWhatTheLanguageAllows) {
    using namespace settings::prompts;
    using enum kqhelper::language::LangId;
    const std::tuple<kqhelper::language::LangId, const char*, const char*> cases[] = {
        {English, "+", "+"},     {Vietnamese, "+", ""},
        {English, "12+", "12+"}, {Vietnamese, "12+", "12"},
        {English, "12a", "12"},  {English, "a", ""},
        {English, "1a2", "1a2"}, {Vietnamese, "09123456789012", "09123456789012"},
    };
    for (const auto& [language, typed, kept] : cases) {
        EXPECT_EQ(validNumberInput(typed, language), kept) << typed << " in " << language;
    }
    // Typed one character at a time, a letter never stays.
    std::string field;
    // Each result is fed back with the next character: 1 stays, 1a becomes 1, then 12 stays. The
    // table's 1a2 comes through whole, so the filter has to run after every character, not once at
    // the end.
    for (const char typed : std::string_view("1a2")) field = validNumberInput(field + typed, English);
    EXPECT_EQ(field, "12");
}

TEST(PromptInput, NumbersAreValidByTheLanguageOfTheScreens) {
    using namespace settings::prompts;
    using enum kqhelper::language::LangId;
    const std::tuple<kqhelper::language::LangId, const char*, bool> cases[] = {
        {English, "", true},
        {English, "123456", true},
        {English, "+123456", true},
        {Vietnamese, "+123456", false},
        {Vietnamese, "0123456789", true},
        {English, "12+34567", false},
        {English, "12345\u00E967", false},
    };
    for (const auto& [language, text, isNumber] : cases) {
        EXPECT_EQ(isUTF8StringNumberValid(text, language), isNumber) << text << " in " << language;
    }
}

}  // namespace
