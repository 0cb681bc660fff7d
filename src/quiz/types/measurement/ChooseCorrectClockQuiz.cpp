/*
 * Sets up a choice between clocks and asks for the one that matches the question. The right time
 * comes first all through setup: drawTimes returns it at the front, initQuiz builds the clocks in
 * that order and hands the first holder to the chooser, and only then are the holders shuffled.
 * The question clock carries the same right time, and askAboutTime reads it back from there to
 * fill in the sentence, so it is built even when it is not displayed. onStart then either shows
 * the answers below the question, or puts them in a bottom bar with the question clock above.
 */
#include "quiz/types/measurement/ChooseCorrectClockQuiz.h"

#include "core/kqhelper/String.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/content/widgets/clocks/AnalogClock.h"
#include "quiz/content/widgets/clocks/DigitalClock.h"

using namespace engine;
using math::time::TimeOfDay;
using Form = math::TimeReading::Form;

namespace {

// No style is passed here, whereas the answer clocks share a drawn one.
engine::Ref<math::ClockBase> makeClock(bool analog, TimeOfDay time, int side) {
    engine::Ref<math::ClockBase> clock;
    if (analog) {
        clock = make<math::AnalogClock>();
    } else {
        clock = make<math::DigitalClock>();
    }
    clock->setTime(time.hour(), time.minute());
    clock->setClockSize(side);
    return clock;
}

}  // namespace

ChooseCorrectClockQuiz::Options ChooseCorrectClockQuiz::Options::read(const Json& game) {
    // Every other word of these has a meaning: one wrong time on every wrong clock, any minute, either kind of clock,
    // the short form of a time.
    Options options{
        .ask = kit::readModeOr(game, Ask::hourHand, "game_type",
                               {{"hour_hand_point", Ask::hourHand},
                                {"minute_hand_point", Ask::minuteHand},
                                {"compare_time", Ask::writtenTime},
                                {"compare_clock", Ask::shownTime},
                                {"one_wrong_time", Ask::oneWrongTime}},
                               Ask::oneWrongTime),
        .minutes = kit::readModeOr(game, Minutes::whole, "time_style",
                                   {{"time_right", Minutes::whole},
                                    {"time_half", Minutes::half},
                                    {"quarter_past", Minutes::quarterPast},
                                    {"quarter_to", Minutes::quarterTo},
                                    {"right_and_half", Minutes::wholeOrHalf},
                                    {"any", Minutes::any}},
                                   Minutes::any),
        .analog = kit::readModeOr<std::optional<bool>>(
            game, true, "display", {{"analog", true}, {"digital", false}, {"any", std::nullopt}}, std::nullopt),
        .writing = kit::readModeOr(game, Form::digits, "show_time",
                                   {{"number_12", Form::digits},
                                    {"number_24", Form::digits},
                                    {"text_12", Form::words},
                                    {"text_24", Form::words},
                                    {"semi_text_12", Form::shortText},
                                    {"semi_text_24", Form::shortText}},
                                   Form::shortText),
        .clocks = kit::readRange(game, {3, 3}, "number_clock", {1, 6}),
        .side = kit::readInt(game, 200, "clock_size", {80, 400}),
    };
    // The hands are read on a dial.
    if (options.ask == Ask::hourHand || options.ask == Ask::minuteHand) options.analog = true;
    // Every wrong clock shows one time, so there are two of them at least.
    if (options.ask == Ask::oneWrongTime) options.clocks.minimum = std::max(options.clocks.minimum, 3);
    // Raising the minimum can leave it above the maximum: a range of 1 to 2 with one wrong time
    // becomes 3 to 2, and this line makes it 3 to 3.
    options.clocks.maximum = std::max(options.clocks.maximum, options.clocks.minimum);
    return options;
}

void ChooseCorrectClockQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions()["game"]);
    // Set before drawTimes and askAboutTime, which branch on the member and not on the options.
    _ask = options.ask;
    // Decided once for the whole set, so the answer clocks are of one kind and the question clock
    // can be of the other.
    _analog = options.analog.value_or(randomBool());
    _side = options.side;

    const std::vector<TimeOfDay> times = drawTimes(options, options.clocks.draw());
    // One style for all answer clocks, drawn outside the loop, so that looks don't give the right
    // one away. The upper limit depends on the kind of clock, so _analog must be settled first.
    const int style = randomInt(1, _analog ? math::AnalogClock::styleCount : math::DigitalClock::styleCount);
    for (const TimeOfDay time : times) {
        engine::Ref<math::ClockBase> clock;
        if (_analog) {
            clock = make<math::AnalogClock>(style);
        } else {
            clock = make<math::DigitalClock>(style);
        }
        clock->setTime(time.hour(), time.minute());
        clock->setClockSize(_side);
        _clocks.push_back(clock);
    }
    for (std::size_t id = 0; id < _clocks.size(); ++id) {
        // The id is the place before shuffling, so the right clock has id 0 wherever it ends up on
        // screen.
        Math_Object* holder = createObject(static_cast<int>(id), TouchPermission::tap, _clocks[id]->getImgOfClock(),
                                           nullptr, {_side, _side});
        // The holder takes the taps while its own picture stays hidden; what is seen is the clock
        // added as its child, centred at half the side, as at (100, 100) for a side of 200.
        holder->setImageVisible(false);
        _clocks[id]->setPosition({_side / 2.f, _side / 2.f});
        holder->addChild(_clocks[id]);
        _objects.push_back(holder);
    }
    // The right clock says its time once it is found.
    _chooser.offer(_objects.front());
    _chooser.rules.voice = _clocks.front()->getImgOfClock()->getAudios("name_1");
    shuffleList(_objects);

    _questionClock = makeClock(!_analog, times.front(), static_cast<int>(1.25f * _side));
    askAboutTime(options);
}

// The first time returned is the right one, and callers rely on that.
std::vector<TimeOfDay> ChooseCorrectClockQuiz::drawTimes(const Options& options, int count) {
    const auto minute = [&] {
        switch (options.minutes) {
            case Minutes::whole: return 0;
            case Minutes::half: return 30;
            // As the words say: a quarter past the hour, and a quarter to the next (docs/quiz-types.md).
            case Minutes::quarterPast: return 15;
            case Minutes::quarterTo: return 45;
            case Minutes::wholeOrHalf: return 30 * randomInt(0, 1);
            case Minutes::any: break;
        }
        return randomInt(0, 59);
    };
    std::vector<TimeOfDay> times;
    // The time_style option plays no part in this case, as the minutes follow from the number
    // pointed at.
    if (_ask == Ask::minuteHand) {
        // One hour, with the minute hand on a different number on each clock; on 12 it is the hour's o'clock.
        const int hour = drawNumber({1, 12});
        // The remainder turns 12 into minute 0, as 5 * 12 = 60, while 3 gives 15.
        for (const int number : drawSecondNumbers({1, 12}, count))
            times.push_back(TimeOfDay::wrapped(hour, 5 * number % 60));
        return times;
    }
    // Drawn once, so the clocks differ in the hour alone. For the hour hand it is 0, because at
    // any later minute the hand has moved past its number.
    const int shared = _ask == Ask::hourHand ? 0 : minute();
    if (_ask == Ask::oneWrongTime) {
        // The first hour is right and the second fills all the other places: with a count of 4,
        // one clock is right and three show the same wrong time.
        const kit::Numbers hours = drawNumbers({1, 12}, 2);
        times.push_back(TimeOfDay::wrapped(hours[0], shared));
        times.insert(times.end(), count - 1, TimeOfDay::wrapped(hours[1], shared));
        return times;
    }
    for (const int hour : drawNumbers({1, 12}, count)) times.push_back(TimeOfDay::wrapped(hour, shared));
    return times;
}

// Needs _questionClock to be built and set to the right time already.
void ChooseCorrectClockQuiz::askAboutTime(const Options& options) {
    const TimeOfDay right = _questionClock->getTime();
    // Undoes the step from number to minute in drawTimes: 15 gives 3, and 0 has to be turned back
    // into 12.
    const int number = _ask == Ask::minuteHand ? (right.minute() == 0 ? 12 : right.minute() / 5) : right.dialHour();
    askAbout(number);
    // What is written and what is said name the same time, in the reading that the question asks for.
    const math::ImageRef written = _questionClock->reading().item(options.writing);
    // Both keys are filled, whichever of them the sentence uses.
    for (const auto& [key, reading] : {std::pair{"time_12", "name_n"}, {"time_24", "name_1"}}) {
        math::resource::Text text = written->getTextValue(reading);
        // Within the sentence, "half past nine a.m."
        text.text = kqhelper::string::toLower(text.text);
        _question->setOptionalTexts(key, std::vector{text});
    }
    // The list repeats the order of the Ask enumeration, so a change to one must be made in the
    // other.
    _question->setKeywordValue(
        kit::keywordOf(_ask, {Ask::hourHand, Ask::minuteHand, Ask::writtenTime, Ask::shownTime, Ask::oneWrongTime}));
}

void ChooseCorrectClockQuiz::onStart() {
    quizBegan();
    // At the end the clocks go a tenth of a second apart: down from the bar, or shrinking where they stand.
    _answers.exit = {.type = _ask == Ask::shownTime ? kit::ObjectShowType::bottom : kit::ObjectShowType::scale,
                     .gap = kit::stagger};
    // Everything after this line is for the shown time only.
    if (_ask != Ask::shownTime) return _answers.show(kit::belowQuestion(0, 20), {.type = kit::ObjectShowType::scale});
    // The same share sizes the bar, the band of clocks within it and the room left above, so the
    // three must change together.
    const float share = _analog ? 0.4f : 0.3f;
    onShowBottomBar(0, share);
    kit::layOutInLine(Nodes(_objects), kit::band(0, share, 20));
    for (Math_Object* holder : _objects) addChildNodeToBottomPanel(holder, 1);
    kit::showInTurn(Nodes(_objects), 0.5f, kit::ObjectShowType::bottom);
    const Rect above = kit::belowQuestion(share, 20);
    // Replaces the size given in initQuiz when the room is low: a side of 200 asks for 250, but a
    // height of 230 allows 220.
    _questionClock->setClockSize(static_cast<int>(std::min(1.25f * _side, above.size.height - 10)));
    addScenery(_questionClock, above.center());
    keepToTheEnd(_questionClock);
    _questionClock->show(0, kit::ObjectShowType::scale);
}
