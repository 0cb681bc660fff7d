#include "quiz/types/comparing/CompareTwoObjectsQuiz.h"

#include "core/Palette.h"
#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "quiz/content/widgets/BlockText.h"
#include "quiz/kit/Comparing.h"
#include "quiz/kit/Things.h"

using namespace engine;
using kit::Relation;
using math::comparison::Key;

namespace {

/// The clause label's font, and the room that it leaves on both sides, in points.
constexpr float clauseFont = 48;
constexpr float clauseMargin = 80;
/// The widest that the clause may be, as a share of the screen's width.
constexpr float clauseShare = 0.55f;
/// Of the screen's height: the pictures' middle, and the bottom bar below them that holds the box.
constexpr float pairHeight = 0.65f;
constexpr float pairBarShare = 0.25f;
/// The band of the answers at the bottom, as a share of the screen's height.
constexpr float answersShare = 0.3f;
/// The least room that the pair keeps to the window's sides and the bottom, and between its two pictures.
constexpr float pairMargin = 20;
constexpr float pairGap = 40;

bool isOrdering(Relation relation) {
    return relation == Relation::less || relation == Relation::more;
}

}  // namespace

CompareTwoObjectsQuiz::Options CompareTwoObjectsQuiz::Options::read(const Json& options) {
    const Json game = options["game"];
    Options read;
    // Any other play answers with the pictures' names.
    read.play = kit::readModeOr(game, Play::yesNo, "game_play",
                                {{"yes_no", Play::yesNo},
                                 {"yes_no_clause", Play::yesNoClause},
                                 {"drag_drop", Play::dragDrop},
                                 {"names", Play::names}},
                                Play::names);
    read.relations = kit::readModes<Relation>(game, "compare",
                                              {{"equal", Relation::equal},
                                               {"different", Relation::different},
                                               {"less", Relation::less},
                                               {"more", Relation::more}});
    const std::string keyName = kit::readText(options, "none", {"game", "key"});
    read.key = kit::readKey(options, "none", {"game", "key"});
    read.keyIsProperty = kqdata::isProperty(keyName);
    if (read.play == Play::yesNoClause) {
        read.clauses = game.getStrings("clause");
        math::requireSetup(read.clauses.size() >= read.relations.size(),
                           "the option \"game.clause\" lacks a clause for each comparison");
    }
    read.same = kit::readPictureKey(options, "id", {"icon", "same"});
    read.onePicture = kit::keyNamed(read.same) == Key::id;
    read.look = kit::ThingLook::read(options);
    read.look.onFloor = true;
    return read;
}

void CompareTwoObjectsQuiz::drawRelation() {
    const int index = randomInt(0, static_cast<int>(_options.relations.size()) - 1);
    _relation = _options.relations[index];
    if (isOrdering(_relation)) {
        math::requireSetup(_options.key == Key::size || !_options.keyIsProperty, "only numbers are less or more");
    }
    math::requireSetup(isOrdering(_relation) || _options.play == Play::yesNo || _options.play == Play::yesNoClause,
                       "the names and the box can only answer which is less or more");
    if (_options.play == Play::yesNoClause) _clause = _options.clauses[index];
}

void CompareTwoObjectsQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions());
    drawRelation();
    // One picture twice can differ only in the size at which it is drawn.
    const Images candidates = _options.onePicture ? Images{_data->getImage()} : _data->getImages(0, _options.same);
    const bool holding = randomInt(0, 1) == 0;
    // Two that are alike are one picture shown twice.
    const kit::Pair pair = kit::drawPair(candidates, _relation, _options.key, holding, kit::Alike::onePictureTwice);
    createPair(pair);
    // The first is right when the statement holds: YES, or the smaller for "less" and the larger for "more".
    const int right = holding ? 0 : 1;
    switch (_options.play) {
        case Play::yesNo:
        case Play::yesNoClause: _row.buildYesNo(holding, math::common::AnswerGAF::medium); break;
        case Play::names: _row.build(pair.pictures, {.animal = math::common::AnswerGAF::medium}, right); break;
        case Play::dragDrop:
            _box.rules.fits = [asked = _objects[right]](const Math_Slot*, const Math_Object* card) {
                return card == asked;
            };
            _box.rules.slotsLeave = kit::Motion{.type = kit::ObjectShowType::bottom};
            for (Math_Object* object : _objects) {
                object->setTouch(TouchPermission::drag);
                _box.addCard(object);
            }
            _box.addSlot(_options.look.size, {});
            break;
    }
    askAbout(pair.pictures);
    // "[less|more]": every comparison but "more" takes the first word.
    _question->setKeywordValue(kit::keywordOf(_relation == Relation::more, {false, true}));
    flow.sceneryFade = {.delay = 0.5f, .seconds = 0.2f};
    flow.selfPlay = Flow::Pace{3, 2};
}

void CompareTwoObjectsQuiz::createPair(const kit::Pair& pair) {
    for (int i = 0; i < 2; ++i) {
        _objects.push_back(
            kit::createThing(i, TouchPermission::none, pair.pictures[i], _options.look, pair.levels[i], fontIndex()));
    }
}

void CompareTwoObjectsQuiz::onStart() {
    // The box to drag into lies on the bottom bar.
    if (_options.play == Play::dragDrop) onShowBottomBar(0, pairBarShare);
    quizBegan();
    // With a clause the statement reads from left to right; without one either picture may stand first.
    const bool clause = _options.play == Play::yesNoClause;
    if (!clause) shuffleList(_objects);
    fitPair();
    layOutPair(clause ? showClause() : 0);
    _pair.showWhereTheyAre({}, 1);
    if (_options.play == Play::dragDrop) return showBox();
    _row.show(kit::band(0, answersShare));
}

float CompareTwoObjectsQuiz::showClause() {
    const float widest = clauseShare * getWidth();
    Label* label = math::text::makeCaption(clauseFont, getTextByTextGroup(_clause)->getText("name_1"));
    for (float font = clauseFont;
         font > palette::smallestTextSize && label->getContentSize().width + clauseMargin > widest;) {
        font = std::max(font - 2, palette::smallestTextSize);
        math::text::setCaptionSize(label, font);
    }
    addScenery(label, {0.5f * getWidth(), pairMiddle() - 0.5f * _options.look.size.height + 30}, 3);
    kit::fadeInAfter(label, 0.5f, 0.5f);
    return label->getContentSize().width + clauseMargin;
}

float CompareTwoObjectsQuiz::pairMiddle() const {
    const float tallest = kit::largestSize(_objects).height;
    // The upper of two laid one above the other stands three quarters of a box higher; neither goes under the bar.
    const float above = tallest / 2 + (_options.look.fit == kit::Fit::height ? 0.75f * _options.look.size.height : 0);
    return kit::belowQuestionAt(pairHeight * getHeight(), above);
}

void CompareTwoObjectsQuiz::fitPair() {
    // Laid one above the other, or side by side, the two keep their sizes and the room between them where they fit in
    // the window below the question, and are drawn smaller to one scale where not.
    const Size widest = kit::largestSize(_objects);
    float scale = 1;
    if (_options.look.fit == kit::Fit::height) {
        const float bottom = (_options.play == Play::dragDrop ? pairBarShare : answersShare) * getHeight();
        const float room = kit::questionFoot() - bottom - pairMargin;
        scale = room / (widest.height + 1.5f * _options.look.size.height);
    } else if (_options.look.fit == kit::Fit::width) {
        scale = (getWidth() - 2 * pairMargin - pairGap) / (2 * widest.width);
    }
    if (scale >= 1) return;
    _options.look.size = _options.look.size * scale;
    for (Math_Object* object : _objects) {
        object->setObjectSize(object->getContentSize() * scale, _options.look.onFloor);
        kit::fitTo(object, _options.look.fit);
    }
}

void CompareTwoObjectsQuiz::layOutPair(float clauseWidth) {
    const Vec2 middle{0.5f * getWidth(), pairMiddle()};
    const Size box = _options.look.size;
    Math_Object* first = _objects[0];
    Math_Object* second = _objects[1];
    const float widest = std::max(first->getWidth(), second->getWidth());
    const float tallest = std::max(first->getHeight(), second->getHeight());
    switch (_options.look.fit) {
        case kit::Fit::height:
            // One above the other, from one left edge, as things are laid side by side to be measured.
            for (const auto& [object, rise] : {std::pair(first, 0.75f), std::pair(second, -0.75f)}) {
                object->setPosition({middle.x - (widest - object->getWidth()) / 2, middle.y + rise * box.height});
            }
            break;
        case kit::Fit::width:
            // Side by side on one floor.
            for (const auto& [object, side] : {std::pair(first, -1.f), std::pair(second, 1.f)}) {
                // Nearer together where a box's width apart would reach past the window's sides.
                const float apart = clauseWidth > 0 ? (clauseWidth + widest) / 2
                                                    : std::min(box.width, middle.x - pairMargin - widest / 2);
                object->setPosition({middle.x + side * apart, middle.y - (tallest - object->getHeight()) / 2});
            }
            break;
        case kit::Fit::none:
            if (clauseWidth == 0) return kit::layOut(_objects, kit::belowQuestion(0.3f));
            first->setPosition({middle.x - (clauseWidth + box.width) / 2, middle.y});
            second->setPosition({middle.x + (clauseWidth + box.width) / 2, middle.y});
            break;
    }
}

void CompareTwoObjectsQuiz::showBox() {
    // Wide and tall enough for either picture, within the bar.
    Math_Slot* box = _box.slots().front();
    const Size size = kit::largestSize(_objects);
    const float height = pairBarShare * getHeight() - 30;
    box->setSlotSize(size.height > height ? Size(size.width * height / size.height, height) : size + Size(20, 20));
    box->setPosition({0.5f * getWidth(), 0.5f * pairBarShare * getHeight()});
    addChildNodeToBottomPanel(box, 1);
    box->onShow(0.5f);
}
