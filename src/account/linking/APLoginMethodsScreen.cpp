/*
 * Works out which ways of signing in a joined account has, lists them as numbered rows and fits
 * the card to their height. LoginMethodsInfo::of picks the values and the row numbers for the
 * password note, describe turns the values into markup, and fillList clones the layout's
 * templates. The screen has two uses: before linking, its button joins the accounts and opens the
 * password step; after the password change, it stores the session and hands over to APLoginView.
 */
#include "account/linking/APLoginMethodsScreen.h"

#include <algorithm>
#include <set>

#include "account/linking/APChangeDefaultPasswordScreen.h"
#include "account/signin/APLoginView.h"
#include "account/signin/AccountKeys.h"
#include "analytics/CleverTapManager.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/RichText.h"
#include "engine/widgets/Text.h"
#include "services/account/Session.h"

using namespace engine;
using namespace kqhelper::language;
using ap::api::Login;

namespace {

constexpr const char* rowMarkup =
    "<font color='#000000' face='fonts/Montserrat-Medium.ttf' size='25'> %s : <font color='#3eab2a' > %s </font> "
    "</font>";
constexpr float rowGap = 20;
constexpr float frameMargins = 30;
constexpr float highestFrame = 439;

}  // namespace

LoginMethodsInfo LoginMethodsInfo::of(const Login::LoginDataInfo& data, bool isPasswordChanged) {
    std::set kinds(data.oldLoginTypes.begin(), data.oldLoginTypes.end());
    kinds.insert(data.loginTypes.begin(), data.loginTypes.end());
    LoginMethodsInfo methods{data.userNameCrm, data.oldUser.phone, data.oldUser.email};
    // With one kind, or more than four, the note names no method.
    if (kinds.size() < 2 || kinds.size() > 4) {
        // A space, not an empty string: fillList leaves the note out when this is empty.
        methods.passwordRows = " ";
        return methods;
    }

    // Starts at 2 for two kinds, 3 for three and 2 for four. Three kinds with Facebook but without
    // EMAIL drop to 2; if an email came along and the password has been changed, it is 3 again and
    // gives "1,2,3".
    size_t withPassword = kinds.size() == 3 ? 3 : 2;
    if (kinds.size() < 4 && kinds.contains(Login::LoginType::FACEBOOK)) {
        methods.facebookName = data.oldUser.name;
        --withPassword;
        // An address that came with Facebook signs in only once the account has a password.
        if (!kinds.contains(Login::LoginType::EMAIL) && !methods.email.empty()) {
            if (isPasswordChanged) ++withPassword;
            if (!isPasswordChanged) methods.email.clear();
        }
    }
    methods.passwordRows = "1";
    for (size_t row = 2; row <= withPassword; ++row) methods.passwordRows += "," + std::to_string(row);
    return methods;
}

APLoginMethodsScreen::APLoginMethodsScreen(LoginDataInfo loginData, ScreenType screenType)
    : LinkingScreen(std::move(loginData)), _isPasswordChanged(screenType == ScreenType::PasswordChanged) {
    if (!loadStep("csb/account/new_v4/APLoginMethodsScreen.csb", {{"onNextButtonClicked", submitter()}})) return;
    const auto methods = LoginMethodsInfo::of(_loginData, _isPasswordChanged);
    const std::vector<std::string> rows = describe(methods);
    setLabel("title", formatDisplayText("key.v4.login.methods.screen.title", {rows.size()}));
    need<Button>("next_button")
        ->setTitle(getDisplayTextForKey(_isPasswordChanged ? "ap_continue_button_title" : "key.v4.change.password"));
    fillList(rows, methods.passwordRows);
}

std::vector<std::string> APLoginMethodsScreen::describe(const LoginMethodsInfo& methods) const {
    std::vector<std::string> rows;
    std::string kinds;
    const auto add = [&](const std::string& kind, const std::string& label, const std::string& value) {
        if (value.empty()) return;
        rows.push_back(kqhelper::string::fill(rowMarkup, {RichText::escape(label), RichText::escape(value)}));
        kinds += (kinds.empty() ? "" : ",") + kind;
    };
    // The order matters: passwordRows counts from the first row, so Facebook, which takes no new
    // password, has to come last.
    add("username", getDisplayTextForKey("key.v4.username"), methods.userName);
    add("phone", getDisplayTextForKey("key.popup.user.info.phone"), methods.phone);
    add("email", getDisplayTextForKey("key.v4.email"), methods.email);
    add("facebook", "Facebook", methods.facebookName);

    CleverTapManager::getInstance()->storePendingEvent(
        "login_show_account_loginable",
        {{"loginable_type", kinds}, {"count", static_cast<int>(rows.size())}, {"confirm_account", _isPasswordChanged}});
    return rows;
}

void APLoginMethodsScreen::fillList(const std::vector<std::string>& rows, const std::string& passwordRows) {
    auto* list = need<ListView>("listview");
    Node* templates = need("templates");
    float height = 0;
    const auto append = [&](std::string_view name) {
        auto* item = templates->need<Widget>(name)->clone<Widget>();
        // The gap goes before each item but the first: items of 100 and 40 make 100 + 20 + 40 =
        // 160.
        height += item->getHeight() + (height > 0 ? rowGap : 0);
        list->addItem(item);
        return item;
    };

    // The password note also takes room, so the changed list has separators for up to two rows and
    // the other for up to three.
    const bool hasRoomForOr = rows.size() <= (_isPasswordChanged ? 2 : 3);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0 && hasRoomForOr) append("item_or");
        Widget* item = append("item");
        item->need<Text>("method_name")->setText(getDisplayTextForKey("key.v4.method") + ": " + std::to_string(i + 1));
        item->need<RichText>("des_txt")->setText(rows[i]);
    }
    if (_isPasswordChanged && !rows.empty() && !passwordRows.empty()) {
        append("item_methods_changed2")
            ->need<RichText>("change_txt")
            ->setText(formatDisplayText("key.v4.methods.password.changed", {passwordRows}));
    }
    // Can go only now, as append clones from it up to this point.
    templates->removeFromParent();

    // The card closes in around a short list.
    const float spare = need("listview_layout")->getHeight() - std::min(height + frameMargins, highestFrame);
    // Items of 200 ask for a frame of 230, and the form shrinks by what the layout has beyond
    // that. Above 409 the frame stays at 439 and the scroll bar is turned on.
    doLayout(form(), {form().getWidth(), form().getHeight() - spare});
    list->setScrollBarEnabled(height + frameMargins > highestFrame);
}

void APLoginMethodsScreen::onSubmit() {
    if (_isPasswordChanged) return finishSignIn();
    // Linking is skipped if this screen has done it already, so a second press just opens the
    // password step.
    linkAccountAPICall([this] {
        openStep<APChangeDefaultPasswordScreen>(_loginData, APChangeDefaultPasswordScreen::START_FROM::LoginMethods);
    });
}

void APLoginMethodsScreen::finishSignIn() {
    // Without a current user id the session is begun for the older account; its token is used in
    // both cases.
    ap::api::session::begin(_loginData.user.user_id > 0 ? _loginData.user : _loginData.oldUser,
                            _loginData.oldAccessToken);
    TWDefault::getInstance()->setBoolForKey(account::unverifiedKey, false);
    TWDefault::getInstance()->setBoolForKey("is_link_account_processing", true);
    if (APLoginView* view = APLoginView::running()) {
        showWaittingView();
        view->onLoginSuccess("link_account");
    }
}
