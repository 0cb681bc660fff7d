#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Bonds.h"

#include "engine/widgets/ImageView.h"

/// A part-part-whole bond of three rounds, which show numbers or pictures. The child finds the whole or a part, picks
/// the sentence that tells the bond, or picks the right one of two bonds.
class Dova_NumberBond final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onGuideStarted() override;
    void onComplete() override;

private:
    enum class Mode { whole, part, sentence, twoBonds };
    /// The rounds of a bond: first part, second part, whole. They are made before the quiz is shown, so they are held.
    using Rounds = std::vector<engine::Ref<engine::ImageView>>;

    /// A round that shows its number, or so many pictures, or "?".
    engine::ImageView* createRound(int value, bool missing);
    /// The round at `missing` (0 to 2) shows "?"; -1 for none.
    void createBond(const kit::Bond& bond, int missing);
    void buildSentences(const kit::Bond& bond, bool addition);
    void buildTwoBonds(const kit::Bond& bond);
    void placeBond(const Rounds& rounds, engine::Rect area, engine::Node* box);
    void onTouchBox(Math_Group* box);

    Mode _mode = Mode::whole;
    math::ImageRef _picture;
    kit::AnswerRow _row{*this};
    std::vector<Rounds> _bonds;
    /// The numbers, pictures and marks in the rounds.
    Objects _contents;
};
