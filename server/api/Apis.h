#pragma once

#include "server/Database.h"
#include "server/accounts/Accounts.h"
#include "server/accounts/Codes.h"
#include "server/accounts/Device.h"
#include "server/accounts/Outbox.h"
#include "server/call/Call.h"
#include "server/content/Catalogue.h"
#include "server/tree/TreeService.h"

#include <functional>
#include <mutex>
#include <type_traits>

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

/// What a route needs of a call before it runs. Every route states its own (Route), and the door judges it for every
/// call before the route runs (Door), so that no handler has to. A session is always the calling device's: a token that
/// comes with another device's id or secret, or with none, is taken for no token at all (Accounts::sessionOf), on
/// every route. No need is the zero value, so that leaving one out states none.
enum class Needs {
    Nothing = 1,  ///< Anyone. The session that the call may bring is the handler's to use.
    Session,      ///< A session of the calling device; refused with badToken otherwise.
    /// A session that has proven its account in the last Accounts::kProofSeconds, by its sign-in or since
    /// (Accounts::proofOf); a guest's proof is its own device. Refused with badToken without a session, with
    /// confirmAccount without the proof.
    Proof,
    /// A session that has shown a proof of its account since it was opened (Accounts::Proven::Since), which the call
    /// spends once its route has answered: a refused call keeps it. A guest's proof is its own device. Refused with
    /// badToken without a session, with proofNeeded without the proof.
    SpentProof,
    /// A session, to set a password with no old one. A call that brings no token at all is asked for a code's proof
    /// (proofNeeded), as the older views expect. A password in place of another takes what SpentProof takes; an
    /// account's first takes what Proof takes, as a new contact does, and keeps it: either would be a way in that a
    /// session alone had made.
    NewPassword,
};

/// One route of the API. It is made only as it is written in its table (consteval), and never without its need:
/// `{Method::Post, "/new", handle}` does not build, and neither does a need that is none of Needs'.
struct Route {
    using Handler = Reply (*)(Backend&, const Call&);
    /// For a route whose calls need a proof of the account only when they change who it is (a new contact, a first
    /// password): whether this one does. Judged after the session, before the handler runs, as Needs::Proof is.
    using AsksProof = bool (*)(const Call&, const Account&);

    consteval Route(Method method, const char* path, Handler handle, Needs needs, AsksProof asksProof = nullptr)
        : method(method), path(path), handle(handle), needs(needs), asksProof(asksProof) {
        if (needs < Needs::Nothing || needs > Needs::NewPassword) throw "a route states one of the needs";
    }

    Method method;
    const char* path;
    Handler handle;
    Needs needs;
    AsksProof asksProof;
};

static_assert(!std::is_constructible_v<Route, Method, const char*, Route::Handler>, "a route states its need");
static_assert(!std::is_default_constructible_v<Route>);

using Routes = std::vector<Route>;

/// Every route of the content and account API.
Routes allRoutes();

/// The one way in to the routes, for the server and for whatever plays calls to it without sockets. It takes one call
/// at a time.
class Door {
public:
    /// The time in Unix seconds, which every call is judged by.
    using Clock = std::function<std::int64_t()>;

    Door(Backend& backend, Clock clock) : _backend(backend), _clock(std::move(clock)) {}

    /// Judges what the route needs of the call, and runs it, at the clock's time: in a transaction, which a refusal
    /// commits, as a wrong code must count as a try, and a fault undoes; then what the reply does afterwards, with the
    /// database free for others. The route sees the call's token only if it is a session of the calling device. Throws
    /// the refusal or the fault.
    Reply answer(const Route& route, Call call);

    /// The account whose session a cloud tree's credentials bring, as for a route's call.
    std::optional<std::int64_t> userOf(const TreeService::Credentials& credentials);

private:
    Backend& _backend;
    const Clock _clock;
    std::mutex _mutex;
};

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
