#pragma once

#include <functional>

#include "account/signin/APPopupBase.h"
#include "account/signin/HelperManager.h"

namespace engine {
class ListView;
}

/// The searchable list of countries, from which a parent picks a dialling code.
class APPhoneCodePopup final : public APPopupBase {
public:
    using Listener = std::function<void(const PhoneCodeInfo&)>;

    /// Makes the screen's "phone_code_button" show the family's country and open this popup. `code` follows the choice,
    /// and must be a member of the screen.
    static void attachTo(APPopupBase& screen, std::string& code);

    explicit APPhoneCodePopup(Listener onSelected);
    void update(float seconds) override;

private:
    struct Row {
        std::string searchName;
        engine::Ref<engine::Widget> item;
    };

    engine::Widget* makeItem(const engine::Widget& model, const PhoneCodeInfo& country);
    void onEdited() override;
    /// Closed without a choice, the chooser goes at once.
    void onCancel() override;

    Listener _onSelected;
    std::vector<Row> _rows;
    engine::TextField* _search = nullptr;
    engine::ListView* _list = nullptr;
};
