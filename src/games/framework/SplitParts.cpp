/*
 * Works out which letters of a word each part fills when a later part may fill a gap left by an
 * earlier one. One walk over the parts yields the positions, and its two callers differ in how
 * they treat a bad fit: one fails the set-up, the other drops what lies outside the word and logs.
 * Spelling the word builds on the strict one.
 */
#include "games/framework/SplitParts.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <deque>

#include "engine/Log.h"
#include "platform/Unicode.h"
#include "quiz/content/SetupError.h"

namespace commongames {

namespace {

/// The letters that each part fills, wherever they fall, and whether any is left waiting for a later part.
std::vector<std::vector<int>> positionsOf(const std::vector<std::string>& parts, bool& leftWaiting) {
    std::vector<std::vector<int>> positions;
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
    }
    leftWaiting = !waiting.empty();
    return positions;
}

}  // namespace

std::vector<std::vector<int>> splitPartPositions(const std::vector<std::string>& parts, std::size_t wordLength) {
    bool leftWaiting = false;
    std::vector<std::vector<int>> positions = positionsOf(parts, leftWaiting);
    std::vector<int> filled(wordLength, 0);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (const int at : positions[i]) {
            // The bound is tested first, so that `filled` is not read outside its range. The count
            // is raised after the comparison, so a second part on the same letter finds 1 and
            // fails.
            math::requireSetup(static_cast<std::size_t>(at) < wordLength && filled[at]++ == 0,
                               fmt::format("the part \"{}\" does not fit its word", parts[i]));
        }
    }
    // The loop cannot notice a letter that no part reached: "a" and "b" for a word of three leave
    // a 0, and two ones are not three.
    math::requireSetup(!leftWaiting && std::ranges::count(filled, 1) == static_cast<long>(wordLength),
                       "the parts do not spell their word");
    return positions;
}

std::vector<std::vector<int>> partPositionsWithin(const std::vector<std::string>& parts, const std::string& word) {
    const std::size_t length = platform::unicode::characters(word).size();
    bool leftWaiting = false;
    std::vector<std::vector<int>> positions = positionsOf(parts, leftWaiting);
    std::vector<int> filled(length, 0);
    for (std::vector<int>& mine : positions) {
        // Positions beyond the end must go before the counting, which uses them as indexes.
        std::erase_if(mine, [length](int at) { return static_cast<std::size_t>(at) >= length; });
        for (const int at : mine) ++filled[at];
    }
    // A letter filled twice counts 2 and so is missed here, just as an unfilled one is.
    if (leftWaiting || std::ranges::count(filled, 1) != static_cast<long>(length)) {
        engine::logWarning("the parts \"{}\" do not spell \"{}\": a letter that no part fills stays as it is",
                           fmt::join(parts, "\", \""), word);
    }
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
    // Each character other than an underscore has one position, in the order it was read, so
    // `next` keeps step with both lists. The characters c, a, e, k meet the positions 0, 1, 3, 2
    // and land as c, a, k, e.
    for (const std::vector<int>& mine : splitPartPositions(parts, characters.size())) {
        for (const int at : mine) letters[at] = characters[next++];
    }
    return letters;
}

}  // namespace commongames
