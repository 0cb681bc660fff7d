#include "quiz/types/counting/Vesk_IspyWithSortInLineQuiz.h"

#include "engine/Engine.h"

using namespace engine;

namespace {

/// Read once, with its defaults, and checked.
struct IspyOptions {
    Size size;
    /// Each picture comes twice, small and large.
    bool inTwoSizes;
    kit::Range counts;
    /// The line takes every picture, rather than some.
    bool takesAll;

    static IspyOptions read(const Json& game) {
        // The first requirement asks nothing of its own, whatever it says; a word that the content does not use is
        // named.
        kit::readModeOr(game, true, "yeucau1", {{"name", true}}, true);
        return {
            .size = kit::readSize(game, "object_size"),
            // Any other requirement is one size, and any other line takes some of the pictures.
            .inTwoSizes = kit::readModeOr(game, false, "yeucau2", {{"size", true}, {"none", false}}, false),
            .counts = kit::readRange(game, {}, "number_object", kit::oneOrMore),
            .takesAll = kit::readModeOr(game, false, "number_line", {{"bang_so_shape", true}, {"some", false}}, false)};
    }
};

}  // namespace

void Vesk_IspyWithSortInLineQuiz::initQuiz(kq::db::RunActivity activity) {
    Math_Quiz::initQuiz(std::move(activity));
    const IspyOptions options = IspyOptions::read(readConfig()["data"]["game"]);
    const Size size = options.size;
    const bool inTwoSizes = options.inTwoSizes;
    int count = options.counts.draw();
    if (inTwoSizes) count += count % 2;
    createObjects(count, inTwoSizes, size);

    const int length = options.takesAll ? count : randomInt(std::min(count - 1, 2), count - 1);
    math::requireSetup(length > 0, "its line has no places");
    for (int i = 0; i < length; ++i) _line.push_back(createSlot(i, size));
    _cards.rules.fits = [](const Math_Slot* slot, const Math_Object* object) {
        return slot->getId() == object->getID();
    };
    _cards.rules.onPlaced = [](Math_Slot* slot, Math_Object*) { slot->setSlotBGVisible(false); };
    _cards.rules.cardsLeave = {};
    _cards.rules.slotsLeave = kit::Motion{};
    ask();
}

void Vesk_IspyWithSortInLineQuiz::createObjects(int count, bool inTwoSizes, Size size) {
    const Images pictures = getImageList();
    const int different = inTwoSizes ? count / 2 : count;
    math::requireSetup(std::ssize(pictures) >= different, "it has too few pictures");
    for (int i = 0; i < count; ++i) {
        Math_Object* object = createObject(i, TouchPermission::drag, pictures[i % different], nullptr, size);
        // Neighbouring size levels are hard to tell apart (docs/quiz-types.md).
        object->setComparisonValue(i < different ? 0 : 2);
        object->fitObjectSize();
        _objects.push_back(_cards.addCard(object));
    }
}

void Vesk_IspyWithSortInLineQuiz::ask() {
    Images pictures, sizes, turns;
    for (const Math_Object* object : _objects) {
        pictures.push_back(object->getImageSource());
        sizes.push_back(getTextByTextGroup(object->getComparisonValue().size == 0 ? "big" : "small"));
        turns.push_back(getTextByTextGroup(turns.empty() ? "first" : "next"));
    }
    parseQuestion(true, static_cast<int>(_line.size()));
    _question->setOptionalTexts(pictures);
    _question->setOptionalTexts("size", kit::textsOf(sizes, "name_1"));
    _question->setOptionalTexts("number", kit::textsOf(turns, "name_1"));
}

void Vesk_IspyWithSortInLineQuiz::onStart() {
    quizBegan();
    kit::layOutInLine(_line, kit::belowQuestion(0.5f, 20));
    _cards.shuffleCards();
    kit::layOut(_cards.cards(), kit::band(0, 0.5f, 30));
    addAll(_cards.cards());
    randomShow(_cards.cards());
}

void Vesk_IspyWithSortInLineQuiz::onStartQuestion() {
    Math_Slot* slot = _cards.adoptSlot(_line[questionIndex()]);
    addChildNode(slot, 1);
    slot->onShow(0, ShowType::fade);
    enableControlQuiz();
}
