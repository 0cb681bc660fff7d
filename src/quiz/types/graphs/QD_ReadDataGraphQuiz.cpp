/*
 * Asks a shuffled series of questions about one graph, answered with number buttons or with names
 * on a bar. Setup builds the graph, then prepares the questions in enum order, collecting answers,
 * keywords and the pictures that the texts name; only then is the list shuffled. A question
 * therefore has two positions: _current is its place in the shuffled list, and its number is its
 * place among the parsed texts. A right answer advances _current before going to the next text,
 * and the start of that question swaps the buttons.
 */
#include "quiz/types/graphs/QD_ReadDataGraphQuiz.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/framework/widgets/graphs/GraphBase.h"

using namespace engine;
using Ask = QD_ReadDataGraphQuiz::Ask;

namespace {

constexpr float readGraphAnswerShare = 0.3f;
constexpr float readGraphBarShare = 0.275f;

/// How many kinds a question needs, and how many it must have to be asked.
int itemsNeeded(Ask ask) {
    switch (ask) {
        case Ask::number2:
        case Ask::compare:
        case Ask::sum2: return 2;
        case Ask::number3:
        case Ask::makeNumber: return 3;
        case Ask::number4: return 4;
        case Ask::number5: return 5;
        default: return 1;
    }
}

int numberAsked(Ask ask) {
    // From number1 to number4 the enum value is the ordinal itself, since total is 0. number5
    // stands last in the enum, with the value 12, so it needs its own case.
    return ask == Ask::number5 ? 5 : static_cast<int>(ask);
}

/// Up to three: the right one, then candidates from the end of a shuffle that are above 0 and new.
kit::Numbers numberAnswers(int right, kit::Numbers candidates) {
    // The candidates may repeat or contain the right number, as both are filtered here. For right
    // 3 and candidates 4, 2, 0, 0 the answers are 3, 4 and 2. A 0 can be the right answer but not
    // a wrong one, and fewer than three come back when the candidates run out.
    shuffleList(candidates);
    kit::Numbers answers{right};
    while (answers.size() < 3 && !candidates.empty()) {
        const int candidate = candidates.back();
        candidates.pop_back();
        if (candidate > 0 && std::ranges::count(answers, candidate) == 0) answers.push_back(candidate);
    }
    return answers;
}

/// The right one, then candidates whose names differ from those taken.
math::Images nameAnswers(const math::ImageRef& right, math::Images candidates, std::size_t count) {
    // Names are compared by text and not by picture, because two buttons with the same words could
    // not be told apart.
    shuffleList(candidates);
    math::Images answers{right};
    while (answers.size() < count && !candidates.empty()) {
        const math::ImageRef candidate = candidates.back();
        candidates.pop_back();
        const std::string name = candidate->getText("name_1");
        if (std::ranges::none_of(answers, [&](const math::ImageRef& each) { return each->getText("name_1") == name; }))
            answers.push_back(candidate);
    }
    return answers;
}

}  // namespace

QD_ReadDataGraphQuiz::Options QD_ReadDataGraphQuiz::Options::read(const Json& options) {
    const kit::ChartWord chart = kit::ChartWord::read(options, {"game", "chart_type"});
    // Counting by value needs both a chart word that counts and pictures of the activity's own;
    // otherwise countedKey stays empty and the drawn counts are used.
    const bool counts = chart.counting && kit::picturesAreOwn(options);
    return {
        .look = {.chart = chart.chart,
                 .vertical = kit::readFlag(options, false, {"game", "vertical_chart"}),
                 .itemSize = kit::readSize(options, {"game", "item_size"}, {80, 80}),
                 .caption = kit::readText(options, "", {"game", "graph_caption"})},
        .countsByValue = counts,
        .countedKey = counts ? kit::readText(options, "none", {"icon", "different"}) : "",
        .kinds = kit::readRange(options, {3, 3}, {"game", "number_kind"}, {1, 8}),
        .values = kit::readRange(options, {1, 5}, {"game", "number_range"}, {0, 20}),
        .sameKey = kit::readText(options, "none", {"icon", "same"}),
        // A word that is not a question is ignored.
        .asked = kit::readModesSkipping<Ask>(options, "question",
                                             {{"total", Ask::total},
                                              {"number_1", Ask::number1},
                                              {"number_2", Ask::number2},
                                              {"number_3", Ask::number3},
                                              {"number_4", Ask::number4},
                                              {"compare", Ask::compare},
                                              {"sum_2", Ask::sum2},
                                              {"min_value", Ask::minValue},
                                              {"max_value", Ask::maxValue},
                                              {"min_item", Ask::minItem},
                                              {"max_item", Ask::maxItem},
                                              {"make_number", Ask::makeNumber},
                                              {"number_5", Ask::number5}}),
    };
}

void QD_ReadDataGraphQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    const int kinds = options.kinds.draw();
    kit::Numbers values = drawNumbers(options.values, kinds);
    math::Images items = _data->getImages(kinds, options.sameKey);
    if (options.countsByValue) {
        constexpr int columns = 5;
        // The drawn counts are replaced by the tally of the pictures, and the items by the column
        // numbers. Both must change together, because prepare uses one index for a count and its
        // item.
        values = kit::countByValue(items, options.countedKey, columns);
        items = kit::numbersUpTo(columns);
    }
    _graph.build(options.look, values, items);

    // Each kind is visited in its order, asked or not, so that the pictures that the questions name stand where the
    // activity's texts expect them for its number of kinds.
    for (int k = static_cast<int>(Ask::total); k <= static_cast<int>(Ask::number5); ++k) {
        const Ask ask = static_cast<Ask>(k);
        // With three kinds, number1 to number3 fill picture places 0 to 2, compare 3 and 4, sum2 5
        // and 6, and makeNumber 7 and 8. Skipping a question that is not asked would shift the
        // places after it.
        prepare(ask, std::ranges::count(options.asked, ask) > 0, values, items);
    }
    math::requireSetup(!_questions.empty(), "none of the questions that it asks fits its graph");
    // Safe for the texts' order, since each question carries its own number: if total has 0 and
    // maxValue 1, the second may be played first and still finds its text.
    shuffleList(_questions);

    parseQuestion();
    // The texts and the keywords are matched by position, so their numbers must be equal.
    math::requireSetup(_question->getNumberQuestions() == std::ssize(_keywords),
                       "it has not one question for each thing that it asks");
    _question->setOptionalTexts(_questionPictures);
    _question->setOptionalTexts("number", kit::textsOf(_numberPictures, "name_1"));
    _question->setOptionalTexts("number_text", kit::textsOf(_numberPictures, "name_n"));
    _question->setKeywordValues(_keywords);
    flow.selfPlay = Flow::Pace{2, 2};
}

void QD_ReadDataGraphQuiz::prepare(Ask ask, bool asked, const kit::Numbers& values, const math::Images& items) {
    const int count = std::ssize(items);
    // Every question needs at least one kind, so this also keeps the minimum and maximum below
    // from being taken of an empty list.
    if (count < itemsNeeded(ask)) return;
    const int sum = std::accumulate(values.begin(), values.end(), 0);
    const int smallest = std::ranges::min(values);
    const int largest = std::ranges::max(values);
    const auto shuffledIndexes = [&] {
        kit::Numbers indexes = kit::numbersIn({0, count - 1});
        shuffleList(indexes);
        return indexes;
    };
    const auto twoAtRandom = [&] {
        const kit::Numbers indexes = shuffledIndexes();
        return std::pair{indexes[0], indexes[1]};
    };
    // Wrong numbers come from the other counts and the two neighbours of the value. The value
    // itself is among them too, and numberAnswers drops it.
    const auto near = [&](int value) {
        kit::Numbers candidates = values;
        candidates.insert(candidates.end(), {value + 1, value - 1});
        return candidates;
    };

    // Stays empty for the questions answered by names; that is how the end of this method tells
    // the two sorts apart.
    std::optional<kit::Numbers> numbers;
    math::Images names;
    int keyword = 0;
    switch (ask) {
        case Ask::total:
            // For counts 2, 3 and 4 the total is 9, and the wrong answers come from 10, 8, 7 and
            // 5, the last two being the total without the first or last kind.
            numbers = numberAnswers(sum, {sum + 1, sum - 1, sum - values.front(), sum - values.back()});
            break;
        case Ask::number1:
        case Ask::number2:
        case Ask::number3:
        case Ask::number4:
        case Ask::number5: {
            const int index = numberAsked(ask) - 1;
            _questionPictures.push_back(items[index]);
            numbers = numberAnswers(values[index], near(values[index]));
            break;
        }
        case Ask::compare: {
            const auto [a, b] = twoAtRandom();
            _questionPictures.insert(_questionPictures.end(), {items[a], items[b]});
            // The keyword gives the direction and the answer the size of the difference. Counts 2
            // and 5 give keyword 1 and answer 3; equal counts also give keyword 1, with answer 0.
            keyword = values[a] - values[b] < 1 ? 1 : 0;
            numbers = numberAnswers(std::abs(values[a] - values[b]), {1, 2, 3, 4});
            break;
        }
        case Ask::sum2: {
            const auto [a, b] = twoAtRandom();
            _questionPictures.insert(_questionPictures.end(), {items[a], items[b]});
            const int both = values[a] + values[b];
            numbers = numberAnswers(both, {both + 1, both + 2, both - 1, both - 2, values[a], values[b]});
            break;
        }
        case Ask::minValue: numbers = numberAnswers(smallest, near(smallest)); break;
        case Ask::maxValue: numbers = numberAnswers(largest, near(largest)); break;
        case Ask::minItem:
        case Ask::maxItem: {
            const int extreme = ask == Ask::minItem ? smallest : largest;
            const auto right = std::ranges::find(values, extreme) - values.begin();
            // A kind that ties with the right one is as right as it, and is never offered as wrong.
            math::Images others;
            for (int i = 0; i < count; ++i) {
                if (values[i] != extreme) others.push_back(items[i]);
            }
            names = nameAnswers(items[right], others, 3);
            break;
        }
        case Ask::makeNumber: {
            // The first two of the shuffled kinds make the right pair. Each wrong pair has at
            // least one other kind in it, so none repeats the right one.
            const kit::Numbers order = shuffledIndexes();
            const int p = order[0], q = order[1];
            const int target = values[p] + values[q];
            _questionPictures.insert(_questionPictures.end(), {items[p], items[q]});
            _numberPictures.push_back(math::number::getNumber(target));
            const math::ImageRef word = getTextByTextGroup("and");
            const auto pair = [&](int x, int y) {
                return math::resource::ResHelper::mergeImages({items[x], word, items[y]});
            };
            std::vector<std::pair<int, int>> wrong{{p, order[2]}, {q, order[2]}};
            if (count >= 4) {
                const int s = order[3];
                wrong = {{order[2], s}, {p, order[2]}, {q, order[2]}, {p, s}, {q, s}};
            }
            // A pair that makes the number too would be refused though right.
            std::erase_if(wrong, [&](const auto& each) { return values[each.first] + values[each.second] == target; });
            math::Images candidates;
            for (const auto& [x, y] : wrong) candidates.push_back(pair(x, y));
            names = nameAnswers(pair(p, q), candidates, 2);
            break;
        }
    }
    // Comes after the switch because the pictures must be recorded even for a question that is not
    // asked.
    if (!asked) return;
    _keywords.push_back(keyword);
    // Counts only the questions asked, in enum order, which is the order of the activity's texts.
    const int number = std::ssize(_keywords) - 1;
    _questions.push_back({number, numbers ? kit::numberItems(*numbers) : names, !numbers});
}

void QD_ReadDataGraphQuiz::onStart() {
    _current = 0;
    // The list is shuffled, so the first question to play need not be the first text.
    quizBegan(0.5f, true, _questions.front().number);
    const Rect area = kit::aboveShore(readGraphAnswerShare);
    // No wider than 0.9 of the screen, nor taller than 0.65 of it.
    const Size screen = visibleSize();
    _graph.fitInto({std::min(area.size.width, 0.9f * screen.width), std::min(area.size.height, 0.65f * screen.height)});
    addChildNode(_graph.widget(), 1);
    _graph.widget()->setPosition(area.center());
    _graph.show();
    showAnswers(0.5f);
}

void QD_ReadDataGraphQuiz::showAnswers(float delay) {
    const Question& question = _questions[_current];
    // At the end the buttons go down all at once.
    _row.exit = {.type = kit::ObjectShowType::bottom, .gap = 0};
    if (!question.names) {
        _row.build(question.answers);
        _row.show(kit::band(0, readGraphAnswerShare), delay, kit::ObjectShowType::bottom);
        return;
    }
    _row.build(question.answers, {.type = math::common::AnswerType::text, .size = {200, 100}, .animal = std::nullopt});
    // Two names get 0.35 of the screen's width each, 0.7 together; three get 0.275 each, 0.825
    // together.
    fixAnswerSize(engine::visibleSize().width * (question.answers.size() == 2 ? 0.35f : 0.275f));
    // The first question's bar is a little lower than that of the questions after it.
    if (_current == 0) return _row.showInBar(readGraphBarShare, delay);
    _row.showOnBar(readGraphAnswerShare, delay);
}

void QD_ReadDataGraphQuiz::onExplanation(bool correct) {
    if (!correct) return countWrongAnswer();
    // _current moves on first, so when the next question starts it already points at that
    // question, and the one before it is at _current - 1.
    if (++_current >= std::ssize(_questions)) return celebrateAndGoOn(0.5f);
    goToQuestionAtIndex(_questions[_current].number, 0.5f);
}

void QD_ReadDataGraphQuiz::onStartQuestion() {
    Quiz::onStartQuestion();
    // The first question's answers are shown by onStart.
    if (_current == 0) return;
    // The buttons of the question before leave, and those of this one come.
    const bool wasInBar = _questions[_current - 1].names;
    const bool inBar = _questions[_current].names;
    // Number buttons that stand take the numbers of this question in place, as many as they are.
    if (!wasInBar && !inBar && _row.showNextInPlace(_questions[_current].answers)) return;
    // They leave downwards a tenth of a second apart.
    _row.exit = {.type = kit::ObjectShowType::bottom, .gap = kit::stagger};
    // The exit set just above holds for this departure only; showAnswers sets it back to all at
    // once for the row that follows.
    _row.hide();
    // The bar stays up between two name questions, so only the names change, after a wait for the
    // old ones to leave.
    if (wasInBar && inBar) return showAnswers(0.8f);
    if (inBar) {
        // The bar rises once the animals have begun to leave, and the names come on it.
        onShowBottomBar(0.5f, readGraphAnswerShare);
        return showAnswers(1);
    }
    // The bar goes down, and a second later the animals come.
    onHideBottomBar(0.5f);
    after(1, [this] { showAnswers(0.5f); });
}
