#include "services/account/ProfileRequests.h"

#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "data/Curriculum.h"
#include "data/LeadingInt.h"
#include "data/Profile.h"
#include "services/account/Base.h"

using namespace engine;
using namespace services;
using Child = kq::db::Profile;

namespace ap::api {
namespace {

constexpr int defaultGradeId = kq::gradeIds::preK;
constexpr const char* defaultAvatar = "avatar/avatar_1.png";

void markConverted(int profileId) {
    TWDefault::getInstance()->setBoolForKey(kq::Profile::convertedKey(profileId), true);
}

/// A child is stored only under an id of the server's: under any other, no later save would reach the server's
/// record, so a reply that names none is a failure.
bool storeUnder(int id, const Child& child) {
    if (id <= 0) return false;
    if (kq::Profile::getInstance()->createProfile(child.name, child.gender, child.age, child.avatar, child.grade_id,
                                                  id) < 0) {
        return false;
    }
    markConverted(id);
    return true;
}

void storeListed(const Json& element) {
    const int id = element.getInt(0, "id");
    Child child = kq::Profile::getInstance()->findProfile(id).value_or(
        Child{.avatar = defaultAvatar, .grade_id = defaultGradeId});
    child.name = element.getRawString("", "name");
    child.gender = element.getInt(0, "gender");
    child.age = element.getInt(0, "age");
    storeUnder(id, child);
}

Base saveRequest(const Child& child, int id, bool isNew) {
    return {.path = "account/update-profile",
            .params = {{"age", std::to_string(child.age)},
                       {"gender", std::to_string(child.gender)},
                       {"description", child.description},
                       {"profile_id", std::to_string(id)},
                       {"name", child.name},
                       {"is_new", isNew ? "1" : "0"}}};
}

/// The "profile_id" of an object, as a number or as text.
int idIn(const Json& object, int fallback) {
    const Json id = object["profile_id"];
    return id.isString() ? kq::leadingInt(id.getRawString("")).value_or(0) : id.getInt(fallback);
}

/// 0 when the reply gives none. The refusal of an upload may still name the id that the child already has.
int createdId(const Reply& reply, const Child& child, bool converting) {
    if (!reply.ok) return converting ? idIn(reply.data["data"], 0) : 0;
    if (reply.data.isArray() && reply.data[0].isObject()) return reply.data[0].getInt(0, "profile_id");
    return idIn(reply.data, child.profile_id);
}

}  // namespace

void ProfilesList::call(const Owner& owner, MessageCompletion done) {
    // A listed child without an id would take a new one of the device's own: such a list is refused whole.
    const auto allHaveIds = [](const Json& list) {
        return std::ranges::all_of(list.getArray(), [](const Json& child) { return child.getInt(0, "id") > 0; });
    };
    const Base request{.path = "account/profile-list", .method = Method::Get, .isComplete = allHaveIds};
    request.send([report = reportErrorMessage(owner, std::move(done))](const Reply& reply) {
        if (reply.ok) std::ranges::for_each(reply.data.getArray(), storeListed);
        report(reply);
    });
}

void CreateProfile::call(const Owner& owner, const Child& profile, bool converting, MessageCompletion done) {
    saveRequest(profile, 0, !converting).send([=, done = bound(owner, std::move(done))](const Reply& reply) {
        const int id = createdId(reply, profile, converting);
        if (storeUnder(id, profile)) return done(true, std::to_string(id));
        done(false, reply.ok ? kqhelper::language::getDisplayTextForKey("common.error") : reply.message);
    });
}

void UpdateProfile::call(const Owner& owner, const Child& profile, MessageCompletion done) {
    const Base request = saveRequest(profile, profile.profile_id, true);
    request.send([profile, done = bound(owner, std::move(done))](const Reply& reply) {
        if (!reply.ok) return done(false, reply.message);
        kq::Profile::getInstance()->updateProfile(profile);
        markConverted(profile.profile_id);
        done(true, std::to_string(profile.profile_id));
    });
}

void DeleteProfile::call(const Owner& owner, int profileId, MessageCompletion done) {
    const Base request{.path = "account/delete-profile", .params = {{"profile_id", std::to_string(profileId)}}};
    request.send([profileId, report = reportErrorMessage(owner, std::move(done))](const Reply& reply) {
        if (reply.ok) kq::Profile::getInstance()->removeProfile(profileId);
        report(reply);
    });
}

}  // namespace ap::api
