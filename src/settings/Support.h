#pragma once

#include <string>

/// The ways to the maker's support. Each hands a link to the system.
namespace kqhelper::support {

/// The market that the server has put the device in, such as "th-TH"; the home market until it has.
std::string getCountryCode();
bool isHomeCountry();
std::string getPhoneNumber();

void sendSupportMail();
void callSupportPhone();
/// Also remembers that the parent went there.
void joinCommunityGroup();

}  // namespace kqhelper::support
