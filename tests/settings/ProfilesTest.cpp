/*
 * Exercises the screens that add, list, edit, remove and choose children, and the choice of a
 * grade. The fixture starts each test with the one child Mai and serves as the delegate of the
 * screens, which report ids into the shared list named heard. Changes are checked in the children
 * the app holds and, where the server matters, after fetchChildren has read them back. Cards and
 * rows are found by the child's id in their tag, so a test can act on one child among several.
 */
#include "core/popups/KQAlert.h"
#include "core/widgets/KQScrollbar.h"
#include "data/Curriculum.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/PictureWidget.h"
#include "engine/widgets/Text.h"
#include "settings/popups/KQGradeSelectionPopup.h"
#include "settings/profiles/KQProfileEdit.h"
#include "settings/profiles/KQProfileEditSingle.h"
#include "settings/profiles/KQProfileSwitch.h"
#include "settings/profiles/KQSettingsProfile.h"
#include "settings/profiles/ProfileWizard.h"
#include "shell/KQMain.h"
#include "tests/settings/FamilyFixture.h"

using namespace engine;
using Child = kq::db::Profile;

namespace {

// Stands in as the listener for created children, chosen children and changed grades. All three
// write into heard, so an exact comparison also shows that nothing was reported twice or without
// need.
class Profiles : public FamilyFixture,
                 public kq::delegate::ProfileCreation,
                 public kq::delegate::ProfileSelection,
                 public KQGradeSelectionDelegate {
protected:
    void onProfileCreated(int id) override { heard.push_back(id); }
    void onProfileSelected(int id) override { heard.push_back(id); }
    // The signal carries no value, so the grade in force at that moment is what gets recorded.
    void onGradeChanged() override { heard.push_back(kq::Curriculum::getInstance()->getCurrentGradeId()); }

    // Adds the child on the server and returns it as the app then holds it, with its real id. This
    // relies on the newest child standing last in the list.
    Child addChild(Child child = {.name = "Ben", .avatar = "avatar/avatar_14.png", .grade_id = 220, .age = 6}) {
        addChildOnServer(app, child);
        return youngest();
    }
    static Child youngest() { return children().getProfiles().back(); }
    // The tag alone may not single out the card, so the node must also contain the named part.
    // Anything but one match fails the test, and with no match the result is null, which callers
    // have to expect.
    Node* card(const Child& child, std::string_view name) {
        const auto cards =
            app.findAll([&](Node& node) { return node.getTag() == child.profile_id && node.find(name); });
        EXPECT_EQ(cards.size(), 1u);
        return cards.empty() ? nullptr : cards[0];
    }
    void tapInCard(const Child& child, std::string_view name) {
        Node* found = card(child, name);
        ASSERT_TRUE(found);
        app.tap(found->find(name));
        app.wait(1.5f);
    }
    // Answers everything from the name to the grade, passing the picture page with its default.
    // The last button_next is left to the caller, because that tap creates the child and some
    // tests want the server away for it.
    void fillInWizard(std::string_view name) {
        app.type(name);
        tap({"btn_female", "button_next", "button_age_4", "button_next", "button_next", "grade_295"});
    }

    std::vector<int> heard;
};

TEST_F(Profiles, TheWizardAsksForEachAnswerAndKeepsThemOnTheWayBack) {
    open(KQProfileName::createView("", 0))->delegate = this;
    // Each name gets one step further than the one before: blank, a forbidden sign, a name already
    // taken once its spaces are trimmed, and at last an accepted name that stops only at the
    // missing choice of boy or girl.
    const std::pair<const char*, const char*> refused[] = {{"   ", "error.profile.name.empty"},
                                                           {"An!", "error.profile.name.special"},
                                                           {" Mai ", "error.profile.name.duplicate"},
                                                           {"Bảo  Ngọc Anh", "error.profile.gender.empty"}};
    for (const auto& [name, complaint] : refused) {
        retype("textfield", name);
        tap({"button_next"});
        EXPECT_TRUE(toasted(complaint)) << name;
    }
    tap({"btn_female", "button_next", "button_next"});
    EXPECT_TRUE(toasted("error.profile.age.empty"));
    // Goes back and forth between the pages without answering again; were an answer lost on the
    // way, its complaint would hold the wizard up or the finished child would differ.
    tap({"button_back", "button_next", "button_age_4", "button_next", "button_back", "button_next",
         "button_next_avatar"});
    const std::string avatar = dynamic_cast<PictureWidget&>(*app.find("avatar")).getPicture();
    tap({"button_next", "button_back", "button_next", "button_next"});
    EXPECT_TRUE(toasted("error.profile.grade.empty"));
    tap({"grade_482", "button_next"});

    ASSERT_EQ(heard.size(), 1u);
    // The name typed last was "Bảo  Ngọc Anh": the double space has become one and the third word
    // is gone. The other values are those picked on the way, with the picture read from its page.
    EXPECT_EQ(youngest(), (Child{heard[0], "Bảo Ngọc", avatar, 482, Child::girl, 4}));
    EXPECT_FALSE(app.find<Popup>());
}

TEST_F(Profiles, AChildIsAddedFromTheListOnceTheServerIsBack) {
    open(KQProfileEdit::createView());
    tap({"button_add"});
    fillInWizard("Lan");
    // With the server away the last tap must only bring the toast. No child may appear in the app,
    // and the wizard must stay with its answers, since the next tap simply tries again.
    whileServerIsAway([&] { tap({"button_next"}); });
    EXPECT_TRUE(toasted("connection.instruction"));
    EXPECT_EQ(children().getTotalProfile(), 1);

    tap({"button_next"});
    // Reads the list from the server, so the count of 2 shows that the child was stored there.
    fetchChildren();
    EXPECT_EQ(children().getTotalProfile(), 2);
    EXPECT_EQ(youngest().name, "Lan");
}

TEST_F(Profiles, TheWizardClosesToTheListUnlessThereIsNoChildYet) {
    open(KQProfileName::createView("", 0));
    tap({"button_close"});
    EXPECT_TRUE(app.find<KQProfileEdit>());

    app.clearStage();
    const int only = children().getCurrentProfileId();
    // Unsets the current child before removing her, which leaves the family without any child. The
    // wizard may then offer no way to close it.
    children().setCurrentProfileId(0);
    children().removeProfile(only);
    open(KQProfileName::createView("", 0));
    EXPECT_FALSE(app.find("button_close"));
}

TEST_F(Profiles, TheManagerFollowsAdditionsAndRemovalsUpToTheLimit) {
    // With Mai already there, a limit of 2 leaves room for just one more child.
    children().setMaxProfile(2);
    // With true the wizard opens at once over the manager, so its first page can be filled in
    // without a tap on btn_create.
    open(KQSettingsProfile::createView(true));
    fillInWizard("Lan");
    tap({"button_next"});
    EXPECT_FALSE(app.find("btn_create"));
    // A lone button stands in the middle, and like a pair at a fifth of the card's height beside the children.
    const auto place = [&](std::string_view name) {
        const Node* button = app.find(name);
        const Size card = button->getParent()->getContentSize();
        return Vec2{button->getX() / card.width, button->getY() / card.height};
    };
    EXPECT_NEAR(place("btn_edit").x, 0.5f, 0.001f);
    EXPECT_NEAR(place("btn_edit").y, 0.2f, 0.001f);

    // A card's picture leads to the editor only once btn_edit has been tapped, so this first tap
    // must open nothing.
    tapInCard(youngest(), "avatar");
    EXPECT_FALSE(app.find<KQProfileEditSingle>());
    tap({"btn_edit"});
    tapInCard(youngest(), "avatar");
    tap({"button_remove", "button_ok"});
    EXPECT_FALSE(app.findText("Lan"));
    EXPECT_TRUE(app.find("btn_create"));
    // Below the limit both buttons are back and stand 0.22 of the card's width to either side of
    // the middle, at 0.28 and 0.72.
    EXPECT_NEAR(place("btn_create").x, 0.72f, 0.001f);
    EXPECT_NEAR(place("btn_create").y, 0.2f, 0.001f);
    EXPECT_NEAR(place("btn_edit").x, 0.28f, 0.001f);
}

TEST_F(Profiles, TheListNumbersItsRowsAndShortensOnlyANameTooWideForItsRow) {
    // Taken while Mai is still the only child; after the next line youngest would return the other
    // one.
    const Child mai = youngest();
    const Child wide = addChild({.name = "Maximilian Wolfgang", .avatar = "avatar/avatar_14.png", .grade_id = 220});
    open(KQProfileEdit::createView());
    const auto shown = [&](const Child& child, std::string_view name) {
        Node* row = card(child, name);
        return row ? row->need<Text>(name)->getText() : "";
    };
    EXPECT_EQ(shown(mai, "counter") + " " + shown(mai, "name"), "1 Mai");
    EXPECT_EQ(shown(wide, "counter"), "2");

    const std::string name = shown(wide, "name");
    ASSERT_TRUE(name.ends_with("...")) << name;
    // Takes the three dots off, so that what remains can be compared with the start of the full
    // name.
    const std::string kept = name.substr(0, name.size() - 3);
    ASSERT_TRUE(wide.name.starts_with(kept)) << name;
    const Label& label = *card(wide, "name")->need<Text>("name")->getLabel();
    // Measures with a new label in the row's own font and size, so the widths match what the row
    // draws.
    const auto width = [&](const std::string& text) {
        return make<Label>(text, label.getFontName(), label.getFontSize())->getTextSize().width;
    };
    EXPECT_LE(width(name), 240);
    // The shortened name fits into 240, and one more letter with the dots would not, so no more
    // was cut than needed. The name is plain ASCII, so one byte more is one letter more.
    EXPECT_GT(width(wide.name.substr(0, kept.size() + 1) + "..."), 240) << "one character too many was dropped";

    // Two children are there by now, so with this limit the add button must complain and not open
    // the wizard.
    children().setMaxProfile(2);
    tap({"button_add"});
    EXPECT_TRUE(toasted("error.max.profiles.reached"));
    EXPECT_TRUE(app.find<KQProfileEdit>());
    EXPECT_FALSE(app.find<KQProfileName>());
}

TEST_F(Profiles, TheListHoldsStillAroundRowsThatFitAndScrollsBesideABarWhenTheyDoNot) {
    for (const int count : {2, 3, 4}) {
        SCOPED_TRACE(count);
        for (const char* name : {"Ben", "Lan", "Tom"}) {
            // Tops the family up to count, as the children of one round stay for the next.
            if (children().getTotalProfile() < count) children().createProfile(name, Child::boy, 6, "", 220);
        }
        app.clearStage();
        open(KQProfileEdit::createView());
        const auto* list = dynamic_cast<ListView*>(app.find("listview"));
        ASSERT_TRUE(list);
        const bool scrolls = count == 4;
        // Rows are 112 high with gaps of 12. Two need 2 * 112 + 12 = 236 and three need 3 * 112 +
        // 24 = 360, which just fits. Four would need 484, so the list stays at 360 and scrolls.
        EXPECT_EQ(list->getHeight(), scrolls ? 360 : count * 112 + (count - 1) * 12);
        EXPECT_EQ(list->isTouchEnabled(), scrolls);
        EXPECT_EQ(app.find<KQScrollbar>() != nullptr, scrolls);
        EXPECT_FALSE(app.find("slider_placeholder"));
    }
}

TEST_F(Profiles, TheFaceOfTheBoyOrTheGirlNotChosenStandsFaint) {
    // How to open a screen, the names of its two choices, and the opacity each face must have at
    // first. 255 is a full face and 69 a faint one; before any choice both are faint.
    struct Screen {
        std::function<Node*()> open;
        std::string boy, girl;
        int boyFace, girlFace;
    };
    const Child ben =
        addChild({.name = "Ben", .avatar = "avatar/avatar_14.png", .grade_id = 220, .gender = Child::boy});
    const Screen screens[] = {
        {[] { return KQProfileName::createView("", Child::noGender); }, "btn_male", "btn_female", 69, 69},
        {[&] { return KQProfileEditSingle::createView(ben); }, "male", "female", 255, 69},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.boy);
        Node* shown = open(screen.open());
        // Reads the opacities afresh at each call, so the same lambda serves before and after the
        // taps.
        const auto faces = [&] {
            return std::pair{shown->need(screen.boy)->need("icon")->getOpacity(),
                             shown->need(screen.girl)->need("icon")->getOpacity()};
        };
        EXPECT_EQ(faces(), std::pair(screen.boyFace, screen.girlFace));
        tap({screen.girl});
        EXPECT_EQ(faces(), std::pair(69, 255));
        tap({screen.boy});
        EXPECT_EQ(faces(), std::pair(255, 69));
        app.clearStage();
    }
}

TEST_F(Profiles, AnEditReachesTheServer) {
    const Child ben = addChild();
    open(KQProfileEdit::createView());
    tapInCard(ben, "button_edit");
    retype("textfield", "Mai");
    tap({"button_save"});
    EXPECT_TRUE(toasted("error.profile.name.duplicate"));

    // The child's own name in capitals is no duplicate, and the spaces around it are dropped on
    // saving.
    retype("textfield", " BEN ");
    tap({"female", "age_8", "button_next_avatar"});
    whileServerIsAway([&] { tap({"button_save"}); });
    // A save that did not reach the server must leave the child in the app as it was, not half
    // changed.
    EXPECT_EQ(youngest(), ben);
    app.wait(3);
    tap({"button_save"});
    fetchChildren();
    // The grade was not touched and stays 220; one tap past avatar_14 leads to avatar_1.
    EXPECT_EQ(youngest(), (Child{ben.profile_id, "BEN", "avatar/avatar_1.png", 220, Child::girl, 8}));
}

TEST_F(Profiles, TheEditorKeepsAnAgeAboveItsButtonsAndWantsAPictureOnOffer) {
    // One picture has a path that is not on offer and the other is empty. Both must be refused
    // until a picture is picked, and the first tap on the arrow then gives avatar_1.
    for (const auto& [name, notOnOffer] : {std::pair{"Tom", "avatar/avatar_47.png"}, std::pair{"Tim", ""}}) {
        SCOPED_TRACE(name);
        open(KQProfileEditSingle::createView(addChild({.name = name, .avatar = notOnOffer, .age = 11})));
        tap({"button_save"});
        EXPECT_TRUE(toasted("error.profile.avatar.empty"));
        tap({"button_next_avatar", "button_save"});
        EXPECT_EQ(youngest().avatar, "avatar/avatar_1.png");
        // The age of 11 was not touched in the editor, so saving must carry it through unchanged.
        EXPECT_EQ(youngest().age, 11);
    }
}

TEST_F(Profiles, ARemovedChildStaysAwayAndThePlayingOneCannotBeRemoved) {
    open(KQProfileEditSingle::createView(youngest()));
    tap({"button_remove"});
    // Mai is the child playing, so her removal is refused with a toast and the editor stays open
    // until it is closed by hand.
    EXPECT_TRUE(toasted("error.delete.current.profile"));
    tap({"button_close"});

    open(KQProfileEditSingle::createView(addChild()));
    // The panel slides away behind the alert, and back when the alert goes without a removal.
    const Node* panel = app.find<KQProfileEditSingle>()->need("edit");
    const Vec2 rest = panel->getPosition();
    tap({"button_remove"});
    EXPECT_GT(std::abs(panel->getY() - rest.y), 100);
    tap({"button_close"});
    EXPECT_FALSE(app.find<KQAlert>());
    app.wait(1);
    EXPECT_NEAR(panel->getY(), rest.y, 1);
    tap({"button_remove", "button_ok"});
    EXPECT_TRUE(app.find<KQProfileEdit>());
    // Asks the server for its list, which would bring the child back had it been removed only in
    // the app.
    fetchChildren();
    EXPECT_EQ(children().getTotalProfile(), 1);
}

TEST_F(Profiles, TheChooserSwitchesTheChildAndTheGrade) {
    const Child mai = youngest();
    const Child ben = addChild();
    open(KQProfileSwitch::createView("", true))->setDelegate(this);
    // Mai is already the current child, so choosing her reports nothing and the chooser stays open
    // for the next tap. Only Ben's id is heard, and the grade changes to his 220.
    tapInCard(mai, "button_select");
    tapInCard(ben, "button_select");
    EXPECT_EQ(heard, std::vector{ben.profile_id});
    EXPECT_EQ(kq::Curriculum::getInstance()->getCurrentGradeId(), 220);

    // Without a delegate the chooser acts by itself: a tap on the picture switches the child and
    // leads to the main screen.
    open(KQProfileSwitch::createView("", true));
    tapInCard(mai, "avatar");
    EXPECT_EQ(children().getProfileName(), "Mai");
    EXPECT_TRUE(app.find<KQMain>());
}

TEST_F(Profiles, TheGradeChooserReportsOnlyAChange) {
    // Each grade is chosen in a new popup. The first is the one Mai already has, so only the
    // second choice is reported.
    for (const char* grade : {"grade_92", "grade_482"}) {
        open(KQGradeSelectionPopup::createView())->setDelegate(this);
        tap({grade});
    }
    EXPECT_EQ(heard, std::vector{482});
    EXPECT_EQ(children().getProfileGradeId(), 482);
}

TEST_F(Profiles, TheGradeChooserLeavesOutTwoOfTheServersGrades) {
    auto& grades = kq::Curriculum::getInstance()->grades;
    // The list belongs to the shared curriculum, so it is copied before the two grades go in and
    // put back at the end; otherwise later tests in the same run would find them.
    const auto offered = grades;
    grades.push_back({.grade_id = 368, .name = "Grade 3"});
    grades.push_back({.grade_id = 462, .name = "Grade 4"});
    open(KQGradeSelectionPopup::createView());
    EXPECT_TRUE(app.find("grade_482"));
    EXPECT_FALSE(app.find("grade_368"));
    EXPECT_FALSE(app.find("grade_462"));
    grades = offered;
}

TEST_F(Profiles, TheConfirmationPageMakesTheChildCurrent) {
    // The page is opened alone with only a name and a grade, so creating the child and making her
    // the current one must both be its own work.
    open(make<KQProfileConfirm>(Child{.name = "Lan", .grade_id = 295}))->delegate = this;
    tap({"button_next"});
    // The id reported must be that of the current child, which shows that the switch to her has
    // been made as well.
    EXPECT_EQ(heard, std::vector{children().getCurrentProfileId()});
    EXPECT_EQ(children().getProfileName(), "Lan");
}

}  // namespace
