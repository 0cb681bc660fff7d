/*
 * Draws up a question with its answers, and judges what the child picks while the gate is open.
 * What an answer shows, its picture path or its text, decides whether two answers count as the
 * same, so the choice between pictures and words is settled before any are compared.
 */
#include "games/framework/QuestionGate.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Random.h"
#include "games/framework/GameSetup.h"
#include "quiz/content/SetupError.h"

namespace commongames {

const std::string& GateQuestion::shownOf(const DataAdapter& answer) const {
    return showPictures ? answer.path : answer.text;
}

GateQuestion makeGate(std::string voice, DataAdapter right, const Items& candidates, bool showPictures) {
    GateQuestion gate{std::move(voice), std::move(right), {}, showPictures};
    // The right answer goes in first, so that the candidates are compared with it too. With "cat"
    // right and cat, dog, dog and cow as candidates, the second cat and one dog are passed over.
    gate.answers.push_back(gate.right);
    Items others = candidates;
    engine::shuffleList(others);
    for (const DataAdapter& other : others) {
        if (std::ssize(gate.answers) == gateAnswerCount) break;
        const bool seen = std::ranges::any_of(
            gate.answers, [&](const DataAdapter& answer) { return gate.shownOf(answer) == gate.shownOf(other); });
        if (!seen) gate.answers.push_back(other);
    }
    math::requireSetup(std::ssize(gate.answers) == gateAnswerCount,
                       fmt::format("\"{}\" needs two other answers that show something else", gate.right.id));
    if (showPictures) {
        requirePictures(gate.answers);
    } else {
        for (const DataAdapter& answer : gate.answers) {
            math::requireSetup(!answer.text.empty(), fmt::format("the item \"{}\" has no name", answer.id));
        }
    }
    // Until here the right answer stands first, so without this shuffle its place would give it
    // away.
    engine::shuffleList(gate.answers);
    return gate;
}

QuestionGate::Verdict QuestionGate::judge(bool right, const std::string& voice) {
    if (!_open) return Verdict::ignored;
    // The gate shuts before the answer is sounded, so whatever that sets off finds it shut
    // already. A wrong answer leaves it open for another try.
    if (right) _open = false;
    _answers.answer(right, voice);
    return right ? Verdict::right : Verdict::wrong;
}

QuestionGate::Verdict QuestionGate::judgeWith(bool right, std::size_t place, const std::string& voice) {
    if (!_open) return Verdict::ignored;
    if (right) _open = false;
    _answers.answerWith(right, place, voice);
    return right ? Verdict::right : Verdict::wrong;
}

}  // namespace commongames
