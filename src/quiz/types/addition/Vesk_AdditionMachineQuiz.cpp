/*
 * Asks two questions about one addition: the child first fills two groups to its addends, then
 * drags its sum into a slot. The setup draws the numbers once and builds the groups, labels,
 * sentence and cards from them, so both questions speak of the same addition and the later steps
 * only place and show what is ready. The groups come in at the start with their numbers; the
 * sentence, the slot and the cards wait for the second question.
 */
#include "quiz/types/addition/Vesk_AdditionMachineQuiz.h"

#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/kit/Additions.h"
#include "quiz/kit/GroupLook.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;

namespace {

constexpr Size machineLabelSize{150, 150};
constexpr Size supplySize{130, 130};
constexpr float machineBarRatio = 0.25f;
constexpr int cardCount = 4;

/// Read once, with its defaults, and checked.
struct MachineOptions {
    kit::Range sums;
    bool doubles;
    kit::GroupLook look;
    Size itemSize;
    Size cardSize;

    static MachineOptions read(const Json& options) {
        const Json game = options["game"];
        // Any other word makes ordinary addends.
        return {.sums = kit::readRange(game, {2, 10}, "sum", {2, kit::anyCount.maximum}),
                .doubles = kit::readModeOr(game, false, "number", {{"ignore_zero", false}, {"double", true}}, false),
                // Any other type of group is counting frames.
                .look = kit::GroupLook::read(options["group"], "queue", kit::GroupLook::GroupType::frame),
                .itemSize = kit::readSize(options, {"group", "item_size"}, {70, 70}),
                .cardSize = kit::readSize(options, {"drager", "size"}, {130, 130})};
    }
};

}  // namespace

void Vesk_AdditionMachineQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const MachineOptions options = MachineOptions::read(readOptions());
    // Bound by position, so the names must keep the order of the fields.
    const auto& [sums, doubles, look, itemSize, cardSize] = options;
    const int capacity = look.capacity(sums.maximum);
    // The largest number that a group is asked to hold.
    const int largest = doubles ? sums.maximum / 2 : sums.maximum - 1;
    // With sums up to 10 the bound is 9, or 5 for doubles. It comes from the range and not from
    // the drawn numbers, so a bad setup fails every time rather than now and then.
    math::requireSetup(largest <= capacity, "its groups are too small for its numbers");

    const Addition addition =
        kit::drawAddition(doubles ? kit::NumberMode::doubles : kit::NumberMode::split, sums, true);
    const kit::Numbers addends{addition.first, addition.second};
    const int sum = addition.sum;

    const ImageRef picture = _data->getImage();
    _filler.rules.hintsInOrder = true;
    _filler.rules.wrongDoneSoundsBack = true;
    _filler.addSupply(picture, supplySize);
    // Group, label and sentence all take the addends in this one order.
    for (int id = 0; id < 2; ++id) _filler.addGroup(look.create(id, {}, itemSize, capacity), addends[id]);
    for (const int addend : addends) _labels.push_back(createNumberLabel(addend, machineLabelSize));
    _sentence = kit::createText(*this, kit::Sentence::sumOf(addends).sign("=").item(), machineLabelSize);

    _cards.addNumberSlot(cardSize, sum);
    _cards.addNumberCards(kit::withEnoughWrongAnswers({sum}, kit::numbersIn(sums), cardCount), cardSize);
    _cards.rules.slotsLeave = kit::Motion{};

    flow.movesOnQuietly = kit::questionsBefore(1);
    askAbout(Images{picture});
    // The sentence comes in at question index 1 alone, so with a single question the sum would not
    // be asked for.
    math::requireSetup(_question->getNumberQuestions() == 2, "it needs a question to fill and one to add");
}

void Vesk_AdditionMachineQuiz::onStart() {
    quizBegan();
    const Rect area = _filler.show();
    const std::vector<Math_Group*> groups = _filler.groups();
    // Raises the bottom edge by a label's height and keeps the top edge, which leaves a strip for
    // the numbers.
    kit::layOut(groups, {area.origin + Vec2{0, machineLabelSize.height}, area.size - Size{0, machineLabelSize.height}});
    addAll(groups, 1);
    kit::showInTurn(groups, 0, ShowType::left);
    // Each number hangs under its group, and goes where the group goes.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // Centred at -75, a label 150 high reaches from the group's bottom edge down to -150.
        _labels[i]->setPosition({0.5f * groups[i]->getWidth(), -0.5f * machineLabelSize.height});
        groups[i]->addChild(_labels[i], 1);
        _labels[i]->onShow(0.5f);
    }
}

void Vesk_AdditionMachineQuiz::onStartQuestion() {
    Quiz::onStartQuestion();
    // The index counts from 0, so the first question stops here.
    if (questionIndex() != 1) return;
    // The sentence and the cards come in while the touches wait a second; the hand shows nothing more.
    disableControlQuiz(1);
    flow.showsHint = false;
    showSentence();
}

void Vesk_AdditionMachineQuiz::showSentence() {
    _filler.keepGroupsOnly();
    randomHide(_labels);
    _labels.clear();
    const Vec2 place{0.5f * getWidth(),
                     _filler.groups().front()->getBackground()->getWorldBox().minY() - 0.5f * machineLabelSize.height};
    _cards.showInBar(machineBarRatio);
    Math_Slot* slot = _cards.slots().front();
    const float width = _sentence->getLabelValue()->getWidth();
    // Centres text, gap of 20 and slot as one. For a text 300 wide and a slot of 130, the text's
    // middle goes 75 left and the slot's 160 right, so they span -225 to 75 and 95 to 225.
    _sentence->setPosition(place - Vec2{0.5f * (slot->getWidth() + 20), 0});
    slot->setPosition(place + Vec2{0.5f * (width + 20), 0});
    addAll({_sentence, slot}, 1);
    _sentence->onShow(0.3f);
    slot->onShow(0.5f);
}

void Vesk_AdditionMachineQuiz::onComplete() {
    // The sentence has a parent only once it has been shown.
    if (_sentence->getParent()) _sentence->setDisable();
    Quiz::onComplete();
}
