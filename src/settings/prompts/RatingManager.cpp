/*
 * Keeps the problem lists for both languages and decides when the rating prompt opens. The
 * decision needs the server's permission, at least one counted occasion and a finished wait. The
 * occasions and the start of the wait are stored under keys of their own, and reset() puts both
 * back together once the parent has answered or closed a prompt.
 */
#include "settings/prompts/RatingManager.h"

#include "analytics/EventLogger.h"
#include "core/Json.h"
#include "core/kqhelper/Language.h"
#include "engine/Stage.h"
#include "settings/prompts/RatingPopups.h"
#include "settings/prompts/Waiting.h"

namespace {

constexpr const char* occasionsKey = "rating_item_count";
constexpr settings::Waiting ratingWaiting{"last_rating_time", 240};

std::vector<RatingProblem> readProblems(const Json& list) {
    std::vector<RatingProblem> problems;
    for (const Json& problem : list.getArray()) {
        problems.push_back({problem.getInt(0, "ticket_group_id"), problem.getString("", "name")});
    }
    return problems;
}

int countOccasions() {
    return TWDefault::getInstance()->getIntegerForKey(occasionsKey);
}

}  // namespace

void RatingManager::parseProblems(const std::string& json) {
    const Json lists = Json::fromText(json)["list_app_problem"];
    if (!lists.isObject()) return;
    _problemsVi = readProblems(lists["vi"]);
    _problemsEn = readProblems(lists["en"]);
}

// Hands out a reference to the manager's own list, which the next reply with lists replaces; copy
// it to keep indexes steady.
const std::vector<RatingProblem>& RatingManager::getProblems() const {
    return kqhelper::language::isDisplayVNLang() ? _problemsVi : _problemsEn;
}

void RatingManager::showRatingPopup() const {
    // Counted before the check, so the first call after a reset already meets the "at least 1"
    // rule. The occasion counts even when no scene runs or the prompt stays closed.
    TWDefault::getInstance()->setIntegerForKey(occasionsKey, countOccasions() + 1);
    const engine::Node* scene = engine::stage::running();
    // Looking for the prompt by its node name keeps a second one from opening over the first.
    if (!scene || !hasRatingPopupShow() || scene->getChildByName(RatingPopup::nodeName)) return;
    APPopupBase::open<RatingPopup>();
}

bool RatingManager::hasRatingPopupShow() const {
    return _ratingAllowed && countOccasions() >= 1 && ratingWaiting.isOver();
}

// Both parts hold the prompt back: the wait must run out, and a new occasion must be counted.
void RatingManager::reset() {
    TWDefault::getInstance()->setIntegerForKey(occasionsKey, 0);
    ratingWaiting.start();
}

void RatingManager::pushCleverTapTrackingData(const std::string& mood, const RatingProblem& problem,
                                              const std::string& comment) {
    kq::pushEvent("rating", {{"type", mood},
                             {"is_submit", true},
                             {"problem_id", problem.ticketGroupId},
                             {"problem_label", problem.name},
                             {"msg", comment}});
}
