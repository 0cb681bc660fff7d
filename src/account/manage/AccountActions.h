#pragma once

namespace engine {
class ListView;
class Node;
}  // namespace engine

/// What the account manager and the settings both offer. Signing out, upgrading and deleting end at start-up.
namespace account {

bool isGuest();

/// Asks whether the parent means it, and signs out.
void confirmSignOut();
/// Leads a guest to the sign-in screens. The children and their progress stay, and belong to the account once the
/// guest has registered.
void upgradeGuest();
/// Tells a guest that this needs an account, and offers upgradeGuest.
void inviteToRegister();
/// Deletes the account, for which the server wants a code verified first, and signs out.
void deleteAccount();
/// Goes through start-up again, in place of all scenes.
void restartApp();

/// Fills the list with each child's picture in a frame.
void showAvatars(engine::ListView& list);

/// Which of its actions an account page was used for.
struct Visit {
    bool editProfile = false;
    bool editUserInfo = false;
    bool detailProfile = false;
    bool logOut = false;
    bool upgradeAccount = false;

    /// Sends the engagement event, unless nothing was done, and starts afresh.
    void report();
};

/// Signs out or, for a guest, leads to the registration; the visit notes which.
void signOutOrUpgrade(Visit& visit);
/// The profile manager, for the caller to add over an account page, or in its place with `inPage`, where the page hides
/// until the manager is gone. As it closes, the page's list "lv_avatar" shows the children again. The visit notes what
/// the parent does there. Null when its layout cannot be loaded.
engine::Node* openProfiles(engine::Node& page, Visit& visit, bool inPage = false);

}  // namespace account
