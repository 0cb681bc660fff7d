#pragma once

#include <string>

namespace ap::api {

/// Records a failed account request as the analytics event "store_error_api".
struct StoreError {
    /// The address and the body must already be masked.
    static void call(const std::string& url, const std::string& message, const std::string& actionName,
                     const std::string& requestBody);
};

}  // namespace ap::api
