#pragma once

#include <optional>

#include "engine/widgets/ImageView.h"
#include "quiz/kit/Maze.h"
#include "quiz/kit/Quiz.h"
#include "quiz/kit/Stroke.h"

/// A grid of cells with a hidden path from the start, beside the top left cell, to the finish, beside the bottom
/// right one. The cells of the path show, in order, a repeating pattern of pictures or numbers, numbers counted on
/// by a step, or pictures in the order of their names; the child touches or drags across them from the start.
class EscapeMazeQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onComplete() override;
    void onGuideStarted() override;

private:
    /// "normal" plays a pattern; the others put the pictures in the order of their names.
    enum class Kind { pattern, ascending, descending };
    /// Whether the cells beside the path avoid the next item, or the path shows one item everywhere.
    enum class MazeType { pattern, same, distractors };
    enum class Select { byIcon, byList };

    struct Options {
        Kind kind;
        kit::Range pieces;
        kit::Range unitLength;
        kit::Range pathSize;
        MazeType mazeType;
        std::optional<std::vector<int>> fixedIcons;
        /// The step and the range of starts, when the path counts on.
        std::optional<int> countStep;
        kit::Range countStarts;
        /// The numbers of a number pattern, and whether they are tens.
        std::optional<kit::Range> patternNumbers;
        bool tens;
        kit::Range columns;
        kit::Range rows;
        std::string sameKey;
        std::string differentKey;
        Select select;
        kit::Range distractors;

        static Options read(const Json& data);
    };

    void choosePictures(const Options& options, int pieces, int unitLength);
    void choosePicturePattern(const Options& options, int pieces, int distractors);
    bool isSameItem(const ImageRef& a, const ImageRef& b) const;
    bool isNewTo(const Images& list, const ImageRef& picture) const;
    /// The item that the path shows at that place.
    int itemAt(int place) const { return _unit[place % _pathUnit]; }
    ImageRef pictureOf(int item) const;
    ImageRef cellPicture(int cell) const;
    /// The items that would follow the path cells beside the cell, each once.
    std::vector<int> followingItems(const kit::Maze& maze, int cell) const;
    bool leavesEveryCellBesideAPicture(const kit::Maze& maze) const;

    Math_Object* cellAt(engine::Vec2 point) const;
    bool isTraced(const Math_Object* cell) const { return std::ranges::count(_traced, cell) > 0; }
    Math_Object* target() const;
    bool onFingerDown(engine::Vec2 point);
    void onFingerMove(const engine::Touch& touch);
    /// Takes the cell under the point as the next step, or refuses it. False when the finger stops counting.
    bool step(engine::Vec2 point);
    void accept(Math_Object* cell);
    void refuse(Math_Object* cell);
    void startEnding();
    void replay(std::size_t from);

    std::optional<kit::Maze> _maze;
    std::vector<int> _unit;
    /// How many entries of the unit the path goes through before it repeats.
    int _pathUnit = 1;
    MazeType _mazeType = MazeType::pattern;
    Select _select = Select::byIcon;
    bool _showsNumbers = false;
    std::string _differentKey;
    Images _patternImages;
    Images _distractors;
    std::vector<Images> _variants;

    float _cellSize = 100;
    int _correctSound = 1;
    Objects _traced;
    std::vector<engine::Ref<engine::ImageView>> _decorations;
    std::vector<engine::Ref<engine::ImageView>> _highlights;
    kit::Stroke _stroke;
    bool _tracing = false;
    bool _ending = false;
};
