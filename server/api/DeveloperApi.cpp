/*
 * Answers GET requests for course content straight from the catalogue; the handlers write nothing,
 * and Door::answer runs them under its lock through the table that allRoutes collects.
 */
#include "server/api/Apis.h"

namespace server {
namespace {

Reply listCategories(Backend& backend, const Call&) {
    return backend.catalogue.course().developerCategories;
}

Reply listLessons(Backend& backend, const Call&) {
    return backend.catalogue.course().lessons;
}

/// The units are the lessons, so a unit's id and its lesson's id name the same list.
Reply listUnitActivities(Backend& backend, const Call& call) {
    const auto& units = backend.catalogue.course().activitiesByUnit;
    // The parameter's presence decides, not its value: with categories_id=3 and lesson_id=5, unit
    // 3 is looked up.
    const std::int64_t unit =
        call.params.contains("categories_id") ? call.number("categories_id") : call.number("lesson_id");
    const auto found = units.find(unit);
    // A unit without activities gives an empty list, not a refusal.
    return found == units.end() ? Json::array() : found->second;
}

Reply listGames(Backend& backend, const Call&) {
    return backend.catalogue.course().games;
}

}  // namespace

Routes developerRoutes() {
    // With Needs::Nothing, admit lets a call through even without a valid session.
    return {
        {Method::Get, "/developer/api/v1/mobile/categories/list", listCategories, Needs::Nothing},
        {Method::Get, "/developer/api/v1/mobile/lessson/list", listLessons, Needs::Nothing},
        {Method::Get, "/developer/api/v1/mobile/activities/list", listUnitActivities, Needs::Nothing},
        {Method::Get, "/developer/api/v1/mobile/game/list", listGames, Needs::Nothing},
    };
}

}  // namespace server
