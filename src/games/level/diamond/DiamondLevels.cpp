/*
 * Reads the levels of the digging game from the configuration, each a question and two stones.
 * Words come from an item's phonic parts where it has them and from its plain text otherwise. What
 * a level cannot be played without is checked here, so the game can take two stones with words for
 * granted.
 */
#include "games/level/diamond/DiamondLevels.h"

#include <fmt/format.h>

#include "games/framework/GameOptions.h"
#include "quiz/content/Options.h"
#include "quiz/content/model/Image.h"

using namespace commongames;
using math::requireSetup;

namespace diamond {

namespace {

math::ImageRef needImage(const GameSetup& setup, const Json& level, std::string_view key) {
    const std::string id = level.getRawString("", key);
    const math::ImageRef image = findImage(setup.images, id);
    // Callers use the result without a check of their own, so a null must not get past this line.
    requireSetup(image != nullptr, fmt::format("\"{}\" names no item: \"{}\"", key, id));
    return image;
}

Stone readStone(const GameSetup& setup, const Json& level, std::string_view key, bool isTrue) {
    const math::ImageRef item = needImage(setup, level, key);
    Stone stone{isTrue, phonicText(*item)};
    if (stone.text.empty()) stone.text = DataAdapter(*item).text;
    requireSetup(!stone.text.empty(), fmt::format("the stone of \"{}\" has no word", key));
    return stone;
}

Level readLevel(const GameSetup& setup, const Json& entry) {
    const math::ImageRef question = needImage(setup, entry, "question");
    Level level;
    level.showText = readModeFlag(entry, false, "show_text");
    level.imagePath = question->path;
    level.text = phonicText(*question);
    // Text and sound are taken from the same source: the whole word with its one sound, or the
    // parts with the sounds of the parts.
    if (level.text.empty()) {
        const DataAdapter adapter(*question);
        level.text = adapter.text;
        level.audios = {adapter.audio};
    } else {
        level.audios = question->getAudiosPhonic("name_p");
    }
    // Only what will be shown is demanded: the words with "show_text", the picture without it.
    requireSetup(level.showText ? !level.text.empty() : !level.imagePath.empty(),
                 fmt::format("the question \"{}\" has nothing to show", question->id));
    // Each stone carries its own `isTrue`, so the game may shuffle the pair and still know the
    // right one.
    level.stones = {readStone(setup, entry, "true_answer", true), readStone(setup, entry, "false_answer", false)};
    requireSetup(level.stones[0].text != level.stones[1].text, "the two stones of a level carry one word");
    return level;
}

}  // namespace

Plan readPlan(const GameSetup& setup) {
    Plan plan{
        Rounds<Level>::read(setup.config, "data", [&setup](const Json& entry) { return readLevel(setup, entry); })};
    const int wanted = kit::readInt(setup.config, 0, "number_level", kit::anyCount);
    // A count of 0 becomes 1. With three levels written, a count of 5 fails the check below.
    const auto played = static_cast<std::size_t>(std::max(wanted, 1));
    requireSetup(
        played <= plan.levels.all().size(),
        fmt::format("\"number_level\" asks for {} levels, and {} are written", wanted, plan.levels.all().size()));
    plan.levels.playOnly(played);
    return plan;
}

std::string phonicText(const math::resource::Image& item) {
    std::string text;
    // The parts "sh" and "ip" give "sh ip ", with the space at the end kept.
    for (const std::string& part : item.getTextsPhonic("name_p")) text += part + " ";
    return text;
}

}  // namespace diamond
