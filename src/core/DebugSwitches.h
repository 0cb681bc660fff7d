#pragma once

#include <string>
#include <vector>

/// The developer panel's switches. The panel records them, but the app never obeys them: each reads as off, so that
/// no stored setting can open the parent gate or point the app at other servers. KQDebug derives from this class;
/// the layers below it ask here.
class DebugSwitches {
public:
    struct Switch {
        /// A bool in TWDefault.
        std::string key;
        std::string description;
    };
    /// In the panel's order.
    static std::vector<Switch> debugSwitches();

    static bool isDevEnvironment() { return false; }
    static bool isTestEnvironment() { return false; }
    static bool isShowActivityDebug() { return false; }
    static bool isForceGlobalDevice() { return false; }
    static bool isDisableParentalGate() { return false; }
    static bool isLimitBetaLessons() { return false; }
    static bool isCreateDefaultProfile() { return false; }
};
