#pragma once

#include "account/Delegates.h"
#include "engine/widgets/Layout.h"

/// The profile manager: the children in a strip, with buttons to add one and to edit them.
class KQSettingsProfile final : public engine::Layout, public kq::delegate::ProfileCreation {
public:
    enum class Place {
        /// A card that covers the screen.
        OverScreen,
        /// A page of the settings, in the middle of the area where it is added.
        InPage,
    };

    /// For an opener that wants to hear of the page. Any of them may be empty.
    struct Observer {
        /// The parent has switched editing on.
        engine::Callback onEditProfile;
        /// The page starts to close; the children may have changed.
        engine::Callback onClose;
        engine::Callback onExit;
    };

    /// With `startNew` the wizard opens at once. Null when the layout cannot be loaded.
    static KQSettingsProfile* createView(bool startNew, Place place = Place::OverScreen);

    /// The functions are dropped when their owner is gone.
    void setParentDelegate(const engine::Owner& owner, Observer observer);

    void onProfileCreated(int profileId) override;
    void onEnter() override;
    void onExit() override;

private:
    void loadProfiles();
    void setEditing(bool editing);
    void onNewProfile();
    void onEditProfile();
    void onClickProfileEdit(int profileId);
    void onClose();
    void tell(const engine::Callback& function) const;

    Observer _observer;
    engine::Lifetime _observerLifetime;
    bool _isEditing = false;
};
