/*
 * Shows the children as cards in a strip, with one button for the wizard and one that switches
 * editing on and off. Editing is a mode of the page: it shows an icon on each card, and only in it
 * does a tap on a card open the editor. loadProfiles() rebuilds the strip from the profile data at
 * the start, after a child has been created and after one has been saved or removed. An opener can
 * follow the page through callbacks, which run only while their owner is alive.
 */
#include "settings/profiles/KQSettingsProfile.h"

#include "analytics/EventLogger.h"
#include "core/kqhelper/Language.h"
#include "data/Profile.h"
#include "engine/widgets/LayoutLoader.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"
#include "settings/Common.h"
#include "settings/profiles/KQProfileEditSingle.h"
#include "settings/profiles/Pickers.h"
#include "settings/profiles/ProfileWizard.h"

using namespace engine;

KQSettingsProfile* KQSettingsProfile::createView(bool startNew, Place place) {
    // The page is made before its layout is loaded, because the bindings need it to call its
    // methods.
    auto* page = make<KQSettingsProfile>();
    const LayoutBindings bindings{
        {"onNewProfile", [page] { page->onNewProfile(); }},
        {"onEditProfile", [page] { page->onEditProfile(); }},
        {"onClickProfileEdit", [page](Widget* sender) { page->onClickProfileEdit(sender->getParent()->getTag()); }},
        {"onClose", [page] { page->onClose(); }}};
    // A page keeps its layout's size, which is the settings' content area's.
    const bool loaded = place == Place::InPage
                            ? loadLayout(*page, "csb/settings/profile_manager_page.csb", bindings)
                            : kqhelper::ui::loadScreen(*page, "csb/settings/profile_manager.csb", bindings);
    if (!loaded) return nullptr;
    if (place == Place::InPage) kqhelper::ui::changeDisplayLanguage(page);
    page->loadProfiles();
    // A turn later the caller has been able to add the page and to set its observer, so the wizard
    // opens on top of the page.
    if (startNew) page->after(0, [page] { page->onNewProfile(); });
    return page;
}

void KQSettingsProfile::setParentDelegate(const Owner& owner, Observer observer) {
    _observer = std::move(observer);
    _observerLifetime = owner.lifetime();
}

void KQSettingsProfile::tell(const Callback& function) const {
    // Once the owner is gone, whatever the functions refer to may be gone too, so none of them is
    // called.
    if (function && !_observerLifetime.expired()) function();
}

void KQSettingsProfile::onEnter() {
    kq::logEvent("view_settings_profile");
    setAnchorPoint(anchor::center);
    // The position needs the parent's size, and there is no parent before the page enters.
    setPosition(getParent()->getContentSize().center());
}

void KQSettingsProfile::onExit() {
    // This runs however the page is taken away, while the observer's onClose comes from the close
    // button only.
    tell(_observer.onExit);
}

void KQSettingsProfile::onProfileCreated(int /*profileId*/) {
    _isEditing = false;
    // The wizard calls this in the middle of its own last steps. The cards are rebuilt a turn
    // later, when those are done.
    after(0, [this] { loadProfiles(); });
}

void KQSettingsProfile::loadProfiles() {
    const kq::Profile* children = kq::Profile::getInstance();
    auto* list = need<ListView>("lv_profile");
    const auto* model = need<Widget>("profile_model");
    // The method runs again after each change, so the old cards go first. The model is kept for
    // the same reason, and each clone has to be made visible.
    list->removeAllItems();
    for (const kq::db::Profile& child : children->getProfiles()) {
        Widget* card = model->clone();
        card->setVisible(true);
        settings::fillProfileCard(*card, child);
        list->addItem(card);
    }
    const float width = list->getParent()->getWidth();
    // The strip gets its parent's full width back before it is fitted to the cards, because an
    // earlier fitting may have left it too narrow for one child more.
    list->setContentSize({width, list->getHeight()});
    settings::shrinkToItems(list);

    Node* create = need("btn_create");
    Node* edit = need("btn_edit");
    create->setVisible(!children->isReachedMaxProfile());
    edit->setVisible(list->getItemCount() > 0);
    // By shares of the card: the pair side by side at a fifth of its height, a lone button in the middle, at 0.3 where
    // no child is listed. Beside a full list it stays at a fifth: at 0.3 it would cover the children's names.
    const Size card = create->getParent()->getContentSize();
    const bool both = create->isVisible() && edit->isVisible();
    const float height = card.height * (list->getItemCount() == 0 ? 0.3f : 0.2f);
    // On a card of 1000 by 400 the pair stands at x 720 and 280 and y 80; a lone button is at x
    // 500, and at y 120 while no child is listed.
    create->setPosition({card.width * (both ? 0.72f : 0.5f), height});
    edit->setPosition({card.width * (both ? 0.28f : 0.5f), height});
    // The cards are new copies of the model, so the current mode has to be applied to them again.
    setEditing(_isEditing);
}

void KQSettingsProfile::setEditing(bool editing) {
    _isEditing = editing;
    kqhelper::language::setDisplayTextByKey(need<Text>("lb.profile.edit.change"),
                                            editing ? "common.done" : "profile.edit.change");
    for (Node* card : need<ListView>("lv_profile")->getItems()) card->need("icon_edit")->setVisible(editing);
}

void KQSettingsProfile::onNewProfile() {
    kq::logEvent("click_new_profile");
    // The button is hidden at the limit, but createView() with startNew comes here without it.
    if (kq::Profile::getInstance()->isReachedMaxProfile()) return settings::toast("error.max.profiles.reached");
    if (auto* wizard = KQProfileName::createView("", kq::db::Profile::noGender)) {
        wizard->delegate = this;
        kqhelper::ui::addToRunningScene(wizard);
    }
}

void KQSettingsProfile::onEditProfile() {
    kqhelper::ui::playTap();
    setEditing(!_isEditing);
    // The observer hears of editing being switched on, not of its end.
    if (_isEditing) tell(_observer.onEditProfile);
}

void KQSettingsProfile::onClickProfileEdit(int profileId) {
    const auto child = kq::Profile::getInstance()->findProfile(profileId);
    // A tap on a card while editing is off ends here, without a sound or an event.
    if (!_isEditing || !child) return;
    kqhelper::ui::playTap();
    if (auto* editor = KQProfileEditSingle::createView(*child)) {
        // The editor hangs in the running scene and not in this page, so it can outlive the page;
        // guarded() covers that case.
        editor->setOnProfileEdited(guarded([this] { loadProfiles(); }));
        kqhelper::ui::addToRunningScene(editor);
    }
    kq::logEvent("click_edit_profile", {{"profile_id", profileId}});
}

void KQSettingsProfile::onClose() {
    tell(_observer.onClose);
    // Without this, a second tap during the quarter of a second of fading would start the closing
    // again.
    setEnabled(false);
    run(sequence(fadeOut(0.25f), removeSelf()));
}
