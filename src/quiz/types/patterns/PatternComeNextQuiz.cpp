#include "quiz/types/patterns/PatternComeNextQuiz.h"

#include <numeric>

#include "engine/Engine.h"
#include "engine/Random.h"

using namespace engine;

namespace {

/// The share of the screen's height that the buttons or the supply take at the bottom.
constexpr float comeNextBarShare = 0.3f;
/// A card in the supply; it takes the size of a place while it is carried.
constexpr Size cardSize{140, 140};
constexpr std::string_view unknown = "?";

}  // namespace

PatternComeNextQuiz::Options PatternComeNextQuiz::Options::read(const Json& options) {
    const Json game = options["game"];
    kit::PatternShape shape = kit::PatternShape::read(options);
    // Any other count of open places is dragged.
    shape.openings = kit::readRange(game, {0, 0}, "missing", kit::anyCount);
    shape.where = kit::readFlag(game, true, "missing_type") ? kit::Openings::atEnd : kit::Openings::anywhere;
    return {.buttons = kit::readFlag(game, true, "game_play"),
            .shape = shape,
            .pieces = kit::PatternPieces::Options::read(options, shape.growing),
            .size = kit::readSize(options, {"object", "size"})};
}

void PatternComeNextQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    _pieces.emplace(*this, *_data, options.pieces);
    _pattern = kit::Pattern::draw(_pieces->count(), options.shape);
    _size = options.size;
    const bool buttons = options.buttons && _pattern.openPlaces().size() == 1;

    for (int place = 0; place < _pattern.length(); ++place) {
        const int piece = _pattern.pieceAt(place);
        if (!_pattern.isOpen(place)) {
            Math_Object* block = _pieces->createBlock(piece, place, TouchPermission::none, nullptr, _size);
            _objects.push_back(block);
            _row.push_back(block);
        } else if (buttons) {
            _open = _pieces->createBlock(piece, place, TouchPermission::none, nullptr, _size);
            _open->setImageVisible(false);
            _open->setValueText(std::string(unknown));
            _open->useBMFont(fontIndex());
            _open->showValueTextWithAnimation(false);
            _objects.push_back(_open);
            _row.push_back(_open);
        } else {
            _row.push_back(_cards.addSlot(_size, {}));
            _slotPlaces.push_back(place);
        }
    }
    buttons ? buildButtons() : buildCards();
    askAbout(_pieces->pictures());
    flow.selfPlay = Flow::Pace{.first = 2, .between = 1.5f};
}

void PatternComeNextQuiz::buildButtons() {
    std::vector<int> order(_pieces->count());
    std::iota(order.begin(), order.end(), 0);
    shuffleList(order);
    const int right = _pattern.pieceAt(_pattern.openPlaces().front());
    const int rightIndex = static_cast<int>(std::ranges::find(order, right) - order.begin());
    math::Images items;
    for (const int piece : order) items.push_back(_pieces->pictures()[piece]);
    // The right button plays its feedback, and the ending follows at once: it says no name.
    if (_pieces->showsNumbers()) {
        _answers.build(items, {.voiceKey = "", .shuffled = false}, rightIndex);
    } else {
        _answers.build(
            items, {.type = AnswerType::text, .size = _size, .animal = std::nullopt, .voiceKey = "", .shuffled = false},
            rightIndex);
    }
    for (std::size_t i = 0; i < order.size(); ++i) _pieces->dress(_answers.buttons()[i], order[i], _size);
    _answers.onRight = [this](Math_Answer*) { reveal(); };
}

void PatternComeNextQuiz::buildCards() {
    for (int piece = 0; piece < _pieces->count(); ++piece)
        _cards.addCard(_pieces->createBlock(piece, piece, TouchPermission::drag, objectBG(), cardSize));
    _cards.shuffleCards();
    _cards.rules = {.key = Key::id,
                    .endless = true,
                    .takesSlotSize = true,
                    .fits = [this](const Math_Slot* slot, const Math_Object* card) {
                        return _pattern.pieceAt(_slotPlaces.at(slot->getId())) == card->getID();
                    }};
}

void PatternComeNextQuiz::reveal() {
    const int piece = _pattern.pieceAt(_open->getID());
    if (_pieces->showsNumbers()) return _open->setValueText(_pieces->pictures()[piece]->getText("name_1"));
    _open->hideValueTextWithAnimation(false);
    _open->setImageVisible(true);
}

void PatternComeNextQuiz::onStart() {
    quizBegan();
    // The row stands on a line at 0.6 of the height, in a band twice as high as its places, and lower where the
    // question bar would reach it.
    const Size screen = visibleSize();
    const float place = _size.height > 0 ? _size.height : 0.15f * screen.height;
    const float line = kit::belowQuestionAt(0.6f * screen.height, place / 2);
    kit::layOutInLine(_row, {20, line - place, screen.width - 40, 2 * place});
    addAll(_row, 1);
    kit::enter(_row, {.type = kit::ObjectShowType::scale});
    if (_answers.buttons().empty()) return _cards.showInBar(comeNextBarShare);
    // The buttons rise from below one after another.
    _answers.show(kit::band(0, comeNextBarShare), 0, kit::ObjectShowType::bottom, kit::stagger);
}
