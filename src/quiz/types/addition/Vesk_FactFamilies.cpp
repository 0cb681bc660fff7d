#include "quiz/types/addition/Vesk_FactFamilies.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/draw/DrawNode.h"
#include "quiz/content/widgets/BlockText.h"
#include "quiz/kit/Facts.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;

namespace {

constexpr int familyChoices = 3;
constexpr Size factSize{140, 140};
constexpr float factGap = 120;
constexpr float familyButtonsShare = 0.3f;
/// The triangle's numbers and its signs, each as large as this.
constexpr Size trianglePieceSize{110, 110};
/// The triangle's corners from its middle, y up, and where its numbers and signs stand: a and b in from the foot's
/// corners, the sum under the top corner, the signs in the middle.
constexpr Vec2 triangleCorners[]{{-200, -130}, {200, -130}, {0, 210}};
constexpr Vec2 trianglePlaces[]{{-120, -90}, {120, -90}, {0, 120}, {0, 0}};
/// The dot under the top corner.
constexpr Vec2 triangleDot{0, 170};
constexpr float triangleDotRadius = 8;
constexpr float triangleSideWidth = 3;
/// The box of the sides, whose middle stands so far above the triangle's.
constexpr Size triangleBox{400, 340};
constexpr float triangleRise = 40;

math::ImageRef sentenceOf(const kit::Fact& fact) {
    return kit::Sentence::of(fact).item();
}

/// Read once, with its defaults, and checked.
struct FamilyOptions {
    /// One fact of the family is missing, rather than the child telling whether the family is whole.
    bool missing;
    bool showsTriangle;
    kit::Range range;

    static FamilyOptions read(const Json& game) {
        // Any other word asks yes or no.
        const FamilyOptions options{
            .missing = kit::readModeOr(game, true, "mode", {{"missing", true}, {"check", false}}, false),
            .showsTriangle = kit::readFlag(game, true, "triangle_facts"),
            .range = kit::readRange(game, {2, 10}, "result", {1, kit::anyNumber.maximum})};
        // A single number is a family of a doubled number, whose facts come in alike pairs.
        return options;
    }
};

}  // namespace

void Vesk_FactFamilies::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const FamilyOptions options = FamilyOptions::read(readOptions()["game"]);
    const kit::Numbers numbers = drawNumbers(options.range, 2);
    const int a = numbers[0];
    const int b = numbers[1];
    std::vector<kit::Fact> facts = kit::familyOf(a, b);

    if (options.missing) {
        const int gap = randomInt(0, 3);
        math::Images answers{sentenceOf(facts[gap])};
        for (const kit::Fact& wrong : kit::wrongFamilyFacts(a, b, gap)) {
            if (std::ssize(answers) == familyChoices) break;
            answers.push_back(sentenceOf(wrong));
        }
        _row.build(answers, {.type = math::common::AnswerType::gaf, .animal = math::common::AnswerGAF::medium});
        for (const kit::Fact& fact : facts) _facts.push_back(kit::createText(*this, sentenceOf(fact), factSize));
        _facts[gap]->setValueText("?");
        // The family stands whole before the quiz moves on.
        _row.onRight = [this, gap](Math_Answer*) {
            _facts[gap]->setValueTextByKey("name_1");
            _facts[gap]->showValueTextWithAnimation();
        };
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
    for (const int corner : {a, b, a + b}) _triangle.push_back(createNumberLabel(corner, trianglePieceSize));
    _triangle.push_back(kit::createText(*this, getTextByTextGroup("+ , -"), trianglePieceSize));
}

void Vesk_FactFamilies::onStart() {
    quizBegan();
    _row.show(kit::band(0, familyButtonsShare, 20));
    const Rect area = kit::belowQuestion(familyButtonsShare, 20);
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
    const Size screen = visibleSize();
    const float scale =
        std::min({1.f, area.size.height / triangleBox.height, 0.45f * screen.width / triangleBox.width});
    const Vec2 center = Vec2{0.25f * screen.width, area.center().y} - Vec2{0, triangleRise * scale};
    auto* sides = make<DrawNode>();
    const auto& [left, right, top] = triangleCorners;
    for (const auto& [from, to] : {std::pair(left, right), std::pair(top, right), std::pair(left, top)})
        sides->drawLine(from, to, triangleSideWidth, math::text::darkBlue);
    sides->drawDot(triangleDot, triangleDotRadius, math::text::darkBlue);
    sides->setScale(scale);
    addScenery(sides, center, 1);
    kit::fadeInAfter(sides, 0);
    for (std::size_t i = 0; i < _triangle.size(); ++i) {
        _triangle[i]->setScale(scale);
        _triangle[i]->setPosition(center + trianglePlaces[i] * scale);
    }
    addAll(_triangle, 1);
    kit::showInTurn(_triangle, 0, kit::ObjectShowType::scale, 0);
}

void Vesk_FactFamilies::onComplete() {
    randomHide(_facts);
    randomHide(_triangle);
    Quiz::onComplete();
}
