/*
 * Sets up a round in which things are dragged from a first group into a second, and stages its one
 * or two questions. initQuiz turns the options into counts, pictures, groups and question text, in
 * that order, since later steps read fields that earlier ones set. onStart lays the groups out
 * and, where the answer waits for it, adds the done button; otherwise a drop itself is judged,
 * through the rules that createGroups hands to _moves. Only a take-away reaches the second
 * question, for which onStartQuestion raises the groups and shows the number buttons built in
 * initQuiz.
 */
#include "quiz/types/comparing/between/DragBetweenTwoGroupsQuiz.h"

#include "engine/Engine.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/kit/Comparing.h"
#include "quiz/kit/WordProblems.h"

using namespace engine;

namespace {

/// After a take-away, the groups rise to make room for the number buttons, which take the foot of the screen.
constexpr float rise = 0.125f;
// The share of the screen's height kept for the number buttons. onStart sizes the groups by it,
// and onStartQuestion both stops them above it and fills it with the buttons, so the three must
// use one value.
constexpr float answersShare = 0.3f;
constexpr int dimmed = 150;
constexpr Color dimColor{150, 150, 150};

}  // namespace

DragBetweenTwoGroupsQuiz::Options DragBetweenTwoGroupsQuiz::Options::read(const Json& options) {
    const Json game = options["game"];
    Options read;
    // Any other word asks for more in the second group.
    read.request = kit::readModeOr(options, Request::quantity, {"game", "request"},
                                   {{"quantity", Request::quantity},
                                    {"subtraction", Request::subtraction},
                                    {"compare", Request::compare},
                                    {"more", Request::more}},
                                   Request::more);
    // The same test as counted(), which cannot serve here because _options is not filled until
    // read returns.
    const bool counted = read.request == Request::quantity || read.request == Request::subtraction;
    read.differentPictures = counted && kit::readFlag(options, false, {"game", "is_diff_image"});
    // A take-away is judged as the things are moved; two kinds only when the child says so.
    read.byDoneButton = read.request == Request::compare ||
                        (read.request != Request::subtraction && kit::readFlag(options, true, {"game", "done"}));
    read.quantity = kit::readRange(options, {3, 3}, {"game", "quantity"}, kit::anyCount);
    read.full = kit::readFlag(options, false, {"game", "quantity", "full"});
    read.total = kit::readRange(options, {3, 3}, {"game", "total"}, kit::oneOrMore);
    // The same range as the total, but with its own default: without a setting, the total draws 3
    // and this draws 0.
    if (read.request == Request::more)
        read.moreTotal = kit::readRange(options, {0, 0}, {"game", "total"}, kit::anyCount);
    read.names = kit::readModeOr(
        options, kit::GroupName::none, {"group", "name"},
        {{"color", kit::GroupName::color}, {"people_name", kit::GroupName::person}, {"none", kit::GroupName::none}},
        kit::GroupName::none);
    read.look = kit::GroupLook::read(options["group"], "custom");
    // Only a comparison sorts by a key; the other requests keep the default and never look at it.
    if (read.request == Request::compare) read.key = kit::readKey(options, "id", {"icon", "different"});
    read.sets = kit::SetKeys::read(options);
    return read;
}

void DragBetweenTwoGroupsQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions());
    // Decides how the first question ends: with the button, drop leaves the judging to it;
    // without, drop checks isRight() after each move.
    useDone(_options.byDoneButton);
    _quantity = drawSecondNumber(_options.quantity);
    _total = drawNumber(_options.total);
    if (counted()) {
        // Checked before the draw below, whose lower bound would otherwise pass its upper one. The
        // total is drawn anew from the quantity up: with a quantity of 2 and a maximum of 6 there
        // are 2 to 6 things, whatever the range's minimum.
        math::requireSetup(_quantity <= _options.total.maximum, "it asks for more things than it has");
        _total = randomInt(_quantity, _options.total.maximum);
    }
    // Has to follow the final total, so that the second group must take every thing. A comparison
    // with this flag fails the check below, as nothing would remain for the first kind.
    if (_options.full) _quantity = _total;
    switch (_options.request) {
        case Request::compare:
            math::requireSetup(_quantity >= 1 && _quantity < _total, "its two kinds need a thing each");
            // The things of each kind, adding up to the total: 5 things with a quantity of 2 give
            // 3 and 2.
            _counts = {_total - _quantity, _quantity};
            break;
        case Request::more:
            // The larger of two draws becomes the number of things, since only the front count is
            // used to make pictures: draws of 3 and 7 give seven things.
            _counts = {_total, _options.moreTotal.draw()};
            std::ranges::sort(_counts, std::greater());
            break;
        default: _counts = {_total}; break;
    }
    // The second group holds more than the first only once it holds one thing at least.
    math::requireSetup(_options.request != Request::more || _counts.front() >= 1, "it has nothing to move");
    const Images pictures = drawPictures();
    _names = kit::drawGroupNames(_options.names, 2, {});
    createGroups(pictures);

    if (_options.request == Request::subtraction) {
        const int left = _total - _quantity;
        // With 3 things and 1 to move, 2 are left, and the wrong numbers come from 1 to 4. The
        // floor of 4 keeps four numbers in the range when the total is smaller.
        _row.buildNumbers(kit::withWrongAnswers({left}, kit::numbersIn({1, std::max(_total, 4)}), 4));
        flow.movesOnQuietly = kit::questionsBefore(1);
    }
    ask();
    if (_options.request != Request::subtraction) return requireOneQuestion();
    math::requireSetup(_question->getNumberQuestions() == 2, "a take-away asks to move, and then how many are left");
}

// Returns one picture for each thing, and also sets _groupPictures, from which ask() takes the
// names; so it has to run before ask().
math::Images DragBetweenTwoGroupsQuiz::drawPictures() {
    if (_options.request == Request::compare) {
        const Images pictures = _options.sets.draw(*_data, _counts);
        // The pictures come kind by kind, so with counts of 3 and 2 the second kind begins at
        // index 3.
        _groupPictures = {pictures.front(), pictures[_counts.front()]};
        return pictures;
    }
    Images pictures;
    if (_options.differentPictures) {
        // Different pictures of one named thing, over again when there are more things than pictures.
        const Images named = _data->getImages(0, "name_1");
        // Five things with three pictures take the pictures 0, 1, 2, 0 and 1.
        for (int i = 0; i < _counts.front(); ++i) pictures.push_back(named[i % named.size()]);
    } else {
        pictures.assign(_counts.front(), _data->getImage());
    }
    _groupPictures = {pictures.front(), pictures.front()};
    return pictures;
}

void DragBetweenTwoGroupsQuiz::createGroups(const Images& pictures) {
    constexpr Size objectSize{75, 75};
    for (int i = 0; i < std::ssize(pictures); ++i) {
        Math_Object* object = createObject(i, TouchPermission::drag, pictures[i], nullptr, objectSize);
        object->useBMFont(fontIndex());
        // The number that a thing shows in the second group is 0.4 of its height, here 30. drop
        // sets the same share again from the size at rest, so the two factors belong together.
        object->setValueTextSize(0.4f * objectSize.height);
        _moves.take(object);
        _objects.push_back(object);
    }
    // Each group has room for all the things, as the second may have to take every one, and a
    // comparison may be sorted either way round.
    const int capacity = static_cast<int>(_objects.size());
    _first = _options.look.create(0, _objects, objectSize, capacity);
    _second = _options.look.create(1, {}, objectSize, capacity);
    // The order matters: names are given by index, and _moves and _boxes work on this same list.
    _groups = {_first, _second};
    _moves.rules = {.onLift = [this](Math_Object* object) { lift(object); },
                    .onDrop = [this](Math_Object* object, Math_Group* from, Math_Group* to,
                                     Vec2 point) { drop(object, from, to, point); },
                    .nextMove = [this] { return nextMove(); }};
    for (int g = 0; g < std::ssize(_names); ++g) kit::nameGroup(_groups[g], _options.names, _names[g]);
}

void DragBetweenTwoGroupsQuiz::ask() {
    using Texts = std::vector<math::resource::Text>;
    Images numbers{math::number::getNumber(_quantity)};
    if (_options.request == Request::subtraction) numbers.push_back(math::number::getNumber(2));
    // A thing is named in the form for its number; how many are left is asked, so its things are named in the form
    // for a number not yet known, whatever number was moved.
    const auto namesFor = [&](bool asked) {
        Texts names;
        // The second entry is there only for a take-away; the index is held to 1 because
        // _groupPictures has two entries.
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const int count = asked ? _total - _quantity : numbers[i]->getComparisonValue("number");
            names.push_back(_groupPictures[std::min<std::size_t>(i, 1)]->getTextValue(kit::nameKeyFor(count, asked)));
        }
        return names;
    };
    parseQuestion();
    kit::fillOpenParts(*_question, _groupPictures,
                       {{"number_text", kit::textsOf(numbers, "name_n")},
                        {"group_name", kit::textsOf(_names, "name_1")},
                        {"name_n", namesFor(false)},
                        {"number", kit::textsOf(numbers, "name_1")}});
    if (_options.request == Request::subtraction) _question->setOptionalTexts(1, "name_n", namesFor(true));
}

void DragBetweenTwoGroupsQuiz::onStart() {
    quizBegan();
    const Size screen = visibleSize();
    // A done button stands at 0.15 of the height, so the groups then end higher, at 0.25, to stay
    // clear of it.
    const float bottom = _options.request == Request::subtraction ? 0.1f : isUseDone() ? 0.25f : 0.15f;
    const Rect area = kit::belowQuestion(bottom, 20);
    // Half the width less 40 each: in an area 1000 wide, both groups get at most 460, which leaves
    // 80 for the space around them.
    for (Math_Group* group : _groups) kit::narrow(group, area.size.width / 2 - 40);
    if (_options.request == Request::subtraction) {
        // Risen over the number buttons, each group still stands whole below the question.
        const float risenRoom = kit::belowQuestion(answersShare, 20).size.height;
        for (Math_Group* group : _groups) {
            const Size object = group->getObjectSize();
            kit::fitInto(group, {area.size.width / 2 - 40, risenRoom}, std::max(object.width, object.height));
        }
    }
    _boxes.showInLine(area, {.type = kit::ObjectShowType::left, .gap = kit::stagger}, 1);
    // Read after the groups are fitted and laid out, so that any change of size is already in it.
    // lift reads it again for each drag.
    _restSize = _objects.front()->getContentSize();
    if (!isUseDone()) return;
    // isRight() is called when the button is pressed, not now, so it judges the groups as they
    // stand then.
    kit::makeDoneButton(*this, screen.at(0.5f, 0.15f),
                        [this](Math_Answer* pressed) { kit::answerDone(*this, pressed, isRight(), _objects); });
    _done.showWhereTheyAre({.type = kit::ObjectShowType::fade});
}

void DragBetweenTwoGroupsQuiz::onStartQuestion() {
    Quiz::onStartQuestion();
    if (questionIndex() != 1) return;
    // How many are left: the groups rise over the buttons, only as far as keeps them below the question bar, and the
    // one taken away fades.
    const float height = visibleSize().height;
    for (Math_Group* group : _groups) {
        // The answer is the number left in the first group, so nothing may move any more.
        for (Math_Object* object : group->getListActive()) object->setTouch(TouchPermission::none);
        const Rect box = group->getWorldBox();
        const float half = box.size.height / 2;
        // On a screen 800 high, a box 200 high with its middle at 300 aims for 400. It may not go
        // below 340, which is 240 for the buttons and half its own height, nor so high that its
        // top passes the question's foot.
        const float middle =
            keptWithin(box.center().y + rise * height, answersShare * height + half, kit::questionFoot() - half);
        // Runs as a relative move, because the middle is that of the box and need not be the
        // group's own position.
        group->run(moveBy(0.5f, {0, middle - box.center().y}));
    }
    // Cascading passes the opacity and the colour on to the things inside, so they dim together
    // with their group.
    _second->setCascadeOpacity(true);
    _second->setCascadeColor(true);
    _second->setOpacity(dimmed);
    _second->setColor(dimColor);
    _row.show(kit::band(0, answersShare, 20));
}
