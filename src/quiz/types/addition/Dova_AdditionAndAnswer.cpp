/*
 * Draws one addition a + b = s and builds a quiz round it, answered with a tap on a button or by
 * dragging cards into blanks of the sentence. initQuiz reads the options, settles one style and
 * draws the sum; from _sum and _style it then builds the pictures, the sentence and the answers.
 * The sentence comes before the answers, as its blanks are the slots for the cards, and it makes
 * room for the cards once they exist. onStart sets how things leave, then lays out whatever was
 * built. The free functions choose the wrong answers in steps of 1 or 10 and do not touch the
 * screen.
 */
#include "quiz/types/addition/Dova_AdditionAndAnswer.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/kit/GroupLook.h"
#include "quiz/kit/SentenceWithPictures.h"

using namespace engine;

namespace addition {

// The candidates go from the most tempting to the plainest: `near` is offered first, and `all`
// only fills the places that are still open among the four. For 2 + 7 = 9 with step 1 and largest
// 10, `near` is 10, 8, 2, 7 and one of 3 to 6.
kit::Numbers additionChoices(const QuizNumbers::Addition& sum, int asked, bool addendAsked, int step, int largest,
                             bool addendsAreWrong) {
    const auto [a, b, s] = sum;
    // The multiples of the step up to `largest`, but at least five of them, so that a narrow range
    // still has wrong answers to give: step 10 and largest 40 give 10 to 50.
    const kit::Numbers all = kit::countFrom(step, step, std::max(largest / step, 5));
    kit::Numbers near;
    if (addendAsked) {
        near = all;
    } else if (s <= 3 * step) {
        // With so small a sum there is little room below it, so the first four numbers serve: for
        // the sum 3 they leave 1, 2 and 4 as wrong ones.
        near = kit::countFrom(step, step, 4);
    } else {
        // A sum counted one too far or one short, an addend taken for the sum, or a number between.
        if (s < largest) near.push_back(s + step);
        // One short can be an addend, as 8 is in 1 + 8 = 9. It is left out here, because whether
        // addends may be offered is for `addendsAreWrong` to say.
        if (s - step != a && s - step != b) near.push_back(s - step);
        if (addendsAreWrong) near.insert(near.end(), {a, b});
        const int smaller = std::min(a, b);
        // Numbers from one step above the smaller addend to two steps below the sum. For 2 + 7 = 9
        // the count is 9 - 2 - 2 = 5, which gives 3 to 7; the condition keeps that count above
        // zero.
        if (smaller < s - 3 * step) {
            kit::Numbers between = kit::countFrom(smaller + step, step, (s - 2 * step - smaller) / step);
            // What `near` already holds goes first, so that the one number picked is a new one. In
            // the example 7 is dropped as an addend, and the pick is among 3, 4, 5 and 6.
            std::erase_if(between, [&](int n) { return std::ranges::count(near, n) > 0; });
            if (!between.empty()) near.push_back(pickOne(between));
        }
        // Two or fewer cannot fill the three wrong places, so two steps above the sum joins them,
        // even where that is beyond `largest`.
        if (near.size() <= 2) near.push_back(s + 2 * step);
    }
    kit::Numbers choices = kit::withWrongAnswers({asked}, near, 4);
    choices = kit::withWrongAnswers(choices, all, 4);
    return kit::withEnoughWrongAnswers(choices, {}, 4);
}

// Goes through the candidates once and keeps each that passes, so an earlier candidate can shut
// out a later one. For 2 + 3 = 5 with 2 and 3 right, 1 and 4 would make the sum together:
// whichever comes first is kept and the other is dropped. The result may hold any number of cards,
// so callers take only what they need. The sum itself can be among them.
kit::Numbers additionDistractors(const QuizNumbers::Addition& sum, const kit::Numbers& right, int step, int largest) {
    // A small sum has its wrong cards among the first five numbers, tried in their order.
    kit::Numbers candidates = kit::countFrom(step, step, sum.sum <= 4 * step ? 5 : std::max(largest / step, 5));
    if (sum.sum > 4 * step) shuffleList(candidates);
    kit::Numbers wrong;
    // Tested against the right cards and the wrong ones kept so far. When `right` holds only b,
    // this is what keeps a out: for 2 + 3 = 5 and right {3}, the card 2 is refused because 2 + 3
    // is 5.
    const auto completes = [&](int v, const kit::Numbers& others) {
        return std::ranges::any_of(others, [&](int other) { return v + other == sum.sum; });
    };
    for (const int v : candidates) {
        if (std::ranges::count(right, v) > 0 || std::ranges::count(wrong, v) > 0) continue;
        if (completes(v, right) || completes(v, wrong)) continue;
        wrong.push_back(v);
    }
    return wrong;
}

// Tries the candidates in random order and returns the first that fits. For 1 + 2 = 3 the
// candidates are 1 to 5: 1, 2 and 3 are taken, 4 - 1 is 3 and 5 - 2 is 3, so there is none and the
// caller goes without a fourth card. For 1 + 1 = 2, only 5 is left.
std::optional<int> fourthNumber(const QuizNumbers::Addition& sum, int step, int largest) {
    const kit::Numbers right{sum.first, sum.second, sum.sum};
    kit::Numbers candidates = kit::countFrom(step, step, sum.sum <= 4 * step ? 5 : std::max(largest / step, 5));
    shuffleList(candidates);
    for (const int t : candidates) {
        if (std::ranges::count(right, t) > 0) continue;
        // Such a card would make a true sentence with two of the others.
        const bool makesOne = std::ranges::any_of(right, [&](int r1) {
            // r1 and r2 may be the same number, which is stricter than the cards demand: beside 2
            // + 3 = 5 the number 4 is refused because 4 - 2 is 2, though there is just one card
            // with 2.
            return std::ranges::any_of(right, [&](int r2) { return std::abs(t - r2) == r1 || t + r2 == r1; });
        });
        if (!makesOne) return t;
    }
    return std::nullopt;
}

// `written` puts the sum at the end or the front, so the true and the false sentences share one
// order and the order gives nothing away.
std::vector<kit::Sentence> additionSentences(const QuizNumbers::Addition& sum, int step, bool sumLast) {
    const auto written = [&](int a, int b, int s) -> kit::Sentence {
        kit::Sentence sentence;
        if (sumLast) return sentence.number(a).sign("+").number(b).sign("=").number(s);
        return sentence.number(s).sign("=").number(a).sign("+").number(b);
    };
    const auto [a, b, s] = sum;
    // Each of the four is false by one step. From 2 + 3 = 5 come 2 + 3 = 6 or 4, 3 + 3 = 5, 2 + 4
    // = 5 and 3 + 4 = 6; the last raises both addends but the sum only once.
    std::vector<kit::Sentence> wrong{written(a, b, s + (randomBool() ? step : -step)), written(a + step, b, s),
                                     written(a, b + step, s), written(a + step, b + step, s + step)};
    shuffleList(wrong);
    return {written(a, b, s), wrong[0], wrong[1]};
}

// A wrong pair moves one addend by a step, or both in the same direction, so its sum is off by one
// or two steps. Moving them in opposite directions would give a second right pair. The three
// raised pairs are there for any sum, so two can be taken after the shuffle.
std::vector<std::pair<int, int>> addendPairs(const QuizNumbers::Addition& sum, int step) {
    const auto [a, b, s] = sum;
    std::vector<std::pair<int, int>> wrong{{a + step, b}, {a + step, b + step}, {a, b + step}};
    // An addend is lowered only from two steps up, so that it stays at one step or more: from 4 +
    // 1 comes 3 and 1, but not 4 and 0.
    if (a >= 2 * step) wrong.emplace_back(a - step, b);
    if (b >= 2 * step) wrong.emplace_back(a, b - step);
    if (a >= 2 * step && b >= 2 * step) wrong.emplace_back(a - step, b - step);
    shuffleList(wrong);
    return {{a, b}, wrong[0], wrong[1]};
}

}  // namespace addition

using namespace kit::withPictures;

namespace {

/// Round a queue's cells: enough for its plate's edge, so that the pictures take the room.
constexpr float additionGridMargin = 15;

}  // namespace

/// Read once, with its defaults, and checked.
struct Dova_AdditionAndAnswer::Options {
    using GroupType = kit::GroupLook::GroupType;

    bool carry;
    kit::Range sums;
    bool sumLast;
    // Asks for an addend instead of the sum. With all numbers to drag, it leaves the sum standing
    // in the sentence and blanks the addends only.
    bool chooseAddend;
    // Lets the cards of the two addends go into each other's blanks, in the styles that blank
    // both.
    bool commutative;
    /// Written after every number, when there is one.
    std::string unit;
    kit::NumberMode mode;
    /// Of which one is drawn as the quiz begins.
    std::vector<Style> styles;
    kit::SentenceLook look;
    /// The addends are shown as pictures: free, or in groups of a look.
    bool showsPictures;
    // None for free pictures, and also when no pictures are shown.
    std::optional<GroupType> pictureGroups;
    // The conditions under which the pictures of the two addends are drawn; empty when no pictures
    // are shown.
    std::string same;
    std::string different;

    // The settings of the pictures and of the unit are looked up only when their flags are on;
    // otherwise they stay empty, and the later steps go by that.
    static Options read(const Json& options) {
        const Json math = options["math"];
        const Json game = options["game"];
        const bool showsPictures = kit::readFlag(game, false, {"icon", "show"});
        // A style that names none drags the signs. Pictures stand in rows or in ten-frames; "space_div", and any
        // other word, leaves them free.
        return {.carry = kit::readFlag(math, false, "carry"),
                .sums = kit::readRange(math, {3, 5}, "sum", {0, 999}),
                .sumLast = kit::readFlag(math, true, "sum_last"),
                .chooseAddend = kit::readFlag(math, false, "choose_2"),
                .commutative = kit::readFlag(math, false, "giaohoan"),
                .unit = kit::readFlag(math, false, "hien_don_vi") ? kit::readText(math, "", "don_vi") : "",
                // A double is of a number of half the range.
                .mode = kit::withPictures::readNumberMode(math, {{"tens_and_ones", kit::NumberMode::tensAndOnes},
                                                                 {"double", kit::NumberMode::halvedDoubles}}),
                .styles = kit::readModesOr(game, "game_style",
                                           {{"choose_number", Style::chooseNumber},
                                            {"choose_sentence", Style::chooseSentence},
                                            {"A_and_B", Style::addends},
                                            {"drag_sum", Style::dragSum},
                                            {"drag_number", Style::dragAddends},
                                            {"drag_all_number", Style::dragAll},
                                            {"drag_number_ope_zero_sum", Style::dragPlusAndB},
                                            {"drag_sign", Style::dragSigns}},
                                           Style::dragSigns, kit::mayBeEmpty),
                .look = kit::SentenceLook::read(game["sentence"]),
                .showsPictures = showsPictures,
                .pictureGroups = showsPictures
                                     ? kit::readModeOr<std::optional<GroupType>>(game, std::nullopt, {"icon", "type"},
                                                                                 {{"space_div", std::nullopt},
                                                                                  {"row", std::nullopt},
                                                                                  {"group", GroupType::queue},
                                                                                  {"frame", GroupType::frame}},
                                                                                 std::nullopt)
                                     : std::nullopt,
                .same = showsPictures ? kit::readText(options, "none", {"icon", "same"}) : "",
                .different = showsPictures ? kit::readText(options, "id", {"icon", "different"}) : ""};
    }
};

// The base comes first, then the members that the builders read: _sumLast decides the places in
// the sentence, and _unit the texts of pieces, cards and buttons.
void Dova_AdditionAndAnswer::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    _sumLast = options.sumLast;
    _unit = options.unit;
    _style = kit::pickMode(options.styles, Style::chooseNumber);
    const bool answersByButton =
        _style == Style::chooseNumber || _style == Style::chooseSentence || _style == Style::addends;
    _showsSentence = options.look.shown;
    // The drag styles take their slots from the sentence's pieces, so without a sentence their
    // cards would have nowhere to go. Buttons manage without one.
    math::requireSetup(answersByButton || _showsSentence,
                       "its cards have no sentence to go into without game.sentence.show");

    _sum = kit::drawAddition(options.mode, options.sums, options.carry);
    const auto [a, b, s] = _sum;
    // With an addend asked, the sentence shows ? + b = s or a + ? = s.
    const bool firstAsked = randomBool();
    const int asked = !options.chooseAddend ? s : firstAsked ? a : b;
    // A place counts the sentence's pieces from 0, signs included. In 2 + 3 = 5 the addends are at
    // 0 and 2 and the sum at 4; in 5 = 2 + 3 the sum is at 0 and the addends at 2 and 4.
    const int askedPlace = !options.chooseAddend ? placeOfSum() : placeOfAddend(firstAsked ? 0 : 1);

    if (options.showsPictures) {
        math::requireSetup(std::max(a, b) <= mostPictures, "it shows too many pictures for its range of sums");
        buildPictures(options.pictureGroups, options.same, options.different);
    }

    kit::Sentence sentence = kit::Sentence().number(a).sign("+").number(b);
    // When the true sentence is to be chosen, only a + b is shown, since the whole sentence would
    // be the answer.
    if (_style != Style::chooseSentence) {
        sentence = _sumLast ? sentence.sign("=").number(s) : kit::Sentence().number(s).sign("=").then(sentence);
    }
    if (_showsSentence) buildSentence(sentence, askedPlace, options);
    buildAnswers(asked, options);
    // Has to follow buildAnswers, which creates the cards. With buttons the list of cards is
    // empty.
    _sentence.makeRoomFor(_cards.cards());
    askAbout(_icons);
    _question->setOptionalTexts("number", kit::textsOf(sentence.words(), "name_1"));
    requireOneQuestion();
}

// Builds the whole sentence first and then opens it as the style asks. Each blank is a slot that
// _cards adopts, so that cards can be dropped there.
void Dova_AdditionAndAnswer::buildSentence(const kit::Sentence& sentence, int askedPlace, const Options& options) {
    const kit::Numerals numbers = options.look.numbers;
    _sentence.build(sentence, pieceSize, numbers, options.look.signs);
    if (!_unit.empty() && numbers == kit::Numerals::digits) {
        // Numbers stand at the even places and signs between them, whichever side the sum is on,
        // so steps of two reach just the numbers. Numbers in words stay without the unit.
        for (std::size_t i = 0; i < _sentence.pieces().size(); i += 2) {
            Math_Object* piece = _sentence.piece(static_cast<int>(i));
            piece->setValueText(piece->getValueText() + _unit);
        }
    }
    const auto blank = [&](int place) { _cards.adoptSlot(_sentence.makeBlank(place)); };
    switch (_style) {
        case Style::chooseNumber: {
            // The sentence is shown whole before the quiz moves on, its number written as it was, in words or
            // with its unit.
            Math_Object* asked = _sentence.piece(askedPlace);
            // The text is copied here, before conceal puts "?" in its place and after the unit was
            // added; taken later, it would bring back the question mark.
            _row.onRight = [asked, text = asked->getValueText()](Math_Answer*) {
                asked->setValueText(text);
                asked->showValueTextWithAnimation();
            };
            _sentence.conceal(askedPlace, "?");
            break;
        }
        case Style::chooseSentence:
        case Style::addends: break;
        // This is an addend's place when an addend is asked, despite the style's name.
        case Style::dragSum: blank(askedPlace); break;
        case Style::dragAll:
            if (!options.chooseAddend) blank(placeOfSum());
            [[fallthrough]];
        case Style::dragAddends:
            blank(placeOfAddend(0));
            blank(placeOfAddend(1));
            if (options.commutative) {
                // Found by their place, which is the slot's id, and not by their order: when all
                // numbers are dragged, the sum's slot was adopted ahead of them. Both were made
                // just above, so the search finds them.
                Math_Slot* first = *std::ranges::find(_cards.slots(), placeOfAddend(0), &Math_Slot::getId);
                Math_Slot* second = *std::ranges::find(_cards.slots(), placeOfAddend(1), &Math_Slot::getId);
                _cards.rules.fits = kit::CardsAndSlots::interchangeable(first, second);
            }
            break;
        // The signs are at 1 and 3 in either order: + and = with the sum last, = and + with the
        // sum first.
        case Style::dragSigns:
            blank(1);
            blank(3);
            break;
        case Style::dragPlusAndB:
            // The plus stands right before the second addend: places 1 and 2 with the sum last, 3
            // and 4 with the sum first.
            blank(placeOfAddend(1) - 1);
            blank(placeOfAddend(1));
            break;
    }
}

// Makes buttons in _row or cards in _cards, never both. The cards must match the blanks that
// buildSentence opened for the same style, so a change to one switch needs the same change in the
// other.
void Dova_AdditionAndAnswer::buildAnswers(int asked, const Options& options) {
    using Mode = kit::NumberMode;
    const auto [a, b, s] = _sum;
    const bool chooseAddend = options.chooseAddend;
    const kit::Numerals numbers = options.look.numbers;
    const kit::Numerals signs = options.look.signs;
    // Whole tens move in tens, so that a wrong answer is a whole ten too and cannot be told by its
    // last digit.
    const int step = options.mode == Mode::tens ? 10 : 1;
    // The drawn sum counts as well, so the limit for wrong numbers never lies below it.
    const int largest = std::max(options.sums.maximum, s);
    const bool addendsAreWrong = options.mode != Mode::zeroFirst;
    const auto addCards = [&](const kit::Numbers& values) {
        for (const int value : values) _cards.addCard(createCard(value, numbers));
        _cards.shuffleCards();
    };
    switch (_style) {
        case Style::chooseNumber: {
            const kit::Numbers choices =
                addition::additionChoices(_sum, asked, chooseAddend, step, largest, addendsAreWrong);
            math::Images items;
            for (const int choice : choices) {
                math::ImageRef item = math::number::getNumber(choice);
                // The unit follows the number in its caption; the number is still read without it.
                if (!_unit.empty()) item->setTextValue("name_1", item->getText("name_1") + _unit);
                items.push_back(std::move(item));
            }
            _row.build(items);
            break;
        }
        case Style::chooseSentence: {
            math::Images items;
            for (const kit::Sentence& each : addition::additionSentences(_sum, step, _sumLast))
                items.push_back(each.item(""));
            _row.build(items, {.type = math::common::AnswerType::text, .size = {125, 125}, .animal = std::nullopt});
            break;
        }
        case Style::addends: {
            math::Images items;
            for (const auto& [first, second] : addition::addendPairs(_sum, step))
                items.push_back(kit::Sentence().number(first).sign("and").number(second).item());
            _row.build(items, {.type = math::common::AnswerType::text, .size = {125, 125}, .animal = std::nullopt});
            break;
        }
        case Style::dragSum:
            addCards(addition::additionChoices(_sum, asked, chooseAddend, step, largest, addendsAreWrong));
            break;
        case Style::dragAddends: {
            kit::Numbers values{a, b};
            const kit::Numbers wrong = addition::additionDistractors(_sum, values, step, largest);
            // Two wrong cards at most, and fewer when fewer were found; the bound keeps the copy
            // inside the list.
            values.insert(values.end(), wrong.begin(), wrong.begin() + std::min<std::ptrdiff_t>(2, std::ssize(wrong)));
            addCards(values);
            break;
        }
        case Style::dragAll: {
            kit::Numbers values{a, b};
            // With an addend asked the sum stays printed in the sentence and has no blank, so it
            // gets no card among the right ones.
            if (!chooseAddend) values.push_back(s);
            if (const auto fourth = addition::fourthNumber(_sum, step, largest)) values.push_back(*fourth);
            addCards(values);
            break;
        }
        case Style::dragSigns:
            // Signs have no number to compare, so cards and blanks are matched by name. The minus
            // has no place in an addition and is the wrong card.
            _cards.rules.key = math::comparison::Key::name;
            _cards.addSignCards({"+", "=", "-"}, cardSize, signs);
            break;
        case Style::dragPlusAndB: {
            _cards.rules.key = math::comparison::Key::name;
            // The signs are added before the numbers, because addCards ends with the shuffle and
            // both kinds should be there by then.
            _cards.addSignCards({"+", "-"}, cardSize, signs);
            kit::Numbers values{b};
            const kit::Numbers wrong = addition::additionDistractors(_sum, values, step, largest);
            if (!wrong.empty()) values.push_back(wrong.front());
            addCards(values);
            break;
        }
    }
}

// The unit makes the text longer than the one the card was created with, so its size is fitted
// again afterwards.
Math_Object* Dova_AdditionAndAnswer::createCard(int number, kit::Numerals numerals) const {
    if (_unit.empty()) return createNumberCard(number, cardSize, numerals);
    Math_Object* card = createNumberCard(number, cardSize, numerals);
    card->setValueText(card->getValueText() + _unit);
    card->fitValueTextSize();
    return card;
}

// Free pictures stay in _firstAddend and _secondAddend, which their Blocks show; grouped ones move
// into _shownGroups. onStart tells the cases apart by which of these lists are filled.
void Dova_AdditionAndAnswer::buildPictures(std::optional<kit::GroupLook::GroupType> look, const std::string& same,
                                           const std::string& different) {
    using GroupType = kit::GroupLook::GroupType;
    const Images pictures = _data->getImagesFilter({1, 1}, same, different);
    math::requireSetup(!pictures.empty(), "it has no pictures to show");
    _icons = pictures;
    const bool grouped = look.has_value();
    const Size size = grouped ? Size{70, 70} : Size{120, 120};
    const auto [a, b, s] = _sum;
    // The first picture is for a and the last for b; if only one was found, both addends show it.
    _firstAddend = createPictures(a, pictures.front(), size);
    _secondAddend = createPictures(b, pictures.back(), size);
    if (!grouped) return;
    // Both groups are made for the larger addend, so that they have the same shape and differ only
    // in how full they are. At least 1 keeps a row when both addends are 0.
    const int most = std::max({a, b, 1});
    // Rounded up to full rows of five: 7 pictures need (7 + 4) / 5 = 2 rows. A frame then takes an
    // even number of rows, so 12 pictures get 4 rows instead of 3, which makes two whole tens.
    int rows = (most + 4) / 5;
    if (look == GroupType::frame) rows += rows % 2;
    const kit::GroupLook groups{.type = *look, .columns = 5, .rows = rows};
    // Stays 0 for frames, whose shape is fixed; onStart reshapes only when it is above 0.
    if (look == GroupType::queue) _queuePlaces = groups.capacity(most);
    _shownGroups = {groups.create(0, _firstAddend, size, most), groups.create(1, _secondAddend, size, most)};
    // The groups hold the pictures now, and take them along.
    _firstAddend.clear();
    _secondAddend.clear();
}

// The ways of leaving are set before anything is shown. The answers take the foot of the screen up
// to barRatio, and the pictures and the sentence share what is above it.
void Dova_AdditionAndAnswer::onStart() {
    // At the end the answers go down a tenth of a second apart, and the groups a tenth apart: the first to the left,
    // the other to the right.
    _row.exit = {.type = ShowType::bottom, .gap = kit::stagger};
    _groupBlocks.exit = {.type = ShowType::left, .gap = kit::stagger, .alternate = ShowType::right};
    // The sentence's pieces go down a tenth of a second apart too, each blank with its piece.
    _sentence.piecesLeave = {.type = ShowType::bottom, .gap = kit::stagger};
    if (_style == Style::chooseSentence || _style == Style::addends) {
        fixAnswerSize(0.275f * getWidth(), 250);
        _row.showInBar(barRatio);
    } else if (_style != Style::chooseNumber) {
        _cards.showInBar(barRatio);
    }
    quizBegan();
    if (_style == Style::chooseNumber) _row.show(kit::band(0, barRatio, 20), 0.5f);

    const bool hasPictures = !_shownGroups.empty() || !_firstAddend.empty() || !_secondAddend.empty();
    const auto [pictures, sentence] = kit::PicturesOverSentence::below(barRatio, hasPictures, _showsSentence);
    if (!_shownGroups.empty()) {
        // Each group as large as its half of the room allows, a queue in the shape that lets its pictures be
        // largest.
        const Size room{0.5f * pictures.size.width - 45, pictures.size.height};
        for (Math_Group* group : _shownGroups) {
            // The reshaping comes before the fitting, since the scale depends on the shape that
            // the queue ends up with.
            if (_queuePlaces > 0) kit::reshapeToRoom(group, _queuePlaces, 5, room, additionGridMargin);
            kit::fitInto(group, room);
        }
        _groupBlocks.showInLine(kit::reachingEdges(pictures), {.type = ShowType::scale});
    } else if (hasPictures) {
        // Each addend in its half, with a gap between them.
        constexpr float gap = 80;
        // The gap is taken off before halving: a width of 1080 gives two halves of 500, the second
        // starting at 580.
        const Size half{0.5f * (pictures.size.width - gap), pictures.size.height};
        _firstPictures.show({pictures.origin, half});
        _secondPictures.show({pictures.origin + Vec2{half.width + gap, 0}, half});
    }
    if (_showsSentence) _sentence.show(sentence, 0.3f);
}

void Dova_AdditionAndAnswer::onGuideStarted() {
    // Which two numbers make the sum is for the child to find: the hand does not show it.
    if (_style == Style::addends) return guide()->guideNone();
    Quiz::onGuideStarted();
}
