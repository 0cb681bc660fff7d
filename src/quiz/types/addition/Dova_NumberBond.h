#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/Bonds.h"
#include "quiz/kit/Chooser.h"

#include "engine/widgets/ImageView.h"

/// A part-part-whole bond of three rounds, which show numbers or pictures. The child finds the whole or a part, picks
/// the sentence that tells the bond, or picks the right one of two bonds.
class Dova_NumberBond final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum class Mode { whole, part, sentence, twoBonds };
    /// The rounds of a bond: first part, second part, whole. They are made before the quiz is shown, so they are held.
    using Rounds = std::vector<engine::Ref<engine::ImageView>>;

    /// Read once, with its defaults, and checked.
    struct Options {
        /// One is drawn; the whole is asked when there are none.
        std::vector<Mode> modes;
        kit::Range wholes;
        bool carry = false;
        /// The rounds show pictures instead of numbers.
        bool pictures = false;
        /// The sentences to choose from add; read only where there are sentences.
        bool addition = true;

        static Options read(const Json& options);
    };

    /// A round that shows its number, or so many pictures, or "?".
    engine::ImageView* createRound(int value, bool missing);
    /// The round at `missing` (0 to 2) shows "?"; -1 for none.
    void createBond(const kit::Bond& bond, int missing);
    void buildSentences(const kit::Bond& bond, bool addition);
    void buildTwoBonds(const kit::Bond& bond);
    void placeBond(const Rounds& rounds, engine::Rect area, engine::Node* box);

    Mode _mode = Mode::whole;
    math::ImageRef _picture;
    std::vector<Rounds> _bonds;
    /// The numbers, pictures and marks in the rounds.
    Objects _contents;
    /// The "?" of the missing round, and the number that takes its place once it is found.
    Math_Object* _mark = nullptr;
    int _markValue = 0;
    kit::Blocks _inRounds{*this, _contents, {.gap = 0}};
    /// The two bonds' boxes, one of which is tapped.
    kit::Blocks _boxes{*this, _groups, {.gap = 0}};
    kit::AnswerRow _row{*this};
    kit::Chooser _chooser{*this, _groups};
};
