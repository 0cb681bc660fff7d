#pragma once

#include <string>
#include <vector>

#include "quiz/content/model/ImageRef.h"
#include "quiz/content/model/TimeOfDay.h"

namespace math {

/// A time as the clocks write and say it, with no clock to show it: for the buttons and questions beside a clock.
class TimeReading {
public:
    /// The second adds "a.m." or "p.m.".
    enum class Reading { TwentyFourHour, TwelveHour };
    /// "07:30", "half past 7", "Half past Seven".
    enum class Form { digits, shortText, words };

    explicit TimeReading(time::TimeOfDay time = {}) : _time(time) {}
    time::TimeOfDay time() const { return _time; }

    /// "15:30", "3:30 p.m."
    std::string getTimeNumber(Reading reading) const;
    /// "half past 3", "3:30 p.m.". A phrase names the hour as the dial does, so that what is shown and what is
    /// said name the same time.
    std::string getTimeSemiText(Reading reading) const;
    /// "Half past Three", "half past Three p.m."
    std::string getTimeText(Reading reading) const;
    /// With `numbersOnly` the 12-hour reading leaves out "o'clock" and "half past".
    std::vector<std::string> getTimeAudios(Reading reading, bool numbersOnly = false) const;

    // The time as items without a picture, whose "name_1" is the 24-hour reading and "name_n" the 12-hour one: as a
    // short text, in digits and in words, with their voices. The id is the clock's.
    ImageRef shortTextItem(const std::string& id = {}) const;
    ImageRef digitsItem(const std::string& id = {}) const;
    ImageRef wordsItem(const std::string& id = {}) const;
    ImageRef item(Form form) const;
    /// The same as a button writes it: in lower case but for its first letter ("Half past seven").
    ImageRef caption(Form form) const;

private:
    using TextForm = std::string (TimeReading::*)(Reading) const;

    /// The hour as it is read out in numbers, which is never zero: 0 to 23, or 12 and 1 to 11.
    int spokenHour(Reading reading) const;
    ImageRef makeItem(TextForm form, bool numbersOnly, const std::string& id) const;

    time::TimeOfDay _time;
};

}  // namespace math
