/*
 * Reads the words and does the arithmetic of their order, without any drawing. An order is a list
 * of slots, indexed by part and holding that part's place, and it has to stay a permutation of the
 * places. Reading works out the places that suit each part; isRight tests an order against them,
 * dealWrong makes a wrong one to start from, and insert changes it after a drop.
 */
#include "games/words/cactus/CactusWords.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "engine/Log.h"
#include "engine/Random.h"
#include "games/framework/GameOptions.h"
#include "quiz/content/model/Image.h"

using namespace commongames;
using math::requireSetup;

namespace cactus {

namespace {

constexpr int shufflesBeforeASwap = 20;

bool fitsIn(const Part& part, int place) {
    return std::ranges::find(part.places, place) != part.places.end();
}

/// The word's own item; a word that names none as a text is played without a question, and so without a voice.
DataAdapter readQuestion(const Json& entry, const GameSetup& setup) {
    const Json question = entry["question"];
    if (question.isString()) return setup.needItem(question.getRawString(""));
    engine::logWarning("a word's \"question\" is {}: the word has no question and no voice",
                       question.isNull() ? "missing" : question.toText());
    return {};
}

Word readWord(const Json& entry, const GameSetup& setup) {
    Word word{readQuestion(entry, setup), readModeFlag(entry, false, "show_as_image"), {}};
    std::vector<int> pairs;
    for (const Json& part : needArray(entry, "list_item", 2)) {
        const math::ImageRef image = findImage(setup.images, part.getRawString("", "text"));
        requireSetup(image != nullptr, fmt::format("there is no item \"{}\"", part.getRawString("", "text")));
        const DataAdapter item(*image);
        requireSetup(word.showAsImage ? !item.path.empty() : !item.text.empty(),
                     fmt::format("the part \"{}\" has nothing to show", item.id));
        const int pair = image->getComparisonValue("pair");
        // A part without a pair gets a negative number of its own, -1 for the first part and -2
        // for the second, so that two such parts never count as a pair.
        pairs.push_back(pair < 0 ? -1 - static_cast<int>(pairs.size()) : pair);
        word.parts.push_back({item, {}});
    }
    for (std::size_t p = 0; p < word.parts.size(); ++p) {
        for (std::size_t q = 0; q < word.parts.size(); ++q) {
            // With p equal to q this holds too, so a part's own place is on its list. For the
            // texts A, B, A the first part gets the places 0 and 2, and the second only 1.
            if (word.parts[p].item.text == word.parts[q].item.text || pairs[p] == pairs[q]) {
                word.parts[p].places.push_back(static_cast<int>(q));
            }
        }
    }
    // If every part suited every place, dealWrong would have no wrong order to give.
    const bool canBeWrong =
        std::ranges::any_of(word.parts, [&](const Part& part) { return part.places.size() < word.parts.size(); });
    requireSetup(canBeWrong, fmt::format("no order of the parts of \"{}\" is wrong", word.question.id));
    return word;
}

}  // namespace

Rounds<Word> readWords(const GameSetup& setup) {
    return Rounds<Word>::read(setup.config, "data", [&setup](const Json& entry) { return readWord(entry, setup); });
}

bool isRight(const Word& word, const std::vector<int>& slots) {
    for (std::size_t i = 0; i < word.parts.size(); ++i) {
        if (!fitsIn(word.parts[i], slots[i])) return false;
    }
    return true;
}

std::vector<int> dealWrong(const Word& word) {
    std::vector<int> slots(word.parts.size());
    std::iota(slots.begin(), slots.end(), 0);
    // The starting order, each part in its own place, is right, so at least one shuffle takes
    // place. The limit keeps words with few wrong orders from shuffling on and on.
    for (int tries = 0; tries < shufflesBeforeASwap && isRight(word, slots); ++tries) engine::shuffleList(slots);
    if (!isRight(word, slots)) return slots;
    // Two parts that cannot stand in each other's places change places; the reading of the word made sure of them.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        for (std::size_t j = 0; j < slots.size(); ++j) {
            // Part i would land in the place of part j, which does not suit it, so this one swap
            // is enough to make the order wrong.
            if (!fitsIn(word.parts[i], slots[j])) {
                std::swap(slots[i], slots[j]);
                return slots;
            }
        }
    }
    return slots;
}

// Moving from place 3 to place 1 turns {0, 1, 2, 3} into {0, 2, 3, 1}: the parts in places 1 and 2
// each step up by one. With from equal to to, nothing changes.
std::vector<int> insert(std::vector<int> slots, int from, int to) {
    for (int& slot : slots) {
        if (slot == from) {
            slot = to;
        } else if (to < from && slot >= to && slot < from) {
            ++slot;
        } else if (to > from && slot > from && slot <= to) {
            --slot;
        }
    }
    return slots;
}

}  // namespace cactus
