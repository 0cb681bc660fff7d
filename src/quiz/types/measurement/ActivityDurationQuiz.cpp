#include "quiz/types/measurement/ActivityDurationQuiz.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/draw/Label.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/widgets/BlockText.h"
#include "quiz/content/widgets/clocks/AnalogClock.h"
#include "quiz/content/widgets/clocks/DigitalClock.h"

using namespace engine;
using math::time::TimeOfDay;

namespace {

constexpr float durationCaptionSize = 32;
/// The hours a thing takes are read first: larger than the clocks' words.
constexpr float hoursSize = 46;
/// From a clock's edge to the middle of the word under it.
constexpr float captionDrop = 26;

/// Two things side by side, each with its start and end clocks under it; or one thing between its start clock on the
/// left and its end clock on the right, with the hours it takes under it.
struct Look {
    float picture;
    int clock;
    /// Between the picture and a clock, or between the two clocks under a picture.
    float gap;
};
constexpr Look twoThings{.picture = 280, .clock = 190, .gap = 30};
constexpr Look oneThing{.picture = 300, .clock = 220, .gap = 40};

}  // namespace

ActivityDurationQuiz::Options ActivityDurationQuiz::Options::read(const Json& game) {
    // Every other word asks for the end, the time in words, a digital clock.
    const char* writingKey = game.has("time_text") ? "time_text" : "time_number";
    return {
        .ask = kit::readModeOr(game, Ask::longer, "game_option",
                               {{"Longer", Ask::longer},
                                {"Shorter", Ask::shorter},
                                {"Start", Ask::start},
                                {"End", Ask::end},
                                {"Duration", Ask::duration}},
                               Ask::end),
        .writing = kit::readModeOr(
            game, Writing::digits, writingKey,
            {{"number", Writing::digits}, {"semi-text", Writing::shortText}, {"text", Writing::words}}, Writing::words),
        .analog = kit::readModeOr(game, true, "clock", {{"analog", true}, {"digital", false}}, false),
        .minute = kit::readInt(game, 0, "minute", {0, 59}),
    };
}

void ActivityDurationQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions()["game"]);
    _ask = options.ask;
    const bool comparing = isComparing();
    // Two things that take different times, or one.
    const math::Images things =
        comparing ? _data->getImagesFilter({1, 1}, "none", "number") : math::Images{_data->getImage()};
    for (const math::ImageRef& thing : things) {
        math::requireSetup(thing->getComparisonValue("time") >= 0 && thing->getComparisonValue("number") >= 1,
                           "each thing needs the hour at which it starts, and how many hours it takes");
    }

    const Look look = comparing ? twoThings : oneThing;
    for (std::size_t id = 0; id < things.size(); ++id) {
        Math_Object* picture = createObject(static_cast<int>(id), TouchPermission::none, things[id], nullptr,
                                            {look.picture, look.picture});
        _objects.push_back(picture);
        dressUp(picture, options);
    }
    _start = things.front()->getComparisonValue("time");
    _hours = things.front()->getComparisonValue("number");

    if (comparing) {
        const auto hours = [](const Math_Object* o) { return o->getImageSource()->getComparisonValue("number"); };
        _chooser.offer(_ask == Ask::longer ? *std::ranges::max_element(_objects, {}, hours)
                                           : *std::ranges::min_element(_objects, {}, hours));
        shuffleList(_objects);
    } else if (_ask == Ask::duration) {
        buildHourAnswers();
    } else {
        buildTimeAnswers(options);
    }
    askAbout(things);
    if (comparing)
        _question->setKeywordValue(kit::keywordOf(_ask, {Ask::longer, Ask::shorter}));  // "[longer|less time]"
}

void ActivityDurationQuiz::dressUp(Math_Object* picture, const Options& options) {
    const math::ImageRef& thing = picture->getImageSource();
    const int start = thing->getComparisonValue("time");
    const int hours = thing->getComparisonValue("number");
    const bool comparing = isComparing();
    const Look look = comparing ? twoThings : oneThing;
    const float side = static_cast<float>(look.clock);
    const Vec2 middle = picture->getContentSize().center();
    // In the picture's own space: the clocks never cover it, nor the words.
    const float apart = comparing ? 0.5f * side + 0.5f * look.gap : 0.5f * look.picture + look.gap + 0.5f * side;
    const float clockY = comparing ? -look.gap / 2 - 0.5f * side : middle.y;
    // Every word on the picture is a caption: white in its dark edge, which reads on any picture.
    const auto caption = [&](const std::string& text, Vec2 place, float size = durationCaptionSize) {
        Label* label = math::text::makeCaption(size, text);
        label->setPosition(place);
        picture->addChild(label, 11);
        return label;
    };
    const auto clockAt = [&](int hour, float x, bool hidden, std::string_view word) {
        engine::Ref<math::ClockBase> clock;
        if (options.analog) {
            clock = make<math::AnalogClock>();
        } else {
            clock = make<math::DigitalClock>();
        }
        const TimeOfDay time = TimeOfDay::wrapped(hour, options.minute);
        clock->setTime(time.hour(), time.minute());
        clock->setClockSize(look.clock);
        if (hidden) {
            clock->setMissingTime();
            _hidden = clock.get();
        }
        clock->setPosition({middle.x + x, clockY});
        picture->addChild(clock, 10);
        _clocks.push_back(clock);
        caption(getTextByTextGroup(word)->getText("name_1"), {middle.x + x, clockY - 0.5f * side - captionDrop});
    };
    clockAt(start, -apart, _ask == Ask::start, "Start");
    clockAt(start + hours, apart, _ask == Ask::end, "End");
    if (_ask == Ask::start || _ask == Ask::end) {
        const std::string unit = getTextByTextGroup(hours == 1 ? "hour" : "hours")->getText("name_1");
        Label* added = caption(fmt::format("+{} {}", hours, unit),
                               {middle.x, -captionDrop * hoursSize / durationCaptionSize}, hoursSize);
        // Red in a white edge, apart from the clocks' words.
        added->setTextColor(getColor4B("red"));
        added->setOutline(colors::white, 2);
    }
}

void ActivityDurationQuiz::buildTimeAnswers(const Options& options) {
    const TimeOfDay start = TimeOfDay::wrapped(_start, options.minute);
    const TimeOfDay end = start.plusHours(_hours);
    const TimeOfDay right = _ask == Ask::start ? start : end;
    // One to five hours before the end, or after the start: what a child gets by counting wrong.
    std::vector<TimeOfDay> candidates;
    for (int hours = 1; hours <= 5; ++hours)
        candidates.push_back(_ask == Ask::start ? end.plusHours(-hours) : start.plusHours(hours));
    shuffleList(candidates);
    math::Images captions;
    for (const TimeOfDay time : math::time::apartOnTheDial(right, candidates)) {
        captions.push_back(math::TimeReading(time).caption(options.writing));
    }
    // Found, the time shows on its clock.
    _row.onRight = [this](Math_Answer*) { _hidden->showMissingTime(); };
    _row.build(captions, {.size = {200, 100},
                          .animal = math::common::AnswerGAF::medium,
                          .captionKey = options.writing == Writing::shortText ? "name_n" : "name_1",
                          .voiceKey = options.writing == Writing::shortText ? "name_n" : "name_1"});
}

void ActivityDurationQuiz::buildHourAnswers() {
    kit::Numbers candidates =
        _hours > 2 ? kit::Numbers{_hours - 2, _hours - 1, _hours + 1, _hours + 2} : kit::Numbers{1, 2, 3, 4};
    math::Images captions;
    for (const int hours : kit::withWrongAnswers({_hours}, candidates, 3)) {
        captions.push_back(math::resource::ResHelper::mergeImages(
            {math::number::getNumber(hours), getTextByTextGroup(hours == 1 ? "hour" : "hours")}));
    }
    _row.build(captions, {.size = {200, 100}, .animal = math::common::AnswerGAF::medium});
}

void ActivityDurationQuiz::onStart() {
    quizBegan();
    const bool comparing = isComparing();
    constexpr float rowShare = 0.275f;
    if (!comparing) _row.show(kit::band(0, rowShare), 0.5f, kit::ObjectShowType::bottom);
    const Rect area = kit::belowQuestion(comparing ? 0 : rowShare, 20);
    if (comparing) {
        // Each picture stands over its two clocks and their words; the two stand apart by more than their clocks.
        const float clocksHigh = twoThings.gap / 2 + static_cast<float>(twoThings.clock) + captionDrop + 20;
        const float high = twoThings.picture + clocksHigh;
        const float pitch = 2.f * static_cast<float>(twoThings.clock) + twoThings.gap + 120;
        const float y = area.center().y + 0.5f * high - 0.5f * twoThings.picture;
        for (std::size_t i = 0; i < _objects.size(); ++i)
            _objects[i]->setPosition({area.center().x + (static_cast<float>(i) - 0.5f) * pitch, y});
    } else {
        // The words under the clocks and the picture hang below the middle line.
        _objects.front()->setPosition(area.center() + Vec2{0, captionDrop});
    }
    _pictures.showWhereTheyAre({.type = kit::ObjectShowType::bottom});
}
