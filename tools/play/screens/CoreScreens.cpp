/*
 * Builds the table of named screens for the shared popups, the calculator, the link info and the
 * toast. Each entry pairs a name with a function that opens the screen, so building the table
 * itself shows nothing.
 */
#include "core/popups/KQAlert.h"
#include "core/popups/KQCalculator.h"
#include "core/popups/KQConnectionPopup.h"
#include "core/popups/KQQRInfo.h"
#include "core/widgets/KQToast.h"
#include "tools/play/Screens.h"

namespace play {

Screens coreScreens() {
    return {
        {"core-alert", [](Session&) { KQAlert::show(KQAlert::Type::ConfirmSignOut); }},
        {"core-connection", [](Session&) { KQConnectionPopup::show([] {}, [] {}); }},
        {"core-calculator", [](Session& app) { app.show(KQCalculator::createView([] {})); }},
        {"core-link-info", [](Session& app) { app.show(KQQRInfo::createView("https://example.org/?part=app")); }},
        {"core-toast", [](Session&) { KQToast::show(kqhelper::language::getDisplayTextForKey("common.error"), 4); }},
    };
}

}  // namespace play
