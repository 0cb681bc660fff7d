/*
 * Sets up and starts a quiz in one of three modes, and judges the done button for colouring and
 * copying. initQuiz reads the options, draws _owners and _extra and derives _size from them before
 * the mode's create method runs, as that method builds its objects from all three. onStart then
 * calls the matching show method to place and show them. With a done button, onDone compares what
 * was made with _owners; without one, colouring and copying solve the quiz themselves at that
 * count.
 */
#include "quiz/types/comparing/enough/MakeEnoughQuiz.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/content/model/ActivityData.h"
#include "quiz/kit/Comparing.h"
#include "quiz/kit/Things.h"

using namespace engine;
using Mode = MakeEnoughQuiz::Mode;

// For 3 owners and 1 extra the counts are 3 and 2, or 3 and 4; for 2 owners and 3 extra they are 2
// and 5, as fewer would be negative.
kit::Numbers MakeEnoughQuiz::answerCounts(int owners, int extra) {
    const bool fewer = owners - extra >= 0 && randomInt(0, 1) == 0;
    kit::Numbers counts{owners, fewer ? owners - extra : owners + extra};
    shuffleList(counts);
    return counts;
}

MakeEnoughQuiz::Options MakeEnoughQuiz::Options::read(const Json& options) {
    Options read;
    // Any other word copies.
    read.mode = kit::readModeOr(options, Mode::match, {"game", "game_mode"},
                                {{"match", Mode::match}, {"color", Mode::color}, {"copy", Mode::copy}}, Mode::copy);
    read.owners = kit::readRange(options, {1, 1}, {"game", "number"}, kit::oneOrMore);
    // With no extra the two groups would both be right, and every thing or slot would be needed.
    read.extra = kit::readRange(options, {1, 1}, {"game", "over_number"}, kit::oneOrMore);
    // Must follow the reading of the mode. Matching drops the flag, since onDone has only coloured
    // things or filled slots to count.
    read.done = kit::readFlag(options, false, {"game", "done"}) && read.mode != Mode::match;
    read.pairs = kit::readFlag(options, false, {"game", "align_pair"});
    read.same = kit::readPictureKey(options, "none", {"icon", "same"});
    return read;
}

void MakeEnoughQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions());
    useDone(_options.done);
    _owners = drawNumber(_options.owners);
    _extra = drawSecondNumber(_options.extra);
    // The longest row has _owners + _extra places. On a width of 1000, 5 places give 200 each and
    // the full 120, while 10 give 100 each and a size of 80.
    const float share = visibleSize().width / static_cast<float>(_owners + _extra);
    _size = share > 140 ? Size{120, 120} : Size{share - 20, share - 20};
    Images pictures;
    switch (_options.mode) {
        case Mode::match:
            pictures = kit::byRole(_data->getImages(2, _options.same));
            createMatch(pictures);
            break;
        case Mode::color: createColoring(); break;
        case Mode::copy:
            pictures = kit::byRole(_data->getImages(2, _options.same));
            createCopying(pictures);
            break;
    }
    // Comes after the create methods, because colouring leaves pictures empty and is asked about
    // through what createColoring has stored.
    askAbout(_options.mode == Mode::color ? Images{_objects.front()->getImageSource(), _colored, _white} : pictures);
    flow.selfPlay = Flow::Pace{3, 1};
}

void MakeEnoughQuiz::onStart() {
    // The child is asked once the groups to choose from are whole, and not while their last pictures still grow.
    quizBegan(_options.mode == Mode::match ? matchStandsWhole() : 0.5f);
    switch (_options.mode) {
        case Mode::match: return showMatch();
        case Mode::color: return showColoring();
        case Mode::copy: return showCopying();
    }
}

void MakeEnoughQuiz::showDoneButton(Vec2 at) {
    kit::showDoneButton(*this, at, [this](Math_Answer* b) { onDone(b); });
}

void MakeEnoughQuiz::onDone(Math_Answer* button) {
    if (getState() != State::playing) return;
    const int made = _options.mode == Mode::color ? static_cast<int>(_painted.size()) : filledSlots();
    button->onAnimationClick(made == _owners);
    // The count must match exactly: for 3 owners, 4 is as wrong as 2.
    if (made == _owners) {
        acceptAnswer();
        return onExplanation(true);
    }
    countWrongAnswer();
    // Everything is undone, and the child begins again.
    _options.mode == Mode::color ? uncolor() : emptySlots();
}
