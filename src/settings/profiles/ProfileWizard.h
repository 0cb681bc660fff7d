// The pages that make a child's profile: name, age, picture and grade. Open the first:
//
//     auto* wizard = KQProfileName::createView("", 0);
//     wizard->delegate = this;
//     kqhelper::ui::addToRunningScene(wizard);
#pragma once

#include <string>

#include "account/Delegates.h"
#include "core/Popup.h"
#include "data/Records.h"
#include "settings/Receiver.h"

/// What the pages share. Each hands what has been chosen so far to the page that takes its place.
class ProfileWizardPage : public Popup {
public:
    /// An age or a grade that has not been chosen.
    static constexpr int notChosen = -1;

    /// Hears of the new profile. Without one, closing a page leads to the list of profiles.
    settings::Receiver<kq::delegate::ProfileCreation> delegate;

    void onEnter() override;

protected:
    /// `viewEvent` is logged when the page comes on stage, unless it is empty.
    ProfileWizardPage(kq::db::Profile child, std::string viewEvent);

    /// Also hides the close button while there is no child, because the app cannot go on without one.
    bool loadPage(std::string_view file, std::string panelName, const engine::LayoutBindings& bindings);
    void turnTo(ProfileWizardPage* page);
    void leave();

    kq::db::Profile _child;

private:
    std::string _viewEvent;
};

/// Asks for the name, and whether the child is a boy or a girl.
class KQProfileName final : public ProfileWizardPage {
public:
    /// Null when the layout cannot be loaded.
    static KQProfileName* createView(const std::string& name, int gender);

    explicit KQProfileName(kq::db::Profile child);

private:
    void onNext();
    void onClose();
};

/// Asks for the age.
class KQProfileAge final : public ProfileWizardPage {
public:
    explicit KQProfileAge(kq::db::Profile child);

private:
    void onNext();
    void onClose();
};

/// Offers the pictures. For a child who has none it starts at any.
class KQProfileAvatar final : public ProfileWizardPage {
public:
    explicit KQProfileAvatar(kq::db::Profile child);

private:
    void onNext();
    void onClose();
};

/// Asks for the grade, and has the account server make the profile.
class KQProfileGrade final : public ProfileWizardPage {
public:
    explicit KQProfileGrade(kq::db::Profile child);

private:
    void onNext();
    void onCreated(int profileId);

    bool _isWaiting = false;
};

/// Shows a new profile for a last look, and makes it on this device alone. No screen opens it: the grade's page has the
/// server make the profile.
class KQProfileConfirm final : public ProfileWizardPage {
public:
    explicit KQProfileConfirm(kq::db::Profile child);

private:
    void createProfile();
};
