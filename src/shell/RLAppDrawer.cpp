/*
 * Lets the user leaf through a few apps and open the store page of the one on show. One table ties
 * each app's code to its page, its list item, its colour and its store, and both select() and
 * onPlay() walk through it. No field remembers the choice: select() fades the pages, and onPlay()
 * reads from their opacity which one is visible.
 */
#include "shell/RLAppDrawer.h"

#include "analytics/EventLogger.h"
#include "core/PlatformConfig.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Ui.h"
#include "core/kqhelper/Utils.h"
#include "engine/Engine.h"

using namespace engine;

namespace {

struct SisterApp {
    /// The name of its page. Its item in the list is "<code>_item".
    std::string_view code;
    const char* product;
    Color highlight;
    void (*openStore)();

    std::string itemName() const { return fmt::format("{}_item", code); }
};

constexpr SisterApp sisterApps[] = {
    {"py", "Zumbo Letters", {156, 204, 68}, kqhelper::utils::showLettersStore},
    {"rl", "Zumbo Tales", {43, 183, 231}, kqhelper::utils::showTalesStore},
    {"tw", "Zumbo Words", {156, 204, 68}, kqhelper::utils::showWordsStore},
};

constexpr Color freshHighlight{144, 238, 144};
/// A page that is fainter than this is still coming or going.
constexpr int shownOpacity = 200;

}  // namespace

RLAppDrawer::RLAppDrawer() {
    // The click arrives from a button inside the list item, so its parent is the node whose name
    // select() compares.
    kqhelper::ui::loadScreen(*this, "csb/AppDrawer.csb",
                             {{"onClose", [this] { removeFromParent(); }},
                              {"onPlay", [this] { onPlay(); }},
                              {"onItemClick", [this](Widget* button) { select(*button->getParent()); }}});
    // Page and item have to go together: select() skips an app without a page, but needs the item
    // of an app that has one.
    if (TWDefault::getInstance()->getStringForKey("key_country_code", "VN") == "TH") {
        need("py")->removeFromParent();
        need("py_item")->removeFromParent();
    }
    // The list keeps clear of a cut-out at the screen's edge, and the page gives up as much.
    if (const float notch = kq::PlatformConfig::getInstance()->getNotchHeight(); notch > 0) {
        Node* list = need("panel_control");
        list->setX(list->getX() + notch);
        Node* page = need("content");
        // For a page anchored in its middle, this moves the left edge and keeps the right one.
        // With a notch of 40, a page 800 wide at 600 becomes 760 wide at 620, and its right edge
        // stays at 1000.
        page->setContentSize({page->getWidth() - notch, page->getHeight()});
        page->setX(page->getX() + notch / 2);
    }
    addKeyListener([this](Key key) {
        if (key == Key::Back) removeFromParent();
        return key == Key::Back;
    });
    select(*need("tw_item"));
}

void RLAppDrawer::select(const Node& item) {
    audio::play("sounds/ui/button_fx/6.mp3");
    for (const SisterApp& app : sisterApps) {
        Node* page = find(app.code);
        if (!page) continue;
        const bool chosen = item.getName() == app.itemName();
        // A quick second choice may come during a fade; the old fade is stopped so that it can't
        // work against the new one.
        page->stopAllActions();
        page->run(chosen ? fadeIn(0.5f) : fadeOut(0.5f));

        Node* highlight = need(app.itemName())->need("selection_background");
        highlight->setVisible(chosen);
        highlight->setColor(freshHighlight);
        highlight->run(tintTo(0.25f, app.highlight));
    }
}

void RLAppDrawer::onPlay() {
    for (const SisterApp& app : sisterApps) {
        const Node* page = find(app.code);
        // Between two pages there can be a moment when neither is bright enough, and then the tap
        // does nothing.
        if (!page || page->getOpacity() < shownOpacity) continue;
        app.openStore();
        kq::pushEvent("click_more_app_button", {{"view_screen", true}, {"download", true}, {"product", app.product}});
        return;
    }
}
