/*
 * Turns the set-up into a plan of words to type, each with the texts that may stand on its wrong
 * cards, and deals cards from that plan. `readPlan` rejects a word with too few other texts, and
 * `dealCards` relies on this: it takes the first two of the shuffled others without checking that
 * they exist.
 */
#include "games/level/typing/TypingWords.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Random.h"
#include "quiz/content/Options.h"

using namespace commongames;
using math::requireSetup;

namespace typing {

namespace {

constexpr int defaultTaps = 3;
/// A count of none or less asks for the default.
constexpr kit::Range anyTaps{-kit::anyCount.maximum, kit::anyCount.maximum};

// For the word "cat", the texts "dog", "cat", "dog" leave just one "dog".
void addOnce(std::vector<std::string>& texts, const std::string& text, const std::string& word) {
    if (text != word && std::ranges::find(texts, text) == texts.end()) texts.push_back(text);
}

}  // namespace

Plan readPlan(const GameSetup& setup) {
    std::vector<Word> words;
    const Items items = setup.needItems(setup.config["list_item"]);
    std::vector<std::string> distractors;
    for (const Json& text : setup.config.getArray("list_distracting")) {
        distractors.push_back(text.getRawString(""));
        requireSetup(!distractors.back().empty(), "\"list_distracting\" holds an empty text");
    }
    for (const DataAdapter& item : items) {
        requireSetup(!item.text.empty(), fmt::format("the item \"{}\" has no word", item.id));
        Word& word = words.emplace_back(Word{item, {}});
        for (const std::string& text : distractors) addOnce(word.others, text, item.text);
        for (const DataAdapter& other : items) addOnce(word.others, other.text, item.text);
        requireSetup(std::ssize(word.others) >= otherCards,
                     fmt::format("the word \"{}\" has fewer than {} other words for its cards", item.text, otherCards));
    }
    // A configured 0 or -4 passes the range check and is replaced by 3 when the plan is built.
    const int taps = kit::readInt(setup.config, defaultTaps, "number_read_word", anyTaps);
    // Counted before the words are moved into the rounds, as the moved-from vector no longer tells
    // their number.
    const int cardTurns = cardTurnsFor(words.size());
    return {Rounds<Word>(std::move(words)), taps > 0 ? taps : defaultTaps, cardTurns};
}

// One word gets 5 sets of cards, two or three words get 2 each, and four or more get 3 each.
int cardTurnsFor(std::size_t wordCount) {
    if (wordCount > 3) return 3;
    return wordCount >= 2 ? 2 : 5;
}

std::vector<std::string> dealCards(const Word& word) {
    std::vector<std::string> others = word.others;
    engine::shuffleList(others);
    std::vector<std::string> cards(others.begin(), others.begin() + otherCards);
    cards.push_back(word.item.text);
    // The right word was appended last, so without this second shuffle it would stand last on each
    // deal.
    engine::shuffleList(cards);
    return cards;
}

}  // namespace typing
