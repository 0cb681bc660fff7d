// Reading a time as a child does: off a caption, a dial's hands or a clock's digits.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/widgets/Text.h"
#include "quiz/content/model/TimeOfDay.h"
#include "quiz/content/widgets/clocks/AnalogClock.h"

namespace clocks {

using math::time::TimeOfDay;

/// A time as a child reads it off a caption: "07:30", "7:30 p.m.", "half past 7", "Quarter to twelve".
inline std::optional<TimeOfDay> readTime(std::string caption) {
    std::ranges::transform(caption, caption.begin(), [](unsigned char c) { return std::tolower(c); });
    std::smatch match;
    if (std::regex_search(caption, match, std::regex(R"((\d+):(\d\d)( [ap]\.m\.)?)"))) {
        const int hour = std::stoi(match[1]) % 12 + (match[3] == " p.m." ? 12 : 0);
        return TimeOfDay::wrapped(match[3].matched ? hour : std::stoi(match[1]), std::stoi(match[2]));
    }
    const std::vector<std::string> words{"twelve", "one",   "two",   "three", "four", "five",
                                         "six",    "seven", "eight", "nine",  "ten",  "eleven"};
    int hour = -1;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (std::regex_search(caption, std::regex("\\b" + words[i] + "\\b"))) hour = static_cast<int>(i);
    }
    if (std::regex_search(caption, match, std::regex(R"(\b(\d+)\b)"))) hour = std::stoi(match[1]);
    if (hour < 0) return std::nullopt;
    if (caption.find("quarter to") != std::string::npos) return TimeOfDay::wrapped(hour - 1, 45);
    if (caption.find("quarter past") != std::string::npos) return TimeOfDay::wrapped(hour, 15);
    if (caption.find("half past") != std::string::npos) return TimeOfDay::wrapped(hour, 30);
    if (caption.find("o'clock") != std::string::npos) return TimeOfDay::wrapped(hour, 0);
    return std::nullopt;
}

/// The time on the clock: its hands, or its digits; none when it is covered.
inline std::optional<TimeOfDay> timeOn(math::ClockBase* clock) {
    if (auto* dial = dynamic_cast<math::AnalogClock*>(clock)) {
        if (!dial->getChildByName("hour")->isVisible()) return std::nullopt;
        const float hourTurn = dial->getChildByName("hour")->getRotation();
        const float minuteTurn = dial->getChildByName("minute")->getRotation();
        return TimeOfDay::wrapped(static_cast<int>(hourTurn / 30), static_cast<int>(std::round(minuteTurn / 6)));
    }
    std::optional<TimeOfDay> time;
    clock->forEachInTree([&](engine::Node& node) {
        if (auto* text = dynamic_cast<engine::Text*>(&node); text && !time) time = readTime(text->getText());
    });
    return time;
}

}  // namespace clocks
