#pragma once

#include <string_view>

#include "core/TWDefault.h"
#include "core/kqhelper/Device.h"

namespace settings {

/// The pause between two showings of a prompt. Its start is a setting, in whole hours since 1970.
struct Waiting {
    static constexpr int never = -1;

    std::string_view key;
    int hours;

    void start() const { TWDefault::getInstance()->setIntegerForKey(key, currentHour()); }
    void forget() const { TWDefault::getInstance()->deleteValueForKey(key); }
    bool isOver() const {
        const int started = TWDefault::getInstance()->getIntegerForKey(key, never);
        return started == never || currentHour() - started >= hours;
    }

    static int currentHour() { return static_cast<int>(kqhelper::device::getTime() / 3600); }
};

}  // namespace settings
