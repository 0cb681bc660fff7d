#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// The quiz's `_dragers` and `_slots`. A card that is dropped on a free slot that it fits stays there; on another slot
/// it counts as a wrong answer; and unless it stays it goes back. Filling the last slot solves the quiz.
class CardsAndSlots {
public:
    struct Rules {
        /// What a card and its slot have in common.
        math::comparision::Key key = math::comparision::Key::number;
        /// A card that is lifted leaves a copy behind, and vanishes instead of going back.
        bool endless = false;
        /// Whether every right drop stops the spoken question, and not only the last.
        bool interrupts = false;
        /// From the last drop to the quiz's onExplanation.
        float solveDelay = 0.5f;
        /// Whether a card takes the slots' size while it is carried, and its own again when it goes back.
        bool takesSlotSize = false;
        /// Decides in place of the key.
        std::function<bool(const Math_Slot*, const Math_Object*)> fits = {};
        /// Called after each right drop.
        std::function<void(Math_Slot*, Math_Object*)> onPlaced = {};
        /// Called when all slots are filled, in place of solving the quiz.
        engine::Callback onFilled = {};
    };

    explicit CardsAndSlots(Quiz& quiz) : _quiz(quiz) {}

    Rules rules;

    /// The card must have been made to be dragged.
    Math_Object* addCard(Math_Object* card);
    /// A shuffled card for each number.
    void addNumberCards(const Numbers& numbers, engine::Size size, Numerals numerals = Numerals::digits);
    /// A new slot, whose id is its place among the slots.
    Math_Slot* addSlot(engine::Size size, math::comparision::Value wanted, math::ImageRef frame = Quiz::slotBG());
    Math_Slot* addNumberSlot(engine::Size size, int wanted);

    /// Slides a bar in, with the cards on it. The ratio is its share of the screen's height.
    void showInBottomBar(float ratio = 0.25f, ObjectShowType type = ObjectShowType::bottom);
    void showInRightBar();
    /// The right bar's share of the screen's width.
    static float rightBarRatio();
    /// Takes away the cards that are left. Those in slots leave with their slots.
    void hideCards(float delay = 0, ObjectShowType type = ObjectShowType::bottom);

    bool isFilled() const;
    /// The hand drags a fitting card to the first free slot, in the order of `_slots`.
    void hint() const;
    /// For self-play: makes the move that the hint shows.
    void playMove();

private:
    struct Move {
        Math_Object* card = nullptr;
        Math_Slot* slot = nullptr;
    };

    bool fits(const Math_Slot* slot, const Math_Object* card) const;
    Move nextMove() const;
    void lift(Math_Object* card);
    void drop(Math_Object* card, engine::Vec2 point);
    void place(Math_Object* card, Math_Slot* slot);
    void refuse(Math_Object* card);

    Quiz& _quiz;
    /// The size that the carried card had before it was lifted.
    engine::Size _restingSize;
};

}  // namespace kit
