/*
 * Turns the game's setup into sentences and holds the arithmetic that the station game is laid out
 * by: when a row must shrink or pan, where loose pipes may float, and which pipe goes into which
 * slot. The game asks floatPoints for free places and hands them to pickTargets with the homes of
 * the pipes that break off.
 */
#include "games/words/spacestation/StationSentences.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "games/framework/GameOptions.h"
#include "quiz/content/model/Image.h"

using namespace engine;
using namespace commongames;
using math::requireSetup;

namespace station {

namespace {

constexpr float reach = 400;

std::string needId(const Json& entry, std::string_view key) {
    const std::string id = entry.getRawString("", key);
    requireSetup(!id.empty(), fmt::format("a sentence of the station has no \"{}\"", key));
    return id;
}

Sentence readSentence(const GameSetup& setup, const Json& entry) {
    Sentence sentence;
    const std::string id = needId(entry, "sentence");
    if (const math::ImageRef whole = findImage(setup.images, id)) {
        sentence.text = DataAdapter(*whole).text;
        sentence.audio = DataAdapter(*whole).audio;
    } else {
        // The pipes carry the sentence on their own; only its line at the top and its voice are left out.
        logWarning("there is no item \"{}\": the sentence is played without its own text and voice", id);
    }
    for (const Json& wordEntry : needArray(entry, "words")) {
        const std::string id = needId(wordEntry, "word");
        const DataAdapter item = setup.needItem(id);
        // The index is taken before the word is added, so it is that word's own place in the list.
        if (readTrueOnly(wordEntry, "isDetach")) sentence.detached.push_back(sentence.words.size());
        // An empty picture path makes the pipe show its text.
        sentence.words.push_back({.text = item.text,
                                  .picture = readTrueOnlyMode(wordEntry, "isImage") ? item.path : "",
                                  .audio = item.audio,
                                  .pair = findImage(setup.images, id)->getComparisonValue("pair")});
    }
    // Without a loose pipe there would be no slot to fill, and the ending script, which starts
    // from the last fitted pipe, would never run.
    requireSetup(!sentence.detached.empty(),
                 fmt::format("no word of \"{}\" has \"isDetach\" true, so no pipe floats off", sentence.text));
    return sentence;
}

}  // namespace

Rounds<Sentence> readSentences(const GameSetup& setup) {
    return Rounds<Sentence>::read(setup.config, "games",
                                  [&setup](const Json& entry) { return readSentence(setup, entry); });
}

bool pansScreen(std::size_t wordCount, float windowWidth) {
    return wordCount >= 6 && windowWidth < 200 * static_cast<float>(wordCount) + 110;
}

// Six words need 200 * 6 + 110 = 1310, so a window of 1179 gives 0.9, unless smallestScale is
// larger. Rows of five or fewer keep scale 1.
float fitScale(std::size_t wordCount, float windowWidth) {
    if (!pansScreen(wordCount, windowWidth)) return 1;
    return std::max(smallestScale, windowWidth / (200 * static_cast<float>(wordCount) + 110));
}

bool pansWhenFitted(std::size_t wordCount, float windowWidth) {
    return pansScreen(wordCount, windowWidth) &&
           windowWidth < smallestScale * (200 * static_cast<float>(wordCount) + 110);
}

// Gives one point above and one below the line in columns 240 apart, one column fewer than there
// are pipes. Four pipes have columns near 220, 460 and 700; ten would have nine, but the last,
// near 2140, lies past the end at 2110 and is dropped.
std::vector<Vec2> floatPoints(std::size_t pipeCount) {
    std::vector<Vec2> points;
    const float end = 200 * static_cast<float>(pipeCount) + 110;
    for (std::size_t j = 0; j + 1 < pipeCount; ++j) {
        const auto a1 = static_cast<float>(randomInt(-10, 10));
        const auto b = static_cast<float>(randomInt(170, 300));
        const auto a2 = static_cast<float>(randomInt(-10, 10));
        const auto c = static_cast<float>(randomInt(-300, -170));
        const float x = 240 * static_cast<float>(j) + 220;
        if (x + a1 > end) break;
        points.push_back({x + a1, b});
        points.push_back({x + a2, c});
    }
    shuffleList(points);
    return points;
}

// The points come shuffled, so the first within reach is a random near one; failing that, the
// nearest is taken. For a pipe at (200, 0), (220, 200) is in reach and (700, 200), about 539 away,
// is not. A used point is erased so that no two pipes share it, and pipes left over get an empty
// target.
std::vector<std::optional<Vec2>> pickTargets(const std::vector<Vec2>& pipes, std::vector<Vec2> points) {
    std::vector<std::optional<Vec2>> targets;
    for (const Vec2 pipe : pipes) {
        if (points.empty()) {
            targets.emplace_back();
            continue;
        }
        const auto distance = [pipe](Vec2 point) { return point.distanceTo(pipe); };
        auto chosen = std::ranges::find_if(points, [&](Vec2 point) { return distance(point) <= reach; });
        if (chosen == points.end()) chosen = std::ranges::min_element(points, {}, distance);
        targets.emplace_back(*chosen);
        points.erase(chosen);
    }
    return targets;
}

// A negative pair matches nothing by itself, so such words fit only when sameAs holds.
bool fitsSlot(const Word& slot, const Word& pipe) {
    return (slot.pair >= 0 && slot.pair == pipe.pair) || slot.sameAs(pipe);
}

}  // namespace station
