/*
 * Maps the ids of lessons and skills to the paths of their sounds and pictures. Skills are looked
 * up in a table compiled into the program, lessons in a packaged JSON file. The functions build
 * paths only and do not check that the media exist.
 */
#include "core/kqhelper/Media.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/Json.h"

namespace kqhelper::ui {
namespace {

// Member order matters: thumb takes its default from audio, which must be set before it. A row
// with two values therefore uses one path for both sound and picture.
struct SkillMedia {
    int id;
    std::string_view audio;
    /// Differs only where the skill borrows the picture of an earlier grade.
    std::string_view thumb = audio;
};

// Paths have no folder prefix or extension, which the getters add. The rows follow the grades and
// not the ids (361 is followed by 93), so the table cannot be searched by halves. Keep the ids
// unique, because the search stops at the first match.
constexpr SkillMedia skills[] = {
    {296, "prek/up_to_3"},
    {303, "prek/up_to_5"},
    {310, "prek/up_to_9"},
    {318, "prek/up_to_20"},
    {325, "prek/comparisons"},
    {330, "prek/positions"},
    {336, "prek/classifications"},
    {342, "prek/patterns"},
    {349, "prek/measurements"},
    {356, "prek/flat_shapes"},
    {361, "prek/solid_shapes"},
    {93, "k/up_to_5"},
    {100, "k/up_to_9"},
    {107, "k/up_to_20"},
    {113, "k/up_to_100"},
    {117, "k/skip_counting"},
    {121, "k/comparisons"},
    {126, "k/patterns"},
    {133, "k/addition_up_to_5"},
    {139, "k/addition_up_to_10"},
    {146, "k/subtraction_up_to_5"},
    {154, "k/subtraction_up_to_10"},
    {160, "k/positions"},
    {171, "k/time"},
    {176, "k/classifications"},
    {184, "k/measurements"},
    {191, "k/picture_graph"},
    {200, "k/flat_shapes"},
    {205, "k/solid_shapes"},
    {221, "g1/up_to_50"},
    {227, "g1/decompose_numbers"},
    {231, "g1/comparisons"},
    {235, "g1/addition_up_to_10"},
    {240, "g1/subtraction_up_to_10"},
    {246, "g1/mixed_operations"},
    {250, "g1/spatial_sense"},
    {256, "g1/data_and_graph"},
    {262, "g1/measurements"},
    {266, "g1/patterns"},
    {270, "g1/time"},
    {277, "g1/2d_shapes"},
    {282, "g1/3d_shapes"},
    {386, "g1/skip_counting"},
    {387, "g1/up_to_120"},
    {388, "g1/advanced_addition"},
    {389, "g1/advanced_subtraction"},
    {421, "g1/addition_up_to_20"},
    {422, "g1/subtraction_up_to_20"},
    {522, "g2/up_to_100"},
    {523, "g2/up_to_1000"},
    {525, "g2/comparison", "g1/comparisons"},
    {526, "g2/skip_counting", "g1/skip_counting"},
    {527, "g2/add_within_20", "g1/addition_up_to_20"},
    {528, "g2/sub_within_20", "g1/subtraction_up_to_20"},
    {529, "g2/add_within_100"},
    {530, "g2/sub_within_100"},
    {531, "g2/add_within_1000"},
    {532, "g2/sub_within_1000"},
    {533, "g2/measure_custom_unit"},
    {534, "g2/measure_metric_unit"},
    {535, "g2/money"},
    {536, "g2/time", "g1/time"},
    {537, "g2/data_and_graph", "g1/data_and_graph"},
    {538, "g2/2d_shapes", "g1/2d_shapes"},
    {539, "g2/3d_shapes", "g1/3d_shapes"},
};

// A failed search gives the end of the array, which is not a row, so it becomes null here. A found
// row stays valid for as long as the program runs.
const SkillMedia* findSkill(int id) {
    const auto* found = std::ranges::find(skills, id, &SkillMedia::id);
    return found == std::end(skills) ? nullptr : found;
}

}  // namespace

// The JSON is keyed by the id as text. A lesson that is not in it adds the empty default to the
// folder.
std::string getLessonAudio(int lessonId) {
    const std::string folder = "sounds/did_ezeri/lesson_name/";
    return folder + Json::fromFile(folder + "lesson_names.json").getRawString("", std::to_string(lessonId));
}

// Skill 303 gives "sounds/did_ezeri/skill_name/prek/up_to_5.mp3".
std::string getSkillAudio(int skillId) {
    const SkillMedia* skill = findSkill(skillId);
    return skill ? fmt::format("sounds/did_ezeri/skill_name/{}.mp3", skill->audio) : "";
}

// Skill 536 shows "skill_thumb/g1/time.png", the picture of grade 1, although its sound is
// "g2/time".
std::string getSkillThumb(int skillId) {
    const SkillMedia* skill = findSkill(skillId);
    return skill ? fmt::format("skill_thumb/{}.png", skill->thumb) : "";
}

}  // namespace kqhelper::ui
