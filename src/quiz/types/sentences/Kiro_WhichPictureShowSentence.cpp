/*
 * Shows up to three pictures made of objects, one of which matches the sentence or number asked
 * about. sentence_pictures::draw() splits a sum in two for the right picture and takes the wrong
 * ones from nearPictures(). initQuiz() turns each picture into a group, tells _chooser which one
 * is right, and only then shuffles the groups. onStart() places them one above another in the
 * shuffled order, so it needs initQuiz() to have run.
 */
#include "quiz/types/sentences/Kiro_WhichPictureShowSentence.h"

#include <algorithm>

#include "engine/Random.h"
#include "quiz/content/SetupError.h"
#include "quiz/kit/GroupLook.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;
using sentence_pictures::Picture;

namespace sentence_pictures {

// Each picture keeps first + second equal to total, and both parts at least one if the right
// picture has them so. For 2 + 3 = 5 shown as a sentence, the near ones are (3, 3, 6), (3, 4, 7),
// (1, 3, 4), (2, 4, 6), (2, 2, 4), (1, 4, 5) and (3, 2, 5).
std::vector<Picture> nearPictures(const Picture& right, bool addition, bool showsSentence) {
    const auto [a, b, c] = right;
    // These two need no condition, so even 1 + 1 = 2 has two wrong pictures, enough for a count of
    // three.
    std::vector<Picture> near{{a + 1, b, c + 1}, {a + 1, b + 1, c + 2}};
    if (a >= 2) near.push_back({a - 1, b, c - 1});
    // Only the number left is asked: another number taken away leaves the same.
    if (addition || showsSentence) {
        // With only the number left asked, 5 - 3 = 2 and 6 - 4 = 2 would both be right, so (2, 4,
        // 6) must not be offered there.
        near.push_back({a, b + 1, c + 1});
        if (b >= 2) near.push_back({a, b - 1, c - 1});
    }
    // The same total, split otherwise, shows another sentence, but not another number.
    if (showsSentence && a >= 2) near.push_back({a - 1, b + 1, c});
    if (showsSentence && b >= 2) near.push_back({a + 1, b - 1, c});
    return near;
}

std::vector<Picture> draw(kit::Range sums, bool addition, bool showsSentence, int count) {
    // This also guards the cut below: for a count of 0, count - 1 would become a huge unsigned
    // number, and all the near pictures would be kept.
    math::requireSetup(count >= 1, "it has no picture to choose");
    // A sum below 2 cannot be split into two parts of one or more, so both ends are raised: 1 to 5
    // becomes 2 to 5, and 0 to 1 becomes 2 to 2.
    const int sum = kit::Range{std::max(sums.minimum, 2), std::max(sums.maximum, 2)}.draw();
    const auto split = QuizNumbers::genAdditionNumber(sum, true);
    // In a subtraction the drawn sum is the number taken from, not the result: 5 split into 2 and
    // 3 is shown as 5 - 3 = 2.
    const Picture right{split.first, split.second, sum};
    std::vector<Picture> near = nearPictures(right, addition, showsSentence);
    shuffleList(near);
    // The cut follows the shuffle, so that each near picture can be chosen, and the right one is
    // put in front only afterwards, so that it cannot be cut.
    near.resize(std::min<std::size_t>(near.size(), count - 1));
    near.insert(near.begin(), right);
    return near;
}

float objectSide(int largestTotal) {
    if (largestTotal == 6 || largestTotal == 7) return 90;
    if (largestTotal == 9 || largestTotal == 10) return 75;
    return 60;
}

}  // namespace sentence_pictures

Kiro_WhichPictureShowSentence::Options Kiro_WhichPictureShowSentence::Options::read(const Json& options) {
    // Every other word of these three means the other way: a number, taking away, counting frames.
    return {
        .showsSentence =
            kit::readModeOr(options, true, {"game", "question_type"}, {{"sentense", true}, {"number", false}}, false),
        .addition = kit::readModeOr(options, true, {"game", "game_mode"}, {{"add", true}, {"sub", false}}, false),
        .inRows = kit::readModeOr(options, true, {"group", "group_type"}, {{"queue", true}, {"frame", false}}, false),
        .pictures = options.has({"game", "number_group"})
                        ? std::optional(kit::readRange(options, {}, {"game", "number_group"}, kit::anyCount))
                        : std::nullopt,
        .sums = kit::readRange(options, {1, 5}, {"game", "result"}, {0, 20})};
}

void Kiro_WhichPictureShowSentence::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const auto [showsSentence, addition, inRows, counts, sums] = Options::read(readOptions());
    // Three is the most that are shown: a drawn count of 5 becomes 3.
    const int count = std::min(counts ? counts->draw() : 3, 3);

    const std::vector<Picture> pictures = sentence_pictures::draw(sums, addition, showsSentence, count);
    // A subtraction has one picture here, so front() and back() below are the same and all its
    // objects look alike.
    const Images kinds = addition ? _data->getImages(std::vector<int>{1, 1}, "kind") : Images{_data->getImage()};
    int largest = 0;
    for (const Picture& each : pictures) largest = std::max(largest, each.total);
    // Each picture has its share of the height, in one row of pictures or of frames, as many as the largest needs.
    const float share = kit::belowQuestion(0.02f, 10).size.height / static_cast<float>(pictures.size());
    // All the pictures use one side, limited by height only: of a share of 130, rows leave 80 for
    // an object and frames about 67. onStart() sees to the width.
    const float side = std::min(sentence_pictures::objectSide(largest), (share - 50) / (inRows ? 1.0f : 1.2f));
    const kit::GroupLook look{.type = kit::GroupLook::GroupType::queue, .columns = largest, .rows = 1};
    for (std::size_t j = 0; j < pictures.size(); ++j) {
        const Picture& each = pictures[j];
        Objects objects;
        for (int k = 0; k < each.total; ++k) {
            Math_Object* object = createObject(k, TouchPermission::none, k < each.first ? kinds.front() : kinds.back(),
                                               nullptr, {side, side});
            if (!addition && k >= each.first) object->showTakenAway();
            objects.push_back(object);
        }
        if (inRows) {
            _groups.push_back(look.create(static_cast<int>(j), objects, {side, side}, largest));
            continue;
        }
        // Frames of one cell each, in one row rather than in ten-frames of two.
        Math_Group* frames = createGroup(static_cast<int>(j), objects, largest, {side, side});
        frames->setGroupTable(largest, 1, frameBG());
        _groups.push_back(frames);
    }
    // The right picture's group is still in front here, so this must come before the shuffle. The
    // pictures themselves are not shuffled, which lets pictures.front() below stand for the right
    // one.
    _chooser.offer(_groups.front());
    _chooser.rules = {.delay = 0.5f, .cutsQuestionShort = true};
    shuffleList(_groups);

    const Picture& right = pictures.front();
    if (showsSentence) {
        const kit::Numbers written = addition ? kit::Numbers{right.first, right.second, right.total}
                                              : kit::Numbers{right.total, right.second, right.first};
        askAbout(Images{kit::Sentence::equation(written, addition ? "+" : "-").item()});
    } else {
        // The number asked about is the total of an addition, or what is left after a subtraction:
        // 5 for 2 + 3, but 2 for 5 - 3.
        askAbout(addition ? right.total : right.first);
    }
    requireOneQuestion();
}

void Kiro_WhichPictureShowSentence::onStart() {
    quizBegan();
    const Rect area = kit::belowQuestion(0.02f, 10);
    const float step = area.size.height / static_cast<float>(_groups.size());
    for (std::size_t i = 0; i < _groups.size(); ++i) {
        kit::narrow(_groups[i], area.size.width);
        // The first group is the highest, each in the middle of its step. In an area 600 high,
        // three groups stand at 500, 300 and 100 above its origin.
        const float y = area.origin.y + area.size.height - step * (static_cast<float>(i) + 0.5f);
        _groups[i]->setPosition({area.center().x, y});
    }
    _pictures.showWhereTheyAre({.delay = 0.5f, .gap = 0.1f}, 1);
}
