/*
 * Edits one child with the help of two records: the pickers write into _edited, while _stored
 * keeps the child as it was when the popup opened. Saving and removing are both requests to the
 * account, and the popup closes only once the answer is a success; a failure leaves it open with a
 * toast. A removal first goes through an alert, during which the panel is out of sight and a timer
 * watches for the alert's end.
 */
#include "settings/profiles/KQProfileEditSingle.h"

#include "core/popups/KQAlert.h"
#include "core/widgets/KQIndicator.h"
#include "data/Profile.h"
#include "data/RealtimeDatabase.h"
#include "engine/Events.h"
#include "services/account/ProfileRequests.h"
#include "settings/Common.h"
#include "settings/profiles/KQProfileEdit.h"
#include "settings/profiles/Pickers.h"

using namespace engine;
using Child = kq::db::Profile;

namespace {

constexpr int youngest = 2;
/// Its button stands for every age from there on.
constexpr int oldest = 8;

bool isCurrent(const Child& child) {
    return child.profile_id == kq::Profile::getInstance()->getCurrentProfileId();
}

}  // namespace

KQProfileEditSingle* KQProfileEditSingle::createView(const Child& child) {
    return makeLoaded<KQProfileEditSingle>(child);
}

KQProfileEditSingle::KQProfileEditSingle(const Child& child) : _stored(child), _edited(child) {
    const LayoutBindings own{{"onClose", [this] { doDisappear(); }},
                             {"onChange", [this] { onChange(); }},
                             {"onRemove", [this] { onRemove(); }}};
    if (!load("csb/profile/edit_single_new.csb", "edit", settings::withPickers(*this, _edited, own))) return;
    // Only 2 to 8 can be marked, so a child of 11 is shown at 8. The real age stays in _stored for
    // onChange(). This has to come before showChoices(), which marks the age it finds in _edited.
    _edited.age = std::clamp(child.age, youngest, oldest);
    settings::setUpNameField(*this, child.name);
    settings::showChoices(*this, _edited);
}

void KQProfileEditSingle::onChange() {
    if (isClosing()) return;
    kqhelper::ui::playTap();
    // The changes go into a copy, so a refused or failed save leaves _edited as the pickers show
    // it.
    Child child = _edited;
    child.name = settings::typedName(*this);
    if (const auto fault = settings::findNameOrGenderFault(child, _stored.name); !fault.empty()) {
        return settings::toast(fault);
    }
    // A stored picture may be only a part of an offered path and still be recognised; what is
    // saved is the full path.
    const auto avatar = settings::avatarIndex(child.avatar);
    if (!avatar) return settings::toast("error.profile.avatar.empty");
    child.avatar = settings::avatarPath(*avatar);
    // A child stored as 11 who is still at 8 is saved as max(8, 11) = 11, while one stored as 5
    // who moves to 8 is saved as 8.
    if (child.age == oldest) child.age = std::max(oldest, _stored.age);

    KQIndicator::show();
    // The child is captured by value: the answer comes later, and onSaved() must store exactly
    // what was sent.
    ap::api::UpdateProfile::call(*this, child, [this, child](bool ok, const std::string& message) {
        KQIndicator::hide();
        if (!ok) return settings::toastFailure(message, 2, "error.profile.save.fail");
        onSaved(child);
    });
}

void KQProfileEditSingle::onSaved(const Child& saved) {
    // The record is updated before anyone is told, because a callback may rebuild its cards from
    // the profile data, as the one from KQSettingsProfile does.
    kq::RealtimeDatabase::getInstance()->updateProfileInfo(saved);
    if (_onProfileEdited) _onProfileEdited();
    if (isCurrent(saved)) events::emit(kq::Profile::changedEvent);
    doDisappear();
}

void KQProfileEditSingle::onRemove() {
    if (isClosing()) return;
    kqhelper::ui::playTap();
    // Refused before the panel moves or the alert opens, so the child who is playing is never
    // removed from here.
    if (isCurrent(_stored)) return settings::toast("error.delete.current.profile");
    // The panel slides away behind the alert, and comes back if the removal is not confirmed.
    kqhelper::ui::doDisappearPopup(this, "edit", false, false);
    const WeakRef<Node> alert = KQAlert::show(KQAlert::Type::DeleteProfile, guarded([this] { removeProfile(); }));
    // The weak reference turns null once the alert is gone, which is checked ten times a second.
    // _removing tells a confirmed removal from an alert that was merely closed, so the panel does
    // not come back while the request is under way.
    _alertWatch.every(0.1f, [this, alert] {
        if (alert.get()) return;
        _alertWatch.cancel();
        if (!_removing) comeBack();
    });
}

void KQProfileEditSingle::comeBack() {
    kqhelper::ui::doAppearPopup(this, "edit");
}

void KQProfileEditSingle::removeProfile() {
    _removing = true;
    KQIndicator::show();
    ap::api::DeleteProfile::call(*this, _stored.profile_id, [this](bool ok, const std::string& message) {
        KQIndicator::hide();
        if (!ok) {
            _removing = false;
            comeBack();
            return settings::toastFailure(message);
        }
        if (_onProfileEdited) {
            _onProfileEdited();
        } else if (Node* list = KQProfileEdit::createView()) {
            // The list is added while this popup still has a parent to add it to.
            getParent()->addChild(list, getZ());
        }
        doDisappear();
    });
}
