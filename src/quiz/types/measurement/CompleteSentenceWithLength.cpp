/*
 * Sets a number sentence with one number missing and illustrates it with two strips over a ruler,
 * one as long as the first number and one as long as the result. The set-up settles the numbers
 * first, since the ruler's scale, the sentence and the offered answers are all derived from them.
 * The start then shows the ruler, lays the strips on its base line and marks lengths on them,
 * which works only with the unit and base line chosen in the set-up.
 */
#include "quiz/types/measurement/CompleteSentenceWithLength.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/widgets/BlockPictures.h"
#include "quiz/content/widgets/BlockText.h"
#include "quiz/kit/ItemById.h"

using namespace engine;

namespace {

// Shared by the boxes of the sentence and the number cards, so that a card is as large as the
// blank it is dropped on.
constexpr Size boxSize{120, 120};
/// The ruler is as long either way: 12 units of 65 points, or 20 of 39 when a number exceeds 12.
constexpr int shortRuler = 12;
constexpr int longRuler = 20;

}  // namespace

CompleteSentenceWithLength::Options CompleteSentenceWithLength::Options::read(const Json& options) {
    const Json& math = options["math"];
    const std::vector<Json> numbers = math.getArray("numbers");
    // Must come before the ranges are read: indexing a vector past its end is undefined, and both
    // numbers[0] and numbers[1] are used below.
    math::requireSetup(numbers.size() >= 2, "its numbers name no range for the second number");
    Options read{
        // Any other sign subtracts.
        .addition = kit::readModeOr(math, false, "math_type", {{"+", true}, {"-", false}}, false),
        .results = kit::readRange(math, {2, 9}, "result", kit::oneOrMore),
        .firsts = kit::readRange(numbers[0], {2, 9}, {}, kit::oneOrMore),
        .seconds = kit::readRange(numbers[1], {2, 9}, {}, kit::oneOrMore),
        .firstItem = kit::readText(math, "", "object_1"),
        .secondItem = kit::readText(math, "", "object_2"),
        // Any other word drags.
        .selects = kit::readModesOr<bool>(options["game"], "play_style", {{"select", true}, {"drag", false}}, false),
        .styles = kit::readModes<Style>(options["game"], "game_style",
                                        {{"add_with_length", Style::addWithLength},
                                         {"sub_with_length", Style::subWithLength},
                                         {"find_length_by_add", Style::findByAdd},
                                         {"find_length_by_sub", Style::findBySub}}),
    };
    return read;
}

void CompleteSentenceWithLength::initQuiz(kq::db::RunActivity activity) {
    // The activity is moved away here, so nothing after this line may read it.
    Quiz::initQuiz(std::move(activity));
    flow.sceneryFade = {.seconds = 0.35f};
    const Options options = Options::read(readOptions());
    _result = options.results.draw();
    // The first numbers whose second number lies in its range; none fails the set-up.
    kit::Numbers firsts;
    for (const int first : kit::numbersIn(options.firsts)) {
        // With a result of 7 and both ranges 2 to 9, adding keeps the firsts 2 to 5 (6 would need
        // a second of 1), while subtracting keeps only 9, as 9 - 2 = 7.
        const int second = options.addition ? _result - first : first - _result;
        if (second >= options.seconds.minimum && second <= options.seconds.maximum) firsts.push_back(first);
    }
    math::requireSetup(!firsts.empty(), "no first number of its range gives a second number in its range");
    _first = pickOne(firsts);
    _second = options.addition ? _result - _first : _first - _result;
    _select = kit::pickMode(options.selects, false);
    _style = kit::pickMode(options.styles, Style::addWithLength);

    _firstItem = kit::itemById(getImageList(), options.firstItem);
    _secondItem = kit::itemById(getImageList(), options.secondItem);
    // The strips read their pictures through these two without asking again, so both must be there
    // before the start.
    math::requireSetup(_firstItem && _secondItem, "its object_1 or object_2 names no item");

    const bool isLong = std::max({_first, _second, _result}) > shortRuler;
    const int cells = isLong ? longRuler : shortRuler;
    // Goes with the number of cells: 12 * 65 and 20 * 39 both make 780 points, so a change to one
    // count needs a new unit to keep the width.
    const float unit = isLong ? 39.f : 65.f;
    _ruler.setUp(false, unit, (visibleSize().width - unit * static_cast<float>(cells)) / 2);
    _ruler.addRuler({.cells = cells, .movable = false});

    const bool askSecond = _style == Style::addWithLength || _style == Style::subWithLength;
    // Counts the signs too: in 3 + 4 = 7 the second number is part 2 and the result part 4.
    const int asked = askSecond ? 2 : 4;
    const int right = askSecond ? _second : _result;
    const kit::Numbers offered =
        kit::withWrongAnswers({right}, kit::numbersIn(askSecond ? options.results : options.seconds), 4);
    math::requireSetup(offered.size() >= 2, "it has too few numbers to choose from");

    _row.build(kit::Sentence::equation({_first, _second, _result}, options.addition ? "+" : "-"), boxSize);
    if (_select) {
        _row.conceal(asked, "?");
        _choices.buildNumbers(offered);
        // Runs long after this method has returned, so the position is captured by value; a
        // reference to the local would dangle.
        _choices.onRight = [this, asked](Math_Answer*) { _row.reveal(asked); };
    } else {
        _cards.adoptSlot(_row.makeBlank(asked));
        _cards.addNumberCards(offered, boxSize);
        _cards.rules.interrupts = true;
        // At the end the cards that are left shrink away a tenth of a second apart.
        _cards.rules.cardsLeave = {.type = kit::ObjectShowType::scale, .gap = kit::stagger};
    }
    askAbout();
    requireOneQuestion();
}

// Returns the strip already placed, with its lower left corner as its anchor. drawLength counts on
// that: it takes the strip's position as the zero of the ruler and adds the height to find the top
// edge.
Node* CompleteSentenceWithLength::addStrip(const math::ImageRef& item, int length, float y) {
    auto* strip = make<ImageView>();
    math::func::setSlicedPicture(strip, item->path, 0.25f, 0.25f);
    strip->setFixedSize({_ruler.unit() * static_cast<float>(length), strip->getNaturalSize().height});
    strip->setAnchorPoint({0, 0});
    addScenery(strip, {_ruler.baseLine(), y});
    kit::fadeInAfter(strip, 0.5f);
    return strip;
}

// Draws a bracket over the strip from one ruler mark to another, with the distance as its label.
// The marks may lie beyond the strip's own end, but from must be less than to for the label to be
// a length.
void CompleteSentenceWithLength::drawLength(const Node* strip, int from, int to) {
    const float u = _ruler.unit();
    const Vec2 at = strip->getPosition();
    const float top = at.y + strip->getHeight();
    const float left = at.x + u * static_cast<float>(from);
    const float right = at.x + u * static_cast<float>(to);
    const float middle = (left + right) / 2;
    const auto segment = [&](Vec2 a, Vec2 b) {
        auto* line = make<ImageView>(getUIPath("common/line/line_1.png"));
        // Lines of a radius of 4, in the content's brown.
        constexpr float thickness = 8;
        // A level or upright segment has no extent in one direction, which the thickness replaces;
        // the absolute values let a segment run from right to left.
        line->setFixedSize({std::max(thickness, std::abs(b.x - a.x)), std::max(thickness, std::abs(b.y - a.y))});
        line->setColor(getColor4B("brown"));
        addScenery(line, (a + b) * 0.5f, 2);
        kit::fadeInAfter(line, 0.5f);
        // At the end the lines are wiped away at once, while the strips and the lengths fade.
        fadeAtTheEnd(line, {.seconds = 0});
    };
    segment({left, top}, {left, top + 20});
    segment({right, top}, {right, top + 20});
    // The two arms leave 60 points free for the label: a length of 4 at 65 points a unit is 260
    // wide, so each arm is 100.
    segment({left, top + 20}, {middle - 30, top + 20});
    segment({right, top + 20}, {middle + 30, top + 20});
    auto* label = make<Label>(std::to_string(to - from), math::text::boldFont, 40);
    label->setTextColor(Color{0, 0, 0});
    label->setAnchorPoint({0.5f, 0.35f});
    addScenery(label, {middle, top + 20}, 2);
    kit::fadeInAfter(label, 0.5f);
}

void CompleteSentenceWithLength::onStart() {
    quizBegan(0.5f, true, 0);
    const Size visible = visibleSize();
    // From the bottom: the answers, the sentence, the ruler, and the two strips over it, below the question.
    const float rulerY = 0.47f * visible.height;
    _ruler.showRulers(rulerY, {rulerY, rulerY});
    const bool swapped = _style == Style::findBySub;
    Node* first = addStrip(_firstItem, _first, (swapped ? 0.53f : 0.66f) * visible.height);
    Node* second = addStrip(_secondItem, _result, (swapped ? 0.66f : 0.53f) * visible.height);
    // The brackets give the two known numbers and leave out the asked one. For 9 - 4 = 5,
    // findBySub marks 5 to 9 beyond the end of the result's strip, labelled 4, and the first strip
    // is labelled 9; subWithLength labels the strips 5 and 9, so that the 4 is left to find.
    switch (_style) {
        case Style::findByAdd: drawLength(second, _first, _result); break;
        case Style::findBySub: drawLength(second, _result, _first); break;
        case Style::addWithLength:
        case Style::subWithLength: drawLength(second, 0, _result); break;
    }
    drawLength(first, 0, _first);
    // Reaches from 0.22 to 0.40 of the height, between the answers' bar, which is given the same
    // 0.22, and the ruler at 0.47; move them together.
    _row.show(Rect{20, 0.22f * visible.height, visible.width - 40, 0.18f * visible.height});
    _select ? _choices.showInBar(0.22f) : _cards.showInBar(0.22f);
    // At the end the answers go down a tenth of a second apart.
    _choices.exit = {.type = kit::ObjectShowType::bottom, .gap = kit::stagger};
}
