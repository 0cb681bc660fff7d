#pragma once

#include <functional>
#include <string_view>

#include "core/kqhelper/Media.h"
#include "engine/Stage.h"
#include "engine/widgets/LayoutLoader.h"

namespace engine {
class Letter;
class Text;
}  // namespace engine

/// The look and the motion that screens and popups share. A popup gets most of it by deriving from Popup.
namespace kqhelper::ui {

/// The z of popups, toasts and the busy indicator in a scene.
constexpr int overlayZ = engine::topZ - 1;

/// Loads a layout file into the node at the visible size, binds its callback names and relabels its "lb." texts.
/// False when the file is missing or damaged.
///
///     loadScreen(*this, "csb/main.csb", {{"onMenu", [this] { openMenu(); }}});
bool loadScreen(engine::Node& root, std::string_view file, const engine::LayoutBindings& bindings = {});
/// A new scene that holds the node.
engine::Scene* sceneWith(engine::Node* view);
/// Adds the node to the running scene, if there is one. A z of 0 means overlayZ.
void addToRunningScene(engine::Node* overlay, int z = 0);
/// The sound of a pressed button, at the parent's effect volume.
void playTap();

/// Gives each text below the root that is named "lb.<key>" the display text of that key.
void changeDisplayLanguage(engine::Node* root);

/// Adds the hidden dimming layer, "grad_overlay", behind the popup's children.
void addGradientOverlay(engine::Node* popup);
/// Both do nothing for a popup without a dimming layer.
void doAppearGradient(engine::Node* popup);
void doDisappearGradient(engine::Node* popup);
/// Drops the named child in from above, to just over the middle, and dims what lies behind.
void doAppearPopup(engine::Node* popup, std::string_view panelName);
/// Slides the named child out in 0.5 s. With `remove` the popup loses its name at once, and leaves its parent then.
void doDisappearPopup(engine::Node* popup, std::string_view panelName, bool purge, bool remove);

constexpr engine::Color colorFromHex(int rgb) {
    return engine::Color::hex(rgb);
}
/// Draws the picture in shades of grey, or in its colours again.
void setGrayscaleImage(engine::Node* image, bool grey);

/// Wraps the text at this width, and lets the height follow.
void setTextWidth(engine::Text* label, float width);
/// Both act on the letters of the first occurrence of the part.
void changeSubtextColor(engine::Text* label, std::string_view part, engine::Color color);
void transformSubtext(engine::Text* label, std::string_view part, const std::function<void(engine::Letter*)>& change);

/// Drops the textures that nothing uses, 0.25 s after the last call.
void purgeTextureData();

}  // namespace kqhelper::ui
