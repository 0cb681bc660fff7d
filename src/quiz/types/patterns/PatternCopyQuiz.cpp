#include "quiz/types/patterns/PatternCopyQuiz.h"

#include "engine/Engine.h"

using namespace engine;

namespace {

/// The share of the screen's height that the supply takes at the bottom.
constexpr float copyBarShare = 0.3f;

}  // namespace

PatternCopyQuiz::Options PatternCopyQuiz::Options::read(const Json& options) {
    const kit::PatternShape shape = kit::PatternShape::read(options);
    return {.shape = shape,
            .pieces = kit::PatternPieces::Options::read(options, shape.growing),
            .size = kit::readSize(options, {"object", "size"})};
}

void PatternCopyQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    _pieces.emplace(*this, *_data, options.pieces);
    _pattern = kit::Pattern::draw(_pieces->count(), options.shape);

    for (int place = 0; place < _pattern.length(); ++place) {
        _objects.push_back(
            _pieces->createBlock(_pattern.pieceAt(place), place, TouchPermission::none, nullptr, options.size));
        _cards.addSlot(options.size, {});
    }
    for (int piece = 0; piece < _pieces->count(); ++piece)
        _cards.addCard(_pieces->createBlock(piece, piece, TouchPermission::drag, objectBG(), options.size));
    _cards.shuffleCards();
    // A slot's id is its place.
    _cards.rules = {.key = Key::id, .endless = true, .fits = [this](const Math_Slot* slot, const Math_Object* card) {
                        return _pattern.pieceAt(slot->getId()) == card->getID();
                    }};
    askAbout(_pieces->pictures());
    flow.selfPlay = Flow::Pace{.first = 2, .between = 1.5f};
}

void PatternCopyQuiz::onStart() {
    quizBegan();
    _cards.showInBar(copyBarShare);
    // The row stands 0.7 of a place's width above a line at 0.65 of the height, and its places as far below it, each
    // under its piece; both stand lower where the question bar would reach the row.
    const Size screen = visibleSize();
    const Size place = _objects.front()->getContentSize();
    const float apart = 0.7f * place.width;
    const float line = kit::belowQuestionAt(0.65f * screen.height, apart + place.height / 2);
    const auto band = [&](float y) { return Rect{{20, y - place.height}, {screen.width - 40, 2 * place.height}}; };
    _blocks.showInLine(band(line + apart), {.gap = kit::stagger});
    kit::layOutInLine(_cards.slots(), band(line - apart));
    addAll(_cards.slots(), 1);
    kit::showInTurn(_cards.slots(), 0, kit::ObjectShowType::bottom);
}
