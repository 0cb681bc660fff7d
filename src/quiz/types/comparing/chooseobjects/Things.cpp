// The things of ChooseCorrectObjectsQuiz: pictures in sets, one picture at sizes, numbers, or numbers of a parity.
#include <algorithm>
#include <numeric>

#include "engine/Random.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/ActivityData.h"
#include "quiz/types/comparing/chooseobjects/ChooseCorrectObjectsQuiz.h"

using namespace engine;
using math::comparison::Key;

// Fills _counts with the number of things of each kind, and _kinds, besides returning the
// pictures. Outside parity the pictures must come kind after kind in the order of _counts, as
// createObjects tells a thing's kind by its place.
math::Images ChooseCorrectObjectsQuiz::drawPictures() {
    const Options& o = _options;
    const int count = drawNumber(o.count);
    kit::Range kinds = o.kinds;
    // A kind needs at least one thing, so 5 to 6 kinds with 4 things become 4 to 4. Comparing is
    // left out, because there o.count is the range for each kind and not for all things together.
    if (o.request != Request::compare) {
        kinds.maximum = std::min(kinds.maximum, count);
        kinds.minimum = std::min(kinds.minimum, kinds.maximum);
    }
    // Here each number is an entry of _kinds, while _counts has just two, those that fit and the
    // rest, so the two lists do not run in parallel.
    if (o.parity != Parity::none) {
        const Images numbers = drawParity();
        _kinds = numbers;
        return numbers;
    }
    _counts = kindCounts(o.request, count, randomInt(kinds.minimum, kinds.maximum), o.count);
    // Read from _counts and not from the number drawn, as the request may settle it:
    // Request::different with 5 things gives {1, 4}, which is two kinds.
    const int kindCount = static_cast<int>(_counts.size());
    Images pictures;
    if (o.key == Key::size) {
        math::requireSetup(kindCount <= kit::mostSizedKinds, "it has more kinds than sizes to draw");
        const ImageRef picture = _data->getImage();
        _kinds.assign(kindCount, picture);
        return kit::perThing(_kinds, _counts);
    }
    if (o.key == Key::number) {
        // Whole tens are drawn as tens and scaled back afterwards: 20 to 90 becomes 2 to 9, enough
        // for 8 kinds, and a drawn 7 ends as 70.
        const kit::Range pool = o.wholeTens ? kit::Range{o.numbers.minimum / 10, o.numbers.maximum / 10} : o.numbers;
        math::requireSetup(pool.maximum - pool.minimum + 1 >= kindCount,
                           "its range has fewer numbers than it has kinds");
        _data->setRangeOfData2nd(pool.minimum, pool.maximum);
        kit::Numbers values = _data->getNumbers2nd(kindCount);
        if (o.wholeTens) std::ranges::for_each(values, [](int& n) { n *= 10; });
        _kinds = kit::numberItems(values);
        return kit::perThing(_kinds, _counts);
    }
    if (o.firstIcon) {
        // The first kind is what the first of the activity's pictures is, under the key.
        const Images all = getImageList();
        math::requireSetup(!all.empty(), "it has no pictures");
        pictures = kit::picturesLike(*_data, all.front(), o.keyName, _counts.front(),
                                     "too few of its pictures are like the first");
        const Images rest = _data->getImages(std::accumulate(_counts.begin() + 1, _counts.end(), 0));
        pictures.insert(pictures.end(), rest.begin(), rest.end());
    } else {
        pictures = o.sets.draw(*_data, _counts);
    }
    math::requireSetup(std::ssize(pictures) == std::accumulate(_counts.begin(), _counts.end(), 0),
                       "it has too few pictures for its things");
    _kinds = kit::firstOfEachSet(pictures, _counts);
    return pictures;
}

// For odd numbers from 1 to 6 and 4 things, 3 and 5 may be picked first. The rest is then 1, 2, 4
// and 6 in random order, an even one goes to its front, and two are taken, say 6 and 1. That makes
// _counts {3, 1}.
math::Images ChooseCorrectObjectsQuiz::drawParity() {
    const Options& o = _options;
    const int count = drawNumber(o.count);
    const auto fits = [&](int n) { return (n % 2 == 1) == (o.parity == Parity::odd); };
    kit::Numbers matching = kit::numbersIn(o.numbers);
    kit::Numbers others = matching;
    std::erase_if(matching, [&](int n) { return !fits(n); });
    std::erase_if(others, fits);
    // Two that fit, so that the child looks for more than one; the rest from the whole range.
    math::requireSetup(matching.size() >= 2 && count >= 3, "its range cannot give two numbers of the parity asked for");
    shuffleList(matching);
    kit::Numbers numbers{matching[0], matching[1]};
    kit::Numbers rest = kit::numbersIn(o.numbers);
    std::erase_if(rest, [&](int n) { return n == numbers[0] || n == numbers[1]; });
    math::requireSetup(std::ssize(rest) >= count - 2 && !others.empty(), "its range has too few numbers");
    shuffleList(rest);
    // At least one that does not fit, so that not every touch is right.
    const auto unfit = std::ranges::find_if(rest, [&](int n) { return !fits(n); });
    // There is a number to swap, as others is not empty and the two removed from rest both fit.
    // With a count of 3 or more, the front of rest is among those taken.
    std::iter_swap(rest.begin(), unfit);
    numbers.insert(numbers.end(), rest.begin(), rest.begin() + (count - 2));
    shuffleList(numbers);
    const auto m = std::ranges::count_if(numbers, fits);
    _counts = {static_cast<int>(m), count - static_cast<int>(m)};
    Images pictures;
    for (const int n : numbers) pictures.push_back(math::number::getNumber(n));
    return pictures;
}

void ChooseCorrectObjectsQuiz::createObjects(const Images& pictures, const kit::Numbers& levels) {
    const bool numbers = _options.key == Key::number;
    int kind = 0;
    int left = _counts.empty() ? 0 : _counts.front();
    // With _counts {2, 1}, things 0 and 1 are of kind 0 and thing 2 is of kind 1. The inner loop
    // passes over kinds that have no things.
    for (int i = 0; i < std::ssize(pictures); ++i) {
        while (left == 0 && kind + 1 < std::ssize(_counts)) left = _counts[++kind];
        --left;
        Math_Object* object =
            kit::createThing(i, _options.align ? TouchPermission::drag : TouchPermission::tap, pictures[i],
                             _options.look, levels.empty() ? std::nullopt : std::optional<int>(levels[i]), fontIndex());
        if (numbers) {
            object->useBMFont(fontIndex());
            object->setValueTextSize(0.75f * _options.look.size.height);
        }
        _tapper.take(object);
        if (_options.align) _lineUp.take(object, lying());
        // Parity numbers are shuffled, so their place says nothing of their kind; isRight judges
        // them by the number itself.
        _kindOf[object] = _options.parity != Parity::none ? 0 : kind;
        _objects.push_back(object);
    }
    if (_options.templateMade) {
        _template = createObject(0, TouchPermission::none, pictures.front(), nullptr, _options.look.size);
        if (!levels.empty()) _template->setComparisonValue(levels.front());
    }
}
