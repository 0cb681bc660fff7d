#pragma once

#include <string_view>

#include "games/framework/DataAdapter.h"
#include "games/framework/Props.h"

/// A cloud with the picture of a word. It tells its game when it is tapped, and when its catch is over; the game moves
/// it.
class CloudCatcher_CloudItem final : public engine::Layout {
public:
    struct Listener {
        std::function<void(CloudCatcher_CloudItem&)> tapped;
        std::function<void(CloudCatcher_CloudItem&)> caught;
    };

    /// What a cloud carries: the word's plural text, or its picture.
    enum class CloudType { text = 0, picture = 1 };

    /// With `capitalLetter`, a text of one letter is shown in capitals.
    CloudCatcher_CloudItem(commongames::DataAdapter word, Listener listener, CloudType type = CloudType::picture,
                           bool capitalLetter = false);

    const commongames::DataAdapter& getWord() const { return _word; }
    CloudType getCloudType() const { return _type; }
    /// The text of a cloud of text; null on one of a picture.
    engine::Label* getLabelPhonic() const { return _label; }

    /// Taps are reported only while it is tappable.
    void setTappable(bool tappable) { _tappable = tappable; }
    bool isTappable() const { return _tappable; }
    /// Set once the child may no longer catch it.
    bool isUsed() const { return _used; }
    void setUsed() { _used = true; }
    /// Its catch has begun.
    bool isCaught() const { return _caught; }
    /// Its catch has begun and is not over yet.
    bool isBeingCaught() const { return _caught && !_catchReported; }

    void hidePicture();
    /// The picture goes, the cloud puffs, and then the listener hears of the catch.
    void catchIt();

    void showHand(std::string_view animation);
    void hideHand();

private:
    void wobble(engine::Node& node);

    commongames::DataAdapter _word;
    Listener _listener;
    CloudType _type;
    bool _tappable = true;
    bool _used = false;
    bool _caught = false;
    bool _catchReported = false;
    Node* _root;
    GAFWrapper* _cloud;
    engine::ImageView* _picture;
    engine::Label* _label = nullptr;
};
