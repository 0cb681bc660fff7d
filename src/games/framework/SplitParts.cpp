#include "games/framework/SplitParts.h"

#include <fmt/format.h>

#include <deque>

#include "quiz/content/SetupError.h"

namespace commongames {

std::vector<std::vector<int>> splitPartPositions(const std::vector<std::string>& parts, std::size_t wordLength) {
    std::vector<std::vector<int>> positions;
    std::vector<int> filled(wordLength, 0);
    std::deque<int> waiting;
    int start = 0;
    for (const std::string& part : parts) {
        std::vector<int>& mine = positions.emplace_back();
        for (std::size_t j = 0; j < part.size(); ++j) {
            const int at = start + static_cast<int>(j);
            if (part[j] == '_') {
                waiting.push_back(at);
            } else if (!waiting.empty() && waiting.front() <= start) {
                mine.push_back(waiting.front());
                waiting.pop_front();
            } else {
                mine.push_back(at);
            }
        }
        start += static_cast<int>(part.size());
        for (const int at : mine) {
            math::requireSetup(at >= 0 && static_cast<std::size_t>(at) < wordLength && filled[at]++ == 0,
                               fmt::format("the part \"{}\" does not fit its word", part));
        }
    }
    math::requireSetup(waiting.empty() && std::ranges::count(filled, 1) == static_cast<long>(wordLength),
                       "the parts do not spell their word");
    return positions;
}

}  // namespace commongames
