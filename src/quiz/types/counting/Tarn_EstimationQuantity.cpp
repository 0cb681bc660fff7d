#include "quiz/types/counting/Tarn_EstimationQuantity.h"

#include "engine/Engine.h"

using namespace engine;

namespace {

/// Read once, with its defaults, and checked.
struct EstimationOptions {
    /// The child picks the count from buttons, rather than tapping the picture that has it.
    bool withButtons;
    Size objectSize;

    static EstimationOptions read(const Json& game) {
        // Any other word is answered by touch.
        return {.withButtons = kit::readModeOr(game, true, "game_option", {{"answer", true}, {"touch", false}}, false),
                .objectSize = kit::readSize(game, "object_size")};
    }
};

}  // namespace

void Tarn_EstimationQuantity::initQuiz(kq::db::RunActivity activity) {
    Math_Quiz::initQuiz(std::move(activity));
    const EstimationOptions options = EstimationOptions::read(readOptions()["game"]);
    _withButtons = options.withButtons;
    Images pictures = _data->getImages(kit::Numbers{1, 1}, "name_1");
    if (_withButtons) {
        _row.build(pictures, {.animal = AnswerGAF::medium});
        // Only its name has been seen, so a later round may show it.
        pictures.back()->used = false;
        pictures.pop_back();
    }
    for (const ImageRef& picture : pictures) {
        Math_Object* object = createObject(0, _withButtons ? TouchPermission::none : TouchPermission::tap, picture,
                                           nullptr, options.objectSize);
        object->fixWidthObject();
        object->setTouchCallback([this](Math_Object* tapped) { onTouchedObject(tapped); });
        _objects.push_back(object);
    }
    _right = _objects.front();
    shuffleList(_objects);
    askAbout(pictures);
}

void Tarn_EstimationQuantity::onStart() {
    quizBegan();
    if (_withButtons) {
        constexpr float answersShare = 0.3f;
        _row.show(kit::band(0, answersShare, 20));
        // The jar stands at 0.55 of the height, lowered as far as keeps it clear of the bar; where it is taller than
        // the room between the bar and the answers, it shrinks to that room, as lowered it would stand over them.
        const Size room = kit::belowQuestion(answersShare).size;
        if (const float fit = _right->getContentSize().scaleToFit(room); fit < 1) {
            _right->setContentSize(_right->getContentSize() * fit);
            kit::refit({_right});
        }
        _right->setPosition(kit::wholeBelowQuestion(_right->getContentSize(), getContentSize().at(0.5f, 0.55f)));
    } else {
        kit::layOut(_objects, kit::belowQuestion(0.1f));
    }
    _pictures.showWhereTheyAre({}, 1);
}

void Tarn_EstimationQuantity::onTouchedObject(Math_Object* picture) {
    picture->onTouchObjectTick(picture == _right);
    picture == _right ? solve(0) : onExplanation(false);
}

void Tarn_EstimationQuantity::onGuideStarted() {
    _withButtons ? _row.hint() : guide()->guideByTouch(_right->getGuidePoint());
}
