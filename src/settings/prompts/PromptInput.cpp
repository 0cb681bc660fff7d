/*
 * Trims typed text from its end until the last character passes the number rule, and checks whole
 * texts by the same rule.
 */
#include "settings/prompts/PromptInput.h"

#include "core/kqhelper/InputChecks.h"
#include "core/kqhelper/String.h"
#include "platform/Unicode.h"

namespace settings::prompts {
namespace {

/// Drops the last character while `keeps` refuses it.
std::string dropEnd(std::string_view text, const auto& keeps) {
    auto characters = platform::unicode::characters(text);
    while (!characters.empty() && !keeps(characters.back(), characters.size())) characters.pop_back();
    if (characters.empty()) return "";
    // The characters are views into the text, so the end of the last one kept gives the byte
    // length: "12a" keeps 2 bytes.
    return std::string(text.substr(0, characters.back().data() + characters.back().size() - text.data()));
}

bool onlyDigitsAfterPlus(std::string_view text, bool allowsPlus) {
    if (allowsPlus && text.starts_with('+')) text.remove_prefix(1);
    return kqhelper::string::isValidNumber(text);
}

}  // namespace

std::string validNumberInput(std::string_view text, LangId language) {
    // Each character is judged alone: in Vietnamese "12a+" becomes "12", while in English the '+'
    // passes and stops the trimming at once.
    return dropEnd(text,
                   [language](std::string_view last, std::size_t) { return isUTF8StringNumberValid(last, language); });
}

bool isUTF8StringNumberValid(std::string_view text, LangId language) {
    return onlyDigitsAfterPlus(text, language != kqhelper::language::Vietnamese);
}

}  // namespace settings::prompts
