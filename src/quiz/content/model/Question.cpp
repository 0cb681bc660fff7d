/*
 * Turns the question.json of a folder into questions made of parts: plain text, keyword choices
 * and slots that name an item. Both parse methods take their sentences from sentencesOf and build
 * each question with readQuestion; they differ in how often a sentence is used and in where a
 * slot's index comes from. Within a sentence, a part finds its keywords or slot by a shared order
 * number.
 */
#include "quiz/content/model/Question.h"

#include <algorithm>
#include <ranges>

#include "core/Json.h"
#include "engine/Files.h"
#include "quiz/content/ContentPath.h"

namespace math::question {

namespace {

using resource::Text;
using resource::Voice;

/// The sentences in the language of the screens, or else in English.
std::vector<Json> sentencesOf(const std::string& folder) {
    const Json file = Json::fromStartOf(engine::files::read(folder + "question.json").value_or(""));
    const auto languageOf = [](const Json& entry) {
        const std::string code = entry.getString("en", "lang");
        // This code is handled here because getLanguage does not know it and would answer with the
        // current language, so on Vietnamese screens the English sentences would pass for
        // Vietnamese.
        return code == "english_us" ? MathLanguage::English : Language::getInstance()->getLanguage(code);
    };
    const std::vector<Json> entries = file.getArray("question");
    // The order of this list is the order of preference. On English screens the second pass merely
    // repeats the first.
    for (const MathLanguage language : {contentLanguage(), MathLanguage::English}) {
        const auto entry = std::ranges::find(entries, language, languageOf);
        if (entry != entries.end()) return entry->getArray("value");
    }
    return {};
}

Text readText(const Json& source, const std::string& audioPrefix) {
    Text text{source.getString("", "text")};
    // A text without the "audios" field still gets one voice, with the built-in id and no files.
    if (!source.has("audios")) text.voices.emplace_back();
    for (const Json& audio : source.getArray("audios")) {
        text.voices.push_back(Voice{.id = audio.getInt(resource::defaultVoiceId, "voice_id"),
                                    .paths = {math::contentPath(audioPrefix, audio.getString("", "path"))}});
    }
    return text;
}

std::vector<Keyword> readKeywords(const Json& sentence, int order, const std::string& audioPrefix) {
    std::vector<Keyword> keywords;
    for (const Json& entry : sentence.getArray("keyword")) {
        // Only the first entry with the part's order counts, as the break below ends the search.
        // If none matches, the part has no keywords.
        if (entry.getInt(0, "order") != order) continue;
        for (const Json& choice : entry.getArray("keyword")) {
            keywords.push_back({choice.getInt(0, "value"), readText(choice, audioPrefix)});
        }
        break;
    }
    return keywords;
}

/// The slots of a repeated sentence take the question's number, so that each repeat names another item.
Question readQuestion(const Json& sentence, int number, bool repeated, const std::string& audioPrefix) {
    Question question{.index = number, .ending = sentence.getString(".", "ending")};
    for (const Json& source : sentence.getArray("template")) {
        Structure part{.order = source.getInt(0, "order"),
                       .highlight = source.getBool(false, "highlight"),
                       .showIcon = source.getBool(false, "show_icon")};
        // A part that names no type is read as plain text, while any type other than "template"
        // and "keyword" is treated as a slot.
        const std::string type = source.getString("template", "type");
        if (type == "template") {
            part.text = readText(source, audioPrefix);
        } else if (type == "keyword") {
            part.type = Structure::Type::Keyword;
            part.keywords = readKeywords(sentence, part.order, audioPrefix);
        } else {
            part.type = Structure::Type::Optional;
            for (const Json& slot : sentence.getArray("optional")) {
                // There is no break in this loop, so among slots of the same order the last one
                // wins, unlike with keywords.
                if (slot.getInt(0, "order") != part.order) continue;
                part.optionalIndex = repeated ? number : slot.getInt(0, "index");
                part.optionalKey = slot.getString("name_1", "type");
            }
        }
        question.parts.push_back(std::move(part));
    }
    return question;
}

}  // namespace

std::vector<Question> Parse::parseQuestion(const std::string& folder, const std::string& audioPrefix, bool single,
                                           int count) {
    // One count means that only the first sentence is used, repeated that many times. Without
    // single, the count plays no part and each sentence is read once.
    if (single) return parseQuestionWithLoops(folder, audioPrefix, {count});

    std::vector<Question> questions;
    for (const Json& sentence : sentencesOf(folder)) {
        questions.push_back(readQuestion(sentence, static_cast<int>(questions.size()), false, audioPrefix));
    }
    return questions;
}

std::vector<Question> Parse::parseQuestionWithLoops(const std::string& folder, const std::string& audioPrefix,
                                                    const std::vector<int>& counts) {
    const std::vector<Json> sentences = sentencesOf(folder);
    std::vector<Question> questions;
    // Sentences and counts are paired by position, and the surplus of the longer list is ignored.
    for (std::size_t i = 0; i < std::min(sentences.size(), counts.size()); ++i) {
        for (int repeat = 0; repeat < counts[i]; ++repeat) {
            // Numbers run on across sentences: counts of 2 and 3 give the first sentence 0 and 1
            // and the second 2, 3 and 4, which are also the slot indexes.
            questions.push_back(readQuestion(sentences[i], static_cast<int>(questions.size()), true, audioPrefix));
        }
    }
    return questions;
}

}  // namespace math::question
