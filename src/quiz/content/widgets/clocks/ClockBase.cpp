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

constexpr int quarterPast = 15;
constexpr int halfPast = 30;
constexpr int quarterTo = 45;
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
    _hour = hour;
    _minute = minute;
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
    if (_hour == 0) return 12;
    return reading == Reading::TwelveHour && _hour > 12 ? _hour - 12 : _hour;
}

int ClockBase::comingHour() const {
    // After twelve comes one, as on the dial that the child is reading.
    if (_hour == 12) return 1;
    return _hour == 23 ? 12 : _hour + 1;
}

std::string ClockBase::getTimeNumber(Reading reading) const {
    if (reading == Reading::TwentyFourHour) return fmt::format("{:02}:{:02}", _hour, _minute);
    return fmt::format("{}:{:02} {}", spokenHour(reading), _minute, halfOfDay());
}

std::string ClockBase::getTimeSemiText(Reading reading) const {
    if (reading == Reading::TwentyFourHour) {
        if (_minute == 0) return fmt::format("{} o'clock", spokenHour(reading));
        if (_minute == halfPast) return fmt::format("half past {}", spokenHour(reading));
    }
    return getTimeNumber(reading);
}

std::string ClockBase::getTimeText(Reading reading) const {
    const std::string hour = wordsOf(spokenHour(reading));
    if (reading == Reading::TwelveHour) {
        if (_minute == 0) return fmt::format("{} o'clock {}", hour, halfOfDay());
        if (_minute == halfPast) return fmt::format("half past {} {}", hour, halfOfDay());
        return getTimeNumber(reading);
    }
    switch (_minute) {
        case 0: return hour + " o'clock";
        case quarterPast: return "Quarter past " + hour;
        case halfPast: return "Half past " + hour;
        case quarterTo: return "Quarter to " + wordsOf(comingHour());
        default: return getTimeNumber(reading);
    }
}

Audios ClockBase::getTimeAudios(Reading reading, bool numbersOnly) const {
    const Audios hour = getNumberAudio(spokenHour(reading));
    if (reading == Reading::TwelveHour) {
        const Audios half = say(halfOfDay());
        if (_minute == 0) return joined({hour, numbersOnly ? Audios{} : say("o'clock"), half});
        if (_minute == halfPast && !numbersOnly) return joined({say("half past"), hour, half});
        return joined({hour, getNumberAudio(_minute), half});
    }
    switch (_minute) {
        case 0: return joined({hour, say("o'clock")});
        case quarterPast: return joined({say("quarter past"), hour});
        case halfPast: return joined({say("half past"), hour});
        case quarterTo: return joined({say("quarter to"), getNumberAudio(comingHour())});
        default: return joined({hour, getNumberAudio(_minute)});
    }
}

}  // namespace math
