#pragma once

#include "core/Popup.h"

/// Changes the parent's name, e-mail address and phone number.
class KQUserEdit final : public Popup {
public:
    /// The named event that is raised once the change is saved.
    static constexpr const char* savedEvent = "key.event.edit.user.info.successed";

    /// Null when the layout cannot be loaded.
    static KQUserEdit* createView();

    KQUserEdit();

    void onEnter() override;
    void doAppear() override;
    void doDisappear() override;

private:
    void onSave();
    std::string typed(std::string_view fieldName);
};
