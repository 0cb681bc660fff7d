#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/Chooser.h"
#include "quiz/kit/GroupLook.h"
#include "quiz/kit/GroupNames.h"
#include "quiz/kit/GroupSizes.h"
#include "quiz/kit/TapCounter.h"

/// Groups of things in rows, frames or on plates: the child taps the group that has more or fewer, presses its
/// name, or says yes or no. Where the answer is a button, the things can be tapped to count them. A yes or no about
/// more or fewer asks about the first group, by its name or its own pictures; about unnamed groups of the same
/// pictures it can only ask whether one of them has more, or fewer, than the others, and yes is the answer.
class CompareGroupSizeQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    /// Touches rest while the groups come in.
    void onStartQuestion() override;

private:
    enum class Answer { touch, names, yesNo };

    /// Read once, with its defaults, and checked.
    struct Options {
        Answer answer = Answer::touch;
        /// One is drawn.
        std::vector<kit::SizeRule> rules;
        /// For more and fewer; the two of a pair are two groups of one kind.
        int groups = 2;
        kit::Range kinds;
        /// Whether the nth kind of every group shows one picture.
        bool sameKinds = true;
        bool mixed = false;
        kit::Range sizes;
        engine::Size size;
        kit::GroupLook look;
        kit::GroupName names = kit::GroupName::none;
        /// What all the pictures share.
        std::string same;

        static Options read(const Json& options);
    };

    math::Images drawPictures();
    void createGroups(const kit::Numbers& sizes, const math::Images& pictures);

    Options _options;
    kit::SizeRule _rule = kit::SizeRule::more;
    int _groupCount = 2;
    int _kinds = 1;
    math::Images _names;
    kit::TapCounter _counter{*this};
    kit::AnswerRow _row{*this};
    kit::Blocks _boxes{*this, _groups, {.type = kit::ObjectShowType::bottom, .gap = kit::stagger}};
    kit::Chooser _chooser{*this, _groups};
};
