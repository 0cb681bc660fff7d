/*
 * Keeps a clock's pictures and texts in step with its time: the face and its cover share one name,
 * chosen once, and setTime turns the time into a reading and that into three items. DigitalClock
 * calls these methods first in its overrides, since they store the time and the size it draws
 * from.
 */
#include "quiz/content/widgets/clocks/ClockBase.h"

#include <fmt/format.h>

#include "engine/Random.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/model/Theme.h"
#include "quiz/content/widgets/WidgetParts.h"

using namespace engine;

namespace math {
namespace {

constexpr int coverZ = 100;

}  // namespace

// The picture is made from the name, so _faceName has to stay declared ahead of _face. Style 2 of
// "digital" gives "clock/digital/2", while 0, or 7 where there are six, draws one at random.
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

void ClockBase::showMissingTime() {
    if (_cover) _cover->setVisible(false);
}

void ClockBase::show(float delay, animation::ObjectShowType type) {
    widget::playEntrance(*this, delay, type);
}

void ClockBase::destroy(float delay, animation::ObjectShowType type) {
    widget::playExit(*this, delay, type);
}

void ClockBase::setTime(int hour, int minute) {
    _reading = TimeReading(time::TimeOfDay::wrapped(hour, minute));
    const std::string id = themed(_faceName);
    _clockItem = _reading.shortTextItem(id);
    _numberItem = _reading.digitsItem(id);
    _textItem = _reading.wordsItem(id);
}

}  // namespace math
