#include "quiz/types/addition/Vesk_WayToMakeANumber.h"

#include <iterator>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/draw/Label.h"

using namespace engine;

namespace addition {

std::vector<Way> waysToMake(int target, int largestMinuend, bool ignoresZero, bool additions, bool subtractions) {
    std::vector<Way> ways;
    if (additions) {
        for (int first = 1; first < target; ++first) ways.push_back({first, true});
        if (!ignoresZero) ways.insert(ways.end(), {{0, true}, {target, true}});
    }
    if (subtractions) {
        for (int first = target + 1; first <= largestMinuend; ++first) ways.push_back({first, false});
        if (!ignoresZero) ways.push_back({target, false});
    }
    return ways;
}

std::vector<Way> chooseWays(std::vector<Way> ways, int count) {
    std::vector<Way> sums;
    std::vector<Way> differences;
    for (const Way& way : ways) (way.addition ? sums : differences).push_back(way);
    shuffleList(sums);
    shuffleList(differences);
    const std::size_t total = count <= 0 ? ways.size() : std::min<std::size_t>(count, ways.size());
    std::vector<Way> chosen;
    for (bool sum = true; chosen.size() < total; sum = !sum) {
        std::vector<Way>& from = sum && !sums.empty() ? sums : differences.empty() ? sums : differences;
        chosen.push_back(from.back());
        from.pop_back();
    }
    std::ranges::stable_partition(chosen, &Way::addition);
    return chosen;
}

}  // namespace addition

namespace {

constexpr float largestPiece = 130;
/// Every piece but the blank is narrower than it is high.
constexpr float narrowShare = 0.6f;
constexpr Size waysCardSize{130, 130};
constexpr float waysBarRatio = 0.275f;

Rect sentencesArea() {
    Rect area = kit::belowQuestion(waysBarRatio + 0.03f, 20);
    area.size.height -= 15;
    return area;
}

/// Read once, with its defaults, and checked.
struct WaysOptions {
    kit::Range targets;
    bool additions;
    bool subtractions;
    int largestMinuend;
    bool ignoresZero;
    /// How many sentences; 0 is all.
    int count;

    static WaysOptions read(const Json& game) {
        const kit::Range targets{kit::readInt(game, 5, {"result", "min"}), kit::readInt(game, 10, {"result", "max"})};
        math::requireSetup(targets.minimum <= targets.maximum, "game.result has its ends the wrong way round");
        // Any other word makes both.
        enum class Kinds { additions, subtractions, both };
        const Kinds kinds = kit::readModeOr(
            game, Kinds::additions, "operator",
            {{"add", Kinds::additions}, {"sub", Kinds::subtractions}, {"both", Kinds::both}}, Kinds::both);
        const bool subtractions = kinds != Kinds::additions;
        return {.targets = targets,
                .additions = kinds != Kinds::subtractions,
                .subtractions = subtractions,
                .largestMinuend = subtractions ? kit::readInt(game, 10, "diffence") : 0,
                .ignoresZero = kit::readFlag(game, true, "ignore_zero"),
                .count = kit::readInt(game, 0, "number_sentence", kit::anyCount)};
    }
};

}  // namespace

void Vesk_WayToMakeANumber::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const WaysOptions options = WaysOptions::read(readOptions()["game"]);
    const auto [targets, additions, subtractions, largestMinuend, ignoresZero, count] = options;
    // Only a number that can be made at all is asked for.
    const int target = kit::drawWhere(targets, [&](int n) {
        return !addition::waysToMake(n, largestMinuend, ignoresZero, additions, subtractions).empty();
    });

    const std::vector<addition::Way> ways =
        addition::chooseWays(addition::waysToMake(target, largestMinuend, ignoresZero, additions, subtractions), count);
    // The pieces are as tall as the rows of one column leave room for.
    const std::size_t perColumn = ways.size() > 3 ? (ways.size() + 1) / 2 : ways.size();
    const float pitch = sentencesArea().size.height / static_cast<float>(perColumn);
    const float side = std::min(largestPiece, pitch - 30);
    kit::Numbers missing;
    for (const addition::Way& way : ways) {
        const int second = way.addition ? target - way.first : way.first - target;
        auto& row = _rows.emplace_back(std::make_unique<kit::SentenceRow>(*this));
        row->build(
            kit::Sentence().number(target).sign("=").number(way.first).sign(way.addition ? "+" : "-").number(second),
            {side, side});
        row->setPlated(true);
        const int blank = randomBool() ? 2 : 4;
        const bool firstIsBlank = blank == 2;
        // The blank is as wide as it is high, the other pieces narrower, their texts as large as the blank's would be
        // while they fit.
        for (int i = 0; i < std::ssize(row->pieces()); ++i) {
            if (i == blank) continue;
            Math_Object* piece = row->piece(i);
            const float textSize = piece->getValueTextSize();
            piece->setObjectSize({narrowShare * side, side});
            piece->setValueTextSize(textSize);
            if (piece->getLabelValue()->getWidth() > piece->getWidth()) piece->fitValueTextSize();
        }
        _cards.adoptSlot(row->makeBlank(blank));
        missing.push_back(firstIsBlank ? way.first : second);
    }
    // Shuffled: a card made for each blank in their order would stand under the blanks as they are read, and the child
    // would place them in turn without working out one.
    _cards.addNumberCards(missing, waysCardSize);
    askAbout(target);
}

void Vesk_WayToMakeANumber::onStart() {
    quizBegan();
    std::vector<kit::SentenceRow*> rows;
    for (const auto& row : _rows) rows.push_back(row.get());
    kit::showRows(rows, sentencesArea());
    _cards.sizeToSlots();
    _cards.showInBar(waysBarRatio);
}
