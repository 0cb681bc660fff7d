/*
 * Checks the notices a family can meet: update popups, announcements, and the notifications with
 * their unread badge. The tests hand a notice to a popup class as JSON or as an id, call its
 * static show, and read from the result and the stage whether and how it appeared. The fixture
 * puts three notifications in the database before each test, and the expected texts, links and
 * badge counts rest on these. Links are judged by the last address the platform's launcher was
 * given.
 */
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "data/Connector.h"
#include "engine/widgets/RichText.h"
#include "engine/widgets/Text.h"
#include "settings/pages/KQSettings.h"
#include "settings/popups/KQAnnouncement.h"
#include "settings/popups/KQNotifications.h"
#include "settings/popups/KQUpdatePopup.h"
#include "tests/settings/FamilyFixture.h"

using namespace engine;

namespace {

class Notices : public FamilyFixture {
protected:
    // The three differ in what they carry: the first has both languages and a web link, the second
    // no link, the third a link to a local file. In a message such as "Hello|Got it", the part
    // before the bar is the text and the part after it a button's caption.
    Notices() {
        kq::db::Connector::getInstance()->addNotifications(
            {{1, R"({"en": "Islands", "vi": "Đảo"})", R"({"en": "Come!|Look", "vi": "Đến đây!"})", "https://a.example",
              30},
             {2, "", "Hello|Got it", "", 20},
             {3, "", "Run me", "file:///bin/sh", 10}});
    }
    // The argument is evaluated before the body runs, so in settle(show()) the popup opens first
    // and the wait then lets it come to rest. The result of show is handed on unchanged.
    bool settle(bool isShown) {
        app.wait(1.5f);
        return isShown;
    }
};

// Parts are whole numbers, so "2.10" has the minor part 10, and absent parts count as 0. In
// "1.x.3b.4" the x gives 0, 3b gives 3, and the fourth part is dropped.
TEST_F(Notices, VersionsAreReadPartByPart) {
    const std::pair<const char*, KQUpdatePopup::Version> cases[] = {
        {"", {0, 0, 0}}, {"2.10", {2, 10, 0}}, {"1.x.3b.4", {1, 0, 3}}};
    for (const auto& [text, version] : cases) EXPECT_EQ(KQUpdatePopup::stringToSemanticVersion(text), version) << text;
}

TEST_F(Notices, ARequiredUpdateHoldsOnlyAnOlderAppAndOpensNoStrangeLink) {
    KQUpdatePopup::updateInformation(R"({"status": "require", "version_update": "0.0.0"})");
    EXPECT_FALSE(KQUpdatePopup::show());

    KQUpdatePopup::updateInformation(R"({"status": "require", "version_update": "99", "url": "file:///bin/sh"})");
    EXPECT_TRUE(settle(KQUpdatePopup::show()));
    // Asking again while the popup is up still answers true but adds no second one, as the count
    // at the end shows.
    EXPECT_TRUE(KQUpdatePopup::show());
    EXPECT_FALSE(app.find("button_skip"));
    tap({"button_submit"});
    // The notice's own link points to a local file, so the button opens the download page instead.
    EXPECT_EQ(lastUrl(), "https://zumbo.example/download.html?app_id=50");
    EXPECT_EQ(app.findAll<KQUpdatePopup>().size(), 1u);
}

TEST_F(Notices, AnOptionalUpdateReturnsAfterItsIntervalOrWithANewId) {
    KQUpdatePopup::updateInformation(R"({"id": 1, "time_remind": 2})");
    EXPECT_TRUE(settle(KQUpdatePopup::show()));
    tap({"button_skip"});
    EXPECT_FALSE(KQUpdatePopup::show());

    // Moves the stored time of the last showing back by 2 * 86400 = 172800 seconds. That is just
    // the two days time_remind asks for, so the notice is due again without any waiting.
    stored().setIntegerForKey("key.update.showed.time", static_cast<int>(kqhelper::device::getTime()) - 2 * 86400);
    EXPECT_TRUE(settle(KQUpdatePopup::show()));
    tap({"button_submit"});
    // The first notice has only just been answered, so its interval has not passed; the new id
    // alone brings the popup back.
    KQUpdatePopup::updateInformation(R"({"id": 2})");
    EXPECT_TRUE(KQUpdatePopup::show());
}

TEST_F(Notices, AnUpdateIsWordedInTheDisplayLanguageWhenItComesInBoth) {
    namespace language = kqhelper::language;
    language::setDisplayLangId(language::Vietnamese);
    KQUpdatePopup::updateInformation(
        R"({"id": 1, "title": {"en": "New", "vi": "Mới"}, "message": {"en": "New islands", "vi": "Đảo mới"}})");
    EXPECT_TRUE(settle(KQUpdatePopup::show()));
    EXPECT_TRUE(app.findText("Mới"));
    EXPECT_TRUE(app.findText("Đảo mới"));
    tap({"button_skip"});

    language::setDisplayLangId(language::English);
    // The title is a plain string this time and the message has English only; both forms must be
    // understood. The new id is needed because the first notice has just been skipped.
    KQUpdatePopup::updateInformation(R"({"id": 2, "title": "Zumbo Math 2", "message": {"en": "New islands"}})");
    EXPECT_TRUE(settle(KQUpdatePopup::show()));
    EXPECT_TRUE(app.findText("Zumbo Math 2"));
    EXPECT_TRUE(app.findText("New islands"));
}

// The second part of a message stands under it, also in a notice that must be taken, and a caption of the server's own
// comes on a smaller update button further from the other.
TEST_F(Notices, AnUpdatesSecondLineStandsApartAndItsOwnCaptionTakesASmallerButton) {
    // One notice and what must be seen of it. A null note means that no second line may exist, and
    // shift is how far the update button moves right from its usual 545.
    struct Case {
        const char* notice;
        bool required;
        const char* note;
        Size submit;
        float shift;
    };
    const Case cases[] = {
        {R"({"id": 1, "message": "New islands|Ask a grown-up"})", false, "Ask a grown-up", {300, 84}, 0},
        {R"({"id": 2, "message": "New islands|Ask a grown-up", "status": "require", "version_update": "99"})",
         true,
         "Ask a grown-up",
         {300, 84},
         0},
        {R"({"id": 3, "message": "New islands", "label_button": "Get it"})", false, nullptr, {250, 60}, 30},
        {R"({"id": 4, "message": "New islands|Later", "label_button": "Get it", "status": "require",
             "version_update": "99"})",
         true,
         "Later",
         {250, 60},
         0}};
    for (const Case& each : cases) {
        // Takes the previous popup away, so that the nodes found by name below belong to this
        // case's notice.
        app.clearStage();
        KQUpdatePopup::updateInformation(each.notice);
        ASSERT_TRUE(settle(KQUpdatePopup::show())) << each.notice;
        EXPECT_TRUE(app.findText("New islands")) << each.notice;
        const Node* note = app.find("lb.announcement.ok");
        EXPECT_EQ(note != nullptr, each.note != nullptr) << each.notice;
        if (note && each.note) {
            EXPECT_EQ(note->getShownText(), each.note) << each.notice;
        }
        const Node* submit = app.find("button_submit");
        EXPECT_EQ(submit->getContentSize(), each.submit) << each.notice;
        if (!each.required) {
            // Positions are checked only where there are two buttons. With a shift of 30 the
            // update button stands at 545 + 30 = 575, and the skip button moves the other way by
            // half of it, to 215 - 15 = 200.
            EXPECT_NEAR(submit->getX(), 545 + each.shift, 0.5f) << each.notice;
            EXPECT_NEAR(app.find("button_skip")->getX(), 215 - each.shift / 2, 0.5f) << each.notice;
            EXPECT_EQ(app.find("lb.update.later")->getShownText(),
                      kqhelper::language::getDisplayTextForKey("update.later"))
                << each.notice;
        }
    }
}

TEST_F(Notices, AnAnnouncementIsShownInWordsUntilItIsDismissed) {
    struct Case {
        int id;
        const char *message, *button;
    };
    // With a link the button reads "Open", even for the first, whose message brings the caption
    // "Look"; without a link it takes the caption from the message.
    for (const Case& each : {Case{1, "Come!", "Open"}, Case{2, "Hello", "Got it"}, Case{3, "Run me", "Open"}}) {
        KQAnnouncement::updateAnnouncement(each.id);
        EXPECT_TRUE(settle(KQAnnouncement::show()));
        EXPECT_TRUE(app.findText(each.message)) << each.id;
        EXPECT_TRUE(app.tapText(each.button)) << each.id;
        EXPECT_FALSE(settle(KQAnnouncement::show()));
        // Holds in all three rounds: the first opens this address, the second has no link, and the
        // third's file link must not be opened, so the address stays the last one.
        EXPECT_EQ(lastUrl(), "https://a.example");
    }
    // The fixture added no notification with id 4, so there is nothing to show.
    KQAnnouncement::updateAnnouncement(4);
    EXPECT_FALSE(KQAnnouncement::show());
}

// A button is as wide as its caption, and 25 more in an announcement, 50 more in the list of notifications.
TEST_F(Notices, TheButtonsFitTheirCaptions) {
    // Finds the text by its words and returns how much wider its button is than the text itself. A
    // caption that is not found gives -1, which fails either check below.
    const auto margin = [&](std::string_view caption) {
        for (Text* text : app.findAll<Text>()) {
            if (text->getText() == caption) return text->getParent()->getWidth() - text->getNaturalSize().width;
        }
        return -1.f;
    };
    KQAnnouncement::updateAnnouncement(2);
    settle(KQAnnouncement::show());
    EXPECT_NEAR(margin("Got it"), 25, 0.5f);
    app.clearStage();
    kqhelper::device::setGlobal(false);
    settle(KQNotifications::show());
    EXPECT_NEAR(margin("Look"), 50, 0.5f);
}

// The parents' group's three lines stay clear of Zumbo at the panel's right, in the news and in the settings' page
// alike, in both languages.
TEST_F(Notices, TheParentsGroupsLinesStayClearOfZumbo) {
    kqhelper::device::setGlobal(false);
    const std::function<void()> opens[] = {[] { KQNotifications::show(); },
                                           [this] { open(KQSettings::createView())->onOption("option.notification"); }};
    for (const auto language : {kqhelper::language::English, kqhelper::language::Vietnamese}) {
        kqhelper::language::overrideDisplayLangId(language);
        for (const auto& show : opens) {
            app.clearStage();
            show();
            app.wait(1.5f);
            const Node* zumbo = app.find("promo_zumbo");
            ASSERT_TRUE(zumbo) << language;
            for (const char* name : {"text_01", "text_02", "text_03"}) {
                const auto* line = dynamic_cast<const RichText*>(app.find(name));
                ASSERT_TRUE(line) << name;
                EXPECT_FALSE(line->getWorldBox().intersects(zumbo->getWorldBox())) << name << " in " << language;
                // The text must also fit its own box, since words running out of it could reach
                // Zumbo although the boxes stay apart.
                EXPECT_LE(line->getNaturalSize().width, line->getWidth()) << name << " in " << language;
                EXPECT_LE(line->getNaturalSize().height, line->getHeight()) << name << " in " << language;
            }
        }
    }
}

TEST_F(Notices, OpeningANotificationLowersTheBadge) {
    kqhelper::device::setGlobal(false);
    auto* badge = open(KQSettings::createView())->find("notification_unread");
    EXPECT_EQ(badge->getShownText(), "3");
    settle(KQNotifications::show());
    app.tapText("Look");
    EXPECT_EQ(lastUrl(), "https://a.example");
    // The settings page has stayed open beneath the list, so its badge must follow at once, from 3
    // to 2, without being built again.
    EXPECT_EQ(badge->getShownText(), "2");
}

}  // namespace
