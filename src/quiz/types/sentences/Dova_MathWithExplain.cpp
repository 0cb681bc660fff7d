#include "quiz/types/sentences/Dova_MathWithExplain.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;

namespace told_problem {

kit::Numbers answerNumbers(const Problem& problem) {
    const int right = problem.result();
    // r + 1 and r + 2 are always there, so three can always be had; 0 is never one.
    kit::Numbers near = kit::nearNumbers({right}, {1, -1, 2, -2});
    std::erase(near, 0);
    return kit::withWrongAnswers({right}, near, 3);
}

std::vector<kit::Numbers> answerSentences(const Problem& problem) {
    const auto [a, b, total, addition] = problem;
    std::vector<Problem> wrong{{a + 1, b, total, addition},
                               {a, b + 1, total, addition},
                               {a, b, total + 1, addition},
                               {a, b, total - 1, addition}};
    shuffleList(wrong);
    std::vector<kit::Numbers> sentences{problem.written()};
    for (std::size_t i = 0; i < 2; ++i) sentences.push_back(wrong[i].written());
    return sentences;
}

}  // namespace told_problem

using told_problem::Problem;

namespace {

/// Read once, with its defaults, and checked.
struct ToldProblemOptions {
    /// Of which one is drawn: an addition, or taking away; number buttons, or sentences.
    std::vector<bool> additions;
    std::vector<bool> numberAnswers;
    /// The pictures are all those of the first one's name, in turn.
    bool isDiffImage;
    kit::Range totals;
    Size objectSize;

    static ToldProblemOptions read(const Json& data) {
        const Json game = data["game"];
        // Any style but "addition" takes away; any answer but "answer" is a sentence.
        return {.additions = kit::readModesOr(game, "game_style", {{"addition", true}, {"subtraction", false}}, false,
                                              kit::mayBeEmpty),
                .numberAnswers = kit::readModesOr(game, "answer_style", {{"answer", true}, {"sentence", false}}, false,
                                                  kit::mayBeEmpty),
                .isDiffImage = kit::readFlag(game, false, "is_diff_image"),
                // The things stand in one row: forty of them are dots on a window of 4:3.
                .totals = kit::readRange(data, {2, 10}, {"object", "number"}, {2, 20}),
                .objectSize = kit::readSize(data, {"object", "size"}, {90, 90})};
    }
};

}  // namespace

void Dova_MathWithExplain::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const ToldProblemOptions options = ToldProblemOptions::read(readOptions());
    const bool isDiffImage = options.isDiffImage;
    const bool addition = kit::pickMode(options.additions, true);
    const bool numbers = kit::pickMode(options.numberAnswers, true);
    const int total = drawNumber(options.totals);
    _objectSize = options.objectSize;

    const auto split = genAdditionNumber(total, true);
    const Problem problem{split.first, split.second, total, addition};
    _taken = problem.a;
    const Images pictures = isDiffImage ? _data->getImages(0, "name_1") : Images{_data->getImage()};
    for (int j = 0; j < total; ++j) {
        Math_Object* object =
            createObject(j, TouchPermission::none, pictures[j % pictures.size()], nullptr, _objectSize);
        // Those taken away are shown with the rest until they go.
        (j < problem.a || !addition ? _objects : _secondRow).push_back(object);
    }

    if (numbers) {
        _row.buildNumbers(told_problem::answerNumbers(problem));
    } else {
        Images sentences;
        for (const kit::Numbers& each : told_problem::answerSentences(problem))
            sentences.push_back(kit::Sentence::equation(each, addition ? "+" : "-").item(""));
        _row.build(sentences, {.size = {300, 100}, .animal = math::common::AnswerGAF::medium});
    }
    fillQuestion(problem, pictures.front());
    math::requireSetup(_question->getNumberQuestions() == 3, "it tells its problem in three questions");
}

void Dova_MathWithExplain::fillQuestion(const Problem& problem, const ImageRef& picture) {
    using Texts = std::vector<math::resource::Text>;
    askAbout(Images{picture});
    Texts numbers;
    Texts names;
    const kit::Numbers written = problem.written();
    for (std::size_t i = 0; i < written.size(); ++i) {
        numbers.push_back(math::number::getNumber(written[i])->getTextValue("name_1"));
        names.push_back(picture->getTextValue(i == 2 || written[i] >= 2 ? "name_n" : "name_1"));
    }
    _question->setOptionalTexts("number", numbers);
    _question->setOptionalTexts("name_n", names);
    const Texts people = kit::textsOf(getPeopleNames(2), "name_1");
    _question->setOptionalTexts("people_name", people);
    _question->setOptionalTexts("person_name", people);
    _question->setKeywordValue(
        kit::keywordOf(problem.addition, {true, false}));  // "[gets|gives away]", "[in all|left]"
}

Rect Dova_MathWithExplain::middleRow() const {
    const float h = _objectSize.height;
    return {{0, getHeight() * 0.5f - h}, {getWidth(), 2 * h}};
}

void Dova_MathWithExplain::onStart() {
    quizBegan();
    _first.showInLine(middleRow());
}

void Dova_MathWithExplain::onStartQuestion() {
    switch (questionIndex()) {
        case 0: return;
        case 1: {
            if (_secondRow.empty()) return takeAway();
            // The first row rises to make room for the second, but stays clear of the question bar.
            const float middle = middleRow().center().y;
            const float risen = kit::belowQuestionAt(middle + getHeight() * 0.25f, _objectSize.height / 2);
            kit::shift(_objects, {0, risen - middle});
            _second.showInLine(middleRow());
            return;
        }
        default: Quiz::onStartQuestion(); _row.show(kit::band(0, 0.3f, 20));
    }
}

void Dova_MathWithExplain::takeAway() {
    for (int j = _taken; j < std::ssize(_objects); ++j) {
        _objects[j]->showTakenAway(0.5f);
    }
}

// The first two steps go on by themselves once they have been told.
void Dova_MathWithExplain::onSpeakQuestionDone() {
    Quiz::onSpeakQuestionDone();
    if (questionIndex() < 2) nextQuestion(1.5f);
}

void Dova_MathWithExplain::onGuideStarted() {
    if (questionIndex() < 2) return guide()->guideNone();
    Quiz::onGuideStarted();
}
