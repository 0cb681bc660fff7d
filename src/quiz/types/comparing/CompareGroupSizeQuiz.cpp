#include "quiz/types/comparing/CompareGroupSizeQuiz.h"

#include "engine/Engine.h"
#include "quiz/kit/Comparing.h"
#include "quiz/kit/Things.h"

using namespace engine;
using kit::SizeRule;

namespace {

/// Of the screen's height, below the groups, when there are buttons; a yes and a no stand a little higher.
constexpr float groupsAnswerShare = 0.275f;
constexpr float yesNoShare = 0.3f;
/// Round the pictures of a box: enough for its edge.
constexpr float gridMargin = 15;
/// What a name above a box takes of its height.
constexpr float namePlateRoom = 80;

bool isPair(SizeRule rule) {
    return rule == SizeRule::equal || rule == SizeRule::asMany;
}

}  // namespace

CompareGroupSizeQuiz::Options CompareGroupSizeQuiz::Options::read(const Json& options) {
    Options read;
    read.answer = kit::readModeOr(options, Answer::touch, {"game", "type"},
                                  {{"choose", Answer::touch}, {"yes_no", Answer::yesNo}, {"answer", Answer::names}},
                                  Answer::touch);
    // Every other relation asks whether a group of one picture has as many as a group of another.
    read.rules = kit::readModesOr(
        options, {"game", "relation"},
        {{"equal", SizeRule::equal}, {"more", SizeRule::more}, {"less", SizeRule::less}, {"as_many", SizeRule::asMany}},
        SizeRule::asMany);
    const bool pairs = std::ranges::any_of(read.rules, isPair);
    const bool ranks = !std::ranges::all_of(read.rules, isPair);
    // Whether two groups are alike is a yes or a no; no group or name is the answer.
    math::requireSetup(!pairs || read.answer == Answer::yesNo, "only yes or no can say whether two groups are alike");
    if (ranks) read.groups = kit::readInt(options, 2, {"game", "group"}, {2, 6});
    // "As many" sets one picture against another; the groups of every other relation are split into kinds, one kind
    // each where the two groups of "equal" are given none.
    if (!std::ranges::all_of(read.rules, [](SizeRule rule) { return rule == SizeRule::asMany; })) {
        read.kinds =
            kit::readRange(options, ranks ? kit::Range{} : kit::Range{1, 1}, {"group", "kind"}, kit::oneOrMore);
    }
    read.sameKinds = kit::readFlag(options, true, {"game", "group_same_kind"});
    read.mixed = kit::readModeOr(options, false, {"group", "sort"}, {{"mix", true}, {"kind", false}}, false);
    read.sizes = kit::readRange(options, {2, 2}, {"object", "number"}, kit::oneOrMore);
    read.size = kit::readSize(options, {"object", "size"});
    read.look = kit::GroupLook::read(options["group"]);
    read.names = kit::readGroupName(options, {"group", "gr_name"});
    // A button names a group. A yes or no about unnamed groups of the same pictures asks whether one of them has the
    // most, or the fewest, which one always has.
    math::requireSetup(read.names != kit::GroupName::none || read.answer != Answer::names,
                       "its groups need names for the buttons to name them");
    read.same = kit::readPictureKey(options, "none", {"icon", "same"});
    return read;
}

void CompareGroupSizeQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions());
    _rule = pickOne(_options.rules);
    const bool pair = isPair(_rule);
    _groupCount = pair ? 2 : _options.groups;
    _kinds = _rule == SizeRule::asMany ? 1 : _options.kinds.draw();
    kit::Sizes drawn = kit::drawSizes(_rule, _groupCount, _options.sizes);
    // A yes or no is about the first group. Where nothing tells that group from the others, it is the one with the
    // most, or the fewest, and the question can only be whether one group has them: yes.
    if (_options.answer == Answer::yesNo && !pair && _options.names == kit::GroupName::none && _options.sameKinds) {
        std::swap(drawn.sizes.front(), drawn.sizes[drawn.right]);
        drawn.right = 0;
    }
    const Images pictures = drawPictures();
    _names = kit::drawGroupNames(_options.names, static_cast<int>(drawn.sizes.size()), pictures);
    createGroups(drawn.sizes, pictures);
    switch (_options.answer) {
        case Answer::touch: _chooser.offer(_groups[drawn.right]); break;
        case Answer::names:
            _row.build(_names, {.type = AnswerType::text_icon, .animal = std::nullopt}, drawn.right);
            // One size for all, within 0.3 of the width and no narrower than a fifth of the height.
            fixAnswerSize(0.3f * getWidth(), 0.2f * getHeight());
            break;
        case Answer::yesNo: _row.buildYesNo(kit::asYesOrNo(_rule, drawn.right) == 0); break;
    }
    askAbout(pictures);
    _question->setOptionalTexts("group_name", kit::textsOf(_names, "name_1"));
    // "[1=more|2=fewer]", with "equal" at 0 and "as many" at 3.
    _question->setKeywordValue(
        kit::keywordOf(_rule, {SizeRule::equal, SizeRule::more, SizeRule::less, SizeRule::asMany}));
    flow.selfPlay = Flow::Pace{3, 2};
}

math::Images CompareGroupSizeQuiz::drawPictures() {
    // Each kind is a picture of its own. The two of "as many" stand in the order of their roles.
    if (_rule == SizeRule::asMany) {
        return kit::byRole(_data->getImagesFilter({1, 1}, _options.same, "id"));
    }
    const int kinds = _options.sameKinds ? _kinds : _kinds * _groupCount;
    return _data->getImagesFilter(std::vector<int>(kinds, 1), _options.same, "id");
}

void CompareGroupSizeQuiz::createGroups(const kit::Numbers& sizes, const Images& pictures) {
    const bool touched = _options.answer == Answer::touch;
    const int kinds = _kinds;
    _counter.rules.labelShare = 0.4f;
    _counter.rules.restAfterTap = 0.2f;
    for (int id = 0; id < std::ssize(sizes); ++id) {
        const auto pictureOf = [&](int kind) {
            return _rule == SizeRule::asMany ? pictures[id] : pictures[_options.sameKinds ? kind : id * kinds + kind];
        };
        const Objects objects =
            kit::createKinds(kit::splitEvenly(sizes[id], kinds), pictureOf, _options.size,
                             touched ? TouchPermission::none : TouchPermission::tap, _options.mixed);
        _objects.insert(_objects.end(), objects.begin(), objects.end());
        Math_Group* group = _options.look.create(id, objects, _options.size, std::ranges::max(sizes));
        if (!_names.empty()) kit::nameGroup(group, _options.names, _names[id]);
        if (!touched) _counter.addSet(objects);
        _groups.push_back(group);
    }
}

void CompareGroupSizeQuiz::onStartQuestion() {
    Quiz::onStartQuestion();
    disableControlQuiz(0.1f * static_cast<float>(_groups.size()) + 0.5f);
}

void CompareGroupSizeQuiz::onStart() {
    quizBegan();
    shuffleList(_groups);
    const bool touched = _options.answer == Answer::touch;
    const Rect area = kit::belowQuestion(touched ? 0.03f : groupsAnswerShare, 20);
    // The boxes stand side by side and take the room above the answers, so that what the child compares is large.
    const Size room{area.size.width / static_cast<float>(_groups.size()) - 20, area.size.height};
    const kit::GroupLook& look = _options.look;
    for (Math_Group* group : _groups) {
        if (look.type == kit::GroupLook::GroupType::queue) {
            const float name = _names.empty() ? 0 : namePlateRoom;
            kit::reshapeToRoom(group, look.columns * look.rows, look.columns, room - Size{0, name}, gridMargin);
        }
        kit::fitInto(group, room);
    }
    _boxes.show(area, {.type = kit::ObjectShowType::bottom, .gap = kit::stagger}, 1);
    if (_options.answer == Answer::yesNo) return _row.show(kit::band(0, yesNoShare, 20));
    if (_options.answer == Answer::names) {
        // On the bottom bar, rising one after another from half a second on.
        _row.showInBar(groupsAnswerShare);
        _row.exit.gap = kit::stagger;
    }
}
