/*
 * Leads through the creation of a child in a chain of popups for the name, the age, the picture
 * and the grade. Each page is a new popup with its own copy of the record as filled in so far, and
 * turnTo() passes the delegate along, in both directions. The grade page sends the record to the
 * account, stores it under the id that comes back and tells the delegate. KQProfileConfirm shows a
 * filled record once more and creates the child through kq::Profile instead.
 */
#include "settings/profiles/ProfileWizard.h"

#include "account/Exits.h"
#include "analytics/EventLogger.h"
#include "core/kqhelper/Language.h"
#include "core/widgets/KQIndicator.h"
#include "data/Curriculum.h"
#include "data/LeadingInt.h"
#include "data/Profile.h"
#include "data/RealtimeDatabase.h"
#include "data/User.h"
#include "engine/Random.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"
#include "lesson/KQTransitionScene.h"
#include "services/account/ProfileRequests.h"
#include "settings/Common.h"
#include "settings/profiles/KQProfileEdit.h"
#include "settings/profiles/Pickers.h"

using namespace engine;
using Child = kq::db::Profile;

ProfileWizardPage::ProfileWizardPage(Child child, std::string viewEvent)
    : _child(std::move(child)), _viewEvent(std::move(viewEvent)) {}

bool ProfileWizardPage::loadPage(std::string_view file, std::string panelName, const LayoutBindings& bindings) {
    // The pickers write straight into _child, so a tap needs no further step to reach the next
    // page.
    if (!load(file, std::move(panelName), settings::withPickers(*this, _child, bindings))) return false;
    // While there is no child at all, the close button is hidden and the wizard does not offer a
    // way out.
    need("button_close")->setVisible(kq::Profile::getInstance()->getTotalProfile() > 0);
    // The grade buttons have to exist before showChoices() runs, or the chosen grade would not be
    // marked.
    if (find("button_model")) settings::addGradeButtons(*this);
    settings::showChoices(*this, _child);
    return true;
}

void ProfileWizardPage::onEnter() {
    // A page made with an empty event name, as KQProfileConfirm is, logs no view.
    if (!_viewEvent.empty()) kq::logEvent(_viewEvent);
    Popup::onEnter();
}

// The function given to answer() refers to the parameter itself, so it may only run before
// turnTo() returns.
void ProfileWizardPage::turnTo(ProfileWizardPage* page) {
    answer([&] {
        // Each page needs the delegate: the last one reports to it, and leave() asks on any page
        // whether there was one.
        page->delegate = delegate;
        getParent()->addChild(page, getZ());
    });
}

void ProfileWizardPage::leave() {
    answer([this] {
        // A wizard that was opened with a delegate just closes; any other leads to the list of
        // profiles.
        if (delegate.wasGiven()) return;
        if (Node* list = KQProfileEdit::createView()) getParent()->addChild(list, getZ());
    });
}

// The name

KQProfileName* KQProfileName::createView(const std::string& name, int gender) {
    return makeLoaded<KQProfileName>(Child{.name = name, .gender = gender});
}

KQProfileName::KQProfileName(Child child) : ProfileWizardPage(std::move(child), "view_profile_name") {
    if (!loadPage("csb/profile/create_profile_new.csb", "profile_name",
                  {{"onNext", [this] { onNext(); }}, {"onClose", [this] { onClose(); }}})) {
        return;
    }
    settings::setUpNameField(*this, _child.name);
    // A page that comes back with a name leaves the field alone. The delay lets the page be added
    // to its parent first, which happens after the constructor.
    if (_child.name.empty()) after(0, [this] { need<TextField>("textfield")->attach(); });
}

void KQProfileName::onNext() {
    kq::logEvent("new_profile_created");
    // The pickers have already written the gender, but the text of the field enters the record
    // only here.
    _child.name = settings::typedName(*this);
    if (const auto fault = settings::findNameOrGenderFault(_child); !fault.empty()) return settings::toast(fault);

    // The check above lets only a boy or a girl through, so whatever is not a boy is a girl here.
    kq::pushEvent(
        "profile_name",
        {{"name", _child.name}, {"gender", _child.gender == Child::boy ? "boy" : "girl"}, {"click", "continue"}});
    // Without a reset, an age chosen before the parent went back to this page would still count,
    // and the next page could not ask for a new choice.
    _child.age = notChosen;
    turnTo(make<KQProfileAge>(_child));
}

void KQProfileName::onClose() {
    kq::logEvent("profile_create_exit");
    kq::pushEvent("profile_name", {{"name", "empty"}, {"gender", "empty"}, {"click", "exit"}});
    leave();
}

// The age

KQProfileAge::KQProfileAge(Child child) : ProfileWizardPage(std::move(child), "view_profile_age") {
    // Going back hands over the whole record, so the name page shows the name and the gender
    // again.
    loadPage("csb/profile/create_age.csb", "profile_age",
             {{"onNext", [this] { onNext(); }},
              {"onBack", [this] { turnTo(make<KQProfileName>(_child)); }},
              {"onClose", [this] { onClose(); }}});
}

void KQProfileAge::onNext() {
    kq::logEvent("new_profile_age_created");
    if (_child.age == notChosen) return settings::toast("error.profile.age.empty");

    kq::pushEvent("profile_age", {{"age", _child.age}, {"click", "continue"}});
    // An empty path makes the next page draw a picture at random.
    _child.avatar.clear();
    turnTo(make<KQProfileAvatar>(_child));
}

void KQProfileAge::onClose() {
    kq::logEvent("profile_create_age_exit");
    kq::pushEvent("profile_age", {{"age", "empty"}, {"click", "exit"}});
    leave();
}

// The picture

KQProfileAvatar::KQProfileAvatar(Child child) : ProfileWizardPage(std::move(child), "view_profile_avatar") {
    // The path is empty when coming from the age page. On the way back from the grade page it
    // holds the chosen picture, which is kept. The draw comes before loadPage(), which shows what
    // is in the record.
    if (_child.avatar.empty()) _child.avatar = settings::avatarPath(randomInt(0, settings::avatarCount - 1));
    loadPage("csb/profile/create_avatar.csb", "profile_avatar",
             {{"onNext", [this] { onNext(); }},
              {"onBack", [this] { turnTo(make<KQProfileAge>(_child)); }},
              {"onClose", [this] { onClose(); }}});
}

void KQProfileAvatar::onNext() {
    kq::logEvent("view_profile_avatar_created");
    kq::pushEvent("profile_avatar", {{"avatar_name", _child.avatar}, {"click", "continue"}});
    // As with the age, the next page has to see that nothing has been chosen yet.
    _child.grade_id = notChosen;
    turnTo(make<KQProfileGrade>(_child));
}

void KQProfileAvatar::onClose() {
    kq::logEvent("profile_create_avatar_exit");
    kq::pushEvent("profile_avatar", {{"avatar_name", "empty"}, {"click", "exit"}});
    leave();
}

// The grade

KQProfileGrade::KQProfileGrade(Child child) : ProfileWizardPage(std::move(child), "view_profile_grade") {
    const auto onClose = [this] {
        kq::logEvent("profile_create_grade_exit");
        leave();
    };
    loadPage("csb/profile/create_grade.csb", "profile_grade",
             {{"onNext", [this] { onNext(); }},
              {"onBack", [this] { turnTo(make<KQProfileAvatar>(_child)); }},
              {"onClose", onClose}});
}

void KQProfileGrade::onNext() {
    // From the request to its answer, and while the page closes, further taps are ignored, so that
    // one child is not created twice.
    if (_isWaiting || isClosing()) return;
    kq::logEvent("new_profile_grade_created");
    if (_child.grade_id == notChosen) return settings::toast("error.profile.grade.empty");

    _isWaiting = true;
    KQIndicator::show();
    ap::api::CreateProfile::call(*this, _child, false, [this](bool ok, const std::string& message) {
        _isWaiting = false;
        KQIndicator::hide();
        if (!ok) return settings::toastFailure(message);
        // After a success the message begins with the new child's id, so "57" gives 57.
        onCreated(kq::leadingInt(message).value_or(0));
    });
}

void KQProfileGrade::onCreated(int profileId) {
    _child.profile_id = profileId;
    // The record needs its id before it is stored, and it is stored before the delegate is told,
    // because a delegate may rebuild its list from the profile data, as KQSettingsProfile does.
    kq::RealtimeDatabase::getInstance()->updateProfileInfo(_child);
    // The receiver is asked for only now, since it may have gone while the request was under way.
    if (auto* receiver = delegate.get()) receiver->onProfileCreated(profileId);
    kq::pushEvent("create_new_profile", {{"view_screen", "true"},
                                         {"profile_name", _child.name},
                                         {"profile_gender", _child.gender == Child::boy ? "M" : "F"},
                                         {"profile_age", _child.age}});
    kq::pushEvent("home_screen", {{"identity", kq::User::getInstance()->getUser().user_id}});
    answer();
}

// The last look

KQProfileConfirm::KQProfileConfirm(Child child) : ProfileWizardPage(std::move(child), {}) {
    if (!loadPage("csb/profile/confirm.csb", "confirmation",
                  {{"onNext", [this] { createProfile(); }},
                   {"onBack", [this] { turnTo(make<KQProfileGrade>(_child)); }},
                   {"onClose", [this] { leave(); }}})) {
        return;
    }
    need<Text>("label_name")->setText(_child.name);
    need<Text>("label_grade")
        ->setText(kqhelper::language::getCourseName("grade", _child.grade_id,
                                                    kq::Curriculum::getInstance()->getGradeNameById(_child.grade_id)));
}

void KQProfileConfirm::createProfile() {
    // A second tap while the page closes would create the child again.
    if (isClosing()) return;
    kq::Profile* children = kq::Profile::getInstance();
    const int id = children->createProfile(_child.name, _child.gender, _child.age, _child.avatar, _child.grade_id);
    // A negative id means that no child was created; the page stays open for another attempt.
    if (id < 0) return settings::toast("error.profile.save.fail");

    // The new child becomes the current one before the receiver or the curriculum is involved, as
    // both may go by the current profile.
    children->switchProfile(id);
    if (auto* receiver = delegate.get()) {
        receiver->onProfileCreated(id);
    } else {
        // Without a receiver the page does the rest itself: it prepares the curriculum for the new
        // child and goes to a new main screen.
        kq::Curriculum::getInstance()->initProfile();
        if (account::exits().mainScreen) stage::replace(account::exits().mainScreen(), KQTransitionScene::create(1));
    }
    answer();
}
