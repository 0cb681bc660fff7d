#include "quiz/types/counting/Dova_OneMoreOneLessWithCount.h"

#include <optional>

#include "engine/Random.h"

using namespace engine;

namespace {

constexpr float dividerShare = 0.55f;

enum class Mode { more, less, equal };
/// The words of the question, in its order: "Which group has [one more|one fewer|just as many]?"
constexpr std::initializer_list<Mode> questionWords{Mode::more, Mode::less, Mode::equal};

/// Read once, with its defaults, and checked.
struct Options {
    /// Drawn when the options name none.
    std::optional<Mode> mode;
    /// What a drawn mode is drawn from: more and less, or all three.
    bool moreOrLess;
    /// Of the groups to choose from, than the counted one.
    kit::Range differences;
    kit::Range counts;

    static Options read(const Json& game) {
        const std::string mode = game.getString("more", "compare_mode");
        const std::optional<Mode> named = kit::uncheckedModeNamed<std::optional<Mode>>(
            mode, {{"more", Mode::more}, {"less", Mode::less}, {"equal", Mode::equal}}, std::nullopt);
        return {.mode = named,
                .moreOrLess = mode == "more_less",
                .differences = named == Mode::equal ? kit::Range{}
                                                    : kit::readRange(game, {1, 1}, "number_question", kit::oneOrMore),
                .counts = kit::readRange(game, {1, 1}, "number", kit::oneOrMore)};
    }

    Mode chooseMode() const {
        // Drawn even when it is named, as it always was: the draws that follow stay the same.
        const auto drawn = static_cast<Mode>(randomInt(0, moreOrLess ? 1 : 2));
        return mode.value_or(drawn);
    }
};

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
    const Options options = Options::read(readOptions()["game"]);
    const Mode mode = options.chooseMode();
    const int difference = mode == Mode::equal ? 0 : drawSecondNumber(options.differences);
    const int count = std::max(drawNumber(options.counts), mode == Mode::less ? difference + 1 : 1);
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
    _question->setKeywordValue(kit::keywordOf(mode, questionWords));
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
