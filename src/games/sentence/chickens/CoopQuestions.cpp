#include "games/sentence/chickens/CoopQuestions.h"

#include <fmt/format.h>

#include "engine/Random.h"

using namespace commongames;
using math::requireSetup;

namespace chickens {

Rounds<Question> readQuestions(const GameSetup& setup) {
    Items words = setup.needItems(setup.config["text_info"], 2);
    for (const DataAdapter& word : words) {
        requireSetup(!word.text.empty(), fmt::format("the item \"{}\" has no word", word.id));
    }
    engine::shuffleList(words);
    std::vector<Question> questions;
    for (std::size_t start = 0; start < words.size(); start += mostWords) {
        Question& question = questions.emplace_back();
        question.words.assign(words.begin() + start, words.begin() + std::min(start + mostWords, words.size()));
        const std::size_t count = question.words.size();
        question.chickensPerWord = count == 2 || count == 3 ? 5 : 3;
    }
    return Rounds<Question>(std::move(questions));
}

}  // namespace chickens
