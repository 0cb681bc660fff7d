// Which quiz types show the child the hint hand: only those whose rules give them one.

#include "CountingFixture.h"
#include "quiz/framework/QuizGuideCenter.h"

namespace {

class Hints : public Counting {};

/// An activity of each type whose rules show no hand, neither when the child waits nor after its mistakes.
TEST_F(Hints, ATypeWithoutAHintShowsTheChildNoneButStillKnowsItsMove) {
    QuizGuideCenter* hand = Math_Quiz::guide();
    int shown = 0;
    Owner owner;
    hand->setGestureObserver(owner, [&](const HintGesture&) { ++shown; });
    // The clock to tap for a pictured time (it has no slot to drag into), and the types that have no hand at all.
    const std::initializer_list<std::string> withoutHand{
        "find-the-blocks",  "table-sub-2",         "sum-up-three-groups",   "sum-up-three-words",
        "segments-compare", "segments-add",        "measure-lay-cubes",     "kilo-dial",
        "litres-how-many",  "connect-three-sides", "match-clock-to-picture"};
    const auto showsNoHand = [&] {
        shown = 0;
        app.wait(40);
        EXPECT_EQ(shown, 0) << "a hint came while the child waited";
        EXPECT_FALSE(hand->isGuiding());
        for (int mistake = 0; mistake < 6; ++mistake) hand->increamentIncorrect(false);
        app.wait(2);
        EXPECT_EQ(shown, 0) << "a hint came after the mistakes";
        EXPECT_TRUE(hand->requestHint()) << "the automatic player finds no move";
    };
    forEach(withoutHand, [&](const std::string&) { showsNoHand(); });
    // Pictures to tap away, where a drag style has no sentence with a blank to hint.
    ASSERT_TRUE(startWith("Dova_NumberInSubtraction",
                          R"("math": {"sum": {"minimum": 3, "maximum": 5}}, )"
                          R"("game": {"game_style": ["drag_result"], "icon": {"show": true, "touch": true}, )"
                          R"("sentence": {"show": false}})",
                          "minus-tap-away-5", R"({"common": "common"})"));
    showsNoHand();
}

}  // namespace
