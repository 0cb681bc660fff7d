/*
 * Turns the entries of "data" into checked rows and works out the numbers that lay a row out. An
 * entry passes through readRow on the way into readRows, so a bad one fails the set-up before a
 * row is drawn. The sizing and placing functions keep no state and depend on their arguments
 * alone.
 */
#include "games/level/wall/WallRows.h"

#include <fmt/format.h>

#include "core/NativeBridge.h"
#include "quiz/content/model/Image.h"

using namespace commongames;
using math::requireSetup;

namespace wall {

namespace {

Row readRow(const GameSetup& setup, const Json& entry) {
    Row row;
    const std::string id = entry.getRawString("", "text_full");
    const math::ImageRef sentence = findImage(setup.images, id);
    requireSetup(sentence != nullptr, fmt::format("\"text_full\" names no item: \"{}\"", id));
    for (const std::string& part : sentence->getTextsPhonic("name_p")) row.sentence += part + " ";
    row.sentenceAudios = sentence->getAudiosPhonic("name_p");
    if (row.sentence.empty()) {
        const DataAdapter whole(*sentence);
        row.sentence = whole.text;
        row.sentenceAudios = {whole.audio};
    }
    const DataAdapter right = setup.needItem(entry.getRawString("", "text_true"));
    const DataAdapter wrong = setup.needItem(entry.getRawString("", "text_false"));
    row.rightWord = right.text;
    row.wrongWord = wrong.text;
    row.rightAudio = right.audio;
    row.wrongAudio = wrong.audio;
    requireSetup(!row.rightWord.empty() && !row.wrongWord.empty() && row.rightWord != row.wrongWord,
                 fmt::format("the two word bricks of \"{}\" need two words", row.sentence));
    // The word as a word of its own, and not inside a longer one.
    const std::vector<int> places = NativeBridge::findStringOnString(
        NativeBridge::string_towlower(row.sentence), NativeBridge::string_towlower(row.rightWord), true);
    requireSetup(!places.empty(), fmt::format("\"{}\" has no word \"{}\" to leave out", row.sentence, row.rightWord));
    row.from = places.front();
    // One past the word's last character: a word of three letters that starts at 4 gives 4 and 7.
    row.to = row.from + NativeBridge::utf8LengthOfString(row.rightWord);
    return row;
}

}  // namespace

Rounds<Row> readRows(const GameSetup& setup) {
    return Rounds<Row>::draw(
        setup.config, "data", [&setup](const Json& entry) { return readRow(setup, entry); }, mostRows);
}

float sentenceFontSize(const std::function<float(float fontSize)>& widthAt, float room, float floor) {
    for (const float size : {65.f, 40.f}) {
        if (widthAt(size) <= room) return size;
    }
    float size = 35;
    while (size > floor && widthAt(size) > room) --size;
    return size;
}

std::array<float, 2> brickTargets(bool flipped, float g, float w, float width) {
    // A gap far along the row, with the crocodile facing left, has its bricks just past this.
    const float far = 0.68359375f * width;
    // With a window of 1000 and a gap of 200 from 700, 800 > 770 holds, so the middles are 840 and
    // 540.
    if (flipped && g + w / 2 > width - 30 - w) return {width - 60 - w / 2, width - 60 - 2 * w};
    if (!flipped && g - 30 - w > far) return {far + 30 + w / 2, far + 30 - w};
    // A gap of 200 from 400 gives 370 and 630, which leaves 60 between two bricks as wide as the
    // gap.
    return {g - 30, g + w + 30};
}

float brickLaunch(bool flipped, float g, float w, float width, float target) {
    // In a window of 1000, a gap of 200 from 400 and a target of 370 give 1670 when flipped and
    // -930 when not, both well outside the window.
    return flipped ? width / 2 + g + target + 2 * w : target - g - 2 * w - width / 2;
}

}  // namespace wall
