// The hundred table: where it puts the blocks of its two numbers, and how its panels stack.
#include "quiz/kit/HundredTable.h"
#include "tests/quiz/framework/QuizFixture.h"

using namespace engine;
using kit::HundredTable;

namespace {

// A quiz with nothing in it but the table, which needs a quiz to belong to.
class TableQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override {
        Quiz::initQuiz(std::move(activity));
        readOptions();
        parseQuestion();
    }
    void onStart() override { quizBegan(); }

    kit::HundredTable table{*this};
};

enum class Kind { hundred, ten, one };

// Tells the kinds apart by shape, since the blocks carry no kind of their own here: a block that
// isn't square is a ten, and a square one is a hundred if it is wider than 50.
Kind kindOf(const Math_Object* block) {
    const Size size = block->getContentSize();
    return size.width == size.height ? (size.width > 50 ? Kind::hundred : Kind::one) : Kind::ten;
}

class Table : public QuizFolderFixture {
protected:
    // Makes a new quiz for each call. The returned table is a member of the quiz held in `quiz`,
    // so a reference from an earlier call must not be used after the next one.
    HundredTable& build(int first, int second) {
        quiz = Math_Quiz::createQuiz<TableQuiz>(activity);
        quiz->table.build(first, second);
        return quiz->table;
    }
    /// The blocks of each kind, with their places in the middle panel.
    std::vector<Vec2> placesOf(Kind kind) const {
        std::vector<Vec2> places;
        for (const Math_Object* block : quiz->table.objects()) {
            if (kindOf(block) == kind) places.push_back(block->getPosition());
        }
        return places;
    }
    // Works the foot's height out from the whole: the node is 4 lower than its title, middle and
    // foot together, so the 4 is added back before the other two are taken off.
    float footHeight() const {
        const HundredTable& table = quiz->table;
        return table.node()->getContentSize().height + 4 - table.middleHeight() - HundredTable::titleHeight;
    }

    Ref<TableQuiz> quiz;
};

}  // namespace

TEST_F(Table, EachNumberTakesABandAsHighAsItsRowsOfHundreds) {
    struct Case {
        int first;
        int second;
        float middle;
        std::size_t hundreds, tens, ones;
    };
    // Two rows of hundreds make a middle of 240, and each further row adds 100. For 45 and 720
    // that is one row, kept even without hundreds, and three rows for seven hundreds: 240 + 2 *
    // 100 = 440. Of 1234 only the last three digits are shown, so it has two hundreds.
    for (const auto& [first, second, middle, hundreds, tens, ones] : std::vector<Case>{
             {0, 0, 240, 0, 0, 0},
             {999, 999, 640, 18, 18, 18},
             {1234, 0, 240, 2, 3, 4},
             {45, 720, 440, 7, 6, 5},
             {409, 9, 340, 4, 0, 18},
         }) {
        SCOPED_TRACE(fmt::format("{} and {}", first, second));
        const HundredTable& table = build(first, second);
        EXPECT_EQ(table.middleHeight(), middle);
        EXPECT_EQ(placesOf(Kind::hundred).size(), hundreds);
        EXPECT_EQ(placesOf(Kind::ten).size(), tens);
        EXPECT_EQ(placesOf(Kind::one).size(), ones);
    }
}

TEST_F(Table, BlocksStandInTheirColumnsAndRows) {
    const HundredTable& table = build(45, 720);
    const float top = table.middleHeight() - HundredTable::edge;
    // Seven hundreds in rows of three, the last one alone at the left.
    const std::vector<Vec2> hundreds = placesOf(Kind::hundred);
    ASSERT_EQ(hundreds.size(), 7u);
    // The y axis points up, so places are measured down from the top. The first number's band
    // takes 100 and the gap 30, and half a block is 50, which makes 180; the third row lies 200
    // lower, at 380.
    EXPECT_EQ(hundreds[0], Vec2(55, top - 180));
    EXPECT_EQ(hundreds[2], Vec2(255, top - 180));
    EXPECT_EQ(hundreds[6], Vec2(55, top - 380));
    // The first number's tens stand level with its one row, and the second's with its last row of hundreds.
    const std::vector<Vec2> tens = placesOf(Kind::ten);
    ASSERT_EQ(tens.size(), 6u);
    // Places 0 to 3 are the four tens of 45, and 4 and 5 are the two of 720.
    EXPECT_EQ(tens[0].y, top - 50);
    EXPECT_EQ(tens[4].y, hundreds[6].y);
    EXPECT_EQ(tens[1].x - tens[0].x, 30);
    // The ones touch, along the bottom of their band.
    const std::vector<Vec2> ones = placesOf(Kind::one);
    ASSERT_EQ(ones.size(), 5u);
    // A one is 30 high, so its middle lies 15 above the bottom of the 100 high band, at 85 from
    // the top.
    EXPECT_EQ(ones[0].y, top - 85);
    EXPECT_EQ(ones[4].x - ones[0].x, 120);
    EXPECT_GT(ones[0].x, tens[3].x + 30);
}

TEST_F(Table, TheFootMakesRoomForSlotsAndGivesItBack) {
    HundredTable& table = build(23, 45);
    // Kept so that the last check can show that turning the slots off restores the exact height.
    const float height = table.node()->getContentSize().height;
    table.setShowSlots(true);
    EXPECT_EQ(footHeight(), HundredTable::footWithSlots);
    for (const Vec2 slot : table.slotPlaces()) EXPECT_EQ(slot.y, HundredTable::footWithSlots / 2);
    table.setShowSlots(false);
    EXPECT_EQ(footHeight(), HundredTable::footHeight);
    EXPECT_EQ(table.node()->getContentSize().height, height);
}

TEST_F(Table, TheSentenceStandsLeftOfItsBands) {
    HundredTable& table = build(345, 12);
    table.showSentence("-");
    // The sentence adds its three pieces at the end of the table's objects: first number, second
    // number, sign. The pointer leads into that list, so nothing may be added to it while `pieces`
    // is in use.
    const Math_Object* const* pieces = &table.objects()[table.objects().size() - 3];
    const float top = table.middleHeight();
    EXPECT_EQ(pieces[0]->getValueText(), "345");
    EXPECT_EQ(pieces[1]->getValueText(), "12");
    EXPECT_EQ(pieces[2]->getValueText(), "-");
    EXPECT_EQ(pieces[0]->getPosition(), Vec2(-HundredTable::sentenceOffset, top - 50));
    EXPECT_EQ(pieces[1]->getPosition().y, top - 100 - 30 - 50);
    // The extent must include the sentence, or a layout that relies on it would cut the numbers
    // off.
    EXPECT_LT(table.extent().minX(), -HundredTable::sentenceOffset);
}
