#pragma once

#include <string>

#include "engine/widgets/Layout.h"

namespace engine {
class ImageView;
}

namespace sheepvswolves {

/// What the signboard shows and says: the word as written, its voice and its picture.
struct BOARD_INFO {
    std::string text;
    std::string audio;
    std::string image_path;
};

}  // namespace sheepvswolves

/// The signboard above the farm with the picture of the word in play. A tap on it says the word again.
class SheepVsWolves_Board final : public engine::Node {
public:
    explicit SheepVsWolves_Board(sheepvswolves::BOARD_INFO info);

    /// Shows the next word's picture.
    void setInfo(sheepvswolves::BOARD_INFO info);
    const sheepvswolves::BOARD_INFO& getInfo() const { return _info; }
    void onTap(engine::Callback tapped);
    void setClickedBoardEnabled(bool enabled);
    engine::Layout* getTouchArea() const { return _touch; }

private:
    sheepvswolves::BOARD_INFO _info;
    engine::ImageView* _picture;
    engine::Layout* _touch;
};
