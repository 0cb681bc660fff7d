/*
 * Builds a quiz in which jumps along a number line stand for an addition or a subtraction,
 * answered by choosing a sentence or by filling the blanks of one. The functions of placevalue
 * keep no state: they list the jumps that the options allow, word them as sentences and gather
 * wrong answers. Options::read checks the setup, Plan::draw makes the random choices, and initQuiz
 * builds the line and the answers from that plan. onStart then lays these out and draws the jumps,
 * so it relies on _plan, _line and _lineStart being set.
 */
#include "quiz/types/placevalue/Dova_NumberLine.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/kit/NumberLine.h"
#include "quiz/kit/Staging.h"

using namespace engine;

namespace placevalue {

// A carry handed on from a lower place needs no tracking, because the first carry of a sum starts
// where the two digits alone exceed 9: 47 + 5 is found at 7 + 5. Once one number has no digits
// left, no first carry can start.
bool needsCarry(int first, int second) {
    for (; first > 0 && second > 0; first /= 10, second /= 10) {
        if (first % 10 + second % 10 > 9) return true;
    }
    return false;
}

std::vector<Jumps> possibleJumps(kit::Range starts, kit::Range counts, int step, bool carrying) {
    std::vector<Jumps> all;
    for (int start = starts.minimum; start <= starts.maximum; ++start) {
        // A jump longer than the shortest distance asked for brings the lower count down to 0, and
        // 0 jumps would show no sum.
        for (int count = std::max(counts.minimum, 1); count <= counts.maximum; ++count) {
            const Jumps jumps{.start = start, .step = step, .count = count};
            // Sums up to 10 stay even when the ones make ten: 5 + 5 is kept, 8 + 3 is dropped, and
            // 8 + 10 is kept.
            if (!carrying && jumps.end() >= 11 && needsCarry(start, jumps.total())) continue;
            all.push_back(jumps);
        }
    }
    return all;
}

kit::Sentence sentenceOf(int start, int total, bool addition) {
    kit::Sentence sentence;
    if (addition) return sentence.number(start).sign("+").number(total).sign("=").number(start + total);
    return sentence.number(start + total).sign("-").number(total).sign("=").number(start);
}

// With a start of 4 and a total of 3 the terms are 4, 4, 8, then 5, 3, 8, then 4, 3, 8 and 4, 2,
// 6. Only the third is a false sum; the others are true but belong to other jumps.
std::vector<kit::Sentence> wrongSentencesFor(const Jumps& jumps, bool addition) {
    const int start = jumps.start;
    const int total = jumps.total();
    // In the terms of an addition: start, jumps and end.
    std::vector<std::array<int, 3>> terms{
        {start, total + 1, jumps.end() + 1}, {start + 1, total, jumps.end() + 1}, {start, total, jumps.end() + 1}};
    // With a total of 1 this sentence would add 0, so only three wrong ones remain.
    if (total > 1) terms.push_back({start, total - 1, jumps.end() - 1});
    std::vector<kit::Sentence> wrong;
    for (const auto& [a, b, c] : terms) {
        kit::Sentence sentence;
        if (addition) {
            sentence.number(a).sign("+").number(b).sign("=").number(c);
        } else {
            sentence.number(c).sign("-").number(b).sign("=").number(a);
        }
        wrong.push_back(sentence);
    }
    shuffleList(wrong);
    return wrong;
}

kit::Numbers numbersForBlanks(kit::Numbers wanted) {
    std::ranges::sort(wanted);
    // Two blanks that want the same number, as in 3 + 3 = 6, get one card between them.
    wanted.erase(std::ranges::unique(wanted).begin(), wanted.end());
    kit::Numbers near;
    for (const int each : wanted) {
        for (const int other : {each + 1, each + 2, each - 1, each - 2}) {
            if (other >= 1) near.push_back(other);
        }
    }
    shuffleList(near);
    kit::Numbers offered = wanted;
    for (const int candidate : near) {
        if (std::ssize(offered) >= 4) break;
        // With 3 and 7 wanted, 4 is turned away because 4 + 3 makes the wanted 7. With a single
        // number wanted, nothing is turned away here.
        const bool isSum =
            std::ranges::any_of(wanted, [&](int w) { return std::ranges::count(wanted, candidate + w); });
        if (std::ranges::count(offered, candidate) == 0 && !isSum) offered.push_back(candidate);
    }
    return offered;
}

/// The share of a number's height that its digits are lettered at.
constexpr float numberTextShare = 0.8f;

engine::Size lineNumberSize(int largest) {
    const int digits = static_cast<int>(std::to_string(largest).size());
    return {34.f * digits + 24, 70};
}

bool lineIsReadable(int length, int largest) {
    // The numbers are lettered at 0.8 of their height, and shrink with the line.
    const engine::Size size = lineNumberSize(largest);
    return kit::readableInLine(length, size.width, numberTextShare * size.height);
}

}  // namespace placevalue

namespace {

/// The sentence's places of the start, the jumps and the end; its signs stand between them.
constexpr int termPlaces = 3;

/// The jumps stand in the middle of the line, which has a number or more on each side.
int lineLength(int jumpsTotal) {
    return std::max(jumpsTotal, 6) + 2;
}

}  // namespace

Dova_NumberLine::Options Dova_NumberLine::Options::read(const Json& game) {
    // A longer line has numbers too small to read.
    constexpr int longestJump = 12;
    // Any other option, and any style but "addition", is the other one.
    const bool choosing =
        kit::readModeOr(game, true, "game_option", {{"choose_sentence", true}, {"complete_sentence", false}}, false);
    Options options{.choosing = choosing,
                    .carrying = kit::readFlag(game, false, "carry"),
                    .additions = kit::readModesOr(game, "game_style", {{"addition", true}, {"subtraction", false}},
                                                  false, kit::mayBeEmpty),
                    .step = kit::readInt(game, 1, "skip_count", {1, longestJump}),
                    .starts = kit::readRange(game, {1, 10}, "number_range", {0, kit::anyNumber.maximum - longestJump}),
                    .steps = kit::readRange(game, {1, 5}, "number_step", kit::anyNumber)};
    // The longest jumps that it can draw, and the line's largest number. Where every number would not fit, the line
    // counts by the jump.
    const int longest = options.steps.maximum / options.step * options.step;
    const int largest = options.starts.maximum + longest;
    if (!placevalue::lineIsReadable(lineLength(longest), largest)) options.tick = options.step;
    // Tested again because counting by the jump shortens the line: a distance of 60 in jumps of 10
    // takes 62 numbers one by one, but 8 by tens.
    math::requireSetup(placevalue::lineIsReadable(lineLength(longest / options.tick), largest),
                       "its line would hold too many numbers to read");
    if (!choosing) {
        options.blanks =
            game.has({"slot_positions", "positions"}) ? game.getInts({"slot_positions", "positions"}) : kit::Numbers{2};
        for (const int place : options.blanks)
            math::requireSetup(place >= 0 && place < termPlaces, "a blank of its sentence is not one of its terms");
        std::ranges::sort(options.blanks);
        options.blanks.erase(std::ranges::unique(options.blanks).begin(), options.blanks.end());
        math::requireSetup(!options.blanks.empty(), "its sentence has no blank");
        options.blankCount = kit::readInt(game, 1, {"slot_positions", "number"}, {1, termPlaces});
    }
    return options;
}

Dova_NumberLine::Plan Dova_NumberLine::Plan::draw(Quiz& quiz, const Options& options) {
    const bool addition = kit::pickMode(options.additions, true);
    const int step = options.step;
    const std::vector<placevalue::Jumps> possible = placevalue::possibleJumps(
        options.starts, {options.steps.minimum / step, options.steps.maximum / step}, step, options.carrying);
    math::requireSetup(!possible.empty(), "no jumps fit its options");
    // A number of jumps from the second pool, and a start for it from the first.
    kit::Numbers counts;
    for (const placevalue::Jumps& each : possible) counts.push_back(each.count);
    const int count = quiz.drawSecondNumber({std::ranges::min(counts), std::ranges::max(counts)});
    // Without carrying, the possible counts can have gaps, so the number drawn may not be among
    // them. A lone start of 8 with 1 to 11 jumps of 1 leaves the counts 1, 2, 10 and 11; a draw of
    // 5 then becomes 2.
    const int nearest = std::ranges::min(counts, {}, [count](int c) { return std::abs(c - count); });
    std::vector<placevalue::Jumps> withCount;
    std::ranges::copy_if(possible, std::back_inserter(withCount),
                         [nearest](const auto& j) { return j.count == nearest; });
    const placevalue::Jumps jumps = pickOne(withCount);

    kit::Numbers blanks = options.blanks;
    if (!options.choosing) {
        shuffleList(blanks);
        // The shuffle makes the cut a random choice of blanks. The cap matters when more blanks
        // are asked for than there are places: a longer resize would add zeros, and so blank the
        // first term again.
        blanks.resize(std::min<std::size_t>(options.blankCount, blanks.size()));
    }
    return {.choosing = options.choosing, .addition = addition, .tick = options.tick, .jumps = jumps, .blanks = blanks};
}

void Dova_NumberLine::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _plan = Plan::draw(*this, Options::read(readOptions()["game"]));
    const placevalue::Jumps& jumps = _plan.jumps;

    const int tick = _plan.tick;
    const int length = lineLength(jumps.total() / tick);
    // Half of the spare places go before the start, but never so many that the line falls below 0.
    // With a tick of 1, a start of 4 and a total of 5, the length is 8 and (8 - 5) / 2 = 1, so the
    // line runs from 3 to 10. Stepping back by whole ticks keeps the start and the end on the
    // line.
    _lineStart = jumps.start - tick * std::min((length - jumps.total() / tick) / 2, jumps.start / tick);
    const Size size = placevalue::lineNumberSize(_lineStart + tick * (length - 1));
    for (int i = 0; i < length; ++i) {
        Math_Object* number = createNumberLabel(_lineStart + tick * i, size);
        number->setValueTextSize(placevalue::numberTextShare * size.height);
        number->fitValueTextSize();
        _line.push_back(number);
    }

    if (_plan.choosing) {
        const kit::Sentence right = placevalue::sentenceOf(jumps.start, jumps.total(), _plan.addition);
        Images sentences{right.item()};
        for (const kit::Sentence& wrong : placevalue::wrongSentencesFor(jumps, _plan.addition)) {
            if (sentences.size() < 3) sentences.push_back(wrong.item());
        }
        _choices.build(sentences, {.type = AnswerType::text, .size = {260, 100}, .animal = {}});
    } else {
        buildSentence();
    }
    askAbout();
    _question->setKeywordValue(kit::keywordOf(_plan.addition, {true, false}));  // "[addition|subtraction]"
}

void Dova_NumberLine::buildSentence() {
    const placevalue::Jumps& jumps = _plan.jumps;
    const kit::Numbers terms = _plan.addition ? kit::Numbers{jumps.start, jumps.total(), jumps.end()}
                                              : kit::Numbers{jumps.end(), jumps.total(), jumps.start};
    constexpr Size pieceSize{110, 110};
    _sentence.build(placevalue::sentenceOf(jumps.start, jumps.total(), _plan.addition), pieceSize);
    for (Math_Object* piece : _sentence.pieces()) {
        piece->setValueTextSize(0.8f * pieceSize.height);
        piece->fitValueTextSize();
    }
    kit::Numbers wanted;
    for (const int place : _plan.blanks) {
        // The signs take the odd places of the row, so the terms 0, 1 and 2 are its pieces 0, 2
        // and 4.
        _cards.adoptSlot(_sentence.makeBlank(2 * place));
        wanted.push_back(terms[place]);
    }
    _cards.rules.endless = true;
    _cards.addNumberCards(placevalue::numbersForBlanks(wanted), pieceSize);
}

void Dova_NumberLine::onStart() {
    // At the end the line, its points and its jumps fade out over 0.35 s, and the answers go down a tenth of a second
    // apart.
    flow.sceneryFade = {.seconds = 0.35f};
    _choices.exit = {.type = kit::ObjectShowType::bottom, .gap = kit::stagger};
    quizBegan();
    const placevalue::Jumps& jumps = _plan.jumps;
    kit::layOutInLine(_line, _plan.choosing ? kit::band(0.4f, 0.2f, 20) : kit::band(0.45f, 0.12f, 20));
    kit::drawNumberLine(*this, _line);
    const int tick = _plan.tick;
    // These are places in _line, not numbers: on a line from 3, jumps from 4 to 9 go from place 1
    // to place 6. The divisions are exact because the tick is either 1 or the jump itself.
    const int from = (jumps.start - _lineStart) / tick;
    const int to = (jumps.end() - _lineStart) / tick;
    // A subtraction is drawn from the larger number back to the smaller. The jump is measured in
    // places too, so jumps of 10 on a line of tens are 1 long.
    _plan.addition ? kit::drawJumps(*this, _line, from, to, jumps.step / tick, tick)
                   : kit::drawJumps(*this, _line, to, from, jumps.step / tick, tick);
    for (Node* node : _extraWidgets) kit::fadeInAfter(node, 0.25f);
    _lineBlocks.showWhereTheyAre({.type = kit::ObjectShowType::scale, .gap = kit::stagger / 2}, 3);
    if (_plan.choosing) {
        _choices.showInBar(0.275f);
    } else {
        _sentence.show(kit::band(0.28f, 0.16f));
        _cards.showInBar(0.275f);
    }
}
