#include "quiz/types/position/Kiro_LocationInGrid.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <ranges>

#include "core/Palette.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/widgets/BlockPictures.h"
#include "quiz/content/widgets/WidgetParts.h"
#include "quiz/kit/Comparing.h"
#include "quiz/kit/Staging.h"

using namespace engine;
using math::colorOf;
using math::isWhite;

namespace {

constexpr Size cellSize{140, 140};
constexpr float cellGap = 20;
/// Between the cells' frames and the board's edge.
constexpr float boardRim = 10;
constexpr float gridBarShare = 0.275f;
constexpr int choices = 3;
/// A found cell stays dimmed.
constexpr int found = 150;
constexpr float nextQuestionDelay = 0.75f;
constexpr float endingDisplayDelay = 0.5f;

}  // namespace

Kiro_LocationInGrid::Options Kiro_LocationInGrid::Options::read(const Json& game) {
    // Every other word puts the pictures in their places.
    return {.modes = kit::readModesOr(game, "mode",
                                      {{"touch_location", Mode::touch},
                                       {"coloring", Mode::color},
                                       {"location_of_object", Mode::whereIs},
                                       {"object_at_location", Mode::whatIsThere},
                                       {"put_in_place", Mode::putInPlace}},
                                      Mode::putInPlace, kit::mayBeEmpty),
            .questions = kit::readRange(game, {1, 1}, "question", {1, 9}),
            .differ = kit::readPictureKeyIfAny(game, "none", "icon")};
}

void Kiro_LocationInGrid::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions()["game"]);
    _mode = kit::pickMode(options.modes, Mode::touch);
    const int questions = drawSecondNumber(options.questions);
    drawPictures(options, questions);
    const int asked = _mode == Mode::color ? static_cast<int>(_pictures.size()) : questions;
    // Each question its own cell: the pool may begin again within a draw, and a cell that comes twice gives way to
    // one not asked yet.
    std::vector<int> unasked(_grid.count());
    std::iota(unasked.begin(), unasked.end(), 0);
    shuffleList(unasked);
    for (int cell : drawNumbers({0, _grid.count() - 1}, asked)) {
        if (std::ranges::count(_askedCells, cell) > 0)
            cell = *std::ranges::find_if(unasked, [&](int free) { return std::ranges::count(_askedCells, free) == 0; });
        _askedCells.push_back(cell);
    }

    for (int cell = 0; cell < _grid.count(); ++cell) {
        const bool taps = _mode == Mode::touch || _mode == Mode::color;
        const ImageRef& picture = _mode == Mode::color ? _white : _pictures[cell];
        // Bare, in its cell's frame.
        Math_Object* object =
            createObject(cell, taps ? TouchPermission::tap : TouchPermission::none, picture, nullptr, cellSize);
        if (_mode == Mode::color) object->setTouchCallback([this](Math_Object* touched) { onTouchedToColor(touched); });
        _objects.push_back(object);
    }
    if (_mode == Mode::putInPlace) {
        for (const int cell : _askedCells) {
            _objects[cell]->setImageVisible(false);
            _cards.addSlot(cellSize, math::comparison::valueOf(cell));
            _cards.addCard(createObject(cell, TouchPermission::drag, _pictures[cell], nullptr, cellSize));
        }
        // Slot q is the cell of question q. Only the picture of the question in play goes in, and each one moves on.
        _cards.rules.fits = [this](const Math_Slot* slot, const Math_Object* card) {
            return slot->getId() == questionIndex() && card->getID() == askedCell();
        };
        _cards.rules.onPlaced = [this](Math_Slot*, Math_Object*) {
            if (!_cards.isFilled()) solve(0);
        };
        // A picture that goes in fills its cell as the others do; the last one is answered at once, as the others.
        _cards.rules.takesSlotSize = true;
        _cards.rules.solveDelay = 0;
    }
    if (_mode == Mode::whereIs || _mode == Mode::whatIsThere) makeAnswers();
    if (_mode == Mode::color)
        _pad.next = [this]() -> std::optional<kit::ColorPad::Paint> {
            if (_objects[askedCell()]->isLocked()) return std::nullopt;
            return kit::ColorPad::Paint{colorOf(_pictures[questionIndex()]), _objects[askedCell()]};
        };
    // A found cell stays dimmed and black.
    _chooser.onRight = [](Math_Object* cell) {
        cell->setLocked(true);
        cell->getImage()->setOpacity(found);
        cell->setImageColor(Color{0, 0, 0});
    };

    const int count = static_cast<int>(_askedCells.size());
    flow.movesOnQuietly = kit::questionsBefore(count - 1);
    flow.endDelay = 0.75f;
    parseQuestion(true, count);
    Images places;
    Images named;
    for (int q = 0; q < count; ++q) {
        places.push_back(getTextByTextGroup(_grid.placeWords(_askedCells[q])));
        named.push_back(_mode == Mode::color ? _pictures[q] : _pictures[_askedCells[q]]);
    }
    _question->setOptionalTexts(named);
    _question->setOptionalTexts("position", kit::textsOf(places, "name_1"));
}

void Kiro_LocationInGrid::drawPictures(const Options& options, int questions) {
    if (_mode == Mode::color) {
        Images all = _data->getImages(0, options.differ.value_or("none"));
        const auto white = std::ranges::find_if(all, isWhite);
        math::requireSetup(white != all.end(), "it has no white picture to colour");
        _white = *white;
        all.erase(white);
        std::erase_if(all, [](const ImageRef& p) { return colorOf(p).empty() || isWhite(p); });
        math::requireSetup(!all.empty(), "it has no colour to paint with");
        shuffleList(all);
        // As many questions as colours, if there are fewer.
        if (std::ssize(all) > questions) all.resize(questions);
        _pictures = all;
        return;
    }
    const int count = _grid.count();
    _pictures = options.differ ? _data->getImagesFilter(std::vector<int>(count, 1), "none", *options.differ)
                               : _data->getImages(count);
    math::requireSetup(std::ssize(_pictures) == count, "it has too few pictures for the nine cells");
}

void Kiro_LocationInGrid::makeAnswers() {
    for (const int asked : _askedCells) {
        Images buttons;
        if (_mode == Mode::whereIs) {
            // The asked place, and two others.
            std::vector<int> cells;
            for (int cell = 0; cell < _grid.count(); ++cell) {
                if (cell != asked) cells.push_back(cell);
            }
            shuffleList(cells);
            cells.resize(choices - 1);
            cells.insert(cells.begin(), asked);
            for (const int cell : cells) {
                buttons.push_back(math::resource::ResHelper::mergeImages(
                    {getTextByTextGroup("in the"), getTextByTextGroup(_grid.placeWords(cell))}));
            }
        } else {
            // The picture at the place, and two of other cells that look otherwise.
            buttons.push_back(_pictures[asked]);
            Images others = _pictures;
            shuffleList(others);
            for (const ImageRef& other : others) {
                if (std::ssize(buttons) < choices &&
                    std::ranges::none_of(buttons, [&](const ImageRef& b) { return b->path == other->path; }))
                    buttons.push_back(other);
            }
            math::requireSetup(std::ssize(buttons) == choices, "too few of its pictures look different");
        }
        _answers.push_back(buttons);
    }
}

void Kiro_LocationInGrid::onTouchedToColor(Math_Object* cell) {
    // A touch before any pen, or with another colour than the one asked, is wrong, and the next is taken at once.
    if (getState() != State::playing || !_pad.readyToPaint(cell, kit::ColorPad::WithoutPen::wrongAtOnce)) return;
    const ImageRef& asked = _pictures[questionIndex()];
    if (_pad.color() != colorOf(asked)) {
        cell->onTouchObject(false);
        return countWrongAnswerAtOnce();
    }
    if (cell->getID() != askedCell()) {
        cell->onTouchObject(false);
        return onExplanation(false);
    }
    const auto twin = std::ranges::find(_pictures, _pad.color(), colorOf);
    if (twin != _pictures.end()) {
        cell->setImage(*twin);
    } else {
        cell->getImage()->setColor(getColor4B(_pad.color()));
    }
    cell->setLocked(true);
    cell->onTouchObject(true);
    solve();
}

void Kiro_LocationInGrid::fitButtons() {
    // The buttons take one width, from a fifth to a quarter of the screen's, and wider only as far as keeps every
    // caption readable, three still standing in the bar's row. The animals that carry the places shrink with their
    // buttons, and a long place ("in the bottom right corner") would be written smaller than the smallest caption. A
    // thing's name stands beside its picture on one line, or on two broken between its words ("Watermelon / slice").
    const std::vector<Math_Answer*>& buttons = _row.buttons();
    const float narrowest = 0.2f * getWidth();
    const float widest = 0.25f * getWidth();
    const float roomiest = (getWidth() - 80) / 3;
    std::function<bool(float)> readableAt;
    float width = 0;
    if (_mode == Mode::whereIs) {
        fixAnswerSize(widest, narrowest);
        width = buttons.front()->getWidth();
        readableAt = [&](float wide) {
            for (Math_Answer* button : buttons) button->setAnswerSize({wide, button->getHeight()}, false);
            return std::ranges::min(buttons | std::views::transform(&Math_Answer::getTextFontSize)) >=
                   palette::smallestTextSize - 0.01f;
        };
    } else {
        width = std::clamp(std::ranges::max(buttons | std::views::transform(&Math_Answer::getRenderSize)), narrowest,
                           widest);
        readableAt = [&](float wide) {
            bool all = true;
            for (Math_Answer* button : buttons) all = button->fitNameBesidePicture(wide) && all;
            return all;
        };
    }
    while (!readableAt(width) && width < roomiest) width = std::min(roomiest, width + 10);
}

void Kiro_LocationInGrid::onStart() {
    Rect area = kit::belowQuestion(0, 20);
    if (_mode == Mode::color) {
        std::vector<std::string> colors;
        for (const ImageRef& picture : _pictures) {
            if (std::ranges::count(colors, colorOf(picture)) == 0) colors.push_back(colorOf(picture));
        }
        area = _pad.show(colors, kit::ColorPad::Side::right);
    }
    // Over a bar the board keeps clear of the foam of its shore, which would cover the board's foot.
    if (_mode == Mode::whereIs || _mode == Mode::whatIsThere || _mode == Mode::putInPlace)
        area = kit::aboveShore(gridBarShare);
    quizBegan();
    // The board's rim around the cells, and room below the question bar.
    const Rect cells{area.origin + Vec2{cellGap, cellGap},
                     {area.size.width - 2 * cellGap, area.size.height - 3 * cellGap - 30}};
    _grid.placeInCells(Nodes(_objects), cells, cellGap);
    // Each cell in a frame as wide as the cells stand apart, the frames touching, and the board's rim around them.
    const Size frame{_objects[1]->getPosition().x - _objects[0]->getPosition().x,
                     _objects[0]->getPosition().y - _objects[3]->getPosition().y};
    _board = make<ImageView>();
    math::func::setSlicedPicture(_board, getUIPath("common/frame/square1.png"), 0.3f, 0.3f);
    _board->setFixedSize({3 * frame.width + 2 * boardRim, 3 * frame.height + 2 * boardRim});
    addScenery(_board, _objects[4]->getPosition(), 0);
    kit::fadeInAfter(_board, 0);
    for (const Math_Object* cell : _objects) {
        auto* cellFrame = make<ImageView>();
        math::func::setSlicedPicture(cellFrame, getUIPath("common/frame/square2.png"), 0.3f, 0.3f);
        cellFrame->setFixedSize(frame);
        addScenery(cellFrame, cell->getPosition(), 0);
        kit::fadeInAfter(cellFrame, 0);
    }
    _cells.showWhereTheyAre({}, 1);
    // A slot is its cell as the grid was fitted to the screen, so that slots side by side do not overlap.
    for (Math_Slot* slot : _cards.slots()) {
        const Math_Object* cell = _objects[_askedCells[slot->getId()]];
        slot->setSlotSize(cell->getContentSize());
        slot->setPosition(cell->getPosition());
    }
    if (_mode == Mode::putInPlace) {
        Nodes slots(_cards.slots());
        addAll(slots, 3);
        kit::showInTurn(slots, 0.75f);
        _cards.showInBar(gridBarShare);
    }
}

void Kiro_LocationInGrid::onStartQuestion() {
    // A right answer leads to the next question after 0.75 s, and the last one to the ending display after 0.5 s.
    flow.pause = flow.movesOnQuietly(questionIndex()) ? nextQuestionDelay : endingDisplayDelay;
    if (_mode == Mode::touch) _chooser.offer(_objects[askedCell()]);
    if (_mode == Mode::whereIs || _mode == Mode::whatIsThere) {
        const bool first = questionIndex() == 0;
        if (!first) _row.hide();
        const bool places = _mode == Mode::whereIs;
        _row.build(_answers[questionIndex()],
                   {.type = places ? math::common::AnswerType::gaf : math::common::AnswerType::text_icon,
                    .animal = places ? std::optional{math::common::AnswerGAF::medium} : std::nullopt,
                    .lowerCase = places});
        fitButtons();
        first ? _row.showInBar(gridBarShare) : _row.showOnBar(gridBarShare, 1);
        // They sink away one after another as the next ones come, and at the end.
        _row.exit.gap = kit::stagger;
    }
    Quiz::onStartQuestion();
}
