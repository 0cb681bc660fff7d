/*
 * Sets up one round on two pictures: initQuiz draws a comparison and a pair that fulfils it or
 * not, builds the answer buttons or the box, and asks the question. onStart then places the pair
 * and shows it with whatever takes the answer. The index of the right answer is settled once, in
 * initQuiz: it picks both the right button and the picture that the box accepts. Later steps may
 * reorder the pictures on the screen, but that answer stays as it was. The way of playing, read
 * first, decides which of the answer row and the box is used from start to hint.
 */
#include "quiz/types/comparing/two/CompareTwoObjectsQuiz.h"

#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "quiz/framework/BlockText.h"

using namespace engine;
using comparing::Relation;
using math::comparision::Key;

namespace {

/// The clause label, and the room that it leaves on both sides, in points.
constexpr float clauseFont = 48;
// Both sides share this, so each picture starts 40 points from the text.
constexpr float clauseMargin = 80;
/// The widest that the clause may be, as a share of the screen's width.
constexpr float clauseShare = 0.55f;

// True where one picture of the pair can be singled out as the smaller or the larger, which the
// names and the box depend on.
bool isOrdering(Relation relation) {
    return relation == Relation::less || relation == Relation::more;
}

}  // namespace

void CompareTwoObjectsQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Json options = readOptions();
    const Json game = options["game"];
    _play = kit::modeNamed(
        game.getString("yes_no", "game_play"),
        {{"yes_no", Play::yesNo}, {"yes_no_clause", Play::yesNoClause}, {"drag_drop", Play::dragDrop}}, Play::names);
    const std::vector<std::string> words = game.getStrings("compare");
    math::requireSetup(!words.empty(), "the option \"game.compare\" names no comparison");
    // One index serves both lists: the clause at this place in "game.clause" has to belong to the
    // comparison at the same place in "game.compare".
    const int index = randomInt(0, static_cast<int>(words.size()) - 1);
    const std::optional<Relation> relation = comparing::relationNamed(words[index]);
    math::requireSetup(relation.has_value(),
                       "the option \"game.compare\" names an unknown comparison: " + words[index]);
    const std::string keyName = options.getString("none", {"game", "key"});
    const Key key = kit::readKey(options, "none", {"game", "key"});
    // A property has no order, so "less" and "more" are refused for it unless the key is the size.
    if (isOrdering(*relation)) {
        math::requireSetup(key == Key::size || !kqdata::isProperty(keyName), "only numbers are less or more");
    }
    // For a relation that is not an ordering, neither picture alone would be the answer, so only a
    // yes or no can be asked.
    math::requireSetup(isOrdering(*relation) || _play == Play::yesNo || _play == Play::yesNoClause,
                       "the names and the box can only answer which is less or more");
    if (_play == Play::yesNoClause) {
        const std::vector<std::string> clauses = game.getStrings("clause");
        // The clause list may be longer than the list of comparisons, but it must reach the index
        // drawn.
        math::requireSetup(index < std::ssize(clauses),
                           "the option \"game.clause\" lacks a clause for each comparison");
        _clause = clauses[index];
    }
    _size = kit::readSize(options, {"object", "size"});
    _fit = kit::readFit(options, {"object", "fit_size"});

    // One picture twice can differ only in the size at which it is drawn.
    const std::string same = options.getString("id", {"icon", "same"});
    const Images candidates = same == "id" ? Images{_data->getImage()} : _data->getImages(0, same);
    // An even chance, so that YES and NO, or the first and the second picture, are right equally
    // often.
    const bool holding = randomInt(0, 1) == 0;
    const comparing::Pair pair = comparing::drawPair(candidates, *relation, key, holding);
    createPair(pair, options.getString("none", {"object", "fit_size"}));
    // The first is right when the statement holds: YES, or the smaller for "less" and the larger for "more".
    const int right = holding ? 0 : 1;
    // Kept as a pointer, not an index, because onStart may shuffle the list of objects; the box
    // compares cards with this pointer.
    _asked = _objects[right];
    switch (_play) {
        case Play::yesNo:
        case Play::yesNoClause:
            // Unshuffled, YES stays at 0 and NO at 1, which is what the index of the right answer
            // counts on.
            _row.build({getTextByTextGroup("yes"), getTextByTextGroup("no")}, {.shuffled = false}, right);
            break;
        case Play::names: _row.build(pair.pictures, {.animal = math::common::AnswerGAF::medium}, right); break;
        case Play::dragDrop:
            _box.rules.fits = [this](const Math_Slot*, const Math_Object* card) { return card == _asked; };
            for (Math_Object* object : _objects) {
                object->setTouch(TouchPermission::drag);
                _box.addCard(object);
            }
            _box.addSlot(_size, {});
            break;
    }
    // The pictures go to the question in the order in which they were drawn, whatever order they
    // later take on the screen.
    askAbout(pair.pictures);
    _question->setKeywordValue(*relation == Relation::more ? 1 : 0);
}

// Objects are added in the order of the pair, so the index of the right answer fits the list until
// it is shuffled. The fit side may change an object's width or height, which is why layOutPair
// measures the objects themselves.
void CompareTwoObjectsQuiz::createPair(const comparing::Pair& pair, const std::string& fitSide) {
    for (int i = 0; i < 2; ++i) {
        Math_Object* object = createObject(i, TouchPermission::none, pair.pictures[i], nullptr, _size);
        object->setComparisionValue(pair.levels[i]);
        object->setObjectSize(_size, true);
        object->fixObjectSize(fitSide);
        _objects.push_back(object);
    }
}

void CompareTwoObjectsQuiz::onStart() {
    quizBegan();
    float clauseWidth = 0;
    // The clause stands between the pictures and is read from the first to the second, so their
    // order must be kept; without a clause they may change places. The label has to exist before
    // the layout, which needs its width.
    if (_play == Play::yesNoClause) {
        showClause();
        clauseWidth = _clauseLabel->getContentSize().width + clauseMargin;
    } else {
        shuffleList(_objects);
    }
    layOutPair(clauseWidth);
    addAll(_objects, 1);
    randomShow(_objects);
    if (_play == Play::dragDrop) return showBox();
    _row.show();
}

void CompareTwoObjectsQuiz::showClause() {
    const float widest = clauseShare * getWidth();
    _clauseLabel = math::text::makeCaption(clauseFont, _clause);
    // Shrinks the text by 2 points at a time until it fits with its margin. The smallest size that
    // is ever set is 14, so a very long clause can still be wider than its share.
    for (float font = clauseFont; font > 12 && _clauseLabel->getContentSize().width + clauseMargin > widest;
         font -= 2) {
        math::text::setCaptionSize(_clauseLabel, font);
    }
    addScenery(_clauseLabel, {0.5f * getWidth(), 0.65f * getHeight() - 0.5f * _size.height + 30}, 3);
    kit::fadeInAfter(_clauseLabel, 0.5f, 0.5f);
}

// A width of 0 means that there is no clause and the pictures need no gap for one. The pair sits a
// little lower when the box is dragged to, at 0.6 of the height instead of 0.62.
void CompareTwoObjectsQuiz::layOutPair(float clauseWidth) {
    const Vec2 middle{0.5f * getWidth(), _play == Play::dragDrop ? 0.6f * getHeight() : 0.62f * getHeight()};
    Math_Object* first = _objects[0];
    Math_Object* second = _objects[1];
    const float widest = std::max(first->getWidth(), second->getWidth());
    const float tallest = std::max(first->getHeight(), second->getHeight());
    switch (_fit) {
        case kit::Fit::height:
            // One above the other, from one left edge, as things are laid side by side to be measured.
            for (const auto& [object, rise] : {std::pair(first, 0.75f), std::pair(second, -0.75f)}) {
                // The narrower picture moves left by half the difference: with widths of 300 and
                // 200 its centre is 50 left of the middle, and both left edges are 150 left of it.
                // The centres are one and a half object heights apart.
                object->setPosition({middle.x - (widest - object->getWidth()) / 2, middle.y + rise * _size.height});
            }
            break;
        case kit::Fit::width:
            // Side by side on one floor.
            for (const auto& [object, side] : {std::pair(first, -1.f), std::pair(second, 1.f)}) {
                // With a clause, half its width and half the wider picture keep even that picture
                // off the text. Without one, the centres are two object widths apart.
                const float apart = clauseWidth > 0 ? (clauseWidth + widest) / 2 : _size.width;
                // The shorter picture is lowered by half the difference in height, so that both
                // bottom edges are level and only the heights differ to the eye.
                object->setPosition({middle.x + side * apart, middle.y - (tallest - object->getHeight()) / 2});
            }
            break;
        case kit::Fit::none:
            if (clauseWidth > 0) {
                // No side was fitted here, so the set width is used in place of a measured one.
                first->setPosition({middle.x - (clauseWidth + _size.width) / 2, middle.y});
                second->setPosition({middle.x + (clauseWidth + _size.width) / 2, middle.y});
            } else {
                kit::layOut(_objects, kit::band(0.3f, 0.6f));
            }
            break;
    }
}

void CompareTwoObjectsQuiz::showBox() {
    const float ratio = 0.25f;
    onShowBottomBar(0, ratio);
    Math_Slot* box = _slots.front();
    // The box may fill the bottom bar but for 30 points. On a screen 800 high that leaves 170, and
    // a box of 340 by 340 becomes 170 by 170; the width shrinks by the same factor, so the shape
    // is kept.
    const float height = ratio * getHeight() - 30;
    box->setSlotSize(_size.height > height ? Size(_size.width * height / _size.height, height) : _size);
    box->setPosition({0.5f * getWidth(), 0.5f * ratio * getHeight()});
    addChildNodeToBottomPanel(box);
    box->onShow(0.5f);
}

void CompareTwoObjectsQuiz::onComplete() {
    _row.hide();
    if (_clauseLabel) fadeOutScenery(0.5f, 0.2f);
    // Slots exist only when the child drags, since initQuiz adds one in that case alone.
    if (!_slots.empty()) kit::hideInTurn(Nodes(_slots));
    randomHide(_objects);
    quizEnded();
}

void CompareTwoObjectsQuiz::onGuideStarted() {
    _play == Play::dragDrop ? _box.hint() : _row.hint();
}

void CompareTwoObjectsQuiz::onAutoTesting() {
    // The same choice as for the hint: a move is made in whichever of the two takes the answer.
    playItself(3, 2, [this] { _play == Play::dragDrop ? _box.playMove() : _row.playMove(); });
}
