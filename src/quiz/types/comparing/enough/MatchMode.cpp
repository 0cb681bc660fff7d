// MakeEnoughQuiz's matching: of two groups, the child chooses the one with a thing for each owner.
#include <algorithm>

#include "engine/Engine.h"

#include "quiz/types/comparing/enough/MakeEnoughQuiz.h"

using namespace engine;

namespace {

constexpr Size modelSize{90, 90};
constexpr float panelShare = 0.4f;
/// The groups to choose from come in one after another from then on.
constexpr float groupsEnter = 0.5f;
/// A group's pictures come in so long after the group, in up to five waves a tenth of a second apart, and each grows
/// for half a second.
constexpr float picturesAfterGroup = 0.5f;
constexpr int mostWaves = 5;
constexpr float picturesGrow = 0.5f;

}  // namespace

void MakeEnoughQuiz::createMatch(const Images& pictures) {
    const kit::Numbers counts = answerCounts(_owners, _extra);
    const int rows = (std::ranges::max(counts) + 4) / 5;
    const Objects owners = createPictures(_owners, pictures[0], modelSize, TouchPermission::tap);
    _model = createGroup(0, owners, std::max(10, 5 * rows), modelSize);
    _model->setGroupQueue(5, rows);
    _model->setBackground(groupBG());
    _counter.addSet(owners);
    _objects = owners;
    const float side = panelShare * visibleSize().height / 5;
    for (const int count : counts) {
        const Objects things = createPictures(count, pictures[1], {side, side});
        Math_Group* group =
            createGroup(static_cast<int>(_groups.size()) + 1, things, std::max(10, 5 * rows), {side, side});
        group->setGroupQueue(5, rows);
        group->setBackground(groupBG());
        if (count == _owners) _right = group;
        _groups.push_back(group);
    }
    _chooser.offer(_right);
}

void MakeEnoughQuiz::showMatch() {
    onShowBottomBar(0, panelShare);
    const Size screen = visibleSize();
    _model->setPosition({0.5f * screen.width, 0.5f * (kit::questionFoot() + panelShare * screen.height)});
    addChildNode(_model, 1);
    _model->onShow(0);
    // Which of the two is right is drawn, as they are made in the order of the counts.
    kit::layOutInLine(kit::Nodes(_groups), kit::band(0, panelShare, 10));
    for (Math_Group* group : _groups) {
        kit::narrow(group, screen.width / 2 - 40);
        addChildNodeToBottomPanel(group, 1);
    }
    kit::enter(kit::Nodes(_groups), {.type = kit::ObjectShowType::bottom, .delay = groupsEnter, .gap = kit::stagger});
}

float MakeEnoughQuiz::matchStandsWhole() const {
    float whole = 0;
    for (std::size_t i = 0; i < _groups.size(); ++i) {
        const int pictures = _groups[i]->getNumberObjects();
        const float lastWave = kit::stagger * static_cast<float>(std::min(pictures, mostWaves) - 1);
        whole = std::max(whole, groupsEnter + kit::stagger * static_cast<float>(i) + picturesAfterGroup +
                                    std::max(lastWave, 0.f) + picturesGrow);
    }
    return whole;
}
