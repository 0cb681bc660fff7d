/*
 * Drives the switches for sound and picture quality and the choice of language for pages that
 * differ in their layout file. The constructor binds every callback, and `updateUI` then draws
 * whichever rows and buttons the layout has from the stored settings. Sound and language take
 * effect at once, but picture quality waits for a confirmation, since it sets up the resources
 * again and can replace the scene.
 */
#include "account/Exits.h"
#include "analytics/EventLogger.h"
#include "core/Resources.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "core/popups/KQAlert.h"
#include "data/LeadingInt.h"
#include "engine/draw/Texture.h"
#include "engine/media/AnimationAsset.h"
#include "quiz/content/media/AudioHelper.h"
#include "settings/Common.h"
#include "settings/pages/SettingsPages.h"

using namespace engine;
using math::AudioHelper;
namespace language = kqhelper::language;

namespace {

/// The language not chosen, on either page; the page of the language alone dims all of it but the chosen language.
/// The tick says which one is chosen.
constexpr int dimmedOpacity = 119;

// Ties a row of the layout to one volume of AudioHelper through a pair of member pointers, so that
// one `toggle` serves all the sounds.
struct SoundSwitch {
    const char* row;
    const char* callback;
    const char* event;
    const char* reportedAs;
    float (AudioHelper::*getVolume)() const;
    void (AudioHelper::*setVolume)(float);

    // Any volume above zero counts as on. A volume of 0.4 shows as on; switching it off stores 0,
    // and switching it on again stores 1, not 0.4.
    bool isOn() const { return (AudioHelper::getInstance()->*getVolume)() > 0; }
};

constexpr SoundSwitch soundSwitches[] = {
    {"settings.background.music.on", "onSwitchBackground", "change_music_background_options", "background_music",
     &AudioHelper::getMusicVol, &AudioHelper::setMusicVol},
    {"settings.effect.on", "onSwitchFX", "change_fx_options", "sound_effects", &AudioHelper::getEffectVol,
     &AudioHelper::setEffectVol},
    {"settings.voice.on", "onSwitchVoice", "change_voice_options", "read_questions", &AudioHelper::getSoundVol,
     &AudioHelper::setSoundVol},
};

void logSwitch(const char* event, bool on) {
    kq::logEvent(event, {{"value", on ? "on" : "off"}});
}

void toggle(const SoundSwitch& sound, Node* row) {
    // The new state is worked out before the volume changes, as `isOn` reads that same volume.
    const bool on = !sound.isOn();
    settings::showSwitch(row, on);
    logSwitch(sound.event, on);
    (AudioHelper::getInstance()->*sound.setVolume)(on ? 1 : 0);
    // Last, so that it is heard at the new volume.
    kqhelper::ui::playTap();
}

void restartWithPictures(bool highQuality) {
    logSwitch("change_graphics_options", highQuality);
    // The setting changes first, then the resources are set up again and the cached pictures
    // dropped. All this comes before the intro is made, so that it does not start with the old
    // pictures.
    kqhelper::device::setRetina(highQuality ? 1 : 0);
    core::setUpResources();
    AnimationAsset::purgeCache();
    textures::dropUnused();
    if (account::exits().intro) stage::replace(account::exits().intro());
}

}  // namespace

PreferencesPage::PreferencesPage(std::string_view file, Marking marking) : _marking(marking) {
    LayoutBindings bindings{
        {"onSwitchRetina", [this](Widget* row) { onSwitchRetina(row); }},
        {"onSelect", [this](Widget* button) { onSelectLanguage(kq::leadingInt(button->getName()).value_or(0)); }}};
    for (const SoundSwitch& sound : soundSwitches) {
        // Capturing by reference is sound here because the table is static and outlives every
        // page.
        bindings.push_back({sound.callback, [&sound](Widget* row) { toggle(sound, row); }});
    }
    if (load(file, bindings)) updateUI();
}

void PreferencesPage::updateUI() {
    for (const SoundSwitch& sound : soundSwitches) {
        // A row that the layout lacks is passed over, which is what lets different layouts share
        // this code.
        if (Node* row = find(sound.row)) settings::showSwitch(row, sound.isOn());
    }
    if (Node* row = find("settings.hdr.on")) settings::showSwitch(row, kqhelper::device::isRetina());
    const bool dimsAll = _marking == Marking::AllButTheChoiceDimmed;
    if (dimsAll) {
        // This has to come before the loop below, which raises the chosen language's button back
        // to full opacity.
        for (const auto& child : getChildren()) child->setOpacity(dimmedOpacity);
    }
    for (const int id : {language::English, language::Vietnamese}) {
        Node* button = getChildByName(std::to_string(id));
        if (!button) continue;
        const bool isChosen = id == language::getDisplayLangId();
        // With English chosen, its button gets 255 and the tick, and the Vietnamese one gets 119
        // and none. Both are set on each call, so an earlier choice leaves no trace.
        button->setOpacity(isChosen ? 255 : dimmedOpacity);
        button->need("tick")->setVisible(isChosen);
    }
}

// Reads the stored settings and not the rows, so a picture switch that is still waiting for its
// confirmation is reported with its old value.
void PreferencesPage::pushPreferences() {
    kq::EventParams preferences{{"view_screen", true},
                                {"display_language", language::getLanguageCode(language::getDisplayLangId())}};
    for (const SoundSwitch& sound : soundSwitches) preferences.emplace_back(sound.reportedAs, sound.isOn());
    preferences.emplace_back("high_quality_graphics", kqhelper::device::isRetina());
    kq::pushEvent("setting_by_profile", preferences);
}

void PreferencesPage::onSwitchRetina(Widget* row) {
    kqhelper::ui::playTap();
    const bool on = !kqhelper::device::isRetina();
    // The row flips before anything is stored. Confirming stores the value and restarts; declining
    // runs `updateUI`, which puts the row back to the stored state.
    settings::showSwitch(row, on);
    auto* alert = KQAlert::show(
        KQAlert::Type::SwitchRetina, [on] { restartWithPictures(on); }, guarded([this] { updateUI(); }));
    // It would leave the switch showing what was never stored.
    alert->need("button_close")->setVisible(false);
}

void PreferencesPage::onSelectLanguage(int languageId) {
    kqhelper::ui::playTap();
    // Storing comes first, because `updateUI` asks for the stored language to place the tick.
    settings::chooseDisplayLanguage(languageId);
    updateUI();
    kq::logEvent("change_display_language", {{"language", language::getLanguageCode(languageId)}});
    onLanguageChosen();
    // The whole running scene changes its texts, not only this page, as the other screens in it
    // show the old language too.
    kqhelper::ui::changeDisplayLanguage(stage::running());
}
