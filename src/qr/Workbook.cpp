#include "qr/Workbook.h"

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

void getWorkbook(const std::string& url, const std::string& fileName) {
    const std::string& local = platform::config().localServer;
    const bool lasts = local.empty() || !url.starts_with(local);
    if (lasts && platform::launcher().openUrl(url)) return;

    const std::string folder = platform::launcher().downloadsFolder();
    if (url.empty() || folder.empty() || !files::createFolders(folder)) {
        logWarning("the workbook cannot be saved: there is no folder for downloads");
        return tell("qr.workbook.failed");
    }
    const std::string path = folder + "/" + fileName;
    http::download(services::background(), {.url = url}, path, {}, [folder, fileName](const http::Response& response) {
        if (!response.isSuccess()) {
            logWarning("the workbook was not saved: {}", response.error);
            return tell("qr.workbook.failed");
        }
        // The folder and the name on lines of their own, which the alert's width holds.
        tell(kqhelper::language::formatDisplayText("qr.workbook.saved", {folder + "/", fileName}));
    });
}

}  // namespace qr
