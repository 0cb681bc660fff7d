/*
 * Turns the game's JSON set-up into the plan that the owl game plays, and deals the places below
 * the branch. readPlan reads the sentences through readSentence, which resolves item ids to words
 * with needWords, matches the words that jump to owl indexes, and lays the clips end to end for
 * timings. Nothing is kept between calls, so the caller holds the plan and asks for new slots as
 * it needs them.
 */
#include "games/sentence/owls/OwlSentences.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "engine/Audio.h"
#include "engine/Random.h"
#include "games/framework/GameOptions.h"

using namespace commongames;
using math::requireSetup;

namespace owls {

namespace {

constexpr std::string_view defaultIntro = "sounds/build_sentence/intro{}.mp3";

Items needWords(const GameSetup& setup, const Json& entry, std::string_view key, int atLeast) {
    Items words;
    for (const Json& word : needArray(entry, key, atLeast))
        words.push_back(setup.needItem(word.getRawString("", "item")));
    return words;
}

Sentence readSentence(const GameSetup& setup, const Json& entry) {
    Sentence sentence;
    sentence.isNight = readNumberModeOr(entry, 0, "category", {0, 1}, 0) == 1;
    sentence.words = needWords(setup, entry, "text", 1);
    const DataAdapter whole = setup.needItem(entry.getRawString("", "audio_nature"));
    sentence.imagePath = whole.path;
    sentence.audioPath = whole.audio;

    Items jumping = needWords(setup, entry, "jump_down", 1);
    if (jumping.size() > mostJumpers) jumping.resize(mostJumpers);
    // Every owl whose word is one of them jumps down, in the order of the words that jump, and of the sentence.
    const auto same = [](const DataAdapter& a, const DataAdapter& b) {
        // All three fields must agree, so two owls with the same text but different pictures or
        // voices are told apart here.
        return a.text == b.text && a.path == b.path && a.audio == b.audio;
    };
    for (const DataAdapter& word : jumping) {
        bool found = false;
        for (std::size_t owl = 0; owl < sentence.words.size(); ++owl) {
            if (!same(sentence.words[owl], word)) continue;
            found = true;
            // A word listed twice still counts as found the second time, but adds no index again,
            // so the jumpers stay distinct.
            if (std::ranges::count(sentence.jumpers, owl) == 0) sentence.jumpers.push_back(owl);
        }
        requireSetup(found, fmt::format("no owl of the sentence carries \"{}\" down", word.text));
    }
    // Clips of 0.5 and 0.8 seconds give the timings (0, 0.5) and (0.5, 1.3).
    float start = 0;
    for (const DataAdapter& word : sentence.words) {
        const float length = engine::audio::lengthOf(word.audio);
        sentence.timings.emplace_back(start, start + length);
        start += length;
    }
    return sentence;
}

}  // namespace

Plan readPlan(const GameSetup& setup) {
    Plan plan{Rounds<Sentence>::read(setup.config, "sentence",
                                     [&setup](const Json& entry) { return readSentence(setup, entry); }),
              {},
              {}};
    std::vector<std::string> intro;
    for (const Json& entry : setup.config.getArray("audio_intro")) {
        intro.push_back(setup.needItem(entry.getRawString("", "item")).audio);
    }
    if (intro.empty()) {
        for (int i = 1; i <= 3; ++i) intro.push_back(fmt::format(fmt::runtime(defaultIntro), i));
    }
    while (intro.size() < 3) intro.push_back(intro.front());
    // A short list is padded with its first entry: from A and B comes A, B, A, so the night gets B
    // and the day gets A.
    plan.nightInstruction = intro[1];
    plan.dayInstruction = intro[2];
    return plan;
}

std::vector<std::size_t> dealSlots(std::size_t count) {
    std::vector<std::size_t> slots(count);
    std::iota(slots.begin(), slots.end(), 0);
    // With fewer than two there is no other order, and the loop below would not end.
    if (count < 2) return slots;
    // Any order but that of the sentence: some owls may land under their own places, but never all.
    const std::vector<std::size_t> own = slots;
    while (slots == own) engine::shuffleList(slots);
    return slots;
}

}  // namespace owls
