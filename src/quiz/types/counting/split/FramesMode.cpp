// The mode of SplitNumberQuiz in which pictures are moved between two ten-frames.
#include "engine/Engine.h"
#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/GroupLook.h"
#include "quiz/types/counting/split/SplitMode.h"

using namespace engine;
using kit::ObjectShowType;
using math::common::TouchPermission;

namespace split {
namespace {

constexpr Size pictureSize{80, 80};

/// The child fills the first frame from the second, and then taps the sum.
class MakeTenInFrames final : public Mode {
public:
    MakeTenInFrames(kit::Quiz& quiz, const Options& options, const math::Images& pictures)
        : Mode(quiz), _pictures(quiz), _row(quiz) {
        const Addition addition = Addition::fromNearTen(quiz.drawNumber(options.pool()));
        _pictures.adoptGroup(addFrame(addition.first, pictures[0], TouchPermission::none));
        _pictures.addCardsOf(addFrame(addition.second, pictures[1], TouchPermission::drag));
        _pictures.rules.onGrouped = [this](Math_Group*, Math_Object*) { counted(); };
        _sentence = kit::createText(quiz, addition.question(), pieceSize);
        const int sum = addition.sum();
        _row.buildNumbers(
            kit::withWrongAnswers({sum}, {sum - addition.step, sum - 1, sum + 1, sum - 2, sum + 2}, options.answers));
        _row.onRight = kit::completes(_sentence, addition.plain().sign("=").number(sum).item());
        quiz.askAbout(addition.step, pictures);
    }

    int steps() const override { return 2; }

    void show() override {
        for (Math_Group* frame : _frames) kit::narrow(frame, _quiz.getWidth() / 2 - 35);
        kit::layOut(_frames, kit::band(0.36f, 0.4f));
        for (std::size_t i = 0; i < _frames.size(); ++i) {
            const Rect box = _frames[i]->getBoundingBox();
            _counts[i]->setPosition(box.at(0.5f, 0) - Vec2{0, 45});
        }
        _sentence->setPosition(visibleSize().at(0.5f, 0.22f));
        _quiz.addAll(scene(), 1);
        kit::showInTurn(_frames, 0, ObjectShowType::left, 0);
        kit::showInTurn(_counts, 0, ObjectShowType::scale, 0);
        _sentence->onShow(0.5f);
    }

    void showSecondStep() override {
        // The scene rises a tenth of the height to make room for the sums, but keeps the frames clear of the bar.
        const Rect frames = _frames[0]->getBoundingBox().unitedWith(_frames[1]->getBoundingBox());
        const float middle = frames.center().y;
        const float rise = 0.1f * visibleSize().height;
        kit::shift(scene(), {0, kit::belowQuestionAt(middle + rise, frames.size.height / 2) - middle}, 0.25f);
        _row.show(kit::band(0, 0.3f, 20));
    }

    void hide() override {
        kit::hideInTurn(_frames, 0, ObjectShowType::left, 0);
        kit::hideInTurn({_counts[0], _counts[1], _sentence}, 0, ObjectShowType::scale, 0);
    }

private:
    kit::Nodes scene() const { return {_frames[0], _frames[1], _counts[0], _counts[1], _sentence}; }

    Math_Group* addFrame(int count, const math::ImageRef& picture, TouchPermission touch) {
        const kit::Quiz::Objects objects = kit::Quiz::createPictures(count, picture, pictureSize, touch);
        _frames.push_back(kit::Quiz::createTenFrames(static_cast<int>(_frames.size()), objects, 10, pictureSize));
        _frames.back()->setBackground(kit::Quiz::groupBG());
        _counts.push_back(_quiz.createNumberLabel(count, {120, 120}));
        return _frames.back();
    }

    void counted() {
        for (std::size_t i = 0; i < _frames.size(); ++i) _counts[i]->setValueText(_frames[i]->getNumberObjects());
        if (!_frames[0]->isFull()) return;
        for (Math_Object* left : _frames[1]->getListActive()) left->setTouch(TouchPermission::none);
    }

    /// The first question is to fill the first frame from the second; the sum's buttons come with the second.
    kit::CardsAndSlots _pictures;
    kit::AnswerRow _row;
    std::vector<Math_Group*> _frames;
    /// The number under each frame.
    kit::Quiz::Objects _counts;
    Math_Object* _sentence;
};

}  // namespace

std::unique_ptr<Mode> makeTenInFrames(kit::Quiz& quiz, const Options& options, const math::Images& pictures) {
    return std::make_unique<MakeTenInFrames>(quiz, options, pictures);
}

}  // namespace split
