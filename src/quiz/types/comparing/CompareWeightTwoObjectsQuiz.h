#pragma once

#include <array>
#include <vector>

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/Chooser.h"
#include "quiz/kit/Things.h"

namespace engine {
class ImageView;
}

/// Two things on a balance that tips toward the heavier: the child taps the heavier or the lighter, puts them on the
/// pans first, or says whether they weigh the same.
class CompareWeightTwoObjectsQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;
    void onGuideStarted() override;
    void onAutoTesting() override;

private:
    enum class Ask { heavier, lighter, sameWeight };

    /// Read once, with its defaults, and checked. What is asked is drawn here.
    struct Options {
        /// Whether the child puts the things on the pans, before choosing.
        bool placing = false;
        bool yesNo = false;
        /// Of which one is drawn as the quiz begins.
        std::vector<Ask> asks;
        kit::ThingLook look;
        /// What the two things share, and in what they differ.
        std::string same;
        std::string different;

        static Options read(const Json& options);
    };

    void createPicture(int id, const ImageRef& picture);
    void buildScale();
    void showYesNo();
    /// The part whose move is next: that of the question in play.
    kit::Part* partInPlay();
    void putOnPan(Math_Object* picture, int pan);
    /// Tips the beam toward what lies on the pans, after the delay.
    void tip(float delay = 0);
    Math_Object* rightPicture() const;

    Options _options;
    Ask _ask = Ask::heavier;
    engine::ImageView* _beam = nullptr;
    engine::ImageView* _hand = nullptr;
    std::array<Math_Object*, 2> _onPans{};
    kit::CardsAndSlots _placing{*this};
    kit::AnswerRow _row{*this};
    kit::Blocks _pictures{*this, _objects};
    /// Without the yes or no, the child taps the heavier or the lighter: at once, or once both are on the pans.
    kit::ObjectChooser _chooser{*this, _objects};
};
