#pragma once

#include "core/Popup.h"
#include "data/Records.h"

/// Changes one child's name, picture, age and gender, or removes the child.
class KQProfileEditSingle final : public Popup {
public:
    /// Null when the layout cannot be loaded.
    static KQProfileEditSingle* createView(const kq::db::Profile& child);

    explicit KQProfileEditSingle(const kq::db::Profile& child);

    /// It runs once the child has been saved or removed. Without it, a removal leads to the list of profiles.
    void setOnProfileEdited(engine::Callback callback) { _onProfileEdited = std::move(callback); }

private:
    void onChange();
    void onSaved(const kq::db::Profile& saved);
    void onRemove();
    void removeProfile();
    /// The panel comes back, as it is after a removal that was not confirmed or did not go through.
    void comeBack();

    const kq::db::Profile _stored;
    kq::db::Profile _edited;
    engine::Callback _onProfileEdited;
    /// Watches the removal's alert, which its close button takes away without a word.
    engine::Timer _alertWatch{*this};
    bool _removing = false;
};
