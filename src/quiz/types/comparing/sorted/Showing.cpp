// How SortedToGroupQuiz lays out its panel and its groups, and shows an example in each.
#include "engine/Engine.h"
#include "quiz/types/comparing/sorted/SortedToGroupQuiz.h"

using namespace engine;

void SortedToGroupQuiz::onStart() {
    quizBegan();
    const Size screen = visibleSize();
    const int count = static_cast<int>(_objects.size());
    shuffleList(_objects);
    shuffleList(_groups);
    const AnswerCallback onDone =
        _options.byDoneButton
            ? AnswerCallback([this](Math_Answer* button) { kit::answerDone(*this, button, checkComplete(), _objects); })
            : AnswerCallback{};
    // At the side in columns of five.
    const float columns = static_cast<float>((count + 4) / 5);
    const float width = std::max((_options.size.width * columns + 140) / screen.width, 0.2f) * screen.width;
    const Rect room = _options.panelAtSide ? kit::showSupplyAtRight(*this, _objects, width, onDone, 1)
                                           : kit::showSupplyInBar(*this, _objects, count > 7 ? 0.35f : 0.3f, onDone, 1);
    _restSize = _objects.front()->getContentSize();
    // Beside a side panel the boxes come in from the right and the left in turn, and leave so; above a bottom panel
    // they come up and down in turn, and leave together to the left a second after the things.
    using Way = kit::ObjectShowType;
    const bool side = _options.panelAtSide;
    _boxes.exit = side ? kit::Motion{.type = Way::right, .gap = kit::stagger, .alternate = Way::left}
                       : kit::Motion{.type = Way::left, .delay = 1};
    const kit::Motion entrance{
        .type = side ? Way::right : Way::bottom, .gap = kit::stagger, .alternate = side ? Way::left : Way::top};
    if (side) {
        // In balanced rows in the room left of the panel: a column of three boxes shrank them to a thin strip, and the
        // things in them to a third of their size.
        kit::layOut(Nodes(_groups), room);
        _boxes.showWhereTheyAre(entrance, 1);
    } else {
        _boxes.showInLine(room, entrance, 1);
    }
    // A thing may go into any group: it takes the size that fits the smallest of them, not only the last one's.
    _inGroupSize = _restSize;
    for (Math_Group* group : _groups) {
        const Size inside = group->fitGroupSize();
        _inGroupSize = {std::min(_inGroupSize.width, inside.width), std::min(_inGroupSize.height, inside.height)};
    }
}

void SortedToGroupQuiz::onStartQuestion() {
    Quiz::onStartQuestion();
    if (questionIndex() != 0 || !_options.exampleInEach) return;
    disableControlQuiz(0.5f);
    after(0.5f, [this] { placeExamples(); });
}

void SortedToGroupQuiz::placeExamples() {
    if (_options.bySample) {
        for (Math_Group* group : _groups) {
            // The group of the rest stands for no one thing.
            if (group == _lastGroup && _options.leftover == Leftover::ownGroup) continue;
            const Math_Object* reference = referenceOf(group);
            const auto example = std::ranges::find_if(_objects, [&](const Math_Object* object) {
                return reference && !_moves.groupHolding(object) && matches(reference, object);
            });
            if (example != _objects.end()) placeForGood(*example, group);
        }
        return;
    }
    // One of each of as many kinds as there are groups, at random.
    Objects pool = _objects;
    shuffleList(pool);
    const Objects chosen = oneOfEachKind(pool);
    for (std::size_t i = 0; i < _groups.size() && i < chosen.size(); ++i) placeForGood(chosen[i], _groups[i]);
}

void SortedToGroupQuiz::placeForGood(Math_Object* object, Math_Group* group) {
    object->stopAllActions();
    const Vec2 point = group->getWorldPosition() - Vec2{group->getWidth() / 2 - 20 - object->getWidth() / 2, 0};
    resize(object, _inGroupSize);
    group->addObject(object, point);
    object->setTouch(TouchPermission::none);
}

void SortedToGroupQuiz::resize(Math_Object* object, Size size) const {
    object->setObjectSize(size);
    if (showsNumbers(_options.mode)) object->fitValueTextSize();
}
