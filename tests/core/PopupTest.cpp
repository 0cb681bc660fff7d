/*
 * Drives the popups, the toast, the wait indicator and the scroll bar through a simulated driver
 * and checks what is then on the screen. The fixture owns the driver and a list of words, to which
 * the callbacks made by note append, so a test can tell which callbacks ran and in what order. A
 * typical test shows something, lets time pass with wait or step, taps nodes by name, and then
 * compares the list or looks a node up again.
 */
#include <gmock/gmock.h>

#include "core/Hooks.h"
#include "core/Palette.h"
#include "core/Resources.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "core/kqhelper/Utils.h"
#include "core/popups/KQAlert.h"
#include "core/popups/KQCalculator.h"
#include "core/popups/KQConnectionPopup.h"
#include "core/popups/KQQRInfo.h"
#include "core/widgets/KQIndicator.h"
#include "core/widgets/KQScrollbar.h"
#include "core/widgets/KQToast.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "platform/Config.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Runs on the packaged layouts, and fails when anything that they or the code ask for is missing.
class Popups : public testing::Test {
protected:
    // Members are built before this body runs, so the driver already exists when the resources are
    // set up.
    Popups() {
        core::setUpResources();
        driver.scene();
    }
    // Runs after the test's own body but before the driver is destroyed, so a test whose own
    // checks pass can still fail here.
    ~Popups() override { EXPECT_THAT(missing::list(), IsEmpty()); }

    // The callback holds the word by value but the fixture by pointer, so it may run only while
    // the fixture lives.
    Callback note(std::string word) {
        return [this, word] { calls.push_back(word); };
    }
    // Dereferences what find returns, so the named node has to be on the screen already.
    std::string textOf(std::string_view name) { return driver.find(name)->getShownText(); }

    Driver driver;
    std::vector<std::string> calls;
};

// Id 1 shows English and 4 Vietnamese. A space in the message is taken as the sign of a translated
// text, since a key without a translation is shown as itself, and a key such as "common.ok" has no
// space.
TEST_F(Popups, EveryAlertIsTranslatedAndFitsItsPanel) {
    for (const int language : {1, 4}) {
        kqhelper::language::setDisplayLangId(language);
        for (const int type : {1, 2, 10, 12, 13, 16, 17}) {
            KQAlert* alert = KQAlert::show(static_cast<KQAlert::Type>(type));
            driver.wait(1);
            EXPECT_THAT(textOf("message"), testing::HasSubstr(" ")) << type;
            for (const char* part : {"message", "button_ok"}) {
                EXPECT_TRUE(alert->need("alert")->getWorldBox().contains(alert->need(part)->getWorldBox())) << type;
            }
            // Of the listed types, 10 and 16 must come without a cancel button and the others with
            // one.
            EXPECT_EQ(alert->find("cancel") == nullptr, type == 10 || type == 16);
            // Without this, textOf in the next round could find the message of this alert.
            alert->removeFromParent();
        }
    }
    // The cast lets any number through, so an unknown type has to be refused when it is shown.
    EXPECT_THROW(KQAlert::show(static_cast<KQAlert::Type>(3)), std::out_of_range);
}

// The tap near the corner must not reach the layout below the alert. The tap on "cancel" follows
// "ok" with no time in between, so the alert has to refuse a second answer even before it has left
// the screen.
TEST_F(Popups, AnAlertBlocksTheScreenAndTakesOneAnswer) {
    auto* below = driver.show(make<Layout>(visibleSize()));
    below->onClick(note("below"));
    KQAlert::show({"", "A finished text", "common.ok", "common.back"}, note("ok"), note("cancel"));
    driver.wait(1);
    driver.tap(Vec2{20, 20});
    driver.tap("ok");
    driver.tap("cancel");
    driver.wait(0.6f);
    EXPECT_THAT(calls, ElementsAre("ok"));
    EXPECT_EQ(driver.find<KQAlert>(), nullptr);
}

TEST_F(Popups, EveryPopupDimsTheScreenAlike) {
    // A layout's "popup" dims with its background, and a popup that dims in code with its "grad_overlay".
    const auto backdropOf = [](Node& popup) {
        // A layout with a visible background answers with that. For the others the colour and the
        // opacity of "grad_overlay" are read separately and joined, so that both kinds compare
        // with one palette value.
        if (auto* screen = dynamic_cast<Layout*>(&popup); screen && screen->getBackgroundColor().a > 0) {
            return screen->getBackgroundColor();
        }
        const Node* dimming = popup.need("grad_overlay");
        return dimming->getColor().withAlpha(dimming->getOpacity());
    };
    KQAlert* alert = KQAlert::show({"", "A finished text", "common.ok", ""}, {}, {});
    KQConnectionPopup* connection = driver.show(KQConnectionPopup::createView());
    auto* form = driver.show(make<Layout>());
    ASSERT_TRUE(kqhelper::ui::loadScreen(*form, "csb/account/APOTPPopup.csb",
                                         {{"onContinute", [] {}}, {"onResend", [] {}}, {"onCancel", [] {}}}));
    driver.wait(1.5f);
    for (Node* popup : std::initializer_list<Node*>{alert, connection, form})
        EXPECT_EQ(backdropOf(*popup), palette::backdrop);
}

// The second show must reuse the popup and put its retry in the place of the first, so "old" is
// never recorded. Neither call gives a cancel callback, which is why there is no cancel button at
// first.
TEST_F(Popups, ThereIsOneConnectionPopupAndItRunsTheNewestRetry) {
    KQConnectionPopup::show(note("old"));
    KQConnectionPopup::show([this] {
        note("new")();
        // Shows the popup again from inside its own retry, now with a cancel callback, which
        // brings the cancel button.
        KQConnectionPopup::show({}, note("cancel"));
    });
    driver.wait(1.1f);
    EXPECT_THAT(driver.findAll<KQConnectionPopup>(), testing::SizeIs(1));
    EXPECT_EQ(driver.find("button_cancel"), nullptr);
    driver.tap("button_retry");
    driver.wait(1.1f);
    driver.tap("button_cancel");
    EXPECT_THAT(calls, ElementsAre("new", "cancel"));
}

TEST_F(Popups, TheGateOpensOnlyForTheRightAnswer) {
    // Events go into the same list as the callbacks, so one comparison covers the order of both.
    core::hooks().pushEvent = [this](auto&, const auto& properties) { note(properties.at(1).second)(); };
    for (int round = 0; round < 10; ++round) {
        calls.clear();
        driver.show(KQCalculator::createView(note("solved"), note("closed")));
        driver.wait(1);
        const std::string formula = textOf("formula");
        // In "3 + 4" the digits stand at 0 and 4 and the sign at 2, giving 3 + 1 * 4 = 7. The
        // wrong key is then 8; for a result of 9 it wraps round to 0.
        const int result = formula[0] - '0' + (formula[2] == '+' ? 1 : -1) * (formula[4] - '0');
        const std::string right = fmt::format("numpad_{}", result);
        const std::string wrong = fmt::format("numpad_{}", (result + 1) % 10);

        // Four digits are tapped but the text grows by three, the most that an answer may hold.
        // The ok button then empties the wrong answer, and a backspace on the empty answer leaves
        // the formula whole.
        for (const auto& key : {wrong, right, right, right}) ASSERT_TRUE(driver.tap(key)) << formula;
        EXPECT_EQ(textOf("formula").size(), formula.size() + 3);
        for (const char* key : {"button_ok", "button_backspace"}) driver.tap(key);
        EXPECT_EQ(textOf("formula"), formula);

        // The right digit solves the gate without a tap on ok, and the close button tapped
        // straight after it must not add "closed".
        driver.tap(right);
        driver.tap("button_close");
        driver.wait(1);
        EXPECT_THAT(calls, ElementsAre("enter", "exit", "solved"));
        EXPECT_EQ(driver.find<KQCalculator>(), nullptr);
    }
}

TEST_F(Popups, ALinkToTheSiteShowsItsParametersInEitherLanguage) {
    // The value of "a" ends at its second '=', "flag" has an empty value, and the last '&' adds no
    // row.
    const std::string link = platform::config().links.webSite + "w?grade=k&a=1=2&flag&";
    for (const int language : {kqhelper::language::English, kqhelper::language::Vietnamese}) {
        kqhelper::language::setDisplayLangId(language);
        EXPECT_EQ(KQQRInfo::createView(link)->need<Text>("message")->getText(),
                  "Link: " + link + "\n\ngrade: k\na: 1\nflag: \n");
        // A link that does not begin with the site's address is shown without a list of its
        // parameters.
        EXPECT_EQ(KQQRInfo::createView("x?a=1")->need<Text>("message")->getText(), "Link: x?a=1\n\n");
    }
    kqhelper::language::setDisplayLangId(kqhelper::language::English);
}

// In the orders, s shows and h hides, with no frame in between. Shows are not counted, so "ssh"
// must end with no indicator. What one round leaves is still there when the next begins.
TEST_F(Popups, TheLastWordDecidesWhetherTheIndicatorShows) {
    for (const std::string_view orders : {"sh", "ss", "hs", "shs", "ssh"}) {
        // The cast to void gives both branches the same type.
        for (const char order : orders) order == 's' ? void(KQIndicator::show()) : KQIndicator::hide();
        driver.step(2);
        EXPECT_EQ(driver.findAll<KQIndicator>().size(), orders.ends_with('s') ? 1u : 0u) << orders;
    }
    KQIndicator::show();
    driver.step();
    // The indicator stays with the scene underneath, so hide has to reach it there, or it would be
    // back after the pop.
    stage::push(make<Scene>());
    driver.step();
    KQIndicator::hide();
    stage::pop();
    driver.step();
    EXPECT_EQ(driver.find<KQIndicator>(), nullptr);
}

TEST_F(Popups, TheWaitViewReplacesTheIndicatorThatIsShown) {
    kqhelper::utils::showWaitView();
    kqhelper::utils::showWaitView();
    driver.step();
    ASSERT_EQ(driver.findAll<KQIndicator>().size(), 1u);
    // The mark is a child of the present indicator and disappears with it, which tells a new
    // indicator from the old one kept.
    Node* mark = make<Node>();
    mark->setName("shown first");
    driver.find<KQIndicator>()->addChild(mark);
    kqhelper::utils::showWaitView();
    driver.step();
    EXPECT_EQ(driver.findAll<KQIndicator>().size(), 1u);
    EXPECT_EQ(driver.find("shown first"), nullptr);
    kqhelper::utils::deleteWaitView();
    // No step comes before this check: the view has to be gone at once. Deleting it again with
    // none shown is allowed.
    EXPECT_EQ(driver.find<KQIndicator>(), nullptr);
    kqhelper::utils::deleteWaitView();
}

TEST_F(Popups, AToastWrapsLetsTouchesThroughAndLeaves) {
    driver.show(make<Layout>(visibleSize()))->onClick(note("below"));
    KQToast::show(fmt::format("{}", fmt::join(std::vector<std::string>(40, "word"), " ")), 3);
    // The toast is shown for 3 seconds, yet its plate must still be found at 3.5, and the toast
    // must be gone by 3.9.
    driver.wait(3.5f);
    EXPECT_TRUE(Rect({}, visibleSize()).contains(driver.find("plate")->getWorldBox()));
    driver.tap("plate");
    driver.wait(0.4f);
    EXPECT_THAT(calls, ElementsAre("below"));
    EXPECT_EQ(driver.find<KQToast>(), nullptr);
}

TEST_F(Popups, AScrollBarAndItsViewFollowEachOther) {
    auto* view = driver.show(make<ScrollView>());
    view->setContentSize({100, 100});
    view->setInnerSize({100, 500});
    auto* bar = driver.show(KQScrollbar::createBar(view));
    bar->setFixedSize({400, 20});
    bar->setPosition({500, 300});
    view->scrollToPercentVertical(50);
    EXPECT_EQ(bar->getPercent(), 50);
    // At 50 percent, 200 of the bar's 400 units are left to the right. A drag of 250 goes past the
    // end and has to stop at 100.
    driver.drag({500, 300}, {750, 300});
    EXPECT_FLOAT_EQ(view->getScrolledPercent().y, 100);
}

TEST_F(Popups, PartOfATextIsFoundByCharacters) {
    auto* text = make<Text>("Chào bé An");
    kqhelper::ui::changeSubtextColor(text, "bé", colors::black);
    // Counted in characters, "bé" is at 5 and 6. The "à" before it takes two bytes, so an index in
    // bytes would be one too far. Letters 3 and 8 lie just outside and must keep no colour of
    // their own.
    for (const int index : {3, 5, 6, 8}) {
        EXPECT_EQ(text->getLabel()->getLetter(index)->getTextColor().has_value(), index == 5 || index == 6) << index;
    }
}

}  // namespace
