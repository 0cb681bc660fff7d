// The bubbles over the caterpillar race's road, and the stage that they show.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/widgets/Layout.h"

namespace CaterpillaData {

/// One race: the words and the pictures that its bubbles show, each with its voice.
struct Game {
    std::string titleText;
    std::string titleAudio;
    std::vector<std::pair<std::string, std::string>> pictures;
    std::vector<std::pair<std::string, std::string>> texts;
};

}  // namespace CaterpillaData

class CaterpillaRacing_Item;

class CaterpillaRacing_ItemDelegate {
public:
    virtual ~CaterpillaRacing_ItemDelegate() = default;
    virtual void onClickedDelegate(CaterpillaRacing_Item& item) = 0;
};

/// A bubble with one word or picture of the stage, drawn at random. What it shows is its child named "child".
class CaterpillaRacing_Item final : public engine::Layout {
public:
    static constexpr engine::Size size{150, 150};

    /// The stage has a word or a picture.
    explicit CaterpillaRacing_Item(const CaterpillaData::Game& game);

    void setDelegate(CaterpillaRacing_ItemDelegate* delegate) { _delegate = delegate; }
    const std::string& getAudioPath() const { return _audio; }
    /// Floats round the place where it is now, in one of two patterns by the index.
    void bubbleEffect(float amplitude, int index);

private:
    void onClickItem();

    CaterpillaRacing_ItemDelegate* _delegate = nullptr;
    std::string _audio;
};
