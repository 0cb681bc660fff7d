/*
 * Sets a number beside a group of pictures, with a sign or a slot for one between them, in one of
 * two modes that the options fix in initQuiz. Filling starts from an empty group and hands it to
 * the filler with the number as its goal. The sign mode starts from a group that already has its
 * pictures and offers three cards for one slot. Either way `_leftSide` holds the number first and
 * the middle node second, and onStart measures both, so initQuiz has to run before it.
 */
#include "quiz/types/counting/Vesk_CompareObjectVsGroup.h"

#include "engine/Engine.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;

namespace {

// Used both for the bar of sign cards and for the area above it, so that the row and the bar stay
// in step.
constexpr float compareBarRatio = 0.3f;

// The text follows the object's height, so the object needs its size before it comes here.
Math_Object* withLargeText(Math_Object* object) {
    object->setValueTextSize(0.75f * object->getHeight());
    return object;
}

}  // namespace

Vesk_CompareObjectVsGroup::Options Vesk_CompareObjectVsGroup::Options::read(const Json& options) {
    const Json game = options["game"];
    // Any other mode adds objects to the group.
    return {.asksForSign =
                kit::readModeOr(game, false, "game_mode", {{"AddOperator", true}, {"AddObjectToGroup", false}}, false),
            .numbers = {kit::readInt(game, 2, {"number", "min"}, kit::anyCount),
                        kit::readInt(game, 5, {"number", "max"}, kit::anyCount)},
            .look = kit::GroupLook::read(options["group"]),
            .childSize = kit::readSize(options, {"group", "child_size"}),
            .numberSize = kit::readSize(options, {"object", "size"}),
            .cardSize = kit::readSize(options, {"drager", "size"}),
            .twoKinds = kit::readFlag(options, false, {"drager", "is_two_drager"})};
}

void Vesk_CompareObjectVsGroup::initQuiz(kq::db::RunActivity activity) {
    Math_Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    _asksForSign = options.asksForSign;
    const kit::Range range = options.numbers;
    const int number = drawNumber(range);
    // When filling, `count` stays equal to `number`. For signs, a roll of 0 keeps them equal, and
    // other rolls draw the count separately.
    const int count = _asksForSign && randomInt(0, 2) > 0 ? drawNumber(range) : number;

    const ImageRef picture = _data->getImage();
    const kit::GroupLook& look = options.look;
    math::requireSetup(count <= look.capacity(range.maximum), "its group is too small");
    const Size childSize = options.childSize;
    _group = look.create(0, createPictures(_asksForSign ? count : 0, picture, childSize), childSize, range.maximum);
    // Both setups need `_group` or the numbers ready, and setUpFilling passes `_group` on, so the
    // group is created first.
    _leftSide = {withLargeText(createNumberLabel(number, options.numberSize)),
                 _asksForSign ? setUpSigns(options, number, count) : setUpFilling(options, picture, number)};
    askAbout(number, {picture});
    if (_asksForSign) requireOneQuestion();
}

Node* Vesk_CompareObjectVsGroup::setUpFilling(const Options& options, const ImageRef& picture, int number) {
    const Size size = options.cardSize;
    _filler.addGroup(_group, number);
    _filler.addSupply(picture, size);
    if (options.twoKinds) _filler.addSupply(_data->getImage(), size);
    return withLargeText(kit::createText(*this, getOperator("="), options.numberSize));
}

Node* Vesk_CompareObjectVsGroup::setUpSigns(const Options& options, int number, int count) {
    const Size size = options.cardSize;
    for (const char* sign : {"=", ">", "<"})
        _signs.addCard(
            withLargeText(createObject(0, TouchPermission::drag, getOperator(sign), objectBG(), size, false)));
    _signs.shuffleCards();
    _signs.rules.key = Key::name;
    _signs.rules.cardsLeave = {};
    // The sign reads from the number to the group: number 3 with count 5 wants "<".
    const ImageRef right = getOperator(number == count ? "=" : number > count ? ">" : "<");
    return _signs.addSlot(size, math::comparison::valueOf(*right));
}

void Vesk_CompareObjectVsGroup::onStart() {
    if (_asksForSign) {
        _signs.showInBar(compareBarRatio);
    } else {
        _filler.show();
    }
    quizBegan();

    // The 100 is room for gaps: a number 80 wide and a sign 60 wide make 240, which leaves the
    // group 760 of a width of 1000.
    const float besideGroup = 100 + _leftSide[0]->getWidth() + _leftSide[1]->getWidth();
    kit::narrow(_group, getWidth() - besideGroup);
    const Nodes row{_leftSide[0], _leftSide[1], _group};
    const Rect area = kit::belowQuestion(compareBarRatio);
    kit::layOut({_group}, area);
    // The group's width is read again here, after narrowing, so the row's box matches its final
    // size.
    kit::layOut(row, Rect::around(area.center(), {besideGroup + _group->getWidth(), getHeight()}));
    addAll(row, 1);
    kit::showInTurn(row, 0, ShowType::bottom);
}

void Vesk_CompareObjectVsGroup::onComplete() {
    // Without a filler's goal, the group is the quiz's to take away.
    if (_asksForSign) _group->setDisable(0, ShowType::left);
    Quiz::onComplete();
}
