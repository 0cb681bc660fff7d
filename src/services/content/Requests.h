// The small requests to the content server. services/Exchange.h says how every `call` behaves.
#pragma once

#include "services/Exchange.h"

namespace kq::api {

/// Registers the device, and stores the id and the country that it is given. It fails without an id.
struct Register {
    static void call(const engine::Owner& owner, services::Completion done);
};

/// The update check. It stores the notices and then raises services::notices::refreshedEvent.
struct Refresh {
    static void call(const engine::Owner& owner, services::Completion done);
};

/// Hands in the token for push messages.
struct RegisterToken {
    static void call(const engine::Owner& owner, const std::string& token, services::Completion done);
};

/// Asks whether a phone number is acceptable.
struct KQAPIVerifyViral {
    static void call(const engine::Owner& owner, const std::string& phone, services::MessageCompletion done);
};

/// Hands in the contact details of a parent who has no account.
struct MailRegister {
    static void call(const engine::Owner& owner, const std::string& email, const std::string& phone,
                     services::MessageCompletion done);
};

/// Sends a parent's message.
struct Feedback {
    static void call(const engine::Owner& owner, const std::string& message, services::Completion done);
};

/// Tells the server that the parent agreed to rate the app.
struct RateApp {
    static void call(const engine::Owner& owner, services::Completion done);
};

/// Uploads the backup of every child's progress.
struct Backup {
    static void call(const engine::Owner& owner, services::Completion done);
};

/// Fetches this device's backup, if it has one, and merges it in.
struct Restore {
    static void call(const engine::Owner& owner, services::Completion done);
};

}  // namespace kq::api
