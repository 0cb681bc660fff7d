#include "quiz/types/counting/QD_GroupInGroupQuiz.h"

#include "core/media/SequenceAudio.h"
#include "engine/Random.h"
#include "quiz/content/generators/Numbers.h"

using namespace engine;

namespace {

/// Read once, with its defaults, and checked.
struct Options {
    kit::Range groups;
    /// Of the pictures in a group.
    kit::Range counts;
    Size size;

    static Options read(const Json& options) {
        return {.groups = kit::readRange(options, {}, {"game", "group"}, kit::oneOrMore),
                .counts = kit::readRange(options, {1, 1}, {"game", "number"}, kit::anyCount),
                .size = kit::readSize(options, {"object", "size"})};
    }
};

}  // namespace

void QD_GroupInGroupQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    const int groupCount = options.groups.draw();
    const kit::Range range = options.counts;
    const int target = drawNumber(range);
    const Size size = options.size;
    _picture = _data->getImage();

    const kit::Numbers counts = kit::withWrongAnswers({target}, kit::numbersIn(range), groupCount);
    for (const int count : counts) {
        Math_Group* group = createTenFrames(static_cast<int>(_groups.size()), createPictures(count, _picture, size),
                                            std::ranges::max(counts), size);
        group->setBackground(groupBG());
        group->enableToch([this](Math_Group* tapped) { onTouchOnGroup(tapped); });
        _groups.push_back(group);
    }
    _rightGroup = _groups.front();
    shuffleList(_groups);
    askAbout(target, Images{_picture});
}

void QD_GroupInGroupQuiz::onStart() {
    quizBegan();
    kit::layOut(_groups, kit::belowQuestion(0));
    addAll(_groups);
    kit::showInTurn(_groups, 0, ShowType::bottom);
}

void QD_GroupInGroupQuiz::onTouchOnGroup(Math_Group* group) {
    group->onTouchedAnimation(group == _rightGroup);
    if (group != _rightGroup) return onExplanation(false);
    acceptAnswer();
    for (const Math_Group* each : _groups) {
        int counted = 0;
        for (Math_Object* object : each->getListActive()) {
            object->after(0.25f + counted * kit::stagger, [object] { object->showValueTextWithAnimation(); });
            object->setValueText(++counted);
        }
    }
    after(0.25f, "explain", [this] { sayCount(); });
}

void QD_GroupInGroupQuiz::sayCount() {
    const int count = _rightGroup->getNumberObjects();
    std::vector<std::string> files = math::number::getNumberAudio(count);
    std::ranges::copy(_picture->getAudios(count == 1 ? "name_1" : "name_n"), std::back_inserter(files));
    libs::SequenceAudio::speak(std::move(files), *this, [this] { onExplanation(true); });
}

void QD_GroupInGroupQuiz::onGuideStarted() {
    guide()->guideByTouch(_rightGroup->getWorldPosition());
}
