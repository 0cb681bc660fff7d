/*
 * Turns the "data" entries of the set-up into the sets that the matching game plays. Each entry's
 * items are cut to six, paired with their card text and voices, and topped up to four. The first
 * set that has items becomes the stock for the short sets after it, so the entries must be read in
 * order.
 */
#include "games/choice/matching/MatchingSets.h"

#include <fmt/format.h>

#include "engine/Random.h"
#include "games/framework/GameOptions.h"
#include "quiz/content/model/Image.h"

using namespace commongames;

namespace matching {

namespace {

constexpr std::size_t fewestPairs = 4;
constexpr std::size_t mostPairs = 6;

Pair pairOf(const DataAdapter& item, const math::resource::Image& image) {
    const bool isPhonic = image.getComparisonValue("number") == 0;
    const std::vector<std::string> parts = image.getTextsPhonic("name_p");
    // A plain zero has that value too, and its card must not be blank.
    if (!isPhonic || parts.empty()) return {item.text, item.path, item.text, {item.audio}};
    return {item.text, item.path, fmt::to_string(fmt::join(parts, " ")), image.getAudiosPhonic("name_p")};
}

std::vector<Pair> readPairs(const Json& options, const GameSetup& setup) {
    Items items = setup.needKnownItems(options["text_info"], 0);
    if (items.size() > mostPairs) items.resize(mostPairs);
    requirePictures(items);

    std::vector<Pair> pairs;
    for (const DataAdapter& item : items) pairs.push_back(pairOf(item, *setup.findExactly(item.id)));
    return pairs;
}

std::string readInstruction(const Json& options, const GameSetup& setup) {
    if (options["audio_intro"].isString()) return setup.needItem(options.getRawString("", "audio_intro")).audio;
    return readTrueOnlyMode(options, "number") ? "sounds/instruction_number.mp3" : "sounds/instruction_word.mp3";
}

// The pool is a copy because the first set is filled from itself: two items become four, each
// twice, and three get one repeat. A later set borrows from the first, which has four pairs by
// then, so even a single item suffices. Sets of four or more are left alone.
void fillUp(std::vector<Pair>& pairs, std::vector<Pair> pool) {
    math::requireSetup(pairs.size() + pool.size() >= fewestPairs, "the first set needs at least two items");
    engine::shuffleList(pool);
    for (auto next = pool.begin(); pairs.size() < fewestPairs; ++next) pairs.push_back(*next);
}

}  // namespace

std::vector<DataSet> readSets(const GameSetup& setup) {
    std::vector<DataSet> sets;
    for (const Json& entry : setup.config.getArray("data")) {
        std::vector<Pair> pairs = readPairs(entry["game"], setup);
        if (pairs.empty()) continue;
        fillUp(pairs, sets.empty() ? pairs : sets.front().pairs);
        sets.push_back({readInstruction(entry["game"], setup), std::move(pairs)});
    }
    math::requireSetup(!sets.empty(), "no entry of \"data\" names an item");
    return sets;
}

}  // namespace matching
