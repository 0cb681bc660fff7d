#include "quiz/types/placevalue/Bexo_ReadingNumber.h"

#include <fmt/format.h>

#include "quiz/content/generators/Numbers.h"
#include "quiz/kit/BaseTenBlocks.h"

using namespace engine;
using placevalue::ReadingKind;

namespace placevalue {

kit::Numbers readingMistakes(int number, ReadingKind kind, kit::Range range, int answerCount) {
    const int ones = number % 10;
    kit::Numbers mistakes;
    switch (kind) {
        case ReadingKind::blocks:
            // Its neighbours within its ten, and the tens on either side that the range holds.
            if (ones >= 1) mistakes.push_back(number - 1);
            if (ones <= 8) mistakes.push_back(number + 1);
            if (ones >= 2) mistakes.push_back(number - 2);
            if (ones <= 7) mistakes.push_back(number + 2);
            // A ten less or more only where the range's tens reach a whole ten beyond it.
            if (number / 10 > range.minimum / 10 + 1) mistakes.push_back(number - 10);
            if (number / 10 < range.maximum / 10 - 1) mistakes.push_back(number + 10);
            break;
        case ReadingKind::tens:
            // Every whole ten of the range, from its lowest ten on: from 5, 0 is one of them.
            for (int ten = range.minimum / 10; ten <= range.maximum / 10; ++ten) mistakes.push_back(10 * ten);
            break;
        default: {
            kit::Range wide = range;
            if (range.maximum - range.minimum + 1 < answerCount) {
                wide = range.minimum == 1 || range.maximum < answerCount
                           ? kit::Range{1, answerCount}
                           : kit::Range{range.maximum - answerCount, range.maximum};
            }
            mistakes = kit::numbersIn(wide);
            break;
        }
    }
    std::erase(mistakes, number);
    return mistakes;
}

}  // namespace placevalue

namespace {

/// The most pictures that are counted beside the words: 50 stand in three rows at a third of their size at 1024x768,
/// and more would be too small for a child to count.
constexpr int mostPictures = 50;

}  // namespace

Bexo_ReadingNumber::Options Bexo_ReadingNumber::Options::read(const Json& game) {
    const bool inBlocks = kit::readFlag(game, false, "tens_ones_enable");
    // Any word but "default" draws whole tens.
    const bool inTens = kit::readModeOr(game, false, "number_rand", {{"default", false}, {"tens", true}}, true);
    const ReadingKind kind = !inBlocks ? ReadingKind::plain : inTens ? ReadingKind::tens : ReadingKind::blocks;
    const int most = kind == ReadingKind::plain ? kit::anyNumber.maximum : 120;
    // Without wrong answers the question would be answered by its only button, so there are three unless it says; ten
    // buttons are the most whose numbers still read at the caption's size in one row at 1024x768.
    return {.kind = kind,
            .inPlaces = kit::readFlag(game, false, "tens_ones_display"),
            .showPictures = kit::readFlag(game, true, "show_image"),
            .numbers = kit::readRange(game, {1, 3}, "number_question", {1, most}),
            .answerCounts = kit::readRange(game, {3, 3}, "number_answer", {2, 10})};
}

void Bexo_ReadingNumber::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions()["game"]);
    const int answerCount = _options.answerCounts.draw();
    const kit::Range range = _options.numbers;
    int number = 0;
    if (_options.kind == ReadingKind::tens) {
        // The number shown is one ten at least: 0 tens would be no blocks, with nothing on the screen to read it by.
        const kit::Range tens{std::max(range.minimum / 10, 1), range.maximum / 10};
        math::requireSetup(tens.minimum <= tens.maximum, "its range has no whole tens");
        number = 10 * drawNumber(tens);
    } else {
        number = drawNumber(range);
    }

    Images named;
    if (_options.kind == ReadingKind::plain) {
        if (_options.showPictures) {
            math::requireSetup(
                number <= mostPictures,
                fmt::format("it has more than {} pictures to count, which would be too small to count", mostPictures));
            named = {_data->getImage()};
            const float side = number <= 5 ? 140 : number <= 10 ? 110 : 100;
            _pictures = createPictures(number, named.front(), {side, side});
        }
    } else {
        named = kit::towersFor(number, kit::blocksOfOneColor(*_data));
        _pictures = kit::createTowers(named, 220);
    }

    const kit::Numbers answers = kit::withWrongAnswers(
        {number}, placevalue::readingMistakes(number, _options.kind, range, answerCount), answerCount);
    math::requireSetup(answers.size() >= 2, "it has no wrong answer");
    _row.buildNumbers(answers);

    const ImageRef item = _options.inPlaces
                              ? math::number::getNumberAsTensOnes(number, math::number::TensOnesFixed::ALL_PLACES)
                              : math::number::getNumber(number);
    _written = createObject(1, TouchPermission::tap, item, nullptr, {880, 150}, false);
    _written->useBMFont(_fontIndex);
    _written->setValueTextByKey(_options.inPlaces ? "name_1" : "name_n");
    _written->setValueTextSize(_options.inPlaces ? 65 : 100);
    _written->lowerText();
    _written->fitValueTextSize();
    _written->showValueTextWithAnimation(false);
    saysItsName(_written);
    _writtenBlock = {_written};
    askAbout(number, named);
    // A picture that is not shown is taken only for a question that names it.
    if (named.empty() && !_question->getOptionalKeys().empty()) askAbout(number, {_data->getImage()});
}

void Bexo_ReadingNumber::onSpeakQuestionBegin() {
    _written->stopAudio();
    Quiz::onSpeakQuestionBegin();
}

void Bexo_ReadingNumber::onExplanation(bool correct) {
    if (correct) return Quiz::onExplanation(true);
    enableControlQuiz();
    guide()->increamentIncorrect(!isSpeaking());
}

void Bexo_ReadingNumber::onStart() {
    quizBegan();
    const bool pictured = !_pictures.empty();
    // From a little above the middle up to the question bar: the pictures from 0.58 of the height, the blocks from
    // 0.5625.
    if (_options.kind == ReadingKind::plain) {
        _pictureBlocks.show(kit::belowQuestion(0.58f, 20), {.type = kit::ObjectShowType::scale, .gap = 0});
    } else {
        kit::layOutTowers(_pictures, kit::belowQuestion(0.5625f, 20));
        _pictureBlocks.showWhereTheyAre({.type = kit::ObjectShowType::scale});
    }
    // Midway between the pictures and the answers, or in the middle without pictures.
    constexpr float answersTop = 0.3f;
    float y = getHeight() / 2;
    if (pictured) {
        float bottom = getHeight();
        // At their full size: they are only beginning to enter.
        for (const Node* picture : _pictures)
            bottom = std::min(bottom, picture->getY() - picture->getContentSize().height / 2);
        y = (bottom + answersTop * getHeight()) / 2;
    }
    _written->setPosition({getWidth() / 2, y});
    _writtenBlocks.showWhereTheyAre({.type = kit::ObjectShowType::bottom, .delay = 0.5f, .gap = 0});
    _row.show(kit::band(0, 0.3f, 20));
}
