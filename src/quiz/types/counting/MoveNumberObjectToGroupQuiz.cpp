#include "quiz/types/counting/MoveNumberObjectToGroupQuiz.h"

#include "engine/Engine.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/kit/GroupLook.h"

using namespace engine;

namespace {

constexpr int mostKinds = 4;
/// The size of the objects in a group when ten or more are wanted.
constexpr Size crowdedSize{80, 80};

/// The key of a picture's name that goes with the count.
std::string nounKey(int count) {
    return count == 1 ? "name_1" : "name_n";
}

}  // namespace

void MoveNumberObjectToGroupQuiz::initQuiz(kq::db::RunActivity activity) {
    Math_Quiz::initQuiz(std::move(activity));
    const Json options = readOptions();
    const Json game = options["game"];
    const bool copying = game.getBool(false, "copy");
    _filler.rules = {.endless = copying,
                     .byDoneButton = game.getBool(false, "done"),
                     .numbered = true,
                     .fullIsWrong = true,
                     .groupByGroup = !game.getBool(true, "drag_type")};
    const int total = drawNumber(kit::readRange(game, {3, 3}, "number_total", kit::oneOrMore));
    const int groupCount = kit::readInt(game, 1, "group", kit::oneOrMore);
    _targets = drawTargets(game, groupCount, total);
    // Counting that far again would be too hard a penalty.
    _filler.rules.startsAgain = groupCount > 1 || _targets.front() <= 10;

    const bool severalKinds = copying && options.getBool(false, {"object", "kind"});
    math::requireSetup(!severalKinds || groupCount <= mostKinds, "it has more groups than kinds of objects");
    _pictures = drawPictures(options, severalKinds ? std::min(groupCount + 2, mostKinds) : 1);
    const Size objectSize = kit::readSize(options, {"object", "size"});
    for (const ImageRef& picture : copying ? _pictures : Images(total, _pictures.front()))
        _filler.addSupply(picture, objectSize);
    if (!severalKinds) _pictures = Images(groupCount, _pictures.front());

    _filler.rules.accepts = [alike = game.getBool(false, "check_move")](const Math_Group* group,
                                                                        const Math_Object* object) {
        return group->isMatchWithGroup(object) && (!alike || group->isMatchGroupWithOther());
    };
    createGroups(options, std::ranges::max(_targets) >= 10 ? crowdedSize : objectSize);
    ask();
}

kit::Numbers MoveNumberObjectToGroupQuiz::drawTargets(const Json& game, int groupCount, int total) {
    // An empty group can only be judged by the done button.
    const kit::Range range =
        kit::readRange(game, {1, 2}, "number_drag", _filler.rules.byDoneButton ? kit::anyCount : kit::oneOrMore);
    _data->setRangeOfData2nd(range.minimum, range.maximum);
    kit::Numbers targets = _data->getNumbers2nd(groupCount);
    if (_filler.rules.endless) return targets;

    int spare = total - groupCount * range.minimum;
    math::requireSetup(spare >= 0, "its objects are too few to fill its groups");
    for (int& target : targets) {
        if (target - range.minimum > spare) target = range.minimum + randomInt(0, spare);
        spare -= target - range.minimum;
    }
    shuffleList(targets);
    return targets;
}

math::Images MoveNumberObjectToGroupQuiz::drawPictures(const Json& options, int kinds) {
    const bool copying = _filler.rules.endless;
    const std::string same = copying ? options.getString("none", {"icon", "same"}) : "none";
    if (!options.getBool(false, {"game", "use_first"})) return _data->getImages(kinds, same);

    const Images list = getImageList();
    math::requireSetup(!list.empty(), "it has no first picture");
    const std::string different = copying ? options.getString("id", {"icon", "different"}) : "none";
    _data->setStaticValueKey(different);
    _data->setStaticValue(kqdata::valueOf(*list.front(), different));
    Images pictures = _data->getImagesStaticValue(1);
    if (kinds > 1)
        std::ranges::copy(_data->getImagesFilter(kit::Numbers(kinds - 1, 1), same, different),
                          std::back_inserter(pictures));
    return pictures;
}

math::Images MoveNumberObjectToGroupQuiz::drawNames(const Json& name) const {
    const std::string type = name.getString("number", "name_type");
    const Images numbers = kit::numberItems(_targets);
    if (type == "number") return numbers;
    if (type == "icon") return _pictures;
    if (type == "people_name") return getPeopleNames(static_cast<int>(_targets.size()));

    Images names;
    if (type == "number_icon") {
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            names.push_back(math::resource::ResHelper::mergeImages(
                {{numbers[i], "name_1"}, {_pictures[i], nounKey(_targets[i])}}, " ", 1));
        }
        return names;
    }
    if (type == "color") names = getColors(true);
    if (type == "exactly") {
        for (const std::string& text : name.getStrings("value")) names.push_back(getTextByTextGroup(text));
        math::requireSetup(!names.empty(), "it lists no names for its groups");
    }
    shuffleList(names);
    return names;
}

void MoveNumberObjectToGroupQuiz::createGroups(const Json& options, Size objectSize) {
    const Json name = options["group"]["name"];
    if (name.getBool(false, "enable")) _names = drawNames(name);
    math::requireSetup(_names.empty() || _names.size() >= _targets.size(), "it has more groups than names");

    const std::string nameType = name.getString("", "name_type");
    const bool pictured = nameType == "people_name" || nameType.ends_with("icon");

    const kit::GroupLook look = kit::GroupLook::read(options["group"]);
    const int freeCapacity = options.getString("", {"group", "type"}) == "custom"
                                 ? options.getInt(2, {"game", "number_drag", "maximum"})
                                 : look.columns * look.rows;
    math::requireSetup(std::ranges::max(_targets) <= look.capacity(freeCapacity), "its groups are too small");
    for (int id = 0; id < std::ssize(_targets); ++id) {
        Math_Group* group = _filler.addGroup(look.create(id, {}, objectSize, freeCapacity), _targets[id]);
        group->setComparisionValue(math::comparision::valueOf(*_pictures[id]));
        _groups.push_back(group);
        if (_names.empty()) continue;
        if (pictured) {
            group->setGroupName(_names[id]);
        } else {
            group->setGroupName(_names[id]->getText("name_1"));
        }
    }
}

void MoveNumberObjectToGroupQuiz::ask() {
    parseQuestion(_filler.rules.groupByGroup, static_cast<int>(_groups.size()));
    if (!_filler.rules.groupByGroup && !_filler.rules.byDoneButton) requireOneQuestion();
    std::vector<math::resource::Text> nouns;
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
    const Rect area = supply == 1  ? _filler.show()
                      : supply < 5 ? _filler.showInRightBar()
                                   : _filler.showInBar(supply == 5 ? 0.3f : 0.4f);
    quizBegan();
    shuffleList(_groups);
    for (Math_Group* group : _groups) kit::narrow(group, area.size.width - 70);
    kit::layOut(_groups, area);
    addAll(_groups, 1);
    kit::showInTurn(_groups, 0, ShowType::left, 0);
}

void MoveNumberObjectToGroupQuiz::onExplanation(bool correct) {
    Quiz::onExplanation(correct);
    if (correct) return;
    onMovebackAudio();
    speakQuestion();
}
