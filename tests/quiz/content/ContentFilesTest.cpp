/*
 * Writes small JSON files into the writable folder, reads them back through the content readers
 * and checks the pictures, questions, settings paths and traces that result. Texts and voices
 * depend on the display language, which is shared by the whole program: the tests switch it with 4
 * for Vietnamese and 1 for English, and switch it back before they end. Pictures look the language
 * up whenever a text is asked for, while questions take it once, when they are parsed.
 */
#include <gmock/gmock.h>

#include "core/kqhelper/Language.h"
#include "engine/Driver.h"
#include "engine/Files.h"
#include "engine/draw/Texture.h"
#include "quiz/content/geometry/KQTrace.h"
#include "quiz/content/model/Question.h"
#include "quiz/content/model/ResHelper.h"

namespace {

using math::MathLanguage;
using math::question::Parse;
using math::question::Structure;
using math::resource::ResHelper;
using testing::ElementsAre;
using testing::IsEmpty;

class ContentFiles : public testing::Test {
protected:
    // Every call overwrites the same icons.json, so a test can read one list after another. The
    // folder is passed a second time as the place that the paths inside the list start from.
    math::Images readIcons(std::string_view text, std::string_view name = {}) {
        engine::files::write(folder + "icons.json", text);
        return ResHelper::getImages(folder + "icons.json", name, folder);
    }

    // Members are constructed in the order of their declaration, so the driver is up before the
    // folder is asked for. Keep it first.
    engine::Driver driver;
    const std::string folder = engine::files::writableFolder();
};

TEST_F(ContentFiles, AnIconListGivesItemsWithTextsVoicesAndNumbers) {
    const math::Images items = readIcons(R"([{"icons": [
        {"icon_id": "cat", "path": "images/cat.png", "comparision": [{"key": "weight", "value": 4}], "props": [
            {"text": " a   cat ", "audio": "cat.mp3", "video": {"path": "cat.mp4", "duration": 3}},
            {"key": "name_n", "text": "cats", "audio": [{"voice_id": 3, "path": "3.mp3"},
                {"path": "10.mp3", "sync_data": "[{\"w\": \"cats\", \"s\": 2, \"e\": 2.5}]"}]},
            {"key": "name_p", "phonic": true, "audio": [{"text": "c", "path": "c.mp3"}, {"text": "at", "path": "at.mp3"}]}]},
        {"type_media": 3, "path": "images/intro.zip"},
        {}]}] trailing text)");

    ASSERT_EQ(items.size(), 3u);
    const auto& cat = *items[0];
    EXPECT_EQ(cat.path, folder + "images/cat.png");
    // The property has no key in the list and is found as "name" as well as "name_1". Spaces at
    // the ends are cut and those inside are reduced to one.
    EXPECT_EQ(cat.getText("name"), "a cat");
    // The list has no Vietnamese entry, so the text that is there is given instead of nothing.
    EXPECT_EQ(cat.getText("name_1", MathLanguage::Vietnamese), "a cat");
    EXPECT_EQ(cat.getText("color"), "");
    EXPECT_THAT(cat.getAudios("name_1"), ElementsAre(folder + "cat.mp3"));
    // Of the two recordings a plain request gets the second, 10.mp3; the 0 in the next check asks
    // for the first.
    EXPECT_THAT(cat.getAudios("name_n"), ElementsAre(folder + "10.mp3"));
    EXPECT_THAT(cat.getAudios("name_n", MathLanguage::English, 0), ElementsAre(folder + "3.mp3"));
    // The timing is JSON inside a JSON string, hence the escaped quotes in the list, and is parsed
    // a second time.
    EXPECT_THAT(cat.getSyncText("name_n"), ElementsAre(testing::FieldsAre("cats", 0, 2.5, 0, 0)));
    // An item's video is read past and not kept: nothing plays one.
    EXPECT_THAT(cat.getVideo("name_1"), testing::FieldsAre("", 0));
    EXPECT_THAT(cat.getTextsPhonic("name_p"), ElementsAre("c", "at"));
    EXPECT_THAT(cat.getAudios("name_p"), IsEmpty());
    for (const char* part : {"c", "at", ""}) {
        EXPECT_EQ(cat.getTextPhonic("name_p", part), "");
        EXPECT_EQ(cat.getAudioPhonic("name_p", part), "");
    }
    EXPECT_EQ(cat.getComparisonValue("weight"), 4);
    // An unknown key gives 0, but "height" gives -1 when the item has none, so callers can tell a
    // missing height from a height of 0.
    EXPECT_EQ(cat.getComparisonValue("none"), 0);
    EXPECT_EQ(cat.getComparisonValue("height"), -1);
    // New words keep their voices; the parts of a phonic property are no text to replace.
    items[0]->setTextValue("name_1", "a dog");
    items[0]->setTextValue("name_p", "dog");
    EXPECT_EQ(cat.getText("name_1"), "a dog");
    EXPECT_THAT(cat.getAudios("name_1"), ElementsAre(folder + "cat.mp3"));
    EXPECT_THAT(cat.getTextsPhonic("name_p"), ElementsAre("c", "at"));
    // For this media type only the file name is kept, and the folder becomes gafs/ whatever the
    // list says.
    EXPECT_EQ(items[1]->path, folder + "gafs/intro.zip");
    // An empty entry still makes an item. Its id is its place in the list counted from 1, and its
    // path stays empty instead of naming the bare folder.
    EXPECT_EQ(items[2]->getText("id"), "3");
    EXPECT_EQ(items[2]->path, "");
}

TEST_F(ContentFiles, ABrokenIconListGivesNoItems) {
    // In turn: no text, no entry, an entry that is no object, an object where a list belongs, and
    // a list cut short. Text after a complete list is accepted, as the test above shows, but an
    // unfinished list is not.
    for (const char* text : {"", "[]", "[7]", R"({"icons": [{}]})", R"([{"icons": [{})"})
        EXPECT_THAT(readIcons(text), IsEmpty()) << text;
}

TEST_F(ContentFiles, ASharpScreenGetsThePicturesTwinWhereThereIsOne) {
    constexpr auto list = R"([{"icons": [{"path": "a.png"}, {"path": "b.png"}]}])";
    engine::files::createFolders(folder + "hdr");
    // The file is empty: only its being there decides, and the picture is not opened to find its
    // path.
    engine::files::write(folder + "hdr/a.png", "");

    EXPECT_EQ(readIcons(list)[0]->path, folder + "a.png");
    engine::textures::setContentScale(2);
    // The path is chosen when the list is read, so the list is read again after the change of
    // scale.
    EXPECT_EQ(readIcons(list)[0]->path, folder + "hdr/a.png");
    EXPECT_EQ(readIcons(list)[1]->path, folder + "b.png");
}

TEST_F(ContentFiles, MergedItemsJoinTheirTextsAndVoices) {
    const auto two = ResHelper::createImage("2.png"), cats = ResHelper::createImage("cat.png");
    two->addProperty("name_1", "2", {"2.mp3"});
    cats->addProperty("name_1", "cat", {"cat.mp3"});
    cats->addProperty("name_n", "cats", {"cats.mp3"});

    EXPECT_EQ(ResHelper::mergeImages({two, cats})->getTextValue("name_1").text, "2 cat");
    EXPECT_EQ(ResHelper::mergeImages({two, cats}, "")->getText("name_1"), "2cat");
    // Each picture is paired with the property to take from it, and the result goes under "name_1"
    // whatever the source was called. The last argument is the index of the picture that lends its
    // path: 1 gives cat.png, and 0 further down gives 2.png.
    const auto phrase = ResHelper::mergeImages({{two, "name_1"}, {cats, "name_n"}}, " ", 1);
    EXPECT_EQ(phrase->path, "cat.png");
    EXPECT_EQ(phrase->getText("name_1"), "2 cats");
    EXPECT_THAT(phrase->getAudios("name_1"), ElementsAre("2.mp3", "cats.mp3"));

    // A number made in code has English alone; shown with a Vietnamese name, the phrase is Vietnamese too.
    cats->propertySets.push_back({MathLanguage::Vietnamese, {{.key = "name_n", .text = "con mèo"}}});
    // The Vietnamese phrase takes the English "2" because the number has no Vietnamese text of its
    // own. One part in a language is enough for the phrase to exist in it.
    const auto shownNumber = ResHelper::mergeImages({{two, "name_1"}, {cats, "name_n"}}, " ", 0);
    EXPECT_EQ(shownNumber->path, "2.png");
    EXPECT_EQ(shownNumber->getText("name_1", MathLanguage::Vietnamese), "2 con mèo");
    EXPECT_EQ(shownNumber->getText("name_1", MathLanguage::English), "2 cats");
}

TEST_F(ContentFiles, QuestionsComeFromTheEnglishEntryOnceOrRepeated) {
    engine::files::write(folder + "question.json", R"({"question": [{"lang": "vi", "value": [{}]}, {"value": [
        {"ending": "?",
         "template": [{"order": 1, "text": "Which has", "audios": [{"path": "which.mp3"}]}, {"order": 2, "type": "keyword"},
                      {"order": 3, "type": "optional", "show_icon": true}],
         "keyword": [{"order": 2, "keyword": [{"value": 4, "text": "more"}, {"value": 5, "text": "fewer"}]}],
         "optional": [{"order": 3, "type": "color"}, {"order": 3, "index": 7, "type": "name_n"}]},
        {"template": [{"text": "Skipped"}]},
        {"template": [{"text": "Done"}]}]}]})");

    // The entry without a "lang" is the one taken for English, so three questions come back and
    // not the single one of the Vietnamese entry.
    const auto all = Parse::parseQuestion(folder, "voices/", false, 1);
    ASSERT_EQ(all.size(), 3u);
    const std::vector<Structure>& parts = all[0].parts;
    EXPECT_THAT(parts[0].text.getVoices(), ElementsAre("voices/which.mp3"));
    // Keywords are joined to their part by "order": the list with order 2 belongs to the part with
    // order 2.
    EXPECT_EQ(parts[1].keywords.at(1).value, 5);
    // Two optional entries have order 3, and the later one wins, with its key and its index of 7.
    EXPECT_EQ(std::tuple(parts[2].optionalKey, parts[2].optionalIndex, parts[2].showIcon),
              std::tuple("name_n", 7, true));
    // A question that names no ending gets a full stop.
    EXPECT_EQ(all[0].ending + all[1].ending, "?.");

    // With true, the first question is repeated three times. The index of its optional part is
    // then the number of the copy, so the third copy has 2 and not the 7 from the file.
    EXPECT_EQ(Parse::parseQuestion(folder, "", true, 3).at(2).parts[2].optionalIndex, 2);
    // The numbers say how often each question comes: the first twice, the second not at all, the
    // third once. The 9 has no question to go with and is ignored, which leaves three.
    const auto looped = Parse::parseQuestionWithLoops(folder, "", {2, 0, 1, 9});
    ASSERT_EQ(looped.size(), 3u);
    EXPECT_EQ(std::pair(looped[2].index, looped[2].parts[0].text.text), std::pair(2, std::string("Done")));
    EXPECT_THAT(Parse::parseQuestion(folder + "nowhere/", "", true, 2), IsEmpty());
}

TEST_F(ContentFiles, WithTheScreensInVietnameseTheContentIsVietnamese) {
    const std::string icons = R"([{"language": "en", "icons": [
        {"icon_id": "apple", "props": [{"text": "apple", "audio": "apple.mp3"}, {"key": "color", "text": "red"}]}]},
        {"language": "vi", "icons": [
        {"icon_id": "apple", "props": [{"text": "quả táo", "audio": "vi/qua.mp3"}, {"key": "color", "text": "đỏ"}]}]}])";
    engine::files::write(folder + "question.json", R"({"question": [
        {"lang": "en", "value": [{"template": [{"text": "Tap"}]}]},
        {"lang": "vi", "value": [{"template": [{"text": "Chạm"}]}]}]})");
    // The list is read while the screens are English, yet the item also answers in Vietnamese
    // later: both entries for "apple" become one item that holds the two languages.
    const math::Images items = readIcons(icons, "apple");
    ASSERT_EQ(items.size(), 1u);

    kqhelper::language::setDisplayLangId(4);
    // This must follow the switch, because a parsed question holds one language. The last check
    // shows it: the text is still Vietnamese after the screens are English again.
    const auto questions = Parse::parseQuestion(folder, "", false, 1);
    EXPECT_EQ(items[0]->getText("name_1") + "/" + items[0]->getText("color"), "quả táo/đỏ");
    EXPECT_THAT(items[0]->getAudios("name_1"), ElementsAre(folder + "vi/qua.mp3"));
    // Code compares a colour with its own words, which are English.
    EXPECT_EQ(items[0]->getText("color", MathLanguage::English), "red");
    kqhelper::language::setDisplayLangId(1);
    EXPECT_EQ(items[0]->getText("name_1"), "apple");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].parts.at(0).text.text, "Chạm");
}

TEST_F(ContentFiles, AFixedContentLanguageNoLongerFollowsTheScreens) {
    math::Language language;
    EXPECT_EQ(language.getLanguageName(), "english_us");
    EXPECT_EQ(language.getLanguage("english_us"), MathLanguage::English);
    // No language has been set on the object yet, so it follows the screens.
    kqhelper::language::setDisplayLangId(4);
    EXPECT_EQ(language.getLanguage(), MathLanguage::Vietnamese);
    language.setLanguage(MathLanguage::English);
    EXPECT_EQ(language.getLanguage(), MathLanguage::English);
    // A language asked for by name goes before the fixed one.
    EXPECT_EQ(language.getLanguage("vi"), MathLanguage::Vietnamese);
    kqhelper::language::setDisplayLangId(1);
    language.setLanguage(MathLanguage::Vietnamese);
    EXPECT_EQ(language.getLanguageName(), "vi");
    // "EN" in capitals is not taken as a name for English, so the fixed language, Vietnamese, is
    // the answer.
    EXPECT_EQ(language.getLanguage("EN"), MathLanguage::Vietnamese);
    language.setLanguage(static_cast<MathLanguage>(7));
    EXPECT_EQ(language.getLanguageName(), "en");
}

TEST_F(ContentFiles, AGameReadsTheVietnameseTwinOfItsSettingsWhereThereIsOne) {
    const std::string twin = folder + "twin/", alone = folder + "alone/";
    engine::files::createFolders(twin + "vi/");
    engine::files::createFolders(alone);
    // The files hold no settings, because only the path is checked. The second folder gets no
    // Vietnamese file, so that the fallback can be seen.
    for (const std::string& file : {twin + "config.json", twin + "vi/config.json", alone + "config.json"})
        engine::files::write(file, "{}");
    for (const auto& [language, folderOf, file] :
         {std::tuple{4, twin, "vi/config.json"}, {1, twin, "config.json"}, {4, alone, "config.json"}}) {
        kqhelper::language::setDisplayLangId(language);
        EXPECT_EQ(ResHelper::inContentLanguage(folderOf, "config.json"), folderOf + file) << language;
    }
    kqhelper::language::setDisplayLangId(1);
}

TEST(Trace, IsSortedAndSkipsWhatIsNoNumber) {
    // The second position has no order and counts as 1, so sorting puts it first; path 2 likewise
    // moves behind path 1. Of its points, "1" and "3x" give 1 and 3, while the empty ones, "no"
    // and a number too large for an int are dropped.
    const auto trace = math::KQTrace::create(R"({
        "position": [{"order": 3, "horizontal_axis": 1000, "vertical_axis": 250}, {"horizontal_axis": 500}],
        "paths": [{"path_number": 2, "point": "1,, 3x,no,99999999999,"}, {"path_number": 1}]})");

    EXPECT_EQ(trace.points.front().order, 1);
    EXPECT_THAT(trace.paths.at(1).points, ElementsAre(1, 3));
    // Axes are thousandths of a box given by its centre and size. The lower corner is 100 - 200/2
    // = 0 and 100 - 40/2 = 80; adding 1000/1000 of 200 and 250/1000 of 40 gives (200, 90).
    EXPECT_EQ(trace.getLocation(3, {100, 100}, {200, 40}), engine::Vec2(200, 90));
    // No point has order 7, so the answer is the corner itself.
    EXPECT_EQ(trace.getLocation(7, {100, 100}, {200, 40}), engine::Vec2(0, 80));
    EXPECT_THAT(math::KQTrace::create("{broken").points, IsEmpty());
}

}  // namespace
