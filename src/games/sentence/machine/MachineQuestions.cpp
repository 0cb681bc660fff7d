/*
 * Turns the set-up's JSON into a shuffled plan of gap sentences, and picks the words that lie out
 * for one of them. readPlan reads its entries through readQuestion, which cuts the text with
 * splitPieces and checks it, so that the game can count on one gap and a right word. gapOf finds
 * that gap later by the same rule.
 */
#include "games/sentence/machine/MachineQuestions.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "engine/Random.h"
#include "quiz/content/Options.h"

using namespace commongames;
using math::requireSetup;

namespace machine {

namespace {

Question readQuestion(const GameSetup& setup, const Json& entry) {
    Question question;
    const DataAdapter item = setup.needItem(entry.getRawString("", "question_data"));
    question.imagePath = item.path;
    question.audioPath = item.audio;
    const std::string text = entry.getRawString("", "question_text");
    question.pieces = splitPieces(text);
    // The first piece may be empty without being a gap, as a text can open with "#": "#cat##mat"
    // gives "", "cat", "" and "mat", with its one gap at index 2.
    const auto gaps = std::ranges::count_if(question.pieces | std::views::drop(1), &std::string::empty);
    requireSetup(gaps == 1, fmt::format("the sentence \"{}\" has {} gaps, and needs one", text, gaps));

    const int right = kit::readInt(entry, 0, "right_ans", kit::anyNumber);
    for (const Json& option : needArray(entry, "answer")) {
        const std::string word = option.getRawString("", "text");
        requireSetup(!word.empty(), fmt::format("an option of \"{}\" has no word", text));
        question.answers.push_back(word);
        if (kit::readInt(option, 0, "id_ans", kit::anyNumber) == right) question.rightAnswer = word;
    }
    requireSetup(!question.rightAnswer.empty(), fmt::format("no option of \"{}\" is \"right_ans\" {}", text, right));
    return question;
}

}  // namespace

std::vector<std::string> splitPieces(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        // With no "#" left the end is the text's size, and start then passes it and ends the loop.
        // So "a##" gives "a" and "", while "a#" gives "a" alone.
        const std::size_t end = std::min(text.find('#', start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::optional<std::size_t> gapOf(const std::vector<std::string>& pieces) {
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (pieces[i].empty()) return i;
    }
    return std::nullopt;
}

Plan readPlan(const GameSetup& setup) {
    std::string intro;
    if (const std::vector<Json> voices = setup.config.getArray("audio_intro"); !voices.empty()) {
        intro = setup.needItem(voices.front().getRawString("")).audio;
    }
    Plan plan{Rounds<Question>::read(setup.config, "question",
                                     [&setup](const Json& entry) { return readQuestion(setup, entry); }),
              intro};
    engine::shuffleList(plan.questions.all());
    return plan;
}

std::vector<std::string> chooseOptions(const Question& question) {
    std::vector<std::string> others;
    for (const std::string& answer : question.answers) {
        if (answer != question.rightAnswer) others.push_back(answer);
    }
    // Shuffled before the cut, so that the wrong words kept are a random pick: of four, two stay.
    // The right word joins after the cut, which therefore can't drop it.
    engine::shuffleList(others);
    if (others.size() > mostOptions - 1) others.resize(mostOptions - 1);
    others.push_back(question.rightAnswer);
    engine::shuffleList(others);
    return others;
}

}  // namespace machine
