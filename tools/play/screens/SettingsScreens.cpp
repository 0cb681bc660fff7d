/*
 * Opens the pages for child profiles, the settings options, the notices and the prompts. Helpers
 * first store what a page is to list, a second child or two news items, and only then create the
 * page. What they store goes into the shared profile and notification data, so it is still there
 * for screens opened later. The table is written out for the single screens, and the settings
 * options are appended to it by a loop.
 */
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "data/Connector.h"
#include "data/Profile.h"
#include "settings/pages/KQSettings.h"
#include "settings/pages/KQUserEdit.h"
#include "settings/popups/KQAnnouncement.h"
#include "settings/popups/KQDebug.h"
#include "settings/popups/KQGradeSelectionPopup.h"
#include "settings/popups/KQNotifications.h"
#include "settings/popups/KQUpdatePopup.h"
#include "settings/profiles/KQProfileEdit.h"
#include "settings/profiles/KQProfileEditSingle.h"
#include "settings/profiles/KQProfileSwitch.h"
#include "settings/profiles/KQSettingsProfile.h"
#include "settings/profiles/ProfileWizard.h"
#include "settings/prompts/RatingPopups.h"
#include "settings/prompts/UserInfoPopups.h"
#include "tools/play/Screens.h"

using namespace engine;
using Child = kq::db::Profile;

namespace play {
namespace {

// One fixed child for two uses: the profile pages take it directly without storing it, and
// addSibling stores a profile made from its fields.
Child sampleChild() {
    return {.name = "Minh Khuê", .avatar = "avatar/avatar_8.png", .grade_id = 220, .gender = Child::girl, .age = 6};
}

void addSibling() {
    const Child child = sampleChild();
    // The name serves as the mark that the child is already there, so opening several of these
    // screens in one run adds it once only.
    if (kq::Profile::checkDuplicatedName(child.name)) return;
    kq::Profile::getInstance()->createProfile(child.name, child.gender, child.age, child.avatar, child.grade_id);
}

// Stores two notifications and returns the first, for the caller that shows one as an
// announcement. Title and message are JSON texts that carry both languages.
kq::db::Notification storeNews() {
    const kq::db::Notification news{
        .notification_id = 1,
        .title = R"({"en": "New lessons have arrived", "vi": "Đã có bài học mới"})",
        .message = R"({"en": "Zumbo has found an island full of shapes. Come and explore it together!",
                       "vi": "Zumbo vừa tìm thấy một hòn đảo đầy hình khối. Cả nhà cùng khám phá nhé!"})",
        .url = "https://zumbo.example/news",
        .date = 1700000000};
    // The second item repeats the texts under id 2, without a link and dated one less, 1699999999,
    // so the two differ in date and the first is the newer.
    kq::db::Connector::getInstance()->addNotifications({news, {2, news.title, news.message, "", news.date - 1}});
    kqhelper::device::setGlobal(false);
    return news;
}

// Works for any page that can be made from a Child alone; the child is passed along and not added
// to the stored profiles.
template <class Page>
void showForChild(Session& app) {
    app.show(make<Page>(sampleChild()));
}

// The option serves twice: "general" names the screen "settings-general" and is sent to the page
// as "option.general". The news are stored before the page is created.
Screen settingsPage(const std::string& option) {
    return {"settings-" + option, [option](Session& app) {
                storeNews();
                app.show(KQSettings::createView())->onOption("option." + option);
            }};
}

/// A screen that lists the children.
Screen withSibling(std::string name, std::function<Node*()> create) {
    return {std::move(name), [create](Session& app) {
                // Must come before create(), so that the page finds the second child when it is
                // built. That is why callers pass a function and not a finished node.
                addSibling();
                app.show(create());
            }};
}

/// What a server that words its notices in both languages sends for the display language.
std::string inBoth(const std::string& english, const std::string& vietnamese) {
    // Chooses when it is called, so the result holds one language only, unlike the JSON texts in
    // storeNews and in the button label below.
    return kqhelper::language::isDisplayVNLang() ? vietnamese : english;
}

void showUpdate(Session& app) {
    const KQUpdatePopup::Information notice{
        .title = "Zumbo Math 2",
        .message = inBoth("New islands, and quicker starts.|Ask a grown-up to update.",
                          "Đảo mới, và mở bài nhanh hơn.|Bé nhờ ba mẹ cập nhật nhé."),
        .label_button = R"({"en-us": "Get it now", "vi": "Cập nhật ngay"})"};
    app.show(make<KQUpdatePopup>(notice, false));
}

void showLongRequiredUpdate(Session& app) {
    KQUpdatePopup::Information notice{.title = "Zumbo Math 3"};
    // Appends one line per grade, twelve in all, to make the message long. The format text is
    // chosen at run time, which fmt accepts only through fmt::runtime; both wordings need exactly
    // one placeholder for the grade.
    for (int grade = 1; grade <= 12; ++grade)
        notice.message +=
            fmt::format(fmt::runtime(inBoth("New lessons for grade {}.\n", "Bài học mới cho lớp {}.\n")), grade);
    app.show(make<KQUpdatePopup>(notice, true));
}

void showNotifications(Session&) {
    storeNews();
    KQNotifications::show();
}

// Opens the same popup as "prompt-review-sad" and then taps its "current" node.
void showReviewList(Session& app) {
    APPopupBase::open<RatingReviewPopup>(RatingReviewPopup::Type::Sad);
    app.tap("current");
}

}  // namespace

Screens settingsScreens() {
    Screens screens{
        {"profile-name", [](Session& app) { app.show(KQProfileName::createView("", Child::noGender)); }},
        {"profile-age", showForChild<KQProfileAge>},
        {"profile-avatar", showForChild<KQProfileAvatar>},
        {"profile-grade", showForChild<KQProfileGrade>},
        {"profile-confirm", showForChild<KQProfileConfirm>},
        {"profile-editor", showForChild<KQProfileEditSingle>},
        {"profile-grade-chooser", [](Session& app) { app.show(KQGradeSelectionPopup::createView()); }},
        withSibling("profile-chooser", [] { return KQProfileSwitch::createView("", true); }),
        withSibling("profile-list", KQProfileEdit::createView),
        withSibling("profile-manager", [] { return KQSettingsProfile::createView(false); }),
        {"settings-user-editor", [](Session& app) { app.show(KQUserEdit::createView()); }},
        {"settings-debug", [](Session& app) { app.show(KQDebug::createView()); }},
        {"notice-update", showUpdate},
        {"notice-update-required", showLongRequiredUpdate},
        {"notice-announcement", [](Session& app) { app.show(make<KQAnnouncement>(storeNews())); }},
        {"notice-list", showNotifications},
        {"prompt-rating", [](Session&) { APPopupBase::open<RatingPopup>(); }},
        {"prompt-review", [](Session&) { APPopupBase::open<RatingReviewPopup>(RatingReviewPopup::Type::Confused); }},
        {"prompt-review-sad", [](Session&) { APPopupBase::open<RatingReviewPopup>(RatingReviewPopup::Type::Sad); }},
        {"prompt-review-list", showReviewList},
        {"prompt-reminder", [](Session&) { APPopupBase::open<RemindingUpdateInfoPopup>(); }},
        {"prompt-user-info", [](Session&) { APPopupBase::open<GettingUserInfoPopup>(true); }},
        {"prompt-reward", [](Session&) { APPopupBase::open<RewardPopup>(); }},
    };
    // StillScreens.cpp asks for all eight of these screens by their full names, so an option
    // renamed here has to be renamed in its list too.
    for (const char* option : {"general", "storage", "support", "privacy", "user", "av", "language", "notification"}) {
        screens.push_back(settingsPage(option));
    }
    // Reaches the profiles through the button on the user page. It adds the second child first,
    // and waits before the tap so that the page has time to come.
    screens.push_back({"settings-user-profiles", [](Session& app) {
                           addSibling();
                           app.show(KQSettings::createView())->onOption("option.user");
                           app.wait(1.5f);
                           app.tap("button_profiles");
                       }});
    return screens;
}

}  // namespace play
