#include "quiz/types/addition/Vesk_FactFamilies.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/widgets/ImageView.h"
#include "quiz/kit/Facts.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;

namespace {

constexpr int familyChoices = 3;
constexpr Size factSize{140, 140};
constexpr float factGap = 120;
constexpr float familyButtonsShare = 0.3f;
constexpr Size cornerSize{108, 108};
constexpr Size signsSize{124, 90};
/// The triangle's picture, and where on it (from its top left, y down) its numbers and signs lie.
constexpr Size triangleSize{440, 400};
constexpr Vec2 cornerPlaces[]{{104, 300}, {336, 300}, {220, 108}};
constexpr Vec2 signsPlace{220, 232};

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
    const ImageRef plate = themeImage("gameui/numberbond/object_bg.png");
    for (const int corner : {a, b, a + b})
        _triangle.push_back(createNumberCard(corner, cornerSize, kit::Numerals::digits, TouchPermission::none, plate));
    _triangle.push_back(
        createObject(0, TouchPermission::none, themeImage("gameui/factfamily/signs.png"), nullptr, signsSize));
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
        std::min({1.f, area.size.height / triangleSize.height, 0.45f * screen.width / triangleSize.width});
    const Vec2 center{0.25f * screen.width, area.center().y};
    auto* face = make<ImageView>(getUIPath("gameui/factfamily/triangle.png"));
    face->setFixedSize(triangleSize * scale);
    addScenery(face, center);
    const auto at = [&](Vec2 place) {
        return center + Vec2{place.x - 0.5f * triangleSize.width, 0.5f * triangleSize.height - place.y} * scale;
    };
    for (std::size_t i = 0; i < std::size(cornerPlaces); ++i) {
        _triangle[i]->setObjectSize(cornerSize * scale);
        _triangle[i]->setPosition(at(cornerPlaces[i]));
    }
    _triangle[3]->setObjectSize(signsSize * scale);
    _triangle[3]->setPosition(at(signsPlace));
    addAll(_triangle, 1);
    kit::showInTurn(_triangle, 0, kit::ObjectShowType::scale, 0);
}

void Vesk_FactFamilies::onComplete() {
    randomHide(_facts);
    randomHide(_triangle);
    Quiz::onComplete();
}
