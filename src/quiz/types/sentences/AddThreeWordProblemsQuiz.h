#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/NumberSentence.h"
#include "quiz/kit/WordProblems.h"

namespace threeStories {

/// The cards for a + b + c = s: one for each term, and two that a slip of one step gives.
kit::Numbers cardsFor(const kit::Numbers& terms, int step);

}  // namespace threeStories

/// A word problem that adds three quantities, two of which make ten. The child sums it up: drags the numbers of the
/// story into a + b + c = s, in the order in which it tells them, and taps done. The things may be shown in groups.
class AddThreeWordProblemsQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onGuideStarted() override;

private:
    struct Options {
        bool oneThing;
        bool multipleTens;
        bool showGroups;
        kit::Range totals;

        /// Read once, with its defaults, and checked.
        static Options read(const Json& game);
    };

    void buildGroups(const math::Images& things);
    void onAnswerDone(Math_Answer* button);

    Options _options{};
    kit::WordProblem _words;
    kit::SentenceRow _sentence{*this};
    kit::CardsAndSlots _cards{*this};
    std::vector<Math_Group*> _groups;
    kit::Blocks _shownGroups{*this, _groups};
};
