/*
 * Shows a word as a picture or as text on an animated cloud, and reports to its listener twice:
 * when it is tapped while tappable, and when its catch animation has ended. The owner decides when
 * it may be tapped and when it is caught; a tap alone changes nothing here.
 */
#include "games/catching/clouds/CloudCatcher_CloudItem.h"

#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LayoutLoader.h"
#include "platform/Unicode.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr std::string_view handName = "guide_gaf";
constexpr float wobbleSeconds = 9.f / 14;
constexpr float textSize = 150;

}  // namespace

CloudCatcher_CloudItem::CloudCatcher_CloudItem(DataAdapter word, Listener listener, CloudType type, bool capitalLetter)
    : _word(std::move(word)), _listener(std::move(listener)), _type(type) {
    loadLayout(*this, "csb/game/CloudCatcher/CloudCatcher_CloudItem.csb");
    setAnchorPoint(anchor::center);
    _root = need("root_layout");
    auto* touch = need<Layout>("root_layout");
    touch->onClick([this] {
        if (_tappable && _listener.tapped) _listener.tapped(*this);
    });

    _cloud = addAnimation(*_root, "gaf/cloudcatcher/cloudcatcher_cloud/cloudcatcher_cloud.gaf",
                          _root->getContentSize().center());
    _cloud->playSequence("idle", true);

    _picture = need<ImageView>("img_phonic");
    _picture->setZ(10000);
    _picture->setY(0.38f * _root->getHeight());
    const Size room{0.62f * _root->getWidth(), 0.5f * _root->getHeight()};
    _picture->setVisible(type == CloudType::picture && !_word.path.empty());
    if (type == CloudType::text) {
        std::string text = _word.pluralText;
        // Only a single character is put in upper case. The length is counted by the Unicode
        // helper, as one letter may take several bytes.
        if (capitalLetter && platform::unicode::length(text) == 1) text = platform::unicode::toUpper(text);
        _label = addLabel(*_root, text, textSize, _picture->getPosition(), 10001);
        shrinkToFit(*_label, room);
        // The wobble takes the present scale as its base, so the fitting must come first; the same
        // holds for the picture below.
        wobble(*_label);
    } else if (!_word.path.empty()) {
        _picture->setPicture(_word.path);
        fitInto(*_picture, room);
        wobble(*_picture);
    }
}

// Stretches the width and the height by a tenth in turn: from a scale of 0.5 it goes to 0.55 by
// 0.5, then to 0.5 by 0.55. Called on a node that is already wobbling, it would take a stretched
// scale as its base.
void CloudCatcher_CloudItem::wobble(Node& node) {
    const float scale = node.getScale();
    node.run(
        forever(sequence(scaleTo(wobbleSeconds, 1.1f * scale, scale), scaleTo(wobbleSeconds, scale, 1.1f * scale))));
}

void CloudCatcher_CloudItem::hidePicture() {
    _picture->stopAllActions();
    _picture->setVisible(false);
    // The label exists only on clouds of the text type.
    if (_label) {
        _label->stopAllActions();
        _label->setVisible(false);
    }
}

void CloudCatcher_CloudItem::catchIt() {
    hidePicture();
    // This flag is set as the catch begins, and the reported flag only when the action sequence
    // ends; between the two the catch is under way. The second is set before the listener is
    // called, so the listener finds the catch complete.
    _caught = true;
    hideHand();
    _cloud->playSequence("action", false, [this] {
        _cloud->playSequence("idle2", true);
        _catchReported = true;
        if (_listener.caught) _listener.caught(*this);
    });
}

void CloudCatcher_CloudItem::showHand(std::string_view animation) {
    // A hand that is still showing is left to finish, so repeated guides do not pile up.
    if (_root->find(handName)) return;
    GAFWrapper* hand = playOnce(*_root, animation, _root->getContentSize().center(), 1'900'000'000);
    hand->setName(std::string(handName));
    // Undoes the cloud's own scale, so the hand has the same size on each cloud: at 1.35 it is set
    // to about 0.74. The cloud's scale must not be 0.
    hand->setScale(1 / getScaleX());
}

void CloudCatcher_CloudItem::hideHand() {
    if (Node* hand = _root->find(handName)) hand->removeFromParent();
}
