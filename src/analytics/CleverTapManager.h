#pragma once

#include <string>
#include <utility>
#include <vector>

#include "analytics/AnalyticsPlugin.h"
#include "data/Records.h"
#include "engine/Object.h"

/// The engagement channel: it takes events, and the profiles of the parent and the children.
/// It writes to the same file as the analytics plugins, and sends nothing: a profile is handled once it is written,
/// so the step after a push runs once, on the next step. For the UI thread only.
class CleverTapManager {
public:
    enum class PUSH_TYPE { Update = 0, SignIn = 1 };

    /// As a profile id: the parent.
    static constexpr int parentId = -1;

    static CleverTapManager* getInstance();

    /// kq::pushEvent is the short way to call this. An event without properties is written with an empty object.
    void pushEvent(const std::string& name, const kq::EventParams& properties = {});
    /// Keeps the event until pushPendingEvents.
    void storePendingEvent(const std::string& name, const kq::EventParams& properties = {});
    void pushPendingEvents();

    /// Pushes the parent's profile. `done` runs on the next step; wrap it in Owner::guarded when it refers to
    /// its caller.
    void pushProfile(PUSH_TYPE type, engine::Callback done = {});
    /// Pushes a child's profile. For a child who is not stored it only calls back.
    void pushProfileByID(int profileId, PUSH_TYPE type, engine::Callback done = {});
    /// Empty for a child who is not stored.
    std::string getProfileJson(int profileId) const;

    /// Pushes the parent, then every child, the current one last.
    void updateUserInfoForAllAccounts();
    /// Pushes the children from that index on, one after another.
    void updateSequenceProfileData(const std::vector<kq::db::Profile>& profiles, size_t index);
    /// Pushes the current child, the parent, and the current child again.
    void updateParentInfoAndSignInWithCurrentProfileID();

    static bool isJsonVaild(const std::string& text);

private:
    std::vector<std::pair<std::string, kq::EventParams>> _pendingEvents;
    engine::Owner _owner;
};
