/*
 * Asks about the terms of an addition or subtraction sentence in one of three ways.
 * SentenceTermsOptions reads the options, and draw() then lists every question that questionsOf()
 * allows for the pairs of numbers and the places, and picks one. initQuiz() writes the drawn
 * sentence, builds the answer row to suit and keeps the way of asking in _ask, since onStart()
 * lays the row out by it. So initQuiz() has to run before onStart(), which also reads the first
 * entry of _objects.
 */
#include "quiz/types/sentences/Dova_MathSentenceTerm.h"

#include <algorithm>
#include <array>

#include "engine/Random.h"
#include "quiz/content/SetupError.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;
using sentence_terms::Ask;

namespace sentence_terms {
namespace {

// Indexed by place from the left. Both addends share one name, so terms are compared by name and
// not by place.
constexpr std::array<std::string_view, 3> additionTerms{"addend", "addend", "sum"};
constexpr std::array<std::string_view, 3> subtractionTerms{"minuend", "subtrahend", "difference"};

/// Whether the value stands in the sentence at a place of that term.
bool isTerm(const kit::SentenceTerms& sentence, int value, const std::string& term) {
    // Every place is tried, because a number can stand twice: in 4 - 2 = 2 the 2 is both
    // subtrahend and difference, and the answer is true for either term.
    for (int position = 0; position < 3; ++position) {
        if (sentence.numbers[position] == value && termAt(sentence.addition, position) == term) return true;
    }
    return false;
}

// Gives the right name first, then at most two others in random order. An addition that is not
// mixed has just one other: "sum" beside "addend", or the reverse. When mixed, "addend" is joined
// by two of "sum", "minuend", "subtrahend" and "difference".
std::vector<std::string> namesFor(const std::string& term, bool addition, bool mixed) {
    std::vector<std::string> others;
    for (const bool kind : {true, false}) {
        if (!mixed && kind != addition) continue;
        for (const std::string_view name : kind ? additionTerms : subtractionTerms) {
            // The count keeps "addend", which an addition lists twice, from being offered twice
            // when the term is "sum".
            if (name != term && std::ranges::count(others, name) == 0) others.emplace_back(name);
        }
    }
    shuffleList(others);
    // The shuffle comes before the cut so that each of the others can stay, and the minimum keeps
    // resize() from adding empty names.
    others.resize(std::min<std::size_t>(others.size(), 2));
    others.insert(others.begin(), term);
    return others;
}

/// The questions that one sentence and place can make; none where the answer would not be the only right one.
std::vector<Question> questionsOf(const kit::SentenceTerms& sentence, int position, Ask ask) {
    Question question{.sentence = sentence, .position = position, .term = termAt(sentence.addition, position)};
    const int value = sentence.numbers[position];
    switch (ask) {
        case Ask::name:
            // A number that stands in two places of different names has two right names.
            for (int other = 0; other < 3; ++other) {
                // So 4 - 2 = 2 has no question about either 2, while 2 + 2 = 4 does, as both of
                // its 2s are addends.
                if (sentence.numbers[other] == value && termAt(sentence.addition, other) != question.term) return {};
            }
            return {question};
        case Ask::number: {
            // Of two addends, one is offered beside the sum, so that one button is right.
            kit::Numbers offered =
                sentence.addition && position < 2 ? kit::Numbers{value, sentence.numbers[2]} : sentence.numbers;
            // A number that also stands as the same term would be a second right button. In 0 + 3
            // = 3, asked for the addend at place 0, the 3 goes, and too few numbers are left for a
            // question.
            std::erase_if(offered, [&](int each) { return each != value && isTerm(sentence, each, question.term); });
            // The right number goes in first, and equal numbers become one button: 2 + 3 = 5 asked
            // for the sum gives 5, 2, 3, while 4 - 2 = 2 asked for the minuend gives 4, 2.
            kit::Numbers distinct{value};
            for (const int each : offered) {
                if (std::ranges::count(distinct, each) == 0) distinct.push_back(each);
            }
            if (distinct.size() < 2) return {};
            question.numbers = distinct;
            return {question};
        }
        case Ask::yesNo: {
            std::vector<Question> questions;
            // The yes question names the number at the place itself, so this way of asking has at
            // least one question for each place.
            question.named = value;
            questions.push_back(question);
            // The same question is changed and copied for each no: 5 - 3 = 2 asked about the
            // subtrahend gives yes for 3, then no for 5 and for 2.
            for (const int other : sentence.numbers) {
                if (isTerm(sentence, other, question.term)) continue;
                question.named = other;
                question.yes = false;
                // Equal numbers make one no: 4 - 2 = 2 asked about the minuend names the 2 just
                // once.
                if (std::ranges::none_of(questions, [&](const Question& q) { return !q.yes && q.named == other; }))
                    questions.push_back(question);
            }
            return questions;
        }
    }
    return {};
}

}  // namespace

// A place outside 0 to 2 makes at() throw. The options check their places beforehand, so that a
// wrong one fails the set-up with a message instead.
std::string termAt(bool addition, int position) {
    return std::string((addition ? additionTerms : subtractionTerms).at(position));
}

Question draw(kit::Range range, bool addition, const kit::Numbers& positions, Ask ask, bool mixed) {
    std::vector<Question> questions;
    // Both orders of a pair are tried, so 2 + 3 and 3 + 2 are separate sentences. The range bounds
    // a and b, not their total: 1 to 5 reaches 5 + 5 = 10.
    for (int a = range.minimum; a <= range.maximum; ++a) {
        for (int b = range.minimum; b <= range.maximum; ++b) {
            const kit::SentenceTerms sentence = kit::sentenceOf({a, b, a + b}, addition);
            for (const int position : positions) {
                for (Question& each : questionsOf(sentence, position, ask)) questions.push_back(std::move(each));
            }
        }
    }
    // A small range can leave nothing: a range of just 1 makes the subtraction 2 - 1 = 1, where
    // only the 2 can be asked for its name, so places 1 and 2 alone fail here.
    math::requireSetup(!questions.empty(), "no sentence of its range and places has one right answer");
    // Yes is as likely as no, where both can be had.
    if (ask == Ask::yesNo) {
        // Without this, no could come up more often: 5 - 3 = 2 gives one yes and two noes for each
        // place. The answer is drawn first and the questions with the other one dropped. Where the
        // drawn answer has no question, as no has none for 0 + 0 = 0, the list stays whole.
        const bool yes = randomBool();
        if (std::ranges::any_of(questions, [yes](const Question& q) { return q.yes == yes; }))
            std::erase_if(questions, [yes](const Question& q) { return q.yes != yes; });
    }
    Question question = pickOne(questions);
    if (ask == Ask::name) question.names = namesFor(question.term, addition, mixed);
    return question;
}

}  // namespace sentence_terms

namespace {

/// Read once, with its defaults, and checked.
struct SentenceTermsOptions {
    sentence_terms::Ask ask;
    kit::Range range;
    /// Of which one is drawn: an addition, or a subtraction.
    std::vector<bool> additions;
    /// The places that may be asked about.
    kit::Numbers positions;
    Size size;
    /// The names of both operations' terms are offered.
    bool mixed;

    static SentenceTermsOptions read(const Json& data) {
        using sentence_terms::Ask;
        // Any other way of answering is yes or no; any operation but "addition" subtracts.
        SentenceTermsOptions options{
            .ask = kit::readModeOr(data, Ask::name, "game_option",
                                   {{"answer_term", Ask::name}, {"answer_number", Ask::number}, {"yes_no", Ask::yesNo}},
                                   Ask::yesNo),
            .range = kit::readRange(data, {1, 1}, "range", {0, 999}),
            .additions = kit::readModesOr(data, "operation_type", {{"addition", true}, {"subtraction", false}}, false,
                                          kit::mayBeEmpty),
            .positions = data.getInts("position"),
            .size = kit::readSize(data, "object_size", {700, 160}),
            .mixed = kit::readFlag(data, false, "mixed")};
        // An empty list means that all three places may be asked about.
        if (options.positions.empty()) options.positions = {0, 1, 2};
        math::requireSetup(std::ranges::all_of(options.positions, [](int p) { return p >= 0 && p <= 2; }),
                           "position: each place is 0, 1 or 2");
        return options;
    }
};

}  // namespace

void Dova_MathSentenceTerm::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const SentenceTermsOptions options = SentenceTermsOptions::read(readOptions());
    _ask = options.ask;
    const bool addition = kit::pickMode(options.additions, false);
    const Size size = options.size;

    const auto question = sentence_terms::draw(options.range, addition, options.positions, _ask, options.mixed);
    const kit::SentenceTerms& terms = question.sentence;
    Math_Object* sentence =
        kit::createText(*this, kit::Sentence::equation(terms.numbers, terms.addition ? "+" : "-").item(), size);
    // The sentence is what the question is about: written as large as its box allows.
    sentence->setValueTextSize(size.height);
    sentence->fitValueTextSize();
    // The sentence has to be the first object, because onStart() takes its size from
    // _objects.front().
    _objects.push_back(sentence);

    const ImageRef term = getTextByTextGroup(question.term);
    switch (_ask) {
        case Ask::name: {
            Images names;
            for (const std::string& name : question.names) names.push_back(getTextByTextGroup(name));
            _row.build(names,
                       {.type = math::common::AnswerType::text, .size = {250, 100}, .animal = {}, .lowerCase = true});
            // This way asks with the number, as the term would give the answer away; the other two
            // ask with the term.
            askAbout(terms.numbers[question.position]);
            break;
        }
        case Ask::number:
            _row.buildNumbers(question.numbers);
            askAbout(Images{term});
            break;
        case Ask::yesNo:
            // Yes and no keep their order, so the index of the right one is passed. With 5 - 3 =
            // 2, asking whether 5 is the subtrahend has yes set to false, which gives index 1.
            _row.build({getTextByTextGroup("yes"), getTextByTextGroup("no")}, {.shuffled = false},
                       question.yes ? 0 : 1);
            askAbout(question.named, {term});
            break;
    }
    requireOneQuestion();
}

void Dova_MathSentenceTerm::onStart() {
    quizBegan();
    _ask == Ask::name ? _row.showInBar(0.3f) : _row.show(kit::band(0, 0.3f, 20));
    // The box is the sentence's own size, centred at half the width and 0.6 of the height.
    _sentence.showInLine(Rect::around(getContentSize().at(0.5f, 0.6f), _objects.front()->getContentSize()),
                         {.delay = 0.5f});
}
