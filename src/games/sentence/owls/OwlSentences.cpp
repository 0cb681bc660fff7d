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
    for (const DataAdapter& word : jumping) {
        std::size_t owl = 0;
        while (owl < sentence.words.size() &&
               (sentence.words[owl].text != word.text || std::ranges::count(sentence.jumpers, owl) > 0)) {
            ++owl;
        }
        requireSetup(owl < sentence.words.size(),
                     fmt::format("no owl of the sentence is left to carry \"{}\" down", word.text));
        sentence.jumpers.push_back(owl);
    }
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
    plan.nightInstruction = intro[1];
    plan.dayInstruction = intro[2];
    return plan;
}

std::vector<std::size_t> dealSlots(std::size_t count) {
    std::vector<std::size_t> slots(count);
    std::iota(slots.begin(), slots.end(), 0);
    // One cycle through all the places, drawn at random, leaves no owl in its own.
    for (std::size_t i = count; i > 1; --i) {
        std::swap(slots[i - 1], slots[engine::randomInt(0, static_cast<int>(i) - 2)]);
    }
    return slots;
}

}  // namespace owls
