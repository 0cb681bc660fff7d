#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/media/GAFWrapper.h"
#include "engine/widgets/Layout.h"
#include "games/framework/Props.h"

namespace engine {
class ImageView;
class Label;
}  // namespace engine

namespace sheepvswolves {

/// The folder of the game's own pictures, animations and sounds.
inline constexpr commongames::AssetFolder assets{"sheepvswolves"};

/// One part of a word, or an answer on offer.
struct PHONIC_INFO {
    /// As shown; an underscore marks a part that is split round the part after it ("a_e").
    std::string text;
    std::string audio;
    /// In a word: a part that the child must find. Of an answer: that it is one of the word's parts.
    bool is_correct = false;
};

}  // namespace sheepvswolves

enum class SheepVsWolvesType { WORD_SHEEP, MISSING_SHEEP, ANSWER_SHEEP };

/// An animal with a part of a word on it: a sheep of the word's line, or one that parades in with a part. A line sheep
/// whose part is missing shows an empty place. In a wrong run the animal turns out to be a wolf.
class SheepVsWolves_Item final : public engine::Node {
public:
    /// Every sequence that the animal plays on its character.
    static constexpr std::array<std::string_view, 16> characterSequences{
        "run",  "hit",   "kicked",   "stand_sit", "sit_stand", "stand_idle", "wrun",     "s_correct",
        "jump", "wjump", "sit_idle", "walk_pre",  "walk",      "w_bark",     "w_barkx1", "w_barkx2"};
    /// How long a hop of "jump" and "wjump" lasts, the label's bounce with it.
    static constexpr float jumpSeconds = 0.75f;

    SheepVsWolves_Item(sheepvswolves::PHONIC_INFO info, SheepVsWolvesType type);

    SheepVsWolvesType getSheepType() const { return _type; }
    const sheepvswolves::PHONIC_INFO& getInfo() const { return _info; }
    engine::Label* getLableInfo() const { return _label; }
    engine::Layout* getTouchArea() const { return _touch; }
    GAFWrapper* getCharacter() const { return _character; }

    void onTap(engine::Callback tapped);
    void setSheepFlipped(bool flipped);
    /// A missing part shows an empty place; a found one its sheep and letters.
    void setSheepMissing(bool missing);
    void setEnableClick(bool enabled);
    bool isClickEnabled() const;

    /// Plays an animation of the animal by its name: the character's sequences, "correct" as "s_correct", "walk" after
    /// "walk_pre", and "bark" as one of three barks with its sound. Any other name only puts the label back.
    void playSheepSequence(std::string_view name, bool loop = false, GAFWrapper::SequenceCallback done = {});

private:
    sheepvswolves::PHONIC_INFO _info;
    SheepVsWolvesType _type;
    engine::Node* _body;
    GAFWrapper* _character;
    engine::ImageView* _placeholder;
    engine::Label* _label;
    engine::Layout* _touch;
};
