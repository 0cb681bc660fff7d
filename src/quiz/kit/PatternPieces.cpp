#include "quiz/kit/PatternPieces.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/kit/Comparing.h"

namespace kit {

namespace {

/// A block draws its picture smaller by the size level, down to level 4; the levels 0, 2 and 4 of three pieces are
/// the sizes that stay apart.
constexpr int sizesApart = 3;
/// A picture looks one way or mirrored.
constexpr int mirrorsApart = 2;

/// A count from the range, of at least two, and of no more than can be told apart.
int drawCount(Range counts, int apart) {
    const Range valid{std::max(counts.minimum, 2), std::min(counts.maximum, apart)};
    math::requireSetup(valid.minimum <= valid.maximum,
                       fmt::format("the option \"pattern.piece\" asks for {} to {} pieces, and {} can be told apart",
                                   counts.minimum, counts.maximum, apart));
    return valid.draw();
}

}  // namespace

PatternPieces::Options PatternPieces::Options::read(const Json& options, bool growing) {
    const Json icon = options["icon"];
    // Any other word makes pieces that differ by picture.
    const PieceLook look = readModeOr(
        options, PieceLook::picture, {"pattern", "type"},
        {{"icon", PieceLook::picture}, {"size", PieceLook::size}, {"position", PieceLook::mirror}}, PieceLook::picture);
    const bool numbers = readFlag(icon, false, "number");
    return {.counts = readRange(options, {0, 0}, {"pattern", "piece"}, anyCount),
            .look = growing ? PieceLook::picture : look,
            .numbers = numbers,
            .numberRange = numbers ? readRange(options, {1, 9}, "icon") : Range{},
            .same = numbers ? "none" : readPictureKey(icon, "none", "same")};
}

PatternPieces::PatternPieces(Quiz& quiz, kqdata::ActivityData& data, const Options& options)
    : _quiz(&quiz), _look(options.look), _mirrorsSideways(engine::randomBool()) {
    if (options.numbers) {
        const int count = drawCount(options.counts, options.numberRange.maximum - options.numberRange.minimum + 1);
        _numbers = quiz.drawSecondNumbers(options.numberRange, count);
        for (const int number : _numbers) _pictures.push_back(math::number::getNumber(number));
        return;
    }
    if (keyNamed(options.same) == math::comparison::Key::id) {
        // One picture, repeated, differs only by its size or by being mirrored.
        const int apart = _look == PieceLook::size ? sizesApart : _look == PieceLook::mirror ? mirrorsApart : 1;
        _pictures = data.getImages(drawCount(options.counts, apart), "id");
        return;
    }
    math::Images group = data.getImages(0, options.same);
    const int count = drawCount(options.counts, static_cast<int>(group.size()));
    engine::shuffleList(group);
    group.resize(count);
    _pictures = std::move(group);
}

PatternPieces PatternPieces::coloured(Quiz& quiz, kqdata::ActivityData& data, Range counts, const std::string& same) {
    math::Images group = data.getImages(0, same, kqdata::White::With);
    PatternPieces pieces(quiz);
    pieces._blank = group.back();
    group.pop_back();
    // One picture of each colour.
    math::Images colours;
    for (const math::ImageRef& picture : group) {
        if (std::ranges::none_of(
                colours, [&](const math::ImageRef& each) { return math::colorOf(each) == math::colorOf(picture); }))
            colours.push_back(picture);
    }
    const int count = drawCount(counts, static_cast<int>(colours.size()));
    engine::shuffleList(colours);
    colours.resize(count);
    pieces._pictures = std::move(colours);
    return pieces;
}

Math_Object* PatternPieces::createBlock(int piece, int id, Quiz::TouchPermission touch, math::ImageRef plate,
                                        engine::Size size) const {
    Math_Object* block = Quiz::createObject(id, touch, _pictures.at(piece), std::move(plate), size);
    if (showsNumbers()) {
        block->setImageVisible(false);
        block->setValueText(_numbers[piece]);
        block->useBMFont(_quiz->fontIndex());
        block->showValueTextWithAnimation(false);
        block->fitValueTextSize();
        return block;
    }
    block->setComparisonValue(sizeLevelOf(piece));
    block->setObjectSize(size);
    mirror(block->getImage(), piece);
    return block;
}

void PatternPieces::dress(Math_Answer* button, int piece, engine::Size size) const {
    if (showsNumbers()) return;
    // As large as the picture of a block of that size.
    button->showIconOnly(size * Math_Object::pictureShare(sizeLevelOf(piece)));
    mirror(button->getPicture(), piece);
}

void PatternPieces::mirror(engine::Node* picture, int piece) const {
    if (!isMirrored(piece)) return;
    _mirrorsSideways ? picture->setFlippedX(true) : picture->setFlippedY(true);
}

}  // namespace kit
