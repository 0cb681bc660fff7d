#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// Cards and the slots that they go into, which are among the quiz's `_dragers` and `_slots` too. A card that is
/// dropped on a free slot of its own part that it fits stays there; on another slot it counts as a wrong answer; and
/// unless it stays it goes back. Groups, such as ten-frames, may take cards too, where they are dropped, until they
/// are full. Filling the last slot, or group, solves the quiz.
class CardsAndSlots final : public Part {
public:
    struct Rules {
        /// What a card and its slot have in common.
        math::comparison::Key key = math::comparison::Key::number;
        /// A card that is lifted leaves a copy behind, and vanishes instead of going back.
        bool endless = false;
        /// Whether every right drop stops the spoken question, and not only the last.
        bool interrupts = false;
        /// From the last drop to the quiz's onExplanation.
        float solveDelay = 0.5f;
        /// Whether a card that goes back goes to where it was lifted, and not to where it was first laid out.
        bool backToLift = false;
        /// Whether a card takes the slots' size while it is carried, and its own again when it goes back.
        bool takesSlotSize = false;
        /// Decides in place of the key.
        std::function<bool(const Math_Slot*, const Math_Object*)> fits = {};
        /// Whether a slot hears a drop now, such as only the next place of a row that is filled in order. A drop on
        /// one that does not is a drop beside every slot: it goes back, and is not counted.
        std::function<bool(const Math_Slot*)> hears = {};
        /// Called after each right drop.
        std::function<void(Math_Slot*, Math_Object*)> onPlaced = {};
        /// Called after each drop into a group.
        std::function<void(Math_Group*, Math_Object*)> onGrouped = {};
        /// Called when all slots are filled, in place of solving the quiz.
        engine::Callback onFilled = {};
        /// Whether a drop near several free slots tries them in their order, in place of taking the nearest: it
        /// stays in the first that it fits, and when it fits none, each of them counts as a wrong answer.
        bool triesEverySlot = false;
        /// Whether the hint may show any free slot, and not the first. Each hint then draws one.
        bool hintsAnySlot = false;
        /// How the cards that are left go, at the end.
        Motion cardsLeave{.type = ObjectShowType::bottom, .gap = stagger};
        /// Whether the cards that are left stay as they stand at the end instead, and go with the quiz.
        bool cardsStay = false;
        /// How the slots go, with what lies in them; without it, they leave with blocks of the quiz's own.
        std::optional<Motion> slotsLeave;
    };

    explicit CardsAndSlots(Quiz& quiz) : Part(quiz) {}
    /// Takes its cards and slots out of the quiz's lists, which may outlive a part of one of the quiz's modes.
    ~CardsAndSlots() override;

    using Fits = std::function<bool(const Math_Slot*, const Math_Object*)>;
    /// For Rules::fits: the cards of the two slots may change places, as the addends of a sum do. A card fits either
    /// slot when it fits the other one, unless that one holds its own card already; other slots take their own.
    static Fits interchangeable(const Math_Slot* first, const Math_Slot* second,
                                math::comparison::Key key = math::comparison::Key::number);

    Rules rules;

    /// The card must have been made to be dragged.
    Math_Object* addCard(Math_Object* card);
    /// Mixes the cards, which lie in the order of their making.
    void shuffleCards();
    /// A shuffled card for each number.
    void addNumberCards(const Numbers& numbers, engine::Size size, Numerals numerals = Numerals::digits);
    /// A shuffled card for each sign, such as "+" or "=", in symbols or in words. They match slots by name.
    void addSignCards(const std::vector<std::string_view>& signs, engine::Size size,
                      Numerals numerals = Numerals::digits);
    /// A new slot, whose id is its place among the slots.
    Math_Slot* addSlot(engine::Size size, math::comparison::Value wanted, math::ImageRef frame = Quiz::slotBG());
    Math_Slot* addNumberSlot(engine::Size size, int wanted);
    /// A slot made elsewhere, such as a sentence's blank, which takes this part's cards.
    Math_Slot* adoptSlot(Math_Slot* slot);
    /// A slot that looks like the others and takes no card: a drop on it counts as a wrong answer, and the part is
    /// filled without it. Its id is its place among the decoys.
    Math_Slot* addDecoy(engine::Size size, math::ImageRef frame = Quiz::slotBG());
    /// The group's objects, which must have been made to be dragged, become cards. A card that is placed leaves the
    /// group, and those that are left in it leave with it at the end.
    void addCardsOf(Math_Group* group);
    /// A group that takes any card of this part where it is dropped, until it is full. A drop on a full group goes
    /// back, as one beside every slot does. The part is filled once its slots are, and its groups are full.
    Math_Group* adoptGroup(Math_Group* group);
    /// Takes away the cards that are left, and forgets them, for a new set.
    void dropCards(float delay = 0);

    const Quiz::Objects& cards() const { return _cards; }
    const std::vector<Math_Slot*>& slots() const { return _slots; }
    const std::vector<Math_Slot*>& decoys() const { return _decoys; }

    /// Slides a bar in, with the cards on it. The ratio is its share of the screen's height. With `onDone` the bar
    /// has a done button at its right, which the cards keep clear of.
    void showInBar(float ratio = 0.25f, ObjectShowType type = ObjectShowType::bottom, Quiz::AnswerCallback onDone = {});
    /// Gives the cards the size at which the slots are shown, once they are, so that a card looks like what fits; a
    /// card stays large enough for a child's finger.
    void sizeToSlots();
    /// The same on the right, whose share of the screen's width is rightBarRatio, or the one given; the cards keep the
    /// margin from the bar's sides.
    void showInRightBar() { showInRightBar(rightBarRatio()); }
    void showInRightBar(float ratio, float margin = 10);
    static float rightBarRatio();
    /// The same on a window of that width.
    static float rightBarRatio(float width);
    /// Lays the cards out in a line on the bottom bar that is up, and lets them enter.
    void showOnBar(float ratio, float delay = 0.5f);
    /// Takes away the cards that are left, as the rules say. Those in slots leave with their slots, and the decoys
    /// with them.
    void hide() override;

    bool isFilled() const;
    bool isDone() const override { return (_slots.empty() && _groups.empty()) || isFilled(); }
    /// The hand drags a fitting card to the first free slot, or else to the first group that is not full.
    void hint() const override;
    /// For self-play: makes the move that the hint shows.
    void playMove() override;

private:
    struct Move {
        Math_Object* card = nullptr;
        Math_Slot* slot = nullptr;
        Math_Group* group = nullptr;
    };

    bool fits(const Math_Slot* slot, const Math_Object* card) const;
    Move nextMove() const;
    void lift(Math_Object* card);
    void drop(Math_Object* card, engine::Vec2 point);
    void tryEach(Math_Object* card, const std::vector<Math_Slot*>& near);
    void place(Math_Object* card, Math_Slot* slot);
    void place(Math_Object* card, Math_Group* group, engine::Vec2 point);
    /// Takes the card out of its group, if it lies in one, and onto the quiz's layer, or onto the bar that the layer
    /// given lies on, which is drawn over the quiz's layer: a card placed in a slot on a bar stays in sight.
    void bringOver(Math_Object* card, int z, engine::Node* layer = nullptr);
    /// The card stays where it was placed, and the quiz goes on once every place is taken.
    void settle(Math_Object* card);
    void solveIfFilled();
    /// One that is not full, under the point.
    Math_Group* groupAt(engine::Vec2 point) const;
    void refuse(Math_Object* card);

    Quiz::Objects _cards;
    /// The hint may shuffle them.
    mutable std::vector<Math_Slot*> _slots;
    std::vector<Math_Slot*> _decoys;
    std::vector<Math_Group*> _groups;
    /// The groups that cards lie in.
    std::vector<Math_Group*> _supplies;
    /// The size that the carried card had before it was lifted.
    engine::Size _restingSize;
};

}  // namespace kit
