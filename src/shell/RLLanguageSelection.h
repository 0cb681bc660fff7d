#pragma once

#include "engine/Stage.h"
#include "engine/widgets/Layout.h"

/// The choice between English and Vietnamese, which comes before anything else.
class RLLanguageSelection final : public engine::Layout {
public:
    /// As a scene of its own it leads on to the start-up screen; over another view it only removes itself.
    enum class START_FROM { Scene = 0, Overlay = 1 };
    /// The setting that is on once a language has been chosen.
    static constexpr const char* languageChosenKey = "is_language_selection_show";

    static engine::Scene* createScene(START_FROM startFrom = START_FROM::Scene);
    static RLLanguageSelection* createView(START_FROM startFrom);

    explicit RLLanguageSelection(START_FROM startFrom);

private:
    void onLanguageSelected(engine::Widget* button);

    START_FROM _startFrom;
};
