#pragma once

#include <string>

#include "engine/widgets/Layout.h"

class GAFWrapper;

namespace engine {
class Label;
}

/// A fish that carries a letter, wanders about a point, and says when it is tapped.
class Seapearl_Item final : public engine::Node {
public:
    struct CHARACTER_INFO {
        std::string text;
        std::string audio;
    };

    Seapearl_Item(CHARACTER_INFO letter, engine::Callback onTap);

    const CHARACTER_INFO& getLetter() const { return _letter; }
    GAFWrapper* getGAFFish() const { return _fish; }
    engine::Label* getLblInfo() const { return _label; }
    engine::Layout* getTouchArea() const { return _touch; }
    void setFlipped(bool flipped);
    bool isFlipped() const { return _flipped; }
    /// Wanders between points of the area, about its middle, for as long as it runs.
    void swim(engine::Rect area);
    void setTouchable(bool touchable);

private:
    CHARACTER_INFO _letter;
    GAFWrapper* _fish;
    engine::Label* _label;
    engine::Layout* _touch;
    bool _flipped = false;
};
