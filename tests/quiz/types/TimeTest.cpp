// Each test reads the clock as a child does, from its hands or its digits, and never asks for a hint.
#include <regex>

#include "CountingFixture.h"
#include "engine/widgets/Text.h"
#include "quiz/content/model/TimeOfDay.h"
#include "quiz/content/widgets/clocks/AnalogClock.h"
#include "quiz/content/widgets/clocks/DigitalClock.h"
#include "quiz/types/measurement/Kiro_ReadClockAndWriteTime.h"

namespace {

using math::time::TimeOfDay;

/// A time as a child reads it off a caption: "07:30", "7:30 p.m.", "half past 7", "Quarter to twelve".
std::optional<TimeOfDay> readTime(std::string caption) {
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

class Clocks : public Counting {
protected:
    /// The time on the clock: its hands, or its digits.
    TimeOfDay clockTime() {
        if (auto* dial = app.find<math::AnalogClock>()) {
            const float hourTurn = dial->getChildByName("hour")->getRotation();
            const float minuteTurn = dial->getChildByName("minute")->getRotation();
            return TimeOfDay::wrapped(static_cast<int>(hourTurn / 30), static_cast<int>(std::round(minuteTurn / 6)));
        }
        auto* digital = app.find<math::DigitalClock>();
        EXPECT_TRUE(digital);
        std::optional<TimeOfDay> time;
        digital->forEachInTree([&](Node& node) {
            if (auto* text = dynamic_cast<engine::Text*>(&node); text && !time) time = readTime(text->getText());
        });
        EXPECT_TRUE(time);
        return time.value_or(TimeOfDay{});
    }
    bool asks(const std::string& words) const { return question().find(words) != std::string::npos; }
};

TEST_F(Clocks, TheTimeIsReadOffTheClockAndCountedOnByTheHoursAsked) {
    forEach({"clock-read-oclock", "clock-read-oclock-digital", "clock-read-oclock-words", "clock-read-half",
             "clock-read-half-words", "clock-read-quarters", "clock-read-24-hours", "clock-hours-later",
             "clock-hours-earlier", "clock-hours-later-past-twelve", "clock-hours-later-24-hours"},
            [&](const std::string&) {
                TimeOfDay right = clockTime();
                if (asks("later")) right = right.plusHours(numberInQuestion());
                if (asks("earlier")) right = right.plusHours(-numberInQuestion());
                // Exactly one button names the time, as the dial shows it; a caption that names no time is a fault.
                choose<Math_Answer>(shown<Math_Answer>(), [&](Math_Answer* button) {
                    const std::optional<TimeOfDay> time = readTime(button->getTextString());
                    EXPECT_TRUE(time) << button->getTextString();
                    return time && math::time::looksAlikeOnDial(*time, right);
                });
            });
}

TEST(ClockChoices, AreThreeTimesThatLookApartOnTheDial) {
    for (const bool randomMinutes : {false, true}) {
        for (int hour = 0; hour < 24; ++hour) {
            const TimeOfDay right = TimeOfDay::wrapped(hour, 30);
            int minute = 0;
            const auto times =
                measurement::timesToChoose(right, {0, 23}, [&] { return randomMinutes ? (minute += 15) % 60 : 30; });
            ASSERT_EQ(times.size(), 3u);
            EXPECT_EQ(times.front(), right);
            for (std::size_t i = 0; i < times.size(); ++i) {
                for (std::size_t j = i + 1; j < times.size(); ++j) {
                    EXPECT_NE(times[i].dialHour(), times[j].dialHour()) << "15:00 and 03:00 look alike on a dial";
                }
            }
        }
    }
}

TEST_F(Clocks, OptionsThatCannotBePlayedAreRefused) {
    for (const std::string game : {
             R"("game": {"game_option": "Current", "round_minute": 0, "minute": -1})",
             R"("game": {"game_option": "Before", "distance": {"minimum": 12, "maximum": 12}, "hour": false})",
             R"("game": {"game_option": "After", "distance": {"minimum": 12, "maximum": 12}, "hour": false})",
             R"("game": {"mode24": "yes"})",
         }) {
        EXPECT_FALSE(startWith("Kiro_ReadClockAndWriteTime", game, "clock-read-oclock")) << game;
    }
    // A misspelt word of an option that gives every other word a meaning plays so, and is named for the author.
    kit::clearUnknownWords();
    EXPECT_TRUE(startWith("Kiro_ReadClockAndWriteTime", R"("game": {"game_option": "Curent"})", "clock-read-oclock"));
    EXPECT_THAT(kit::unknownWords(), testing::ElementsAre("game_option: Curent"));
    kit::clearUnknownWords();
}

}  // namespace
