#pragma once

#include <optional>
#include <string>

#include "engine/Object.h"
#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/Chooser.h"
#include "quiz/kit/ColorPad.h"
#include "quiz/kit/PlaceGrid.h"

namespace engine {
class ImageView;
}

/// A grid of nine cells, and a question for each of a few of its places: the child taps the cell at a place, colours
/// it with the colour asked, says where a picture stands, says which picture stands at a place, or drags a picture
/// from the bar into its empty cell.
class Kiro_LocationInGrid final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;

private:
    enum class Mode { touch, color, whereIs, whatIsThere, putInPlace };

    struct Options {
        std::vector<Mode> modes;
        kit::Range questions;
        /// What the pictures of the cells differ in, if anything; in colour, the key of the coloured thing's group.
        std::optional<std::string> differ;

        static Options read(const Json& game);
    };

    void drawPictures(const Options& options, int questions);
    /// The buttons of each question: places, or pictures; the right one first.
    void makeAnswers();
    int askedCell() const { return _askedCells.at(questionIndex()); }
    void onTouchedToColor(Math_Object* cell);
    /// Fits the buttons of a question to a fifth to a quarter of the screen, wider only as far as keeps their captions
    /// readable.
    void fitButtons();

    Mode _mode = Mode::touch;
    const kit::PlaceGrid _grid{3, 3};
    std::vector<int> _askedCells;
    /// The pictures of the cells; to colour, the colours that the questions ask for, in turn.
    Images _pictures;
    ImageRef _white;
    std::vector<Images> _answers;
    engine::Ref<engine::ImageView> _board;
    kit::ObjectChooser _chooser{*this, _objects};
    kit::ColorPad _pad{*this};
    kit::AnswerRow _row{*this};
    kit::CardsAndSlots _cards{*this};
    kit::Blocks _cells{*this, _objects};
};
