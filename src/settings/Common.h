// The small things that the settings, the profile screens and the notices share.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class ListView;
class Node;
class Text;
}  // namespace engine

namespace settings {

/// Shows the text of a key as a toast.
void toast(std::string_view key, float seconds = 2);
/// Shows why a request failed: the server's message or, when it gave none, the text of the key.
void toastFailure(const std::string& message, float seconds = 4, std::string_view fallbackKey = "common.error");

/// Stores the language of the screens, and with it the account's copy in the cloud, which would otherwise bring the
/// one before back at the next start.
void chooseDisplayLanguage(int languageId);

/// A switch is a row with the children "on" and "off", of which one is seen.
void showSwitch(engine::Node* row, bool on);
bool isSwitchOn(engine::Node* row);

/// Lets a list that is too long scroll, with a bar in place of the screen's "slider_placeholder".
/// One that fits is held still. Tells whether it scrolls.
bool scrollIfNeeded(engine::Node& screen, engine::ListView* list);
/// Shrinks a list around its items, when they fit, and holds it still. Its anchor decides where it stays.
void shrinkToItems(engine::ListView* list);

/// Puts the popup that `make` gives over the running scene under that name, unless one of that name is there already.
/// `make` may give null. Tells whether such a popup is there afterwards; false when no scene is running.
bool showOnce(std::string_view name, const std::function<engine::Node*()>& make);

/// Makes the caption's button as wide as its text and `extra` more, the caption in its middle.
void fitButtonToCaption(engine::Text& caption, float extra);
/// Drops a popup's panel in from above, with a bounce.
void dropIn(engine::Node* popup, std::string_view panelName, float delay, float seconds);
/// After a quarter of a second, lifts a popup's panel off the top in half a second, with a bounce, as its dimming
/// fades; the popup goes 0.75 s after the start.
void riseOut(engine::Node* popup, std::string_view panelName);

}  // namespace settings
