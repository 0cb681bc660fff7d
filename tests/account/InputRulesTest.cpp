#include <gtest/gtest.h>

#include "account/signin/InputRules.h"

using namespace account;

TEST(InputRules, FieldsKeepOnlyWhatBelongsInThem) {
    const std::tuple<Input, const char*, const char*> cases[] = {
        {Input::Phone, "091 234-5a", "0912345"}, {Input::Phone, "+", ""},
        {Input::Phone, "+84 912", "+84912"},     {Input::Phone, "1234567890123456", "123456789012345"},
        {Input::Digits, "+1a2", "12"},           {Input::Word, " a\tb ", "ab"},
        {Input::Text, " a b", " a b"},
    };
    for (const auto& [input, typed, kept] : cases) EXPECT_EQ(filterInput(input, typed), kept) << typed;
}

TEST(InputRules, ATrunkZeroCountsOnlyWhereTheRuleSaysSo) {
    EXPECT_TRUE((PhoneRule{5, 14}).accepts("01234"));
    EXPECT_FALSE((PhoneRule{5, 14, true}).accepts("01234"));
    EXPECT_FALSE((PhoneRule{5, 14, true}).accepts("0"));
    EXPECT_TRUE((PhoneRule{5, 14, true}).accepts("012345678901234"));
}

TEST(InputRules, KindsOfAccountNameAreToldApart) {
    for (const char* yes : {"abcdef@gmail.com", "a.b.c.d.e.f@googlemail.com"}) EXPECT_TRUE(isGMail(yes)) << yes;
    for (const char* no : {"abcde@gmail.com", "Abcdef@gmail.com", "abc..def@gmail.com", "abcdef.@gmail.com"}) {
        EXPECT_FALSE(isGMail(no)) << no;
    }
    for (const char* yes : {"ab123456", "ab-123456"}) EXPECT_TRUE(isValidUserName(yes)) << yes;
    for (const char* no : {"ab120456", "ab12345", "a1234567"}) EXPECT_FALSE(isValidUserName(no)) << no;
}

TEST(InputRules, ANewPasswordGetsTheFirstComplaintThatApplies) {
    const PasswordComplaints keys;
    const std::tuple<const char*, const char*, std::string_view> cases[] = {
        {"", "abcd", keys.empty},         {"abcd", "", keys.notRepeated}, {"abc", "abc", keys.tooShort},
        {"abcd", "abce", keys.different}, {"abcd", "abcd", ""},
    };
    for (const auto& [first, second, complaint] : cases) EXPECT_EQ(checkNewPassword(first, second), complaint) << first;
}
