// Applies what was read from a user's tree to this device. Whatever has another shape than the app writes is
// passed over.
#pragma once

#include "core/Json.h"

namespace kq::cloud {

/// The name of a setting's leaf, in which dashes stand for the dots.
std::string leafOfSetting(std::string_view key);

/// Takes the settings that travel with the account from "user_settings".
void importSettings(const Json& settings);
/// Takes the picture and the grade of each child of "profiles" who is on this device. It adds no child.
void importProfileInfos(const Json& profiles);
/// Takes the progress from one child's node. Of two counts the larger is kept.
void importProgress(const Json& profile, int profileId);

}  // namespace kq::cloud
