#pragma once

#include <string>

#include "engine/Node.h"
#include "games/framework/DataAdapter.h"
#include "games/framework/Props.h"

namespace gym {

/// The folder of the game's own pictures, animations and sounds.
inline constexpr commongames::AssetFolder assets{"gymwiththezumbo"};

}  // namespace gym

class GAFWrapper;

namespace engine {
class Button;
class ImageView;
class Label;
}  // namespace engine

/// A cloud that shows a word or a picture, and calls back when it is tapped.
class LetterCloud final : public engine::Node {
public:
    explicit LetterCloud(engine::Callback onSelect);

    /// Shows the word, after a fade unless at once. A change that is still on its way is dropped, so that the last
    /// one asked for is the one that stays. The cloud takes no tap until the change is done.
    void setLetter(const std::string& text, bool atOnce);
    /// Draws the cloud anew in its resting look and keeps the colour's number; every colour looks alike.
    void setTextureColor(int color);
    int getTextureColor() const { return _textureColor; }
    /// Shows the item's picture in the box, and stands for its word.
    void setImage(const commongames::DataAdapter& item, engine::Size box, bool atOnce);
    /// A green or a red pulse, and then the callback.
    void playAnimation(bool right, engine::Callback done = {});

    const std::string& getLetter() const { return _letter; }
    engine::Label* getLabel() const { return _label; }
    engine::ImageView* getImage() const { return _picture; }
    engine::Button* getButton() const { return _button; }

private:
    void change(engine::Node& shown, bool atOnce, engine::Callback apply);

    engine::Callback _onSelect;
    std::string _letter;
    engine::Button* _button;
    engine::Label* _label;
    engine::ImageView* _picture;
    int _textureColor = 0;
};

/// A row of lights, one for each right answer that a game needs, in up to three rows: blue, green and red.
class TickGroup final : public engine::Node {
public:
    void setNumber(int count);
    /// Lights the next tick; false when all are lit.
    bool pushTick();
    void resetTicks();

    int getTickCount() const { return _tickCount; }
    int getNumberOfTicks() const { return static_cast<int>(_lights.size()); }
    /// An empty row is full.
    bool isFull() const { return _tickCount >= getNumberOfTicks(); }

private:
    int rowOf(int tick) const;

    int _tickCount = 0;
    std::vector<GAFWrapper*> _lights;
    std::vector<GAFWrapper*> _faces;
};
