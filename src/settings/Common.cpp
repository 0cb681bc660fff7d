/*
 * Gives the settings screens their common helpers for toasts, switches, lists and popups. The list
 * helpers share one measurement, `overflows`, which compares the summed length of the items with
 * the list's own size along its direction. The popup helpers work on a named panel inside the
 * popup, so the panel moves by itself while the popup's dimming appears or fades.
 */
#include "settings/Common.h"

#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "core/widgets/KQScrollbar.h"
#include "core/widgets/KQToast.h"
#include "data/RealtimeDatabase.h"
#include "engine/Stage.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace settings {
namespace {

bool isRow(const ListView* list) {
    return list->getDirection() == ScrollDirection::Horizontal;
}

// Measures along the scrolling direction. Three items of 100 with a gap of 10 and paddings of 5
// and 5 give 10 + 300 + 2 * 10 = 330. An empty list gives its padding alone, as the count of gaps
// is kept from falling to -1.
float lengthOfItems(const ListView* list) {
    const Insets padding = list->getPadding();
    float length = isRow(list) ? padding.left + padding.right : padding.top + padding.bottom;
    for (const Node* item : list->getItems()) length += isRow(list) ? item->getWidth() : item->getHeight();
    return length + list->getGap() * static_cast<float>(std::max(list->getItemCount() - 1, 0));
}

// One unit of excess is let pass, so that rounding does not make a list scroll: a length of 330
// still fits in 329, but not in 328.
bool overflows(const ListView* list) {
    return lengthOfItems(list) > (isRow(list) ? list->getWidth() : list->getHeight()) + 1;
}

}  // namespace

void toast(std::string_view key, float seconds) {
    KQToast::show(kqhelper::language::getDisplayTextForKey(key), seconds);
}

void toastFailure(const std::string& message, float seconds, std::string_view fallbackKey) {
    if (message.empty()) return toast(fallbackKey, seconds);
    KQToast::show(message, seconds);
}

void chooseDisplayLanguage(int languageId) {
    kqhelper::language::setDisplayLangId(languageId);
    kq::RealtimeDatabase::getInstance()->updateUserSettings();
}

void showSwitch(Node* row, bool on) {
    row->need("on")->setVisible(on);
    row->need("off")->setVisible(!on);
}

bool isSwitchOn(Node* row) {
    return row->need("on")->isVisible();
}

bool scrollIfNeeded(Node& screen, ListView* list) {
    const bool scrolls = overflows(list);
    Node* placeholder = screen.need("slider_placeholder");
    list->setScrollBarEnabled(false);
    list->setTouchEnabled(scrolls);
    if (scrolls) {
        KQScrollbar::createBar(list)->replacePlaceholder(placeholder);
    } else {
        placeholder->removeFromParent();
    }
    return scrolls;
}

void shrinkToItems(ListView* list) {
    list->setTouchEnabled(overflows(list));
    if (overflows(list)) return;
    const float length = lengthOfItems(list);
    list->setContentSize(isRow(list) ? Size{length, list->getHeight()} : Size{list->getWidth(), length});
}

bool showOnce(std::string_view name, const std::function<Node*()>& make) {
    Scene* scene = stage::running();
    if (!scene) return false;
    if (scene->getChildByName(name)) return true;
    // `make` runs only when a scene is there to take the popup and none has the name yet, so no
    // popup is built in vain.
    Node* popup = make();
    if (!popup) return false;
    popup->setName(std::string(name));
    kqhelper::ui::addToRunningScene(popup);
    return true;
}

void fitButtonToCaption(Text& caption, float extra) {
    Node* button = caption.getParent();
    if (!button) return;
    const Size text = caption.getNaturalSize();
    // The button is resized first, as the caption's place is taken from its new width: a text of
    // 120 with 40 extra gives a button of 160 and the caption at x = 80.
    button->setContentSize({text.width + extra, button->getHeight()});
    caption.setAnchorPoint(anchor::center);
    caption.setContentSize({text.width, caption.getHeight()});
    caption.setPosition({button->getWidth() / 2, caption.getPosition().y});
}

void riseOut(Node* popup, std::string_view panelName) {
    Node* panel = popup->need(panelName);
    // The target is reckoned from where the panel is now, and a drop-in still under way would pull
    // against the lift, so it is stopped first.
    panel->stopAllActions();
    panel->run(
        sequence(delayFor(0.25f), easeElasticOut(moveTo(0.5f, panel->getPosition() + Vec2{0, visibleSize().height}))));
    // This runs on the popup, apart from the panel's own sequence, so the delays here must add up
    // to the same 0.75 s. If they were shorter, the popup would go with its panel still in sight.
    popup->run(sequence(delayFor(0.25f), call([popup] { kqhelper::ui::doDisappearGradient(popup); }), delayFor(0.5f),
                        removeSelf()));
}

void dropIn(Node* popup, std::string_view panelName, float delay, float seconds) {
    Node* panel = popup->need(panelName);
    const Vec2 middle = popup->getContentSize().center();
    // The panel waits one popup height above the middle until `delay` is over, while the dimming
    // starts at once.
    panel->setPosition(middle + Vec2{0, popup->getHeight()});
    panel->run(sequence(delayFor(delay), easeElasticOut(moveTo(seconds, middle))));
    kqhelper::ui::doAppearGradient(popup);
}

}  // namespace settings
