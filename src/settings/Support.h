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
/// Whether the machine is known to have a program for mail, or for calls: it never is, so the page offers both
/// links and the system says when nothing takes them.
inline bool isMailAvailable() {
    return false;
}
inline bool isPhoneAvailable() {
    return false;
}
/// Also remembers that the parent went there.
void joinCommunityGroup();

}  // namespace kqhelper::support
