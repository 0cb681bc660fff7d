/*
 * Fills the popup while it is being constructed: the layout is loaded first, and only on success
 * is the link broken down into lines and put into the message widget.
 */
#include "core/popups/KQQRInfo.h"

#include <fmt/format.h>

#include "core/kqhelper/String.h"
#include "engine/widgets/Text.h"
#include "platform/Config.h"

using namespace engine;

namespace {

std::string describe(std::string_view link) {
    using kqhelper::string::split;
    // The popup is a reader's tool: its first line is the same in every display language.
    std::string text = fmt::format("Link: {}\n\n", link);
    const auto pieces = split(link, '?');
    if (!link.starts_with(platform::config().links.webSite) || pieces.size() < 2) return text;
    for (const std::string& parameter : split(pieces[1], '&')) {
        auto nameAndValue = split(parameter, '=');
        // Guarantees the two pieces that the next line indexes: a bare "a" gets an empty value and
        // is printed as "a: ".
        nameAndValue.resize(2);
        text += fmt::format("{}: {}\n", nameAndValue[0], nameAndValue[1]);
    }
    return text;
}

}  // namespace

KQQRInfo* KQQRInfo::createView(std::string_view link) {
    return makeLoaded<KQQRInfo>(link);
}

KQQRInfo::KQQRInfo(std::string_view link) {
    if (load("csb/qr_info.csb", "bg", {{"onClose", [this] { doDisappear(); }}})) {
        need<Text>("message")->setText(describe(link));
    }
}
