#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace services {

/// What the server clients need of the screens above them. app/Wiring.cpp sets these; any of them may be empty.
struct Hooks {
    /// Gets the text of each app-information document, for the rating and the user-information prompts.
    std::function<void(const std::string& json)> onAppInfo;
    /// Gets the server's switch for the rating prompt.
    std::function<void(bool allowed)> onRatingAllowed;
    /// Wipes the previous account's data, before a phone code signs another one in.
    std::function<void()> resetAccountData;
    /// Opens the login view over the running scene, after the server has refused the token and the user was
    /// forgotten. It is not called again while the node that it gave lives, nor while the start-up chain runs.
    /// The list of children is forgotten too, so after the sign-in the app must go through start-up again.
    std::function<engine::Node*()> openSignIn;
};

Hooks& hooks();

}  // namespace services
