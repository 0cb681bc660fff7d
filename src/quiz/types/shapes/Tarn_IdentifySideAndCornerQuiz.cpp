#include "quiz/types/shapes/Tarn_IdentifySideAndCornerQuiz.h"

#include <limits>
#include <set>

#include "engine/Engine.h"

using namespace engine;

namespace {

constexpr Size shapeArea{400, 400};
constexpr Size labelSize{200, 100};
constexpr float barShare = 0.25f;
/// Between two places for one part, one under the other.
constexpr float stackGap = 12;

}  // namespace

Tarn_IdentifySideAndCornerQuiz::Options Tarn_IdentifySideAndCornerQuiz::Options::read(const Json& game) {
    // Every word but "2D" asks about a solid, and every word but the first ones names the last part.
    const bool flat = kit::readModeOr(game, true, "shape_type", {{"2D", true}, {"3D", false}}, false);
    Options options{.flat = flat};
    if (flat) {
        options.slots =
            game.has("2d_config")
                ? kit::readModesOr(game, "2d_config", {{"side", Part::sideOrFace}, {"corner", Part::cornerOrEdge}},
                                   Part::cornerOrEdge)
                : std::vector{Part::sideOrFace, Part::cornerOrEdge};
    } else {
        options.slots =
            game.has("3d_config")
                ? kit::readModesOr(game, "3d_config",
                                   {{"face", Part::sideOrFace}, {"edge", Part::cornerOrEdge}, {"vertex", Part::vertex}},
                                   Part::vertex)
                : std::vector{Part::sideOrFace, Part::cornerOrEdge, Part::vertex};
    }
    std::ranges::sort(options.slots);
    return options;
}

void Tarn_IdentifySideAndCornerQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions()["game"]);
    _slotParts = options.slots;

    const ImageRef picture = _data->getImage();
    const math::KQTrace trace = math::KQTrace::create(picture->tracing);
    for (const Part part : std::set(_slotParts.begin(), _slotParts.end())) {
        const int order = static_cast<int>(part) + 1;
        math::requireSetup(trace.getPoint(order).order == order,
                           "its picture's trace marks no point " + std::to_string(order) + " for a part to name");
    }
    _points = trace.points;

    _shape = createObject(0, TouchPermission::none, picture, nullptr, shapeArea);
    _shapeSize = _shape->fixObjectSize("height");

    _labels.rules.key = math::comparison::Key::name;
    _labels.rules.endless = true;
    const std::vector<std::string_view> words = options.flat ? std::vector<std::string_view>{"side", "corner"}
                                                             : std::vector<std::string_view>{"face", "edge", "vertex"};
    for (std::size_t j = 0; j < words.size(); ++j) {
        Math_Object* label = createObject(static_cast<int>(j), TouchPermission::drag, getTextByTextGroup(words[j]),
                                          objectBG(), labelSize, false);
        label->setValueTextByKey("name_1");
        label->lowerText();
        label->fitValueTextSize();
        _labels.addCard(label);
    }
    _labels.shuffleCards();
    for (const Part part : _slotParts) {
        _labels.addSlot(labelSize, {.name = std::string(words[static_cast<std::size_t>(part)])});
    }
    askAbout(Images{picture});
}

void Tarn_IdentifySideAndCornerQuiz::fitBelowQuestion() {
    // The shape stands at 0.625 of the height, with a place beside each mark that a slot names. Where these would
    // reach the question bar they stand lower, down to the foam of the bar of words, and where the room between the two
    // bars is lower than they reach, the shape shrinks until they fill it.
    const float bottom = kit::aboveShore(barShare).minY();
    const float top = kit::questionFoot();
    // How far each reaches above and below the shape's middle: a share of the shape's height, and points beyond it.
    struct Reach {
        float share;
        float beyond;
    };
    std::vector<Reach> ups{{0.5f, 0}}, downs{{0.5f, 0}};
    const float half = 0.5f * labelSize.height;
    for (auto part = _slotParts.begin(); part != _slotParts.end(); ++part) {
        const float share = markAt(*part, {0, 0}).y / _shapeSize.height;
        // A second place of the part stands one place further along its stack.
        const float stacked = stackDirection(*part) * static_cast<float>(std::count(_slotParts.begin(), part, *part)) *
                              (labelSize.height + stackGap);
        ups.push_back({share, half + stacked});
        downs.push_back({-share, half - stacked});
    }
    float height = _shapeSize.height;
    for (const Reach& up : ups) {
        for (const Reach& down : downs) {
            const float share = up.share + down.share;
            if (share > 0) height = std::min(height, (top - bottom - up.beyond - down.beyond) / share);
        }
    }
    if (height < _shapeSize.height) {
        _shape->setObjectSize(_shapeSize * (height / _shapeSize.height));
        _shapeSize = _shape->fixObjectSize("height");
    }
    const auto reach = [&](const std::vector<Reach>& reaches) {
        float most = 0;
        for (const Reach& each : reaches) most = std::max(most, each.share * _shapeSize.height + each.beyond);
        return most;
    };
    _center = {0.5f * getWidth(), keptWithin(0.625f * getHeight(), bottom + reach(downs), top - reach(ups))};
}

Vec2 Tarn_IdentifySideAndCornerQuiz::markAt(Part part, Vec2 center) const {
    const int order = static_cast<int>(part) + 1;
    const auto point = std::ranges::find(_points, order, &math::KQPoint::order);
    return math::KQTrace::getLocation(*point, center, _shapeSize);
}

float Tarn_IdentifySideAndCornerQuiz::stackDirection(Part part) const {
    // Further places for the part go away from the nearest other mark on that side, lest they seem to name it, or
    // else towards the middle of the shape's height, away from the question and the words.
    const int order = static_cast<int>(part) + 1;
    const Vec2 at = markAt(part, {0, 0});
    float away = at.y < 0 ? 1.f : -1.f;
    float nearest = std::numeric_limits<float>::max();
    for (const math::KQPoint& other : _points) {
        const Vec2 mark = math::KQTrace::getLocation(other, {0, 0}, _shapeSize);
        if (other.order == order || (mark.x < 0) != (at.x < 0)) continue;
        if (std::abs(mark.y - at.y) < nearest) {
            nearest = std::abs(mark.y - at.y);
            away = mark.y > at.y ? -1.f : 1.f;
        }
    }
    return away;
}

Vec2 Tarn_IdentifySideAndCornerQuiz::slotLocation(Part part, int below) const {
    const Vec2 center = _center;
    const Vec2 at = markAt(part, center);
    const float aside = 0.5f * labelSize.width;
    const float away = stackDirection(part);
    const float step = away * (labelSize.height + stackGap);
    // The shape is fitted so that the whole stack keeps between the question and the words.
    return {at.x < center.x ? at.x - aside : at.x + aside, at.y + static_cast<float>(below) * step};
}

void Tarn_IdentifySideAndCornerQuiz::onStart() {
    quizBegan();
    _labels.showInBar(barShare);
    fitBelowQuestion();
    const std::vector<Math_Slot*>& slots = _labels.slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto earlier =
            std::count(_slotParts.begin(), _slotParts.begin() + static_cast<std::ptrdiff_t>(i), _slotParts[i]);
        slots[i]->setPosition(slotLocation(_slotParts[i], static_cast<int>(earlier)));
    }
    Nodes places;
    for (Math_Slot* slot : slots) places.push_back(slot);
    addAll(places, 3);
    for (Math_Slot* slot : slots) slot->onShow(0.5f);
    _shape->setPosition(_center);
    addChildNode(_shape, 1);
    _shape->onShow(0);
}

void Tarn_IdentifySideAndCornerQuiz::onComplete() {
    _shape->onHide(0.5f);
    Quiz::onComplete();
}
