/*
 * Runs the start-up steps as a chain of callbacks: initialize asks for the account's state,
 * convertProfiles and uploadProfile send up the children, onConverted lists them and loadCloud
 * reads the cloud tree. The requests run under the owner in _run, and a reply starts the next
 * step. Failures before the cloud step meet in stopOrFinish, where _required decides between an
 * error and an ordinary end.
 */
#include "services/account/Setup.h"

#include "core/TWDefault.h"
#include "data/Curriculum.h"
#include "data/Profile.h"
#include "data/RealtimeDatabase.h"
#include "data/User.h"
#include "services/account/LoadUpdate.h"
#include "services/account/ProfileRequests.h"
#include "services/account/Session.h"

using services::bound;
using Child = kq::db::Profile;

namespace ap::api {
namespace {

constexpr const char* convertedKey = "key_default_convert_profile_data";

/// Each of the four steps is a quarter of the progress.
constexpr float stepPercent = 25;

int typicalAgeOf(int gradeId) {
    switch (gradeId) {
        case kq::gradeIds::preK: return 3;
        case kq::gradeIds::kindergarten: return 4;
        case kq::gradeIds::gradeOne: return 6;
        case kq::gradeIds::gradeTwo: return 7;
        default: return 5;
    }
}

// An age of 0 counts as not given: a kindergarten child without one is sent as 4. The change is
// made to a copy, so the entry in _uploads keeps its own values.
Child withAgeAndGender(Child child) {
    if (child.age == 0) child.age = typicalAgeOf(child.grade_id);
    if (child.gender != Child::girl) child.gender = Child::boy;
    return child;
}

/// Moves the progress to the id that the server gave. The old profile goes only once the new one holds it.
bool moveProgress(const Child& old, int newId) {
    kq::Profile& profiles = *kq::Profile::getInstance();
    // With equal ids there is nothing to move, and going on would remove the very profile that
    // holds the progress.
    if (newId == old.profile_id) return true;
    if (profiles.restoreFromSingleBackup(kq::Profile::getSingleBackupString(old), newId).profile_id == 0) return false;
    // The current profile cannot be removed, so the new one has to become current first.
    if (profiles.getCurrentProfileId() == old.profile_id) profiles.setCurrentProfileId(newId);
    profiles.removeProfile(old.profile_id);
    return true;
}

}  // namespace

Setup::Setup(SetupObserver observer)
    : _observer{bound(_lifetime, std::move(observer.onLoggedOut)), bound(_lifetime, std::move(observer.onSetupError)),
                bound(_lifetime, std::move(observer.onSetupProgress))} {}

bool Setup::canStartFromStored() {
    return !TWDefault::getInstance()->getBoolForKey(requiredKey, true) && kq::User::getInstance()->isLogin();
}

void Setup::initialize() {
    _run = std::make_unique<engine::Owner>();
    session::holdBackSignIn(*_run);
    _required = TWDefault::getInstance()->getBoolForKey(requiredKey, true);
    if (!kq::User::getInstance()->isLogin()) return _observer.onLoggedOut();

    LoadUpdate::call(*_run,
                     [this](bool ok, const std::string& message) { ok ? convertProfiles() : stopOrFinish(message); });
}

void Setup::convertProfiles() {
    const TWDefault& settings = *TWDefault::getInstance();
    if (settings.getBoolForKey(convertedKey)) {
        _observer.onSetupProgress(stepPercent);
        return onConverted();
    }
    _uploads = kq::Profile::getInstance()->getProfiles();
    std::erase_if(_uploads, [&](const Child& child) {
        return settings.getBoolForKey(kq::Profile::convertedKey(child.profile_id));
    });
    _uploaded = 0;
    uploadProfile(0);
}

// One after another, so that the server's ids keep the children in their order.
void Setup::uploadProfile(size_t index) {
    if (index == _uploads.size())
        return _uploaded == _uploads.size() ? onConverted() : stopOrFinish("Convert Data Fail");

    CreateProfile::call(*_run, withAgeAndGender(_uploads[index]), true, [this, index](bool ok, const std::string& id) {
        // Only a success carries an id; a failure's text is an error message, which std::stoi
        // could not read.
        if (ok && moveProgress(_uploads[index], std::stoi(id))) {
            ++_uploaded;
            // With four uploads, the second success gives 25 + 25 * 2 / 4 = 37.5; a failed one
            // adds nothing.
            _observer.onSetupProgress(stepPercent + stepPercent * _uploaded / _uploads.size());
        }
        // One failure does not stop the others, but the count then falls short and convertedKey
        // stays off, so a later run takes up the children still unmarked.
        uploadProfile(index + 1);
    });
}

void Setup::onConverted() {
    TWDefault::getInstance()->setBoolForKey(convertedKey, true);
    _observer.onSetupProgress(2 * stepPercent);
    ProfilesList::call(*_run, [this](bool ok, const std::string& message) {
        // A failed listing is passed over if an earlier start came through, unless the user has
        // been signed out meanwhile.
        ok || (!_required && kq::User::getInstance()->isLogin()) ? loadCloud() : stopOrFinish(message);
    });
}

void Setup::loadCloud() {
    _observer.onSetupProgress(3 * stepPercent);
    kq::RealtimeDatabase::getInstance()->retrieveData(*_run, [this](bool ok, const std::string&) {
        // A failed read still ends the run at 100, but leaves requiredKey as it was.
        if (ok) TWDefault::getInstance()->setBoolForKey(requiredKey, false);
        finish();
    });
}

void Setup::stopOrFinish(const std::string& message) {
    if (!kq::User::getInstance()->isLogin()) return _observer.onLoggedOut();
    _required ? _observer.onSetupError(message) : finish();
}

void Setup::finish() {
    // Ends the hold on askToSignIn before the observer hears 100.
    _run.reset();
    _observer.onSetupProgress(100);
}

}  // namespace ap::api
