#include "quiz/types/placevalue/Vesk_FindNumberQuiz.h"

#include "engine/Random.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/Label.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;
using placevalue::FindStyle;

namespace placevalue {

int digitAt(int number, int place) {
    for (int i = 0; i < place; ++i) number /= 10;
    return number % 10;
}

int placesOf(int number) {
    return static_cast<int>(std::to_string(std::max(number, 0)).size());
}

kit::Numbers worthMistakes(int number, int place) {
    const int digit = digitAt(number, place);
    kit::Numbers mistakes{number % 10, number % 100, number % 1000, digit, digit * 10, digit * 100};
    int worth = digit;
    for (int i = 0; i < place; ++i) worth *= 10;
    std::erase(mistakes, worth);
    return mistakes;
}

}  // namespace placevalue

namespace {

constexpr int highestPlace = 2;

int worthOf(int place) {
    return place == 0 ? 1 : place == 1 ? 10 : 100;
}

}  // namespace

namespace {

/// How the number or its sentence is written.
enum class Written { plain, digits, words, places };

/// Read once, with its defaults, and checked.
struct FindNumberOptions {
    FindStyle style;
    Written typeShow;
    kit::Range range;
    int multiple;
    /// The place asked about: 0 for the ones.
    int place;

    static FindNumberOptions read(const Json& options) {
        const Json math = options["math"];
        const Json game = options["game"];
        // Any other style finds the digit in a place.
        const FindStyle style = kit::readModeOr(game, FindStyle::digitInPlace, "game_style",
                                                {{"find_place_values", FindStyle::digitInPlace},
                                                 {"find_number_with_blocks", FindStyle::numberOfBlocks},
                                                 {"write_number", FindStyle::writtenNumber},
                                                 {"number_in_sentences", FindStyle::missingInSentence},
                                                 {"values_of_digits", FindStyle::valueOfDigit}},
                                                FindStyle::digitInPlace);
        const bool asksPlace = style == FindStyle::digitInPlace || style == FindStyle::valueOfDigit;
        const FindNumberOptions read{
            .style = style,
            .typeShow = kit::readMode(game, Written::plain, {"sentence", "type_show"},
                                      {{"", Written::plain},
                                       {"number", Written::digits},
                                       {"word", Written::words},
                                       {"ten ones", Written::places}}),
            .range = kit::readRange(math, {100, 100}, "number", {1, 999}),
            .multiple = kit::readInt(math, 1, {"number", "multiple_of"}, {1, 999}),
            .place = asksPlace ? kit::readMode(math, -1, "highlight", {{"ones", 0}, {"tens", 1}, {"hundreds", 2}}) : 0};
        math::requireSetup(read.place >= 0, "it does not say which place it asks about");
        return read;
    }
};

}  // namespace

void Vesk_FindNumberQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    flow.showsHint = false;
    const FindNumberOptions options = FindNumberOptions::read(readOptions());
    _style = options.style;
    _place = options.place;
    const Written typeShow = options.typeShow;
    const kit::Range range = options.range;
    const int multiple = options.multiple;
    const bool asksPlace = _style == FindStyle::digitInPlace || _style == FindStyle::valueOfDigit;

    // Each style draws only the numbers that it can ask about, and fails when there are none.
    const auto fits = [&](int n) {
        if (n % multiple != 0) return false;
        switch (_style) {
            case FindStyle::digitInPlace: return placevalue::placesOf(n) > _place;
            case FindStyle::valueOfDigit:
                return placevalue::placesOf(n) > _place && placevalue::digitAt(n, _place) != 0;
            default: return true;
        }
    };
    _number = kit::drawWhere(range, fits);
    // Blocks show every place: a number with no tens or no ones gives way to one of 100 to 499 that has both.
    const auto everyPlace = [](int n) { return n % 10 != 0 && n / 10 % 10 != 0; };
    if (_style == FindStyle::numberOfBlocks && !everyPlace(_number)) _number = kit::drawWhere({100, 499}, everyPlace);
    _underlined = _style == FindStyle::valueOfDigit && typeShow == Written::digits;

    kit::Numbers answers;
    kit::Numerals numerals = kit::Numerals::digits;
    switch (_style) {
        case FindStyle::digitInPlace:
            answers = kit::withWrongAnswers({placevalue::digitAt(_number, _place)}, kit::numbersIn({0, 9}), 4);
            break;
        case FindStyle::valueOfDigit:
            answers = kit::withWrongAnswers({placevalue::digitAt(_number, _place) * worthOf(_place)},
                                            placevalue::worthMistakes(_number, _place), 4);
            break;
        case FindStyle::numberOfBlocks:
            // Any other number of 100 to 499, whatever range the one shown came from.
            answers = kit::withWrongAnswers({_number}, kit::numbersIn({100, 499}), 4);
            break;
        case FindStyle::writtenNumber:
            _show = typeShow == Written::words ? Show::words : Show::digits;
            numerals = typeShow == Written::digits ? kit::Numerals::words : kit::Numerals::digits;
            answers = kit::withWrongAnswers({_number}, kit::numbersIn(range), numerals == kit::Numerals::words ? 3 : 4);
            break;
        default: {
            // One place of the sentence is missing, and the sentence is what shows the number: every number has its
            // hundreds, tens and ones, "0 hundreds" too, and any of them may be asked.
            _place = randomInt(0, highestPlace);
            _show = Show::places;
            answers = kit::withWrongAnswers({placevalue::digitAt(_number, _place)}, kit::numbersIn({0, 9}), 4);
            break;
        }
    }
    math::requireSetup(answers.size() >= 2, "it has no wrong answer");
    _row.buildNumbers(answers, numerals);

    if (_style == FindStyle::numberOfBlocks) {
        showAsBlocks(_number);
    } else {
        writeNumber();
    }
    askAbout({math::number::getNumber(_number)});
    // The place that is asked about picks the question's word for it.
    if (asksPlace) _question->setKeywordValue(_place);
}

void Vesk_FindNumberQuiz::writeNumber() {
    ImageRef item = math::number::getNumber(_number);
    std::string text = item->getText("name_1");
    if (_show == Show::words) text = item->getText("name_n");
    if (_show == Show::places) {
        // The number stands before its places, so that the missing one can be read off it.
        kit::Sentence sentence;
        kit::Sentence completed;
        sentence.number(_number).sign("=");
        completed.number(_number).sign("=");
        static const std::vector<std::string> placeWords{"one", "ten", "hundred"};
        for (int place = highestPlace; place >= 0; --place) {
            const int digit = placevalue::digitAt(_number, place);
            place == _place ? sentence.sign("?") : sentence.number(digit);
            sentence.sign(placeWords[place] + (place == _place || digit != 1 ? "s" : ""));
            completed.number(digit).sign(placeWords[place] + (digit != 1 ? "s" : ""));
        }
        item = sentence.item();
        text = item->getText("name_1");
        _completed = completed.item()->getText("name_1");
        // A right answer is shown completed: the digit takes the place of the question mark.
        _row.onRight = [this](Math_Answer*) { _written->setValueText(_completed); };
    }
    _written = createObject(0, TouchPermission::none, item, nullptr, {860, 220}, false);
    _written->useBMFont(_fontIndex);
    _written->setValueText(text);
    _written->setValueTextSize(_show == Show::digits ? 190 : 90);
    _written->fitValueTextSize();
    _shown = {_written};
}

void Vesk_FindNumberQuiz::showAsBlocks(int number) {
    const std::pair<int, std::string> kinds[]{{number / 100, "100"}, {number / 10 % 10, "10"}, {number % 10, "1"}};
    for (const auto& [count, name] : kinds) {
        const ImageRef picture = themeImage("common/block/" + name + ".png");
        const Size size = name == "100" ? Size{200, 200} : name == "10" ? Size{20, 200} : Size{20, 20};
        for (int i = 0; i < count; ++i)
            _shown.push_back(
                createObject(static_cast<int>(_shown.size()), TouchPermission::none, picture, nullptr, size));
    }
}

void Vesk_FindNumberQuiz::underline(int place) {
    // The digits of the bitmap font are all of one width, so the digit's share of the label is its place's.
    const Label* label = _written->getLabelValue();
    const float width = label->getTextSize().width * label->getScale();
    const float height = label->getTextSize().height * label->getScale();
    const int digits = placevalue::placesOf(_number);
    const float digitWidth = width / digits;
    const int index = digits - 1 - place;
    const Vec2 center = _written->getContentSize().center();
    const float left = center.x - width / 2 + index * digitWidth;
    auto* line = make<DrawNode>();
    line->drawSegment({left + 0.15f * digitWidth, center.y - 0.36f * height},
                      {left + 0.85f * digitWidth, center.y - 0.36f * height}, 5, getColor4B("red"));
    _written->addChild(line, 10);
}

void Vesk_FindNumberQuiz::onStart() {
    quizBegan();
    if (_style == FindStyle::numberOfBlocks) {
        kit::layOutInLine(_shown, kit::band(0.35f, 0.45f, 20));
        // The blocks stand on one line.
        float bottom = getHeight();
        for (const Node* block : _shown) bottom = std::min(bottom, block->getY() - block->getHeight() / 2);
        for (Node* block : _shown) block->setPosition({block->getX(), bottom + block->getHeight() / 2});
    } else {
        _written->setPosition(kit::wholeBelowQuestion(_written->getContentSize(), getContentSize().at(0.5f, 0.65f)));
        if (_underlined) underline(_place);
    }
    _blocks.showWhereTheyAre({.type = kit::ObjectShowType::scale, .delay = 0.5f, .gap = 0});
    _row.showInBar(0.25f);
}
