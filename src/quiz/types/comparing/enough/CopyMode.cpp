// MakeEnoughQuiz's copying: the child drags a copy of the source into a slot below each owner, and the copies are
// counted as they come.
#include <ranges>

#include "engine/Engine.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/types/comparing/enough/MakeEnoughQuiz.h"

using namespace engine;

namespace {

constexpr Size sourceSize{140, 140};
constexpr int sourceLevel = 1;
constexpr int placedZ = 10;

}  // namespace

void MakeEnoughQuiz::createCopying(const Images& pictures) {
    _objects = createPictures(_owners, pictures[0], _size * 0.9f, TouchPermission::tap);
    _counter.addSet(_objects);
    for (int id = 0; id < _owners + _extra; ++id) _slots.push_back(createSlot(id, _size));
    _source = createObject(0, TouchPermission::drag, pictures[1], nullptr, sourceSize);
    // Drawn at 0.75 of its box, as are the copies that it gives.
    _source->setComparisonValue(sourceLevel);
    _source->setObjectSize(sourceSize);
    _source->useBMFont(fontIndex());
    _copies.rules = {.onLift = [this](Math_Object* copy) { onLift(copy); },
                     .onDrop = [this](Math_Object* copy, Math_Group*, Math_Group*, Vec2 point) { onDrop(copy, point); },
                     .nextMove = [this] { return nextCopy(); }};
    _copies.take(_source);
    _dragers.push_back(_source);
}

void MakeEnoughQuiz::showCopying() {
    const Size screen = visibleSize();
    const float h = _size.height;
    Vec2 source = screen.at(0.5f, 0.15f);
    if (isUseDone()) {
        showDoneButton(source + Vec2{150, 0});
        source -= Vec2{150, 0};
    }
    _source->setPosition(source);
    addChildNode(_source, 1);
    _source->onShow(0.5f);
    kit::layOutInLine(kit::Nodes(_slots), {{0, 0.65f * screen.height - h}, {screen.width, 2 * h}});
    for (Math_Slot* slot : _slots) slot->fitSlotSize();
    moveBy(_slots, {0, -0.8f * h});
    if (_options.pairs) {
        for (std::size_t i = 0; i < _objects.size(); ++i)
            _objects[i]->setPosition(_slots[i]->getPosition() + Vec2{0, 1.6f * h});
    } else {
        kit::layOutInLine(kit::Nodes(_objects), {{0, 0.65f * screen.height - h}, {screen.width, 2 * h}});
        moveBy(_objects, {0, 0.8f * h});
    }
    // On a screen too short for the rows, they go down together until the top one clears the question bar.
    const float reach = kit::questionFoot();
    const float top = _objects.empty() ? 0 : _objects.front()->getPosition().y + _objects.front()->getHeight() / 2;
    if (top > reach) {
        moveBy(_objects, {0, reach - top});
        moveBy(_slots, {0, reach - top});
    }
    _pictures.showWhereTheyAre({.gap = 0.1f});
    // Each slot comes in with the thing above it.
    _places.showWhereTheyAre({.gap = 0.1f});
}

void MakeEnoughQuiz::onLift(Math_Object* copy) {
    if (copy == _source) {
        // A new source waits where this one stood.
        _source = kit::copyInPlace(*this, copy);
    }
    for (Math_Slot* slot : _slots) {
        if (slot->getLinker() == copy) slot->removeLinker();
    }
    if (std::erase(_placed, copy) > 0) {
        copy->hideValueTextWithAnimation(false);
        numberCopies();
    }
    copy->setContentSize(_size);
    copy->fitObjectSize();
    copy->setValueTextSize(0.35f * _size.height);
}

void MakeEnoughQuiz::onDrop(Math_Object* copy, Vec2 point) {
    Math_Slot* slot = getSlotAtPoint(_slots, point);
    // A slot holds one copy; a drop beside the slots, or on a full one, takes the copy away.
    if (!slot || slot->isUsed() || getState() != State::playing) {
        disableControlQuiz(0.25f);
        std::erase(_dragers, copy);
        return kit::sendBack(*this, copy, kit::Back::away);
    }
    copy->leaveParent();
    addChildNode(copy, placedZ);
    _placed.push_back(copy);
    numberCopies();
    copy->showValueTextWithAnimation(true);
    say(math::number::getNumberAudio(static_cast<int>(_placed.size())));
    slot->setLinker(copy);
    if (isUseDone()) return;
    copy->setLocked(true);
    std::erase(_dragers, copy);
    if (std::ssize(_placed) == _owners) {
        interruptQuestion();
        solve();
    }
}

void MakeEnoughQuiz::numberCopies() {
    for (int i = 0; i < std::ssize(_placed); ++i) {
        _placed[i]->setComparisonValue("number", i + 1);
        _placed[i]->setValueText(i + 1);
    }
}

int MakeEnoughQuiz::filledSlots() const {
    return static_cast<int>(std::ranges::count_if(_slots, &Math_Slot::isUsed));
}

Math_Slot* MakeEnoughQuiz::firstFreeSlot() const {
    const auto free = std::ranges::find_if(_slots, [](const Math_Slot* s) { return !s->isUsed(); });
    return free == _slots.end() ? nullptr : *free;
}

kit::GroupMoves::Move MakeEnoughQuiz::nextCopy() const {
    const int filled = filledSlots();
    if (isUseDone() && filled == _owners) return {.done = true};
    Math_Slot* slot = firstFreeSlot();
    if (filled < _owners && slot) return {.object = _source, .into = slot};
    if (filled > _owners && isUseDone()) {
        // One copy too many: the last slot's copy is taken away, down off the slots.
        const auto last = std::ranges::find_if(_slots | std::views::reverse, &Math_Slot::isUsed);
        const Vec2 at = (*last)->getWorldPosition();
        return {.object = (*last)->getLinker(), .at = at - Vec2{0, 250}, .swipes = true};
    }
    return {};
}

void MakeEnoughQuiz::emptySlots() {
    for (Math_Slot* slot : _slots) {
        if (Math_Object* copy = slot->getLinker()) {
            slot->removeLinker();
            std::erase(_dragers, copy);
            copy->onHide(0);
        }
    }
    _placed.clear();
}
