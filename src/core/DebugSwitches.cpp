#include "core/DebugSwitches.h"

#include "core/kqhelper/Language.h"
#include "platform/Config.h"

std::vector<DebugSwitches::Switch> DebugSwitches::debugSwitches() {
    using kqhelper::language::formatDisplayText;
    using kqhelper::language::getDisplayTextForKey;
    const platform::Config& config = platform::config();
    return {
        {"key.debug.environment.dev", formatDisplayText("debug.switch.environment.dev", {config.hosts.api})},
        {"key.debug.environment.test", formatDisplayText("debug.switch.environment.test", {config.testHosts.api})},
        {"key.debug.act.details", getDisplayTextForKey("debug.switch.act.details")},
        {"key.debug.global.device", getDisplayTextForKey("debug.switch.global.device")},
        {"key.debug.parental.gate", getDisplayTextForKey("debug.switch.parental.gate")},
        {"key.debug.default.profile", getDisplayTextForKey("debug.switch.default.profile")},
        {"key.debug.beta.lessons", getDisplayTextForKey("debug.switch.beta.lessons")},
    };
}
