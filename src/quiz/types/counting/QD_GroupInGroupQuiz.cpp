/*
 * Draws a target count and wrong ones beside it, builds one frame of the same picture for each
 * count, and lets the child pick the frame with the target. initQuiz creates the frames and the
 * question, while onStart only places and shows them. A right tap comes back through the chooser's
 * callback to countAll, which numbers the pictures in every frame.
 */
#include "quiz/types/counting/QD_GroupInGroupQuiz.h"

#include "engine/Random.h"
#include "quiz/content/generators/Numbers.h"

using namespace engine;

namespace {

/// Read once, with its defaults, and checked.
struct GroupInGroupOptions {
    kit::Range groups;
    /// Of the pictures in a group.
    kit::Range counts;
    Size size;

    static GroupInGroupOptions read(const Json& options) {
        return {.groups = kit::readRange(options, {}, {"game", "group"}, kit::oneOrMore),
                .counts = kit::readRange(options, {1, 1}, {"game", "number"}, kit::anyCount),
                .size = kit::readSize(options, {"object", "size"})};
    }
};

}  // namespace

void QD_GroupInGroupQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const GroupInGroupOptions options = GroupInGroupOptions::read(readOptions());
    const int groupCount = options.groups.draw();
    const kit::Range range = options.counts;
    const int target = drawNumber(range);
    const Size size = options.size;
    _picture = _data->getImage();

    const kit::Numbers counts = kit::withWrongAnswers({target}, kit::numbersIn(range), groupCount);
    for (const int count : counts) {
        // Frames of five columns, two rows for every ten that is begun, whatever the counts.
        const int capacity = std::ranges::max(counts);
        // The rows of five are rounded up to an even number: 12 pictures need 3 rows and get 4,
        // while 7 need 2 and get 2.
        const int rows = (capacity + 4) / 5 + (capacity + 4) / 5 % 2;
        Math_Group* group =
            createGroup(static_cast<int>(_groups.size()), createPictures(count, _picture, size), capacity, size);
        group->setGroupFrames(5, rows, frameBG());
        group->setBackground(groupBG());
        _groups.push_back(group);
    }
    // The target's frame is at the front only until the shuffle, so it has to be offered first.
    _chooser.offer(_groups.front());
    shuffleList(_groups);
    // Once the right frame is tapped, every frame is counted, and the count is said.
    _chooser.onRight = [this](Math_Group*) { countAll(); };
    _chooser.rules = {.delay = 0.25f, .voice = math::number::getNumberAudio(target)};
    // The noun follows the number, in the singular for 1 alone; 0 takes the plural.
    std::ranges::copy(_picture->getAudios(target == 1 ? "name_1" : "name_n"), std::back_inserter(_chooser.rules.voice));
    askAbout(target, Images{_picture});
}

void QD_GroupInGroupQuiz::onStart() {
    quizBegan();
    kit::layOut(_groups, kit::belowQuestion(0));
    addAll(_groups);
    kit::showInTurn(_groups, 0, ShowType::bottom);
}

void QD_GroupInGroupQuiz::countAll() {
    for (const Math_Group* each : _groups) {
        // The count restarts in each frame, so all frames count at the same time, each picture one
        // stagger after the one before it.
        int counted = 0;
        for (Math_Object* object : each->getListActive()) {
            object->after(0.25f + counted * kit::stagger, [object] { object->showValueTextWithAnimation(); });
            object->setValueText(++counted);
        }
    }
}
