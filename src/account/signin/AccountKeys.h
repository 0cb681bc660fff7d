#pragma once

/// The settings and the named events that the account screens share.
namespace account {

/// On while the account is a guest's, or has no confirmed contact.
inline constexpr const char* unverifiedKey = "account_unverified";
inline constexpr const char* hideGateKey = "key_hide_calculator";
/// On, also when unset, while the account has no password of its own.
inline constexpr const char* needsPasswordKey = "need_to_fill_password";
/// The address that the parent gave for the e-book, until it is confirmed.
inline constexpr const char* promptedEmailKey = "def_temp_email_for_enter_info_thread";

/// The user is stored, and the login view may finish.
inline constexpr const char* signedInEvent = "event_login_successfully";
/// A sign-in has failed or was given up. It may carry a message to show.
inline constexpr const char* signInCancelledEvent = "event_login_cancelled";
/// A popup of the login view has come up, and the view's own buttons take touches again.
inline constexpr const char* enableButtonsEvent = "event_enable_buttons";
/// The platform's own sign-in page has closed, and its answer is on the way.
inline constexpr const char* providerReturnedEvent = "event_completed_login_browser";
// These three carry a list of two texts: the provider's token, and the address or number.
inline constexpr const char* facebookTokenEvent = "event.facebooklogin.android.finished";
inline constexpr const char* googleTokenEvent = "event.googleSignIn.finished";
inline constexpr const char* phoneTokenEvent = "event.accountkit.android.finished";
// How a sign-in with a link token has ended. The first two leave their result in ap::Auth::lastLinkResult().
inline constexpr const char* linkSignedInEvent = "event_show_change_default_password_screen";
inline constexpr const char* linkNeedsPhoneEvent = "event_show_update_phone_number_screen";
inline constexpr const char* linkFailedEvent = "event_login_when_link_account_failed";
/// The parent's address, number or password has changed.
inline constexpr const char* userChangedEvent = "update_info_manager";

}  // namespace account
