#include "quiz/types/addition/Dova_NumberInSubtraction.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/kit/GroupLook.h"
#include "quiz/kit/SentenceWithPictures.h"

using namespace engine;

namespace addition {

kit::Numbers subtractionChoices(const Subtraction& fact, int asked, bool operand, int step, int largest) {
    const auto [a, b, c] = fact;
    if (operand) {
        // Any number of the range; the difference stands in the sentence, and is no choice.
        kit::Numbers all = kit::countFrom(step, step, std::max(largest, a) / step);
        if (c != asked) std::erase(all, c);
        return kit::withWrongAnswers({asked}, all, 4);
    }
    kit::Numbers all = kit::countFrom(step, step, std::max(largest / step, 5));
    kit::Numbers near;
    if (a <= 4 * step) {
        near = kit::countFrom(step, step, 5);
    } else {
        // What a child who counts wrongly, or takes the wrong number, would tap.
        if (b != c) near.push_back(b);
        if (c + step != a && c + step != b) near.push_back(c + step);
        if (c - step >= step && c - step != b) near.push_back(c - step);
        near.push_back(a);
    }
    kit::Numbers choices = kit::withWrongAnswers({asked}, near, 4);
    choices = kit::withWrongAnswers(choices, all, 4);
    return kit::withEnoughWrongAnswers(choices, {}, 4);
}

kit::Numbers subtractionCards(const Subtraction& fact, bool withDifference, kit::Numbers candidates) {
    const auto [a, b, c] = fact;
    kit::Numbers cards{a, b};
    if (withDifference) cards.push_back(c);
    const kit::Numbers right = cards;
    constexpr std::size_t total = 4;
    if (withDifference) {
        // One more card, the first of the shuffled candidates that makes no true subtraction with two others.
        engine::shuffleList(candidates);
        const auto fourth = std::ranges::find_if(candidates, [&](int candidate) {
            return candidate >= 0 && std::ranges::none_of(right, [&](int card) {
                       return candidate == card || std::ranges::count(right, std::abs(candidate - card)) > 0;
                   });
        });
        if (fourth != candidates.end()) cards.push_back(*fourth);
        return cards;
    }
    // Every candidate in its order that is none of the cards before it, nor c away from one, is taken; of those,
    // a random few make up the four.
    kit::Numbers taken;
    for (const int candidate : candidates) {
        const auto fits = [&](int card) { return candidate != card && std::abs(candidate - card) != c; };
        if (candidate >= 0 && std::ranges::all_of(cards, fits) && std::ranges::all_of(taken, fits))
            taken.push_back(candidate);
    }
    engine::shuffleList(taken);
    for (; cards.size() < total && !taken.empty(); taken.pop_back()) cards.push_back(taken.back());
    return cards;
}

std::vector<kit::Sentence> subtractionSentences(const Subtraction& fact, int step, bool differenceLast) {
    const auto written = [&](int a, int b, int c) -> kit::Sentence {
        kit::Sentence sentence;
        if (differenceLast) return sentence.number(a).sign("-").number(b).sign("=").number(c);
        return sentence.number(c).sign("=").number(a).sign("-").number(b);
    };
    const auto [a, b, c] = fact;
    const int otherDifference = c < step ? c + step : c + (randomBool() ? step : -step);
    std::vector<kit::Sentence> wrong{written(a, b, otherDifference), written(a + step, b, c), written(a, b + step, c),
                                     written(a + step, b + step, c + step)};
    shuffleList(wrong);
    return {written(a, b, c), wrong[0], wrong[1]};
}

}  // namespace addition

using namespace kit::withPictures;

/// Read once, with its defaults, and checked.
struct Dova_NumberInSubtraction::Options {
    using GroupType = kit::GroupLook::GroupType;
    bool carry;
    kit::Range wholes;
    kit::NumberMode mode;
    bool resultLast;
    bool chooseOperand;
    /// Of which one is drawn as the quiz begins.
    std::vector<Style> styles;
    kit::SentenceLook look;
    /// The whole is shown as pictures: free, and then touchable if asked, or in groups of a look.
    bool showsPictures;
    std::optional<GroupType> pictureGroups;
    bool touchable;

    static Options read(const Json& options) {
        const Json math = options["math"];
        const Json game = options["game"];
        const Json icon = game["icon"];
        const bool showsPictures = kit::readFlag(game, false, {"icon", "show"});
        const bool grouped = showsPictures && kit::readFlag(icon, false, {"show_in_group", "enable"});
        // A style that names none drags the signs. Pictures stand in ten-frames, in rows, or on a plate of their own
        // for any other word; "none" leaves them free.
        const std::optional<GroupType> pictureGroups =
            grouped ? kit::readModeOr<std::optional<GroupType>>(icon, GroupType::frame, {"show_in_group", "group_type"},
                                                                {{"none", std::nullopt},
                                                                 {"frame", GroupType::frame},
                                                                 {"queue", GroupType::queue},
                                                                 {"custom", GroupType::custom}},
                                                                GroupType::custom)
                    : std::nullopt;
        return {.carry = kit::readFlag(math, false, "carry"),
                .wholes = kit::readRange(math, {2, 5}, "sum", {0, 999}),
                .mode = kit::withPictures::readNumberMode(math, {{"all_sum", kit::NumberMode::zeroSecond}}),
                .resultLast = kit::readFlag(math, true, "result_last"),
                .chooseOperand = kit::readFlag(math, false, "choose_2"),
                .styles = kit::readModesOr(game, "game_style",
                                           {{"choose_number", Style::chooseNumber},
                                            {"choose_sentence", Style::chooseSentence},
                                            {"drag_result", Style::dragResult},
                                            {"drag_number", Style::dragNumbers},
                                            {"drag_all_number", Style::dragAllNumbers},
                                            {"drag_sign", Style::dragSigns}},
                                           Style::dragSigns, kit::mayBeEmpty),
                .look = kit::SentenceLook::read(game["sentence"]),
                .showsPictures = showsPictures,
                .pictureGroups = pictureGroups,
                .touchable = showsPictures && !pictureGroups && kit::readFlag(icon, false, "touch")};
    }
};

void Dova_NumberInSubtraction::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    using Mode = kit::NumberMode;
    _zeroTaken = options.mode == Mode::zeroFirst;
    _resultLast = options.resultLast;
    _style = kit::pickMode(options.styles, Style::chooseNumber);
    const bool choose = _style == Style::chooseNumber || _style == Style::chooseSentence;
    _showsSentence = options.look.shown;
    // Without a sentence, the cards have no place to go: only pictures tapped away can answer.
    math::requireSetup(choose || _showsSentence || options.touchable,
                       "its cards have no sentence to go into without game.sentence.show, nor pictures to tap away");

    // The whole is a sum of the range, and what is taken away and what is left split it.
    QuizNumbers::Addition drawn = kit::drawAddition(options.mode, options.wholes, options.carry);
    // Of different lengths, the smaller is taken away.
    if (options.mode == Mode::differentLengths && drawn.first > drawn.second) std::swap(drawn.first, drawn.second);
    _fact = addition::Subtraction::of(drawn);
    const auto [a, b, c] = _fact;
    // An operand is asked only where one number is asked for; where all are dragged, the sentence stays whole.
    const bool asksOperand = options.chooseOperand && (choose || _style == Style::dragResult);
    const bool asksWhole = asksOperand && randomBool();
    const int asked = !asksOperand ? c : asksWhole ? a : b;
    _askedPlace = !asksOperand ? placeOf(2) : asksWhole ? placeOf(0) : placeOf(1);

    math::ImageRef picture;
    if (options.showsPictures) {
        math::requireSetup(a <= mostPictures, "it shows too many pictures for its range of numbers");
        picture = _data->getImage();
        buildPictures(picture, options.pictureGroups, options.touchable);
    }
    if (_showsSentence) buildSentence(options.look);
    buildAnswers(asked, asksOperand, options);
    _sentence.makeRoomFor(_cards.cards());
    askAbout(picture ? Images{picture} : Images{});
    _question->setOptionalTexts("number", kit::textsOf(kit::numberItems({a, b}), "name_1"));
    requireOneQuestion();
}

void Dova_NumberInSubtraction::buildSentence(const kit::SentenceLook& look) {
    const auto [a, b, c] = _fact;
    const kit::Sentence left = kit::Sentence().number(a).sign("-").number(b);
    const kit::Sentence sentence =
        _resultLast ? kit::Sentence(left).sign("=").number(c) : kit::Sentence().number(c).sign("=").then(left);
    _sentence.build(sentence, pieceSize, look.numbers, look.signs);
    const auto blank = [&](int place) { _cards.adoptSlot(_sentence.makeBlank(place)); };
    switch (_style) {
        case Style::chooseNumber:
        case Style::chooseSentence: _sentence.conceal(_askedPlace, "?"); break;
        case Style::dragResult: blank(_askedPlace); break;
        case Style::dragNumbers:
            blank(placeOf(0));
            blank(placeOf(1));
            break;
        case Style::dragAllNumbers: {
            for (const int term : {0, 1, 2}) blank(placeOf(term));
            // a - c = b is as true as a - b = c: the two parts may change places.
            _cards.rules.fits = kit::CardsAndSlots::interchangeable(_cards.slots()[1], _cards.slots()[2]);
            break;
        }
        case Style::dragSigns:
            blank(1);
            blank(3);
            break;
    }
}

void Dova_NumberInSubtraction::buildAnswers(int asked, bool asksOperand, const Options& options) {
    const int step = options.mode == kit::NumberMode::tens ? 10 : 1;
    const kit::Numerals numbers = options.look.numbers;
    const int largest = std::max(options.wholes.maximum, _fact.whole);
    // A small whole has its wrong cards among the first five numbers in their order, a larger one among those up to
    // its range's end, shuffled.
    const bool small = _fact.whole <= 4 * step;
    kit::Numbers candidates = kit::countFrom(step, step, small ? 5 : largest / step);
    if (!small) shuffleList(candidates);
    switch (_style) {
        case Style::chooseNumber:
            _row.buildNumbers(addition::subtractionChoices(_fact, asked, asksOperand, step, largest));
            break;
        case Style::chooseSentence: {
            math::Images items;
            for (const kit::Sentence& each : addition::subtractionSentences(_fact, step, _resultLast))
                items.push_back(each.item());
            _row.build(items, {.type = math::common::AnswerType::text, .size = {125, 125}, .animal = std::nullopt});
            break;
        }
        case Style::dragResult:
            _cards.addNumberCards(addition::subtractionChoices(_fact, asked, asksOperand, step, largest), cardSize,
                                  numbers);
            break;
        case Style::dragNumbers:
        case Style::dragAllNumbers:
            _cards.addNumberCards(addition::subtractionCards(_fact, _style == Style::dragAllNumbers, candidates),
                                  cardSize, numbers);
            break;
        case Style::dragSigns:
            _cards.rules.key = math::comparison::Key::name;
            _cards.addSignCards({"-", "=", "+"}, cardSize, options.look.signs);
            break;
    }
}

int Dova_NumberInSubtraction::placeOf(int term) const {
    // a - b = c, or c = a - b
    constexpr int last[]{0, 2, 4};
    constexpr int first[]{2, 4, 0};
    return _resultLast ? last[term] : first[term];
}

void Dova_NumberInSubtraction::buildPictures(const math::ImageRef& picture,
                                             std::optional<kit::GroupLook::GroupType> look, bool touchable) {
    const auto [a, b, c] = _fact;
    if (!look) {
        _touchable = touchable;
        _objects = createPictures(a, picture, {120, 120}, touchable ? TouchPermission::tap : TouchPermission::none);
        for (Math_Object* each : _objects) {
            if (touchable) each->setTouchCallback([this](Math_Object* tapped) { takeAway(tapped); });
        }
        return;
    }
    using GroupType = kit::GroupLook::GroupType;
    const GroupType type = *look;
    // Rows of five, enough for the whole; frames of two rows.
    int rows = std::max((a + 4) / 5, 2);
    if (type == GroupType::frame) rows += rows % 2;
    const kit::GroupLook groups{.type = type, .columns = 5, .rows = rows, .size = {275, 250}};
    if (type == GroupType::queue) _queuePlaces = a;
    const Size objectSize = type == GroupType::custom ? Size{60, 60} : Size{50, 50};
    const kit::Numbers inOrder = _resultLast ? kit::Numbers{a, b, c} : kit::Numbers{c, a, b};
    for (const int count : inOrder) {
        const int id = static_cast<int>(_shownGroups.size());
        _shownGroups.push_back(groups.create(id, createPictures(count, picture, objectSize), objectSize, a));
    }
}

void Dova_NumberInSubtraction::takeAway(Math_Object* picture) {
    if (picture->isLocked() || getState() != State::playing) return;
    picture->onTouchObject(true, 0, 100);
    // A picture that is taken away counts once.
    picture->setLocked(true);
    if (++_removed < _fact.taken) return;
    for (Math_Object* each : _objects) each->setLocked(true);
    solve();
}

Math_Object* Dova_NumberInSubtraction::TapAway::next() const {
    if (!_owner._touchable || _owner._showsSentence) return nullptr;
    const auto untapped = std::ranges::find_if(_owner._objects, [](const Math_Object* o) { return !o->isLocked(); });
    return untapped == _owner._objects.end() ? nullptr : *untapped;
}

bool Dova_NumberInSubtraction::TapAway::isDone() const {
    return !next() || _owner._removed >= _owner._fact.taken;
}

void Dova_NumberInSubtraction::TapAway::hint() const {
    // Its rules hint only a slot or a button: the child taps the pictures away without the hand, which shows only the
    // automatic player the next one.
    if (!guide()->isRequestedByPlayer()) return guide()->guideNone();
    guide()->guideByTouch(next()->getWorldPosition());
}

void Dova_NumberInSubtraction::TapAway::playMove() {
    _owner.takeAway(next());
}

void Dova_NumberInSubtraction::onStart() {
    // At the end the groups, the answers and the sentence's pieces go down a tenth of a second apart, each blank with
    // its piece.
    _groupBlocks.exit = {.type = ShowType::bottom, .gap = kit::stagger};
    _row.exit = {.type = ShowType::bottom, .gap = kit::stagger};
    _sentence.piecesLeave = {.type = ShowType::bottom, .gap = kit::stagger};
    const bool inBar = _style != Style::chooseNumber;
    if (_style == Style::chooseSentence) {
        fixAnswerSize(0.275f * getWidth(), 0.25f * getWidth());
        _row.showInBar(barRatio);
    } else if (inBar) {
        _cards.showInBar(barRatio);
    }
    quizBegan();
    if (_style == Style::chooseNumber) _row.show(kit::band(0, barRatio, 20), 0.5f);

    const auto [above, below] =
        kit::PicturesOverSentence::below(barRatio, !_objects.empty() || !_shownGroups.empty(), _showsSentence);
    if (!_shownGroups.empty()) {
        // Three groups of up to ten stand in one row as high as the room over the sentence: close together, with
        // little room round their cells, so that their pictures are as large as the screen allows.
        const float room = (above.size.width - 25 * static_cast<float>(_shownGroups.size() + 1)) /
                           static_cast<float>(_shownGroups.size());
        constexpr float margin = 12;
        for (Math_Group* group : _shownGroups) {
            group->setGridMargin(margin);
            // A queue takes the shape that lets its pictures be largest; frames keep theirs.
            if (_queuePlaces > 0) kit::reshapeToRoom(group, _queuePlaces, 5, {room, above.size.height}, margin);
            kit::fitInto(group, {room, above.size.height});
        }
        kit::layOutInLine(_shownGroups, kit::reachingEdges(above));
    } else if (!_objects.empty()) {
        _pictures.show(above);
    }
    if (_showsSentence && !_shownGroups.empty()) {
        // Each number stands under its group, and each sign between two groups.
        const float y = below.center().y;
        for (std::size_t i = 0; i < _shownGroups.size(); ++i) {
            const float x = _shownGroups[i]->getBoundingBox().center().x;
            _sentence.piece(static_cast<int>(2 * i))->setPosition({x, y});
            if (i == 0) continue;
            const float between = 0.5f * (x + _shownGroups[i - 1]->getBoundingBox().center().x);
            _sentence.piece(static_cast<int>(2 * i - 1))->setPosition({between, y});
        }
        // In a - 0 = a the third group would show the answer: it goes, and the two others share the room, while the
        // sentence stays where it is.
        if (_zeroTaken && _shownGroups.size() == 3) {
            _shownGroups.back()->removeFromParent();
            _shownGroups.pop_back();
            kit::layOutInLine(_shownGroups, kit::reachingEdges(above));
        }
    }
    holdBackTheAskedGroup();
    if (!_shownGroups.empty()) _groupBlocks.showWhereTheyAre({.type = ShowType::scale});
    if (!_showsSentence) return;
    if (_shownGroups.empty()) return _sentence.show(below, 0.3f);
    _sentence.showPlaced(0.3f);
}

void Dova_NumberInSubtraction::holdBackTheAskedGroup() {
    const bool choose = _style == Style::chooseNumber || _style == Style::chooseSentence;
    const auto group = static_cast<std::size_t>(_askedPlace / 2);
    // The zero mode has already taken the group of what is left away.
    if ((choose || _style == Style::dragResult) && _shownGroups.size() == 3) {
        _heldGroup = _shownGroups[group];
        _shownGroups.erase(_shownGroups.begin() + static_cast<std::ptrdiff_t>(group));
    }
    // A right answer is shown completed: the number in its place of the sentence, and the group of what is left.
    const auto reveal = [this, choose] {
        if (choose && _showsSentence) _sentence.reveal(_askedPlace);
        if (!_heldGroup) return;
        _shownGroups.push_back(std::exchange(_heldGroup, nullptr));
        addAll({_shownGroups.back()}, 2);
        kit::showInTurn({_shownGroups.back()}, 0, ShowType::scale);
    };
    if (choose) {
        _row.onRight = [reveal](Math_Answer*) { reveal(); };
    } else if (_style == Style::dragResult && _heldGroup) {
        _cards.rules.onFilled = [this, reveal] {
            reveal();
            solve(_cards.rules.solveDelay);
        };
    }
}

void Dova_NumberInSubtraction::onSpeakQuestionDone() {
    Quiz::onSpeakQuestionDone();
    takeAwayTheLast();
    enableControlQuiz();
}

void Dova_NumberInSubtraction::takeAwayTheLast() {
    if (_takenAway || _touchable || _objects.empty()) return;
    // Once the question has been told, the last b pictures are taken away one after another: that is the subtraction.
    _takenAway = true;
    for (int i = _fact.left; i < _fact.whole; ++i) {
        _objects[i]->onTouchObject(true, 0.15f * static_cast<float>(i - _fact.left), 100);
    }
}
