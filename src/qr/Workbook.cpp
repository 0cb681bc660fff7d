/*
 * Gets the printable workbook to the reader by the first way that works. getWorkbook() builds the
 * address, tries the browser, and otherwise downloads the archive in the background; that way ends
 * in an alert through tell(), whether the file was saved or not.
 */
#include "qr/Workbook.h"

#include <fmt/format.h>

#include "core/kqhelper/Language.h"
#include "core/popups/KQAlert.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "platform/Config.h"
#include "platform/Platform.h"
#include "services/Exchange.h"

using namespace engine;

namespace qr {
namespace {

void tell(const std::string& message) {
    KQAlert::show({"qr.workbook.title", message, "common.ok", ""});
}

}  // namespace

void getWorkbook(std::string_view path, Reader reader) {
    // The pages are printed in the language of the screens.
    const std::string language = kqhelper::language::getLanguageCode(kqhelper::language::getDisplayLangId());
    const std::string url = services::resolveUrl(fmt::format("{}?lang={}", path, language));
    const std::string fileName = fmt::format("zumbo-math-workbook-{}.zip", language);
    const std::string& local = platform::config().localServer;
    // The empty setting is tested first because every address starts with an empty text, and each
    // would then pass for the app's own server's.
    const bool lasts = local.empty() || !url.starts_with(local);
    if (lasts && platform::launcher().openUrl(url)) return;

    const char* failed = reader == Reader::child ? "qr.workbook.failed" : "qr.workbook.failed.grown-up";
    const std::string folder = platform::launcher().downloadsFolder();
    // The folder is created last, once there is both an address and a place to save to.
    if (url.empty() || folder.empty() || !files::createFolders(folder)) {
        logWarning("the workbook cannot be saved: there is no folder for downloads");
        return tell(failed);
    }
    const std::string file = folder + "/" + fileName;
    http::download(services::background(), {.url = url}, file, {},
                   [folder, fileName, failed](const http::Response& response) {
                       // The answer can come after getWorkbook() has returned, so the names are
                       // captured as copies.
                       if (!response.isSuccess()) {
                           logWarning("the workbook was not saved: {}", response.error);
                           return tell(failed);
                       }
                       // The folder and the name on lines of their own, which the alert's width holds.
                       tell(kqhelper::language::formatDisplayText("qr.workbook.saved", {folder + "/", fileName}));
                   });
}

}  // namespace qr
