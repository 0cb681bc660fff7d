#pragma once

#include <functional>
#include <string>

#include "engine/widgets/Layout.h"

class GAFWrapper;
namespace engine {
class Label;
}

/// A sheep that carries letters and their sound, and is tapped by its middle.
class Ufo_Sheep final : public engine::Layout {
public:
    Ufo_Sheep(const std::string& text, std::string audio, std::function<void(Ufo_Sheep&)> onTapped);

    engine::Layout* getLayout() const { return _touchArea; }
    GAFWrapper* getSheep() const { return _sheep; }
    engine::Label* getText() const { return _label; }
    const std::string& getAudio() const { return _audio; }
    /// Walks in from the right, so it faces left and its letters sit on its other side.
    void faceLeft();

private:
    engine::Layout* _touchArea;
    GAFWrapper* _sheep;
    engine::Label* _label;
    std::string _audio;
};
