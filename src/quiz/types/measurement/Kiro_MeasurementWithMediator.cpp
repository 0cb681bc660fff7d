#include "quiz/types/measurement/Kiro_MeasurementWithMediator.h"

#include <map>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/kit/Staging.h"

using namespace engine;

namespace {

constexpr Size mediatorCardSize{140, 140};
constexpr Size slotSize{110, 110};
/// The base line stands this far above (or right of) the slots.
constexpr float mediatorBaseOffset = 110;
constexpr int cardCount = 4;
/// A slot and its card shrink to fit between the things, down to this side.
constexpr float smallestSlot = 70;
/// What the ruler keeps clear of the window's edge.
constexpr float edgeRoom = 15;
/// What a thing keeps clear of its neighbours and of the towers beside it.
constexpr float thingGap = 5;

/// The most things that stand apart with their slots at 1024x768. A tower of cubes stands 100 points beside its thing,
/// so that with cubes no more than four stand clear of the next one's tower; with a ruler, the slots shrink to fit.
int mostThings(bool vertical, bool cubes) {
    if (cubes) return 4;
    return vertical ? 7 : 6;
}

int lengthOf(const math::ImageRef& item) {
    return item->getComparisonValue("number");
}

}  // namespace

Kiro_MeasurementWithMediator::Options Kiro_MeasurementWithMediator::Options::read(const Json& game) {
    return {
        // Any other word lays the things down.
        .vertical = kit::readModeOr(game, true, "option", {{"height", true}, {"width", false}}, false),
        .things = kit::readRange(game, {0, 0}, "number", {1, 7}),
        // Any other word measures with a ruler.
        .cubes = kit::readModeOr(game, true, "ruler_type", {{"cube", true}, {"ruler", false}}, false),
    };
}

math::Images Kiro_MeasurementWithMediator::chooseItems(int count) {
    Images items = _data->getImages(0, "pair");
    math::requireSetup(!items.empty() && std::ranges::all_of(items, [](const ImageRef& i) { return lengthOf(i) >= 1; }),
                       "its things have no length");
    if (count >= static_cast<int>(items.size())) return items;
    // Different lengths first: one thing of each length, and then the others.
    std::map<int, Images> byLength;
    for (const ImageRef& item : items) byLength[lengthOf(item)].push_back(item);
    std::vector<Images> groups;
    for (auto& [length, group] : byLength) groups.push_back(std::move(group));
    shuffleList(groups);
    Images chosen;
    Images rest;
    for (Images& group : groups) {
        shuffleList(group);
        chosen.push_back(group.front());
        rest.insert(rest.end(), group.begin() + 1, group.end());
    }
    shuffleList(rest);
    chosen.insert(chosen.end(), rest.begin(), rest.end());
    chosen.resize(count);
    return chosen;
}

void Kiro_MeasurementWithMediator::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    flow.sceneryFade = {.seconds = 0.35f};
    const Options options = Options::read(readOptions()["game"]);
    _vertical = options.vertical;
    _cubes = options.cubes;

    const int most = mostThings(_vertical, _cubes);
    math::requireSetup(
        options.things.maximum <= most,
        fmt::format("number: more than {} things to measure {} do not stand apart with their slots", most,
                    _cubes      ? "with cubes"
                    : _vertical ? "standing"
                                : "lying"));
    Images items = chooseItems(options.things.draw());
    shuffleList(items);
    askAbout(items);
    const int longest = lengthOf(*std::ranges::max_element(items, {}, lengthOf));
    const Size visible = visibleSize();
    // The longest thing, its tower or the ruler, from the base line up to the question bar, or to the bar of cards.
    const int units = _cubes ? longest : kit::upToFive(longest);
    const float room = _vertical ? kit::questionFoot() - (visible.height * 0.15f + mediatorBaseOffset)
                                 : kit::roomAcross(0.8f, mediatorBaseOffset);
    _unit = kit::unitWithin(_cubes ? kit::cubeUnit(longest) : kit::rulerUnit(longest), units, room);
    _tools.setUp(_vertical, _unit, (_vertical ? visible.height : visible.width) * 0.15f + mediatorBaseOffset);

    // The slots stand as far apart as the things: along the free width, or down the room below the question.
    const float free = (1 - kit::CardsAndSlots::rightBarRatio()) * visible.width;
    const float spacing = (_vertical ? free - 100 : 0.8f * visible.height - 50) / static_cast<float>(items.size());
    const float side = std::clamp(spacing - 20, smallestSlot, slotSize.width);
    kit::Numbers lengths;
    for (const ImageRef& item : items) {
        const int length = lengthOf(item);
        _objects.push_back(_tools.makeThing(item, static_cast<int>(_objects.size())));
        _cards.addNumberSlot({side, side}, length);
        lengths.push_back(length);
    }
    fitAcross();
    if (!_cubes) _tools.addRuler({.cells = kit::upToFive(longest)});
    // A card for each thing, equal lengths giving equal cards, and others up to the ruler's end or the longest.
    const int end = _cubes ? longest : kit::upToFive(longest);
    _cards.addNumberCards(
        kit::withWrongAnswers(lengths, kit::numbersIn({1, end}), std::max(cardCount, static_cast<int>(lengths.size()))),
        mediatorCardSize);
    _cards.rules.takesSlotSize = true;
    _cards.rules.onPlaced = [this](Math_Slot* slot, Math_Object*) { placed(slot); };
    requireOneQuestion();
}

void Kiro_MeasurementWithMediator::fitAcross() {
    // A thing is as thick across its length as its picture makes it there: a picture drawn lying, stood up, or one
    // drawn standing, laid flat, would reach over its neighbours and off the window. Standing things share the free
    // width of the narrowest window (4:3), so that no window refuses what another plays; lying ones the room below
    // the question. A thing keeps clear of its tower of cubes on one side and of the next thing's on the other.
    const float n = static_cast<float>(_objects.size());
    float room = 0;
    if (_vertical) {
        const float narrowest = narrowestStage.width;
        room = ((1 - kit::CardsAndSlots::rightBarRatio(narrowest)) * narrowest - 100) / n;
    } else {
        room = (kit::questionFoot() - 50) / n;
    }
    const auto across = [this](const Math_Object* thing) { return _vertical ? thing->getWidth() : thing->getHeight(); };
    const float thickest = across(*std::ranges::max_element(_objects, {}, across));
    const float beside = std::min(kit::towerOffset, room - kit::towerOffset) - thingGap;
    const float scale = _cubes ? 2 * beside / (thickest + _unit) : (room - 2 * thingGap) / thickest;
    _unit = _tools.shrinkTo(_unit * scale,
                            _vertical ? R"(option: its things, standing ("height"), are too wide in their pictures to )"
                                        "stand side by side with units a child can see"
                                      : R"(option: its things, lying ("width"), are too thick in their pictures to )"
                                        "lie one above another with units a child can see");
}

void Kiro_MeasurementWithMediator::placed(Math_Slot* slot) {
    const int object = slot->getId();
    if (_cubes) {
        // The tower of the slot's own thing fills up, and the ending waits for it.
        const float seconds = std::max(0.2f, _tools.fillTower(object));
        disableControlQuiz(seconds);
        _cards.rules.solveDelay = seconds + 0.5f;
        return;
    }
    // The ruler comes to the thing whose length was placed, unless it lies beside it already.
    Math_Object* ruler = _tools.rulers().front();
    const Vec2 target = _tools.rulerBeside(*ruler, *_objects[object]);
    if (target.distanceTo(ruler->getPosition()) > 1.5f * slotSize.width) ruler->run(moveTo(0.2f, target));
    _cards.rules.solveDelay = 0.5f;
}

void Kiro_MeasurementWithMediator::onGuideStarted() {
    if (withholdsHint()) return;
    if (_tools.measured() >= static_cast<int>(_objects.size())) return Quiz::onGuideStarted();
    if (_cubes) return _tools.hint();
    const Math_Object* ruler = _tools.rulers().front();
    const Vec2 from = ruler->getGuidePoint();
    std::vector<Vec2> path{from};
    for (const Math_Object* thing : _objects) {
        const Vec2 at = thing->getGuidePoint();
        path.push_back(_vertical ? Vec2{at.x, from.y} : Vec2{from.x, at.y});
    }
    guide()->guideBySwipe(path);
}

void Kiro_MeasurementWithMediator::onStart() {
    quizBegan(0.5f, true, 0);
    _cards.showInRightBar();
    const Size visible = visibleSize();
    const float free = (1 - kit::CardsAndSlots::rightBarRatio()) * visible.width;
    const float n = static_cast<float>(_objects.size());
    const std::vector<Math_Slot*>& slots = _cards.slots();
    if (_vertical) {
        const float baseLine = visible.height * 0.15f + mediatorBaseOffset;
        const float step = (free - 100) / (2 * n);
        // A tower of cubes stands 100 points left of its thing, and the ruler, laid beside a thing, left of it: the row
        // goes 50 points right, or 100 with cubes, and further where the ruler beside the first thing would still
        // reach past the edge of the screen.
        const float widest = std::ranges::max(_objects, {}, &Math_Object::getWidth)->getWidth();
        const float rulerReach = 0.5f * widest + kit::MeasuringTools::rulerGap + _unit + edgeRoom;
        const float start = _cubes ? 100 : std::max(50.f, rulerReach - step);
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            const float x = (2 * static_cast<float>(i) + 1) * step + start;
            slots[i]->setPosition({x, visible.height * 0.15f});
            _objects[i]->setPosition({x, baseLine + _objects[i]->getHeight() / 2});
        }
        _tools.addBaseLine(free * 0.5f + 50, 0.8f * free);
    } else {
        const float baseLine = visible.width * 0.15f + mediatorBaseOffset;
        // The things keep below the question.
        const float step = (kit::questionFoot() - 50) / (2 * n);
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            const float y = (2 * static_cast<float>(i) + 1) * step + 50;
            slots[i]->setPosition({visible.width * 0.15f, y});
            _objects[i]->setPosition({baseLine + _objects[i]->getWidth() / 2, y});
        }
        _tools.addBaseLine(0.5f * visible.height, 0.75f * visible.height);
    }
    for (Math_Object* thing : _objects) addChildNode(thing, 1);
    for (Math_Slot* slot : slots) addChildNode(slot, 1);
    kit::showInTurn(Nodes(_objects), 0.5f, kit::ObjectShowType::scale);
    kit::showInTurn(Nodes(slots), 0.5f, kit::ObjectShowType::scale);
    if (!_cubes) {
        const float across = 0.1f * (_vertical ? visible.width : visible.height);
        const float bandEnd =
            _vertical ? (0.9f - kit::CardsAndSlots::rightBarRatio()) * visible.width : 0.9f * visible.height;
        return _tools.showRulers(across, {across, bandEnd});
    }
    _tools.buildTowers();
}
