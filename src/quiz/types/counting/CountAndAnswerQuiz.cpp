#include "quiz/types/counting/CountAndAnswerQuiz.h"

#include "engine/Engine.h"

using namespace engine;

namespace {

/// How far the counted pictures rise to make room for the answers, as a share of the height.
constexpr float answersRiseShare = 0.15f;
/// Where the pictures stand from once the answers are shown, as a share of the height.
constexpr float countedPicturesBottom = 0.35f;

/// Which picture shows "?" while the others show their numbers.
enum class Gap { none, last, drawn, first };

std::optional<int> gapFor(Gap missing, int count) {
    if (missing == Gap::none) return std::nullopt;
    if (missing == Gap::last) return count - 1;
    return missing == Gap::drawn ? randomInt(0, count - 1) : 0;
}

/// Read once, with its defaults, and checked.
struct CountAndAnswerOptions {
    kit::TapCounter::Rules counting;
    /// The answer is what the pictures lack of a total.
    bool complement;
    kit::Range counts;
    Gap gap;
    /// Of the numbers counted, when they are not a complement.
    int step;
    kit::Range firstSteps;
    engine::Size size;
    bool frames;
    int total;
    /// "odd" and "even" for answers, instead of numbers.
    bool oddOrEven;
    kit::Range answers;
    bool digits;

    static CountAndAnswerOptions read(const Json& options) {
        const Json game = options["game"];
        const Json answer = options["answer"];
        const bool complement = kit::readFlag(game, false, {"revert", "enable"});
        const bool oddOrEven = kit::readFlag(answer, false, "odd_even_answer");
        return {.counting = kit::TapCounter::readRules(options),
                .complement = complement,
                // A complement may be of no pictures at all: the answer is then the whole total.
                .counts =
                    kit::readRange(options, {1, 3}, {"object", "number"}, complement ? kit::anyCount : kit::oneOrMore),
                .gap = complement ? Gap::none
                                  // Any other word is taken as "come_before".
                                  : kit::readModeOr(game, Gap::none, "missing",
                                                    {{"none", Gap::none},
                                                     {"come_next", Gap::last},
                                                     {"come_before", Gap::first},
                                                     {"missing", Gap::drawn}},
                                                    Gap::first),
                .step = complement ? 1 : kit::readInt(game, 1, "skip_counting", kit::oneOrMore),
                .firstSteps = complement ? kit::Range{} : kit::readRange(game, {}, "skip_count"),
                .size = kit::readSize(options, {"object", "size"}),
                .frames = kit::readFlag(game, false, {"frame", "enable"}),
                .total = complement ? kit::readInt(game, 10, {"revert", "total"}) : 0,
                .oddOrEven = oddOrEven,
                .answers = oddOrEven ? kit::Range{} : kit::readRange(answer, {}, "number", kit::anyCount),
                .digits = !oddOrEven && kit::readFlag(answer, true, "display")};
    }
};

}  // namespace

void CountAndAnswerQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const CountAndAnswerOptions options = CountAndAnswerOptions::read(readOptions());
    const bool complement = options.complement;
    const kit::Range counts = options.counts;
    const int count = drawNumber(counts);
    const std::optional<int> gap = gapFor(options.gap, count);

    auto& rules = _counter.rules;
    _counter.rules = options.counting;
    rules.labelShare = gap ? 0.45f : 0.45f * 0.7f;
    rules.solveDelay = 1;
    if (complement) {
        rules.required = false;
    } else {
        rules.step = options.step;
        rules.first = drawSecondNumber(options.firstSteps) + rules.step;
    }
    math::requireSetup(!gap || !rules.required, "pictures that show their numbers cannot be counted by tapping");

    const ImageRef picture = _data->getImage();
    const Size size = options.size;
    _objects = createPictures(count, picture, size, gap ? TouchPermission::none : TouchPermission::tap);
    gap ? showNumbers(*gap) : _counter.addSet(_objects);
    if (options.frames) {
        _groups = {createTenFrames(0, _objects, count, size)};
        _shown = _groups;
        _blocks.exit = {.type = ShowType::left, .gap = kit::stagger};
    } else {
        _shown = _objects;
    }
    flow.movesOnQuietly = kit::questionsBefore(rules.required ? 1 : 0);
    flow.selfPlay = {.first = 4, .between = 2.5f};

    const int right = complement ? options.total - count : rules.first + rules.step * gap.value_or(count - 1);
    math::requireSetup(right >= 0, "it shows more pictures than its total");
    if (complement && options.frames) {
        _row.onRight = [this, picture, size, right](Math_Answer*) { fillFrame(_groups.front(), picture, size, right); };
    }
    buildAnswers(options.oddOrEven, options.oddOrEven ? 0 : options.answers.draw(), options.digits, right,
                 counts.maximum);
    askAbout(Images{picture});
}

void CountAndAnswerQuiz::showNumbers(int gap) {
    for (Math_Object* object : _objects) {
        object->useBMFont(_fontIndex);
        writeNumber(object, object->getID() == gap);
        if (object->getID() != gap) continue;
        // The number found takes the place of the "?", so that the child sees the row whole.
        _row.onRight = [this, object](Math_Answer*) {
            writeNumber(object, false);
            object->showValueTextWithAnimation();
        };
    }
}

void CountAndAnswerQuiz::fillFrame(Math_Group* frame, const ImageRef& picture, Size size, int missing) {
    const Vec2 below = frame->getWorldPosition() - Vec2{0, frame->getHeight()};
    float delay = 0;
    for (Math_Object* added : createPictures(missing, picture, size, TouchPermission::none)) {
        added->setObjectSize(frame->fitGroupSize());
        added->setPosition(below);
        addChildNode(added);
        added->onShow(delay);
        frame->addObject(added, below, true);
        delay += 0.15f;
    }
}

void CountAndAnswerQuiz::writeNumber(Math_Object* object, bool asked) const {
    const auto& rules = _counter.rules;
    const int place = object->getID();
    object->setValueText(asked ? "?" : kit::spell(rules.first + rules.step * place, rules.numerals));
    object->setValueTextSize(object->getHeight() * (asked ? 0.6f : rules.labelShare));
    object->fitValueTextSize();
    object->setValueTextPosition(rules.labelPlace);
    object->showValueTextWithAnimation(false);
}

void CountAndAnswerQuiz::buildAnswers(bool oddOrEven, int wanted, bool digits, int right, int highestCount) {
    const int count = static_cast<int>(_objects.size());
    if (oddOrEven) {
        return _row.build({getTextByTextGroup("even"), getTextByTextGroup("odd")},
                          {.animal = AnswerGAF::medium, .lowerCase = true}, count % 2);
    }
    // The wrong answers are those of other counts, from about half of this one upwards.
    const int lowest = std::max(std::min((count + 1) / 2, highestCount - wanted), 1);
    const auto& rules = _counter.rules;
    const kit::Numbers others =
        kit::countFrom(rules.first + rules.step * (lowest - 1), rules.step, highestCount - lowest + 1);
    _row.buildNumbers(kit::withWrongAnswers({right}, others, wanted), kit::digitsIf(digits));
}

void CountAndAnswerQuiz::onStart() {
    quizBegan();
    const bool countsFirst = _counter.rules.required;
    // Counting first, they stand lower, and rise to where they stand with the answers.
    Rect area = kit::belowQuestion(countedPicturesBottom);
    if (countsFirst) area.origin.y -= answersRiseShare * getHeight();
    _blocks.show(area, _blocks.exit);
    if (!countsFirst) _row.show();
}

void CountAndAnswerQuiz::onStartQuestion() {
    enableControlQuiz();
    answerAnimationEnded(_row.buttons());
    if (!_counter.rules.required || questionIndex() != 1) return;
    kit::shift(_shown, {0, answersRiseShare * getHeight()});
    _row.show();
}

void CountAndAnswerQuiz::onEndingDisplay(Callback done, float delay) {
    if (!_counter.rules.required) delay += _counter.countTheRest(0.15f) + 0.5f;
    Quiz::onEndingDisplay(std::move(done), delay);
}
