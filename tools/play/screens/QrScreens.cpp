/*
 * Opens the scan screen and the worksheet pages behind it, with a picture standing in for the
 * camera or with the default camera service. The camera factory is shared by the whole program and
 * outlives a screen, so the scan screens and openPage set it before they create their scene. Page
 * links are looked up by name in the worksheet list when a screen opens, not when the table is
 * built.
 */
#include "engine/Files.h"
#include "platform/Camera.h"
#include "platform/Config.h"
#include "platform/KQQRScanHelper.h"
#include "platform/Platform.h"
#include "qr/KQQRMain.h"
#include "qr/KQQRReceivedPopup.h"
#include "qr/KQQRScan.h"
#include "tools/play/Screens.h"

using namespace engine;

namespace play {
namespace {

/// The camera shows the printed page that the build makes, in the language of the screens, as a parent would hold it
/// up.
void holdUpPage(const std::string& name) {
    // For "worksheet-pk-1" the path ends in content/worksheets/vi/worksheet-pk-1.png when
    // Vietnamese is displayed, and lacks the "vi/" otherwise.
    const std::string path = files::programFolder() + "content/worksheets/" +
                             (kqhelper::language::isDisplayVNLang() ? "vi/" : "") + name + ".png";
    // The path is captured by value because the factory runs later; the picture is loaded only
    // then.
    platform::services().camera = [path] {
        return std::make_unique<platform::PictureCamera>(std::vector{platform::PictureCamera::load(path)});
    };
}

void noCamera() {
    // Takes the camera of a freshly made Services, which drops the picture that an earlier
    // holdUpPage may have left.
    platform::services().camera = platform::Services().camera;
}

// Joins the site address from the configuration with the link of the first page of that name. An
// unknown name, or a list that does not parse to a map, gives an empty link.
std::string pageLink(const std::string& name) {
    const auto books = Value::fromJson(files::read(files::programFolder() + "content/worksheets.json").value_or(""));
    if (books && books->isMap()) {
        for (const Value& page : (*books)["pages"].asVector()) {
            if (page["name"].asString() == name) return platform::config().links.webSite + page["link"].asString();
        }
    }
    return {};
}

/// Opens the page through the scan screen, as a scanned code does.
void openPage(Session& app, const std::string& name) {
    noCamera();
    stage::replace(KQQRScan::createScene(pageLink(name)));
    // Waits with a limit of 60 for the page view; the outcome is not checked, so the screen goes
    // on either way.
    app.waitUntil([] { return stage::running()->getChildByName("qr_main_view") != nullptr; }, 60);
    app.wait(1.2f);
}

}  // namespace

Screens qrScreens() {
    return {
        {"qr-scan",
         [](Session&) {
             holdUpPage("worksheet-pk-1");
             stage::replace(KQQRScan::createScene(""));
         },
         0.9f},
        {"qr-scan-no-camera",
         [](Session&) {
             noCamera();
             stage::replace(KQQRScan::createScene(""));
         }},
        {"qr-loading",
         [](Session&) {
             noCamera();
             stage::replace(KQQRScan::createScene(pageLink("worksheet-k-1")));
         },
         0.9f},
        {"qr-page", [](Session& app) { openPage(app, "worksheet-pk-1"); }, 0.5f},
        {"qr-page-grade-1", [](Session& app) { openPage(app, "worksheet-g1-1"); }, 0.5f},
        {"qr-answer",
         [](Session& app) {
             openPage(app, "worksheet-k-2");
             app.tap("btn_answer");
         }},
        {"qr-received-alert",
         [](Session& app) {
             openPage(app, "worksheet-g1-2");
             // Reports the link of another page than the one that is open.
             KQQRScanHelper::getInstance()->reportReadLink(pageLink("worksheet-pk-2"));
         }},
        // Titled by the link's own "popup_title", which the printed pages' links do not carry.
        {"qr-received-popup",
         [](Session& app) {
             app.show(KQQRReceivedPopup::createView(pageLink("worksheet-pk-2") + "&popup_title=Counting"));
         }},
    };
}

}  // namespace play
