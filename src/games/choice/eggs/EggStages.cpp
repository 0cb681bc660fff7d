#include "games/choice/eggs/EggStages.h"

#include <fmt/format.h>

#include "engine/Random.h"
#include "games/framework/GameOptions.h"
#include "quiz/content/Options.h"
#include "quiz/content/model/Image.h"

using namespace commongames;
using math::requireSetup;

namespace eggs {

namespace {

std::string calculationOf(const math::resource::Image& item) {
    const std::vector<std::string> parts = item.getTextsPhonic("name_p");
    requireSetup(parts.size() >= 3, "a calculation needs two numbers and a sign");
    return inColumns(parts[0], parts[1], parts[2]);
}

/// The voices of the calculation's numbers and sign, in the order in which it is read.
std::vector<std::string> calculationVoicesOf(const math::resource::Image& item) {
    std::vector<std::string> voices = item.getAudiosPhonic("name_p");
    std::erase(voices, std::string());
    return voices;
}

/// The right answer and two others on the three eggs, shuffled. An egg that shows the right answer's word is right
/// too, so two eggs may show one word and both be right.
GateQuestion eggsOf(DataAdapter right, Items others) {
    GateQuestion eggs{{}, std::move(right), {}, false};
    engine::shuffleList(others);
    requireSetup(std::ssize(others) >= gateAnswerCount - 1, "a stage needs two other answers");
    eggs.answers.push_back(eggs.right);
    eggs.answers.insert(eggs.answers.end(), others.begin(), others.begin() + (gateAnswerCount - 1));
    for (const DataAdapter& answer : eggs.answers) {
        requireSetup(!answer.text.empty(), fmt::format("the item \"{}\" has no name", answer.id));
    }
    engine::shuffleList(eggs.answers);
    return eggs;
}

Stage readStage(const Json& answers, const GameSetup& setup, bool isCalculation) {
    math::ImageRef right;
    Items others;
    for (const Json& answer : answers.getArray()) {
        const math::ImageRef item = setup.findExactly(answer.getRawString("", {"item", "text"}));
        if (!item) continue;
        if (kit::readFlag(answer, false, {"item", "is_correct"})) {
            requireSetup(!right, "a stage has two right answers");
            right = item;
        } else {
            others.emplace_back(*item);
        }
    }
    requireSetup(static_cast<bool>(right), "a stage needs a right answer");
    Stage stage{eggsOf(DataAdapter(*right), others), {}, {}};
    if (isCalculation) {
        stage.calculation = calculationOf(*right);
        stage.calculationVoices = calculationVoicesOf(*right);
    } else {
        requireSetup(!right->path.empty(), "a right answer has no picture to show");
    }
    return stage;
}

}  // namespace

Plan readPlan(const GameSetup& setup) {
    const int wanted = kit::readInt(setup.config, 0, "number_egg");
    requireSetup(wanted >= 1, "\"number_egg\" must be at least 1");
    const bool isCalculation = readModeFlag(setup.config, false, "is_calculation");

    // The stages are listed under "data", or under its "answers" beside the question that they share.
    const Json data = setup.config["data"];
    const bool shareAQuestion = !data.isArray();
    Plan plan{Rounds<Stage>::read(shareAQuestion ? data : setup.config, shareAQuestion ? "answers" : "data",
                                  [&](const Json& stage) { return readStage(stage["game"], setup, isCalculation); }),
              shareAQuestion ? setup.needItem(data.getRawString("", "question")).audio : std::string()};
    plan.stages.playOnly(static_cast<std::size_t>(wanted));
    return plan;
}

std::string inColumns(const std::string& first, const std::string& sign, const std::string& second) {
    const std::size_t width = std::max(first.size(), second.size());
    // The rule starts under the sign, as the sign's line does, and runs on to the end of the numbers: under a single
    // digit alone it would be read as a minus.
    return fmt::format("{0:>{3}}\n{1:<{4}}\n{2:>{3}}\n{5:<{4}}", first, sign, second, width, width + 5,
                       std::string(width + 3, '-'));
}

}  // namespace eggs
