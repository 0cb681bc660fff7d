/*
 * Builds an alert from a few texts and fits its panel to them. A Type is looked up in a table and
 * then takes the same path as free texts: the constructor loads the layout, binds the buttons and
 * calls fill(), and show() adds the result to the scene. Sizes are settled before a button without
 * a caption is taken out.
 */
#include "core/popups/KQAlert.h"

#include <map>

#include "core/kqhelper/Language.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"

using namespace engine;
using kqhelper::language::getDisplayTextOrLiteral;

namespace {

using Type = KQAlert::Type;

// An empty last field leaves the alert with its ok button alone. A new Type needs a row here, or
// show() throws for it.
const std::map<Type, KQAlert::AlertInfo> alert_map{
    {Type::DeleteProfile, {"", "alert.confirm.delete.profile", "common.ok", "common.back"}},
    {Type::SwitchRetina, {"", "alert.confirm.switch.retina", "common.ok", "common.back"}},
    {Type::AskPermission, {"", "alert.ask.permission", "common.ok", ""}},
    {Type::ExitApplication, {"", "alert.exit.application", "common.yes", "common.no"}},
    {Type::SkipGame, {"", "alert.skip.game", "common.yes", "common.no"}},
    {Type::ViralGift, {"", "viral.gift.content", "common.ok", ""}},
    {Type::ConfirmSignOut, {"", "alert.confirm.signout", "common.ok", "common.back"}},
};

/// Both margins together: around the panel's content, and around a caption that widens its button.
constexpr float margins = 50;
constexpr float widestUsualButtons = 500;
constexpr float roomAroundWideButtons = 200;
constexpr float buttonY = 50;

}  // namespace

KQAlert* KQAlert::show(Type type, Callback onOk, Callback onCancel, int z) {
    KQAlert* alert = show(alert_map.at(type), std::move(onOk), std::move(onCancel), z);
    alert->need("button_close")->setVisible(true);
    return alert;
}

KQAlert* KQAlert::show(const AlertInfo& info, Callback onOk, Callback onCancel, int z) {
    auto* alert = make<KQAlert>(info, std::move(onOk), std::move(onCancel));
    // An alert whose layout failed to load is still returned, but does not enter the scene.
    if (alert->isLoaded()) kqhelper::ui::addToRunningScene(alert, z);
    return alert;
}

KQAlert::KQAlert(const AlertInfo& info, Callback onOk, Callback onCancel) {
    const LayoutBindings bindings{
        {"onTry", [this, onOk = std::move(onOk)] { answer(onOk); }},
        {"onCancel", [this, onCancel = std::move(onCancel)] { answer(onCancel); }},
        {"onClose", [this] { answer(); }},
    };
    if (load("csb/alert.csb", "alert", bindings)) fill(info);
}

Node* KQAlert::setCaption(std::string_view labelName, std::string_view caption) {
    auto* label = need<Text>(labelName);
    Node* button = label->getParent() ? label->getParent() : label;
    label->setText(getDisplayTextOrLiteral(caption));
    // A button grows for a long caption but does not shrink for a short one: a label of 260 on a
    // button of 200 makes it 310 wide.
    if (label->getWidth() > button->getWidth()) {
        button->setContentSize({label->getWidth() + margins, button->getHeight()});
    }
    return button;
}

void KQAlert::fill(const AlertInfo& info) {
    Node* panel = need("alert");
    Node* bottom = need("bottom");
    auto* rows = need<ListView>("listview");
    rows->setScrollBarEnabled(false);
    rows->setTouchEnabled(false);

    Node* ok = setCaption("ok", info.ok);
    Node* cancel = setCaption("cancel", info.cancel);
    const float buttonsWidth = ok->getWidth() + cancel->getWidth();
    // Two buttons of 300 make 600, which is over the limit, so the text gets 800 and the panel
    // 850. Otherwise the text takes the panel's width less the margins, and the panel keeps its
    // width.
    const float textWidth =
        buttonsWidth > widestUsualButtons ? buttonsWidth + roomAroundWideButtons : panel->getWidth() - margins;

    float height = bottom->getHeight() + 2 * rows->getGap() + margins;
    for (const auto& [name, text] : {std::pair{"title", info.title}, {"message", info.message}}) {
        auto* label = need<Text>(name);
        label->setText(getDisplayTextOrLiteral(text));
        // The width comes first, because the wrapping that it causes decides the height read next.
        kqhelper::ui::setTextWidth(label, textWidth);
        height += label->getHeight();
    }
    bottom->setContentSize({textWidth, bottom->getHeight()});
    doLayout(*panel, {textWidth + margins, height});

    // With neither caption, the close button is what remains to leave the alert by.
    if (info.ok.empty() && info.cancel.empty()) need("button_close")->setVisible(true);
    // The remaining button moves to the middle of the width just given to the bottom row: 325 for
    // a text width of 650.
    for (const auto& [caption, button, other] : {std::tuple{info.ok, ok, cancel}, {info.cancel, cancel, ok}}) {
        if (!caption.empty()) continue;
        button->removeFromParent();
        other->setPosition({textWidth / 2, buttonY});
    }
}
