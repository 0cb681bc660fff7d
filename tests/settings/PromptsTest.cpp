/*
 * Drives the rating prompts and the requests for the family's details through their popups, and
 * checks what they show, store and open. The tests feed server replies as JSON to two singleton
 * managers, tap and type by node name, and read the outcome from the stage, the stored keys or the
 * last opened address. Waiting periods are tested by moving a stored hour back rather than by
 * letting time pass.
 */
#include "account/signin/HelperManager.h"
#include "engine/draw/Label.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"
#include "settings/prompts/GettingUserInfoManager.h"
#include "settings/prompts/RatingPopups.h"
#include "settings/prompts/UserInfoPopups.h"
#include "settings/prompts/Waiting.h"
#include "tests/settings/FamilyFixture.h"

using namespace engine;

namespace {

class Prompts : public FamilyFixture {
protected:
    static RatingManager& rating() { return *RatingManager::getInstance(); }
    static GettingUserInfoManager& userInfo() { return *GettingUserInfoManager::getInstance(); }
    // Back-dates a stored time. The keys hold whole hours, so a wait of ten days is 240 of them.
    static void setHoursAgo(const char* key, int hours) {
        stored().setIntegerForKey(key, settings::Waiting::currentHour() - hours);
    }
    // Leaves the prompt on the stage if it came. A caller that gets true has to close it before
    // asking again, or the old prompt would be found and taken for a new one.
    bool asksForRating() {
        rating().showRatingPopup();
        app.wait(0.5f);
        return app.find<RatingPopup>();
    }
};

TEST_F(Prompts, ARatingIsAskedForWhenAllowedAndThenNotForTenDays) {
    EXPECT_FALSE(asksForRating());
    rating().setRatingConditionFromServer(true);
    EXPECT_TRUE(asksForRating());
    tap({"happy_button"});
    EXPECT_EQ(lastUrl(), platform::config().links.store);
    EXPECT_FALSE(asksForRating());

    // 200 hours are short of the 240 that make ten days. At exactly 240 the prompt is due again,
    // so the bound is inclusive.
    setHoursAgo("last_rating_time", 200);
    EXPECT_FALSE(asksForRating());
    setHoursAgo("last_rating_time", 240);
    EXPECT_TRUE(asksForRating());
}

// Happy leaves the prompt up until the server has answered; a face that asks for a review leaves it standing still
// under the review that slides in, until the slide ends.
TEST_F(Prompts, TheRatingPromptGoesWithTheReplyOrTheSlide) {
    open(make<RatingPopup>());
    ASSERT_TRUE(app.tap("happy_button"));
    // One step later the reply may or may not be in, so a prompt that is gone and one at full
    // opacity both pass; one that has begun to fade does not.
    app.step();
    const auto* prompt = app.find<RatingPopup>();
    EXPECT_TRUE(!prompt || prompt->getOpacity() == 255);
    app.wait(1);
    EXPECT_FALSE(app.find<RatingPopup>());

    open(make<RatingPopup>());
    // The raw pointer is used again after the tap; the assertion before that use stops the test if
    // the prompt has gone by then.
    const Node* shown = app.find<RatingPopup>();
    const Vec2 place = shown->getPosition();
    ASSERT_TRUE(app.tap("sad_button"));
    app.wait(0.25f);
    ASSERT_TRUE(app.find<RatingPopup>());
    EXPECT_EQ(shown->getPosition(), place);
    app.wait(0.3f);
    EXPECT_FALSE(app.find<RatingPopup>());
    EXPECT_TRUE(app.find<RatingReviewPopup>());
}

TEST_F(Prompts, AReviewWaitsForACommentAndOutlivesAFailedPost) {
    ASSERT_GE(rating().getProblems().size(), 2u);
    const std::string second = rating().getProblems()[1].name;
    open(make<RatingPopup>());
    tap({"sad_button", "post_button", "current"});
    app.tapText(second);
    EXPECT_EQ(app.find("current")->getShownText(), second);

    retype("review_textbox", "Too fast");
    // This post fails and its message is dismissed with button_ok. The comment is not typed again,
    // so the second post goes through only if the review has kept it.
    whileServerIsAway([&] { tap({"post_button", "button_ok"}); });
    tap({"post_button"});
    EXPECT_FALSE(app.find<APPopupBase>());
}

TEST_F(Prompts, AProblemsNameIsCutToAHundredCharactersOnTheClosedBoxAndWholeInTheList) {
    // A hundred and twenty characters, of which most take two bytes.
    std::string name;
    // The accented letter takes two bytes and b one, so the name is 120 characters in 180 bytes. A
    // cut at 100 bytes would fall inside a letter, after 33 pairs and one byte.
    for (int i = 0; i < 60; ++i) name += "ăb";
    // Doubled braces come out of fmt::format as single ones, and argument 0 is used twice, so the
    // name is there in either display language.
    rating().parseProblems(fmt::format(R"({{"list_app_problem": {{"en": [{{"ticket_group_id": 1, "name": "{0}"}}],
                                                                  "vi": [{{"ticket_group_id": 1, "name": "{0}"}}]}}}})",
                                       name));
    open(make<RatingReviewPopup>(RatingReviewPopup::Type::Sad));
    std::string hundred;
    for (int i = 0; i < 50; ++i) hundred += "ăb";
    EXPECT_EQ(app.find("current")->getShownText(), hundred);
    tap({"current"});
    EXPECT_TRUE(app.findText(name));
}

TEST_F(Prompts, TheSadReviewLaysItsCardOutWithoutTheLinkToThePageAndATallerCommentBox) {
    struct Look {
        float box;
        float gapBelowButton;
        bool hasLink;
    };
    // Measures one mood's popup and takes it off again. World boxes let nodes under different
    // parents be compared, and y grows upwards, so the gap is the button's lower edge less the
    // card's.
    const auto lookOf = [this](RatingReviewPopup::Type type) {
        auto* popup = open(make<RatingReviewPopup>(type));
        const Rect card = popup->need("popup_bg")->getWorldBox();
        const Look look{popup->need("review_plate")->getWorldBox().size.height,
                        popup->need("post_button")->getWorldBox().minY() - card.minY(),
                        popup->need("facebook_button")->isVisible()};
        popup->removeFromParent();
        return look;
    };
    const Look confused = lookOf(RatingReviewPopup::Type::Confused);
    const Look sad = lookOf(RatingReviewPopup::Type::Sad);
    EXPECT_TRUE(confused.hasLink);
    EXPECT_FALSE(sad.hasLink);
    // The button stands where the link would, and the comment box takes the room that it leaves.
    EXPECT_LT(sad.gapBelowButton, 60);
    EXPECT_GT(confused.gapBelowButton, 100);
    EXPECT_GT(sad.box, 2 * confused.box);
}

// The review's face stands after its title, a third of its width after the last word and on the title's middle, in
// both moods.
TEST_F(Prompts, TheReviewsFaceStandsAfterItsTitle) {
    for (const auto type : {RatingReviewPopup::Type::Confused, RatingReviewPopup::Type::Sad}) {
        auto* popup = open(make<RatingReviewPopup>(type));
        const Label& title = *popup->need<Text>("title")->getLabel();
        ASSERT_EQ(title.getLineCount(), 1);
        const Rect line = title.getLineBox(0);
        const Vec2 end = title.toWorld({line.maxX(), line.center().y});
        const Rect face = popup->need("face")->getWorldBox();
        EXPECT_NEAR(face.minX() - end.x, 0.3f * face.size.width, 2);
        EXPECT_NEAR(face.center().y, title.getWorldBox().center().y, 2);
        EXPECT_TRUE(popup->need("popup_bg")->getWorldBox().contains(face));
        popup->removeFromParent();
    }
}

TEST_F(Prompts, AReviewNeedsNoListOfProblems) {
    rating().parseProblems(R"({"list_app_problem": {}})");
    open(make<RatingReviewPopup>(RatingReviewPopup::Type::Confused));
    // The box stands, and says that the server named no problems.
    const Node* current = app.find("current");
    ASSERT_TRUE(current);
    EXPECT_TRUE(current->isVisible() && current->getParent()->isVisible());
    EXPECT_EQ(current->getShownText(), "nodata from server");
    retype("review_textbox", "Hm");
    tap({"post_button"});
    EXPECT_FALSE(app.find<RatingReviewPopup>());
}

TEST_F(Prompts, TheReminderIsPutOffThreeTimesAtMost) {
    stored().setBoolForKey("is_new_register", false);
    for (int time = 0; time < 3; ++time) {
        EXPECT_TRUE(userInfo().hasRemindingUpdateInfoPopupShow()) << time;
        open(make<RemindingUpdateInfoPopup>());
        tap({"exit_button"});
        EXPECT_FALSE(userInfo().hasRemindingUpdateInfoPopupShow()) << time;
        // With 72 hours gone, the waiting time no longer stands in the way of the next pass. The
        // refusal after the loop also comes with the wait over, and so from the three showings
        // alone.
        setHoursAgo("last_getting_user_info_popup_time", 72);
    }
    EXPECT_FALSE(userInfo().hasRemindingUpdateInfoPopupShow());
}

TEST_F(Prompts, TheFormLeadsToTheReward) {
    open(make<GettingUserInfoPopup>(false));
    retype("name_textfield", "Ha");
    // A bare word is no address, so the first finish has to complain and keep the form open for
    // the corrections that follow.
    retype("email_textfield", "ha");
    tap({"finish_button"});
    EXPECT_TRUE(toasted("intro.mail.validate"));
    retype("email_textfield", "ha@example.org");
    // The phone keeps a lone '+' to begin a number with, and in English no length is cut.
    retype("phone_textfield", "+");
    EXPECT_EQ(dynamic_cast<TextField&>(*app.find("phone_textfield")).getText(), "+");
    retype("phone_textfield", "0912345678901234a");
    EXPECT_EQ(dynamic_cast<TextField&>(*app.find("phone_textfield")).getText(), "0912345678901234");
    // A number that is given is checked by the rule of every screen: 16 digits are too many.
    tap({"finish_button"});
    EXPECT_TRUE(toasted("intro.phone.validate"));
    retype("phone_textfield", "2025550123");
    // The first tap sends the form, and the second meets a button of the same name on what follows
    // it, which opens the link.
    tap({"finish_button", "finish_button"});
    EXPECT_TRUE(lastUrl().ends_with("/ebook")) << lastUrl();
}

TEST(Reward, ALinkIsShownAsItWasSent) {
    play::Session app;
    app.clearStage();
    // The ### in the detail marks where the link goes. The link carries $$, which a regex
    // replacement would shorten to a single $, and a break tag, which markup could take for a new
    // line; both have to come out unchanged.
    GettingUserInfoManager::getInstance()->parsePopupTitlesFromSever(R"({"list_label_for_app": {"en":
        {"link_download_ebook": {"link": "https://a.example/?a=$$&b=<br/>", "detail": "Get it: ###"}}}})");
    EXPECT_EQ(app.show(make<RewardPopup>())->find("title")->getShownText(), "Get it: https://a.example/?a=$$&b=<br/>");
}

TEST_F(Prompts, TheCountryThatTheServerSelectsBecomesTheFamilys) {
    userInfo().parsePopupTitlesFromSever(R"({"list_label_for_app": {}, "phone_country_list": [
        {"key": "TH", "code": "+66"}, {"key": "NZ", "code": "+64", "selected": true}]})");
    const PhoneCodeInfo home = HelperManager::getInstance()->getHomeCountry();
    EXPECT_EQ(std::tie(home.key, home.code), std::tuple("NZ", "+64"));
    // The list is the reply's, in its order, rebuilt by each reply that has the prompts' texts.
    const auto codes = userInfo().getPhoneCodeList();
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(std::tie(codes[0].key, codes[0].code, codes[0].selected), std::tuple("TH", "+66", false));
    EXPECT_EQ(std::tie(codes[1].key, codes[1].selected), std::tuple("NZ", true));
    // This reply lacks list_label_for_app, so its one country is ignored and the two from before
    // stay.
    userInfo().parsePopupTitlesFromSever(R"({"phone_country_list": [{"key": "VN"}]})");
    EXPECT_EQ(userInfo().getPhoneCodeList().size(), 2u);
    userInfo().setPhoneCodeList({});
    EXPECT_TRUE(userInfo().getPhoneCodeList().empty());
}

TEST_F(Prompts, TheManagerOpensTheFormThatAsksForTheDetails) {
    app.clearStage();
    GettingUserInfoManager::showGettingUserInfoPopup(true);
    app.wait(1);
    ASSERT_TRUE(app.find("skip_button"));
    EXPECT_TRUE(app.find("skip_button")->isVisible());
}

// Only the form is put up by the manager: the reminder and the reward come from the screens, with their own texts.
TEST_F(Prompts, TheManagerPutsUpNothingElseAndHasNoRewardTextOfOnePiece) {
    app.clearStage();
    // The reward's texts are given in full, so the error string at the end is not for want of
    // data.
    userInfo().parsePopupTitlesFromSever(R"({"list_label_for_app": {"en": {"link_download_ebook":
        {"label": "Get", "link": "https://a.example/", "detail": "Read ###"}}}})");
    bool confirmed = false;
    GettingUserInfoManager::showRemindingUpdateInfoPopup([&] { confirmed = true; });
    GettingUserInfoManager::show();
    app.wait(1);
    EXPECT_FALSE(confirmed);
    EXPECT_FALSE(app.find<RemindingUpdateInfoPopup>());
    EXPECT_FALSE(app.find<GettingUserInfoPopup>());
    EXPECT_EQ(GettingUserInfoManager::getRewardPopupStringFromServer(), "error get server");
}

}  // namespace
