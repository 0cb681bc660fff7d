#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/MeasuringTools.h"

/// Things as long as their lengths on a base line, each with a slot under it (or before it), and cubes or a ruler to
/// measure them with. The child drags to each slot the number card of its thing's length; in cube mode the thing's
/// tower then fills up to its end.
class Kiro_MeasurementWithMediator final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    /// Until the child has measured as often as there are things, the hand shows the measuring: the next cube onto
    /// its tower, or the ruler slid along the things; then the card for the next slot.
    void onGuideStarted() override;

private:
    struct Options {
        bool vertical;
        kit::Range things;
        bool cubes;

        static Options read(const Json& game);
    };

    math::Images chooseItems(int count);
    /// Things too thick across their lengths for their columns or rows, and their unit, are drawn smaller until they
    /// fit, or refused where the unit would be too small to see.
    void fitAcross();
    void placed(Math_Slot* slot);

    bool _vertical = true;
    bool _cubes = true;
    float _unit = 75;
    kit::MeasuringTools _tools{*this, _objects};
    kit::CardsAndSlots _cards{*this};
    kit::Blocks _things{*this, _objects};
};
