/*
 * Exercises the small helpers that the sign-in popups share, along with the helper singleton and
 * the country chooser, by running them on a live stage. Each test starts with one empty form,
 * hangs the nodes it needs on it, calls a helper, and then moves the session's clock by steps and
 * waits before it checks the result. Timed effects are therefore checked on both sides of their
 * end. The country list, the settings, the display language and the writable folder are shared
 * beyond a single test. Tests that put in a country list of their own load the usual one again
 * before they end, deleting the downloaded file first because it would win.
 */
#include <gtest/gtest.h>

#include "account/signin/APLoginScreen.h"
#include "account/signin/APMessagePopup.h"
#include "account/signin/APPhoneCodePopup.h"
#include "account/signin/APPopupBase.h"
#include "account/signin/APRegisterScreen.h"
#include "account/signin/HelperManager.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "core/widgets/KQIndicator.h"
#include "engine/Audio.h"
#include "engine/Events.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "engine/Value.h"
#include "engine/draw/ColorLayer.h"
#include "engine/draw/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"
#include "tools/play/Session.h"

namespace {

using namespace engine;
using Direction = AnimationManager::Direction;

/// A form with no layout, whose parts a test adds.
class Form final : public APPopupBase {
public:
    using APPopupBase::addField;
    using APPopupBase::removeWaittingView;
    using APPopupBase::showWaittingViewNoCCThread;
    using APPopupBase::submitter;
    using APPopupBase::visibleBlackLayer;
};

// The framework builds this fixture anew for each test, so the constructor's cleared stage and
// fresh form keep one test's nodes out of the next. The form is a plain pointer into the stage. A
// test that clears the stage, as the overlap test does, has to do without it from then on.
class PopupHelpers : public testing::Test {
protected:
    PopupHelpers() {
        app.clearStage();
        form = app.show(make<Form>());
    }

    // Hands the new node back as its own type, so that a test can go on setting it up. A node left
    // without a name can still serve as a layer between the form and a named node, which shows
    // that a helper searches deeper than the direct children.
    template <class T = Node>
    T* add(Node& parent, std::string name = "", Vec2 at = {}) {
        T* node = make<T>();
        node->setName(std::move(name));
        node->setPosition(at);
        parent.addChild(node);
        return node;
    }

    play::Session app;
    Form* form = nullptr;
};

TEST_F(PopupHelpers, NoTwoButtonsOfAFormOverlap) {
    // Those whose links lie under a main button, and the entrance screens.
    const char* forms[] = {"csb/account/APOTPPopup.csb",
                           "csb/AccountPhoneOTP.csb",
                           "csb/AccountEmailLogin.csb",
                           "csb/account/APLoginPopup.csb",
                           "csb/account/new_v2/APChangePasswordScreen.csb",
                           "csb/account/new_v2/APLoginScreen.csb",
                           "csb/account/new_v2/APRegisterScreen.csb",
                           "csb/account/new_v3/APAccountConfirmPassword.csb",
                           "csb/account/new_v4/APAccountConnectionScreen.csb",
                           "csb/account/new_v4/APConnectWithCurrentAccount.csb",
                           "csb/account/rating/RatingReviewPopup.csb"};
    for (const char* file : forms) {
        app.clearStage();
        auto* screen = app.show(make<Layout>());
        ASSERT_TRUE(kqhelper::ui::loadScreen(*screen, file)) << file;
        std::vector<std::pair<std::string, Rect>> buttons;
        // Walks the loaded layout at all depths and keeps the world boxes, since buttons under
        // different parents can be compared only in common coordinates. A button under a hidden
        // parent is left out, as it takes no room on the screen.
        screen->forEachInTree([&](Node& node) {
            if (dynamic_cast<Button*>(&node) && node.isVisibleInTree())
                buttons.emplace_back(node.getName(), node.getWorldBox());
        });
        // With fewer than two buttons the loops below would compare nothing and pass, so a layout
        // that lost its buttons has to fail here.
        EXPECT_GT(buttons.size(), 1u) << file;
        for (size_t i = 0; i < buttons.size(); ++i) {
            // Starting after i compares each pair once and no button with itself: three buttons
            // give 0-1, 0-2 and 1-2.
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                // Shrinking both boxes by 1 lets neighbours share an edge. Spans of 0 to 100 and
                // 100 to 200 become 1 to 99 and 101 to 199, which do not meet.
                EXPECT_FALSE(buttons[i].second.inset(1).intersects(buttons[j].second.inset(1)))
                    << file << ": " << buttons[i].first << " and " << buttons[j].first;
            }
        }
    }
    // The forms' callbacks are bound by their classes, which this leaves out.
    for (const std::string& miss : missing::list()) EXPECT_TRUE(miss.starts_with("callback: ")) << miss;
    // The misses expected here are dropped, so that they do not turn up in a later test that wants
    // an empty list.
    missing::clear();
}

TEST_F(PopupHelpers, TheRegistrationAndTheSignInsAccountClickAsTheInterfaceDoesAndTapAsDigitsAreTyped) {
    std::vector<std::string> heard;
    // Declared after the list it feeds, and so destroyed before it: the handler writes into that
    // list by reference.
    const Owner ear;
    events::on(ear, audio::startedEvent, [&](const Value& file) { heard.push_back(file.asString()); });
    auto* screen = app.show(make<APRegisterScreen>(nullptr));
    auto* field = screen->need<TextField>("lb.ap.enter.your.phone.number");
    field->attach();
    // The sound is looked for one frame after the field gets the focus.
    app.step();
    EXPECT_EQ(std::ranges::count(heard, "sounds/clicked_effect.mp3"), 1);
    app.type("12");
    // Two digits typed, two taps heard: the sound goes with each digit and not with the whole
    // text.
    EXPECT_EQ(std::ranges::count(heard, "sounds/tap_digits.mp3"), 2);
    // The sign-in screen clicks so for its account's field alone.
    heard.clear();
    auto* signIn = app.show(make<APLoginScreen>(nullptr));
    for (const auto& [name, clicks] : {std::pair{"tf.ap.fill.username.phone", 1}, {"tf.ap.fill.your.password", 0}}) {
        // Emptied for each field, so that a click from the first cannot be counted for the second.
        heard.clear();
        signIn->need<TextField>(name)->attach();
        app.step();
        EXPECT_EQ(std::ranges::count(heard, "sounds/clicked_effect.mp3"), clicks) << name;
    }
    // A form of no registration keeps to its own click, which its buttons play.
    heard.clear();
    // The field must hang in the form under its name before addField is called, as that name is
    // all the call is given to find it by.
    add<TextField>(*form, "field");
    form->addField("field", account::Input::Word)->attach();
    app.step();
    EXPECT_EQ(std::ranges::count(heard, "sounds/clicked_effect.mp3"), 0);
    // The first pair of parentheses fetches the handler, the second runs it, as a tap on the
    // form's button would.
    form->submitter()();
    app.step();
    EXPECT_EQ(std::ranges::count(heard, "sounds/click.mp3"), 1);
}

TEST_F(PopupHelpers, ClosingWithAnimationWaitsForTheFrameOnly) {
    int calls = 0;
    form->removeFromParentWithAnmation([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(form->getParent());

    // Held, so that the popup can still be asked about its parent once it has gone.
    const Ref<Form> framed = app.show(make<Form>());
    // The frame lies one level below a nameless node, so it is found by searching the tree and not
    // just the form's own children.
    const Ref<Node> frame = add(*add(*framed), "popup_bg");
    framed->removeFromParentWithAnmation([&] { ++calls; });
    EXPECT_FALSE(frame->isVisible());
    app.wait(0.15f);
    // Halfway through, the frame is visible again while the callback still waits. The count stays
    // at the 1 left by the first form.
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(calls, 1);
    // The waits add up to 0.32 s, by which time the second callback has brought the count to 2.
    app.wait(0.17f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(framed->getParent());
}

TEST_F(PopupHelpers, AShakeAndAScaleTouchOnlyTheNamedNode) {
    Node* frame = add(*add(*form), "popup_bg", {100, 50});
    form->runWarningActionOnBackgroundNode("popup_bg");
    // A name that matches nothing is passed over, and the shake already running on the frame goes
    // on undisturbed.
    form->runWarningActionOnBackgroundNode("nothing");
    app.wait(0.1f);
    // A tenth of a second in, the frame stands 25 to the right of its start at 100. By 0.45 s it
    // must be back where it was, or repeated warnings would make it drift.
    EXPECT_NEAR(frame->getX(), 125, 0.5f);
    app.wait(0.35f);
    EXPECT_NEAR(frame->getX(), 100, 0.01f);

    Node* root = add(*form, "root_layout");
    // The argument acts as an upper limit on the screen's width over height times 0.75. A 16:9
    // screen gives 1.33, which a limit of 2 lets through, while the limit of 0.5 below takes over.
    form->autoScaleRootLayout(2);
    const Size screen = visibleSize();
    EXPECT_FLOAT_EQ(root->getScale(), screen.width / screen.height * 0.75f);
    form->autoScaleRootLayout(0.5f);
    EXPECT_FLOAT_EQ(root->getScale(), 0.5f);
}

TEST_F(PopupHelpers, NodesSlideInOverAWhiteBackdropThatGoesWithThem) {
    Node* left = add(*app.scene(), "", {200, 100});
    Node* right = add(*app.scene(), "", {200, 100});
    // The node's position at the time of the call is where the slide ends. The helper moves it a
    // full screen width aside at once, to the right for a move to the left, and makes it
    // transparent. Callers therefore place a node at its final spot first.
    APPopupBase::animationMoveToLeft(left, 0.5f);
    APPopupBase::animationMoveToRight(right, 0.5f);
    EXPECT_EQ(left->getPosition(), (Vec2{200 + visibleSize().width, 100}));
    EXPECT_EQ(right->getPosition(), (Vec2{200 - visibleSize().width, 100}));
    EXPECT_EQ(left->getOpacity(), 0);
    const auto backdrops = [&] { return app.findAll<ColorLayer>().size(); };
    // Each slide brings a backdrop of its own, so two slides running together make two.
    EXPECT_EQ(backdrops(), 2u);
    // Slightly longer than the 0.5 s slide, so that the last frame and the removal of the
    // backdrops are both past.
    app.wait(0.55f);
    EXPECT_EQ(left->getPosition(), (Vec2{200, 100}));
    EXPECT_EQ(right->getOpacity(), 255);
    EXPECT_EQ(backdrops(), 0u);
}

TEST_F(PopupHelpers, NodesComeInByTheSmallestSizeAndTheLaterOnesTakeLonger) {
    std::vector<Node*> nodes;
    for (const float width : {80.f, 60.5f, 90.f}) {
        nodes.push_back(add(*form, "", {300, 300}));
        nodes.back()->setContentSize({width, 40});
    }
    // The gap sits in the middle on purpose. It must be skipped without a crash, yet it still
    // counts as an entry when the durations are shared out.
    nodes.insert(nodes.begin() + 1, nullptr);
    APPopupBase::animationMoveForNodes(nodes, Direction::TO_LEFT, 0.8f, 0.1f);
    // The shift is the smallest width among the nodes, 60.5, without its fraction: 300 + 60 = 360.
    // The first node is 80 wide, so its own width is not what moves it.
    EXPECT_EQ(nodes[0]->getX(), 360);
    EXPECT_EQ(nodes[3]->getOpacity(), 0);
    // Four entries with one missing: the moves take 0.2, 0.6 and 0.8 s, after the delay.
    app.wait(0.32f);
    // Entry i of n takes 0.8 * i / n seconds after the 0.1 s delay, so the four places end at 0.3,
    // 0.5, 0.7 and 0.9 s. The second is the missing one. The checks at 0.32, 0.72 and 0.92 s each
    // fall just after one arrival.
    EXPECT_FLOAT_EQ(nodes[0]->getX(), 300);
    EXPECT_GT(nodes[2]->getX(), 300);
    app.wait(0.4f);
    EXPECT_FLOAT_EQ(nodes[2]->getX(), 300);
    EXPECT_GT(nodes[3]->getX(), 300);
    app.wait(0.2f);
    EXPECT_FLOAT_EQ(nodes[3]->getX(), 300);

    nodes[0]->setPosition({300, 300});
    APPopupBase::animationMoveForNodes({nodes[0]}, Direction::TO_TOP, 0.2f, 0);
    // A vertical move goes by the height, 40, and starts below the goal: 300 - 40 = 260.
    EXPECT_EQ(nodes[0]->getY(), 260);
}

TEST_F(PopupHelpers, ButtonsAndWidgetsFollowTheRulesOfTheirText) {
    auto* button = add<Button>(*form);
    // The minimum itself is enough, as four letters for 4 show. A space disables the button even
    // when the text is long enough, and a minimum of 0 disables it whatever the text.
    const std::tuple<const char*, int, bool> enabling[] = {
        {"abc de", 3, false}, {"abcd", 4, true}, {"abc", 4, false}, {"", 1, false}, {"ab", 0, false},
    };
    for (const auto& [text, minimum, enabled] : enabling) {
        APPopupBase::enableWidgetNodeBasedOnTextLength(text, minimum, button);
        EXPECT_EQ(button->isEnabled(), enabled) << text;
    }
    // This goes the other way round: the widget shows while the text is shorter than the minimum
    // and hides once it reaches it, as a hint does that has been followed.
    for (const auto& [text, shown] : {std::pair{"abc", true}, std::pair{"abcd", false}}) {
        APPopupBase::visibleWidgetNodeBasedOnTextLength(text, 4, button);
        EXPECT_EQ(button->isVisible(), shown) << text;
    }
    // An empty text is not shorter than 0, so the widget hides here too.
    APPopupBase::visibleWidgetNodeBasedOnTextLength("", 0, button);
    EXPECT_FALSE(button->isVisible());

    auto* field = add<TextField>(*form);
    field->setFontSize(30);
    field->setText(std::string(20, 'a'));
    // Twenty letters at size 30 keep their size with 25 given, and drop to 28 with 24. The two
    // calls stand on either side of the border.
    APPopupBase::reduceFontSizeOfTextfieldBasedOnLength(field, 25);
    EXPECT_EQ(field->getFontSize(), 30);
    APPopupBase::reduceFontSizeOfTextfieldBasedOnLength(field, 24);
    EXPECT_EQ(field->getFontSize(), 28);

    // Touch is switched off and comes back by itself within about a second, which keeps a quick
    // second tap from acting. This is a separate switch from isEnabled, which the text rules above
    // use.
    APPopupBase::avoidSpamOnButton(button);
    EXPECT_FALSE(button->isTouchEnabled());
    app.wait(1.05f);
    EXPECT_TRUE(button->isTouchEnabled());
    // The same wait as before, but touch stays off. The button had to be touchable again first, or
    // this check could not tell the two helpers apart.
    APPopupBase::safeDisableButton(button);
    app.wait(1.05f);
    EXPECT_FALSE(button->isTouchEnabled());
}

TEST_F(PopupHelpers, TextsGoOnEachKindOfNodeAndNamedNodesGo) {
    auto* field = add<TextField>(*form, "field");
    auto* button = add<Button>(*form, "button");
    auto* label = add<Text>(*add(*form), "label");
    label->setText("kept");
    // Each kind of node takes the text in its own place: a field as its placeholder, a button as
    // its title. An empty key leaves the text alone, and a null node is skipped.
    APPopupBase::setTextAndFontForNodes(
        {{field, "ap_network_error"}, {button, "ap_network_error"}, {label, ""}, {nullptr, "ap_network_error"}});
    const std::string text = kqhelper::language::getDisplayTextForKey("ap_network_error");
    EXPECT_EQ(field->getPlaceholder(), text);
    EXPECT_EQ(button->getTitle(), text);
    EXPECT_EQ(label->getText(), "kept");

    APPopupBase::visibleAllNodes({field, nullptr, button}, false);
    EXPECT_FALSE(field->isVisible() || button->isVisible());
    // The label is not a direct child of the form, so removal by name reaches deeper levels. A
    // name that is not there does no harm.
    APPopupBase::removeChildrenByNames(form, {"label", "button", "nothing"});
    EXPECT_FALSE(form->find("label") || form->find("button"));
    EXPECT_TRUE(form->find("field"));
}

// Both languages draw in the same fonts, and a form sends its codes by its own requests.
TEST_F(PopupHelpers, TheFontHooksAndTheCodeHookLeaveTheFormAsItIs) {
    auto* label = add<Text>(*form, "label");
    label->setText("kept");
    // A font and size set by hand, so that a hook which changed either one would show up in the
    // checks after the loop.
    label->setFont("fonts/Montserrat-Bold.ttf", 30);
    for (const int language : {kqhelper::language::Vietnamese, kqhelper::language::English}) {
        kqhelper::language::setDisplayLangId(language);
        APPopupBase::setFontByLang(label, APPopupBase::TextType::Title);
        APPopupBase::setFontByLang({label, nullptr}, APPopupBase::TextType::Body);
        EXPECT_FALSE(APPopupBase::isThaiLandLanguage()) << language;
    }
    EXPECT_EQ(label->getFontName(), "fonts/Montserrat-Bold.ttf");
    EXPECT_EQ(label->getFontSize(), 30);
    form->sendOTPAPICall("0912345678");
    // Time enough for a popup or a busy indicator to appear, had the hook opened one. The label
    // must still be the form's single child.
    app.wait(0.5f);
    EXPECT_EQ(form->getChildren().size(), 1u);
    EXPECT_EQ(label->getText(), "kept");
}

TEST_F(PopupHelpers, TheNetworkAlertTriesAgainFromItsButton) {
    int tries = 0;
    APPopupBase::showNetworkDownAlert([&] { ++tries; });
    // The alert is given half a second to come in before its button is tapped, and as long again
    // afterwards, so that a second call of the callback would be counted.
    app.wait(0.5f);
    ASSERT_TRUE(app.find<APMessagePopup>());
    ASSERT_TRUE(app.tap("ok_button"));
    app.wait(0.5f);
    EXPECT_EQ(tries, 1);
}

TEST_F(PopupHelpers, TheHelperCleansFieldsAndNamesTheirOutlineFont) {
    auto* field = add<TextField>(*form);
    // Trimming takes spaces from the end alone, so the leading one stays. Removing takes out each
    // plain space wherever it stands. Both leave tabs and no-break spaces as they are.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {" 09 12\t34  ", " 09 12\t34", "0912\t34"}, {"   ", "", ""}, {"a\u00A0 ", "a\u00A0", "a\u00A0"}};
    for (const auto& [typed, trimmed, joined] : cases) {
        field->setText(typed);
        HelperManager::trimSpace(field);
        EXPECT_EQ(field->getText(), trimmed);
        field->setText(typed);
        // The cast gives the null entry the field's pointer type, without which the vector's
        // element type could not be deduced. The helper has to skip that entry.
        HelperManager::removeSpace(std::vector{field, static_cast<TextField*>(nullptr)});
        EXPECT_EQ(field->getText(), joined);
    }

    auto* label = add<Text>(*form);
    // The fallback is returned for no label at all, for a label whose font has not been set, and
    // for a bitmap font, which has no outlines to draw from.
    EXPECT_EQ(HelperManager::getFontPath(nullptr, "else.ttf"), "else.ttf");
    EXPECT_EQ(HelperManager::getFontPath(label, "else.ttf"), "else.ttf");
    label->setFont("fonts/Montserrat-Bold.ttf");
    EXPECT_EQ(HelperManager::getFontPath(label, "else.ttf"), "fonts/Montserrat-Bold.ttf");
    label->setFont("bmfonts/font_1/bmfont.fnt");
    EXPECT_EQ(HelperManager::getFontPath(label, "else.ttf"), "else.ttf");
    // Empties the list of misses that this test may have added to, since other tests expect to
    // find it empty.
    play::Session::takeMissing();
}

TEST_F(PopupHelpers, TheHelperKeepsItsLogLineByLineAndWritesDatesAsTheAnalyticsDo) {
    const std::string log = files::writableFolder() + "rllog.txt";
    // Writing appends, so a log left from an earlier run would spoil the comparison. After two
    // calls a blank line stands between the entries.
    files::remove(log);
    HelperManager::writeLogToFile("signed in");
    HelperManager::writeLogToFile("signed out");
    EXPECT_EQ(files::read(log).value_or(""), "signed in\n\nsigned out\n");
    files::remove(log);

    // The date is the plain count of seconds behind a fixed prefix, with no padding for small
    // numbers and the minus sign kept.
    const std::pair<int, const char*> dates[] = {{1700000000, "$D_1700000000"}, {7, "$D_7"}, {-60, "$D_-60"}};
    for (const auto& [seconds, date] : dates) EXPECT_EQ(HelperManager::convertToDatetimeForClevertap(seconds), date);

    HelperManager& helper = *HelperManager::getInstance();
    helper.setPhoneCodeList({{.key = "XX", .code = "+9"}});
    ASSERT_EQ(helper.getPhoneCodeList().size(), 1u);
    EXPECT_EQ(helper.getPhoneCodeList()[0].code, "+9");
    // The singleton outlives this test, so the full list is loaded again in place of the single
    // made-up entry.
    helper.parseCountryCodesInfomationFromJson();
}

TEST_F(PopupHelpers, ADownloadedCountryListWinsAndMarksTheFamilysCountry) {
    HelperManager& helper = *HelperManager::getInstance();
    TWDefault& settings = *TWDefault::getInstance();
    // The setting names the country to be marked. It must be in place before the list is parsed,
    // because the marks are made then.
    settings.setStringForKey("countryCodeHere", "XX");
    const std::string downloaded = files::writableFolder() + "common_resource/json/flags.json";
    files::createFolders(files::writableFolder() + "common_resource/json/");
    ASSERT_TRUE(files::write(downloaded, R"({"country_codes": [{"key": "XX", "name": "One", "code": "+1"},
        {"key": "YY", "code": "+2"}, {"key": "XX", "name": "Two", "code": "+3"}]})"));
    helper.parseCountryCodesInfomationFromJson();
    const auto& countries = helper.getPhoneCodeList();
    ASSERT_EQ(countries.size(), 3u);
    // Both entries with the key XX are marked, and the dialling code of the later one, +3, is what
    // stays in the settings. An entry without a name is kept with an empty one.
    EXPECT_TRUE(countries[0].selected && countries[2].selected && !countries[1].selected);
    EXPECT_EQ(countries[1].name, "");
    EXPECT_EQ(settings.getStringForKey("phonecode_code", ""), "+3");

    // An unreadable list changes nothing.
    ASSERT_TRUE(files::write(downloaded, "[1, 2]"));
    helper.parseCountryCodesInfomationFromJson();
    EXPECT_EQ(helper.getPhoneCodeList().size(), 3u);

    files::remove(downloaded);
    helper.parseCountryCodesInfomationFromJson();
    // With the downloaded file gone the app's own list is read. It has no country with the key XX,
    // so nothing is marked.
    EXPECT_GT(helper.getPhoneCodeList().size(), 100u);
    EXPECT_TRUE(std::ranges::none_of(helper.getPhoneCodeList(), &PhoneCodeInfo::selected));
}

TEST_F(PopupHelpers, EveryCountryOfTheChooserShowsItsOwnFlag) {
    HelperManager& helper = *HelperManager::getInstance();
    helper.parseCountryCodesInfomationFromJson();
    const std::vector<PhoneCodeInfo> countries = helper.getPhoneCodeList();
    ASSERT_GT(countries.size(), 200u);
    auto* chooser = APPopupBase::makeLoaded<APPhoneCodePopup>([](const PhoneCodeInfo&) {});
    ASSERT_TRUE(chooser);
    app.show(chooser);
    for (const PhoneCodeInfo& country : countries) {
        // Each row bears its country's name as its node name, which is how it is found here. The
        // flag's file goes by the key instead, so VN gives flags/VN.png.
        const auto* row = chooser->find(country.name);
        ASSERT_TRUE(row) << country.name;
        EXPECT_EQ(row->find<ImageView>("flag")->getPicture(), "flags/" + country.key + ".png") << country.name;
    }
    // Comparing the list as JSON makes a failure print which pictures were missing.
    EXPECT_EQ(Value(play::Session::takeMissing()).toJson(), "[]");
}

// A choice fades the chooser out over half a second, as it came in; a close takes it away at once.
TEST_F(PopupHelpers, TheChooserFadesOutOverHalfASecondAfterAChoice) {
    HelperManager::getInstance()->parseCountryCodesInfomationFromJson();
    const std::string country = HelperManager::getInstance()->getPhoneCodeList().front().name;
    std::string chosen;
    auto* chooser = APPopupBase::makeLoaded<APPhoneCodePopup>([&](const PhoneCodeInfo& info) { chosen = info.name; });
    app.show(chooser);
    // Longer than the half-second fade-in, so that the tap meets a chooser that has settled.
    app.wait(0.6f);
    ASSERT_TRUE(app.tap(chooser->find(country)));
    // The choice is handed over at the tap, before the fade begins, so the caller need not wait
    // for the chooser to go.
    EXPECT_EQ(chosen, country);
    app.wait(0.4f);
    EXPECT_TRUE(app.find<APPhoneCodePopup>());
    app.wait(0.2f);
    EXPECT_FALSE(app.find<APPhoneCodePopup>());

    app.show(APPopupBase::makeLoaded<APPhoneCodePopup>([](const PhoneCodeInfo&) {}));
    app.wait(0.6f);
    ASSERT_TRUE(app.tap("button_close"));
    app.step();
    EXPECT_FALSE(app.find<APPhoneCodePopup>());
}

TEST_F(PopupHelpers, TheFieldHelpersFilterCheckAndReadAsTheFormsWant) {
    auto* field = add<TextField>(*form, "field");
    // Letters are dropped, and a plus with no digits after it comes to nothing. A plain number is
    // cut to 15 digits, while one with a leading plus may keep 20 after the sign, so 22 typed
    // become 20.
    const std::pair<std::string, std::string> phones[] = {
        {"0912a", "0912"},
        {"+", ""},
        {"+84912345678", "+84912345678"},
        {"1234567890123456", "123456789012345"},
        {"+" + std::string(22, '1'), "+" + std::string(20, '1')},
    };
    for (const auto& [typed, kept] : phones) {
        field->setText(typed);
        APPopupBase::validPhoneInput(field);
        EXPECT_EQ(field->getText(), kept) << typed;
    }
    // As with trimSpace, the spaces at the end go and the one in front stays.
    field->setText(" a@b.c  ");
    APPopupBase::validEmaiInput(field);
    EXPECT_EQ(field->getText(), " a@b.c");
    EXPECT_EQ(APPopupBase::getStringFromTextFieldOrEditbox(field), " a@b.c");
    // A node that is no field reads as empty text, and so does null, so callers can pass on the
    // result of a search.
    EXPECT_EQ(APPopupBase::getStringFromTextFieldOrEditbox(form), "");
    EXPECT_EQ(APPopupBase::getStringFromTextFieldOrEditbox(nullptr), "");
    APPopupBase::setPasswordEnabled(field, true);
    EXPECT_TRUE(field->isPassword());
    APPopupBase::setPasswordEnabled(field, false);
    EXPECT_FALSE(field->isPassword());
    // The placeholder is drawn only while the field is empty, and its colour is what gets checked
    // below.
    field->setText("");
    field->setPlaceholder("Your name");
    APPopupBase::setCursorTextField(field);
    APPopupBase::setCursorTextField(nullptr);
    app.step();
    const auto* placeholder = dynamic_cast<const Label*>(app.findText("Your name"));
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->getTextColor(), (Color{0, 0, 0, 68}));

    EXPECT_TRUE(APPopupBase::isUTF8StringValidNumber(""));
    EXPECT_TRUE(APPopupBase::isUTF8StringValidNumber("0123"));
    EXPECT_FALSE(APPopupBase::isUTF8StringValidNumber("12a"));
    auto* button = add<Button>(*form, "button");
    // The button is for text that is not a plain number: digits disable it and a letter enables
    // it. Empty text enables it too, although the check above counts empty text as a number.
    APPopupBase::enableButtonBasedOnValidNumber("123", button);
    EXPECT_FALSE(button->isEnabled());
    APPopupBase::enableButtonBasedOnValidNumber("12a", button);
    EXPECT_TRUE(button->isEnabled());
    APPopupBase::enableButtonBasedOnValidNumber("", button);
    EXPECT_TRUE(button->isEnabled());

    // Empty and broken text both give a null value instead of an exception. The outermost value
    // may be an array as well as an object.
    EXPECT_TRUE(APPopupBase::readJsonFromString("").isNull());
    EXPECT_TRUE(APPopupBase::readJsonFromString("{\"a\": ").isNull());
    EXPECT_TRUE(APPopupBase::readJsonFromString("[1]").isArray());
    EXPECT_EQ(APPopupBase::getDisplayTextByKey("common.ok"), kqhelper::language::getDisplayTextForKey("common.ok"));

    auto* text = add<Text>(*form, "caption", {40, 50});
    // The rich text takes over the name, the place and the parent of the text it is made from, so
    // it stands where the layout put the original. The tags are read as styling and do not show.
    Node* rich = APPopupBase::createRichTextFromText(text, "<font color='#3eab2a'>Lan</font>");
    ASSERT_TRUE(rich);
    EXPECT_EQ(rich->getParent(), form);
    EXPECT_EQ(rich->getName(), "caption");
    EXPECT_EQ(rich->getPosition(), text->getPosition());
    EXPECT_EQ(rich->getShownText(), "Lan");
}

// The screen's own indicator is there at once, one however often it is asked for; its own black layer shows or hides.
TEST_F(PopupHelpers, TheBusyIndicatorComesAtOnceAndTheBlackLayerGoesAsAsked) {
    // Called before the form has a black layer, which must pass without effect.
    form->visibleBlackLayer(false);
    Node* layer = add(*form, "blackLayer");
    form->visibleBlackLayer(false);
    EXPECT_FALSE(layer->isVisible());
    form->visibleBlackLayer(true);
    EXPECT_TRUE(layer->isVisible());

    form->showWaittingViewNoCCThread();
    form->showWaittingViewNoCCThread();
    EXPECT_EQ(app.findAll<KQIndicator>().size(), 1u);
    // Asking twice left one indicator, so a single removal is enough. Calls need not be paired.
    form->removeWaittingView();
    app.step();
    EXPECT_TRUE(app.findAll<KQIndicator>().empty());
}

TEST_F(PopupHelpers, TheBasesErrorAlertIsAToastOfTwoSeconds) {
    APPopupBase::showErrorAlert("No.");
    app.step();
    ASSERT_TRUE(app.findText("No."));
    app.wait(2.5f);
    // The toast's text outlasts its two seconds: it is still found 2.5 s after the first frame and
    // is gone by 3 s.
    EXPECT_TRUE(app.findText("No."));
    app.wait(0.5f);
    EXPECT_FALSE(app.findText("No."));
}

TEST_F(PopupHelpers, TheChooserNamesAndOrdersTheCountriesInTheScreensLanguage) {
    // The expected names are in list order, so a case checks the sorting as well as the filter.
    struct Case {
        kqhelper::language::LangId language;
        std::string_view typed;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {kqhelper::language::English, "", {"Germany", "Spain", "United States", "Vietnam"}},
        {kqhelper::language::Vietnamese, "", {"Đức", "Hoa Kỳ", "Tây Ban Nha", "Việt Nam"}},
        // Found with or without the accents, and by the English name too.
        {kqhelper::language::Vietnamese, "viet", {"Việt Nam"}},
        {kqhelper::language::Vietnamese, "đức", {"Đức"}},
        {kqhelper::language::Vietnamese, "germ", {"Đức"}},
    };
    // A small list put where a downloaded one would lie, as that one is preferred. Four countries
    // keep the expected order short enough to write out, and Germany and Spain change places
    // between the two languages.
    const std::string downloaded = files::writableFolder() + "common_resource/json/flags.json";
    files::createFolders(files::writableFolder() + "common_resource/json/");
    ASSERT_TRUE(files::write(downloaded, R"({"country_codes": [
        {"key": "DE", "name": "Germany", "name_vi": "Đức", "code": "+49"},
        {"key": "ES", "name": "Spain", "name_vi": "Tây Ban Nha", "code": "+34"},
        {"key": "US", "name": "United States", "name_vi": "Hoa Kỳ", "code": "+1"},
        {"key": "VN", "name": "Vietnam", "name_vi": "Việt Nam", "code": "+84"}]})"));
    HelperManager::getInstance()->parseCountryCodesInfomationFromJson();
    for (const Case& test : cases) {
        // The override comes before the chooser is made, so that its rows are named and sorted in
        // that language. In Vietnamese Đức comes first, whereas sorting by bytes would put its Đ
        // behind the plain letters.
        kqhelper::language::overrideDisplayLangId(test.language);
        auto* chooser = APPopupBase::makeLoaded<APPhoneCodePopup>([](const PhoneCodeInfo&) {});
        ASSERT_TRUE(chooser);
        app.show(chooser);
        auto* search = chooser->need<TextField>("input_textfield_search");
        search->attach();
        app.type(test.typed);
        app.step();
        std::vector<std::string> shown;
        for (const Node* row : chooser->need<ListView>("listview")->getItems())
            shown.push_back(row->find<Text>("txt_country")->getText());
        EXPECT_EQ(shown, test.shown) << test.typed;
        // Taken away before the next round, which opens a chooser of its own.
        chooser->removeFromParent();
    }
    kqhelper::language::overrideDisplayLangId(std::nullopt);
    // The file has to go before the list is parsed again, or the four countries would be loaded
    // once more and stay for later tests.
    files::remove(downloaded);
    HelperManager::getInstance()->parseCountryCodesInfomationFromJson();
}

TEST_F(PopupHelpers, ACountryWithNoFlagKeepsTheGlobeAndIsNoFault) {
    const std::string downloaded = files::writableFolder() + "common_resource/json/flags.json";
    files::createFolders(files::writableFolder() + "common_resource/json/");
    ASSERT_TRUE(files::write(downloaded, R"({"country_codes": [{"key": "VN", "name": "Vietnam", "code": "+84"},
        {"key": "XX", "name": "Nowhere", "code": "+999"}]})"));
    HelperManager::getInstance()->parseCountryCodesInfomationFromJson();
    auto* chooser = APPopupBase::makeLoaded<APPhoneCodePopup>([](const PhoneCodeInfo&) {});
    // The usual list is restored before the first assertion that could end the test early. The
    // chooser already has its two rows and does not need the file again.
    files::remove(downloaded);
    HelperManager::getInstance()->parseCountryCodesInfomationFromJson();
    ASSERT_TRUE(chooser);
    app.show(chooser);
    // The row without a flag shows some picture, just not a path made from its key. The list of
    // misses below stays empty, so the lack of a flag is not reported either.
    const std::string globe = chooser->find("Nowhere")->find<ImageView>("flag")->getPicture();
    EXPECT_FALSE(globe.empty());
    EXPECT_NE(globe, "flags/XX.png");
    EXPECT_EQ(chooser->find("Vietnam")->find<ImageView>("flag")->getPicture(), "flags/VN.png");
    EXPECT_EQ(Value(play::Session::takeMissing()).toJson(), "[]");
}

}  // namespace
