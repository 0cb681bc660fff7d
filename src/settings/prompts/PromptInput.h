#pragma once

#include <string>
#include <string_view>

#include "core/kqhelper/Language.h"

// What the prompts' number fields keep of the typing. Vietnamese numbers are written without a '+'. The filter looks
// only at the end of the text, as it is typed one character at a time; a phone field keeps its typing by
// account::Input::FormPhone, under the same rule with the '+' and the length of a phone number, and a phone number is
// checked by the rule of every screen, kqhelper::string::isValidPhoneNumber.
namespace settings::prompts {

using kqhelper::language::LangId;

/// Drops what ends the text until it ends in a digit, or in English in a '+'.
std::string validNumberInput(std::string_view text, LangId language);

/// Only digits, but for a '+' at the front in English. True for an empty text.
bool isUTF8StringNumberValid(std::string_view text, LangId language);

}  // namespace settings::prompts
