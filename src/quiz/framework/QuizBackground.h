#pragma once

#include <string_view>
#include <vector>

#include "engine/Node.h"

/// The animated lagoon behind the quizzes and some other screens. It starts as open water; showing it slides the
/// horizon and the palms in.
class QuizBackground final : public engine::Node {
public:
    static QuizBackground* create() { return engine::make<QuizBackground>(); }
    // What it shows whatever the theme.
    static constexpr std::string_view oceanFile = "ui/main_ocean.png";
    static constexpr std::string_view skyFile = "ui_alpha/main_sky.png";
    static constexpr std::string_view mountainFile = "ui_alpha/main_mountain.png";
    static constexpr std::string_view waterFile = "GAFs/ui/main_water/water_movement_bg.gaf";
    QuizBackground();

    void onShow();
    void onHide();
    /// The horizon alone, and the palms alone.
    void onShowTop() { slideHorizon(true); }
    void onHideTop() { slideHorizon(false); }
    void onShowFore() { slideTrees(true); }
    void onHideFore() { slideTrees(false); }

private:
    void addTrees();
    void slideHorizon(bool in);
    void slideTrees(bool in);
    void scheduleFish();
    void jumpFish();

    engine::Node* _ocean;
    engine::Node* _sky;
    engine::Node* _mountain;
    /// What the slides move; each holds what moves by itself, which rests on a screen left alone.
    engine::Node* _water = nullptr;
    engine::Node* _sparkles = nullptr;
    std::vector<engine::Node*> _trees;
    engine::Timer _nextFish{*this};
};
