#pragma once

#include <vector>

#include "account/signin/APPopupBase.h"
#include "settings/prompts/RatingManager.h"

class ComboBox;

/// Asks an unhappy parent what went wrong, and posts the answer.
class RatingReviewPopup final : public APPopupBase {
public:
    enum class Type { Confused = 1, Sad = 2 };

    explicit RatingReviewPopup(Type type);

private:
    void onCancel() override;
    void onSubmit() override;
    /// The face of the review stands after its title.
    void placeAfterTitle(engine::Node& face);

    const Type _type;
    const std::vector<RatingProblem> _problems;
    ComboBox* _comboBox = nullptr;
    engine::TextField* _comment = nullptr;
};

/// Asks how the parent likes the app, with three faces.
class RatingPopup final : public APPopupBase {
public:
    static constexpr const char* nodeName = "rating_popup";

    RatingPopup();

private:
    void onCancel() override;
    void onHappyClicked();
    void askForReview(const char* clickType, RatingReviewPopup::Type type);

    /// A face counts once: the prompt stays up a while after it.
    bool _answered = false;
};
