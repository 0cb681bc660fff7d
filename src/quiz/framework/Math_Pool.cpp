/*
 * Hands out newly made quiz blocks of five kinds and keeps a reference to each in the current set,
 * so that callers can work with plain pointers. No block is handed out twice: a request makes a
 * new one and appends it. A reset swaps in an empty set and disables the blocks of the old one.
 */
#include "quiz/framework/Math_Pool.h"

#include "engine/Shared.h"
#include "quiz/content/model/Image.h"
#include "quiz/framework/Math_Answer.h"
#include "quiz/framework/Math_Group.h"
#include "quiz/framework/Math_Object.h"
#include "quiz/framework/Math_Question.h"
#include "quiz/framework/Math_Slot.h"

using namespace engine;

struct Math_Pool::Blocks {
    std::vector<Ref<Math_Object>> objects;
    std::vector<Ref<Math_Slot>> slots;
    std::vector<Ref<Math_Answer>> answers;
    std::vector<Ref<Math_Group>> groups;
    std::vector<Ref<Math_Question>> questions;
};

namespace {

template <class Block>
Block* makeIn(std::vector<Ref<Block>>& list) {
    return list.emplace_back(make<Block>());
}

}  // namespace

Math_Pool* Math_Pool::getInstance() {
    return &shared<Math_Pool>();
}

Math_Pool::Math_Pool() : _blocks(std::make_shared<Blocks>()) {}

Math_Object* Math_Pool::getObject() {
    return makeIn(_blocks->objects);
}

Math_Slot* Math_Pool::getSlot() {
    return makeIn(_blocks->slots);
}

Math_Answer* Math_Pool::getAnswer() {
    return makeIn(_blocks->answers);
}

Math_Group* Math_Pool::getGroup() {
    return makeIn(_blocks->groups);
}

Math_Question* Math_Pool::getQuestion() {
    return makeIn(_blocks->questions);
}

void Math_Pool::resetAll() {
    using ShowType = math::animation::ObjectShowType;
    // The empty set is in place before the first block is disabled, so a block requested during
    // these loops joins the new set and cannot grow a vector that is being walked. The local
    // pointer keeps the old set alive to the end, even when no quiz shares it.
    const std::shared_ptr<Blocks> old = std::exchange(_blocks, std::make_shared<Blocks>());
    for (Math_Slot* slot : old->slots) slot->setDisable();
    for (Math_Group* group : old->groups) group->setDisable(0, ShowType::left);
    for (Math_Object* object : old->objects) object->setDisable();
    for (Math_Answer* answer : old->answers) answer->setDisable(0.5f, ShowType::bottom);
    for (Math_Question* question : old->questions) question->setDisable();
}
