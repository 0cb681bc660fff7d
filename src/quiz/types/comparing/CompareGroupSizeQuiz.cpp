#include "quiz/types/comparing/CompareGroupSizeQuiz.h"

#include "engine/Engine.h"
#include "quiz/kit/Comparing.h"
#include "quiz/kit/GroupLook.h"

using namespace engine;
using kit::SizeRule;

namespace {

/// Of the screen's height, below the groups, when there are buttons.
constexpr float answerShare = 0.275f;

bool isPair(SizeRule rule) {
    return rule == SizeRule::equal || rule == SizeRule::asMany;
}

}  // namespace

void CompareGroupSizeQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Json options = readOptions();
    const Json game = options["game"];
    _answer = kit::modeNamed(game.getString("choose", "type"), {{"yes_no", Answer::yesNo}, {"answer", Answer::names}},
                             Answer::touch);
    const std::vector<std::string> relations = game.getStrings("relation");
    math::requireSetup(!relations.empty(), "the option \"game.relation\" names no comparison");
    const SizeRule rule = kit::modeNamed(
        pickOne(relations), {{"equal", SizeRule::equal}, {"more", SizeRule::more}, {"less", SizeRule::less}},
        SizeRule::asMany);
    const bool pair = isPair(rule);
    // Whether two groups are alike is a yes or a no; no group or name is the answer.
    math::requireSetup(!pair || _answer == Answer::yesNo, "only yes or no can say whether two groups are alike");
    const int groups = pair ? 2 : kit::readInt(options, 2, {"game", "group"}, {2, 6});
    const int kinds = pair ? 1 : kit::drawFromRange(options, {"group", "kind"}, kit::oneOrMore);
    const bool sameKinds = game.getBool(true, "group_same_kind");
    const kit::Range range = kit::readRange(options, {2, 2}, {"object", "number"}, kit::oneOrMore);
    const kit::Sizes drawn = kit::drawSizes(rule, groups, range);

    const Images pictures = drawPictures(rule, kinds, groups, options.getString("none", {"icon", "same"}), sameKinds);
    _nameType = kit::groupNameNamed(options.getString("none", {"group", "gr_name"}));
    _names = kit::drawGroupNames(_nameType, groups, pictures);
    // A yes or no about the most or the fewest asks about one group, which must be named.
    math::requireSetup(!_names.empty() || _answer == Answer::touch || pair, "its groups need names to be asked about");
    createGroups(options, drawn.sizes, pictures, kinds, sameKinds, rule == SizeRule::asMany);

    switch (_answer) {
        case Answer::touch: _right = _groups[drawn.right]; break;
        case Answer::names:
            _row.build(_names, {.type = AnswerType::text_icon, .size = {260, 100}, .animal = std::nullopt},
                       drawn.right);
            break;
        case Answer::yesNo:
            _row.build({getTextByTextGroup("yes"), getTextByTextGroup("no")}, {.shuffled = false},
                       kit::asYesOrNo(rule, drawn.right));
            break;
    }
    askAbout(pictures);
    _question->setOptionalTexts("group_name", kit::textsOf(_names, "name_1"));
    _question->setKeywordValue(static_cast<int>(rule));
}

math::Images CompareGroupSizeQuiz::drawPictures(SizeRule rule, int kinds, int groups, const std::string& same,
                                                bool sameKinds) {
    // Each kind is a picture of its own. The two of "as many" stand in the order of their roles.
    if (rule == SizeRule::asMany) {
        Images pictures = _data->getImagesFilter({1, 1}, same, "id");
        std::ranges::stable_sort(pictures, {}, [](const ImageRef& p) { return p->getComparisionValue("role"); });
        return pictures;
    }
    return _data->getImagesFilter(std::vector<int>(sameKinds ? kinds : kinds * groups, 1), same, "id");
}

void CompareGroupSizeQuiz::createGroups(const Json& options, const kit::Numbers& sizes, const Images& pictures,
                                        int kinds, bool sameKinds, bool ownPictures) {
    const kit::GroupLook look = kit::GroupLook::read(options["group"]);
    const Size size = kit::readSize(options, {"object", "size"});
    const bool mixed = options.getString("kind", {"group", "sort"}) == "mix";
    const int capacity = std::ranges::max(sizes);
    _counter.rules.labelShare = 0.4f;
    for (int id = 0; id < std::ssize(sizes); ++id) {
        Objects objects;
        const kit::Numbers shares = kit::splitEvenly(sizes[id], kinds);
        for (int kind = 0; kind < kinds; ++kind) {
            const ImageRef& picture = ownPictures ? pictures[id] : pictures[sameKinds ? kind : id * kinds + kind];
            const Objects some = createPictures(
                shares[kind], picture, size, _answer == Answer::touch ? TouchPermission::none : TouchPermission::tap);
            objects.insert(objects.end(), some.begin(), some.end());
        }
        if (mixed) shuffleList(objects);
        _objects.insert(_objects.end(), objects.begin(), objects.end());
        Math_Group* group = look.create(id, objects, size, capacity);
        if (!_names.empty()) kit::nameGroup(group, _nameType, _names[id]);
        if (_answer == Answer::touch) {
            group->enableToch([this](Math_Group* touched) { onTouchGroup(touched); });
        } else {
            _counter.addSet(objects);
        }
        _groups.push_back(group);
    }
}

void CompareGroupSizeQuiz::onStart() {
    quizBegan();
    shuffleList(_groups);
    const Rect area = _answer == Answer::touch ? kit::belowQuestion(0.03f, 20) : kit::belowQuestion(answerShare, 20);
    for (Math_Group* group : _groups) kit::narrow(group, area.size.width / static_cast<float>(_groups.size()) - 20);
    kit::layOut(_groups, area);
    addAll(_groups, 1);
    kit::showInTurn(_groups, 0, ShowType::bottom);
    if (_answer != Answer::touch) _row.show(kit::band(0, answerShare, 20));
}

void CompareGroupSizeQuiz::onTouchGroup(Math_Group* group) {
    if (getState() != State::playing) return;
    group->onTouchedAnimation(group == _right);
    if (group != _right) return onExplanation(false);
    acceptAnswer();
    onExplanation(true);
}

void CompareGroupSizeQuiz::onComplete() {
    _row.hide();
    kit::hideInTurn(_groups, 0, ShowType::bottom);
    quizEnded();
}

void CompareGroupSizeQuiz::onGuideStarted() {
    if (_answer != Answer::touch) return _row.hint();
    guide()->guideByTouch(_right->getWorldPosition());
}

void CompareGroupSizeQuiz::onAutoTesting() {
    playItself(3, 2, [this] {
        if (_answer != Answer::touch) return _row.playMove();
        // One wrong group, and then the right one.
        Math_Group* wrong = _groups.front() == _right ? _groups.back() : _groups.front();
        onTouchGroup(_untouched ? wrong : _right);
        _untouched = false;
    });
}
