#include "quiz/types/addition/Vesk_FactFamilies.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/draw/DrawNode.h"
#include "quiz/kit/Facts.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;

namespace {

constexpr int choices = 3;
constexpr Size factSize{140, 140};
constexpr float factGap = 120;
constexpr float buttonsShare = 0.3f;
constexpr Size cornerSize{110, 110};
constexpr Color triangleFace = Color::hex(0x1F78AE);
constexpr float triangleRim = 7;

math::ImageRef sentenceOf(const kit::Fact& fact) {
    return kit::Sentence::of(fact).item();
}

/// Read once, with its defaults, and checked.
struct Options {
    /// One fact of the family is missing, rather than the child telling whether the family is whole.
    bool missing;
    bool showsTriangle;
    kit::Range range;

    static Options read(const Json& game) {
        // Any other word asks yes or no.
        const Options options{
            .missing = kit::readModeOr(game, true, "mode", {{"missing", true}, {"check", false}}, false),
            .showsTriangle = kit::readFlag(game, true, "triangle_facts"),
            .range = kit::readRange(game, {2, 10}, "result", {1, kit::anyNumber.maximum})};
        // Two different numbers, or two facts of the family would be one.
        math::requireSetup(options.range.maximum > options.range.minimum, "game.result holds a single number");
        return options;
    }
};

}  // namespace

void Vesk_FactFamilies::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions()["game"]);
    const kit::Numbers numbers = drawNumbers(options.range, 2);
    const int a = numbers[0];
    const int b = numbers[1];
    std::vector<kit::Fact> facts = kit::familyOf(a, b);

    if (options.missing) {
        const int gap = randomInt(0, 3);
        math::Images answers{sentenceOf(facts[gap])};
        for (const kit::Fact& wrong : kit::wrongFamilyFacts(a, b, gap)) {
            if (std::ssize(answers) == choices) break;
            answers.push_back(sentenceOf(wrong));
        }
        _row.build(answers, {.type = math::common::AnswerType::gaf, .animal = math::common::AnswerGAF::medium});
        for (const kit::Fact& fact : facts) _facts.push_back(kit::createText(*this, sentenceOf(fact), factSize));
        _facts[gap]->setValueText("?");
    } else {
        const bool whole = randomBool();
        if (!whole) {
            for (const int index : randomArrayIndexes(randomInt(1, 2), 4))
                facts[index] = kit::wrongFamilyFacts(a, b, index).front();
        }
        _row.build({getTextByTextGroup("yes"), getTextByTextGroup("no")}, {.shuffled = false}, whole ? 0 : 1);
        for (const kit::Fact& fact : facts) _facts.push_back(kit::createText(*this, sentenceOf(fact), factSize));
    }
    _objects = _facts;
    if (options.showsTriangle) createTriangle(a, b);
    askAbout();
}

void Vesk_FactFamilies::createTriangle(int a, int b) {
    for (const int corner : {a, b, a + b}) _triangle.push_back(createNumberLabel(corner, cornerSize));
    _triangle.push_back(kit::createText(*this, getTextByTextGroup("+ , -"), cornerSize));
}

void Vesk_FactFamilies::onStart() {
    quizBegan();
    _row.show(kit::band(0, buttonsShare, 20));
    const Rect area = kit::belowQuestion(buttonsShare, 20);
    const Size screen = visibleSize();
    if (!_triangle.empty()) showTriangle(area);
    const float x = (_triangle.empty() ? 0.5f : 0.7f) * screen.width;
    const float pitch = std::min(factGap, area.size.height / 4);
    for (std::size_t j = 0; j < _facts.size(); ++j)
        _facts[j]->setPosition({x, area.center().y + (1.5f - static_cast<float>(j)) * pitch});
    addAll(_facts, 1);
    randomShow(_facts);
}

void Vesk_FactFamilies::showTriangle(Rect area) {
    // Its corners and their numbers reach from 130 below its centre to 250 above.
    const float scale = std::min(1.f, area.size.height / 400);
    const Vec2 center{0.25f * visibleSize().width, area.center().y - 60 * scale};
    const Vec2 corners[]{center + Vec2{-200, -130} * scale, center + Vec2{200, -130} * scale,
                         center + Vec2{0, 210} * scale};
    // A plate of its own, with a rim, as the cards are; white numbers read on its face.
    auto* plate = make<DrawNode>();
    plate->drawSolidPolygon(corners, triangleFace);
    for (std::size_t i = 0; i < std::size(corners); ++i)
        plate->drawSegment(corners[i], corners[(i + 1) % std::size(corners)], triangleRim * scale, colors::white);
    addScenery(plate, {});
    _triangle[0]->setPosition(corners[0] + Vec2{80, 40} * scale);
    _triangle[1]->setPosition(corners[1] + Vec2{-80, 40} * scale);
    _triangle[2]->setPosition(corners[2] + Vec2{0, -90} * scale);
    _triangle[3]->setPosition(center);
    addAll(_triangle, 1);
    kit::showInTurn(_triangle, 0, kit::ObjectShowType::scale, 0);
}

void Vesk_FactFamilies::onComplete() {
    randomHide(_facts);
    randomHide(_triangle);
    Quiz::onComplete();
}
