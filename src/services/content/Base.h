#pragma once

#include "services/Exchange.h"

namespace kq::api {

/// One request to the content server. Every refusal by the server has the code services::Refused.
struct Base {
    enum class PlatformType { Service, Mobile };

    static constexpr float timeoutSeconds = 10;

    PlatformType platform = PlatformType::Mobile;
    services::Method method = services::Method::Get;
    /// Within the family, with no '/' in front.
    std::string path;
    services::Params params;
    /// For a reply that is no envelope.
    services::Parser parseRaw = nullptr;

    /// The parameters that every request carries, as a form.
    static std::string buildBaseParams();

    /// Calls the handler once, on the UI thread.
    void send(services::ReplyHandler handle) const;
};

}  // namespace kq::api
