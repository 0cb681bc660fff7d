#include "settings/prompts/ComboBox.h"

#include "engine/widgets/LayoutLoader.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

/// The closed box shows at most so many characters of a name; the list shows it whole.
constexpr std::size_t longestShown = 100;
/// What the closed box says when the server offers no names.
constexpr std::string_view noNames = "nodata from server";

/// The text cut after so many UTF-8 characters.
std::string firstCharacters(const std::string& text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t byte = 0; byte < text.size(); ++byte) {
        // A byte that does not continue a character begins one.
        if ((static_cast<unsigned char>(text[byte]) & 0xC0) != 0x80 && characters++ == count) {
            return text.substr(0, byte);
        }
    }
    return text;
}

}  // namespace

ComboBox::ComboBox(std::vector<std::string> items) : _items(std::move(items)) {
    if (!loadLayout(*this, "csb/account/rating/ComboBox.csb",
                    {{"onOpen", [this] { setOpen(true); }},
                     {"onDismiss", [this] { setOpen(false); }},
                     {"onChoose", [this](Widget* item) { choose(item->getTag()); }}})) {
        return;
    }
    auto* list = need<ListView>("itemListView");
    auto* model = need<Widget>("model");
    for (const std::string& text : _items) {
        Widget* item = model->clone();
        item->setTag(list->getItemCount());
        item->need<Text>("text")->setText(text);
        list->addItem(item);
    }
    model->removeFromParent();
    if (_items.empty()) {
        need<Text>("current")->setText(std::string(noNames));
    } else {
        choose(0);
    }
}

void ComboBox::choose(int index) {
    _current = index;
    need<Text>("current")->setText(firstCharacters(_items[index], longestShown));
    setOpen(false);
}

void ComboBox::setOpen(bool open) {
    need("drop_down")->setVisible(open);
    need("triangle")->run(rotateTo(0.25f, open ? -180 : 0));
}
