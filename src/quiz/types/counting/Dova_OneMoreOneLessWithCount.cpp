#include "quiz/types/counting/Dova_OneMoreOneLessWithCount.h"

#include "engine/Random.h"

using namespace engine;

namespace {

constexpr float dividerShare = 0.55f;

enum class Mode { more, less, equal };

Mode chooseMode(const std::string& name) {
    const auto drawn = static_cast<Mode>(randomInt(0, name == "more_less" ? 1 : 2));
    return kit::modeNamed(name, {{"more", Mode::more}, {"less", Mode::less}, {"equal", Mode::equal}}, drawn);
}

/// The counts that a child might take for the right one.
kit::Numbers likelyMistakes(Mode mode, int count, int difference) {
    kit::Numbers counts{count + 1, count - 1, count + 2, count - 2};
    if (mode == Mode::more) counts = {count, count - difference, count + difference + 1};
    if (mode == Mode::less) counts = {count, count + difference};
    if (difference > 1) counts.insert(counts.end(), {count + 1, count - 1});
    std::erase_if(counts, [](int each) { return each < 1; });
    return counts;
}

Math_Quiz::ShowType sideOf(std::size_t choice) {
    return choice % 2 == 0 ? Math_Quiz::ShowType::right : Math_Quiz::ShowType::left;
}

}  // namespace

void Dova_OneMoreOneLessWithCount::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Json game = readOptions()["game"];
    const Mode mode = chooseMode(game.getString("more", "compare_mode"));
    const int difference =
        mode == Mode::equal ? 0 : drawSecondNumber(kit::readRange(game, {1, 1}, "number_question", kit::oneOrMore));
    const int count = std::max(drawNumber(kit::readRange(game, {1, 1}, "number", kit::oneOrMore)),
                               mode == Mode::less ? difference + 1 : 1);
    const int right = mode == Mode::less ? count - difference : count + difference;
    const kit::Numbers choices = kit::withWrongAnswers({right}, likelyMistakes(mode, count, difference), 2);

    const ImageRef picture = _data->getImage();
    const int cells = std::max(count, std::ranges::max(choices));
    const float side = cells > 10 ? 65 : cells >= 8 ? 75 : 90;
    const auto createRow = [&](int id, const Objects& pictures) {
        Math_Group* group = createGroup(id, pictures, cells, {side, side});
        group->setGroupQueue(cells, 1);
        group->setBackground(groupBG());
        return group;
    };
    _objects = createPictures(count, picture, {side, side}, TouchPermission::tap);
    _counter.rules = {.spoken = false, .labelShare = 50 / side};
    _counter.addSet(_objects);
    _countedGroup = createRow(0, _objects);
    _countedGroup->setGroupBackgroungColor({255, 150, 150});
    for (const int choice : choices) {
        _groups.push_back(
            createRow(static_cast<int>(_groups.size()) + 1, createPictures(choice, picture, {side, side})));
        _groups.back()->enableToch([this](Math_Group* group) { onTouchGroup(group); });
    }
    _rightGroup = _groups.front();
    shuffleList(_groups);

    // Counting comes first, when there are two questions; the right group then moves on without a celebration.
    flow.movesOnQuietly = kit::questionsBefore(1);
    askAbout(difference, Images{picture});
    _question->setOptionalTexts("name_n", Images{picture});
    _question->setKeywordValue(static_cast<int>(mode));
}

void Dova_OneMoreOneLessWithCount::onStart() {
    quizBegan();
    kit::layOutInColumn({_countedGroup}, kit::belowQuestion(dividerShare, 20));
    addChildNode(_countedGroup, 1);
    _countedGroup->onShow(0, ShowType::left);
    kit::layOutInColumn(_groups, kit::band(0, dividerShare, 20));
    addAll(_groups, 1);
    showChoices();
    addDivider(getContentSize().at(0.5f, dividerShare), 0.6f * getWidth());
}

void Dova_OneMoreOneLessWithCount::showChoices() {
    for (std::size_t i = 0; i < _groups.size(); ++i) _groups[i]->onShow(i * kit::stagger, sideOf(i));
}

void Dova_OneMoreOneLessWithCount::onStartQuestion() {
    enableControlQuiz();
    if (questionIndex() == 1) showChoices();
}

void Dova_OneMoreOneLessWithCount::onTouchGroup(Math_Group* group) {
    group->onTouchedAnimation(group == _rightGroup);
    if (group == _rightGroup) acceptAnswer();
    onExplanation(group == _rightGroup);
}

void Dova_OneMoreOneLessWithCount::onComplete() {
    _countedGroup->setDisable(0, ShowType::left);
    for (std::size_t i = 0; i < _groups.size(); ++i) _groups[i]->setDisable(i * kit::stagger, sideOf(i));
    Quiz::onComplete();
}

void Dova_OneMoreOneLessWithCount::onGuideStarted() {
    if (_question->getNumberQuestions() > 1 && questionIndex() == 0 && _counter.next()) return _counter.hint();
    guide()->guideByTouch(_rightGroup->getWorldPosition());
}
