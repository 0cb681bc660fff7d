// What the water-pipe game is built of: the pieces that the child moves, the gaps of the sentence and the pipe.
#pragma once

#include <string>

#include "engine/widgets/Layout.h"
#include "games/framework/DraggablePiece.h"
#include "games/sentence/waterpipe/WaterPipeQuestions.h"

namespace engine {
class Label;
}

namespace waterpipe {

/// A pipe piece with a word or a picture, that the child drags into a gap of the sentence.
class Choice final : public commongames::DraggablePiece {
public:
    Choice(const PartInfo& part, bool isAnswer, engine::Size size);

    const std::string& getText() const { return _text; }
    /// Its word fills a gap of the sentence.
    bool getIsAnswer() const { return _isAnswer; }
    /// Still to be moved into a gap: not yet placed in one.
    bool canStillBeTouched() const { return !isLocked(); }
    /// Its face, which moves and lights up on its own.
    engine::Node& getFace() const { return *_face; }

private:
    std::string _text;
    bool _isAnswer;
    engine::Node* _face;
};

/// A gap of the sentence, waiting for its word.
class Blank final : public engine::Node {
public:
    /// A new gap, as its layout draws it.
    static Blank* createView();

    const std::string& getItsAnswer() const { return _answer; }
    void setItsAnswer(std::string answer) { _answer = std::move(answer); }
    /// Its word is in place: it takes no other piece.
    bool isSealed() const { return _sealed; }
    void seal();
    /// A piece lies over the gap while this is set.
    bool getRed() const { return _red; }
    void setRed(bool red) { _red = red; }

    /// Whether the point of the world lies within the gap's reach: a circle about its middle whose radius is its
    /// height, edge included.
    bool inBlank(engine::Vec2 world) const;
    /// The size of its picture, unscaled.
    engine::Size getFaceSize() const;
    engine::Vec2 getWorldCenter() const;

private:
    std::string _answer;
    bool _sealed = false;
    bool _red = false;
};

/// The pipe that holds the sentence.
class Pipe final : public engine::Layout {
public:
    /// Its parts grow to their height.
    void showUp();
    /// The water runs: it shakes, and is back in its place afterwards.
    void viberate();
};

/// Registers the classes that the game's layouts name.
void registerLayoutClasses();

}  // namespace waterpipe
