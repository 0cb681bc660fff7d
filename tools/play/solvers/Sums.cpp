#include "engine/Random.h"
#include "engine/widgets/ImageView.h"
#include "quiz/framework/Math_Answer.h"
#include "quiz/framework/Math_Object.h"
#include "quiz/framework/Math_Quiz.h"
#include "tools/play/Solvers.h"

using namespace engine;

namespace play {
namespace {

/// The whole numbers of a text, such as "3 and 4".
std::vector<int> numbersOf(const std::string& text) {
    std::vector<int> numbers;
    std::optional<int> number;
    for (const char c : text + ' ') {
        if (c >= '0' && c <= '9') {
            number = number.value_or(0) * 10 + (c - '0');
        } else if (number) {
            numbers.push_back(*number);
            number.reset();
        }
    }
    return numbers;
}

}  // namespace

void solveAddendPairs(Session& app, Node& node) {
    const WeakRef<Math_Quiz> quiz = dynamic_cast<Math_Quiz*>(&node);
    if (!quiz || quiz->getState() != Math_Quiz::State::playing || !quiz->isControlEnabled()) return;
    std::vector<Math_Answer*> pairs = app.findAll<Math_Answer>();
    // A pair is written "2 and 3", or "2 và 3".
    std::erase_if(pairs, [&](const Math_Answer* answer) {
        return !answer->isDescendantOf(quiz.get()) || numbersOf(answer->getTextString()).size() != 2;
    });
    if (pairs.empty()) return followHint(app, node);
    app.wait(0.5f);
    // The sum is all the pictures together, or else the largest number of the sentence.
    int pictures = 0;
    std::optional<int> largest;
    for (const Math_Object* object : app.findAll<Math_Object>()) {
        if (!object->isDescendantOf(quiz.get())) continue;
        if (object->getImage()->isVisible()) {
            ++pictures;
        } else {
            for (const int number : numbersOf(object->getValueText())) largest = std::max(largest.value_or(0), number);
        }
    }
    const std::optional<int> sum = pictures > 0 ? pictures : largest;
    // Where neither shows it, a child can only try a pair, and another when that one is refused.
    if (!sum) {
        app.tap(pickOne(pairs));
        return app.wait(0.5f);
    }
    for (Math_Answer* pair : pairs) {
        const std::vector<int> two = numbersOf(pair->getTextString());
        if (two.size() == 2 && two[0] + two[1] == *sum) {
            app.tap(pair);
            return app.wait(0.5f);
        }
    }
}

}  // namespace play
