#pragma once

#include <string>

/// What the app does with the "country_code" of a reply.
namespace kq::api::country {

/// Stores the code and whether the device is abroad. The display language counts as settled, and stays as it is.
void store(const std::string& code);

/// Notes whether the device is abroad, and chooses the display language by that unless it is settled.
void chooseLanguage(const std::string& code);

}  // namespace kq::api::country
