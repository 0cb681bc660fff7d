#include "games/framework/Guidance.h"

#include "core/TWDefault.h"

using namespace engine;

namespace commongames {

namespace {

constexpr std::string_view reminderTimer = "remind";
constexpr int reminderRepeats = 100;

}  // namespace

IdleReminder::IdleReminder(float firstAfter, float interval, Callback remind)
    : _timing{.interval = interval, .times = reminderRepeats, .firstAfter = firstAfter}, _remind(std::move(remind)) {}

void IdleReminder::restart() {
    every(_timing, reminderTimer, _remind);
}

void IdleReminder::stop() {
    cancelTimer(reminderTimer);
}

int GuideCounter::getCount() const {
    return TWDefault::getInstance()->getIntegerForKey(_key);
}

void GuideCounter::countPlay() const {
    TWDefault::getInstance()->setIntegerForKey(_key, getCount() + 1);
}

}  // namespace commongames
