#include "quiz/types/graphs/QD_OrganizeDataTableQuiz.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/framework/widgets/graphs/Table.h"

using namespace engine;

namespace {

constexpr Size cardSize{140, 140};
constexpr Size pictureSize{100, 100};
constexpr int cardCount = 4;
/// How far the frame of a table stands out of it, and how far the right panel's wavy edge reaches into the room.
constexpr float tableFrame = 8;
constexpr float panelWave = 15;

}  // namespace

QD_OrganizeDataTableQuiz::Options QD_OrganizeDataTableQuiz::Options::read(const Json& options) {
    // Any other way of drawing the counts lets them repeat.
    return {.kinds = kit::readRange(options, {3, 3}, {"game", "kind"}, {1, 8}),
            .counts = kit::readRange(options, {3, 3}, {"game", "number"}, {0, 20}),
            .slotSize = kit::readSize(options, {"game", "size"}, {100, 100}),
            .vertical = kit::readFlag(options, false, {"chart", "vertical"}),
            .unique = kit::readModeOr(options, true, {"chart", "random_data"},
                                      {{"unique_value", true}, {"random", false}}, false)};
}

void QD_OrganizeDataTableQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    const int kinds = drawNumber(options.kinds);
    // Counts that cannot all differ are drawn as they come, and their cards can be used again.
    const bool unique = options.unique && options.counts.maximum - options.counts.minimum + 1 >= kinds;
    kit::Numbers counts;
    if (unique) {
        counts = drawSecondNumbers(options.counts, kinds);
    } else {
        for (int k = 0; k < kinds; ++k) counts.push_back(options.counts.draw());
    }
    const math::Images kindPictures = _data->getImages(kinds, "kind");
    math::requireSetup(std::ssize(kindPictures) == kinds, "it has too few pictures of one kind");

    for (int k = 0; k < kinds; ++k) {
        for (int i = 0; i < counts[k]; ++i) {
            Math_Object* picture = createObject(0, TouchPermission::tap, kindPictures[k], nullptr, pictureSize);
            picture->setTouchCallback(
                [this](Math_Object* tapped) { say(tapped->getImageSource()->getAudios("name_1")); });
            _objects.push_back(picture);
        }
    }
    shuffleList(_objects);

    _table.build({.chart = kit::Chart::table, .vertical = options.vertical, .itemSize = options.slotSize * 1.15f},
                 counts, kindPictures);
    _table.widget()->dontPlayTitleAudio();
    for (const int count : counts) _cards.addNumberSlot(options.slotSize, count);

    // The counts, each once, and other numbers of the range up to four cards.
    kit::Numbers values;
    for (const int count : counts) {
        if (unique || std::ranges::count(values, count) == 0) values.push_back(count);
    }
    kit::Numbers others = kit::numbersIn(options.counts);
    shuffleList(others);
    for (; std::ssize(values) < cardCount && !others.empty(); others.pop_back()) {
        if (std::ranges::count(values, others.back()) == 0) values.push_back(others.back());
    }
    _cards.addNumberCards(values, cardSize);
    _cards.rules.endless = !unique;
    _cards.rules.takesSlotSize = true;
    _cards.rules.interrupts = true;
    _cards.rules.onFilled = [this] {
        acceptAnswer();
        // Half a second on, the slots go as the praise begins, and the counts show half a second after them.
        explainAfter(0.5f, [this] {
            showCounts();
            onExplanation(true);
        });
    };
    askAbout(kindPictures);
}

void QD_OrganizeDataTableQuiz::onStart() {
    quizBegan();
    _cards.showInRightBar();
    const Size screen = visibleSize();
    const float left = screen.width * (1 - kit::CardsAndSlots::rightBarRatio());

    math::GraphBase* table = _table.widget();
    const Rect below{{20, 20}, {left - 40, 0.55f * screen.height - 40}};
    // The table keeps its frame inside the room, and off the panel's edge.
    _table.fitInto(below.size - Size{2 * (tableFrame + panelWave), 2 * tableFrame});
    table->setPosition(below.center());
    addChildNode(table, 1);
    // Each count is covered by its row's slot until the table is filled.
    const auto& numbers = static_cast<math::Table*>(table)->getListNumber();
    for (std::size_t row = 0; row < numbers.size(); ++row) {
        numbers[row]->setCascadeOpacity(true);
        numbers[row]->setOpacity(0);
        Math_Slot* slot = _cards.slots()[row];
        slot->setPosition(numbers[row]->getWorldPosition());
        addChildNode(slot, 5);
        slot->onShow(0.5f, kit::ObjectShowType::scale);
    }
    // It grows in once the slots stand where its counts are.
    _table.motion = kit::ObjectShowType::scale;
    _table.show();
    const Rect above = kit::belowQuestion(0.55f, 20);
    _pictures.show({above.origin, {left - 40, above.size.height}});
}

void QD_OrganizeDataTableQuiz::showCounts() {
    for (Math_Slot* slot : _cards.slots()) slot->setDisable(0, kit::ObjectShowType::scale);
    after(0.5f, [this] {
        for (Math_Object* number : static_cast<math::Table*>(_table.widget())->getListNumber())
            number->run(fadeIn(0.25f));
    });
}
