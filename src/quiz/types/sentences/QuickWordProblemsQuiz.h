#pragma once

#include <optional>
#include <string>

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/GroupFiller.h"
#include "quiz/kit/NumberSentence.h"
#include "quiz/kit/WordProblems.h"

namespace quickProblems {

/// An addition of two parts to a total, or a subtraction of a part from a whole.
struct Problem {
    int total = 0;
    int firstPart = 0;
    bool addition = true;

    /// As the problem tells them: the parts and the total, or the whole, the part taken away and the rest.
    kit::Numbers numbers() const;
    int answer() const { return numbers()[2]; }
    bool holdsFor(const kit::Numbers& sentence) const { return sentence == numbers(); }
};

/// The first parts that a total of two or more splits into: both parts of one or more, with the carry asked for, and
/// the part taken away from 10 or more at least 2.
kit::Numbers firstParts(int total, bool carry, bool addition);
/// The problem scaled by the multiplier.
Problem scaled(const Problem& problem, int multiplier);

/// The answer first, then numbers near it that differ from it by a multiple of the multiplier: count in all.
kit::Numbers numberChoices(const Problem& problem, int multiplier, int count);
/// The same for hours, which are all from 1 to 12.
kit::Numbers hourChoices(const Problem& problem, int multiplier, int count);
/// The problem's sentence first, then two with other numbers; some of those are true of other numbers.
std::vector<kit::Numbers> sentenceChoices(const Problem& problem, bool more);
/// For a yes or no: the answer, or a number near it that is not.
int claimFor(const Problem& problem, int multiplier, bool right);
/// The total first, then two other numbers above 0 that a slip in counting gives.
kit::Numbers totalChoices(const Problem& problem);

}  // namespace quickProblems

/// A short word problem about two people or two kinds of things: an addition or a subtraction. The child may see the
/// things and the sentence, may first drag the parts into two groups, and answers with a number, a number with its
/// unit, a sentence, a time or yes or no.
class QuickWordProblemsQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;
    void onSpeakQuestionBegin() override;
    /// Where the things are dragged into the groups: the first group is filled first, then the last; into each from
    /// the row of things, a thing too many out of it to below it, and then the done button.
    void onGuideStarted() override;

private:
    enum class Answer { number, sentence, unit, yesNo, time };

    struct Options {
        bool showModel;
        bool dragIcon;
        bool showSentence;
        bool timeAsk;
        bool oneThing;
        int multiplier;
        bool answerByDrag;
        bool carry;
        /// Of which one is drawn, each with its number of buttons; without any, three numbers.
        std::vector<std::pair<Answer, int>> answers;
        Answer answer = Answer::number;
        int answerCount = 3;
        /// Without it, addition or subtraction at random.
        std::optional<bool> addition;
        kit::Range totals;
        /// What the two things share, if anything.
        std::optional<std::string> sameKey;

        /// Read once, with its defaults, and checked.
        static Options read(const Json& options);
    };

    void drawThings();
    /// Where the model's things stand, under the sentence when there is one.
    engine::Rect thingsArea() const;
    /// Lays the counted things out in the area and lets them enter.
    void showThings(engine::Rect area);
    /// Shrinks the things to fit their area; fails the set-up when they would be too small to count.
    void fitThings();
    void buildGroups(bool named);
    void buildAnswers();
    /// The things of the part taken away are marked, once.
    void markTakenAway();

    Options _options{};
    quickProblems::Problem _problem;
    kit::WordProblem _words;
    /// The pictures of the first part and of the second.
    math::ImageRef _firstThing;
    math::ImageRef _secondThing;
    bool _takeAwayShown = false;

    kit::GroupFiller _filler{*this};
    kit::AnswerRow _row{*this};
    kit::SentenceRow _sentence{*this};
    Objects _things;
    kit::Blocks _shownThings{*this, _things};
    /// Marks what is taken away, a moment into the question.
    engine::Timer _takingAway{*this};
};
