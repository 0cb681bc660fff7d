/*
 * Fetches one lesson's activities and writes them to the database. The reply is a list of parts;
 * LessonRows walks it and collects shuffle flags, activities and archive sizes, and the database
 * is written after the whole list is read, before the caller is told.
 */
#include "services/content/LessonDetails.h"

#include "data/Connector.h"
#include "services/content/Base.h"

using namespace services;

namespace kq::api {
namespace {

/// Gathers the rows of one reply.
struct LessonRows {
    int lessonId;
    // One flag for each part in the reply, with part 1 at index 0.
    std::vector<bool> shuffled;
    std::vector<db::Activity> activities;
    std::vector<std::pair<std::string, int>> sizes;

    /// What an activity and an intro have in common. It notes the archive's size.
    db::Activity readDownload(const Json& element, const char* idName) {
        db::Activity row{.activity_id = element.getInt(0, idName),
                         .game_id = element.getInt(0, "game_id"),
                         .url = element.getRawString("", "url_download")};
        // Clamped while still a double, because converting a double beyond the range of int is
        // undefined. A negative size becomes 0.
        const double size = std::clamp<double>(element.getNumber(0, "file_size"), 0, std::numeric_limits<int>::max());
        sizes.emplace_back(row.url, static_cast<int>(size));
        return row;
    }

    void readActivity(const Json& element, int part) {
        db::Activity row = readDownload(element, "activity_id");
        row.name = element.getRawString("", "name");
        row.lesson_id = lessonId;
        row.quantity = element.getInt(0, "quantity");
        row.order_by = element.getInt(0, "order_by");
        row.part = part;
        if (const Json tutorial = element["tutorial"]; tutorial.isObject()) {
            // A tutorial becomes a row of its own, ahead of the activity that refers to it by id.
            // It gets no lesson_id, part or order here. The id is copied at once, as a later
            // insertion may move the rows.
            row.tutorial_id = activities.emplace_back(readDownload(tutorial, "ac_id")).activity_id;
            row.status = tutorial.getBool(false, "status");
        }
        activities.push_back(std::move(row));
    }

    void readPart(const Json& element) {
        const int part = element.getInt(0, "part");
        // With 4 parts in the reply, part 4 sets index 3, while part 0 or 5 sets no flag. The
        // activities of such a part are still stored under its number.
        if (part >= 1 && part <= std::ssize(shuffled)) shuffled[part - 1] = element.getBool(false, "is_random");
        for (const Json& activity : element.getArray("list_ac")) {
            if (activity.isObject()) readActivity(activity, part);
        }
    }
};

void store(int lessonId, const Json& parts) {
    LessonRows rows{lessonId, std::vector<bool>(parts.count())};
    for (const Json& part : parts.getArray()) rows.readPart(part);

    db::Connector& database = *db::Connector::getInstance();
    database.updateLessonRandomInfo(lessonId, rows.shuffled);
    database.addActivities(rows.activities);
    database.addFileSize(rows.sizes);
}

}  // namespace

void LessonDetails::call(const engine::Owner& owner, int lessonId, Completion done) {
    const Base request{.path = "activities/list", .params = {{"lesson_id", std::to_string(lessonId)}}};
    request.send(owner.guarded([lessonId, done = std::move(done)](const Reply& reply) {
        // A good reply whose data is no list stores nothing and still counts as a success.
        if (reply.ok && reply.data.isArray()) store(lessonId, reply.data);
        if (done) done(reply.ok);
    }));
}

}  // namespace kq::api
