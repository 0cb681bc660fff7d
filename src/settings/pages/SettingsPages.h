// The pages that KQSettings shows, one at a time.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/widgets/Layout.h"
#include "engine/widgets/LayoutLoader.h"

/// A page lies in the middle of its parent.
class SettingsPage : public engine::Layout {
public:
    void onEnter() override;

protected:
    bool load(std::string_view file, const engine::LayoutBindings& bindings = {});
};

/// A page with whichever its layout has of the sound and picture switches and the language buttons.
class PreferencesPage : public SettingsPage {
protected:
    /// How the languages not chosen are marked.
    enum class Marking {
        /// The other language's button is drawn a little lighter; the tick says which one is chosen.
        OtherButtonLighter,
        /// Everything on the page but the chosen language's button is dimmed, as on the page of the language alone.
        AllButTheChoiceDimmed,
    };

    explicit PreferencesPage(std::string_view file, Marking marking = Marking::OtherButtonLighter);

    /// Reports all the preferences as they stand.
    static void pushPreferences();
    virtual void onLanguageChosen() {}

private:
    void onSwitchRetina(engine::Widget* row);
    void onSelectLanguage(int languageId);
    void updateUI();

    Marking _marking;
};

/// Sound, picture and language.
class KQSettingsGeneral final : public PreferencesPage {
public:
    KQSettingsGeneral() : PreferencesPage("csb/settings/setting_general.csb") {}

    void onCleanup() override { pushPreferences(); }
};

/// Sound and picture alone.
class KQSettingsAV final : public PreferencesPage {
public:
    KQSettingsAV() : PreferencesPage("csb/settings/av.csb") {}
};

/// The language alone.
class KQSettingsLanguage final : public PreferencesPage {
public:
    KQSettingsLanguage() : PreferencesPage("csb/settings/language.csb", Marking::AllButTheChoiceDimmed) {}

private:
    void onLanguageChosen() override { pushPreferences(); }
};

/// The notifications, as a page.
class KQSettingsNotification final : public SettingsPage {
public:
    KQSettingsNotification();
};

/// Shows the room that downloaded lessons take, and frees it.
class KQSettingsStorage final : public SettingsPage {
public:
    KQSettingsStorage();

    void onEnter() override;

private:
    void showSize();

    std::int64_t _archiveBytes = 0;
    std::int64_t _extractedBytes = 0;
};

/// The version and the ids that support asks for, and the ways to reach it in the device's market.
class KQSettingsSupport final : public SettingsPage {
public:
    KQSettingsSupport();
};
