#include "quiz/types/comparing/MoveCorrectObjectToBoxQuiz.h"

#include "engine/Engine.h"
#include "quiz/kit/Comparing.h"
#include "quiz/kit/Things.h"

using namespace engine;
using math::comparison::Key;

namespace {

/// The box is so much larger than the largest thing, and at least so large.
constexpr float boxMargin = 80;
constexpr float smallestBox = 200;
/// Between the question bar and a box below it.
constexpr float barGap = 30;
/// Between the things of a column or a row, and the box at its head.
constexpr float columnGap = 20;

/// The box holds the largest thing with a margin around it.
Size boxAround(Size largest) {
    return {std::max(largest.width + boxMargin, smallestBox), std::max(largest.height + boxMargin, smallestBox)};
}

}  // namespace

MoveCorrectObjectToBoxQuiz::Options MoveCorrectObjectToBoxQuiz::Options::read(const Json& options) {
    const Json game = options["game"];
    Options read;
    read.keyName = kit::readText(game, "id", "compare_key");
    read.key = kit::keyCalled(read.keyName, {"game", "compare_key"});
    // Any other word asks for one like the first.
    read.requests = kit::readModesOr(game, "request",
                                     {{"small", Request::small},
                                      {"big", Request::big},
                                      {"compare", Request::likeFirst},
                                      {"different", Request::different}},
                                     Request::first);
    read.kinds = kit::readRange(options, {2, 2}, {"object", "kind"}, {2, 8});
    read.most = kit::readInt(options, 2, {"object", "number", "maximum"}, kit::oneOrMore);
    read.numbers = kit::readRange(options, {1, 1}, {"game", "number"});
    read.look = kit::ThingLook::read(options, true);
    read.boxAbove = kit::readMode(options, true, {"object", "display"}, {{"vertical", true}, {"horizontal", false}});
    read.sets = kit::SetKeys::read(options);
    return read;
}

void MoveCorrectObjectToBoxQuiz::drawRequest() {
    _requestWord = randomInt(0, static_cast<int>(_options.requests.size()) - 1);
    _request = _options.requests[_requestWord];
    _kinds = _request == Request::different ? 2 : randomInt(_options.kinds.minimum, _options.kinds.maximum);
    math::requireSetup(_options.key != Key::size || _kinds <= kit::mostSizedKinds,
                       "it has more kinds than sizes to draw");
    // The odd one out stands out from two or more others; kinds of more than the things' maximum have one thing each.
    const bool different = _request == Request::different;
    const int fewest = different ? 3 : _kinds;
    math::requireSetup(!different || _options.most >= fewest, "it has too few things for an odd one out");
    _count = randomInt(fewest, std::max(fewest, _options.most));
}

void MoveCorrectObjectToBoxQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions());
    drawRequest();
    kit::Numbers counts =
        _request == Request::different ? kit::Numbers{_count - 1, 1} : kit::splitEvenly(_count, _kinds);
    if (_request != Request::different) shuffleList(counts);
    const Images pictures = drawPictures(counts);
    createObjects(pictures, levelsFor(pictures, counts));

    // Under weight and hold the things are drawn larger as they are heavier, and are judged as they are drawn.
    const Key key = kit::drawnKey(_options.key);
    const Math_Object* wanted = asked();
    math::requireSetup(std::ranges::any_of(_objects, [&](const Math_Object* o) { return !o->isEqual(wanted, key); }),
                       "all its things are alike, so none can be asked for");
    _box.rules.fits = [wanted, key](const Math_Slot*, const Math_Object* card) { return card->isEqual(wanted, key); };
    _box.rules.slotsLeave = kit::Motion{.type = kit::ObjectShowType::scale};
    for (Math_Object* object : _objects) _box.addCard(object);
    _box.addSlot(boxAround(kit::largestSize(_objects)), {});

    askAbout(pictures);
    // One text for each kind, in the order of the kinds: its number in digits, and its name.
    Images kinds;
    std::size_t first = 0;
    for (const int count : counts) {
        if (count > 0 && first < pictures.size()) kinds.push_back(pictures[first]);
        first += static_cast<std::size_t>(count);
    }
    std::vector<math::resource::Text> numbers = kit::textsOf(kinds, "name_1");
    for (std::size_t kind = 0; kind < numbers.size(); ++kind)
        numbers[kind].text = std::to_string(kinds[kind]->getComparisonValue("number"));
    _question->setOptionalTexts("number", numbers);
    _question->setOptionalTexts("number_text", kit::textsOf(kinds, "name_n"));
    _question->setKeywordValue(_requestWord);
    flow.selfPlay = Flow::Pace{3, 2};
}

math::Images MoveCorrectObjectToBoxQuiz::drawPictures(const kit::Numbers& counts) {
    if (_options.key != Key::number) return _options.sets.draw(*_data, counts);
    // Each kind is a number of its own.
    math::requireSetup(_options.numbers.maximum - _options.numbers.minimum + 1 >= _kinds,
                       "its range has fewer numbers than it has kinds");
    return kit::perThing(kit::numberItems(drawNumbers(_options.numbers, _kinds)), counts);
}

kit::Numbers MoveCorrectObjectToBoxQuiz::levelsFor(const Images& pictures, const kit::Numbers& counts) {
    if (_options.key == Key::weight || _options.key == Key::hold) return kit::sizeLevelsBy(pictures, _options.keyName);
    // By kind: sizes that rise or fall, two kinds at levels far apart; the odd one out in the other size.
    kit::Numbers byKind;
    const bool rising = randomInt(0, 1) == 0;
    const int kinds = static_cast<int>(counts.size());
    const int spread = kinds == 2 ? 2 : 1;
    for (int kind = 0; kind < kinds; ++kind) {
        byKind.push_back(_options.key != Key::size        ? 0
                         : _request == Request::different ? kind * spread
                         : rising                         ? kind * spread
                                                          : (kinds - 1 - kind) * spread);
    }
    return kit::perThing(byKind, counts);
}

void MoveCorrectObjectToBoxQuiz::createObjects(const Images& pictures, const kit::Numbers& levels) {
    for (int i = 0; i < std::ssize(pictures); ++i) {
        _objects.push_back(
            kit::createThing(i, TouchPermission::drag, pictures[i], _options.look, levels[i], fontIndex()));
    }
}

Math_Object* MoveCorrectObjectToBoxQuiz::asked() const {
    const Key key = kit::drawnKey(_options.key);
    const auto order = [key](const Math_Object* a, const Math_Object* b) { return a->compare(b, key) < 0; };
    switch (_request) {
        case Request::small: return *std::ranges::min_element(_objects, order);
        case Request::big: return *std::ranges::max_element(_objects, order);
        case Request::different: return _objects.back();
        case Request::likeFirst:
        case Request::first: return _objects.front();
    }
    return _objects.front();
}

void MoveCorrectObjectToBoxQuiz::onStart() {
    quizBegan();
    shuffleList(_objects);
    Math_Slot* box = _box.slots().front();
    const Rect below = kit::belowQuestion(0.02f, 20);
    addChildNode(box, 1);
    box->onShow(0.1f * static_cast<float>(_objects.size()));
    if (_options.look.fit == kit::Fit::height && layOutInColumn(below)) {
        return _things.showWhereTheyAre({.type = kit::ObjectShowType::bottom, .gap = kit::stagger});
    }
    if (_options.look.fit == kit::Fit::width && layOutInRow(below)) {
        return _things.showWhereTheyAre({.type = kit::ObjectShowType::right, .gap = kit::stagger});
    }
    fitAcross(below);
    const Size boxSize = box->getContentSize();
    Rect things = below;
    if (_options.boxAbove) {
        box->setPosition({below.center().x, below.maxY() - boxSize.height / 2 - barGap});
        things.size.height -= boxSize.height + barGap + 20;
    } else {
        // At the left, 100 points in, half way up; the things beside it, 100 points on.
        box->setPosition({boxSize.width / 2 + 100, std::min(0.5f * getHeight(), below.maxY() - boxSize.height / 2)});
        things.origin.x = boxSize.width + 200;
        things.size.width = getWidth() - boxSize.width - 250;
    }
    _things.show(things, {.gap = kit::stagger});
}

void MoveCorrectObjectToBoxQuiz::fitAcross(const Rect& below) {
    // The box is as wide as the widest thing and a margin. Under it, the box and the widest thing fit across; beside
    // it, the box, the widest thing and the room around them (as onStart lays them) do. Wider things are drawn
    // smaller to one scale, and the box with them.
    const float widest = kit::largestSize(_objects).width;
    const float across = _options.boxAbove ? below.size.width - boxMargin : (getWidth() - 250 - boxMargin) / 2;
    if (widest <= across) return;
    const float scale = across / widest;
    for (Math_Object* thing : _objects) {
        thing->setObjectSize(thing->getContentSize() * scale);
        kit::fitTo(thing, _options.look.fit);
    }
    _box.slots().front()->setSlotSize(boxAround(kit::largestSize(_objects)));
}

bool MoveCorrectObjectToBoxQuiz::layOutInColumn(const Rect& below) {
    // Things that keep their height and differ in width, such as pencils, lie one under another from one left edge,
    // so that their lengths are seen against each other; the box stands at the head of the column.
    Math_Slot* box = _box.slots().front();
    const Size boxSize = box->getContentSize();
    const Size largest = kit::largestSize(_objects);
    float height = boxSize.height;
    for (const Math_Object* thing : _objects) height += columnGap + thing->getContentSize().height;
    if (height > below.size.height) return false;
    const float left = 0.5f * (getWidth() - largest.width - 60);
    float top = below.center().y + 0.5f * height;
    // The box stands a little above its place in the column, and never under the question.
    const float boxY = std::min(top - 0.5f * boxSize.height + 60, below.maxY() - 0.5f * boxSize.height);
    box->setPosition({0.5f * getWidth(), boxY});
    top -= boxSize.height;
    for (Math_Object* thing : _objects) {
        const Size size = thing->getContentSize();
        top -= columnGap;
        thing->setPosition({left + 0.5f * size.width, top - 0.5f * size.height});
        top -= size.height;
    }
    return true;
}

bool MoveCorrectObjectToBoxQuiz::layOutInRow(const Rect& below) {
    // Things that keep their width and differ in height, such as towers, stand side by side on one floor, so that
    // their heights are seen against each other; the box stands at the head of the row.
    Math_Slot* box = _box.slots().front();
    const Size boxSize = box->getContentSize();
    const Size largest = kit::largestSize(_objects);
    const float from = below.minX() + 150;
    const float to = below.maxX() - 50;
    float width = boxSize.width;
    for (const Math_Object* thing : _objects) width += columnGap + thing->getContentSize().width;
    if (width > to - from || largest.height > below.size.height) return false;
    float x = 0.5f * (from + to - width);
    box->setPosition(
        {std::max(x + 0.5f * boxSize.width - 100, below.minX() + 0.5f * boxSize.width + 20), below.center().y});
    x += boxSize.width;
    const float floor = below.center().y - 0.5f * largest.height;
    for (Math_Object* thing : _objects) {
        const Size size = thing->getContentSize();
        x += columnGap;
        thing->setPosition({x + 0.5f * size.width, floor + 0.5f * size.height});
        x += size.width;
    }
    return true;
}
