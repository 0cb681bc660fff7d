// The one interface of the kit's parts, through which their quiz ends, hints and plays them.
#pragma once

namespace kit {

class Quiz;

/// A piece of a quiz that the child works with: a row of buttons, cards and slots, groups to fill, pictures to count.
/// A part is a member of its quiz (or of one of the quiz's modes) and enlists with it when it is made, so that the
/// quiz's defaults take it away at the end, hint from it and play it. Each part keeps its own blocks, so any parts
/// can live in one quiz.
class Part {
public:
    explicit Part(Quiz& quiz);
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;
    virtual ~Part();

    /// Takes what it shows away, when the quiz ends.
    virtual void hide() = 0;
    /// Whether nothing is left in it for the child to do in the question in play. A part with nothing to do is done.
    virtual bool isDone() const { return true; }
    /// Shows the next right move through the guide. It is asked only while the part is not done.
    virtual void hint() const {}
    /// For self-play: makes the move that the hint shows.
    virtual void playMove() {}

protected:
    Quiz& _quiz;
};

}  // namespace kit
