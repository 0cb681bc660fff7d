#pragma once

#include <string>
#include <vector>

#include "core/BaseSingleton.h"

/// What a parent may complain of.
struct RatingProblem {
    int ticketGroupId = 0;
    std::string name;
};

/// Decides when the parent is asked how they like the app, and keeps the server's kinds of problem.
class RatingManager : public BaseSingleton<RatingManager> {
public:
    /// Takes the text of the app-information reply. One without the lists changes nothing.
    void parseProblems(const std::string& json);
    /// In the display language.
    const std::vector<RatingProblem>& getProblems() const;
    void setRatingConditionFromServer(bool allowed) { _ratingAllowed = allowed; }

    /// Counts an occasion, and opens the prompt over the running scene when it is due.
    void showRatingPopup() const;
    bool hasRatingPopupShow() const;
    /// Leaves the parent in peace for ten days.
    static void reset();

    static void pushCleverTapTrackingData(const std::string& mood, const RatingProblem& problem,
                                          const std::string& comment);

private:
    std::vector<RatingProblem> _problemsVi;
    std::vector<RatingProblem> _problemsEn;
    bool _ratingAllowed = false;
};
