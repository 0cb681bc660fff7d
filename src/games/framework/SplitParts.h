// Words that a game builds part by part, where a part may be split round a later one.
#pragma once

#include <string>
#include <vector>

namespace commongames {

/// The letters of a word that each of its parts fills, in reading order. Joined, the parts spell the word with an
/// underscore wherever a part leaves room for a later one: "c", "a_e", "k" fill 0; 1 and 3; 2 of "cake". Letters and
/// the word's length are counted in characters, however many bytes each takes. The set-up fails unless the parts
/// fill each of the word's letters once.
std::vector<std::vector<int>> splitPartPositions(const std::vector<std::string>& parts, std::size_t wordLength);

/// The same letters for a game that plays a word whatever its parts: a letter that a part would fill beyond the end of
/// `word` is left out, and parts that do not fill each of its letters once are named in a logged warning.
std::vector<std::vector<int>> partPositionsWithin(const std::vector<std::string>& parts, const std::string& word);

/// The characters of the word that the parts spell, in reading order: "c", "a_e", "k" spell "c", "a", "k", "e".
std::vector<std::string> spellParts(const std::vector<std::string>& parts);

}  // namespace commongames
