/*
 * Turns the configuration's sentences into questions and checks them on the way, so that a bad
 * entry fails the set-up and not a round in play. Each left-out word goes into both the sentence
 * and the choices, and the wrong pieces are appended behind them. The methods of a question derive
 * the gaps, the voices and the laid-out runs from that list of parts on every call; nothing is
 * cached.
 */
#include "games/sentence/waterpipe/WaterPipeQuestions.h"

#include <fmt/format.h>

#include <algorithm>

#include "games/framework/GameOptions.h"
#include "games/framework/ItemSets.h"

using namespace commongames;

namespace waterpipe {

namespace {

PartInfo readPart(const GameSetup& setup, const Json& entry, bool isText) {
    math::requireSetup(entry.isObject() && entry["item"].isString(), "a word of a sentence needs its \"item\"");
    PartInfo part{needExactItem(setup, entry.getRawString("", "item")), readTrueOnlyMode(entry, "is_image"), isText};
    if (part.isImage) requirePictures({part.item});
    return part;
}

QuestionInfo readQuestion(const GameSetup& setup, const Json& level) {
    math::requireSetup(level.isObject(), "a sentence of \"data\" is no object");
    QuestionInfo question;
    for (const Json& entry : needArray(level, "word")) {
        // The flag is read before readPart checks the entry, so the test for an object comes
        // first; an entry that is none then fails in readPart.
        const bool isText = entry.isObject() && readTrueOnlyMode(entry, "is_text");
        question.parts.push_back(readPart(setup, entry, isText));
        if (isText) question.choices.push_back(question.parts.back());
    }
    // Counted before the wrong pieces join the list, so that they cannot pass for left-out words.
    const std::size_t blanks = question.choices.size();
    math::requireSetup(blanks > 0, "a sentence has no word left out for the child to put in");
    for (const auto& part : question.parts) {
        math::requireSetup(part.isImage || !part.item.text.empty(),
                           fmt::format("the word \"{}\" has no text", part.item.id));
    }
    if (level.has("wrong_answer")) {
        for (const Json& entry : needArray(level, "wrong_answer"))
            question.choices.push_back(readPart(setup, entry, false));
    }
    math::requireSetup(question.choices.size() <= mostChoices,
                       fmt::format("a sentence offers more than {} pieces", mostChoices));
    if (level.has("sentence")) {
        question.sentenceAudio = needExactItem(setup, level.getRawString("", "sentence")).audio;
    }
    return question;
}

}  // namespace

std::vector<PartInfo> QuestionInfo::blanks() const {
    std::vector<PartInfo> blanks;
    std::ranges::copy_if(parts, std::back_inserter(blanks), &PartInfo::isText);
    return blanks;
}

std::string QuestionInfo::answerSoundFor(const std::string& text) const {
    std::string sound;
    for (const PartInfo& blank : blanks()) {
        // No early exit: a later gap with the same word overwrites the sound of an earlier one.
        if (blank.item.text == text) sound = blank.item.audio;
    }
    return sound;
}

std::vector<PartInfo> QuestionInfo::getWords() const {
    std::vector<PartInfo> words;
    std::string run;
    // Moves the collected words out and leaves the run empty for the next one. It pushes even an
    // empty run, which keeps the alternation: "I", gap, "red", "apples" gives "I ", gap, "red
    // apples ", and two neighbouring gaps have an empty run between them.
    const auto closeRun = [&] {
        PartInfo chunk;
        chunk.item.text = std::exchange(run, {});
        words.push_back(std::move(chunk));
    };
    for (const PartInfo& part : parts) {
        if (!part.isImage && !part.isText) {
            run += part.item.text + " ";
            continue;
        }
        closeRun();
        words.push_back(part);
    }
    closeRun();
    return words;
}

Rounds<QuestionInfo> readQuestions(const GameSetup& setup) {
    return Rounds<QuestionInfo>::read(setup.config, "data",
                                      [&setup](const Json& level) { return readQuestion(setup, level); });
}

}  // namespace waterpipe
