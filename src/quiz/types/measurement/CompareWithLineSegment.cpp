#include "quiz/types/measurement/CompareWithLineSegment.h"

#include "engine/Engine.h"
#include "engine/draw/DrawNode.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/Text.h"
#include "quiz/content/model/Language.h"
#include "quiz/content/model/ResHelper.h"

using namespace engine;

namespace {

constexpr Color lineColor{214, 48, 49};
/// The sentence and the lengths of the parts are black; the names, the lines and the lengths asked are red.
constexpr Color textColor{0, 0, 0};
constexpr std::string_view font = "Maths-Bold.ttf";
/// Comparing: the points of a unit, at most; the drawing is as tall as this, and the segments this far apart.
constexpr float unitPoints = 80;
constexpr float comparisonTall = 415;
constexpr float rowApart = 100;
/// Adding: the whole is this long, and the drawing as tall as this.
constexpr float sumLength = 750;
constexpr float sumTall = 340;
constexpr float characterHeight = 75;
constexpr float nameOffset = 50;
constexpr float tickHalf = 5;
constexpr int fewestTotal = 4;

/// Any unit is written after the numbers; one that is no unit of length is named for the author.
std::string unitNamed(const std::string& unit) {
    kit::modeNamedOr(unit, {{"mm", true}, {"cm", true}, {"dm", true}, {"m", true}, {"km", true}}, true, "donvi");
    return unit;
}

}  // namespace

CompareWithLineSegment::Options CompareWithLineSegment::Options::read(const Json& options) {
    const Json game = options["game"];
    // Any other word compares.
    const Mode mode = kit::readModeOr(
        game, Mode::compare, "game_style",
        {{"compare_with_line_segment", Mode::compare}, {"add_with_line_segment", Mode::add}}, Mode::compare);
    return {.mode = mode,
            .lengths = kit::readRange(options["math"], {100, 100}, "number", {0, kit::anyNumber.maximum}),
            .unit = unitNamed(kit::readText(game, "dm", "donvi")),
            .character = mode == Mode::add ? kit::readText(game, "", "icon_character") : std::string()};
}

void CompareWithLineSegment::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    flow.showsHint = false;
    // The lines, their labels and the pictures.
    flow.sceneryFade = {.seconds = 0.5f};
    const Options options = Options::read(readOptions());
    _mode = options.mode;
    _unit = options.unit;
    const kit::Range lengths = options.lengths;
    if (_mode == Mode::compare) {
        // A shorter and a longer one beside the reference need a range of at least three lengths.
        math::requireSetup(lengths.maximum - lengths.minimum >= 2 && lengths.minimum >= 1,
                           "comparing needs lengths from 1 and a maximum at least two above the minimum");
        _reference = randomInt(lengths.minimum + 1, lengths.maximum - 1);
        const bool larger = randomBool();
        const int shorter = randomInt(lengths.minimum, _reference - 1);
        const int longer = randomInt(_reference + 1, lengths.maximum);
        const bool abShorter = randomBool();
        _first = abShorter ? shorter : longer;
        _second = abShorter ? longer : shorter;
        // The sentence names the longer one when "longer than" is right, and the shorter one otherwise: lengths are
        // longer and shorter, where numbers are larger and less (docs/quiz-types.md).
        _asked = (larger == !abShorter) ? "AB" : "CD";
        const math::Images words{math::resource::ResHelper::getTextByTextGroup("shorter than"),
                                 math::resource::ResHelper::getTextByTextGroup("longer than")};
        _relation = words[larger ? 1 : 0]->getText("name_1");
        _row.build(words, {.size = {300, 100}, .animal = math::common::AnswerGAF::medium}, larger ? 1 : 0);
    } else {
        // Each part of the whole is at least a quarter of it, and so at least 1.
        const kit::Range totals{lengths.minimum + 1, lengths.maximum - 1};
        _reference = kit::drawWhere(totals, [](int total) { return total >= fewestTotal; });
        _first = randomInt(_reference / 4, 3 * (_reference / 4));
        _second = _reference - _first;
        _row.buildNumbers(kit::withEnoughWrongAnswers({_reference}, kit::numbersIn(totals), 4));
        _character = kit::itemWithId(getImageList(), options.character);
        math::requireSetup(_character != nullptr, "the character of the segment is not among the activity's things");
    }
    askAbout();
}

void CompareWithLineSegment::onStart() {
    quizBegan();
    _lines = make<DrawNode>();
    addScenery(_lines, {0, 0}, 10);
    _mode == Mode::compare ? drawComparison() : drawSum();
    _row.showInBar(kit::amountBarShare);
}

Text* CompareWithLineSegment::write(const std::string& text, Vec2 at, Color color, float size) {
    auto* label = make<Text>(text, font, size * _scale);
    label->setColor(color);
    addScenery(label, at, 11);
    label->setOpacity(0);
    kit::fadeInAfter(label, 0.3f);
    return label;
}

// A length is written as it is printed, its number and its unit a space apart ("5 dm"), in the sentence as on the
// segments (docs/quiz-types.md).
std::string CompareWithLineSegment::withUnit(const std::string& number) const {
    return _unit.empty() ? number : number + " " + _unit;
}

void CompareWithLineSegment::drawSegment(Vec2 from, Vec2 to, float width, const std::string& left,
                                         const std::string& right) {
    _lines->drawSegment(from, to, 0.5f * width * _scale, lineColor);
    for (const Vec2 end : {from, to}) {
        _lines->drawSegment(end - Vec2{0, tickHalf * _scale}, end + Vec2{0, tickHalf * _scale}, 0.25f * width * _scale,
                            lineColor);
    }
    if (!left.empty() && !right.empty()) {
        write(left, from - Vec2{nameOffset * _scale, 0}, lineColor, 50);
        write(right, to + Vec2{nameOffset * _scale, 0}, lineColor, 50);
    }
}

void CompareWithLineSegment::drawComparison() {
    const Rect area = kit::belowQuestion(kit::amountBarShare, 10);
    const float width = visibleSize().width;
    _scale = std::min(1.f, area.size.height / comparisonTall);
    // The longest segment fits between its names.
    const float unit =
        std::min(unitPoints * _scale, (width - 300 * _scale) / static_cast<float>(std::max(_first, _second)));
    const float left = 0.5f * width - 0.5f * unit * static_cast<float>(std::max(_first, _second));
    // From the sentence at the bottom up to the reference's length at the top.
    const float sentenceY = area.minY() + 45 * _scale;
    const float secondY = sentenceY + rowApart * _scale;
    const float firstY = secondY + rowApart * _scale;
    const float referenceY = firstY + rowApart * _scale;
    const float top = referenceY + 50 * _scale;
    const auto length = [&](int units) { return unit * static_cast<float>(units); };

    write(withUnit(std::to_string(_reference)), {left + 0.5f * length(_reference), top}, lineColor, 50);
    drawSegment({left, referenceY}, {left + length(_reference), referenceY}, 5);
    drawSegment({left, firstY}, {left + length(_first), firstY}, 5, "A", "B");
    drawSegment({left, secondY}, {left + length(_second), secondY}, 5, "C", "D");
    // A dashed line through the common start.
    for (float y = referenceY + 10 * _scale; y > secondY - 20 * _scale; y -= 20 * _scale) {
        _lines->drawSegment({left, y}, {left, y - 10 * _scale}, 1.5f * _scale, lineColor);
    }
    const auto sentence = [this](const std::string& relation) {
        return math::contentLanguage() == math::MathLanguage::Vietnamese
                   ? "Đoạn thẳng " + _asked + " " + relation + " " + withUnit(std::to_string(_reference)) + "."
                   : "The length of line segment " + _asked + " is " + relation + " " +
                         withUnit(std::to_string(_reference)) + ".";
    };
    Text* written = write(sentence(". . ."), {0.5f * width, sentenceY}, textColor, 40);
    // The words found take the place of the dots, and the sentence is read whole.
    _row.onRight = [written, sentence, this](Math_Answer*) { written->setText(sentence(_relation)); };
}

void CompareWithLineSegment::drawSum() {
    const Rect area = kit::belowQuestion(kit::amountBarShare, 10);
    const float width = visibleSize().width;
    _scale = std::min({1.f, area.size.height / sumTall, (width - 100) / (sumLength + 100)});
    const float length = sumLength * _scale;
    const float left = 0.5f * width - 0.5f * length;
    // The drawing, from the lengths under the segment to the "?" over its brace, stands in the middle of its room,
    // clear of the bar of answers.
    const float y = area.center().y - 40 * _scale;
    const float split = left + length * static_cast<float>(_first) / static_cast<float>(_reference);

    drawSegment({left, y}, {left + length, y}, 7.5f);
    _lines->drawSegment({split, y - tickHalf * _scale}, {split, y + tickHalf * _scale}, 2 * _scale, lineColor);
    write("A", {left, y - 30 * _scale}, lineColor, 40);
    write("B", {split, y - 30 * _scale}, lineColor, 40);
    write("C", {left + length, y - 30 * _scale}, lineColor, 40);
    write(withUnit(std::to_string(_first)), {0.5f * (left + split), y - 85 * _scale}, textColor, 40);
    write(withUnit(std::to_string(_second)), {0.5f * (split + left + length), y - 85 * _scale}, textColor, 40);

    auto* brace = make<ImageView>(getUIPath("gameui/curve_2.png"));
    brace->setScale(_scale);
    addScenery(brace, {0.5f * width, y + 75 * _scale}, 9);
    Text* whole = write(withUnit("?"), {0.5f * width, y + 160 * _scale}, lineColor, 45);
    // The whole's length is written in place of the "?" once it is found.
    _row.onRight = [this, whole](Math_Answer*) { whole->setText(withUnit(std::to_string(_reference))); };

    auto* character = make<ImageView>(_character->path);
    character->setAnchorPoint({0.5f, 0});
    character->setScale(characterHeight * _scale / std::max(1.f, character->getContentSize().height));
    addScenery(character, {left + 5 * _scale, y + 5 * _scale}, 12);
    for (Node* picture : {static_cast<Node*>(brace), static_cast<Node*>(character)}) {
        picture->setOpacity(0);
        kit::fadeInAfter(picture, 0.3f);
    }
}
