#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Json.h"
#include "data/Records.h"

/// What worksheet links say, worked out without a screen. The site's root and the short links' prefix are the
/// configured links; a comparison is of whole texts, case included.
namespace qr {

/// The game id of a worksheet page that the device does not know yet, and of a guided video.
inline constexpr int pageGameId = 0;
inline constexpr int guidedVideoGameId = 171;

/// A link of the site or a short link, which is all that the scan screen acts on. A short link must have the
/// prefix's own host: a longer host that merely begins like it is no short link.
bool isWorksheetLink(std::string_view link);
/// Whether it has the short links' host.
bool isShortLink(std::string_view link);
/// A book's own link on the site: its cover, which opens no page.
bool isCover(std::string_view link);
/// A short link to a book's cover.
bool isCoverQR(std::string_view link);

/// The page that a link of the site names by its "activity_id" (the digits it begins with); 0 when it names none.
int activityIdOf(std::string_view link);
/// The "popup_title" of a link of the site, as it is written; empty when it has none.
std::string popupTitleOf(std::string_view link);
/// A page's heading in the language of the screens, "Page 2 Kindergarten", from its number and its grade: "g_k",
/// "g_prek", or any other for grade 1.
std::string pageHeadingOf(int page, std::string_view grade);

/// The address of a worksheet activity's archive, without a host: the download takes the configured files host.
std::string archiveUrlOf(int activityId);
/// A worksheet activity that the device does not know yet.
kq::db::Activity madeUpActivity(int activityId, int gameId);

/// The items of a page's config.json: a lesson and its guided video each.
struct PageItem {
    int levelId = 0;
    int guidedVideoId = 0;
};
/// Empty when the config is no object with an array "data".
std::vector<PageItem> pageItemsOf(const Json& config);
std::vector<PageItem> pageItemsOf(std::string_view configText);

}  // namespace qr
