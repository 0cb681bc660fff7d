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

/// What a route needs of a call before it runs; the server judges it for every route (Server.cpp), so that none can
/// forget it. A session is always the calling device's: a token that comes with another device's id or secret, or
/// with none, is taken for no token at all (Accounts::sessionOf), on every route.
enum class Needs {
    Nothing,  ///< Anyone. The session that the call may bring is the handler's to use.
    Session,  ///< A session of the calling device; refused with badToken otherwise.
    /// A session that has proven its account within Accounts::kProofSeconds (Accounts::requireProof): a guest's
    /// proof is its own device. Refused with badToken without a session, with confirmAccount without the proof.
    Proof,
    /// A session, to set a password with no old one: a call that brings no token at all is asked for a code's proof
    /// (proofNeeded), as the older views expect. The handler spends the proof that the session showed, which a
    /// refused call must keep.
    PasswordSession,
};

struct Route {
    Method method;
    const char* path;
    Reply (*handle)(Backend&, const Call&);
    Needs needs;
    /// For a route whose calls need a proof of the account only when they change who it is (a new contact, a first
    /// password): whether this one does. Judged after the session, before the handler runs.
    bool (*asksProof)(const Call&, const Account&) = nullptr;
};

using Routes = std::vector<Route>;

/// Every route of the content and account API.
Routes allRoutes();

/// The call as the route may see it, once what the route needs has been judged: its token only if it is a session of
/// the calling device. Refuses what the route does not get.
Call admit(Backend& backend, const Route& route, Call call);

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
