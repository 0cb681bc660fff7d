#include "server/api/Apis.h"

#include <SQLiteCpp/Transaction.h>

#include <stdexcept>
#include <utility>

namespace server {
namespace {

/// The account whose session the call brings on the calling device. A session kept from before sessions knew their
/// device is first given to this one, where it may be: this lookup writes.
std::optional<std::int64_t> sessionOfCaller(Accounts& accounts, const Call& call) {
    accounts.bindUnboundSession(call);
    return accounts.sessionOf(call);
}

/// What a session has to have proven of its account for the route, beyond being the calling device's.
enum class Asks { Nothing, Proof, ProofToSpend };

Asks asks(const Route& route, const Call& call, const Account& account) {
    // A guest's session is its own device's, which is all that a guest can prove.
    if (account.isGuest()) return Asks::Nothing;
    switch (route.needs) {
        case Needs::Proof: return Asks::Proof;
        case Needs::SpentProof: return Asks::ProofToSpend;
        case Needs::NewPassword: return account.passwordHash.empty() ? Asks::Proof : Asks::ProofToSpend;
        case Needs::Nothing:
        case Needs::Session: break;
    }
    return route.asksProof && route.asksProof(call, account) ? Asks::Proof : Asks::Nothing;
}

/// A call that may go on to its route.
struct Admitted {
    Call call;
    bool spendsProof = false;  ///< Whether the call spends its session's proof once the route has answered.
};

/// The call as the route may see it, once what the route needs has been judged: its token only if it is a session of
/// the calling device. Refuses what the route does not get.
Admitted admit(Backend& backend, const Route& route, Call call) {
    const auto accountId = sessionOfCaller(backend.accounts, call);
    const bool broughtToken = !call.token.empty();
    if (!accountId) call.token.clear();
    if (route.needs == Needs::Nothing) return {std::move(call)};
    if (!accountId) throw route.needs == Needs::NewPassword && !broughtToken ? refusal::proofNeeded : refusal::badToken;

    const Account account = backend.accounts.byId(*accountId).value();
    switch (asks(route, call, account)) {
        case Asks::Nothing: return {std::move(call)};
        case Asks::Proof:
            if (backend.accounts.proofOf(call) == Accounts::Proven::No) throw refusal::confirmAccount;
            return {std::move(call)};
        case Asks::ProofToSpend:
            if (backend.accounts.proofOf(call) != Accounts::Proven::Since) throw refusal::proofNeeded;
            return {std::move(call), true};
    }
    throw std::logic_error("a need that the door does not know");
}

}  // namespace

Routes allRoutes() {
    Routes all;
    for (Routes (*routes)() : {contentRoutes, developerRoutes, signInRoutes, passwordRoutes, familyRoutes}) {
        std::ranges::move(routes(), std::back_inserter(all));
    }
    return all;
}

Reply Door::answer(const Route& route, Call call) {
    call.now = _clock();
    Reply reply = [&] {
        const std::lock_guard lock(_mutex);
        SQLite::Transaction transaction(_backend.database.connection());
        try {
            const Admitted admitted = admit(_backend, route, std::move(call));
            Reply answered = route.handle(_backend, admitted.call);
            if (admitted.spendsProof) _backend.accounts.spendProof(admitted.call);
            transaction.commit();
            return answered;
        } catch (const Refusal&) {
            transaction.commit();
            throw;
        }
    }();
    if (reply.afterwards) std::exchange(reply.afterwards, nullptr)();
    return reply;
}

std::optional<std::int64_t> Door::userOf(const TreeService::Credentials& credentials) {
    Call call{.token = credentials.token, .now = _clock()};
    call.params.emplace("device_id", credentials.deviceId);
    call.params.emplace("device_secret", credentials.deviceSecret);
    const std::lock_guard lock(_mutex);
    SQLite::Transaction transaction(_backend.database.connection());
    const auto user = sessionOfCaller(_backend.accounts, call);
    transaction.commit();
    return user;
}

}  // namespace server
