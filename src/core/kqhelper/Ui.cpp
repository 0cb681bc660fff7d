/*
 * Loads layouts into nodes, relabels their texts in the display language, and moves popups in and
 * out over a dimming layer. Opening and closing meet through the layer's name and a shared motion
 * tag: nothing is dimmed unless addGradientOverlay ran before, and each half stops the other's
 * unfinished motion before it starts its own. Purges asked for by closing popups end in one shared
 * timer.
 */
#include "core/kqhelper/Ui.h"

#include "core/Hooks.h"
#include "core/Palette.h"
#include "core/kqhelper/Language.h"
#include "engine/Engine.h"
#include "engine/draw/ColorLayer.h"
#include "engine/draw/Texture.h"
#include "engine/widgets/Text.h"
#include "platform/Unicode.h"

using namespace engine;

namespace kqhelper::ui {
namespace {

constexpr std::string_view labelPrefix = "lb.";
constexpr const char* dimmingName = "grad_overlay";
constexpr float appearSeconds = 1;
constexpr float disappearSeconds = 0.5f;
// Both slides use it: in a popup 1000 high the panel starts at 525 + 800 = 1325 and lands at 525,
// and closing moves it on by another 800, to -275.
constexpr Vec2 slide{0, -800};
/// Marks the slides and fades, so that opening a popup again can end its closing.
constexpr int motionTag = 0x706F70;

/// Purges a moment after the last of a run of requests.
struct TexturePurger : Owner {
    Timer purge{*this};
};

void restartMotion(Node* node, Action motion) {
    // The slides are relative moves, so one left running would add its distance to the next, and
    // the panel would miss its place.
    node->stopAction(motionTag);
    node->run(std::move(motion), motionTag);
}

}  // namespace

bool loadScreen(Node& root, std::string_view file, const LayoutBindings& bindings) {
    if (!loadLayout(root, file, bindings)) return false;
    if (root.getContentSize() != visibleSize()) doLayout(root, visibleSize());
    changeDisplayLanguage(&root);
    return true;
}

Scene* sceneWith(Node* view) {
    auto* scene = make<Scene>();
    scene->addChild(view);
    return scene;
}

void addToRunningScene(Node* overlay, int z) {
    if (overlay && stage::running()) stage::running()->addChild(overlay, z == 0 ? overlayZ : z);
}

void playTap() {
    const std::string tap = "common/tap.mp3";
    if (core::hooks().playEffect) return core::hooks().playEffect(tap);
    audio::play(tap);
}

void changeDisplayLanguage(Node* root) {
    root->forEachInTree([](Node& node) {
        // A node named "lb.title" gets the text of the key "title"; one with the prefix that is no
        // Text is passed over.
        auto* label = node.getName().starts_with(labelPrefix) ? dynamic_cast<Text*>(&node) : nullptr;
        if (label) language::setDisplayTextByKey(label, node.getName().substr(labelPrefix.size()));
    });
}

void addGradientOverlay(Node* popup) {
    // Starts at alpha 0, from where doAppearGradient fades it up. It takes the popup's size of
    // this moment, so the popup must have its size first.
    auto* dimming = make<ColorLayer>(palette::backdrop.withAlpha(0), popup->getContentSize());
    dimming->setName(dimmingName);
    dimming->setVisible(false);
    popup->addChild(dimming, -1);
}

void doAppearGradient(Node* popup) {
    // A popup may come up by itself, a question about a link or a notice for a child who has gone quiet: it comes in
    // at the full pace, as it would after a touch.
    stage::markInUse(appearSeconds);
    if (Node* dimming = popup->getChildByName(dimmingName)) {
        dimming->setVisible(true);
        restartMotion(dimming, fadeTo(appearSeconds, palette::backdrop.a));
    }
}

void doDisappearGradient(Node* popup) {
    stage::markInUse(disappearSeconds);
    if (Node* dimming = popup->getChildByName(dimmingName)) {
        // Hiding belongs to the tagged motion, so opening again in time cancels it too, and it
        // cannot hide a layer that was just shown.
        restartMotion(dimming, sequence(fadeOut(disappearSeconds), hideSelf()));
    }
}

void doAppearPopup(Node* popup, std::string_view panelName) {
    Node* panel = popup->need(panelName);
    panel->setPosition(popup->getContentSize().at(0.5f, 0.525f) - slide);
    // Closing fades the panel out, so one that is shown again needs its opacity back.
    panel->setOpacity(255);
    restartMotion(panel, easeExpoOut(moveBy(appearSeconds, slide)));
    doAppearGradient(popup);
}

void doDisappearPopup(Node* popup, std::string_view panelName, bool purge, bool remove) {
    if (remove) popup->setName({});
    restartMotion(popup->need(panelName),
                  spawn(easeCircleIn(moveBy(disappearSeconds, slide)), sequence(delayFor(0.2f), fadeOut(0.25f))));
    doDisappearGradient(popup);
    // Runs without the motion tag: opening the popup again within the 0.5 s does not call off its
    // removal or the purge.
    popup->run(sequence(delayFor(disappearSeconds), remove ? removeSelf() : Action(),
                        purge ? call(purgeTextureData) : Action()));
}

void setGrayscaleImage(Node* image, bool grey) {
    if (image) image->setGrey(grey);
}

void setTextWidth(Text* label, float width) {
    label->setAutoSize(true);
    label->setTextAreaSize({width, 0});
}

void changeSubtextColor(Text* label, std::string_view part, Color color) {
    transformSubtext(label, part, [color](Letter* letter) { letter->setTextColor(color); });
}

void transformSubtext(Text* label, std::string_view part, const std::function<void(Letter*)>& change) {
    const auto start = label->getText().find(part);
    if (start == std::string::npos) return;
    // find counts bytes, getLetter counts characters: in "Bé An" the part "An" starts at byte 4
    // but at letter 3, so letters 3 and 4 change. An empty part changes none.
    const int first = platform::unicode::length(label->getText().substr(0, start));
    const int end = first + platform::unicode::length(part);
    for (int index = first; index < end; ++index) {
        if (Letter* letter = label->getLabel()->getLetter(index)) change(letter);
    }
}

void purgeTextureData() {
    shared<TexturePurger>().purge.after(0.25f, [] {
        textures::dropUnused();
        returnFreedMemory();
    });
}

}  // namespace kqhelper::ui

void kqhelper::language::setDisplayTextByKey(Text* label, std::string_view key) {
    label->setText(getDisplayTextForKey(key));
}
