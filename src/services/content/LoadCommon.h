#pragma once

#include "services/Exchange.h"

namespace kq::api {

/// Keeps the folder "common_resource/" as new as the archive that the app information offers.
struct LoadCommon {
    static constexpr const char* urlKey = "key.common.res.path";
    static constexpr const char* offeredVersionKey = "key.common.res.version.request";
    static constexpr const char* installedVersionKey = "key.common.res.version.curernt";

    /// The share of the setup chain's progress at which this step starts.
    static constexpr float firstPercent = 20;

    /// `progress` gets values from 20 to 99 while the archive downloads. A failure is a refusal unless no server
    /// answered.
    static void call(const engine::Owner& owner, services::StepCompletion done, std::function<void(float)> progress);
};

}  // namespace kq::api
