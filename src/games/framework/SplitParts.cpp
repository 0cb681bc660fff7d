#include "games/framework/SplitParts.h"

#include <fmt/format.h>

#include <deque>

#include "platform/Unicode.h"
#include "quiz/content/SetupError.h"

namespace commongames {

std::vector<std::vector<int>> splitPartPositions(const std::vector<std::string>& parts, std::size_t wordLength) {
    std::vector<std::vector<int>> positions;
    std::vector<int> filled(wordLength, 0);
    std::deque<int> waiting;
    int start = 0;
    for (const std::string& part : parts) {
        std::vector<int>& mine = positions.emplace_back();
        const std::vector<std::string_view> characters = platform::unicode::characters(part);
        const int length = static_cast<int>(characters.size());
        for (int j = 0; j < length; ++j) {
            const int at = start + j;
            if (characters[j] == "_") {
                waiting.push_back(at);
            } else if (!waiting.empty() && waiting.front() <= start) {
                mine.push_back(waiting.front());
                waiting.pop_front();
            } else {
                mine.push_back(at);
            }
        }
        start += length;
        for (const int at : mine) {
            math::requireSetup(at >= 0 && static_cast<std::size_t>(at) < wordLength && filled[at]++ == 0,
                               fmt::format("the part \"{}\" does not fit its word", part));
        }
    }
    math::requireSetup(waiting.empty() && std::ranges::count(filled, 1) == static_cast<long>(wordLength),
                       "the parts do not spell their word");
    return positions;
}

std::vector<std::string> spellParts(const std::vector<std::string>& parts) {
    std::vector<std::string> characters;
    for (const std::string& part : parts) {
        for (const std::string_view character : platform::unicode::characters(part)) {
            if (character != "_") characters.emplace_back(character);
        }
    }
    std::vector<std::string> letters(characters.size());
    std::size_t next = 0;
    for (const std::vector<int>& mine : splitPartPositions(parts, characters.size())) {
        for (const int at : mine) letters[at] = characters[next++];
    }
    return letters;
}

}  // namespace commongames
