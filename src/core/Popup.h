#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "core/kqhelper/Ui.h"
#include "engine/widgets/Layout.h"

/// The base of popups: it covers the screen, takes every touch, dims what lies behind, slides its panel in when it
/// comes on stage, and removes itself after sliding it out.
///
///     QuitPopup::QuitPopup(Callback onQuit) {
///         load("csb/quit.csb", "panel", {{"onQuit", [=, this] { answer(onQuit); }}, {"onClose", [this] { answer();
///         }}});
///     }
///     kqhelper::ui::addToRunningScene(make<QuitPopup>(stage::quit));
class Popup : public engine::Layout {
public:
    /// False when the layout file was missing or damaged. Such a popup is empty, and blocks nothing.
    bool isLoaded() const { return !_panelName.empty(); }
    bool isClosing() const { return _closing; }

    virtual void doAppear();
    /// Closes without a sound. A second call does nothing.
    virtual void doDisappear();

    /// An override calls this one.
    void onEnter() override;

protected:
    /// Loads the file as kqhelper::ui::loadScreen does. The panel is a child of the root, anchored at its centre.
    bool load(std::string_view file, std::string panelName, const engine::LayoutBindings& bindings = {});
    /// What a closing button does: plays the tap, starts closing and runs the callback. Only the first answer counts.
    void answer(engine::Callback callback = {});
    /// For a doDisappear of its own: false when the popup is closing already.
    bool startClosing() { return !std::exchange(_closing, true); }

    /// For a createView: the new popup, or null when its file could not be loaded.
    template <std::derived_from<Popup> T, class... Arguments>
    static T* makeLoaded(Arguments&&... arguments) {
        T* popup = engine::make<T>(std::forward<Arguments>(arguments)...);
        return popup->isLoaded() ? popup : nullptr;
    }

private:
    std::string _panelName;
    bool _closing = false;
    bool _purgesTextures = false;
};
