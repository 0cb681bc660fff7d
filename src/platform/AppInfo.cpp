/*
 * Hands out ZUMBO_VERSION as a string of the caller's own.
 */
#include "platform/AppInfo.h"

std::string platform::appVersion() {
    return ZUMBO_VERSION;
}
