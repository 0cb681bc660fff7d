// The modes of SplitNumberQuiz in which number cards are dragged.
#include "engine/Engine.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/Label.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/types/counting/split/SplitMode.h"

using namespace engine;
using kit::ObjectShowType;

namespace split {
namespace {

/// Rows such as "8 + 5 = 8 + 2 + 3 =", each of which ends in a slot for its sum.
class MatchTheTotals final : public Mode {
public:
    MatchTheTotals(kit::Quiz& quiz, const Options& options) : Mode(quiz), _cards(quiz) {
        kit::Numbers sums;
        for (const int drawn : quiz.drawNumbers(options.pool(), options.answers)) {
            const Addition addition = options.additionFor(drawn);
            const math::ImageRef row = addition.plain().sign("=").then(addition.split()).sign("=").item();
            _rows.push_back(kit::createText(quiz, row, pieceSize));
            // Row and slot are added in the same pass, so an index means the same addition in
            // `_rows` and in the slots. show() relies on this to put each slot behind its own row.
            _cards.addNumberSlot(pieceSize, addition.sum());
            sums.push_back(addition.sum());
        }
        // The cards are made at `pieceSize`, but show() may shrink the slots, so a card has to
        // take the size of its slot.
        _cards.rules.takesSlotSize = true;
        _cards.rules.slotsLeave = kit::Motion{.gap = kit::stagger};
        _cards.addNumberCards(sums, pieceSize);
        quiz.askAbout();
    }

    void show() override {
        constexpr float barRatio = 0.275f;
        constexpr float slotRoom = 200;
        _cards.showInBar(barRatio);
        const Rect area = kit::belowQuestion(barRatio).inset(25);
        const float count = _rows.size();
        // Rows share the height evenly but stand at most 225 apart. Slots shrink once the pitch
        // falls below 150: six rows in a height of 600 have a pitch of 100, so the slots become 90
        // high and 10 stays free between them.
        const float pitch = std::min(area.size.height / count, 225.f);
        const Size slotSize = pieceSize * std::min(1.f, (pitch - 10) / pieceSize.height);
        const float textWidth = fitRows(area.size.width - slotRoom);
        for (std::size_t i = 0; i < _rows.size(); ++i) {
            // The right end of the text, with text and slot centred as one block. For a text width
            // of 800 and 200 for the slot, the end lies 300 right of the centre and the middle of
            // the slot at 400. `count` is a float, so the rows spread evenly around the centre:
            // three rows stand at -1, 0 and 1 pitch.
            const Vec2 end = area.center() + Vec2{(textWidth - slotRoom) / 2, (i - (count - 1) / 2) * pitch};
            // Shorter rows are moved right, so that all of them end at the same place, next to
            // their slots.
            _rows[i]->setPosition(end - Vec2{_rows[i]->getLabelValue()->getWidth() / 2, 0});
            _cards.slots()[i]->setSlotSize(slotSize);
            _cards.slots()[i]->setPosition(end + Vec2{slotRoom / 2, 0});
        }
        for (const kit::Nodes& blocks : {kit::Nodes(_rows), kit::Nodes(_cards.slots())}) {
            _quiz.addAll(blocks, 1);
            kit::showInTurn(blocks);
        }
    }

    void hide() override { kit::hideInTurn(_rows); }

private:
    /// Shrinks all rows alike until the widest fits, and returns its width.
    float fitRows(float room) {
        float widest = 0;
        for (const Math_Object* row : _rows) widest = std::max(widest, row->getLabelValue()->getWidth());
        if (widest <= room) return widest;
        // One factor for all rows keeps their text equally large: with a widest row of 1000 and
        // room for 800, each text size is multiplied by 0.8.
        for (Math_Object* row : _rows) row->setValueTextSize(row->getValueTextSize() * room / widest);
        return room;
    }

    kit::CardsAndSlots _cards;
    kit::Quiz::Objects _rows;
};

/// The two parts, and another split of the second number or else that number itself.
kit::Numbers partChoices(const Addition& addition) {
    // Stopping below half keeps the two numbers of the other split different. For 8 + 7 this gives
    // 1 and 2; the step 2 is then erased, and the cards become 2, 5, 1 and 6. The 1 and 6 also
    // make 7, but 8 + 1 does not make ten.
    kit::Numbers others = kit::numbersIn({1, addition.second / 2 - 1});
    std::erase(others, addition.step);
    std::erase(others, addition.rest());
    // For 9 + 4 the only candidate is 1, which is the step itself, so the cards are 1, 3 and the
    // 4.
    if (others.empty()) return {addition.step, addition.rest(), addition.second};
    const int other = pickOne(others);
    return {addition.step, addition.rest(), other, addition.second - other};
}

/// "8 + 5 = _", with two slots hanging from the 5: for the part that makes ten, and for the rest.
class NumberBond final : public Mode {
public:
    NumberBond(kit::Quiz& quiz, const Options& options)
        : Mode(quiz),
          _cards(quiz),
          _sentence(quiz),
          _addition(Addition::fromNearTen(quiz.drawNumber(options.pool()))),
          _atOnce(options.bondAtOnce) {
        // The sentence is built whole, sum included, so that every piece has its place. After that
        // the sum either becomes a slot or is concealed until the second step.
        _sentence.build(_addition.plain().sign("=").number(_addition.sum()), pieceSize);
        for (const Piece addend : {first, second})
            _sentence.piece(addend)->setBackground(kit::Quiz::themeImage("gameui/numberbond/object_bg.png"), 0);
        // The slot for the step comes first and the one for the rest second; show() tells them
        // apart by this order.
        _cards.addNumberSlot(pieceSize, _addition.step);
        _cards.addNumberSlot(pieceSize, _addition.rest());
        if (_atOnce) {
            _cards.addNumberCards({_addition.step, _addition.rest(), _addition.sum()}, pieceSize);
            _cards.adoptSlot(_sentence.makeBlank(sum));
        } else {
            _cards.addNumberCards(partChoices(_addition), pieceSize);
            _sentence.conceal(equals);
            _sentence.conceal(sum);
        }
        _cards.rules.slotsLeave = kit::Motion{.gap = 0};
        quiz.flow.sceneryFade = {.seconds = 0};
        quiz.askAbout();
    }

    // This must agree with the number of questions in the quiz, or its set-up fails.
    int steps() const override { return _atOnce ? 1 : 2; }

    void show() override {
        _cards.showInBar(barRatio);
        // The sentence stands from 0.6 of the height up, and the places of the parts at half the height under it.
        _sentence.show(kit::belowQuestion(0.6f));
        auto* lines = make<DrawNode>();
        // The positions of the pieces are read only after the sentence has been laid out. The plus
        // and the equals sign stand on either side of the second number, so the slots under them
        // make a fork, even while the equals sign is concealed.
        const Vec2 whole = _sentence.piece(second)->getPosition();
        for (const auto& [slot, above] : {std::pair{_cards.slots()[0], plus}, {_cards.slots()[1], equals}}) {
            showSlot(slot, {_sentence.piece(above)->getX(), 0.5f * _quiz.getHeight()}, 0);
            lines->drawSegment(slot->getPosition(), whole, 4, kit::Quiz::getColor4B("brown"));
        }
        _quiz.addScenery(lines, {}, 0);
        kit::fadeInAfter(lines, 0.5f, 0);
    }

    void showSecondStep() override {
        _sentence.reveal(equals);
        showSlot(_cards.addNumberSlot(pieceSize, _addition.sum()), _sentence.piece(sum)->getPosition(), 0.5f);
        // Cards of the parts must be gone before those for the sum are added, or both sets would
        // be on offer.
        _cards.dropCards();
        const int total = _addition.sum();
        // For 8 + 5 the wrong sums come from 12, 14, 10 and 11: one off, stopping at ten, or
        // adding the 3 and forgetting the 2.
        _cards.addNumberCards(kit::withWrongAnswers({total}, {total - 1, total + 1, 10, total - _addition.step}, 3),
                              pieceSize);
        _cards.showOnBar(barRatio);
    }

    /// Its blocks are its parts'.
    void hide() override {}

private:
    // Indices into the sentence, in the order in which the constructor builds it: 8, +, 5, =, 13.
    // A change to one needs the same change to the other.
    enum Piece { first, plus, second, equals, sum };
    static constexpr float barRatio = 0.3f;

    void showSlot(Math_Slot* slot, Vec2 position, float delay) {
        slot->setPosition(position);
        _quiz.addChildNode(slot, 1);
        slot->onShow(delay);
    }

    kit::CardsAndSlots _cards;
    kit::SentenceRow _sentence;
    Addition _addition;
    bool _atOnce;
};

}  // namespace

std::unique_ptr<Mode> matchTheTotals(kit::Quiz& quiz, const Options& options) {
    return std::make_unique<MatchTheTotals>(quiz, options);
}

std::unique_ptr<Mode> numberBond(kit::Quiz& quiz, const Options& options) {
    return std::make_unique<NumberBond>(quiz, options);
}

}  // namespace split
