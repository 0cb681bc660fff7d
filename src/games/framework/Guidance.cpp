/*
 * Repeats a reminder on a node's timer until it is stopped, and keeps a play count in the settings
 * under a key.
 */
#include "games/framework/Guidance.h"

#include "core/TWDefault.h"

using namespace engine;

namespace commongames {

namespace {

constexpr int reminderRepeats = 100;

}  // namespace

IdleReminder::IdleReminder(float firstAfter, float interval, Callback remind)
    : _timing{.interval = interval, .times = reminderRepeats, .firstAfter = firstAfter}, _remind(std::move(remind)) {}

void IdleReminder::restart() {
    _timer.every(_timing, _remind);
}

void IdleReminder::stop() {
    _timer.cancel();
}

int GuideCounter::getCount() const {
    return TWDefault::getInstance()->getIntegerForKey(_key);
}

void GuideCounter::countPlay() const {
    // Nothing is cached in the object, so copies of a counter with the same key share one count.
    TWDefault::getInstance()->setIntegerForKey(_key, getCount() + 1);
}

}  // namespace commongames
