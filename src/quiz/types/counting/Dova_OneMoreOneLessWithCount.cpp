#include "quiz/types/counting/Dova_OneMoreOneLessWithCount.h"

#include <optional>

#include "engine/Random.h"

using namespace engine;

namespace {

// Not at 0.625 of the height: between the question bar and that line, the group that the child counts has room only
// for pictures a third the size of those to choose from, too small to tap and count.
constexpr float dividerShare = 0.55f;

enum class Mode { more, less, equal };
/// The words of the question, in its order: "Which group has [one more|one fewer|just as many]?"
constexpr std::initializer_list<Mode> questionWords{Mode::more, Mode::less, Mode::equal};

/// Read once, with its defaults, and checked.
struct OneMoreOneLessOptions {
    /// Drawn when the options name none.
    std::optional<Mode> mode;
    /// What a drawn mode is drawn from: more and less, or all three.
    bool moreOrLess;
    /// Of the groups to choose from, than the counted one.
    kit::Range differences;
    kit::Range counts;

    static OneMoreOneLessOptions read(const Json& options) {
        // Every other word draws one of the three, as "any" does.
        enum class Named { more, less, equal, moreOrLess, any };
        const Named named = kit::readModeOr(options, Named::more, {"game", "compare_mode"},
                                            {{"more", Named::more},
                                             {"less", Named::less},
                                             {"equal", Named::equal},
                                             {"more_less", Named::moreOrLess},
                                             {"any", Named::any}},
                                            Named::any);
        const std::optional<Mode> mode = named == Named::more    ? std::optional(Mode::more)
                                         : named == Named::less  ? std::optional(Mode::less)
                                         : named == Named::equal ? std::optional(Mode::equal)
                                                                 : std::nullopt;
        return {.mode = mode,
                .moreOrLess = named == Named::moreOrLess,
                .differences = mode == Mode::equal
                                   ? kit::Range{}
                                   : kit::readRange(options, {1, 1}, {"game", "number_question"}, kit::oneOrMore),
                .counts = kit::readRange(options, {1, 1}, {"game", "number"}, kit::oneOrMore)};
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

}  // namespace

void Dova_OneMoreOneLessWithCount::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const OneMoreOneLessOptions options = OneMoreOneLessOptions::read(readOptions());
    const Mode mode = options.chooseMode();
    const int difference = mode == Mode::equal ? 0 : drawSecondNumber(options.differences);
    const int count = std::max(drawNumber(options.counts), mode == Mode::less ? difference + 1 : 1);
    const int right = mode == Mode::less ? count - difference : count + difference;
    const kit::Numbers choices = kit::withWrongAnswers({right}, likelyMistakes(mode, count, difference), 2);

    const ImageRef picture = _data->getImage();
    // The pictures are sized for the groups on the screen, and for no count that a group might have had.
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
    for (const int choice : choices)
        _groups.push_back(
            createRow(static_cast<int>(_groups.size()) + 1, createPictures(choice, picture, {side, side})));
    _chooser.offer(_groups.front());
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
    _counted.showWhereTheyAre(_counted.exit, 1);
    kit::layOutInColumn(_groups, kit::band(0, dividerShare, 20));
    _choices.showWhereTheyAre(_choices.exit, 1);
    // The line stays to the end, and goes with the quiz.
    keepToTheEnd(addDivider(getContentSize().at(0.5f, dividerShare), 0.6f * getWidth()));
}

void Dova_OneMoreOneLessWithCount::onStartQuestion() {
    enableControlQuiz();
    if (questionIndex() == 1) kit::enter(kit::Nodes(_groups), _choices.exit);
}

void Dova_OneMoreOneLessWithCount::onGuideStarted() {
    // The first of two questions asks for the counting.
    if (_question->getNumberQuestions() > 1 && questionIndex() == 0 && _counter.next()) return _counter.hint();
    Quiz::onGuideStarted();
}
