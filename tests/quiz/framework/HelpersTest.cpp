/*
 * Checks the quiz's shared helpers: the animation pool, layout, number generation, text setting,
 * question composition, the common item tables, colour names and answer button sizes. Most tests
 * build nodes with `boxes` or fill a `QuestionStore`, call one helper and compare positions or
 * text with values worked out by hand. Randomised helpers run many rounds and are held to rules
 * that must be true of any outcome, not to fixed results. The animation pool and the theme are
 * single shared instances, so what a test does to them outlasts the call; the theme test puts the
 * old theme back. The colour check also reads the program's own sources through the relative path
 * `src`, so it depends on the working directory.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "QuizFixture.h"
#include "core/media/GAFAnimation.h"
#include "engine/media/AnimationAsset.h"
#include "engine/media/AnimationObject.h"
#include "quiz/content/media/GAFAnimationPool.h"
#include "quiz/content/model/Theme.h"
#include "quiz/content/widgets/BlockText.h"

using namespace engine;
using namespace math::func;
using math::question::Structure;
using testing::ElementsAre;

namespace {

using HelpersTest = BlocksFixture;

TEST_F(HelpersTest, TheLagoonsAnimationsAreReadOnceThoughEachLessonLetsGoOfWhatNothingShows) {
    // Collects the assets in tree order, so two backgrounds built alike give lists that can be
    // compared element by element. The pointers are plain and keep nothing alive.
    const auto assetsOf = [](Node* background) {
        std::vector<AnimationAsset*> assets;
        background->forEachInTree([&](Node& node) {
            if (const auto* animation = dynamic_cast<const GAFAnimation*>(&node))
                assets.push_back(animation->getAnimationObject()->getAsset());
        });
        return assets;
    };
    QuizBackground* first = driver.show(QuizBackground::create());
    const std::vector<AnimationAsset*> read = assetsOf(first);
    ASSERT_EQ(read.size(), 3u) << "the water and two palms";
    // The weak reference tells whether the asset outlives its background without itself keeping it
    // alive. It has to be taken while the first background is still there.
    const WeakRef<AnimationAsset> water = read.front();
    first->removeFromParent();
    GAFAnimationPool::getInstance()->releaseUnusedAssets();
    driver.step();
    ASSERT_TRUE(water);
    // Equal pointers mean the second background was given the very same assets. The old pointers
    // in `read` are only compared here, not followed.
    EXPECT_EQ(assetsOf(driver.show(QuizBackground::create())), read);

    // Forgetting them all leaves those that are shown to their animations, and the next request reads afresh.
    GAFAnimationPool::getInstance()->releaseAllAssets();
    driver.step();
    ASSERT_TRUE(water);
    // The shown water still occupies its address, so a freshly read asset cannot land on it by
    // chance and a different pointer proves a new read.
    EXPECT_NE(GAFAnimationPool::getInstance()->getGAFAssetFullpath(water->getFile()), water.get());
}

// The nodes belong to the returned list, so a caller must hold on to it, or copy its elements into
// another list, while it uses them.
Nodes boxes(int count, Size size = {100, 100}) {
    Nodes nodes;
    for (int i = 0; i < count; ++i) nodes.emplace_back(make<Node>())->setContentSize(size);
    return nodes;
}

// Counts the nodes in each row, starting a new row whenever a node's y differs from that of the
// node before it. Heights 5, 5, 5, 2, 2 give {3, 2}. The nodes must be listed row by row, and
// nodes of one row must have exactly equal y. An empty list gives no rows.
std::vector<int> rowLengths(const Nodes& nodes) {
    std::vector<int> lengths;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (i == 0 || nodes[i]->getY() != nodes[i - 1]->getY()) lengths.push_back(0);
        ++lengths.back();
    }
    return lengths;
}

TEST(BlockText, SignsAndUnitsAreSetAsInPrintAndWordsKeepTheirHyphens) {
    // A hyphen between numbers becomes a spaced minus, a leading one becomes a minus set tight
    // against its number, and one between letters stays as it is. Text already spaced must come
    // out with the same spaces, not doubled ones. "1st" shows that letters after a digit are not
    // split off just for being letters.
    const std::pair<std::string_view, std::string_view> cases[]{
        {"4+6=10", "4 + 6 = 10"},
        {"9-4=5", "9 \u2212 4 = 5"},
        {"2 + 4 = 6", "2 + 4 = 6"},
        {"33 - 21 = ?", "33 \u2212 21 = ?"},
        {"-", "\u2212"},
        {"-1", "\u22121"},
        {"+5", "+5"},
        {"?+3=7", "? + 3 = 7"},
        {"7<9", "7 < 9"},
        {"1cm", "1 cm"},
        {"30 cm", "30 cm"},
        {"12dm", "12 dm"},
        {"twenty-one", "twenty-one"},
        {"1st", "1st"},
        {"4 \u00d7 2", "4 \u00d7 2"},
        {"6\u00f73", "6 \u00f7 3"},
        {"", ""},
    };
    for (const auto& [text, drawn] : cases) EXPECT_EQ(math::text::typeset(text), drawn) << text;
}

TEST(Texts, CapitalizeTheFirstLetterInAnyLanguage) {
    // The đ takes two bytes in UTF-8, so changing the case of the first byte alone would not do.
    // The empty string checks that no first letter is needed.
    for (const auto& [text, shown] : {std::pair{"apple", "Apple"}, {"ăn sáng", "Ăn sáng"}, {"đỏ", "Đỏ"}, {"", ""}}) {
        EXPECT_EQ(math::text::capitalized(text), shown);
    }
}

TEST_F(HelpersTest, AdditionsCarryAsAskedOrFail) {
    for (int sum = 2; sum <= 1000; ++sum) {
        SCOPED_TRACE(sum);
        const auto carrying = QuizNumbers::genAdditionNumber(sum, true);
        EXPECT_EQ(carrying.first + carrying.second, sum);
        // Units that carry add up to the sum's last digit plus ten, and two digits reach 18 at
        // most. A sum ending in 9 would need 19, and a sum below 10 has nothing to carry, so there
        // the generator still returns a pair, but one without a carry. For 19 the units can only
        // add up to 9.
        EXPECT_EQ(carrying.first % 10 + carrying.second % 10 > 9, sum >= 10 && sum % 10 != 9);
        // No two positive numbers make 100 or 1000 without a carry: 10 + 90 spares the units but
        // carries in the tens. Other round sums have a way out, such as 200 = 100 + 100.
        if (sum == 100 || sum == 1000) {
            EXPECT_THROW(QuizNumbers::genAdditionNumber(sum, false), math::SetupError);
            continue;
        }
        const auto plain = QuizNumbers::genAdditionNumber(sum, false);
        EXPECT_GT(std::min(plain.first, plain.second), 0);
        // Ten cannot be split without a carry either, but here the generator gives a carrying pair
        // instead of throwing.
        EXPECT_EQ(QuizNumbers::isAdditionWithoutCarry(plain.first, plain.second), sum != 10);
    }
}

TEST_F(HelpersTest, RowsAreBalancedAndShrinkToFit) {
    // Each case is a count, a width and the expected rows. Five boxes of 100 would just fit in 520
    // if they touched, yet they break into 3 and 2, so the space between them counts. Eleven give
    // 4, 4, 3 with no short leftover row. A single box wider than its area still gets a row.
    const std::tuple<int, float, std::vector<int>> cases[]{
        {5, 520, {3, 2}}, {11, 640, {4, 4, 3}}, {6, 640, {3, 3}}, {1, 50, {1}}};
    for (const auto& [count, width, lengths] : cases) {
        const Nodes nodes = boxes(count);
        setPositions(nodes, {0, 0, width, 600});
        EXPECT_EQ(rowLengths(nodes), lengths);
    }

    const Rect area{100, 50, 600, 250};
    // At full size only 6 by 2 boxes fit in 600 by 250, so thirty have to shrink. The content size
    // is therefore read after the layout, not taken as 100.
    const Nodes crowd = boxes(30);
    setPositions(crowd, area);
    for (const Node* node : crowd)
        EXPECT_TRUE(area.contains(Rect::around(node->getPosition(), node->getContentSize())));

    // However little room there is, shrinking must stop short of a width of zero or less.
    const Nodes hopeless = boxes(40);
    setPositions(hopeless, {0, 0, 100, 45});
    EXPECT_GT(hopeless[0]->getWidth(), 0);
}

TEST_F(HelpersTest, ScatterKeepsThingsApartAndEndsEvenWithoutRoom) {
    const Rect area{0, 0, 900, 500};
    for (int round = 0; round < 200; ++round) {
        // Goes through 1 to 10 boxes, twenty rounds for each count.
        const Nodes nodes = boxes(1 + round % 10);
        setPositionsRandom(nodes, area);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_GE(nodes[i]->getPosition().distanceTo(nodes[j]->getPosition()), 100);
        }
    }
    // There is nothing to assert here: three or twelve boxes cannot be kept 100 apart in a room of
    // 50 by 50, and the check is that the call returns at all.
    for (const int count : {3, 12}) setPositionsRandom(boxes(count), {0, 0, 50, 50});
    // The caller gets as many positions as it asked for even when not one piece fits, so it can
    // pair them with its nodes by index.
    EXPECT_EQ(QuizNumbers::randomPositionsInRect({100, 100}, {0, 0, 50, 50}, 9).size(), 9u);
}

TEST_F(HelpersTest, AScatterKeepsEachPieceWholeInItsRoomByItsOwnSize) {
    // The first piece is short and the others tall, so that a bound taken from one piece for all lets the tall ones
    // out at the top or the bottom.
    // The room is a little higher than the tallest scatter of three or four.
    const Rect room{0, 0, 600, 290};
    for (int round = 0; round < 200; ++round) {
        // One short piece and two or three tall ones make three or four in all, with the short one
        // first.
        Nodes nodes = boxes(1, {50, 50});
        for (Node* tall : boxes(2 + round % 2, {50, 200})) nodes.push_back(tall);
        setPositionsRandom(nodes, room);
        for (const Node* node : nodes) {
            const Rect drawn = Rect::around(node->getPosition(), node->getContentSize());
            // The negative inset widens the room by a hundredth, so that a piece lying right on
            // the edge does not fail by rounding.
            EXPECT_TRUE(room.inset(-0.01f).contains(drawn))
                << nodes.size() << " pieces, one at " << drawn.minX() << ", " << drawn.minY();
        }
    }
    // Two or three pieces taller than wide, in a room less than twice their height, stand no further apart than keeps
    // them inside it; five, in a room too low for their cross, stand as a square with one in the middle.
    const std::tuple<int, int, Size, Rect> fitted[]{{2, 3, {200, 300}, {0, 0, 900, 346}},
                                                    {5, 5, {100, 100}, {0, 0, 900, 300}}};
    for (const auto& [fewest, most, size, room] : fitted) {
        for (int round = 0; round < 200; ++round) {
            // The remainder runs through the counts from `fewest` to `most`: 2 and 3 in turn for
            // the first case, and 5 every time for the second, where the divisor is 1.
            const Nodes pieces = boxes(fewest + round % (most - fewest + 1), size);
            setPositionsRandom(pieces, room);
            for (const Node* node : pieces) {
                const Rect drawn = Rect::around(node->getPosition(), node->getContentSize());
                EXPECT_TRUE(room.inset(-0.01f).contains(drawn))
                    << pieces.size() << " pieces, one at " << drawn.minX() << ", " << drawn.minY();
            }
        }
    }
    // A room smaller than the piece keeps its left and its bottom.
    const Nodes large = boxes(1);
    setPositionsRandom(large, {20, 30, 50, 50});
    // Half the piece is 50, so its centre is at 20 + 50 and 30 + 50. Its left and bottom edges
    // meet the room's, and it sticks out at the right and the top.
    EXPECT_EQ(large[0]->getPosition(), Vec2(70, 80));
}

TEST_F(HelpersTest, GridsCentreTheirLastRowAndFillFromAnyCorner) {
    const Nodes nodes = boxes(7);
    // The area is given as fractions of the 600 by 300 frame, here its left half. Three columns
    // and three rows make cells of 100 by 100, so the first centre is (50, 250). The seventh box
    // is alone in the last row and moves to the middle, x = 150.
    setPositionList(nodes, 3, {0, 0, 0.5f, 1}, false, CellAlign::center, {600, 300});
    EXPECT_EQ(nodes[0]->getPosition(), Vec2(50, 250));
    EXPECT_EQ(nodes[6]->getPosition(), Vec2(150, 50));
    // Filling starts at the bottom right, runs leftwards and then goes up a row. The cells of 20
    // by 20 lie around the origin, which puts their centres at plus and minus 10. Seven nodes were
    // passed, but only the four cells of the 2 by 2 grid give positions.
    EXPECT_THAT(setPositionListOnFrame(nodes, 2, 2, {20, 20}, {0, 0}, FillOrder::bottomRight),
                ElementsAre(Vec2(10, -10), Vec2(-10, -10), Vec2(10, 10), Vec2(-10, 10)));
}

TEST_F(HelpersTest, QuestionIsComposedFromItsPartsAndOpenOnesReadAsEmpty) {
    using math::resource::Text;
    math::question::QuestionStore store;
    store.pushData(
        {.parts = {{.text = Text::spoken(" Tô  the ", {"a.mp3"})},
                   {.type = Structure::Type::Keyword,
                    .keywords = {{4, Text{"blue"}}, {9, Text::spoken("Red", {"b.mp3"})}},
                    .highlight = true},
                   {.type = Structure::Type::Optional, .optionalIndex = 1, .optionalKey = "name_n", .showIcon = true},
                   {.text = Text{", please"}}},
         .ending = " ! "});
    // One number only, while the optional part asks for index 1, the second item. That part stays
    // open, and so does the keyword, since no value has been chosen yet.
    store.setOptionalTexts(Math_Quiz::getNumbers(1, 1));
    EXPECT_TRUE(store.hasOpenPart());
    // Surplus blanks within a text are dropped, but the two open parts keep their separators,
    // hence two spaces before the comma. No space goes before punctuation.
    EXPECT_EQ(store.getQuestionTextValue(), "Tô the  , please!");
    EXPECT_EQ(store.getQuestionTextValue(1), "");

    // The choices in the file's order, whichever is chosen.
    for (const auto& [index, word] : {std::pair{0, "blue"}, {1, "Red"}, {2, ""}, {-1, ""}}) {
        EXPECT_EQ(store.getKeywordByIndex(index), word) << index;
    }

    // Choices are picked by their value, not by their place: 9 is the second choice, "Red".
    store.setKeywordValue(9);
    store.setOptionalTexts(Math_Quiz::getNumbers(1, 2));
    const auto line = store.compose(0);
    EXPECT_EQ(line.text, "Tô the Red two###, please!");
    ASSERT_EQ(line.highlights.size(), 2u);
    // Starts count characters, not bytes: "Tô the " is seven characters, though the ô takes two
    // bytes. "Red two" fills 7 to 13, so the marks that hold the icon's place begin at 14.
    EXPECT_EQ(line.highlights[0].start, 7);
    EXPECT_EQ(line.highlights[0].color, Color(255, 51, 0));
    EXPECT_EQ(line.highlights[1].start, 14);
    // Voices follow the order of the parts, and ", please", which has none, adds nothing.
    EXPECT_THAT(store.getQuestionVoices(10), ElementsAre("a.mp3", "b.mp3", math::number::getNumberAudio(2).front()));

    // A sentence that fills a part is drawn as a sentence; the question's own words keep their hyphens.
    math::question::QuestionStore sentence;
    sentence.pushData({.parts = {{.text = Text{"Which take-away shows"}},
                                 {.type = Structure::Type::Optional, .optionalIndex = 0, .optionalKey = "name_n"}},
                       .ending = "?"});
    sentence.setOptionalTexts("name_n", std::vector{Text{"4-1=3"}});
    EXPECT_EQ(sentence.compose(0).text, "Which take-away shows 4 \u2212 1 = 3?");

    // A thing's name that opens a sentence, the first or one after another, takes a capital; inside one it keeps its
    // small letter.
    math::question::QuestionStore opening;
    // All three parts share one key and index, so a single text fills them. Each takes its capital
    // from its own place in the sentence: the second follows "Còn", which has already opened its
    // sentence, and stays small.
    opening.pushData({.parts = {{.type = Structure::Type::Optional, .optionalIndex = 0, .optionalKey = "name_1"},
                                {.text = Text{"dài bao nhiêu inch? Còn"}},
                                {.type = Structure::Type::Optional, .optionalIndex = 0, .optionalKey = "name_1"},
                                {.text = Text{"nữa. "}},
                                {.type = Structure::Type::Optional, .optionalIndex = 0, .optionalKey = "name_1"}},
                      .ending = "?"});
    opening.setOptionalTexts("name_1", std::vector{Text{"đèn pin"}});
    EXPECT_EQ(opening.compose(0).text, "Đèn pin dài bao nhiêu inch? Còn đèn pin nữa. Đèn pin?");
}

// A part that shows nothing leaves a gap in the sentence, whether it was never filled or filled with blanks alone: the
// quiz that plays the question names it as missing, and the set-up that checks every question refuses it by name.
TEST_F(HelpersTest, APartThatShowsOnlyBlanksIsOpenToThePlayAndToTheSetUp) {
    using math::resource::Text;
    const std::tuple<const char*, std::optional<Text>, bool> cases[]{
        {"never filled", std::nullopt, true}, {"empty", Text{""}, true},        {"a blank", Text{" "}, true},
        {"blanks", Text{" \t  \n"}, true},    {"a word", Text{" two "}, false},
    };
    for (const auto& [filling, text, open] : cases) {
        SCOPED_TRACE(filling);
        math::question::QuestionStore store;
        store.pushData({.parts = {{.text = Text{"Count to"}},
                                  {.type = Structure::Type::Optional, .optionalIndex = 0, .optionalKey = "number"}}});
        // The case without a text skips the call altogether, which keeps "never filled" distinct
        // from "filled with an empty text".
        if (text) store.setOptionalTexts("number", std::vector{*text});
        EXPECT_EQ(store.hasOpenPart(), open);
        // The open part is named by its key in angle brackets, and the name is empty when nothing
        // is open.
        EXPECT_EQ(store.firstEmptyPart(), open ? "<number>" : "");
    }
}

TEST_F(HelpersTest, ChosenKeywordAndTheItemsNumbersAreReadIntoTheQuestion) {
    using math::resource::Text;
    math::question::QuestionStore store;
    store.pushData({.parts = {{.text = Text{"Count"}},
                              {.type = Structure::Type::Optional, .optionalIndex = 1, .optionalKey = "number"},
                              {.type = Structure::Type::Keyword, .keywords = {{4, Text{"blue"}}, {9, Text{"red"}}}},
                              {.type = Structure::Type::Keyword, .keywords = {{9, Text{"ones"}}}}}});
    // The cases run in order on one store and build on each other: 5 matches no choice and keeps
    // "red" only because 9 came just before. A value of 0 means that nothing is set yet. The last
    // case leaves "blue" chosen for the sentences further down.
    const std::tuple<int, int, std::string> cases[]{
        {0, -1, ""},
        {9, 1, "red"},
        // A value that no choice has leaves the last choice.
        {5, 1, "red"},
        {4, 0, "blue"},
    };
    for (const auto& [value, index, word] : cases) {
        if (value) store.setKeywordValue(value);
        EXPECT_EQ(store.getSelectedKeywordIndex(), index) << value;
        EXPECT_EQ(store.getSelectedKeyword(), word) << value;
    }
    math::question::QuestionStore plain;
    plain.pushData({.parts = {{.text = Text{"Tap"}}}});
    // A question with no keyword part at all has its own answer, `noKeyword`, and an empty word.
    EXPECT_EQ(plain.getSelectedKeywordIndex(), math::question::QuestionStore::noKeyword);
    EXPECT_EQ(plain.getSelectedKeyword(), "");

    // Numbers shown as digits and spoken by the items' names; an item without that number shows -1.
    const math::Images numbers = Math_Quiz::getNumbers(6, 7);
    store.setOptionalTextsComp("number", numbers);
    // The last keyword part offers only the value 9 and still reads "ones" although 4 was set
    // last.
    EXPECT_EQ(store.getQuestionTextValue(0), "Count 7 blue ones");
    EXPECT_EQ(store.getQuestionTexts(0)[1].getVoices(), numbers[1]->getTextValue("name_1").getVoices());
    // A colour has no number, so the part shows -1, drawn with a true minus sign.
    store.setOptionalTextsComp("number", {numbers[0], Math_Quiz::getColors().front()});
    EXPECT_EQ(store.getQuestionTextValue(0), "Count \u22121 blue ones");
}

TEST_F(HelpersTest, SharedItemsComeFromThePackagedTables) {
    for (const math::ImageRef& item : Math_Quiz::getColors()) EXPECT_TRUE(files::exists(item->path)) << item->path;
    for (const math::ImageRef& item : Math_Quiz::getPeopleNames(100))
        EXPECT_TRUE(files::exists(item->path)) << item->path;
    EXPECT_EQ(Math_Quiz::getColors(true).size(), 9u);
    // Numbers out of range are held to the nearest end: -3 gives the first day, 20 the last month,
    // -1 the first season, and 12 the last of the nine places.
    EXPECT_EQ(Math_Quiz::getDateOfWeek(-3)->getText("name_1"), "Sunday");
    EXPECT_EQ(Math_Quiz::getMonthOfYear(20)->getText("name_1"), "December");
    EXPECT_EQ(Math_Quiz::getSeasonOfYear(-1)->getText("name_1"), "Spring");
    const math::Images places = Math_Quiz::getLocationsInGrid();
    ASSERT_EQ(places.size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(places[i]->getComparisonValue("number"), i);
    EXPECT_EQ(Math_Quiz::getLocationInGrid(12)->getText("name_1"), places[8]->getText("name_1"));
    // The sentence is stored with a plain hyphen and no spaces; setting it as in print is left to
    // the drawing of the text.
    EXPECT_EQ(Math_Quiz::createMathSentence(3, 4, 7, false, true)->getText("name_1"), "7-4=?");
    // A slot for an icon is the plain slot's picture.
    EXPECT_TRUE(Math_Quiz::slotBGIcon()->path.ends_with("common/drop.png")) << Math_Quiz::slotBGIcon()->path;
    EXPECT_TRUE(files::exists(Math_Quiz::slotBGIcon()->path));
}

/// The colour names written into the calls of getColor4B in the sources: each literal within the call's parentheses,
/// so that a list drawn from inside the call counts too.
std::set<std::string> colorNamesInTheCode() {
    // Only literals made wholly of letters match, so a name with a digit, a space or an underscore
    // is not collected.
    static const std::regex literal(R"re("([A-Za-z]+)")re");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ostringstream read;
        read << std::ifstream(entry.path()).rdbuf();
        const std::string text = read.str();
        for (std::size_t at = text.find("getColor4B("); at != std::string::npos;
             at = text.find("getColor4B(", at + 1)) {
            std::size_t end = at + std::string_view("getColor4B").size();
            for (int depth = 0; end < text.size(); ++end) {
                depth += text[end] == '(' ? 1 : text[end] == ')' ? -1 : 0;
                if (depth == 0) break;
            }
            const std::string call = text.substr(at, end - at);
            for (std::sregex_iterator it(call.begin(), call.end(), literal), last; it != last; ++it)
                names.insert((*it)[1]);
        }
    }
    return names;
}

TEST_F(HelpersTest, EveryColourThatTheCodeOrTheTablesNameHasItsValue) {
    // An unknown name is white, which leaves a line or a word white on the white page.
    const auto known = [](const std::string& name) {
        return name == "white" || Math_Quiz::getColor4B(name) != engine::colors::white;
    };
    const std::set<std::string> inCode = colorNamesInTheCode();
    ASSERT_TRUE(inCode.contains("brown")) << "the sources were read";
    for (const std::string& name : inCode) EXPECT_TRUE(known(name)) << name << ", in the code";
    for (const math::ImageRef& item : Math_Quiz::getColors()) {
        const std::string name = item->getText("name_1", math::MathLanguage::English);
        EXPECT_TRUE(known(name)) << name << ", in the table of colours";
    }
}

TEST_F(HelpersTest, AnswerButtonsWidenWithTheirCountOnlyInTheDefaultTheme) {
    auto* theme = math::Theme::getInstance();
    const math::MathTheme before = theme->getTheme();
    theme->setTheme(math::MathTheme::Default);
    for (const auto& [count, width] : {std::pair{1, 200.f}, {2, 225.f}, {3, 250.f}, {4, 300.f}}) {
        EXPECT_EQ(Math_Quiz::getAnswerSize(count), Size(width, 120)) << count;
    }
    theme->setTheme(math::MathTheme::Island);
    EXPECT_EQ(Math_Quiz::getAnswerSize(3), Size(200, 120));
    theme->setTheme(before);
}

}  // namespace
