#include "quiz/types/data/Dova_VennDiagram.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/Palette.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/widgets/BlockText.h"

using namespace engine;

namespace {

constexpr Vec2 leftCentre{260, 200};
constexpr Vec2 rightCentre{460, 200};
constexpr float radius = 190;
constexpr int diagramRole = 10;
/// Above the diagram, its labels take this much of its height.
constexpr float labelRoom = 80;
constexpr float labelFont = 36;
/// However small the diagram is drawn, its labels are read: never below this on screen, nor their room below twice it.
constexpr float smallestLabelFont = 26;
constexpr float smallestLabelRoom = 2 * smallestLabelFont;

/// Above the diagram drawn at that scale, the room that its labels take on screen.
float labelRoomAt(float scale) {
    return std::max(labelRoom * scale, smallestLabelRoom);
}
constexpr int pictureZ = 5;

Rect buttonBand() {
    return kit::band(0, 0.22f, 20);
}

/// The colour that a circle's label names, found by the label's English, its id in every language; or none.
std::optional<Color> namedColor(const math::ImageRef& label) {
    const std::string id = label->getText("position", math::MathLanguage::English);
    const Color color = kit::Quiz::getColor4B(id);
    if (color == colors::white) return std::nullopt;
    return color;
}

/// Each circle is drawn in the colour that its label names; one that names none is coral, or blue beside a red one.
std::array<Color, 2> circleColors(const math::ImageRef& left, const math::ImageRef& right) {
    constexpr Color blue = Color::hex(0x8CCBEC);
    const std::optional<Color> named[]{namedColor(left), namedColor(right)};
    const auto other = [&](int side) {
        const std::optional<Color>& beside = named[1 - side];
        if (beside) return beside == kit::Quiz::getColor4B("red") ? blue : palette::coral;
        return side == 0 ? palette::coral : blue;
    };
    return {named[0].value_or(other(0)), named[1].value_or(other(1))};
}

}  // namespace

Dova_VennDiagram::Part Dova_VennDiagram::partAt(Vec2 point) {
    const bool left = point.distanceTo(leftCentre) <= radius;
    const bool right = point.distanceTo(rightCentre) <= radius;
    return left && right ? both : left ? leftOnly : right ? rightOnly : neither;
}

Dova_VennDiagram::Options Dova_VennDiagram::Options::read(const Json& game) {
    Options read{
        .sorts = kit::readFlag(game, false, "make"),
        .reads = kit::readFlag(game, true, "interprete"),
        .questions = kit::readRange(game, {0, 0}, "number_question", kit::anyCount),
        .size = kit::readSize(game, "item_size", {84, 84}),
    };
    // Any other word asks about the pictures in neither circle. The words are read, and a typo named, even where
    // the quiz asks nothing.
    read.positions = kit::readModesOr<Part>(
        game, "position", {{"left", leftOnly}, {"right", rightOnly}, {"both", both}, {"neither", neither}}, neither,
        kit::mayBeEmpty);
    if (!read.reads) read.positions.clear();
    math::requireSetup(read.size.width > 0 && read.size.height > 0, "its item_size has no area");
    return read;
}

void Dova_VennDiagram::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions()["game"]);

    // The diagrams are kept apart from the pictures to sort, which come as one set.
    _data->setStaticValueKey("role");
    _data->setStaticValue(diagramRole);
    const Images diagrams = _data->getImagesStaticValue(0);
    math::requireSetup(!diagrams.empty(), "it has no diagram");
    _diagram = pickOne(diagrams);
    _trace = math::KQTrace::create(_diagram->tracing);
    math::requireSetup(_trace.paths.size() >= 3, "its diagram has no places for the three parts of its circles");

    std::array<Images, 4> pictures;
    for (const ImageRef& picture : _data->getImages(0, "pair")) {
        const int role = picture->getComparisonValue("role");
        pictures[role >= leftOnly && role <= both ? role : neither].push_back(picture);
    }
    math::requireSetup(!pictures[leftOnly].empty() && !pictures[rightOnly].empty(),
                       "its circles have no picture to name them by");
    for (int part = leftOnly; part <= neither; ++part) {
        if (part != neither) {
            math::requireSetup(pictures[part].size() <= _trace.paths[part].points.size(),
                               "a part of its diagram has more pictures than places");
            if (!pictures[part].empty()) _labels.push_back(pictures[part].front());
            _taken[part].assign(pictures[part].size(), false);
        }
        for (const ImageRef& picture : pictures[part]) {
            Math_Object* object = createObject(part, _options.sorts ? TouchPermission::drag : TouchPermission::none,
                                               picture, nullptr, _options.size);
            _parts[part].push_back(object);
            _objects.push_back(object);
        }
    }

    // The reading questions, in random order; with the sorting step first.
    const int count = _options.questions.draw();
    std::vector<Part> asked = _options.positions;
    shuffleList(asked);
    if (std::ssize(asked) > count) asked.resize(count);
    if (_options.sorts) _order.push_back(sorting);
    _order.insert(_order.end(), asked.begin(), asked.end());
    math::requireSetup(!_order.empty(), "it has neither a sorting step nor a question");

    const int c0 = static_cast<int>(_parts[leftOnly].size());
    const int c1 = static_cast<int>(_parts[rightOnly].size());
    const int c2 = static_cast<int>(_parts[both].size());
    const int c3 = static_cast<int>(_parts[neither].size());
    kit::Numbers candidates{c0, c1, c2, c3, c0 + c2, c1 + c2, c0 + c1};
    // No wrong answer is 0: a part that holds nothing is only ever the right answer. Where the counts give fewer than
    // two others, the numbers next to the right one make up the three buttons, and never 0 either.
    const std::map<Part, int> rights{{leftOnly, c0 + c2}, {rightOnly, c1 + c2}, {both, c2}, {neither, c3}};
    for (const Part part : asked) {
        if (!_choices.contains(part)) _choices[part] = kit::withEnoughWrongAnswers({rights.at(part)}, candidates, 3, 1);
    }

    parseQuestion();
    math::requireSetup(getQuestion()->getNumberQuestions() > *std::ranges::max_element(_order),
                       "it has no sentence for each of its parts and its sorting step");
    for (const std::string& key : _question->getOptionalKeys())
        _question->setOptionalTexts(key, kit::textsOf(_labels, key));

    if (_options.sorts) {
        _moves.rules = {
            .onDrop = [this](Math_Object* picture, Math_Group*, Math_Group*, Vec2 point) { drop(picture, point); },
            .nextMove = [this] { return nextMove(); }};
        for (Math_Object* picture : _objects) _moves.take(picture);
    }
}

void Dova_VennDiagram::onStart() {
    quizBegan(0.5f, true, _order.front());
    layOut();
    if (_order.front() != sorting) showButtons(_order.front(), 0.5f);
}

void Dova_VennDiagram::layOut() {
    // The diagram and its labels fill what the question and the strips below leave, at most at their full size.
    const Rect area = kit::belowQuestion(0.36f, 20);
    _scale = std::min({1.f, area.size.width / diagramSize.width, area.size.height / (diagramSize.height + labelRoom),
                       (area.size.height - smallestLabelRoom) / diagramSize.height});
    _centre = {area.center().x, area.origin.y + _scale * diagramSize.height / 2};
    auto* diagram = make<ImageView>(_diagram->path);
    diagram->setFixedSize(diagramSize * _scale);
    addScenery(diagram, _centre, 1);
    kit::fadeInAfter(diagram, 0);
    addCircles(diagram);
    addLabels(diagram);

    const Size size = _options.size * _scale;
    for (Math_Object* picture : _objects) picture->setObjectSize(size);
    if (_options.sorts) {
        // All the pictures wait below the diagram, in random order.
        Objects supply = _objects;
        shuffleList(supply);
        kit::layOut(Nodes(supply), kit::band(0, 0.34f, 20));
        for (Math_Object* picture : supply) addChildNode(picture, pictureZ);
        Math_Quiz::randomShow(Nodes(supply), 0.5f, kit::ObjectShowType::scale);
        return;
    }
    for (const int part : {leftOnly, rightOnly, both}) {
        for (int i = 0; i < std::ssize(_parts[part]); ++i) {
            Math_Object* picture = _parts[part][i];
            picture->setPosition(placeOf(part, i));
            addChildNode(picture, pictureZ);
            picture->onShow(0.5f, kit::ObjectShowType::scale);
            picture->setLocked(true);
        }
    }
    putAside(_parts[neither]);
    for (Math_Object* picture : _parts[neither]) picture->onShow(0.5f, kit::ObjectShowType::scale);
}

void Dova_VennDiagram::putAside(const Objects& pictures) {
    // Outside both circles, in a strip between the diagram and the buttons.
    kit::layOutInLine(Nodes(pictures), kit::band(0.22f, 0.14f, 40));
    for (Math_Object* picture : pictures) {
        picture->setLocked(true);
        picture->setTouch(TouchPermission::none);
        if (!picture->getParent()) addChildNode(picture, pictureZ);
    }
}

void Dova_VennDiagram::addCircles(Node* diagram) {
    // Drawn in white and tinted, so that the node's colour is the circle's: a pale inside and a line of the colour.
    const std::array<Color, 2> tints = circleColors(_labels[0], _labels[1]);
    for (int i = 0; i < 2; ++i) {
        auto* circle = make<DrawNode>();
        const Vec2 centre = i == 0 ? leftCentre : rightCentre;
        circle->setPosition({centre.x * _scale, (diagramSize.height - centre.y) * _scale});
        circle->drawDot({}, radius * _scale, colors::white.withAlpha(60));
        std::vector<Vec2> edge;
        for (int step = 0; step < 120; ++step) {
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(step) / 120;
            edge.push_back(Vec2{std::cos(angle), std::sin(angle)} * (radius * _scale));
        }
        circle->drawPolyline(edge, 6 * _scale, colors::white, true);
        circle->setColor(tints[i]);
        circle->setName(i == 0 ? "left circle" : "right circle");
        diagram->addChild(circle, 1);
    }
}

void Dova_VennDiagram::addLabels(Node* diagram) {
    for (int i = 0; i < 2; ++i) {
        const std::string text = _labels[i]->getText("position");
        // By the label's id, not its shown words, which in Vietnamese name no colour of the table.
        const std::optional<Color> named = namedColor(_labels[i]);
        const bool white = !named;
        const float font = std::max(labelFont * _scale, smallestLabelFont);
        auto* label = make<Label>(text, math::text::boldFont, font);
        label->setTextColor(named.value_or(colors::white));
        label->setOutline(white ? math::text::darkBlue : colors::white, 3 * font / labelFont);
        label->setPosition({(0.3f + 0.4f * static_cast<float>(i)) * diagramSize.width * _scale,
                            diagramSize.height * _scale + labelRoomAt(_scale) / 2});
        diagram->addChild(label, 2);
    }
}

Vec2 Dova_VennDiagram::placeOf(int part, int index) const {
    return _trace.getLocation(_trace.paths[part].points[index], _centre, diagramSize * _scale);
}

Vec2 Dova_VennDiagram::toDiagram(Vec2 world) const {
    const Vec2 corner = _centre - Vec2{diagramSize.width, diagramSize.height} * (_scale / 2);
    return (world - corner) * (1 / _scale);
}

std::optional<int> Dova_VennDiagram::freePlace(int part, Vec2 near) const {
    std::optional<int> nearest;
    for (int i = 0; i < std::ssize(_taken[part]); ++i) {
        if (_taken[part][i]) continue;
        if (!nearest || placeOf(part, i).distanceTo(near) < placeOf(part, *nearest).distanceTo(near)) nearest = i;
    }
    return nearest;
}

void Dova_VennDiagram::drop(Math_Object* picture, Vec2 point) {
    const int own = picture->getID();
    const Vec2 inDiagram = toDiagram(point);
    const Part part = Rect{{}, diagramSize}.contains(inDiagram) ? partAt(inDiagram) : neither;
    const std::optional<int> place = own == part && own != neither ? freePlace(own, point) : std::nullopt;
    if (!place) {
        // Outside the circles it only goes back; in a part where it does not belong it is a wrong answer too.
        disableControlQuiz(0.25f);
        if (part != neither) countWrongAnswer();
        if (picture->isMoved()) onMovebackAudio();
        picture->backToStart();
        return;
    }
    // It goes to the free place of its part nearest to the finger.
    _taken[own][*place] = true;
    guide()->resetIncorrectCount();
    picture->leaveParent();
    addChildNode(picture, pictureZ);
    picture->setTouch(TouchPermission::none);
    picture->setLocked(true);
    picture->updateRoot(picture->getParent());
    picture->run(moveTo(0.2f, placeOf(own, *place)));
    picture->onDropObject(0.2f, 1.2f);
    if (nextMove()) return;
    interruptQuestion();
    solve();
}

kit::GroupMoves::Move Dova_VennDiagram::nextMove() const {
    if (_order[_current] != sorting || getState() != State::playing) return {};
    for (Math_Object* picture : _objects) {
        const int own = picture->getID();
        if (own == neither || picture->isLocked()) continue;
        if (const std::optional<int> place = freePlace(own, picture->getWorldPosition()))
            return {.object = picture, .at = placeOf(own, *place)};
    }
    return {};
}

void Dova_VennDiagram::showButtons(Part part, float delay) {
    _row.buildNumbers(_choices.at(part));
    _row.show(buttonBand(), delay);
}

void Dova_VennDiagram::onStartQuestion() {
    Quiz::onStartQuestion();
    if (_current == 0) return;
    const Part part = _order[_current];
    if (_order[_current - 1] == sorting) {
        // The pictures that belong to neither circle step aside, and the buttons come.
        std::vector<Vec2> were;
        for (const Math_Object* picture : _parts[neither]) were.push_back(picture->getPosition());
        putAside(_parts[neither]);
        for (int i = 0; i < std::ssize(were); ++i) {
            Math_Object* picture = _parts[neither][i];
            const Vec2 to = picture->getPosition();
            picture->setPosition(were[i]);
            picture->run(moveTo(0.3f, to));
        }
        return showButtons(part, 0.5f);
    }
    // The buttons that stand take the numbers of this question, as many as they are; else others come.
    if (!_row.showNextInPlace(kit::numberItems(_choices.at(part))))
        _row.showNextNumbers(_choices.at(part), buttonBand());
}

void Dova_VennDiagram::onExplanation(bool correct) {
    if (!correct) return Quiz::onExplanation(false);
    disableControlQuiz();
    ++_current;
    if (_current < std::ssize(_order)) return goToQuestionAtIndex(_order[_current], flow.pause);
    // The question bar holds a sentence for every part, so the quiz ends here rather than at its last sentence.
    onEndingDisplay([this] { onComplete(); }, flow.pause);
}
