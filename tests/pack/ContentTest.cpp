/*
 * Compiles small pieces of course content and compares what comes out with what is expected:
 * sentences cut into voiced parts, traces turned into numbered dots, and courses packed with their
 * Vietnamese. The simpler tests hand parsed text to a compiler and flatten its JSON into a short
 * string. The course tests first write files into a temporary folder, then build them whole
 * through catalogueOf or one activity at a time through content::Sources, and read the products
 * back through a store. One test of colours reads the real content and assets by relative path, so
 * it must run in the source tree.
 */
#include "tools/pack/content/Content.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <regex>

#include "engine/Driver.h"
#include "tools/pack/Color.h"
#include "tools/pack/Expand.h"
#include "tools/pack/Files.h"
#include "tools/pack/Store.h"
#include "tools/pack/content/Activity.h"
#include "tools/pack/content/ItemList.h"
#include "tools/pack/content/Sentence.h"
#include "tools/pack/content/Trace.h"

namespace {

using namespace pack;
using testing::HasSubstr;
using testing::IsSupersetOf;

Json json(std::string_view text) {
    return Json::parse(text, "test.json");
}

std::vector<std::string> pathsOf(const Bundle& bundle) {
    std::vector<std::string> paths;
    for (const auto& [path, product] : bundle.files()) paths.push_back(path);
    return paths;
}

/// Parts are set off by "/", and what is said stands in brackets.
std::string outline(const std::string& line) {
    // The voice function hands the words back as their own audio path, so the outline shows what
    // would be said without any speech being made.
    const Json sentence = content::compileSentence(line, [](const std::string& words) { return words; });
    const auto voiced = [](const Json& text) {
        // Punctuation alone has no voice, so "audios" may be missing: the comma of "<number>,
        // <number:1>." comes out without brackets.
        return text["text"].string() +
               (text.has("audios") ? "(" + text["audios"].items()[0]["path"].string() + ")" : "");
    };
    std::string text;
    for (const Json& part : sentence["template"].items()) {
        if (part["highlight"].boolean()) text += "*";
        if (part.has("text")) text += voiced(part);
        // Slots and keywords are kept in lists beside the template and are tied to their place in
        // it by "order" alone, so a part may have no text of its own.
        for (const Json& slot : sentence["optional"].items()) {
            if (slot["order"] == part["order"]) text += slot["type"].string() + "#" + slot["index"].text();
        }
        for (const Json& keyword : sentence["keyword"].items()) {
            if (keyword["order"] != part["order"]) continue;
            for (const Json& choice : keyword["keyword"].items()) text += choice["value"].text() + voiced(choice);
        }
        text += "/";
    }
    return text + sentence["ending"].string();
}

TEST(ContentQuestion, IsSplitIntoVoicedParts) {
    // The first case is spelt std::pair because the type of the list is deduced from it; the bare
    // braces after it take that type. In "Tap the [3=top|end]." the first choice is given the
    // value 3 and the next counts on to 4. The closing mark is held apart as the ending, yet the
    // last words are voiced with it, as "top." and "end." show. What follows a "~" is said in
    // place of what is written.
    for (const auto& [line, parts] :
         {std::pair{"How many <name_n> are there?", "How many(How many)/name_n#0/are there(are there?)/?"},
          {"Is it *<color:1>*? Tap it", "Is it(Is it)/*color#1/? Tap it(Tap it)/"},
          {"Tap the [3=top|end].", "Tap the(Tap the)/3top(top.)4end(end.)/."},
          {"<number>, <number:1>.", "number#0/,/number#1/."},
          {"2 + ? < 5 cm~small_units, yes", "2 + ? < 5 cm, yes(2 plus what less than 5 small units, yes)/"},
          {"5 − 2 = 3", "5 − 2 = 3(5 minus 2 equals 3)/"}}) {
        EXPECT_EQ(outline(line), parts);
    }
    // A bracket or a star that is opened must be closed again.
    for (const char* line : {"Tap [more|less.", "Tap *red."}) EXPECT_THROW(outline(line), SourceError) << line;
}

TEST(ContentTrace, PutsDotsOnCornersAndAlongCurves) {
    // Dots come out in thousandths of the box with y turned upwards: in a box of 100 by 100, the
    // point 10 10 becomes 100:900. Each path is then written as the numbers of the dots it passes.
    const auto dotsOf = [](std::string_view source) {
        const Json trace = content::compileTrace(json(source), json("[100, 100]"));
        std::string text;
        for (const Json& dot : trace["position"].items())
            text += dot["horizontal_axis"].text() + ":" + dot["vertical_axis"].text() + " ";
        for (const Json& path : trace["paths"].items()) text += "| " + path["point"].string();
        return text;
    };
    // The closing z leads back to the first dot instead of making a fourth, so the path ends in 1
    // again.
    EXPECT_EQ(dotsOf(R"({"paths": "M10 10h80L50,90z"})"), "100:900 900:900 500:100 | 1,2,3,1");
    // Listed points are numbered first, and a path that meets one uses it again. The line of 100
    // with a step of 55 is cut into two strides, and its middle falls on the listed point 1. The
    // line of 60 stays one stride, from point 1 to a new dot 4.
    EXPECT_EQ(dotsOf(R"({"points": [[0, 50]], "paths": "M0 0V100M0 50 60 50", "step": 55})"),
              "0:500 0:1000 0:0 600:500 | 2,1,3| 1,4");
    // Each half circle is about 157 long, so a step of 80 gives two strides and a dot halfway. The
    // second arc has relative coordinates and ends where the first began, on dot 1.
    EXPECT_EQ(dotsOf(R"({"paths": "M0 50A50 50 0 0 1 100 50a50 50 0 0 1-100 0", "step": 80})"),
              "0:500 500:1000 1000:500 500:0 | 1,2,3,4,1");
    // The large-arc flag sends the path the long way round: three quarters of the circle, about
    // 236 long, in three strides.
    EXPECT_EQ(dotsOf(R"({"paths": "M0 50A50 50 0 1 0 50 0", "step": 80})"), "0:500 500:0 1000:500 500:1000 | 1,2,3,4");
    // The middle dot lies on the curve at 50 50, not on its control point 50 100. "first" sets the
    // number that counting begins from.
    EXPECT_EQ(dotsOf(R"({"paths": "M0 0Q50 100 100 0", "step": 70, "first": 0})"), "0:1000 500:500 1000:1000 | 0,1,2");
    // In turn: a path that begins without a move, a move that lacks a number, an unknown command,
    // and a number after Z, which takes none.
    for (const char* path : {"L1 1", "M1", "M0 0 X", "M0 0 1 1Z 5"}) {
        EXPECT_THROW(dotsOf(fmt::format(R"({{"paths": "{}"}})", path)), SourceError) << path;
    }
}

/// The points of a trace, as "order@x:y" in hundredths of its box, which is as near as a finger needs.
std::string pointsOf(const Json& trace) {
    std::string text;
    for (const Json& point : trace["position"].items()) {
        text += fmt::format("{}@{}:{} ", point["order"].integer(), std::lround(point["horizontal_axis"].number() / 10),
                            std::lround(point["vertical_axis"].number() / 10));
    }
    return text;
}

TEST(ContentTrace, GivesEachPartOfAPicturePointsInsideItAndEachRegionItsParts) {
    const engine::TemporaryFolder folder;
    // A cup, whose middle lies in its hollow, over a small square.
    writeFile(folder.path() + "cup.svg", R"(<svg viewBox="0 0 100 100">
        <g id="cup"><path d="M0 0H20V60H80V0H100V100H0Z"/></g><g id="lump"><path d="M45 20H55V30H45Z"/></g></svg>)");
    // The JSON is parsed under a path in the folder because "cup.svg" is named without one and is
    // looked for beside its source. No colour.json is ever written.
    const auto traceOf = [&](std::string_view members) {
        return content::compilePartsTrace(
            Json::parse(fmt::format(R"({{"file": "cup.svg", {}}})", members), folder.path() + "colour.json"));
    };
    // The cup's box has its middle at 50 50, in the hollow. Its point goes into the base instead,
    // which runs from 60 to 100 down the picture: 80 down is 20 up. The lump's middle is 25 down,
    // so 75 up. Regions then name their parts by these orders.
    const Json trace = traceOf(R"("parts": ["cup", "lump"], "regions": [["cup", "lump"], ["lump"]])");
    EXPECT_EQ(pointsOf(trace), "1@50:20 2@50:75 ");
    EXPECT_EQ(trace["paths"].items()[0]["point"].string(), "1,2");
    // Here order 1 is the cup's middle, hollow or not, and the place to touch it follows under 100
    // more, as 101.
    EXPECT_EQ(trace["paths"].items()[1]["point"].string(), "2");
    // A part cut out to stand alone is placed by its middle, and touched deep inside.
    EXPECT_EQ(pointsOf(traceOf(R"("parts": ["cup", "lump"], "at": "middle")")), "1@50:50 2@50:75 101@50:20 102@50:75 ");
    // A region may name only parts that the trace lists, and a listed part must be in the drawing.
    for (const char* wrong : {R"("parts": ["cup"], "regions": [["cup", "lump"]])", R"("parts": ["cup", "saucer"])"})
        EXPECT_THROW(traceOf(wrong), SourceError) << wrong;
}

TEST(ContentTrace, LaysThePartsOfAPictureApartInATray) {
    const engine::TemporaryFolder folder;
    writeFile(folder.path() + "cup.svg", R"(<svg viewBox="0 0 100 100">
        <g id="cup"><path d="M0 0H100V100H0Z"/></g><g id="lump"><path d="M45 20H55V30H45Z"/></g></svg>)");
    // The tray's size is all that changes between the cases; the cup is 100 by 100 and the lump 10
    // by 10.
    const auto pointsIn = [&](std::string_view tray) {
        return pointsOf(content::compilePartsTrace(
            Json::parse(fmt::format(R"({{"file": "cup.svg", "parts": ["cup", "lump"], "tray": {}}})", tray),
                        folder.path() + "build.json")));
    };
    // Side by side where the tray is wide enough, else one above the other, the tallest first; in hundredths of
    // the tray, y up.
    EXPECT_EQ(pointsIn("[300, 200]"), "1@38:50 2@77:50 ");
    // The parts take 110 of the tray's height of 400, and the other 290 are shared out as three
    // equal gaps of 96.7. The cup's middle is then 146.7 down, which is 63 hundredths up, and the
    // lump's is 298.3 down, which is 25 up.
    EXPECT_EQ(pointsIn("[200, 400]"), "1@50:63 2@50:25 ");
    // The cup would go into the first two trays with 50 to spare across its narrow side, but so
    // tight a fit is refused, as is a tray of no size.
    for (const char* tray : {"[150, 400]", "[400, 150]", "[0, 0]"}) EXPECT_THROW(pointsIn(tray), SourceError) << tray;
}

TEST(ContentTrace, TakesItsPathsFromTheArtThatItNames) {
    const Json picture = json(R"({"use": "figure", "stroke": "M10 10h80"})");
    // "art" names a member of the picture, whose value takes its place as "paths". The other
    // members, here "step", are kept, and a source without "art" comes back unchanged.
    const Json resolved = content::withPathsOfArt(json(R"({"art": "stroke", "step": 40})"), picture);
    EXPECT_EQ(resolved, json(R"({"step": 40, "paths": "M10 10h80"})"));
    EXPECT_EQ(content::withPathsOfArt(json(R"({"paths": "M0 0h5"})"), picture), json(R"({"paths": "M0 0h5"})"));
    // The art must exist in the picture, and it cannot be given together with paths, since both
    // would say what to trace.
    for (const char* source : {R"({"art": "outline"})", R"({"art": "stroke", "paths": "M0 0h5"})"}) {
        EXPECT_THROW(content::withPathsOfArt(json(source), picture), SourceError) << source;
    }
}

TEST(ContentTrace, PutsAPointInTheMiddleOfEachPartOfTheArt) {
    const Json picture = json(R"({"parts": ["M10 10H50V30H10Z", "M60 0 100 80H20Z"]})");
    // The middle is that of the part's box, not its centre of mass. The triangle spans 20 to 100
    // across and 0 to 80 down, so its point is 60 40, written 600:600. The path runs through the
    // two centres, so it uses their dots and adds none.
    const Json trace = content::compileTrace(
        content::withCentresOfArt(json(R"({"centres": "parts", "paths": "M30 20 60 40"})"), picture),
        json("[100, 100]"));
    std::string text;
    for (const Json& dot : trace["position"].items())
        text += dot["horizontal_axis"].text() + ":" + dot["vertical_axis"].text() + " ";
    EXPECT_EQ(text + "| " + trace["paths"].items()[0]["point"].string(), "300:800 600:600 | 1,2");
    // Centres make the list of points themselves, so a source that also lists points is refused.
    EXPECT_THROW(content::withCentresOfArt(json(R"({"centres": "parts", "points": [[1, 1]]})"), picture), SourceError);
}

// A small course in a temporary folder, on which each test builds by writing skill.json and
// sometimes other files beside it. The names in base.json are the ones that those files may refer
// to.
class Course : public testing::Test {
protected:
    Course() {
        // The gaps here are used by the tests: the skill "idle" never gets a lesson, game 231 has
        // no folder, and the pear has no colour while the apple and the rose are both red.
        writeFile(folder.path() + "base.json", R"({
            "grades": [{"id": 92, "key": "k", "name": ["K", "MG"], "skills": {"count": {"id": 93, "name": ["Count", "Đếm"]}, "idle": {"id": 94, "name": ["Idle", "Nghỉ"]}}}],
            "quizzes": ["Quiz", "Intro"], "games": {"230": "Frog", "231": "Nest"},
            "items": {"apple": {"art": "red-apple", "color": "red"}, "pear": {"art": "pear"}, "rose": {"art": "rose", "color": "red"}}})");
        writeFile(folder.path() + "games/230-frog/frog.json", R"({"pictures": {"frog.png": "frog"}})");
    }

    Json catalogueOf(const std::string& sections) {
        writeFile(folder.path() + "skill.json", "{\"skill\": \"k/count\",\n" + sections + "}");
        Bundle served;
        // Emptied first, so that after each call it holds the products of that build alone.
        packaged = {};
        addContent(packer, folder.path(), served, packaged);
        return json(store.read(served.files().at("catalogue.json")));
    }

    Bundle packaged;

    // Members are built in the order they are declared, so the cache must stand before the store,
    // which is given its path.
    engine::TemporaryFolder folder, cache;
    Packer packer{"node_modules"};
    Store store{cache.path()};
};

TEST_F(Course, IdsOutliveChangesAndArchiveNamesDoNot) {
    // Between the two builds only the lesson's title and the quiz's one item differ. The braces
    // are doubled because fmt reads the text.
    const auto lessonOf = [&](std::string_view title, std::string_view item) {
        const Json catalogue = catalogueOf(fmt::format(R"(
            "lessons": {{"one": {{"title": ["{0}", "{0}"], "parts": ["quiz x2", {{"shuffle": ["game"]}}, "more"]}}}},
            "activities": {{"quiz": {{"type": "Quiz", "items": ["{1}"], "intro": "intro"}}, "game": {{"type": "Frog"}}, "more": {{"extends": "game"}}, "intro": {{"type": "Intro"}}}})",
                                                       title, item));
        const Json skills = catalogue["grades"].items().at(0)["skills"];
        // The course has two skills, but "idle" has no lesson and is left out of the catalogue.
        EXPECT_EQ(skills.items().size(), 1u);
        return skills.items().at(0)["lessons"].items().at(0);
    };
    const auto playOf = [](const Json& lesson, int part) {
        return lesson["parts"].items().at(part)["activities"].items().at(0);
    };
    const Json before = lessonOf("Old", "apple"), after = lessonOf("New", "pear");

    // The lesson's id does not depend on its title, nor the quiz's id on its items. The quiz's
    // archive does change its name with the items, while the game, which is untouched, must be
    // equal in every member.
    EXPECT_EQ(before["id"], after["id"]);
    EXPECT_EQ(playOf(before, 0)["id"], playOf(after, 0)["id"]);
    EXPECT_NE(playOf(before, 0)["archive"], playOf(after, 0)["archive"]);
    EXPECT_EQ(playOf(before, 1), playOf(after, 1));
    // The "x2" after the quiz's name becomes its quantity, its "intro" turns the tutorial on, and
    // the type "Frog" is resolved to the game's number 230.
    EXPECT_EQ(playOf(after, 0)["quantity"].integer(), 2);
    EXPECT_TRUE(playOf(after, 0)["tutorial"]["status"].boolean());
    EXPECT_EQ(playOf(after, 1)["game_id"].integer(), 230);
    EXPECT_TRUE(after["parts"].items()[1]["is_random"].boolean());
}

TEST_F(Course, NamesAreShownAndSpokenInTheDisplayLanguage) {
    const Json catalogue = catalogueOf(R"(
        "lessons": {"one": {"title": ["Count to 3", "Đếm đến 3"], "parts": ["game", "more", "most"]}},
        "activities": {"game": {"type": "Frog"}, "more": {"extends": "game"}, "most": {"extends": "game"}})");
    // Names are written as pairs, English before Vietnamese, and the catalogue holds just the
    // English one as plain text.
    const Json grade = catalogue["grades"].items().at(0);
    const Json skill = grade["skills"].items().at(0), lesson = skill["lessons"].items().at(0);
    EXPECT_EQ(grade["name"], Json("K"));
    EXPECT_EQ(skill["name"], Json("Count"));
    EXPECT_EQ(lesson["title"], Json("Count to 3"));

    // The lesson's id is made by the build, so the expected keys and paths are put together from
    // it; 92 and 93 are the ids that base.json sets.
    const std::string id = lesson["id"].text();
    const auto namesIn = [&](const char* file) { return json(store.read(packaged.files().at(file))); };
    // The comparison is of the whole file, so it also shows that the idle skill's name is not
    // written.
    EXPECT_EQ(namesIn("localizable/course-vi.json").dump(),
              fmt::format(R"({{"course.lesson.{}":"Đếm đến 3","course.skill.93":"Đếm","course.grade.92":"MG"}})", id));
    EXPECT_EQ(namesIn("localizable/course-en-US.json")["course.lesson." + id], Json("Count to 3"));
    for (const std::string& voice : {std::string("sounds/did_ezeri/skill_name/k/count.mp3"),
                                     std::string("sounds/did_ezeri/skill_name/k/vi/count.mp3"),
                                     fmt::format("sounds/did_ezeri/lesson_name/{}.mp3", id),
                                     fmt::format("sounds/did_ezeri/lesson_name/vi/{}.mp3", id)}) {
        EXPECT_TRUE(packaged.has(voice)) << voice;
    }
    // Both files exist under either language, so their hashes are compared to show that the two
    // are not one and the same speech.
    EXPECT_NE(packaged.files().at("sounds/did_ezeri/skill_name/k/count.mp3").hash(),
              packaged.files().at("sounds/did_ezeri/skill_name/k/vi/count.mp3").hash());
}

TEST_F(Course, AFaultNamesItsFileLineAndReason) {
    for (
        const auto& [sections, reason] :
        {std::pair{R"("activities": {"a": {"type": "Quizz"}})", "no quiz or game \"Quizz\""},
         {R"("activities": {"a": {"type": 231}})", "no folder"},
         {R"("activities": {"a": {"type": "Quiz", "items": ["plum"]}})", "no item \"plum\""},
         {R"("activities": {"a": {"type": "Quiz", "items": [{"where": {"color": "red"}, "take": 3}]}})",
          "only 2 items"},
         {R"("activities": {"a": {"extends": "b"}, "b": {"extends": "a"}})", "extends itself"},
         {R"("items": {"pear": {}})", "defined already"},
         {R"("lessons": {"l": {"title": ["L", "L"], "parts": ["a", "a", "a"]}})", "no activity \"a\""},
         {R"("activities": {"a": {"type": "Frog"}}, "lessons": {"l": {"title": "L", "parts": ["a", "a", "a"]}})",
          "in English and in Vietnamese"},
         {R"("lessons": {"l": {"skill": "k/sums"}})", "no skill \"k/sums\""},
         {R"("lessons": {"l": {"title": ["L", "L"], "parts": ["a", "b", "a x2"]}},
              "activities": {"a": {"type": "Frog"}, "b": {"type": "Frog"}})",
          "each of its parts once"},
         {R"("lessons": {"l": {"title": ["L", "L"], "parts": ["a", "b x2", "c"]}, "m": {"title": ["M", "M"], "parts": ["a x3", "b", "d"]}},
              "activities": {"a": {"type": "Frog"}, "b": {"type": "Frog"}, "c": {"type": "Frog"}, "d": {"type": "Frog"}})",
          "plays 2 of these parts"},
         {R"("lessons": {"l": {"title": ["L", "L"], "parts": ["a", "b", "c"]}, "m": {"title": ["L", "M"], "parts": ["b", "c", "d"]}},
              "activities": {"a": {"type": "Frog"}, "b": {"type": "Frog"}, "c": {"type": "Frog"}, "d": {"type": "Frog"}})",
          "has this title"}}) {
        // The lambda below captures this reference, since not every compiler lets a lambda capture
        // a structured binding.
        const std::string& written = sections;
        EXPECT_THAT([&] { catalogueOf(written); }, testing::ThrowsMessage<SourceError>(
                                                       testing::AllOf(HasSubstr("skill.json:2: "), HasSubstr(reason))));
    }
}

TEST_F(Course, AnActivityInheritsOptionsAndGathersItsItems) {
    // "mine" changes a single bound of a range that "base" writes as "1..3". Its first item takes
    // whatever has a colour except the rose, which leaves the apple; the second names the apple
    // again.
    writeFile(folder.path() + "skill.json", R"({"activities": {
        "base": {"options": {"object.number": "1..3", "object.size": "20x10", "speed": 2.0}},
        "mine": {"extends": "base", "options": {"object.number.maximum": 5}, "questions": "Go!",
                 "items": [{"where": {"color": true}, "except": "rose"}, {"item": "apple", "role": 1},
                           {"id": "intro", "narration": "Hello", "animation": {"size": 50, "parts": {"a": {"art": "frog"}}}}]}}})");
    const content::Sources sources(folder.path());
    // Inherited options are merged here, before any file is made, as activityFiles is handed the
    // finished activity.
    const Json activity = content::resolveActivity(sources.activities.find("mine"), sources.activities);
    const Bundle files = content::activityFiles(activity, packer, sources);

    // A dotted name becomes nested objects, "1..3" a minimum and a maximum, and "20x10" a width
    // and a height. The override replaces the maximum of 3 with 5 and leaves the minimum. The
    // speed must stay 2.0 and not turn into 2.
    EXPECT_EQ(
        store.read(files.files().at("config.json")),
        R"({"data":{"object":{"number":{"minimum":1,"maximum":5},"size":{"width":20,"height":10}},"speed":2.0}})");
    // The apple comes twice in the list, and the second one's picture is named apple-2.
    EXPECT_THAT(pathsOf(files), IsSupersetOf({"images/apple.png", "hdr/images/apple.png", "images/apple-2.png",
                                              "audios/apple.mp3", "gafs/intro.zip", "question.json"}));
    EXPECT_FALSE(files.has("images/rose.png"));
    // A zip stores the names of its entries uncompressed, so finding a name in the bytes shows
    // that the entry is there.
    EXPECT_THAT(store.read(files.files().at("gafs/intro.zip")),
                testing::AllOf(HasSubstr("intro.gaf"), HasSubstr("intro.gaf.png"), HasSubstr("intro.mp3")));
}

TEST_F(Course, QuestionsAndItemsAreWrittenInBothLanguages) {
    // "#" stands for a number, so "Count to #." also translates "Count to 7.". "Hop!" and the pear
    // are left without Vietnamese on purpose.
    writeFile(folder.path() + "skill.json", R"({
        "vietnamese": {"How many <name_n> are there?": "Có bao nhiêu <name_n>?", "Count to #.": "Đếm đến #.",
                       "apple": "quả táo", "red": "đỏ"},
        "activities": {"a": {"type": "Quiz", "questions": ["How many <name_n> are there?", "Count to 7.", "Hop!"],
                             "items": [{"item": "apple", "plural": "apples"}, "pear"]}}})");
    const content::Sources sources(folder.path());
    const Bundle files = content::activityFiles(sources.activities.find("a"), packer, sources);

    const Json questions = json(store.read(files.files().at("question.json")))["question"];
    ASSERT_EQ(questions.items().size(), 2u);
    EXPECT_EQ(questions.items()[1]["lang"], Json("vi"));
    // A part without text is a slot and is shown as "<slot>". Closing marks are not in the
    // template, which is why none appear in the expected string.
    const auto textsOf = [](const Json& sentence) {
        std::string text;
        for (const Json& part : sentence["template"].items()) text += part["text"].string("<slot>") + "|";
        return text;
    };
    const Json::Array vietnamese = questions.items()[1]["value"].items();
    EXPECT_EQ(textsOf(vietnamese[0]) + textsOf(vietnamese[1]) + textsOf(vietnamese[2]),
              "Có bao nhiêu|<slot>|Đếm đến 7|Hop|");
    EXPECT_THAT(vietnamese[0].dump(), HasSubstr("audios/vi/"));
    // An untranslated line is asked in English, with the English voice.
    EXPECT_EQ(vietnamese[2].dump(), questions.items()[0]["value"].items()[2].dump());

    const Json lists = json(store.read(files.files().at("icons.json")));
    ASSERT_EQ(lists.items().size(), 2u);
    // A missing property gives "-", so it shows up as a difference in the comparison.
    const auto textOf = [&](int list, int icon, const char* key) {
        for (const Json& property : lists.items()[list]["icons"].items()[icon]["props"].items()) {
            if (property["key"] == Json(key)) return property["text"].string();
        }
        return std::string("-");
    };
    EXPECT_EQ(lists.items()[1]["language"], Json("vi"));
    // Vietnamese has no plural, and what has no Vietnamese yet stays English.
    EXPECT_EQ(textOf(1, 0, "name_1") + "/" + textOf(1, 0, "name_n") + "/" + textOf(1, 0, "color") + "/" +
                  textOf(1, 1, "name_1"),
              "quả táo/quả táo/đỏ/pear");
    EXPECT_EQ(textOf(0, 0, "name_n"), "apples");
    std::vector<std::string> untranslated;
    for (const auto& [text, origin] : sources.vietnamese.untranslated()) untranslated.push_back(text);
    // The match is exact. "apples" has no Vietnamese either but is not listed, since the
    // Vietnamese plural is taken from the singular.
    EXPECT_THAT(untranslated, testing::ElementsAre("Hop!", "pear"));
}

// A word in brackets after a text narrows where its translation holds. For the table "colors" the
// entry "orange [colors]" wins; "fruits" has no entry of its own, so "orange [thing]" is used
// before the bare "orange".
TEST_F(Course, ATablesOwnWordGoesBeforeTheThingOfThatName) {
    // The colour orange of the colours is no fruit, which "orange [thing]" names everywhere else.
    const auto vietnameseNames = [&](const std::string& table) {
        writeFile(folder.path() + "tables.json",
                  R"({"tables": {")" + table + R"(": {"items": [{"name": "orange", "color": "orange"}]}},
            "vietnamese": {"orange": "cam", "orange [thing]": "quả cam", "orange [colors]": "cam"}})");
        catalogueOf(R"("lessons": {}, "activities": {})");
        const Json lists = json(store.read(packaged.files().at("storaged_data/constants/" + table + ".json")));
        std::string names;
        // The last list is the Vietnamese one. Names are joined and not just taken, so a property
        // written twice would be noticed.
        for (const Json& property : lists.items().back()["icons"].items().at(0)["props"].items()) {
            if (property["key"] == Json("name_1")) names += property["text"].string();
        }
        return names;
    };
    EXPECT_EQ(vietnameseNames("colors"), "cam");
    EXPECT_EQ(vietnameseNames("fruits"), "quả cam");
}

TEST_F(Course, AGameHasItsSettingsInVietnameseToo) {
    // The four activities differ in how their Vietnamese is found: "machine" names the members
    // that are texts, "pearl" brings its own Vietnamese settings, "plain" names a member that its
    // settings lack, and "graph" has a caption among its options.
    writeFile(folder.path() + "skill.json", R"({
        "vietnamese": {"A square has##corners.": "Hình vuông có##góc.", "four": "bốn", "Our pets": "Thú cưng"},
        "activities": {
          "machine": {"type": "Frog", "texts": ["question_text", "text"], "config": {"question": [
            {"question_data": "four", "question_text": "A square has##corners.", "answer": [{"text": "four"}, {"text": "five"}]}]}},
          "pearl": {"type": "Frog", "config": {"list_item": [{"text": "six", "list_distracting": ["l-a"]}]},
                    "vietnamese": {"list_item": [{"text": "six", "list_distracting": ["l-ư"]}]}},
          "plain": {"type": "Frog", "texts": ["text"], "config": {"word": "four"}},
          "graph": {"type": "Graph", "options": {"game.graph_caption": "Our pets", "icon.same": "four"}}}})");
    const content::Sources sources(folder.path());
    const auto filesOf = [&](const char* name) {
        return content::activityFiles(content::resolveActivity(sources.activities.find(name), sources.activities),
                                      packer, sources);
    };
    const auto read = [&](const Bundle& files, const char* path) { return store.read(files.files().at(path)); };

    const Bundle machine = filesOf("machine"), pearl = filesOf("pearl");
    EXPECT_THAT(read(machine, "config.json"), HasSubstr(R"("question_text":"A square has##corners.")"));
    // Only the texts are translated; an id stays as it is, and a text with no Vietnamese yet stays English.
    EXPECT_EQ(read(machine, "vi/config.json"),
              R"({"question":[{"question_data":"four","question_text":"Hình vuông có##góc.",)"
              R"("answer":[{"text":"bốn"},{"text":"five"}]}]})");
    EXPECT_EQ(read(pearl, "vi/config.json"), R"({"list_item":[{"text":"six","list_distracting":["l-ư"]}]})");
    EXPECT_EQ(read(pearl, "config.json"), R"({"list_item":[{"text":"six","list_distracting":["l-a"]}]})");
    // With no text to translate, no second file is written; "word" holds "four", which has a
    // translation, but is not named as a text.
    EXPECT_FALSE(filesOf("plain").has("vi/config.json"));
    // A quiz's caption is shown as it is written, so it has its Vietnamese too; its other options are not texts.
    EXPECT_EQ(read(filesOf("graph"), "vi/config.json"),
              R"({"data":{"game":{"graph_caption":"Thú cưng"},"icon":{"same":"four"}}})");
    // Missing translations are noted while the files are made, so this check must come after them
    // all. "six" is not among them because "pearl" gives its Vietnamese settings itself.
    EXPECT_THAT(sources.vietnamese.untranslated(), testing::ElementsAre(testing::Key("five")));
}

TEST_F(Course, AWordThatAGameSpellsIsSpeltInVietnameseToo) {
    // In a spelling "-" parts the sounds, and "~" sets what is written before what is said: "s~sờ"
    // shows "s" and says "sờ". The icons are numbered from 0 in this order: six, 12, 2+3, 5.
    writeFile(folder.path() + "skill.json", R"({
        "vietnamese": {"six": "sáu", "s-i-x": "s~sờ-á-u"},
        "activities": {"a": {"type": "Frog", "items": [{"name": "six", "phonics": "s-i-x"}, {"name": "12", "phonics": "12"},
                                                       {"name": "2+3", "phonics": "2-+~plus-3"},
                                                       {"name": "5", "phonics": "2-+~plus-3"}]}}})");
    const content::Sources sources(folder.path());
    const Bundle files = content::activityFiles(sources.activities.find("a"), packer, sources);
    const Json lists = json(store.read(files.files().at("icons.json")));
    // A missing property gives an empty Json, which fails the comparisons with a text.
    const auto propertyOf = [&](int list, int icon, const char* key) {
        for (const Json& property : lists.items()[list]["icons"].items()[icon]["props"].items()) {
            if (property["key"] == Json(key)) return property;
        }
        return Json();
    };

    // It is shown as its Vietnamese parts write it, each part said as written after its "~".
    EXPECT_EQ(propertyOf(1, 0, "name_1")["text"], Json("sáu"));
    EXPECT_EQ(propertyOf(0, 0, "name_p")["text"], Json("six"));
    const Json parts = propertyOf(1, 0, "name_p")["audio"];
    ASSERT_EQ(parts.items().size(), 3u);
    EXPECT_EQ(parts.items()[1]["text"], Json("á"));
    for (const Json& part : parts.items()) EXPECT_THAT(part["path"].string(), testing::StartsWith("audios/vi/"));
    EXPECT_NE(parts.items()[0]["path"], propertyOf(0, 0, "name_p")["audio"].items()[0]["path"]);
    // A number needs no Vietnamese, and is said in it; a spelling with none yet is spelt in English, and listed.
    EXPECT_THAT(propertyOf(1, 1, "name_p")["audio"].dump(), HasSubstr("audios/vi/"));
    EXPECT_EQ(propertyOf(1, 2, "name_p").dump(), propertyOf(0, 2, "name_p").dump());
    // Two items share this spelling, yet it is listed once.
    EXPECT_THAT(sources.vietnamese.untranslated(), testing::ElementsAre(testing::Key("2-+~plus-3")));
    // Parts that write a sum beside its answer spell no name: the answer stays the answer, said in Vietnamese.
    EXPECT_EQ(propertyOf(1, 3, "name_1")["text"], Json("5"));
    EXPECT_THAT(propertyOf(1, 3, "name_1")["audio"].dump(), HasSubstr("audios/vi/"));
}

TEST_F(Course, AFilmThatShowsWordsHasAVietnameseFilmOfItsOwn) {
    // The activity's name holds a list of values and so makes two activities, "3 apples" and "3",
    // whose films differ in their label alone.
    writeFile(folder.path() + "skill.json", R"({
        "vietnamese": {"Hello": "Xin chào", "# apples": "# quả táo"},
        "pictures": {"tag": {"params": {"label": ""}, "size": 100, "text": "{label}"}},
        "activities": {"{label=3 apples,3}": {"type": "Intro", "items": [{"id": "film", "narration": "Hello", "animation":
          {"size": 100, "parts": {"a": {"use": "tag", "label": "{label}"}}}}]}}})");
    const content::Sources sources(folder.path());
    Bundle templates;
    // The film draws its part with the picture "tag", so the packer is given the templates before
    // any film is made.
    for (const Json& source : sources.templates) packer.addSource(source, templates);
    const auto filmOf = [&](const char* name) {
        return store.read(
            content::activityFiles(sources.activities.find(name), packer, sources).files().at("gafs/film.zip"));
    };
    // The label "3 apples" is translated through "# apples", so the drawn film itself differs. In
    // the other one only the narration "Hello" needs a Vietnamese version.
    EXPECT_THAT(filmOf("3 apples"), testing::AllOf(HasSubstr("vi/intro.gaf"), HasSubstr("vi/intro.mp3")));
    // A film of numbers alone is the same in both languages.
    EXPECT_THAT(filmOf("3"), testing::AllOf(testing::Not(HasSubstr("vi/intro.gaf")), HasSubstr("vi/intro.mp3")));
}

TEST(ContentVietnamese, IsFoundByTheTextItsNumbersOrWhatHoldsIt) {
    content::Translations vietnamese;
    vietnamese.addAll(json(R"({"# plus # is #": "# cộng # bằng #", "one": "một", "one [special]": "đơn vị"})"));
    // Giving the same translation a second time is allowed; only a different one for the same text
    // is refused, as the last line shows.
    vietnamese.addAll(json(R"({"one": "một"})"));
    // The numbers go into the places marked "#" in the order they come: 12, 3, 15.
    EXPECT_EQ(vietnamese.of(Json("12 plus 3 is 15")), "12 cộng 3 bằng 15");
    EXPECT_EQ(vietnamese.of(Json("one")), "một");
    EXPECT_EQ(vietnamese.of(Json("one"), "special"), "đơn vị");
    // What is not found gives no value and is noted as untranslated under the bare text, without
    // "special".
    EXPECT_EQ(vietnamese.of(Json("two"), "special"), std::nullopt);
    EXPECT_THAT(vietnamese.untranslated(), testing::ElementsAre(testing::Key("two")));
    EXPECT_THROW(vietnamese.addAll(json(R"({"one": "mốt"})")), SourceError);
}

/// The colours of the lagoon behind the quizzes' things: its gradient and the bands of water that begin above the foot
/// of the screen, where the bars of answers and cards lie on the deeper water.
std::vector<Color> lagoonColours() {
    // The path is relative, and the colours are read from the real asset, so the test follows any
    // change to the background.
    const Json background = Json::load("assets/quiz/background.json");
    const Json& lagoon = background["pictures"]["ui/main_ocean.png"];
    std::vector<Color> colours;
    // The gradient is written as colours with ">" between them, each of which counts as a colour
    // of the sea.
    for (const std::string& stop : split(lagoon["fill"].string(), '>')) colours.push_back(*Color::parse(stop));
    const double foot = 0.75 * lagoon["size"].items().at(1).number();
    // The first group is the height at which a band begins, the second its fill. Pieces that are
    // not such a band, starting at the left edge, do not match and are passed over.
    const std::regex band("<path d='M0 ([0-9.]+)[^']*' fill='([^']+)'");
    for (const Json& piece : lagoon["svg"].items()) {
        std::smatch match;
        // The match holds iterators into this string, so it must be a named one that outlives the
        // search.
        const std::string& svg = piece.string();
        // Heights grow downwards, so a smaller number lies higher; bands that begin at or below
        // the foot are left out.
        if (std::regex_search(svg, match, band) && std::stof(match[1].str()) < foot)
            colours.push_back(*Color::parse(match[2].str()));
    }
    return colours;
}

/// How far apart two colours look: the distance between them in the CIE Lab space.
double differenceOf(const Color& a, const Color& b) {
    // The sRGB channels are made linear, turned into XYZ relative to the white point, and then
    // into lightness and two colour axes. White against black gives about 100, the whole range of
    // lightness, which puts the limit used below in proportion.
    const auto lab = [](const Color& c) {
        const auto linear = [](int channel) {
            const double v = channel / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        const double r = linear(c.red), g = linear(c.green), b = linear(c.blue);
        // Near zero the cube root is replaced by a straight line, as the definition of Lab has it;
        // black gives 16/116 and thus a lightness of 0.
        const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
        const double x = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
        const double y = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
        const double z = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
        return std::array{116 * y - 16, 500 * (x - y), 200 * (y - z)};
    };
    const auto p = lab(a), q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// A ribbon of the sky's colour lay on the sea with only its outline to be seen.
TEST(CourseLook, NoThingOfAQuizIsDrawnInTheColourOfTheSeaBehindIt) {
    // Nearer than this, a flat fill is told from the sea by its outline alone.
    constexpr double apart = 20;
    const std::vector<Color> lagoon = lagoonColours();
    // Fewer colours would mean that the background is no longer written in the form read above,
    // and the comparisons would pass with little to compare.
    ASSERT_GE(lagoon.size(), 3u);
    const content::Sources sources("content");
    int coloured = 0;
    for (const auto& [name, definition] : sources.activities.all()) {
        // An activity may inherit its type and its items, so it is resolved before either is
        // looked at.
        const Json activity = content::resolveActivity(definition, sources.activities);
        if (std::ranges::count(sources.quizTypes, activity["type"]) == 0) continue;
        for (const Json& item : content::resolveItems(activity["items"], sources.items)) {
            const Json& picture = item["picture"];
            // Only a picture with a colour set on it can be compared; the others have no single
            // fill to measure.
            if (!picture.isObject() || !picture["color"].isString()) continue;
            ++coloured;
            const Color fill = Color::of(picture["color"]);
            for (const Color& sea : lagoon) {
                EXPECT_GE(differenceOf(fill, sea), apart)
                    << name << ": " << item["id"].text() << " is " << picture["color"].string() << ", near the sea's "
                    << sea.hex();
            }
        }
    }
    // Guards against a test that passes because the filters above let nothing through.
    EXPECT_GT(coloured, 20);
}

TEST_F(Course, AVietnameseThatLosesANumberIsRefused) {
    // The English has one "#" and the Vietnamese none, so the number of "Count to 7" would have no
    // place to go.
    EXPECT_THAT([&] { catalogueOf(R"("vietnamese": {"Count to #": "Đếm"})"); },
                testing::ThrowsMessage<SourceError>(HasSubstr("another number of \"#\"")));
}

}  // namespace
