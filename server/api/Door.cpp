#include "server/api/Apis.h"

namespace server {

Routes allRoutes() {
    Routes all;
    for (Routes (*routes)() : {contentRoutes, developerRoutes, signInRoutes, passwordRoutes, familyRoutes}) {
        std::ranges::move(routes(), std::back_inserter(all));
    }
    return all;
}

Call admit(Backend& backend, const Route& route, Call call) {
    const auto accountId = backend.accounts.sessionOf(call);
    const bool broughtToken = !call.token.empty();
    if (!accountId) call.token.clear();
    if (route.needs == Needs::Nothing) return call;
    if (!accountId)
        throw route.needs == Needs::PasswordSession && !broughtToken ? refusal::proofNeeded : refusal::badToken;

    const Account account = backend.accounts.byId(*accountId).value();
    if (route.needs == Needs::Proof || (route.asksProof && route.asksProof(call, account))) {
        backend.accounts.requireProof(call, account);
    }
    return call;
}

}  // namespace server
