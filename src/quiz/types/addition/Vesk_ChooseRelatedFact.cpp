/*
 * Shows an addition or subtraction fact over a row of answers, one of which is the same fact
 * turned round. The setup settles the operation, the two numbers and the answers; the start only
 * sizes and places them. The fact is an object of its own beside the row, so this class shows it
 * and takes it away itself.
 */
#include "quiz/types/addition/Vesk_ChooseRelatedFact.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/kit/Facts.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;

namespace {

constexpr float relatedFactBarRatio = 0.3f;
constexpr int relatedFactChoices = 3;

enum class Kinds { additions, subtractions, either };

/// Read once, with its defaults, and checked.
struct RelatedFactOptions {
    Kinds kinds;
    // Bounds the two numbers drawn, not their sum: from 1 to 9, an addition may reach 8 + 9 = 17.
    kit::Range range;

    static RelatedFactOptions read(const Json& game) {
        // Any other word, such as "sub", asks about subtractions.
        const RelatedFactOptions options{
            .kinds =
                kit::readModeOr(game, Kinds::additions, "mode",
                                {{"add", Kinds::additions}, {"sub", Kinds::subtractions}, {"random", Kinds::either}},
                                Kinds::subtractions),
            .range = kit::readRange(game, {1, 9}, "result", {1, kit::anyNumber.maximum})};
        // Two different numbers, or the related fact would read as the fact itself.
        math::requireSetup(options.range.maximum > options.range.minimum, "game.result holds a single number");
        return options;
    }
};

}  // namespace

void Vesk_ChooseRelatedFact::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const RelatedFactOptions options = RelatedFactOptions::read(readOptions()["game"]);
    // Settled once, so that the fact, its answers and the keyword agree on the operation.
    const bool addition = options.kinds == Kinds::either ? randomBool() : options.kinds == Kinds::additions;
    const kit::Numbers numbers = drawNumbers(options.range, 2);
    const kit::Fact fact = kit::Fact::of(numbers[0], numbers[1], addition);

    _fact = kit::createText(*this, kit::Sentence::of(fact).item(), {200, 200});
    _objects = {_fact};
    // The right answer goes in first, as the row is given no other index for it. 3 + 5 = 8 turns
    // into 5 + 3 = 8, and 8 - 3 = 5 into 8 - 5 = 3.
    math::Images facts{kit::Sentence::of(fact.turned()).item()};
    for (const kit::Fact& wrong : kit::wrongRelatedFacts(fact.first, fact.second, addition)) {
        // Checked before each push, so the right answer and at most two wrong ones go in.
        if (std::ssize(facts) == relatedFactChoices) break;
        facts.push_back(kit::Sentence::of(wrong).item());
    }
    _row.build(facts, {.type = math::common::AnswerType::text, .animal = std::nullopt});
    askAbout();
    _question->setKeywordValue(kit::keywordOf(addition, {true, false}));  // "[addition|subtraction]"
}

void Vesk_ChooseRelatedFact::onStart() {
    quizBegan();
    // As wide as the widest sentence, and at least a fifth of the screen's height.
    fixAnswerSize(0.25f * visibleSize().width, 0.2f * visibleSize().height);
    _row.showInBar(relatedFactBarRatio);
    _fact->setPosition(visibleSize().at(0.5f, 0.6f));
    addChildNode(_fact, 1);
    _fact->onShow(0);
}

void Vesk_ChooseRelatedFact::onComplete() {
    _fact->setDisable();
    Quiz::onComplete();
}
