#include "quiz/content/widgets/BlockText.h"

#include <cctype>

#include "core/kqhelper/String.h"
#include "engine/draw/Label.h"

using namespace engine;

namespace math::text {

Label* makeCaption(float fontSize, std::string text) {
    auto* caption = make<Label>(std::move(text), boldFont);
    setCaptionSize(caption, fontSize);
    return caption;
}

int outlineFor(float fontSize) {
    return std::clamp(static_cast<int>(fontSize / 13), 2, 5);
}

void setCaptionSize(Label* caption, float fontSize) {
    caption->setFontSize(fontSize);
    caption->setOutline(darkBlue, outlineFor(fontSize));
}

int blockOutlineFor(float fontSize) {
    return std::clamp(static_cast<int>(fontSize * 0.05f), 2, 5);
}

std::string capitalized(std::string text) {
    if (text.empty()) return text;
    // The first letter may take several bytes, as "ă" and "đ" do.
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    return kqhelper::string::toUpper(text.substr(0, length)) + text.substr(std::min(length, text.size()));
}

std::string onTwoLines(std::string text) {
    const std::size_t middle = text.size() / 2;
    const std::size_t before = text.rfind(' ', middle);
    const std::size_t after = text.find(' ', middle);
    const std::size_t at =
        before == std::string::npos || (after != std::string::npos && after - middle < middle - before) ? after
                                                                                                        : before;
    if (at != std::string::npos) text[at] = '\n';
    return text;
}

namespace {

constexpr std::string_view minusSign = "\u2212";

bool isLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
/// What a sign may stand between: a number, a blank, a bracket.
bool isOperand(char c) {
    return isDigit(c) || c == '?' || c == ')' || c == '(';
}

/// The sign that begins at the place, as it is drawn, and its length in the text; none where there is no sign.
std::pair<std::string_view, std::size_t> signAt(std::string_view text, std::size_t at) {
    for (const std::string_view sign : {std::string_view("\u00d7"), std::string_view("\u00f7"), minusSign}) {
        if (text.substr(at).starts_with(sign)) return {sign, sign.size()};
    }
    const char c = text[at];
    if (c == '+' || c == '=' || c == '<' || c == '>') return {text.substr(at, 1), 1};
    // A hyphen joins the words that it stands between.
    const bool inWord = (at > 0 && isLetter(text[at - 1])) || (at + 1 < text.size() && isLetter(text[at + 1]));
    if (c == '-' && !inWord) return {minusSign, 1};
    return {{}, 0};
}

/// The length of a unit that begins at the place and ends a word, or 0.
std::size_t unitAt(std::string_view text, std::size_t at) {
    for (const std::string_view unit : {"mm", "cm", "dm", "km", "kg", "ml", "m", "g", "l"}) {
        const std::size_t end = at + unit.size();
        if (text.substr(at).starts_with(unit) && (end == text.size() || !isLetter(text[end]))) return unit.size();
    }
    return 0;
}

}  // namespace

std::string typeset(std::string_view text) {
    std::string drawn;
    for (std::size_t at = 0; at < text.size();) {
        const auto [sign, length] = signAt(text, at);
        if (length > 0) {
            // Between two operands the sign is binary, and stands apart; before a number alone it is the number's.
            const bool binary = !drawn.empty() && (isOperand(drawn.back()) || drawn.back() == ' ');
            if (binary && drawn.back() != ' ') drawn += ' ';
            drawn += sign;
            at += length;
            if (binary && at < text.size() && text[at] != ' ') drawn += ' ';
            continue;
        }
        if (isDigit(text[at]) && at + 1 < text.size() && isLetter(text[at + 1])) {
            drawn += text[at++];
            if (unitAt(text, at) > 0) drawn += ' ';
            continue;
        }
        drawn += text[at++];
    }
    return drawn;
}

}  // namespace math::text
