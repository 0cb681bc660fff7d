// Putting pictures, labels and animations into a game. Each is added to the parent with its centre at the position.
#pragma once

#include <string>
#include <string_view>

#include "core/media/GAFWrapper.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"

namespace commongames {

constexpr std::string_view wordFont = "Maths-Bold.ttf";

/// Where a game keeps its own files: "games/" for pictures, "gaf/" for animations and "sounds/" for sounds, each
/// followed by the game's folder. Each is given the file's name without its ending, which it adds.
struct AssetFolder {
    std::string_view folder;

    /// Adds ".png": picture("title") is "games/<folder>/title.png".
    std::string picture(std::string_view name) const;
    /// Adds ".gaf".
    std::string animation(std::string_view name) const;
    /// An animation that stands in a folder of its own name: "gaf/", the game's folder, the name, and the name again,
    /// with ".gaf".
    std::string animationInFolder(std::string_view name) const;
    /// Adds ".mp3".
    std::string sound(std::string_view name) const;
};

engine::ImageView* addPicture(engine::Node& parent, std::string_view file, engine::Vec2 position, int z = 0);

/// The picture of a guide's hand, which shows the child a move: it lies for a moment over what it takes hold of, by
/// design, and so is no layer that hides what the child must see.
class GuideHand : public engine::ImageView {
public:
    GuideHand();
};

/// The guide's hand that a game shows as a picture.
GuideHand* addGuideHand(engine::Node& parent, engine::Vec2 position, int z = 0);
/// Centred, and lettered as the quizzes' numbers are: white in a dark blue edge.
engine::Label* addLabel(engine::Node& parent, std::string text, float fontSize, engine::Vec2 position, int z = 0);
/// As addLabel, for letters that a game draws in colours of its own: the text in one colour, and an edge of the
/// width in another, or none.
engine::Label* addInkLabel(engine::Node& parent, std::string text, float fontSize, engine::Vec2 position, int z,
                           engine::Color ink, engine::Color edge = engine::colors::clear, float edgeWidth = 0);
/// It stands on its first frame.
GAFWrapper* addAnimation(engine::Node& parent, std::string_view file, engine::Vec2 position, int z = 0);
/// Plays an animation once, removes it, and then calls back.
GAFWrapper* playOnce(engine::Node& parent, std::string_view file, engine::Vec2 position, int z = 0,
                     engine::Callback done = {});
/// Plays one sequence, and then loops another.
void playThenLoop(GAFWrapper& animation, std::string first, std::string loop);
/// Plays one sequence, and then another once, whose last frame it then stands on.
void playThenOnce(GAFWrapper& animation, std::string first, std::string then);

/// Adds the node, anchored at its centre, to the right end of the row, which grows to hold it.
void appendToRow(engine::Node& row, engine::Node* node, float gap);

/// Scales the node, up or down, to the largest size that the box holds.
void fitInto(engine::Node& node, engine::Size box);
/// Centres the node in the window, and scales it to cover that.
void coverScreen(engine::Node& node);
/// Makes the label's font smaller, if need be, until its text lies in the box. Its scale stays free for actions.
void shrinkToFit(engine::Label& label, engine::Size box);

}  // namespace commongames
