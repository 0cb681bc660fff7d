#include "account/signin/APPhoneCodePopup.h"

#include <algorithm>

#include "core/kqhelper/Language.h"
#include "core/kqhelper/String.h"
#include "engine/draw/Texture.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"

using namespace engine;
using kqhelper::string::toLower;
using kqhelper::string::toNoAccents;

namespace {

/// The country's name as the screens' language writes it.
const std::string& shownName(const PhoneCodeInfo& country) {
    return kqhelper::language::isDisplayVNLang() && !country.nameVi.empty() ? country.nameVi : country.name;
}

/// What a name is found and ordered by: a parent types it without its accents as often as with them.
std::string plain(std::string_view name) {
    return toLower(toNoAccents(name));
}

/// In the order of the names shown: the file's is the order of the English ones.
std::vector<PhoneCodeInfo> countries() {
    std::vector<PhoneCodeInfo> known = HelperManager::getInstance()->getPhoneCodeList();
    if (known.empty())
        return {{.key = "VN", .name = "VietNam", .nameVi = "Việt Nam", .code = "+84"},
                {.key = "EN", .name = "US", .nameVi = "Hoa Kỳ", .code = "+1"},
                {.key = "TH", .name = "Thailand", .nameVi = "Thái Lan", .code = "+66"}};
    if (kqhelper::language::isDisplayVNLang())
        std::ranges::stable_sort(known, {}, [](const PhoneCodeInfo& country) { return plain(shownName(country)); });
    return known;
}

}  // namespace

void APPhoneCodePopup::attachTo(APPopupBase& screen, std::string& code) {
    auto* button = screen.need<Widget>("phone_code_button");
    const Listener take = [button, &code](const PhoneCodeInfo& country) {
        code = country.code;
        button->need<Text>("txt_country")->setText(country.key);
        button->need<Text>("txt_code")->setText(country.code);
    };
    // Read afresh, because the list or the family's country may have changed since start-up.
    HelperManager::getInstance()->parseCountryCodesInfomationFromJson();
    take(HelperManager::getInstance()->getHomeCountry());
    button->onClick([&screen, take] {
        playClickedSoundEffect();
        if (auto* popup = makeLoaded<APPhoneCodePopup>(take)) screen.addChild(popup, childPopupZ);
    });
}

APPhoneCodePopup::APPhoneCodePopup(Listener onSelected) : _onSelected(std::move(onSelected)) {
    if (!load("csb/account/new_v2/APPhoneCodePopup.csb")) return;
    HelperManager::addSpriteFramesWithFile("spritesheet/flags.plist", "spritesheet/flags.png");
    _search = addField("input_textfield_search", account::Input::Text);
    _list = need<ListView>("listview");

    auto* model = need<Widget>("item");
    for (const PhoneCodeInfo& country : countries())
        _rows.push_back({plain(shownName(country)) + '\n' + plain(country.name), makeItem(*model, country)});
    model->removeFromParent();
    onEdited();

    form().setOpacity(0);
    form().run(fadeIn(0.5f));
    startUpdates();
}

Widget* APPhoneCodePopup::makeItem(const Widget& model, const PhoneCodeInfo& country) {
    Widget* item = model.clone();
    item->setName(country.name);
    item->need<Text>("txt_country")->setText(shownName(country));
    item->need<Text>("txt_phone_code")->setText(country.code);
    if (const std::string flag = "flags/" + country.key + ".png"; textures::exists(flag)) {
        item->need<ImageView>("flag")->setPicture(flag);
    }
    item->onClick([this, country] {
        playClickedSoundEffect();
        _onSelected(country);
        // A choice fades the chooser out over half a second, as it came in; nothing is chosen meanwhile.
        hideVirtualKeyboard();
        block();
        form().run(sequence(fadeOut(0.5f), call([this] { removeFromParent(); })));
    });
    return item;
}

void APPhoneCodePopup::onCancel() {
    hideVirtualKeyboard();
    removeFromParent();
}

void APPhoneCodePopup::onEdited() {
    const std::string wanted = plain(_search->getText());
    _list->removeAllItems();
    for (const Row& row : _rows) {
        if (row.searchName.find(wanted) != std::string::npos) _list->addItem(row.item);
    }
    _list->scrollToItem(0);
}

// Only the rows in view are drawn.
void APPhoneCodePopup::update(float) {
    const Rect view = _list->getWorldBox();
    for (const Row& row : _rows) row.item->setVisible(row.item->getWorldBox().intersects(view));
}
