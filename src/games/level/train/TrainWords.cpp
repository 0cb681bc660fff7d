/*
 * Reads and checks the words of the train game, and works out the numbers a turn needs. readPlan
 * takes the missing piece first, because the words are searched for it and the distractors
 * compared with it. distractorOf changes the list it is given, while pictureScale and
 * arrivalSeconds only calculate.
 */
#include "games/level/train/TrainWords.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/NativeBridge.h"
#include "engine/Random.h"
#include "games/framework/HiddenLetters.h"

using namespace commongames;
using math::requireSetup;

namespace train {

namespace {

constexpr std::size_t fewDistractors = 3;

}  // namespace

Plan readPlan(const GameSetup& setup) {
    const math::ImageRef found = setup.findExactly(setup.config.getRawString("", "character"));
    requireSetup(found != nullptr, "\"character\" names no item");
    const DataAdapter piece(*found);
    requireSetup(!piece.text.empty(), "the piece of \"character\" is empty");

    std::vector<Word> words;
    for (const DataAdapter& item : setup.needKnownItems(setup.config["list_items"])) {
        const std::optional<int> from = characterIndexOf(item.text, piece.text);
        requireSetup(from.has_value(),
                     fmt::format("the word \"{}\" has no \"{}\" to leave out", item.text, piece.text));
        requireSetup(!item.path.empty(), fmt::format("the word \"{}\" has no picture", item.text));
        // The bounds count characters, not bytes, and `to` is one past the piece: two characters
        // found at 1 give 1 and 3.
        words.push_back({item, *from, *from + NativeBridge::utf8LengthOfString(piece.text)});
    }
    Plan plan{piece, Rounds<Word>(std::move(words)), {}};
    // The limit comes after the checks, so a bad word fails the set-up even beyond the fourth
    // place.
    plan.words.playOnly(mostTurns);
    plan.distractors = setup.needKnownItems(setup.config["list_distracting"]);
    for (const DataAdapter& distractor : plan.distractors) {
        // Two boxes with the same text, of which one is wrong, would leave the child guessing.
        requireSetup(!distractor.text.empty() && distractor.text != plan.piece.text,
                     fmt::format("the distractor \"{}\" is no other piece", distractor.id));
    }
    return plan;
}

DataAdapter distractorOf(std::vector<DataAdapter>& distractors) {
    if (distractors.size() < fewDistractors) return engine::pickOne(distractors);
    // The list turns by one before its front is taken: a b c becomes b c a and gives b, then c,
    // then a.
    std::ranges::rotate(distractors, distractors.begin() + 1);
    return distractors.front();
}

float pictureScale(engine::Size picture) {
    float scale = picture.width > pictureBox.width ? pictureBox.width / picture.width : 1;
    // The height is tested after the narrowing: 900 by 600 is halved to 450 by 300, then lowered
    // to a scale of about 0.417, which is 375 by 250.
    if (picture.height * scale > pictureBox.height) scale *= pictureBox.height / (picture.height * scale);
    return scale;
}

float arrivalSeconds(float windowWidth) {
    // The strip starts this far left of the window's right edge, and its middle ends at the window's.
    constexpr float stripStart = 4148;
    // For a window 1024 wide this is 3636 / 1024, about 3.55 seconds; a wider window takes less.
    return (windowWidth / 2 - (windowWidth - stripStart)) / speed;
}

}  // namespace train
