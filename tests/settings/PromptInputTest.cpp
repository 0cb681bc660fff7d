#include "settings/prompts/PromptInput.h"
#include "settings/prompts/UserInfoPopups.h"
#include "tests/settings/FamilyFixture.h"

using namespace engine;

namespace {

TEST(PromptInput, PhoneAndNumberFieldsKeepWhatTheLanguageAllows) {
    using namespace settings::prompts;
    using enum kqhelper::language::LangId;
    struct Case {
        kqhelper::language::LangId language;
        const char* typed;
        const char* phone;
        const char* number;
    };
    for (const Case& each : std::vector<Case>{{English, "+", "+", "+"},
                                              {Vietnamese, "+", "", ""},
                                              {English, "12+", "12", "12+"},
                                              {Vietnamese, "12+", "12", "12"},
                                              {English, "12a", "12", "12"},
                                              {English, "a", "", ""},
                                              {English, "1a2", "1a2", "1a2"},
                                              {Vietnamese, "09123456789012", "091234567890", "09123456789012"},
                                              {English, "09123456789012", "09123456789012", "09123456789012"}}) {
        EXPECT_EQ(validPhoneInput(each.typed, each.language), each.phone) << each.typed << " in " << each.language;
        EXPECT_EQ(validNumberInput(each.typed, each.language), each.number) << each.typed << " in " << each.language;
    }
    // Typed one character at a time, a letter never stays.
    std::string field;
    for (const char typed : std::string_view("1a2")) field = validPhoneInput(field + typed, English);
    EXPECT_EQ(field, "12");
}

TEST(PromptInput, NumbersAreValidByTheLanguageOfTheScreens) {
    using namespace settings::prompts;
    using enum kqhelper::language::LangId;
    const std::tuple<kqhelper::language::LangId, const char*, bool, bool> cases[] = {
        {English, "", true, false},
        {English, "123456", true, false},
        {English, "1234567", true, true},
        {English, "+123456", true, true},
        {Vietnamese, "+123456", false, false},
        {Vietnamese, "123456789", true, false},
        {Vietnamese, "0123456789", true, true},
        {Vietnamese, "+84912345678", false, true},
        {English, "12+34567", false, false},
        {English, "12345\u00E967", false, false},
    };
    for (const auto& [language, text, isNumber, isPhone] : cases) {
        EXPECT_EQ(isUTF8StringNumberValid(text, language), isNumber) << text << " in " << language;
        EXPECT_EQ(isUTF8StringPhoneNumberValid(text, language), isPhone) << text << " in " << language;
    }
}

class UserInfoPhone : public FamilyFixture {};

TEST_F(UserInfoPhone, TheFormsPhoneEntryKeepsWhatThePromptsRuleKeeps) {
    using enum kqhelper::language::LangId;
    const struct {
        kqhelper::language::LangId language;
        const char* typed;
        const char* kept;
    } cases[] = {
        {English, "+", "+"},
        {English, "+84a9", "+849"},
        {Vietnamese, "+09", "09"},
        {Vietnamese, "09123456789012", "091234567890"},
    };
    for (const auto& each : cases) {
        kqhelper::language::setDisplayLangId(each.language);
        open(make<GettingUserInfoPopup>(false));
        retype("phone_textfield", each.typed);
        EXPECT_EQ(dynamic_cast<TextField&>(*app.find("phone_textfield")).getText(), each.kept) << each.typed;
        app.clearStage();
    }
}

}  // namespace
