#include "quiz/types/measurement/Kiro_ReadClockAndWriteTime.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/content/widgets/clocks/AnalogClock.h"
#include "quiz/content/widgets/clocks/DigitalClock.h"

using namespace engine;
using math::time::TimeOfDay;

namespace {

constexpr int readClockSide = 450;

}  // namespace

Kiro_ReadClockAndWriteTime::Options Kiro_ReadClockAndWriteTime::Options::read(const Json& game) {
    // Every other word of these options has a meaning: a later time, a digital clock, the time in words.
    const TimeAsked asked = kit::readModeOr(
        game, TimeAsked::shown, "game_option",
        {{"Current", TimeAsked::shown}, {"Before", TimeAsked::earlier}, {"After", TimeAsked::later}}, TimeAsked::later);
    return {
        .asked = asked,
        .analog = kit::readModeOr(game, true, "clock", {{"analog", true}, {"digital", false}}, false),
        .minute = kit::readInt(game, 0, "minute", {-kit::anyNumber.maximum, 59}),
        .minuteStep = kit::readInt(game, 30, "round_minute", {1, 60}),
        .writing = kit::readModeOr(
            game, TimeWriting::digits, "display",
            {{"number", TimeWriting::digits}, {"semi_text", TimeWriting::shortText}, {"text", TimeWriting::words}},
            TimeWriting::words),
        .hours24 = kit::readFlag(game, false, "mode24"),
        .passesTwelve = kit::readFlag(game, true, "hour"),
        .distances = asked == TimeAsked::shown ? kit::Range{0, 0} : kit::readRange(game, {1, 5}, "distance", {1, 23}),
    };
}

void Kiro_ReadClockAndWriteTime::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions()["game"]);
    const bool randomMinute = options.minute < 0;
    const bool reads = options.asked == TimeAsked::shown;
    // A minute of the lesson's steps, from the hour itself on.
    const auto drawMinute = [&] { return randomInt(0, 60 / options.minuteStep - 1) * options.minuteStep; };
    const int minute = randomMinute ? drawMinute() : options.minute;

    // The hours that the clock may show, and those of them from which counting does not pass twelve.
    const kit::Range hours = options.hours24 ? kit::Range{0, 23} : kit::Range{1, 12};
    const int distance = options.asked == TimeAsked::shown ? 0 : drawSecondNumber(options.distances);
    kit::Range shownHours = hours;
    if (!options.passesTwelve && options.asked == TimeAsked::earlier) shownHours.minimum = distance + 1;
    if (!options.passesTwelve && options.asked == TimeAsked::later) shownHours.maximum = 12 - distance;
    shownHours.minimum = std::max(shownHours.minimum, hours.minimum);
    shownHours.maximum = std::min(shownHours.maximum, hours.maximum);
    math::requireSetup(shownHours.minimum <= shownHours.maximum,
                       "counting so many hours from any hour that the clock shows passes twelve");

    // A 24-hour digital clock is read off as a time of a 12-hour day ("19:15" as "7:15 p.m."), not matched to its own
    // writing: it shows an hour of the afternoon or the evening, or midnight's, whose 12-hour reading has other digits
    // ("09:15" would be matched to "9:15 a.m.").
    const bool converts = reads && options.hours24 && !options.analog && options.writing == TimeWriting::digits;
    // Drawn afresh, not from the activity's pool, whose hours could belong to another distance.
    const int shownHour = converts ? randomInt(math::time::hoursOnDial + 1, 2 * math::time::hoursOnDial)
                                   : randomInt(shownHours.minimum, shownHours.maximum);
    const TimeOfDay shown = TimeOfDay::wrapped(shownHour, minute);
    const int sign = options.asked == TimeAsked::earlier ? -1 : 1;
    TimeOfDay right = shown.plusHours(sign * distance);
    // A 12-hour clock names its hours from 1 to 12, and so do its times.
    if (!options.hours24) right = TimeOfDay::wrapped(right.dialHour(), right.minute());

    // The other choices are at hours of their own that the clock may show, each with the shown minute, or with a
    // minute of its own where the minutes are drawn. Of a day of 24 hours, no two are at one hour of the dial, which
    // the same minutes would make alike on it.
    std::vector<int> hoursLeft;
    for (int hour = hours.minimum; hour <= hours.maximum; ++hour) hoursLeft.push_back(hour);
    shuffleList(hoursLeft);
    std::vector<TimeOfDay> times{right};
    for (const int hour : hoursLeft) {
        const TimeOfDay other = TimeOfDay::wrapped(hour, randomMinute ? drawMinute() : right.minute());
        if (times.size() < 3 &&
            std::ranges::none_of(times, [&](TimeOfDay each) { return each.dialHour() == other.dialHour(); }))
            times.push_back(other);
    }
    math::Images captions;
    for (const TimeOfDay time : times) captions.push_back(math::TimeReading(time).caption(options.writing));
    _row.build(captions, {.size = {200, 100},
                          .animal = math::common::AnswerGAF::medium,
                          .captionKey = converts ? "name_n" : "name_1",
                          .voiceKey = converts ? "name_n" : "name_1",
                          .lowerCase = true,
                          .capitalFirst = true});

    if (options.analog) {
        _clock = make<math::AnalogClock>();
    } else {
        _clock = make<math::DigitalClock>();
    }
    _clock->setTime(shown.hour(), shown.minute());
    _clock->setClockSize(readClockSide);

    askAbout(distance);
    const math::Images asked{_clock->reading().item(options.writing)};
    for (const char* key : {"time", "time_12", "time_24"}) {
        _question->setOptionalTexts(key, std::vector{asked.front()->getTextValue("name_1")});
    }
}

void Kiro_ReadClockAndWriteTime::onStart() {
    quizBegan();
    const Rect area = kit::belowQuestion(0.3f, 20);
    const float side = std::min<float>(readClockSide, area.size.height - 20);
    _clock->setClockSize(static_cast<int>(side));
    addScenery(_clock, area.center());
    keepToTheEnd(_clock);
    _clock->show(0, kit::ObjectShowType::scale);
    _row.showInBar(0.3f);
    // At the end they go down a tenth of a second apart.
    _row.exit = {.type = kit::ObjectShowType::bottom, .gap = kit::stagger};
}
