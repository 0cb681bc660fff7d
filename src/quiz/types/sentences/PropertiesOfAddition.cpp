/*
 * Draws sums whose order or grouping changes while their total stays, and asks about them in one
 * of three ways: choose the equal sum, find the true equations, or carry a total over to a second
 * sum. The functions in the properties namespace draw addends and nearby wrong sums; the build
 * methods turn them into buttons or cards. The options are read and checked first, and the style
 * kept from them decides both which build method runs and how onStart lays out its result. For the
 * answer style the right sum must lead the list of choices, because buildAnswer takes the front
 * one as the solution.
 */
#include "quiz/types/sentences/PropertiesOfAddition.h"

#include <numeric>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "quiz/kit/SoLines.h"

using kit::Numbers;
using kit::Sentence;

namespace properties {

int Sum::total() const {
    return std::reduce(addends.begin(), addends.end());
}

// Brackets are written only for exactly three addends with a grouping; two addends, or three
// without one, come out as a plain sum.
Sentence Sum::sentence() const {
    const auto& n = addends;
    if (n.size() != 3 || grouping == Grouping::none) return Sentence::sumOf(n);
    if (grouping == Grouping::first)
        return Sentence().sign("(").then(Sentence::sumOf({n[0], n[1]})).sign(")").sign("+").number(n[2]);
    return Sentence().number(n[0]).sign("+").sign("(").then(Sentence::sumOf({n[1], n[2]})).sign(")");
}

// Looks only at the pair inside the brackets: 4, 6, 3 gives true with Grouping::first, but false
// with Grouping::last, where 6 + 3 is 9, and false without a grouping.
bool Sum::makesTenFirst() const {
    if (addends.size() != 3) return false;
    if (grouping == Grouping::first) return addends[0] + addends[1] == 10;
    if (grouping == Grouping::last) return addends[1] + addends[2] == 10;
    return false;
}

Numbers threeAddends(int total, Draw draw, bool zeroSplit) {
    using engine::randomInt;
    switch (draw) {
        case Draw::makeTen: {
            const int t = total >= 11 && total <= 18 ? total : randomInt(11, 18);
            const int rest = t - 10;
            Numbers firsts = kit::numbersIn({1, 9});
            // The rest must equal neither of the two that make ten, or a second pair would make
            // ten as well: with a rest of 3, the numbers 3 and 7 go, since 3, 7, 3 has two such
            // pairs. At most two of the nine candidates are removed, so there is something to pick
            // from. The pair itself may be 5 and 5.
            std::erase_if(firsts, [rest](int x) { return x == rest || 10 - x == rest; });
            const int x = engine::pickOne(firsts);
            return {x, 10 - x, rest};
        }
        case Draw::free: {
            math::requireSetup(total >= (zeroSplit ? 2 : 3), "three addends need a larger total");
            Numbers addends;
            if (zeroSplit) {
                // d is what the last two addends share: a total of 8 with d = 5 and e = 2 gives 3,
                // 2, 3. With d = 0 there is nothing to share, so the whole total is split after a
                // 0 instead, into two parts of at least 1; that split is why the total must be 2
                // or more.
                const int d = randomInt(0, total);
                if (d >= 1) {
                    const int e = randomInt(0, d);
                    addends = {total - d, e, d - e};
                } else {
                    const int e = randomInt(1, total - 1);
                    addends = {0, e, total - e};
                }
            } else {
                // Without zeros d must be at least 2 to be split again. For d = 1 the 1 becomes
                // the first addend and the others share the remaining total - 1, so a total of 3
                // gives 1, 1, 1 either way.
                const int d = randomInt(1, total - 1);
                if (d >= 2) {
                    const int e = randomInt(1, d - 1);
                    addends = {total - d, e, d - e};
                } else {
                    const int e = randomInt(1, total - 2);
                    addends = {1, e, total - 1 - e};
                }
            }
            engine::shuffleList(addends);
            return addends;
        }
        // The halves are whole numbers, so 9 gives 4, 4, 1 and 8 gives the same addends. A caller
        // must therefore read the total from the addends, as buildIfThen does, and not from the
        // number passed in.
        case Draw::doublePlusOne: return {total / 2, total / 2, 1};
    }
    return {};
}

// For a = 3 and b = 7 the doubles are 3 + 3 and 7 + 7, whose totals differ from 10. The firsts
// then run from 1 to 3, and as 3 is dropped, 1 + 9 and 2 + 8 join them. The caller passes two
// different numbers; with equal ones a double would be the right sum itself.
std::vector<Sum> otherPairs(int a, int b, bool zeroSplit) {
    const int total = a + b;
    std::vector<Sum> others{{{a, a}}, {{b, b}}};
    Numbers firsts = kit::numbersIn({1, (total - 1) / 2 - 1});
    if (zeroSplit) firsts.push_back(0);
    for (const int x : firsts) {
        if (x != a && x != b) others.push_back({{x, total - x}});
    }
    engine::shuffleList(others);
    return others;
}

// The first three variants raise the total by 1. The others move 1 from one addend to another and
// keep it, so a wrong button can have the same total as the right one: 2, 3, 4 yields 1, 4, 4. An
// addend is lowered only from 2 upwards, which keeps zeros out.
std::vector<Sum> otherAddends(const Numbers& addends, Grouping grouping) {
    const int a = addends.at(0), b = addends.at(1), c = addends.at(2);
    std::vector<Numbers> near{{a + 1, b, c}, {a, b + 1, c}, {a, b, c + 1}};
    if (a >= 2) near.insert(near.end(), {{a - 1, b + 1, c}, {a - 1, b, c + 1}});
    if (b >= 2) near.insert(near.end(), {{a + 1, b - 1, c}, {a, b - 1, c + 1}});
    if (c >= 2) near.insert(near.end(), {{a + 1, b, c - 1}, {a, b + 1, c - 1}});
    std::vector<Sum> others;
    for (Numbers& each : near) others.push_back({std::move(each), grouping});
    engine::shuffleList(others);
    return others;
}

// For 2, 8, 5 the pair is 2 and 8 and the rest 5, which gives (2 + 5) + 8, 2 + (5 + 8) and 2 + (9
// + 5). The first two avoid ten only because threeAddends never draws a rest equal to one of the
// pair. There are three results, so a making-ten question has at most four buttons.
std::vector<Sum> groupingsWithoutTen(const Numbers& addends) {
    const Sum right = tenFirst(addends);
    // d and e make ten, and f is the rest.
    const Numbers& n = right.addends;
    const auto [d, e, f] =
        right.grouping == Grouping::first ? std::tuple{n[0], n[1], n[2]} : std::tuple{n[1], n[2], n[0]};
    std::vector<Sum> others{{{d, f, e}, Grouping::first}, {{d, f, e}, Grouping::last}, {{d, e + 1, f}, Grouping::last}};
    engine::shuffleList(others);
    return others;
}

// Brackets can enclose neighbours only. When the outer two make ten they are brought together, and
// 4, 3, 6 becomes (4 + 6) + 3; in the other two cases the order is kept. Addends without such a
// pair fail the set-up.
Sum tenFirst(const Numbers& addends) {
    const int u = addends.at(0), v = addends.at(1), w = addends.at(2);
    if (u + v == 10) return {{u, v, w}, Grouping::first};
    if (v + w == 10) return {{u, v, w}, Grouping::last};
    math::requireSetup(u + w == 10, "none of its two addends make ten");
    return {{u, w, v}, Grouping::first};
}

// Changing a single addend by 1 is bound to change the total. Lowering is skipped where the addend
// would fall below 1, or below 0 with zeroSplit, but the raised sums remain, so buildSelect can
// pick one for whatever sum it passes.
std::vector<Sum> otherTotals(const Sum& sum, bool zeroSplit) {
    std::vector<Sum> others;
    for (std::size_t i = 0; i < sum.addends.size(); ++i) {
        for (const int change : {1, -1}) {
            Sum other = sum;
            other.addends[i] += change;
            if (other.addends[i] >= (zeroSplit ? 0 : 1)) others.push_back(std::move(other));
        }
    }
    engine::shuffleList(others);
    return others;
}

// A total of 6 gives 1 + 5 and 2 + 4, and 0 + 6 with zeroSplit. The bound (total - 1) / 2 leaves
// out 3 + 3, which would read the same with its parts swapped.
std::vector<std::pair<int, int>> pairsIn(kit::Range totals, bool zeroSplit) {
    std::vector<std::pair<int, int>> pairs;
    for (int total = totals.minimum; total <= totals.maximum; ++total) {
        if (zeroSplit) pairs.emplace_back(0, total);
        for (int first = 1; first <= (total - 1) / 2; ++first) pairs.emplace_back(first, total - first);
    }
    return pairs;
}

}  // namespace properties

using properties::Grouping;
using properties::Sum;

namespace {

constexpr float propertiesBarRatio = 0.3f;
/// Buttons of sums in two rows of four, each still read on a window of 4:3. Numbers stand in as many as two rows hold
/// readably.
constexpr int mostSums = 8;

/// Whether the buttons stand readably in so many rows.
bool fitRows(const std::vector<Math_Answer*>& buttons, int rows) {
    // Rounded up, so seven buttons in two rows count as four in a row. The first button is
    // measured on behalf of the others.
    const int inRow = (static_cast<int>(buttons.size()) + rows - 1) / rows;
    return buttons.empty() ||
           kit::readableInLine(inRow, buttons.front()->getWidth(), buttons.front()->getTextFontSize());
}

/// Whether the buttons stand readably in one row, and need not wrap into a second.
bool fitOneRow(const std::vector<Math_Answer*>& buttons) {
    return fitRows(buttons, 1);
}

math::ImageRef questionOf(const Sum& sum) {
    return sum.sentence().sign("=").sign("?").item();
}

}  // namespace

PropertiesOfAddition::Options PropertiesOfAddition::Options::read(const Json& game) {
    // Any other property groups; any other style of the grouping property asks "so", and of the others is refused.
    const Property property = kit::readModeOr(
        game, Property::order, "property",
        {{"giao_hoan", Property::order}, {"make_10", Property::makeTen}, {"grouping", Property::grouping}},
        Property::grouping);
    const kit::ModeWords<Style> styles{
        {"answer", Style::answer}, {"select", Style::select}, {"if_then", Style::ifThen}};
    // The grouping property asks "so" for any other style; the order property has no such screen.
    const Style style = property == Property::grouping
                            ? kit::readModeOr(game, Style::answer, "option", styles, Style::ifThen)
                            : kit::readMode(game, Style::answer, "option", styles);
    Options options{.property = property,
                    .style = property == Property::makeTen ? Style::answer : style,
                    // Any other draw is a double plus one.
                    .draw = kit::readModeOr(game, properties::Draw::free, "random",
                                            {{"make_ten", properties::Draw::makeTen},
                                             {"free", properties::Draw::free},
                                             {"near_double", properties::Draw::doublePlusOne}},
                                            properties::Draw::doublePlusOne),
                    // Buttons stand in one or two rows, and sentences to choose in a column.
                    .answers = kit::readInt(game, 4, "answer", {1, kit::anyCount.maximum}),
                    .zeroSplit = kit::readFlag(game, false, "zero_split"),
                    .totals = kit::readRange(game, {3, 10}, "range", {0, 999})};
    if (property == Property::makeTen) {
        // Making ten needs two addends that make it, and a total of 11 to 18.
        options.draw = properties::Draw::makeTen;
        options.totals = {11, 18};
    }
    math::requireSetup(options.style != Style::select || options.answers <= 5, "five sentences at most fit a column");
    math::requireSetup(options.style != Style::answer || options.answers <= mostSums,
                       "eight sums at most fit two rows of the bar");
    // The smallest total that the later draws can split. Two different parts need 1 + 2, or 0 + 1
    // with zeroSplit; three free addends need 1 + 1 + 1, or the 2 that threeAddends demands with
    // zeroSplit. Testing the minimum is enough, as larger totals can be split too.
    const int smallest = options.property == Property::order      ? (options.zeroSplit ? 1 : 3)
                         : options.draw == properties::Draw::free ? (options.zeroSplit ? 2 : 3)
                                                                  : 1;
    math::requireSetup(options.totals.minimum >= smallest, "its smallest total cannot be split so");
    return options;
}

void PropertiesOfAddition::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions()["game"]);
    _style = options.style;
    // Making ten does not come here, because its style was forced to answer when the options were
    // read; the equations are about order or grouping alone.
    if (_style == Style::select) {
        buildSelect(options);
    } else {
        // The right button says nothing: half a second after it, and half a second more, the ending comes.
        flow.pause = 1;
        options.property == Property::order ? buildOrder(options) : buildThree(options);
    }
    askAbout();
    requireOneQuestion();
}

void PropertiesOfAddition::buildOrder(const Options& options) {
    const int total = drawNumber(options.totals);
    if (_style == Style::ifThen) {
        Numbers firsts = kit::numbersIn(options.zeroSplit ? kit::Range{0, total} : kit::Range{1, total - 1});
        // The half of an even total goes, because 5 + 5 swapped is the very sum already shown. The
        // smallest totals allowed, 3 or with zeroSplit 1, still leave two firsts to pick from.
        std::erase_if(firsts, [total](int x) { return 2 * x == total; });
        const int x = engine::pickOne(firsts);
        return buildIfThen({{x, total - x}}, {{total - x, x}}, options);
    }
    // a stays below half the total, so the two addends differ and swapping them gives another sum:
    // for 10, a is 0 to 3. For a total of 1 or 2 the upper bound would be -1, and max raises it to
    // 0 to keep the range from being empty.
    const int a = engine::pickOne(kit::numbersIn({0, std::max(0, (total - 1) / 2 - 1)}));
    const auto [p, q] = engine::randomBool() ? std::pair{a, total - a} : std::pair{total - a, a};
    std::vector<Sum> choices{{{q, p}}};
    for (Sum& other : properties::otherPairs(p, q, options.zeroSplit)) choices.push_back(std::move(other));
    buildAnswer({{p, q}}, std::move(choices), options.answers);
}

void PropertiesOfAddition::buildThree(const Options& options) {
    const Numbers addends = properties::threeAddends(drawNumber(options.totals), options.draw, options.zeroSplit);
    if (options.property == Property::makeTen) {
        // The question shows a shuffled copy without brackets, so the child has to find the pair.
        // The choices come from the addends in their drawn order, where the pair stands first, and
        // the right one therefore reads (x + y) + rest.
        Numbers shown = addends;
        engine::shuffleList(shown);
        std::vector<Sum> choices{properties::tenFirst(addends)};
        for (Sum& other : properties::groupingsWithoutTen(addends)) choices.push_back(std::move(other));
        return buildAnswer({shown}, std::move(choices), options.answers);
    }
    if (_style == Style::ifThen) return buildIfThen({addends, Grouping::first}, {addends, Grouping::last}, options);
    // The question is (a + b) + c and the right choice a + (b + c). The wrong choices carry the
    // same brackets as the right one, so only their addends give them away.
    std::vector<Sum> choices{{addends, Grouping::last}};
    for (Sum& other : properties::otherAddends(addends, Grouping::last)) choices.push_back(std::move(other));
    buildAnswer({addends, Grouping::first}, std::move(choices), options.answers);
}

void PropertiesOfAddition::buildSelect(const Options& options) {
    // Each card takes its own pair from the shuffled list, so no two cards start from the same
    // split. This is why the range must hold at least as many pairs as there are cards.
    std::vector<std::pair<int, int>> pairs = properties::pairsIn(options.totals, options.zeroSplit);
    math::requireSetup(std::ssize(pairs) >= options.answers, "its range has too few sums for its sentences");
    engine::shuffleList(pairs);
    // At least one card is true and at most half of them, rounded up: 1 to 3 of five, 1 or 2 of
    // four.
    const int trueCount = engine::randomInt(1, (options.answers + 1) / 2);
    const bool order = options.property == Property::order;
    for (int i = 0; i < options.answers; ++i) {
        const auto [p, q] = pairs[i];
        Sum left{{p, q}};
        Sum right{{q, p}};
        if (!order) {
            // The larger part is split again: 2 and 5 with r = 1 become 2, 1, 4. Without zeroSplit
            // p is at least 1 and q is larger, so q is 2 or more and the range from 1 to q - 1
            // holds a number.
            const int r = options.zeroSplit ? engine::randomInt(0, q) : engine::randomInt(1, q - 1);
            left = {{p, r, q - r}, Grouping::first};
            engine::shuffleList(left.addends);
            // Taken after the shuffle, so both sides list the addends in the same order and a true
            // card differs in its brackets alone.
            right = {left.addends, Grouping::last};
        }
        // A false card has another total on its right, so that what is false is false in numbers too.
        const bool isTrue = i < trueCount;
        const Sum shown = isTrue ? right : engine::pickOne(properties::otherTotals(right, options.zeroSplit));
        _cards.add(left.sentence().sign("=").then(shown.sentence()).item(), isTrue, {order ? 550.f : 750.f, 120});
    }
}

void PropertiesOfAddition::buildIfThen(const Sum& first, const Sum& second, const Options& options) {
    const int total = first.total();
    _lines = {kit::createText(*this, first.sentence().sign("=").number(total).item(), {150, 150}),
              kit::createText(*this, questionOf(second), {150, 150})};
    // The one right number is the total that the first line already gives away; the wrong ones are
    // drawn from the range of totals.
    _row.build(kit::numberItems(kit::withWrongAnswers({total}, kit::numbersIn(options.totals), options.answers)),
               {.voiceKey = ""});
    math::requireSetup(fitRows(_row.buttons(), 2), "it has more numbers to choose from than two rows hold readably");
    _row.onRight = kit::completes(_lines.back(), second.sentence().sign("=").number(total).item());
}

void PropertiesOfAddition::buildAnswer(const Sum& question, std::vector<Sum> choices, int count) {
    // Two choices that read alike would be one right and one wrong.
    math::Images items;
    std::vector<std::string> texts;
    for (const Sum& choice : choices) {
        math::ImageRef item = choice.sentence().item();
        const std::string text = item->getText("name_1");
        // The right sum comes first and the count is at least 1, so it is always kept, and a later
        // choice that reads like it is the one dropped. After that there may be fewer buttons than
        // asked for.
        if (std::ranges::count(texts, text) > 0 || std::ssize(items) == count) continue;
        texts.push_back(text);
        items.push_back(std::move(item));
    }
    _lines = {kit::createText(*this, questionOf(question), {150, 150})};
    _row.build(items, {.type = math::common::AnswerType::text, .animal = std::nullopt, .voiceKey = ""});
    // The right sum, the first of the choices, takes the place of the "?".
    _row.onRight = kit::completes(_lines.back(), question.sentence().sign("=").then(choices.front().sentence()).item());
}

void PropertiesOfAddition::onStart() {
    quizBegan();
    const engine::Size screen = engine::visibleSize();
    // The select style has cards and no lines, the answer style one line, and the "so" style two.
    // Indexing _lines is valid only in the case that built them.
    switch (_style) {
        case Style::select: _cards.show(kit::belowQuestion(0, 20).inset(10)); break;
        case Style::answer:
            fixAnswerSize(0.22f * screen.width, 0.2f * screen.width);
            _row.showInBar(propertiesBarRatio, 0.5f, !fitOneRow(_row.buttons()));
            _lines[0]->setPosition(screen.at(0.5f, 0.6f));
            _shownLines.showWhereTheyAre({.delay = 0.5f, .gap = 0}, 1);
            break;
        case Style::ifThen: {
            const kit::SoLevels levels = kit::SoLevels::overAnswers(_lines[0]->getHeight());
            // The lines get their places before showWhereTheyAre, which leaves them where they
            // stand.
            _lines[0]->setPosition(screen.at(0.5f, levels.first));
            _lines[1]->setPosition(screen.at(0.5f, levels.second));
            _shownLines.showWhereTheyAre({.gap = 0}, 1);
            fitOneRow(_row.buttons()) ? _row.show(kit::band(0, propertiesBarRatio, 20))
                                      : _row.showInRows(kit::band(0, propertiesBarRatio, 20));
            kit::addSo(*this, levels.between());
            // At the end the word "so" fades out over half a second.
            flow.sceneryFade = {.seconds = 0.5f};
            break;
        }
    }
}
