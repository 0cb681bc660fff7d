/*
 * Turns the set-up's word list into questions and settles how many chickens carry each word.
 * readQuestions shuffles the items, cuts them into runs and asks numberOf for each word's count,
 * with a fallback that depends on the run's length. The sum of those counts then decides whether
 * the question can be played.
 */
#include "games/sentence/chickens/CoopQuestions.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <numeric>

#include "engine/NumberWords.h"
#include "engine/Random.h"

using namespace commongames;
using math::requireSetup;

namespace chickens {

int Question::chickens() const {
    return std::accumulate(words.begin(), words.end(), 0,
                           [](int sum, const Word& word) { return sum + word.chickens; });
}

std::optional<int> numberOf(std::string_view word) {
    int number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The numeral must fill the whole word: "7a" stops early and goes on to the number words,
    // while "12" is read whole but lies above nine, so it names nothing.
    if (error == std::errc{} && end == word.data() + word.size()) {
        if (number >= 0 && number <= mostInCoop) return number;
        return std::nullopt;
    }
    // Only A to Z are folded, and other bytes must match exactly: "Bảy" equals "bảy", but "BẢY"
    // does not.
    const auto sameWord = [word](std::string_view other) {
        return std::ranges::equal(word, other, [](char a, char b) {
            const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
            return lower(a) == lower(b);
        });
    };
    for (int n = 0; n <= mostInCoop; ++n) {
        if (sameWord(engine::words::english(n)) || sameWord(engine::words::vietnamese(n))) return n;
    }
    return std::nullopt;
}

Rounds<Question> readQuestions(const GameSetup& setup) {
    Items words = setup.needItems(setup.config["text_info"], 2);
    for (const DataAdapter& word : words) {
        requireSetup(!word.text.empty(), fmt::format("the item \"{}\" has no word", word.id));
    }
    engine::shuffleList(words);
    std::vector<Question> questions;
    for (std::size_t start = 0; start < words.size(); start += mostWords) {
        Question& question = questions.emplace_back();
        // The last run takes what is left, so nine words make questions of 4, 4 and 1.
        const std::size_t count = std::min(mostWords, words.size() - start);
        const int others = count == 2 || count == 3 ? 5 : 3;
        for (std::size_t at = start; at < start + count; ++at) {
            // Zero is a value here, so "zero" keeps no chickens instead of taking the fallback.
            question.words.push_back({words[at], numberOf(words[at].text).value_or(others)});
        }
        requireSetup(question.chickens() > 0, "every word of a yard names zero, so no chicken would run in it");
    }
    return Rounds<Question>(std::move(questions));
}

}  // namespace chickens
