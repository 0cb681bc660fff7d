#pragma once

#include "quiz/kit/CardsAndSlots.h"

/// Each row on a board is one piece longer than the row above. The child builds the next from an endless palette.
class Dova_GrowingPattern final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onComplete() override;

private:
    void addBoard();
    void addTile(std::string_view picture, engine::Size size, engine::Vec2 position, engine::Color tint);
    /// The middle of the board: at its figure, lowered only as far as keeps it clear of the question bar.
    engine::Vec2 boardCenter() const;
    engine::Vec2 cellCenter(std::size_t row, std::size_t column) const;

    kit::CardsAndSlots _palette{*this};
    /// The complete rows, from the top.
    std::vector<Objects> _rows;
    engine::Size _cell;
};
