/*
 * Shows uncoloured pictures and has the child paint those that fit the task, with a colour from
 * the pad or with one that is set for each question. initQuiz draws how many objects of how many
 * kinds there are, finds their pictures and colours, and gives the objects the numbers, sizes or
 * places by which they are compared. On a touch, onTouchedObject checks the colour and then
 * isWanted, paints the object, and solves the question once enough are painted. nextPaint uses the
 * same isWanted to tell the pad what to paint next, so the help and the judging agree.
 */
#include "quiz/types/counting/Vesk_ColorObject.h"

#include <limits>

#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/kit/ColorNames.h"

using namespace engine;

namespace {

/// Beyond so many levels, pictures are all drawn at one size.
constexpr int sizeLevels = 5;

/// How far the numbers shown under the pictures reach below the pictures' feet, and the lowest that one reaches.
struct NumbersBelow {
    float reach = 0;
    // With no number shown this stays at the largest float, so the test in onStart fails and the
    // pictures are not moved.
    float lowest = std::numeric_limits<float>::max();
};

NumbersBelow numbersBelow(const std::vector<Math_Object*>& objects) {
    NumbersBelow below;
    for (const Math_Object* object : objects) {
        const engine::Label* label = object->getLabelValue();
        if (!label->isVisible() || label->getText().empty()) continue;
        // Measured from the object's own foot, so it is negative for a label that hangs below. A
        // foot of -30 under an object that starts at 100 gives a reach of 30 and a lowest point of
        // 70.
        const float foot = label->getBoundingBox().minY();
        below.reach = std::max(below.reach, -foot);
        below.lowest = std::min(below.lowest, object->getBoundingBox().minY() + foot);
    }
    return below;
}

}  // namespace

void Vesk_ColorObject::initQuiz(kq::db::RunActivity activity) {
    Math_Quiz::initQuiz(std::move(activity));
    const Json json = readOptions();
    const Options options = Options::read(json["game"], json);
    _withPad = options.withPad;
    // Drawn whether or not it is wanted, as the first draw.
    const Task bigOrSmall = randomBool() ? Task::big : Task::small;
    // From here on the task is either big or small, never the undecided one, which isWanted has no
    // case for.
    _task = options.task == Task::bigOrSmall ? bigOrSmall : options.task;
    _key = options.key;

    // The order of these calls matters: the number of counts sets the number of kinds, the colours
    // come from the kinds' pictures, the objects need both counts and kinds, and the values are
    // given to finished objects.
    const kit::Numbers counts = drawCounts(options);
    drawKinds(static_cast<int>(counts.size()), options.same);
    chooseColors(options, options.extraPens.draw());
    createObjects(counts, options.objectSize);
    if (_task == Task::ordinal) {
        giveOrdinals();
    } else if (_task != Task::quantity) {
        giveValues(options.values);
    }
    _pad.next = [this] { return nextPaint(); };
    ask();
}

Vesk_ColorObject::Options Vesk_ColorObject::Options::read(const Json& game, const Json& options) {
    // Any other task makes every object right; any other key compares ids.
    const Task task = kit::readModeOr(game, Task::small, "type_compare",
                                      {{"Big", Task::big},
                                       {"Small", Task::small},
                                       {"BigOrSmall", Task::bigOrSmall},
                                       {"Same", Task::same},
                                       {"Different", Task::different},
                                       {"Quantity", Task::quantity},
                                       {"Ordinal", Task::ordinal}},
                                      Task::any);
    // Options that the task has no use for are left at zero or empty without being read, so a bad
    // value in them goes unnoticed.
    const bool quantity = task == Task::quantity;
    const bool withPad = kit::readFlag(game, false, "pick_color");
    return {.withPad = withPad,
            .task = task,
            .key = kit::readModeOr(game, Key::number, "key_compare",
                                   {{"number", Key::number}, {"size", Key::size}, {"id", Key::id}}, Key::id),
            .mostObjects = quantity ? kit::readInt(game, 2, {"number_object", "maximum"}, kit::oneOrMore) : 0,
            .wanted = quantity ? kit::readRange(game, {1, 3}, "number_value", kit::oneOrMore) : kit::Range{},
            .kinds = quantity || task == Task::different ? kit::Range{}
                                                         : kit::readRange(game, {}, "number_kind", kit::oneOrMore),
            .alike = task == Task::same || task == Task::different
                         ? kit::readRange(game, {2, 2}, "number_object", {2, 20})
                         : kit::Range{},
            .same = kit::readText(options, "none", {"icon", "same"}),
            // Each pen is a question's colour. Without the pad the list is not used, and only a typo in it is named.
            .colors = withPad ? kit::readAskedColors(game, "colors") : kit::readPenColors(game, "colors"),
            .extraPens = kit::readRange(game, {}, "color", kit::anyCount),
            .objectSize = kit::readSize(game, "object_size"),
            .values = quantity || task == Task::ordinal ? kit::Range{} : kit::readRange(game, {1, 3}, "number_value")};
}

// Returns one count for each kind, in the order of `_kinds`, and on the way sets how many must be
// painted where the task asks for several.
kit::Numbers Vesk_ColorObject::drawCounts(const Options& options) {
    if (_task == Task::quantity) {
        const int count = options.mostObjects;
        // No more can be wanted than there are objects: 3 wanted of 2 becomes 2.
        _needed = std::min(drawSecondNumber(options.wanted), count);
        _numbers = {_needed};
        return {count};
    }
    const auto drawAlike = [&] { return drawNumber(options.alike); };
    // The first kind is the single odd one; the second has at least two objects, so it can't be
    // taken for the odd one.
    if (_task == Task::different) return {1, drawAlike()};
    kit::Numbers counts(options.kinds.draw(), 1);
    // Only the first kind comes several times, and all of it must be painted. Three kinds with 2
    // alike give 2, 1, 1: four objects, of which two are wanted.
    if (_task == Task::same) counts.front() = _needed = drawAlike();
    return counts;
}

// Fills `_kinds` with an uncoloured picture and its coloured versions for each count. When numbers
// tell the objects apart, one kind of picture is enough and is used for all of them.
void Vesk_ColorObject::drawKinds(int count, const std::string& sameKey) {
    // No group comes twice between two refills, so twice the count of draws finds them all.
    const int wanted = _key == Key::number ? 1 : count;
    for (int draw = 0; draw < 2 * wanted && std::ssize(_kinds) < wanted; ++draw) {
        Images group = _data->getImages(0, sameKey, kqdata::White::With);
        const auto isTaken = [&](const Kind& kind) {
            return kqdata::valueOf(*kind.white, sameKey) == kqdata::valueOf(*group.back(), sameKey);
        };
        if (std::ranges::any_of(_kinds, isTaken)) continue;
        // The uncoloured picture is the last of its group and has to be taken out before the white
        // ones are erased.
        const ImageRef white = group.back();
        std::erase_if(group, math::isWhite);
        shuffleList(group);
        _kinds.push_back({white, group});
    }
    math::requireSetup(std::ssize(_kinds) == wanted, "it has too few kinds of pictures");
    // Repeats the single kind for every count when numbers are compared, so that a count's index
    // is valid here too. Otherwise the size is already right and nothing changes.
    _kinds.resize(count, Kind(_kinds.back()));
}

void Vesk_ColorObject::chooseColors(const Options& options, int extraPens) {
    if (_withPad) {
        _colors = options.colors;
        shuffleList(_colors);
        // One pen for each kind and the extra ones on top, as far as the list goes: 3 kinds and 2
        // extra keep 5 of 8 colours.
        _colors.resize(std::min(_colors.size(), _kinds.size() + extraPens));
    } else {
        // Takes from each kind the first colour that no earlier kind has given; the pictures were
        // shuffled, so it varies. A kind with no new colour adds none, and there may be fewer
        // colours than kinds.
        for (const Kind& kind : _kinds) {
            const auto fresh = std::ranges::find_if(kind.colored, [this](const ImageRef& picture) {
                return std::ranges::count(_colors, math::colorOf(picture)) == 0;
            });
            if (fresh != kind.colored.end()) _colors.push_back(math::colorOf(*fresh));
            // All kinds are the same picture here, so the first one gives the only colour.
            if (_key == Key::number) break;
        }
    }
    // Names without a known colour are dropped before the check, so the list that is left is never
    // empty and ask can take remainders by its size.
    std::erase_if(_colors, [](const std::string& name) { return !getColor(name); });
    math::requireSetup(!_colors.empty(), "it has no colour to ask for");
}

/// An object's kind is its index in `_kinds`.
void Vesk_ColorObject::createObjects(const kit::Numbers& counts, Size size) {
    for (int kind = 0; kind < std::ssize(counts); ++kind) {
        for (Math_Object* object : createPictures(counts[kind], _kinds[kind].white, size, TouchPermission::tap)) {
            object->addToGroup(static_cast<int>(_objects.size()), nullptr, kind);
            object->setValueTextSize(0.3f * size.height);
            object->setValueTextPosition("bottom");
            object->setTouchCallback([this](Math_Object* tapped) { onTouchedObject(tapped); });
            _objects.push_back(object);
        }
    }
}

/// The objects of one kind share their number or their size, and no other has it.
void Vesk_ColorObject::giveValues(kit::Range numbers) {
    const int kinds = static_cast<int>(_kinds.size());
    if (_key == Key::size) {
        // With the key `id` neither branch applies, and the objects keep what they have.
        math::requireSetup(kinds <= sizeLevels, "it has more sizes than can be told apart");
        const kit::Numbers levels = randomArrayIndexes(kinds, kinds);
        // Neighbouring levels are hard to tell apart, so two sizes leave one out.
        for (Math_Object* object : _objects)
            object->setComparisonValue(levels[object->getKind()] * (kinds == 2 ? 2 : 1));
    } else if (_key == Key::number) {
        // Equal numbers do no harm to big and small, where each of two greatest is right. For same
        // and different they would make extra matches, so the range must hold a number for each
        // kind: 1 to 3 serves three kinds at most.
        const bool mayTie = _task != Task::same && _task != Task::different;
        math::requireSetup(mayTie || numbers.maximum - numbers.minimum + 1 >= kinds, "it has too few numbers");
        _data->setRangeOfData2nd(numbers.minimum, numbers.maximum);
        const kit::Numbers values = _data->getNumbers2nd(kinds);
        for (Math_Object* object : _objects) {
            _numbers.push_back(values[object->getKind()]);
            object->setComparisonValue("number", _numbers.back());
            object->setValueText(_numbers.back());
            object->useBMFont(_fontIndex);
            object->setValueTextSize(0.4f * object->getHeight());
            object->showValueTextWithAnimation(false);
        }
    }
}

void Vesk_ColorObject::giveOrdinals() {
    for (Math_Object* object : _objects) object->setComparisonValue("number", object->getID() + 1);
    // The first place is labelled, so it is asked for last.
    _ordinals = getOrdinals(2, static_cast<int>(_objects.size()));
    shuffleList(_ordinals);
    // Added after the shuffle, which would otherwise move it from the end.
    _ordinals.push_back(math::ordinal::getOrdinal(1));
    _objects.front()->setValueText(_ordinals.back()->getText("name_n"));
    _objects.front()->showValueTextWithAnimation(false);
}

void Vesk_ColorObject::ask() {
    Images whites;
    for (const Kind& kind : _kinds) whites.push_back(kind.white);
    askAbout(whites);
    const int questions = _question->getNumberQuestions();
    // The other tasks have one answer that does not change as objects are painted, so a second
    // question would ask for the same again.
    if (_task != Task::ordinal && _task != Task::any) requireOneQuestion();
    // Each question uses up at least one object. For ordinals this also keeps the question's index
    // within the list of places.
    math::requireSetup(questions <= std::ssize(_objects), "it has more questions than objects");

    Images colors;
    // The colours go round when there are more questions than colours: two colours over three
    // questions give first, second, first.
    for (int i = 0; i < std::max<int>(questions, std::ssize(_colors)); ++i)
        colors.push_back(getColor(_colors[i % _colors.size()]));
    _question->setOptionalTexts("color", colors);
    _question->setOptionalTexts("ordinal", kit::textsOf(_ordinals, "name_1"));
    _question->setOptionalTexts("number", kit::textsOf(kit::numberItems(_numbers), "name_1"));
    std::vector<math::resource::Text> nouns = kit::textsOf(whites, "name_n");
    // A noun is put in the singular where its number is 1. Without numbers, as with sizes and
    // places, all of them stay plural.
    for (std::size_t i = 0; i < std::min(nouns.size(), _numbers.size()); ++i) {
        if (_numbers[i] == 1) nouns[i] = whites[i]->getTextValue("name_1");
    }
    _question->setOptionalTexts("name_n", nouns);
    // A question with a choice of words has the one for the small objects first, then the one for the big.
    _question->setKeywordValue(_task == Task::big ? 1 : 0);
}

void Vesk_ColorObject::onStart() {
    // Over the pad, the pictures stand from 0.35 of the height up; without it, from 0.05.
    if (_withPad) _pad.show(_colors);
    Rect area = kit::belowQuestion(_withPad ? 0.35f : 0.05f);
    // For ordinals an object's place in the list is its place in the line, so shuffling would make
    // the numbers wrong.
    if (_task != Task::ordinal) shuffleList(_objects);
    const auto layOut = [this](Rect room) {
        _task == Task::ordinal ? kit::layOutInLine(_objects, room) : kit::layOut(_objects, room);
        for (Math_Object* object : _objects) object->fitObjectSize();
    };
    // The reach of the numbers can only be measured once the pictures are in place, so a second
    // layout may follow.
    layOut(area);
    // The numbers stand under the pictures. Where one would reach below the room, over the pad or off the window,
    // where it is not read whole, the pictures stand higher by as far as the numbers reach below them.
    if (const NumbersBelow below = numbersBelow(_objects); below.lowest < area.minY()) {
        // The bottom rises and the height shrinks by the same amount, so the top stays put. A room
        // from 50 up with a reach of 30 becomes one from 80 up.
        area.origin.y += below.reach;
        area.size.height -= below.reach;
        layOut(area);
    }
    quizBegan();
    _pictures.showWhereTheyAre({}, 1);
}

void Vesk_ColorObject::onStartQuestion() {
    _painted = 0;
    // Without the pad the right colour is already set, so the colour check on a touch passes and
    // only the object is judged.
    if (!_withPad) _pad.setColor(wantedColor());
    enableControlQuiz();
}

bool Vesk_ColorObject::isWanted(const Math_Object* object) const {
    // Counts the objects that compare to this one in the given way: 1 for greater, -1 for smaller,
    // 0 for equal. The object itself is among the equal ones, and so are painted objects. With the
    // numbers 2, 2 and 5, each 2 counts two equals and is a same one, while 5 counts only itself
    // and is the different one.
    const auto countWhere = [&](int order) {
        return std::ranges::count_if(_objects,
                                     [&](const auto* other) { return other->compare(object, _key) == order; });
    };
    switch (_task) {
        case Task::big: return countWhere(1) == 0;
        case Task::small: return countWhere(-1) == 0;
        case Task::same: return countWhere(0) > 1;
        case Task::different: return countWhere(0) == 1;
        case Task::ordinal: return object->isEqual(_ordinals[questionIndex()], Key::number);
        default: return true;
    }
}

void Vesk_ColorObject::onTouchedObject(Math_Object* object) {
    // A wrong colour is answered as a wrong touch, but without the explanation that a wrong object
    // gets.
    if (_pad.color() != wantedColor()) return object->onTouchObject(false);
    const bool right = isWanted(object);
    object->onTouchObject(right);
    if (!right) return onExplanation(false);

    paint(object);
    ++_painted;
    if (_task == Task::quantity) {
        object->setValueText(_painted);
        object->showValueTextWithAnimation();
        say(math::number::getNumberAudio(_painted));
    }
    // The question stays open until enough objects are painted, as when 3 are wanted and this is
    // the second.
    if (_painted < _needed) return disableControlQuiz(0.25f);
    solve(_task == Task::quantity ? 0.5f : 0);
}

void Vesk_ColorObject::paint(Math_Object* object) {
    const Images& twins = _kinds[object->getKind()].colored;
    // Looks for the coloured version of this very picture, by name, as a kind may hold several
    // pictures. If there is none the picture stays as it is, but the object still takes the colour
    // and is locked.
    const auto twin = std::ranges::find_if(twins, [&](const ImageRef& picture) {
        return math::colorOf(picture) == _pad.color() && object->isEqual(picture, Key::name);
    });
    if (twin != twins.end()) object->setImage(*twin);
    object->setComparisonValue("color", _pad.color());
    object->setLocked(true);
    object->setSelected(true);
}

std::optional<kit::ColorPad::Paint> Vesk_ColorObject::nextPaint() const {
    for (Math_Object* object : _objects) {
        // Locked objects are already painted and are passed over, so when several are wanted each
        // call leads to one that is still left.
        if (!object->isLocked() && isWanted(object)) return kit::ColorPad::Paint{wantedColor(), object};
    }
    return std::nullopt;
}
