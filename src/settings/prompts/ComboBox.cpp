#include "settings/prompts/ComboBox.h"

#include "engine/widgets/LayoutLoader.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"

using namespace engine;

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
    setVisible(!_items.empty());
    if (!_items.empty()) choose(0);
}

void ComboBox::choose(int index) {
    _current = index;
    need<Text>("current")->setText(_items[index]);
    setOpen(false);
}

void ComboBox::setOpen(bool open) {
    need("drop_down")->setVisible(open);
    need("triangle")->run(rotateTo(0.25f, open ? -180 : 0));
}
