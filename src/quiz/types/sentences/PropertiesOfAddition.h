#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/NumberSentence.h"
#include "quiz/kit/TrueCards.h"

namespace properties {

/// Which two addends of three are added first: none, the first two, or the last two.
enum class Grouping { none, first, last };

/// A sum of two or three addends, as it is written.
struct Sum {
    kit::Numbers addends;
    Grouping grouping = Grouping::none;

    int total() const;
    /// "3 + 4", "( 3 + 4 ) + 5" or "3 + ( 4 + 5 )".
    kit::Sentence sentence() const;
    /// Whether the two addends that are added first make ten.
    bool makesTenFirst() const;
};

/// How three addends are drawn for a total.
enum class Draw { makeTen, free, doublePlusOne };

/// Three addends: two that make ten and the rest of a total of 11 to 18 (another such total for one outside), all
/// different where they can be; or any three of the total; or half of it twice and 1.
kit::Numbers threeAddends(int total, Draw draw, bool zeroSplit);

/// Two-addend sums of a and b's total, none of which is b + a: the doubles, and other splits.
std::vector<Sum> otherPairs(int a, int b, bool zeroSplit);
/// Three-addend sums near the addends', written with that grouping, none with the same addends.
std::vector<Sum> otherAddends(const kit::Numbers& addends, Grouping grouping);
/// For three addends of which two make ten: the same addends added in the order that does not make ten first, and
/// one that changes an addend.
std::vector<Sum> groupingsWithoutTen(const kit::Numbers& addends);
/// The same addends, with the two that make ten added first.
Sum tenFirst(const kit::Numbers& addends);
/// Sums near it that have another total, for cards that must be false.
std::vector<Sum> otherTotals(const Sum& sum, bool zeroSplit);

/// Splits of every total of the range into two different parts, the smaller first.
std::vector<std::pair<int, int>> pairsIn(kit::Range totals, bool zeroSplit);

}  // namespace properties

/// The order, the grouping and making ten: the child picks the sum that a property makes of another, the number that
/// it keeps, or every true sentence that it makes.
class PropertiesOfAddition final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum class Property { order, makeTen, grouping };
    enum class Style { answer, select, ifThen };

    struct Options {
        Property property;
        Style style;
        properties::Draw draw;
        int answers;
        bool zeroSplit;
        kit::Range totals;

        /// Read once, with its defaults, and checked.
        static Options read(const Json& game);
    };

    void buildOrder(const Options& options);
    void buildThree(const Options& options);
    void buildSelect(const Options& options);
    /// "first = sum, so second = ?" and a button for each number.
    void buildIfThen(const properties::Sum& first, const properties::Sum& second, const Options& options);
    /// "sum = ?" and a button for each choice, the first of which is right.
    void buildAnswer(const properties::Sum& question, std::vector<properties::Sum> choices, int count);

    Style _style = Style::answer;
    Objects _lines;
    kit::AnswerRow _row{*this};
    kit::TrueCards _cards{*this};
    kit::Blocks _shownLines{*this, _lines, kit::Motion{.type = kit::ObjectShowType::scale, .gap = 0}};
};
