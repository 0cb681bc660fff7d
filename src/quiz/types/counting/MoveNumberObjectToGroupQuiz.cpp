/*
 * Builds and runs a quiz in which objects from a supply are dragged into groups, each of which has
 * its own target count. initQuiz reads the options, draws the targets, then the pictures, hands
 * supply and rules to _filler, and only then makes the groups and the question. _targets,
 * _pictures, _names and the group ids share one index, so entry i of each belongs to the same
 * group. onStart later shuffles only _groups, which changes where the groups stand and not what
 * belongs to them.
 */
#include "quiz/types/counting/MoveNumberObjectToGroupQuiz.h"

#include "engine/Engine.h"
#include "quiz/content/model/ResHelper.h"

using namespace engine;

namespace {

constexpr int mostKinds = 4;
/// The size of the objects in a group when ten or more are wanted.
constexpr Size crowdedSize{80, 80};

/// The key of a picture's name that goes with the count.
std::string nounKey(int count) {
    // Zero takes the plural key too: counts 0 and 2 both give "name_n".
    return count == 1 ? "name_1" : "name_n";
}

}  // namespace

MoveNumberObjectToGroupQuiz::Options MoveNumberObjectToGroupQuiz::Options::read(const Json& options) {
    const Json game = options["game"];
    const Json name = options["group"]["name"];
    // Read ahead of the rest because three options depend on it: without copying there is a single
    // kind of object, and both picture keys stay "none".
    const bool copying = kit::readFlag(game, false, "copy");
    const bool byDoneButton = kit::readFlag(game, false, "done");
    return {.copying = copying,
            .byDoneButton = byDoneButton,
            // "drag_type" is true when all the groups are filled in one question.
            .groupByGroup = !kit::readFlag(game, true, "drag_type"),
            .total = kit::readRange(game, {3, 3}, "number_total", kit::oneOrMore),
            .groups = kit::readInt(game, 1, "group", kit::oneOrMore),
            // An empty group can only be judged by the done button.
            .wanted = kit::readRange(game, {1, 2}, "number_drag", byDoneButton ? kit::anyCount : kit::oneOrMore),
            .severalKinds = copying && kit::readFlag(options, false, {"object", "kind"}),
            .same = copying ? kit::readText(options, "none", {"icon", "same"}) : "none",
            .different = copying ? kit::readText(options, "id", {"icon", "different"}) : "none",
            .firstPictureFirst = kit::readFlag(game, false, "use_first"),
            .objectSize = kit::readSize(options, {"object", "size"}),
            .alike = kit::readFlag(game, false, "check_move"),
            // Any other word names no group.
            .names = kit::readFlag(name, false, "enable")
                         ? kit::readModeOr(options, Names::number, {"group", "name", "name_type"},
                                           {{"number", Names::number},
                                            {"icon", Names::picture},
                                            {"people_name", Names::person},
                                            {"number_icon", Names::numberAndPicture},
                                            {"color", Names::color},
                                            {"exactly", Names::exactly}},
                                           Names::none)
                         : Names::none,
            .exactNames = name.getStrings("value"),
            .look = kit::GroupLook::read(options["group"])};
}

void MoveNumberObjectToGroupQuiz::initQuiz(kq::db::RunActivity activity) {
    Math_Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    // Must come before the rules below, which take the button's state from isUseDone().
    useDone(options.byDoneButton);
    _filler.rules = {.endless = options.copying,
                     .byDoneButton = isUseDone(),
                     .numbered = true,
                     .fullIsWrong = true,
                     .groupByGroup = options.groupByGroup};
    const int total = drawNumber(options.total);
    _targets = drawTargets(options, total);
    // Counting that far again would be too hard a penalty.
    _filler.rules.startsAgain = options.groups > 1 || _targets.front() <= 10;

    math::requireSetup(!options.severalKinds || options.groups <= mostKinds,
                       "it has more groups than kinds of objects");
    // Several kinds means up to two more than there are groups, as wrong objects to choose from:
    // one group gets 3 kinds, three groups get 4, the cap. The check above keeps a picture for
    // each group.
    _pictures = drawPictures(options, options.severalKinds ? std::min(options.groups + 2, mostKinds) : 1);
    // When copying, one endless object per kind is enough; otherwise the supply holds as many
    // objects as the total, all with the same picture.
    for (const ImageRef& picture : options.copying ? _pictures : Images(total, _pictures.front()))
        _filler.addSupply(picture, options.objectSize);
    // Repeats the one picture so that _pictures can be indexed by group. It has to follow the
    // supply loop, which would otherwise add one copied object per group.
    if (!options.severalKinds) _pictures = Images(options.groups, _pictures.front());

    // The flag is captured by value, since the options are gone when initQuiz returns while the
    // rule lives on in _filler.
    _filler.rules.accepts = [alike = options.alike](const Math_Group* group, const Math_Object* object) {
        return group->isMatchWithGroup(object) && (!alike || group->isMatchGroupWithOther());
    };
    createGroups(options, std::ranges::max(_targets) >= 10 ? crowdedSize : options.objectSize);
    ask();
}

// Draws one target per group. Copied objects never run out, so those targets stand as drawn;
// otherwise they are cut until their sum is within the total.
kit::Numbers MoveNumberObjectToGroupQuiz::drawTargets(const Options& options, int total) {
    const kit::Range range = options.wanted;
    _data->setRangeOfData2nd(range.minimum, range.maximum);
    kit::Numbers targets = _data->getNumbers2nd(options.groups);
    if (options.copying) return targets;

    // What is left once every group has its minimum. A total of 10 with three groups of at least 2
    // leaves 4 to share out.
    int spare = total - options.groups * range.minimum;
    math::requireSetup(spare >= 0, "its objects are too few to fill its groups");
    for (int& target : targets) {
        // A target that takes more than is left is drawn again within what is left. With 4 spare
        // and a minimum of 2, targets 5, 4, 3 go like this: 5 uses 3 and leaves 1; 4 would need 2,
        // so it becomes 2 or 3; if 3, nothing is left and the last becomes 2.
        if (target - range.minimum > spare) target = range.minimum + randomInt(0, spare);
        spare -= target - range.minimum;
    }
    // The cuts fall on the later targets, so without a shuffle the first groups would tend to be
    // the fullest.
    shuffleList(targets);
    return targets;
}

math::Images MoveNumberObjectToGroupQuiz::drawPictures(const Options& options, int kinds) {
    const std::string& same = options.same;
    if (!options.firstPictureFirst) return _data->getImages(kinds, same);

    // The first picture of the list is pinned at index 0, so it goes to group 0; the other kinds
    // are appended after it.
    const Images list = getImageList();
    math::requireSetup(!list.empty(), "it has no first picture");
    const std::string& different = options.different;
    _data->setStaticValueKey(different);
    _data->setStaticValue(kqdata::valueOf(*list.front(), different));
    Images pictures = _data->getImagesStaticValue(1);
    if (kinds > 1)
        std::ranges::copy(_data->getImagesFilter(kit::Numbers(kinds - 1, 1), same, different),
                          std::back_inserter(pictures));
    return pictures;
}

// Numbers, pictures and merged names follow the order of the groups, so they return unshuffled.
// Colors and listed names have no tie to a target and are shuffled.
math::Images MoveNumberObjectToGroupQuiz::drawNames(const Options& options) const {
    const Names type = options.names;
    const Images numbers = kit::numberItems(_targets);
    if (type == Names::number) return numbers;
    if (type == Names::picture) return _pictures;
    if (type == Names::person) return getPeopleNames(static_cast<int>(_targets.size()));

    Images names;
    if (type == Names::numberAndPicture) {
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            names.push_back(math::resource::ResHelper::mergeImages(
                {{numbers[i], "name_1"}, {_pictures[i], nounKey(_targets[i])}}, " ", 1));
        }
        return names;
    }
    if (type == Names::color) names = getColors(true);
    if (type == Names::exactly) {
        for (const std::string& text : options.exactNames) names.push_back(getTextByTextGroup(text));
        math::requireSetup(!names.empty(), "it lists no names for its groups");
    }
    shuffleList(names);
    return names;
}

void MoveNumberObjectToGroupQuiz::createGroups(const Options& options, Size objectSize) {
    if (options.names != Names::none) _names = drawNames(options);
    // No names at all is allowed, and the groups then stay unnamed. Surplus names are ignored.
    math::requireSetup(_names.empty() || _names.size() >= _targets.size(), "it has more groups than names");

    const bool pictured =
        options.names == Names::person || options.names == Names::picture || options.names == Names::numberAndPicture;
    math::requireSetup(std::ranges::max(_targets) <= options.capacity(), "its groups are too small");
    for (int id = 0; id < std::ssize(_targets); ++id) {
        // Every group is created for the largest wanted count, not for its own target.
        Math_Group* group =
            _filler.addGroup(options.look.create(id, {}, objectSize, options.wanted.maximum), _targets[id]);
        group->setComparisonValue(math::comparison::valueOf(*_pictures[id]));
        _groups.push_back(group);
        if (_names.empty()) continue;
        // These names are passed on as whole items; the others give only their text and a color.
        if (pictured) {
            group->setGroupName(_names[id]);
        } else {
            group->setGroupName(_names[id]->getText("name_1"), math::colorOf(_names[id]));
        }
    }
}

void MoveNumberObjectToGroupQuiz::ask() {
    parseQuestion(_filler.rules.groupByGroup, static_cast<int>(_groups.size()));
    // Without the done button, filling all the groups together counts as a single question.
    if (!_filler.rules.groupByGroup && !isUseDone()) requireOneQuestion();
    std::vector<math::resource::Text> nouns;
    // Each noun agrees with its own group's target, so targets 1 and 3 give a "name_1" and a
    // "name_n".
    for (std::size_t i = 0; i < _targets.size(); ++i) nouns.push_back(_pictures[i]->getTextValue(nounKey(_targets[i])));
    const Images numbers = kit::numberItems(_targets);
    _question->setOptionalTexts(_pictures);
    _question->setOptionalTexts("name_n", nouns);
    _question->setOptionalTexts("number", kit::textsOf(numbers, "name_1"));
    _question->setOptionalTexts("number_text", kit::textsOf(numbers, "name_n"));
    _question->setOptionalTexts("group_name", kit::textsOf(_names, "name_1"));
}

void MoveNumberObjectToGroupQuiz::onStart() {
    _filler.shuffleSupply();
    const std::size_t supply = _filler.supply().size();
    Rect area;
    // The layout depends on the supply: one object stands alone, two to four go into the bar on
    // the right, and five or more into the other bar, which is lower for exactly five. Each case
    // sets the area left for the groups.
    if (supply == 1) {
        _filler.show();
        // The groups stand above the object, from 0.3 of the height.
        area = kit::belowQuestion(0.3f);
    } else if (supply < 5) {
        // The objects in the bar stand clear of its foot, and higher above the done button.
        area = _filler.showInRightBar(isUseDone() ? 170.f : 30.f);
    } else {
        // The groups stand a little above the bar's share of the height, where its wavy edge would hide their feet.
        area = _filler.showInBar(supply == 5 ? 0.3f : 0.4f);
    }
    quizBegan();
    shuffleList(_groups);
    // Has to precede the layout, which places the groups at their final width.
    for (Math_Group* group : _groups) kit::narrow(group, area.size.width - 70);
    kit::layOut(_groups, area);
    addAll(_groups, 1);
    kit::showInTurn(_groups, 0, ShowType::left, 0);
}

void MoveNumberObjectToGroupQuiz::onExplanation(bool correct) {
    Quiz::onExplanation(correct);
    // After a wrong answer the question is spoken again; a right one needs nothing beyond the base
    // class.
    if (correct) return;
    onMovebackAudio();
    speakQuestion();
}
