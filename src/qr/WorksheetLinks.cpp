/*
 * Reads what a worksheet's link says and works out what the scan screen needs from it. Links come
 * in two kinds: short ones, which must be looked up first, and the site's own, whose query carries
 * the activity's id and the popup's title. Both prefixes come from the platform's config. From an
 * id the code also builds the archive's address, and from an unpacked page's config its rows.
 */
#include "qr/WorksheetLinks.h"

#include <fmt/format.h>

#include "core/DebugSwitches.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/String.h"
#include "platform/Config.h"

namespace qr {
namespace {

/// The site's query, as pairs of key and value.
std::vector<std::pair<std::string, std::string>> queryOf(std::string_view link) {
    std::vector<std::pair<std::string, std::string>> pairs;
    if (!link.starts_with(platform::config().links.webSite)) return pairs;
    const auto pieces = kqhelper::string::split(link, '?');
    if (pieces.size() < 2) return pairs;
    for (const std::string& piece : kqhelper::string::split(pieces[1], '&')) {
        const std::size_t equals = piece.find('=');
        // A key without "=" carries no value.
        if (equals == std::string::npos) continue;
        // Split at the first "=", so "a=b=c" gives the key "a" and the value "b=c".
        pairs.emplace_back(piece.substr(0, equals), piece.substr(equals + 1));
    }
    return pairs;
}

// The first pair with the key wins. A key that is absent and one with an empty value both give an
// empty text.
std::string valueOf(std::string_view link, std::string_view key) {
    for (auto& [name, value] : queryOf(link)) {
        if (name == key) return value;
    }
    return {};
}

bool isOneOf(std::string_view link, std::string_view root, std::initializer_list<std::string_view> ends) {
    if (!link.starts_with(root)) return false;
    const std::string_view rest = link.substr(root.size());
    // The whole rest must match: "appworksheet?grade=k" is a cover, but the same with "&page=2"
    // after it is not.
    return std::ranges::find(ends, rest) != ends.end();
}

}  // namespace

bool isShortLink(std::string_view link) {
    const std::string& prefix = platform::config().links.dynamicLinkPrefix;
    if (!link.starts_with(prefix)) return false;
    const std::string_view rest = link.substr(prefix.size());
    // The prefix must end where a path, query or fragment begins, so a longer host name that
    // starts with the same letters is not taken for it.
    return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

bool isWorksheetLink(std::string_view link) {
    return link.starts_with(platform::config().links.webSite) || isShortLink(link);
}

bool isCover(std::string_view link) {
    return isOneOf(link, platform::config().links.webSite,
                   {"appworksheet?grade=pk", "appworksheet?grade=k", "appworksheet?grade=g1"});
}

bool isCoverQR(std::string_view link) {
    return isOneOf(link, platform::config().links.dynamicLinkPrefix, {"/wsv1g1cover", "/wsv1pkcover", "/wsv1kcover"});
}

int activityIdOf(std::string_view link) {
    const std::string& site = platform::config().links.webSite;
    // A page that was printed without its id.
    if (link == site + "appworksheet?version=1&page=26&skill=addition_up_to_10&grade=g1") return 5138;
    for (const auto& [name, value] : queryOf(link)) {
        if (name != "activity_id") continue;
        int id = 0;
        for (const char c : value) {
            // Stops at the first character that is no digit, so "123abc" gives 123 and "abc" gives
            // 0. The limit stops after nine digits without leading zeros, at most 999,999,999,
            // which still fits an int.
            if (c < '0' || c > '9' || id > 99'999'999) break;
            id = id * 10 + (c - '0');
        }
        return id;
    }
    return 0;
}

std::string popupTitleOf(std::string_view link) {
    return valueOf(link, "popup_title");
}

std::string pageHeadingOf(int page, std::string_view grade) {
    // Any grade other than these two is shown as grade 1.
    const char* key = grade == "g_k" ? "qr.page.grade.k" : grade == "g_prek" ? "qr.page.grade.prek" : "qr.page.grade.1";
    return kqhelper::language::formatDisplayText("qr.page.number",
                                                 {page, kqhelper::language::getDisplayTextForKey(key)});
}

std::string archiveUrlOf(int activityId) {
    const char* quality = kqhelper::device::isRetina() ? "hdr" : "hd";
    if (DebugSwitches::isDevEnvironment())
        return fmt::format("/platform/zip/ac_{}/ac_{}_{}.zip", activityId, activityId, quality);
    // Activity 5138 on a retina screen gives "/live/lesson/zip/ac_5138_hdr.zip".
    return fmt::format("/live/lesson/zip/ac_{}_{}.zip", activityId, quality);
}

kq::db::Activity madeUpActivity(int activityId, int gameId) {
    return {.activity_id = activityId, .game_id = gameId, .url = archiveUrlOf(activityId)};
}

std::vector<PageItem> pageItemsOf(const Json& config) {
    std::vector<PageItem> items;
    // A config of another shape gives no rows, which the scan screen takes for a page without
    // films.
    if (!config.isObject() || !config["data"].isArray()) return items;
    for (const Json& entry : config.getArray("data")) {
        items.push_back({entry.getInt(0, "level_id"), entry.getInt(0, "guided_video_id")});
    }
    return items;
}

std::vector<PageItem> pageItemsOf(std::string_view configText) {
    return pageItemsOf(Json::fromStartOf(std::string(configText)));
}

}  // namespace qr
