#pragma once

#include <string>
#include <vector>

#include "engine/widgets/Layout.h"
#include "quiz/content/model/ImageRef.h"
#include "quiz/content/model/TimeOfDay.h"
#include "quiz/framework/BlockTypes.h"

namespace math {

/// What the analog and the digital clock share: a time of day, its texts and voices, a face, and a cover to hide it.
class ClockBase : public engine::Layout {
public:
    /// The second adds "a.m." or "p.m.".
    enum class Reading { TwentyFourHour, TwelveHour };
    /// The style that has a clock pick one.
    static constexpr int anyStyle = 0;

    virtual void setClockSize(int side);
    /// Any hour and minute, wrapped into a day: a minute of 60 is the next hour's o'clock.
    virtual void setTime(int hour, int minute);
    /// Hides the time behind a question mark.
    virtual void setMissingTime();
    int getHour() const { return _time.hour(); }
    int getMinute() const { return _time.minute(); }
    time::TimeOfDay getTime() const { return _time; }

    void show(float delay, animation::ObjectShowType type);
    /// Ends by removing the clock.
    void destroy(float delay, animation::ObjectShowType type);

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
    // short text, in digits and in words. Each setTime makes new ones.
    const ImageRef& getImgOfClock() const { return _clockItem; }
    const ImageRef& getImgTextOfClock() const { return _textItem; }

protected:
    static constexpr int usualSide = 200;

    /// The kind names the folder of the faces. A style that is not among them is chosen at random.
    ClockBase(std::string_view kind, int style, int styleCount);

private:
    using TextForm = std::string (ClockBase::*)(Reading) const;

    /// The hour as it is read out in numbers, which is never zero: 0 to 23, or 12 and 1 to 11.
    int spokenHour(Reading reading) const;
    ImageRef makeItem(TextForm form, bool numbersOnly) const;

    time::TimeOfDay _time;
    /// Within the theme, and without an extension.
    std::string _faceName;
    engine::Node* _face;
    engine::Node* _cover = nullptr;
    ImageRef _clockItem;
    ImageRef _numberItem;
    ImageRef _textItem;
};

}  // namespace math
