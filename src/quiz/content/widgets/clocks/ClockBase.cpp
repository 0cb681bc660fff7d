#include "quiz/content/widgets/clocks/ClockBase.h"

#include <fmt/format.h>

#include "engine/Random.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/Image.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/model/Theme.h"
#include "quiz/content/widgets/WidgetParts.h"
#include "quiz/framework/BlockText.h"

using namespace engine;
using math::number::getNumberAudio;
using math::resource::ResHelper;

namespace math {
namespace {

using Audios = std::vector<std::string>;
using time::Phrase;

constexpr int coverZ = 100;

std::string wordsOf(int hour) {
    return text::capitalized(number::getNumberText(hour));
}

Audios say(std::string_view words) {
    return ResHelper::getTextByTextGroup(words)->getAudios("name_1");
}

Audios joined(std::initializer_list<Audios> parts) {
    Audios all;
    for (const Audios& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace

ClockBase::ClockBase(std::string_view kind, int style, int styleCount)
    : _faceName(fmt::format("clock/{}/{}", kind, style >= 1 && style <= styleCount ? style : randomInt(1, styleCount))),
      _face(widget::addPicture(*this, _faceName + ".png", {}, 1)) {
    setAnchorPoint(anchor::center);
}

void ClockBase::setClockSize(int side) {
    const Size size{side, side};
    setContentSize(size);
    _face->setContentSize(size);
    _face->setPosition(size.center());
    if (_cover) _cover->setPosition(size.center());
}

void ClockBase::setMissingTime() {
    if (!_cover) _cover = widget::addPicture(*this, _faceName + "miss.png", {}, coverZ);
    _cover->setContentSize(getContentSize() * 0.3f);
    _cover->setPosition(getContentSize().center());
}

void ClockBase::show(float delay, animation::ObjectShowType type) {
    widget::playEntrance(*this, delay, type);
}

void ClockBase::destroy(float delay, animation::ObjectShowType type) {
    widget::playExit(*this, delay, type);
}

void ClockBase::setTime(int hour, int minute) {
    _time = time::TimeOfDay::wrapped(hour, minute);
    _clockItem = makeItem(&ClockBase::getTimeSemiText, true);
    _numberItem = makeItem(&ClockBase::getTimeNumber, false);
    _textItem = makeItem(&ClockBase::getTimeText, false);
}

ImageRef ClockBase::makeItem(TextForm form, bool numbersOnly) const {
    ImageRef item = ResHelper::createImage("");
    item->id = themed(_faceName);
    for (const auto& [key, reading] : {std::pair{"name_n", Reading::TwelveHour}, {"name_1", Reading::TwentyFourHour}}) {
        item->addProperty(key, (this->*form)(reading), getTimeAudios(reading, numbersOnly));
    }
    return item;
}

int ClockBase::spokenHour(Reading reading) const {
    if (reading == Reading::TwelveHour) return _time.dialHour();
    return _time.hour() == 0 ? time::hoursOnDial : _time.hour();
}

std::string ClockBase::getTimeNumber(Reading reading) const {
    return reading == Reading::TwentyFourHour ? time::inDigits24(_time) : time::inDigits12(_time);
}

std::string ClockBase::getTimeSemiText(Reading reading) const {
    if (reading == Reading::TwentyFourHour) {
        const Phrase phrase = time::phraseOf(_time);
        if (phrase == Phrase::oClock) return fmt::format("{} o'clock", time::phraseHour(_time));
        if (phrase == Phrase::halfPast) return fmt::format("half past {}", time::phraseHour(_time));
    }
    return getTimeNumber(reading);
}

std::string ClockBase::getTimeText(Reading reading) const {
    const Phrase phrase = time::phraseOf(_time);
    const std::string hour = wordsOf(time::phraseHour(_time));
    if (reading == Reading::TwelveHour) {
        const std::string_view half = time::halfOfDay(_time);
        if (phrase == Phrase::oClock) return fmt::format("{} o'clock {}", hour, half);
        if (phrase == Phrase::halfPast) return fmt::format("half past {} {}", hour, half);
        return getTimeNumber(reading);
    }
    switch (phrase) {
        case Phrase::oClock: return hour + " o'clock";
        case Phrase::quarterPast: return "Quarter past " + hour;
        case Phrase::halfPast: return "Half past " + hour;
        case Phrase::quarterTo: return "Quarter to " + hour;
        case Phrase::none: break;
    }
    return getTimeNumber(reading);
}

Audios ClockBase::getTimeAudios(Reading reading, bool numbersOnly) const {
    const Phrase phrase = time::phraseOf(_time);
    const Audios phraseHour = getNumberAudio(time::phraseHour(_time));
    const Audios hour = getNumberAudio(spokenHour(reading));
    if (reading == Reading::TwelveHour) {
        const Audios half = say(time::halfOfDay(_time));
        if (phrase == Phrase::oClock) return joined({phraseHour, numbersOnly ? Audios{} : say("o'clock"), half});
        if (phrase == Phrase::halfPast && !numbersOnly) return joined({say("half past"), phraseHour, half});
        return joined({hour, getNumberAudio(_time.minute()), half});
    }
    switch (phrase) {
        case Phrase::oClock: return joined({phraseHour, say("o'clock")});
        case Phrase::quarterPast:
        case Phrase::halfPast:
        case Phrase::quarterTo: return joined({say(time::wordsOf(phrase)), phraseHour});
        case Phrase::none: break;
    }
    return joined({hour, getNumberAudio(_time.minute())});
}

}  // namespace math
