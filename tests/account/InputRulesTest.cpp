/*
 * Pins down the rules for text typed into account forms, mostly as tables of input and expected
 * result. They cover what a field keeps while it is being typed in, what is sent or complained
 * about afterwards, and the small text helpers beside them. The rules are plain functions without
 * shared state, except that the form phone's filter depends on the display language.
 */
#include <gtest/gtest.h>

#include "account/signin/InputRules.h"
#include "core/kqhelper/Language.h"
#include "engine/Driver.h"

using namespace account;

TEST(InputRules, FieldsKeepOnlyWhatBelongsInThem) {
    // A phone keeps a plus at the front if digits follow, and at most 15 digits: the 16-digit case
    // loses its last one. Digits drops the plus as well, Word drops blanks and tabs, and Text
    // leaves its blanks alone, even a leading one.
    const std::tuple<Input, const char*, const char*> cases[] = {
        {Input::Phone, "091 234-5a", "0912345"}, {Input::Phone, "+", ""},
        {Input::Phone, "+84 912", "+84912"},     {Input::Phone, "1234567890123456", "123456789012345"},
        {Input::Digits, "+1a2", "12"},           {Input::Word, " a\tb ", "ab"},
        {Input::Text, " a b", " a b"},
    };
    for (const auto& [input, typed, kept] : cases) EXPECT_EQ(filterInput(input, typed), kept) << typed;
}

// A number sent beside its dialling code goes without it, and the code is never sent twice.
TEST(InputRules, ANumberBesideItsDiallingCodeGoesWithoutIt) {
    // An empty optional means that nothing may be sent. That happens for another country's code,
    // for the code with no number after it, for five digits where six pass, for sixteen digits,
    // and for a number with a plus when no code is chosen.
    const std::tuple<const char*, const char*, std::optional<std::string>> cases[] = {
        {"0912345678", "+84", "0912345678"},  {"+84912345678", "+84", "912345678"},
        {"+1912345678", "+84", std::nullopt}, {"+84", "+84", std::nullopt},
        {"12345", "+84", std::nullopt},       {"123456", "", "123456"},
        {"+84912345678", "", std::nullopt},   {"1234567890123456", "+1", std::nullopt}};
    for (const auto& [typed, code, sent] : cases) EXPECT_EQ(numberBeside(typed, code), sent) << typed << " " << code;
}

TEST(InputRules, AFormPhoneLosesOnlyWhatEndsItAndIsCappedInVietnamese) {
    engine::Driver driver;
    // Filters after every key, as a field does, which differs from filtering a whole text: this
    // filter looks at the end, so "1a2" given at once stays, while typed key by key the "a" is
    // gone before the "2" arrives.
    const auto typed = [](std::string_view keys) {
        std::string text;
        for (const char key : keys) text = filterInput(Input::FormPhone, text + key);
        return text;
    };
    const std::tuple<const char*, const char*> english[] = {
        {"+", "+"},
        {"12+", "12"},
        {"12a", "12"},
        {"a", ""},
        {"1a2", "1a2"},
        {"1é", "1"},
        {"12345678901234567", "12345678901234567"},  // no cap in English
    };
    for (const auto& [text, kept] : english) EXPECT_EQ(filterInput(Input::FormPhone, text), kept) << text;
    EXPECT_EQ(typed("+1a2"), "+12");

    kqhelper::language::setDisplayLangId(kqhelper::language::Vietnamese);
    const std::tuple<const char*, const char*> vietnamese[] = {
        {"+", ""}, {"12+", "12"}, {"0912345678901", "091234567890"}, {"091234567890", "091234567890"}};
    for (const auto& [text, kept] : vietnamese) EXPECT_EQ(filterInput(Input::FormPhone, text), kept) << text;
    // The plus is dropped as soon as it is typed, and the digits after it stop at twelve:
    // 84912345678901 becomes 849123456789.
    EXPECT_EQ(typed("+84912345678901"), "849123456789");
}

TEST(InputRules, KindsOfAccountNameAreToldApart) {
    for (const char* yes : {"abcdef@gmail.com", "a.b.c.d.e.f@googlemail.com"}) EXPECT_TRUE(isGMail(yes)) << yes;
    // Five letters are one too few, and a capital, two dots in a row or a dot before the @ are
    // refused. The dotted address above passes with its six letters.
    for (const char* no : {"abcde@gmail.com", "Abcdef@gmail.com", "abc..def@gmail.com", "abcdef.@gmail.com"}) {
        EXPECT_FALSE(isGMail(no)) << no;
    }
    for (const char* yes : {"ab123456", "ab-123456"}) EXPECT_TRUE(isValidUserName(yes)) << yes;
    // These fail for a zero among the digits, for five digits instead of six, and for one letter
    // instead of two.
    for (const char* no : {"ab120456", "ab12345", "a1234567"}) EXPECT_FALSE(isValidUserName(no)) << no;
}

TEST(InputRules, ANewPasswordGetsTheFirstComplaintThatApplies) {
    const PasswordComplaints keys;
    // The order of the checks matters where several apply: an empty repetition is reported as
    // missing before any length is measured, and "abc" twice is too short although both match. An
    // empty complaint means the password is accepted.
    const std::tuple<const char*, const char*, std::string_view> cases[] = {
        {"", "abcd", keys.empty},         {"abcd", "", keys.notRepeated}, {"abc", "abc", keys.tooShort},
        {"abcd", "abce", keys.different}, {"abcd", "abcd", ""},
    };
    for (const auto& [first, second, complaint] : cases) EXPECT_EQ(checkNewPassword(first, second), complaint) << first;
    // Where only the password itself is measured, a short repetition is a different one.
    const PasswordComplaints firstOnly{.measuresRepetition = false};
    EXPECT_EQ(checkNewPassword("abcd", "abc", firstOnly), keys.different);
    EXPECT_EQ(checkNewPassword("abc", "abcd", firstOnly), keys.tooShort);
    EXPECT_EQ(checkNewPassword("abcd", "abc"), keys.tooShort);
}

TEST(InputRules, TextsAreCheckedCutAndCleanedByTheirRules) {
    for (const char* yes : {"0", "0123456789"}) EXPECT_TRUE(isDigitString(yes)) << yes;
    for (const char* no : {"", "12a", "+12", "1 2"}) EXPECT_FALSE(isDigitString(no)) << no;
    EXPECT_TRUE(isContainSpace("abc de"));
    EXPECT_FALSE(isContainSpace("abc\tde"));

    // The limit counts characters, not bytes, so a cut never splits a Vietnamese letter.
    const std::tuple<const char*, int, const char*> cuts[] = {
        {"hồng", 3, "hồn"}, {"bởi vì", 3, "bởi"}, {"ab", 2, "ab"}, {"", 3, ""}, {"abc", 0, ""},
    };
    for (const auto& [text, limit, cut] : cuts) EXPECT_EQ(resizeString(text, limit), cut) << text;
    // A five-character word whose second letter takes two bytes keeps four bytes.
    EXPECT_EQ(resizeString("lđabc", 3).size(), 4u);

    // Trimming takes plain spaces off the end and nothing else: leading spaces, a tab and a
    // no-break space stay.
    const std::pair<const char*, const char*> trims[] = {
        {"ab  ", "ab"}, {"  a b ", "  a b"}, {"ab\t", "ab\t"}, {"   ", ""}, {"a\u00A0", "a\u00A0"}};
    for (const auto& [text, trimmed] : trims) EXPECT_EQ(trimSpace(text), trimmed) << text;

    // Hours are cut toward zero: 7,199,999 ms is 1.99 hours and gives 1, and one millisecond below
    // zero gives 0, not -1.
    const std::pair<std::int64_t, int> hours[] = {{7'199'999, 1}, {3'600'000, 1}, {-3'600'001, -1}, {-1, 0}};
    for (const auto& [milliseconds, whole] : hours) EXPECT_EQ(converMillisecondsToHours(milliseconds), whole);
}

TEST(InputRules, ReplacingTakesARegularExpressionAndNeedsAllThreeTexts) {
    std::string text = "a1b22c";
    // In the replacement, $& stands for the whole match, so 22 is wrapped as one run and not digit
    // by digit.
    replaceAll(text, "[0-9]+", "<$&>");
    EXPECT_EQ(text, "a<1>b<22>c");
    for (const auto& [pattern, replacement] : {std::pair{"", "x"}, std::pair{"b", ""}}) {
        replaceAll(text, pattern, replacement);
        EXPECT_EQ(text, "a<1>b<22>c");
    }
}
