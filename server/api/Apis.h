#pragma once

#include "server/Database.h"
#include "server/accounts/Accounts.h"
#include "server/accounts/Codes.h"
#include "server/accounts/Device.h"
#include "server/accounts/Outbox.h"
#include "server/call/Call.h"
#include "server/content/Catalogue.h"
#include "server/tree/TreeService.h"

namespace server {

/// What the handlers work on. They run one at a time, each in a transaction.
struct Backend {
    Backend(const std::filesystem::path& dataDir, const std::filesystem::path& contentDir)
        : database(dataDir / "accounts.sqlite"), outbox(dataDir / "outbox.txt"), catalogue(contentDir) {}

    Database database;
    Outbox outbox;
    Catalogue catalogue;
    Accounts accounts{database};
    Codes codes{database, outbox};

    /// For Reply::afterwards only: its token check waits for the running handler.
    TreeService* trees = nullptr;
};

enum class Method { Get, Post };

struct Route {
    Method method;
    const char* path;
    Reply (*handle)(Backend&, const Call&);
};

using Routes = std::vector<Route>;

/// The course, and what a device reports about itself.
Routes contentRoutes();

/// The lists of the developer test screens, under a root of their own.
Routes developerRoutes();

/// Signing in, registering, signing out and deleting an account.
Routes signInRoutes();

/// What a sign-in answers: the account's id, and the token that the calling device goes on with (Accounts::sessionFor).
Json signedIn(Backend& backend, const Call& call, const Account& account, Accounts::Proof proof);

/// One-time codes and passwords.
Routes passwordRoutes();

/// A signed-in account's details, children and reviews.
Routes familyRoutes();

/// Mails the booklet that the account asked for to an address that it had not proven, now that it has.
void mailWaitingBooklet(Backend& backend, const Call& call, const Account& account);

}  // namespace server
