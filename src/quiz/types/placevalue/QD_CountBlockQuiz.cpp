#include "quiz/types/placevalue/QD_CountBlockQuiz.h"

#include <map>

#include "engine/Random.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/kit/BaseTenBlocks.h"

using namespace engine;
using math::number::TensOnesFixed;

namespace placevalue {

math::ImageRef answerItem(int number, BlockAnswer form) {
    switch (form) {
        case BlockAnswer::tensAndOnes: return math::number::getNumberAsTensOnes(number, TensOnesFixed::ALL_PLACES);
        case BlockAnswer::tens: return math::number::getNumberAsTensOnes(number / 10 * 10, TensOnesFixed::AS_TENS);
        case BlockAnswer::ones:
            return math::number::getNumberAsTensOnes(number > 10 ? number % 10 : number, TensOnesFixed::AS_ONES);
        default: return math::number::getNumber(number);
    }
}

kit::Numbers blockMistakes(int target, bool tensOnly, kit::Range range) {
    kit::Numbers mistakes;
    const auto addTens = [&](std::initializer_list<int> offsets) {
        for (const int offset : offsets) {
            const int other = target + offset;
            if (other >= range.minimum && other <= range.maximum) mistakes.push_back(other);
        }
    };
    if (tensOnly) {
        addTens({-10, -20, 10, 20});
        if (mistakes.size() <= 2) addTens({-30, 30});
        return mistakes;
    }
    if (target <= 99) {
        mistakes.push_back(target % 10 * 10 + target / 10);
    } else if (target <= 999) {
        const int h = target / 100, t = target / 10 % 10, o = target % 10;
        mistakes.insert(mistakes.end(), {t * 100 + h * 10 + o, o * 100 + t * 10 + h, h * 100 + o * 10 + t});
    }
    addTens({-10, -20, 10, 20});
    // Within the group of five that the last blocks make.
    static const std::array<kit::Numbers, 5> nearUnits{{{1, 2}, {1, 2}, {-1, 1, 2}, {-1, -2, 1}, {-1, -2}}};
    for (const int offset : nearUnits[target % 5]) mistakes.push_back(target + offset);
    return mistakes;
}

kit::Numbers pickAnswers(int target, kit::Numbers candidates, int count, BlockAnswer form) {
    shuffleList(candidates);
    kit::Numbers answers{target};
    std::vector<std::string> captions{answerItem(target, form)->getText("name_1")};
    for (const int candidate : candidates) {
        if (std::ssize(answers) >= count) break;
        if (candidate < 0 || std::ranges::count(answers, candidate) > 0) continue;
        std::string caption = answerItem(candidate, form)->getText("name_1");
        if (std::ranges::count(captions, caption) > 0) continue;
        captions.push_back(std::move(caption));
        answers.push_back(candidate);
    }
    return answers;
}

}  // namespace placevalue

using placevalue::BlockAnswer;

namespace {

/// The most that each display has room for.
constexpr int mostBlocks = 120;
constexpr int mostInFrames = 50;
constexpr int mostInFives = 30;
/// The most buttons that stand readably at 1024x768: ten numbers in a row, or six phrases of places or words, which
/// stand in two rows of three where more than three come.
constexpr int mostNumbers = 10;
constexpr int mostPhrases = 6;
constexpr int phrasesInOneRow = 3;

/// Shrinks the group and what it holds, where it is larger than the room. Its margins keep their size as its objects
/// shrink, so that it may take a second try to fit.
void shrinkInto(Math_Group* group, Size room) {
    for (int tries = 0; tries < 4; ++tries) {
        const float fit = std::min(room.width / group->getWidth(), room.height / group->getHeight());
        if (fit >= 1) break;
        group->setContentSize(group->getContentSize() * fit);
        kit::refit({group});
    }
}

}  // namespace

QD_CountBlockQuiz::Options QD_CountBlockQuiz::Options::read(const Json& object) {
    // Any other display shows groups of five, any other mode draws whole tens, and any other answer is a number.
    const Display display = kit::readModeOr(object, Display::blocks, "display",
                                            {{"blocks", Display::blocks},
                                             {"frame10", Display::frames},
                                             {"number", Display::written},
                                             {"fives", Display::fives}},
                                            Display::fives);
    const int most = display == Display::blocks   ? mostBlocks
                     : display == Display::frames ? mostInFrames
                     : display == Display::fives  ? mostInFives
                                                  : kit::anyNumber.maximum;
    const BlockAnswer answers = kit::readModeOr(object, BlockAnswer::tensAndOnes, "answer_type",
                                                {{"tens_ones", BlockAnswer::tensAndOnes},
                                                 {"tens", BlockAnswer::tens},
                                                 {"ones", BlockAnswer::ones},
                                                 {"number", BlockAnswer::digits}},
                                                BlockAnswer::digits);
    return {.numbers = kit::readRange(object, {10, 50}, "number", {1, most}),
            .tensOnly = kit::readModeOr(object, false, "data_mode", {{"random", false}, {"tens", true}}, true),
            .display = display,
            .answers = answers,
            .answerCount = kit::readInt(object, 3, "number_answer",
                                        {2, answers == BlockAnswer::digits ? mostNumbers : mostPhrases})};
}

void QD_CountBlockQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions()["object"]);
    const kit::Range range = _options.numbers;
    int target = 0;
    if (_options.tensOnly) {
        // Only the whole tens within the range: from 15, the first is 20, as the wrong answers keep to it too.
        const kit::Range tens{(range.minimum + 9) / 10, range.maximum / 10};
        math::requireSetup(tens.minimum <= tens.maximum, "its range has no whole tens");
        target = 10 * drawNumber(tens);
    } else {
        target = drawNumber(range);
    }
    const kit::Numbers answers = placevalue::pickAnswers(
        target, placevalue::blockMistakes(target, _options.tensOnly, range), _options.answerCount, _options.answers);
    math::requireSetup(answers.size() >= 2, "it has no wrong answer that reads differently from the right one");

    Images items;
    for (const int answer : answers) items.push_back(placevalue::answerItem(answer, _options.answers));
    const bool twoPlates = _options.answers != BlockAnswer::digits && answers.size() == 2;
    kit::AnswerStyle style;
    if (_options.answers == BlockAnswer::tensAndOnes || twoPlates) {
        style = {.type = AnswerType::text, .size = {320, 100}, .animal = {}};
    } else if (_options.answers != BlockAnswer::digits) {
        style.animal = math::common::AnswerGAF::medium;
    }
    _row.build(items, style);
    // Places are a phrase, which the plates take in a smaller font or on two lines.
    if (twoPlates) {
        fixAnswerSize(0.35f * getWidth(), 250);
    } else if (style.type == AnswerType::text) {
        fixAnswerSize(290, 220);
    }

    switch (_options.display) {
        case Display::blocks: showBlocks(target); break;
        case Display::frames: showFrames(target); break;
        case Display::written: showWritten(target); break;
        default: showFives(target); break;
    }
    flow.selfPlay = {.first = 2, .between = 2};
    askAbout(_asked);
}

void QD_CountBlockQuiz::showBlocks(int target) {
    _asked = kit::towersFor(target, kit::blocksOfOneColor(*_data));
    _objects = kit::createTowers(_asked, 300);
    _shown = _objects;
}

void QD_CountBlockQuiz::showFrames(int target) {
    const ImageRef counter = _data->getImage();
    _asked = {counter};
    constexpr Size size{75, 75};
    _objects = createPictures(target, counter, size);
    // The frames are laid one under another and turned a quarter back, so that they stand upright side by side and
    // fill from the foot; the counters are turned the other way, to stand upright in them.
    for (Math_Object* object : _objects) object->setRotation(90);
    Math_Group* frames = createGroup(0, _objects, target, size);
    // The counters alone show the frames: ten by ten, in two columns of five, and no cell is drawn around them.
    frames->setGroupFrames(5, (target + 4) / 5, nullptr);
    frames->setRotation(-90);
    _groups = {frames};
    _shown = _groups;
}

void QD_CountBlockQuiz::placeFrames() {
    Math_Group* frames = _groups.front();
    const Rect room = kit::belowQuestion(0.3f, 20);
    // Turned, the group is as high on the screen as it is wide.
    shrinkInto(frames, {room.size.height, room.size.width});
    // At 0.65 of the height, or as high as the question bar leaves it.
    const float y = std::min(0.65f * getHeight(), room.maxY() - frames->getWidth() / 2);
    frames->setPosition({getWidth() / 2, y});
}

void QD_CountBlockQuiz::showWritten(int target) {
    // Digits ask for the places, and places for the digits.
    const bool inPlaces = _options.answers == BlockAnswer::digits;
    const ImageRef item = inPlaces ? math::number::getNumberAsTensOnes(target, TensOnesFixed::ALL_PLACES)
                                   : math::number::getNumber(target);
    Math_Object* text = createObject(0, TouchPermission::none, item, nullptr, {800, 160}, false);
    if (!inPlaces) text->useBMFont(_fontIndex);
    text->setValueText(item->getText("name_1") + " = ?");
    // A label takes half the height of a number of places 120 high, or 0.65 of digits 200 high; the object is wider,
    // so that the whole text fits on it at that size.
    text->setValueTextSize(inPlaces ? 60 : 130);
    text->fitValueTextSize();
    text->showValueTextWithAnimation(false);
    // A right answer is shown completed: it takes the place of the question mark.
    const std::string completed =
        item->getText("name_1") + " = " + placevalue::answerItem(target, _options.answers)->getText("name_1");
    _row.onRight = [text, completed](Math_Answer*) {
        text->setValueText(completed);
        text->fitValueTextSize();
    };
    _objects = {text};
    _shown = {text};
}

void QD_CountBlockQuiz::showFives(int target) {
    const std::map<int, ImageRef> pictures = kit::blocksOfOneColor(*_data);
    math::requireSetup(!pictures.empty() && pictures.rbegin()->first == 5, "its groups are not of five");
    for (int five = 0; five < target / 5; ++five) _asked.push_back(pictures.rbegin()->second);
    if (target % 5 > 0) {
        const auto rest = pictures.find(target % 5);
        math::requireSetup(rest != pictures.end(), "its groups lack one of " + std::to_string(target % 5));
        _asked.push_back(rest->second);
    }
    constexpr Size size{150, 150};
    for (std::size_t i = 0; i < _asked.size(); ++i)
        _objects.push_back(createObject(static_cast<int>(i), TouchPermission::none, _asked[i], nullptr, size));
    Math_Group* row = createGroup(0, _objects, static_cast<int>(_objects.size()), size);
    row->setGroupQueue(static_cast<int>(_objects.size()), 1);
    row->setBackground(groupBG(), 0.3f);
    _groups = {row};
    _shown = {row};
}

void QD_CountBlockQuiz::onStart() {
    quizBegan();
    if (_options.display == Display::blocks) {
        kit::layOutTowers(_shown, kit::belowQuestion(0.3f, 20));
        _blocks.showWhereTheyAre({.type = kit::ObjectShowType::top, .gap = kit::stagger / 2});
    } else if (_options.display == Display::written) {
        _shown.front()->setPosition(getContentSize().at(0.5f, 0.65f));
        _blocks.showWhereTheyAre({.type = kit::ObjectShowType::top, .gap = 0});
    } else {
        // A group leaves as it came: shrinking.
        _blocks.exit = {.type = kit::ObjectShowType::scale, .gap = 0};
        if (_options.display == Display::frames) {
            placeFrames();
            _blocks.showWhereTheyAre({.type = kit::ObjectShowType::scale, .gap = 0});
        } else {
            // The groups of five rise to 0.62 of the height, or as high as the question bar leaves them.
            const Rect room = kit::belowQuestion(0.3f, 20);
            const float half = std::min(0.62f * getHeight() - room.minY(), room.maxY() - 0.62f * getHeight());
            // Five groups fit a window of 4:3 at their full size; six shrink, with their plate, to its width.
            shrinkInto(_groups.front(), {room.size.width, 2 * half});
            _blocks.show(kit::reachingEdges({room.minX(), 0.62f * getHeight() - half, room.size.width, 2 * half}),
                         {.type = kit::ObjectShowType::bottom, .gap = 0});
        }
    }
    if (_options.answers != BlockAnswer::digits && _row.buttons().size() == 2) {
        _row.showInBar(0.25f);
    } else if (_options.answers != BlockAnswer::digits && std::ssize(_row.buttons()) > phrasesInOneRow) {
        _row.showInRows(kit::band(0, 0.3f, 20), 0.5f, kit::ObjectShowType::bottom);
    } else {
        _row.show(kit::band(0, 0.3f, 20), 0.5f, kit::ObjectShowType::bottom, 0);
    }
    // The buttons leave one after another, downwards.
    _row.exit = {.type = kit::ObjectShowType::bottom, .gap = kit::stagger};
}
