#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "platform/Camera.h"

// What the device offers. Each class here gives harmless answers and touches nothing outside the app, which is what
// tests run on; desktop/ overrides them for the real thing.

namespace platform {

/// Facts about the machine.
class Device {
public:
    virtual ~Device() = default;

    /// Stays the same from one launch to the next.
    virtual std::string id() const { return "||"; }
    /// Proves to the servers that a request comes from this device, as the id, which screens show, cannot. It is
    /// never shown or logged. Empty where there is none, and then no guest can sign in.
    virtual std::string secret() const { return {}; }
    virtual std::string os() const { return "linux"; }
    virtual std::string description() const { return {}; }
    virtual std::string shortDescription() const { return {}; }
    /// The year in which a machine like this one was a good one.
    virtual int yearClass() const { return 2018; }
    /// Whether typing brings up a keyboard that covers the lower part of the screen.
    virtual bool hasScreenKeyboard() const { return false; }
    /// Puts away a keyboard on the screen. A desktop's keyboard is not on the screen.
    virtual void dismissKeyboard() {}
    /// The depth of a cut-out along the screen's long edge, in points, which the screens keep clear.
    virtual float notchHeight() const { return 0; }
    /// A count of builds beside the version; empty where the version is all there is.
    virtual std::string buildNumber() const { return {}; }
    /// Empty where there is no push service.
    virtual std::string pushToken() const { return {}; }
    /// Whether the machine has a network connection beyond itself.
    virtual bool isOnline() const { return true; }
    /// The screen's diagonal; 0 where it is not known.
    virtual float screenInches() const { return 0; }
};

/// Hands web pages, mail and phone numbers to other programs.
class Launcher {
public:
    virtual ~Launcher() = default;

    /// Only http, https, mailto and tel links without control characters may be opened.
    static bool isAllowed(std::string_view url);
    /// False when the link is not allowed, or nothing could be started.
    bool openUrl(std::string_view url);
    /// The last link that was opened.
    const std::string& lastUrl() const { return _lastUrl; }
    /// The folder where what the user fetches is saved; empty where there is none.
    virtual std::string downloadsFolder() const { return {}; }

protected:
    virtual bool launch(const std::string& /*url*/) { return true; }

private:
    std::string _lastUrl;
};

/// Signs in through another company's account, or through the platform's own check of a phone number.
class SocialSignIn {
public:
    enum class Provider { Facebook, Google, Phone };
    struct Credential {
        std::string token;
        /// The e-mail address, or the phone number.
        std::string contact;
    };
    /// Gets none when the sign-in failed or was given up.
    using Completion = std::function<void(std::optional<Credential>)>;

    virtual ~SocialSignIn() = default;

    virtual bool isAvailable(Provider) const { return false; }
    /// Answers exactly once, on a later step. A provider that is not available fails on the next.
    virtual void signIn(Provider provider, std::string_view phoneNumber, engine::Owner& owner, Completion done);
};

/// Holds a link that came from outside until the app asks for it.
class LinkInbox {
public:
    using Listener = std::function<void(const std::string& url)>;

    void receive(std::string url) { _pending = std::move(url); }
    void setListener(Listener listener) { _listener = std::move(listener); }
    /// Hands the pending link, if there is one, to the listener on the next step.
    void fetch();

private:
    engine::Owner _timers;
    std::string _pending;
    Listener _listener;
};

/// The implementations in use. Start-up installs the desktop's, and a test may install its own.
struct Services {
    std::unique_ptr<Device> device = std::make_unique<Device>();
    std::unique_ptr<Launcher> launcher = std::make_unique<Launcher>();
    std::unique_ptr<SocialSignIn> socialSignIn = std::make_unique<SocialSignIn>();
    LinkInbox links;
    /// Where the worksheet scanner's pictures come from. Here there is no camera.
    CameraMaker camera = [] { return std::make_unique<PictureCamera>(std::vector<Frame>{}); };
};

Services& services();
Device& device();
Launcher& launcher();
SocialSignIn& socialSignIn();
LinkInbox& links();

}  // namespace platform
