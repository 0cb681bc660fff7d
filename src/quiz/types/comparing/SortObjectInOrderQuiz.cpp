#include "quiz/types/comparing/SortObjectInOrderQuiz.h"

#include "core/kqhelper/String.h"
#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "quiz/content/widgets/BlockText.h"
#include "quiz/framework/Math_Question.h"
#include "quiz/kit/Comparing.h"
#include "quiz/kit/Things.h"

using namespace engine;
using math::comparison::Key;

namespace {

/// A drop counts on a place that is widened by so many points.
constexpr float dropMargin = 50;
constexpr float labelFont = 36;

}  // namespace

SortObjectInOrderQuiz::Options SortObjectInOrderQuiz::Options::read(const Json& options) {
    const Json game = options["game"];
    Options read;
    read.keyName = kit::readText(game, "height", "compare_key");
    read.key = kit::readKey(options, "height", {"game", "compare_key"});
    // Any other word draws the order.
    read.order = kit::readModeOr(options, Order::drawn, {"game", "order"},
                                 {{"asc", Order::ascending}, {"dec", Order::descending}, {"random", Order::drawn}},
                                 Order::drawn);
    read.counts = kit::readRange(options, {}, {"object", "number"}, {2, 8});
    read.look = kit::ThingLook::read(options, true);
    read.look.onFloor = true;
    read.same = kit::readPictureKey(options, "none", {"icon", "same"});
    return read;
}

void SortObjectInOrderQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions());
    _moves.rules = {
        .onDrop = [this](Math_Object* object, Math_Group*, Math_Group*, Vec2 point) { onDrop(object, point); },
        .nextMove = [this] { return nextMove(); }};
    // The labels of the two ends.
    flow.sceneryFade = {.seconds = 0.5f};
    flow.selfPlay = Flow::Pace{3, 2};
    _ascending = _options.order == Order::ascending || (_options.order == Order::drawn && randomInt(0, 1) == 0);
    const int count = _options.counts.draw();
    // Each size must be drawn apart from the others, or the child could not see the order.
    math::requireSetup(_options.key != Key::size || count <= kit::mostSizedKinds,
                       "it has more things than sizes to draw");
    Images pictures;
    kit::Numbers levels(count, 0);
    if (_options.key == Key::size) {
        pictures.assign(count, _data->getImage());
        levels = kit::countFrom(0, 1, count);
        shuffleList(levels);
    } else {
        pictures = _data->getImages(0, _options.same);
        math::requireSetup(std::ssize(pictures) >= count, "it has fewer pictures than things to order");
        shuffleList(pictures);
        pictures.resize(count);
        if (kit::isDrawnAsSize(_options.key)) levels = kit::sizeLevelsBy(pictures, _options.keyName);
        math::requireSetup(std::ranges::max(levels) <= kit::largestSizeLevel, "it has more weights than sizes to draw");
    }
    _key = kit::drawnKey(_options.key);
    createObjects(pictures, levels);

    // Each place wants the thing that stands there in order; things that are alike may take each other's places.
    Objects sorted = _objects;
    std::ranges::stable_sort(sorted, [this](const Math_Object* a, const Math_Object* b) {
        return _ascending ? a->compare(b, _key) < 0 : a->compare(b, _key) > 0;
    });
    math::requireSetup(!sorted.front()->isEqual(sorted.back(), _key), "all its things are alike, so there is no order");
    for (int place = 0; place < count; ++place) {
        Math_Slot* slot = createSlot(place, _placeSize, sorted[place]->getComparisonValue());
        slot->setSlotBGVisible(false);
        _slots.push_back(slot);
    }
    askAbout(pictures);
    _question->setKeywordValue(kit::keywordOf(_ascending, {true, false}));  // "[from the smallest|from the biggest]"
}

void SortObjectInOrderQuiz::createObjects(const Images& pictures, const kit::Numbers& levels) {
    for (int i = 0; i < std::ssize(pictures); ++i) {
        Math_Object* object =
            kit::createThing(i, TouchPermission::drag, pictures[i], _options.look, levels[i], fontIndex());
        if (_options.look.fit == kit::Fit::width) object->setMoveDirection(math::common::MoveDirection::horizontal);
        if (_options.look.fit == kit::Fit::height) object->setMoveDirection(math::common::MoveDirection::vertical);
        _moves.take(object);
        _objects.push_back(object);
        _dragers.push_back(object);
    }
    _placeSize = kit::largestSize(_objects, _options.look.size);
}

void SortObjectInOrderQuiz::onStart() {
    quizBegan();
    arrange();
    const Nodes places(_slots);
    _options.look.fit == kit::Fit::height ? kit::layOutInColumn(places, kit::belowQuestion(0.05f, 100))
                                          : kit::layOutInLine(places, kit::belowQuestion(0.1f, 40));
    fitToPlaces();
    for (Math_Slot* place : _slots) {
        addChildNode(place, 1);
        place->onShow(0, kit::ObjectShowType::fade);
    }
    for (int place = 0; place < std::ssize(_order); ++place) {
        _order[place]->setPosition(placeFor(_order[place], _slots[place]));
    }
    _things.showWhereTheyAre(
        {.type = _options.look.fit == kit::Fit::height ? kit::ObjectShowType::right : kit::ObjectShowType::top}, 2);
}

void SortObjectInOrderQuiz::fitToPlaces() {
    // The places shrink to one size where they do not fit as they are; the things are drawn smaller with them.
    const float scale = _slots.front()->getContentSize().width / _placeSize.width;
    if (scale >= 1) return;
    _placeSize = _placeSize * scale;
    for (Math_Object* thing : _objects) {
        thing->setObjectSize(thing->getContentSize() * scale, _options.look.onFloor);
        kit::fitTo(thing, _options.look.fit);
    }
}

void SortObjectInOrderQuiz::arrange() {
    // Never in order already: when the shuffle leaves it so, the first thing changes places with one unlike it.
    _order = _objects;
    shuffleList(_order);
    if (!isInOrder()) return;
    const auto unlike =
        std::ranges::find_if(_order, [&](const Math_Object* o) { return !o->isEqual(_order[0], _key); });
    std::iter_swap(_order.begin(), unlike);
}

Vec2 SortObjectInOrderQuiz::placeFor(const Math_Object* object, const Math_Slot* place) const {
    // Things in a row stand on one floor, and things in a column start from one edge, so that they can be compared.
    const Vec2 middle = place->getPosition();
    switch (_options.look.fit) {
        case kit::Fit::height: return {middle.x - (_placeSize.width - object->getWidth()) / 2, middle.y};
        case kit::Fit::width:
        case kit::Fit::none: return {middle.x, middle.y - (_placeSize.height - object->getHeight()) / 2};
    }
    return middle;
}

bool SortObjectInOrderQuiz::isInOrder() const {
    for (int place = 0; place < std::ssize(_order); ++place) {
        if (!_slots[place]->isCorrect(_order[place], _key)) return false;
    }
    return true;
}

void SortObjectInOrderQuiz::onDrop(Math_Object* object, Vec2 point) {
    const int from = static_cast<int>(std::ranges::find(_order, object) - _order.begin());
    for (int to = 0; to < std::ssize(_slots); ++to) {
        if (!_slots[to]->isPointInnerSlot(point, dropMargin) || getState() != State::playing) continue;
        if (to != from) return swap(from, to);
        // Put back where it stood, it has not been moved on: one more try towards the hint.
        guide()->increamentIncorrect(!isSpeaking());
    }
    disableControlQuiz(0.25f);
    _moves.sendBack(object);
}

void SortObjectInOrderQuiz::swap(int from, int to) {
    guide()->resetIncorrectCount();
    Math_Object* dropped = _order[from];
    Math_Object* other = _order[to];
    std::swap(_order[from], _order[to]);
    dropped->dropInto(_contentLayer, placeFor(dropped, _slots[to]), 0.1f);
    other->stopAllActions();
    other->run(moveTo(0.25f, placeFor(other, _slots[from])));
    other->onDropObject(0.25f);
    // The question goes on being said while the child sorts, and stops once all stand in order.
    if (isInOrder()) {
        interruptQuestion();
        return solve();
    }
    disableControlQuiz(0.25f);
}

void SortObjectInOrderQuiz::onStartQuestion() {
    Quiz::onStartQuestion();
    if (!std::exchange(_labelled, true)) addEndLabels();
}

void SortObjectInOrderQuiz::addEndLabels() {
    // The question's words for the two ends: the first for the small end, the second for the large one.
    const std::string small = kqhelper::string::toLower(_question->getKeywordByIndex(0));
    const std::string large = kqhelper::string::toLower(_question->getKeywordByIndex(1));
    const std::pair<std::string, Math_Slot*> ends[]{{_ascending ? small : large, _slots.front()},
                                                    {_ascending ? large : small, _slots.back()}};
    for (const auto& [word, place] : ends) {
        Label* label = math::text::makeCaption(labelFont, word);
        label->setTextColor(getColor4B("red"));
        label->setOutline(colors::white, 3);
        const Vec2 at = place->getPosition();
        const bool column = _options.look.fit == kit::Fit::height;
        addScenery(label,
                   column ? Vec2{at.x - (_placeSize.width + label->getContentSize().width) / 2 - 20, at.y}
                          : Vec2{at.x, at.y - _placeSize.height / 2 - 20},
                   1);
        kit::fadeInAfter(label, 0, 0.5f);
    }
}

std::pair<int, int> SortObjectInOrderQuiz::nextSwap() const {
    for (int place = 0; place < std::ssize(_order); ++place) {
        if (_slots[place]->isCorrect(_order[place], _key)) continue;
        for (int from = place + 1; from < std::ssize(_order); ++from) {
            if (_slots[place]->isCorrect(_order[from], _key)) return {from, place};
        }
    }
    return {-1, -1};
}

kit::GroupMoves::Move SortObjectInOrderQuiz::nextMove() const {
    const auto [from, to] = nextSwap();
    if (from < 0 || getState() != State::playing) return {};
    // Along the row, or up and down the column, onto the place.
    const Vec2 start = _order[from]->getGuidePoint();
    const Vec2 place = _slots[to]->getWorldPosition();
    const bool column = _options.look.fit == kit::Fit::height;
    return {.object = _order[from], .at = column ? Vec2{start.x, place.y} : Vec2{place.x, start.y}};
}
