#pragma once

#include <string>
#include <vector>

#include "engine/widgets/Layout.h"
#include "quiz/content/model/ImageRef.h"
#include "quiz/content/widgets/BlockTypes.h"
#include "quiz/content/widgets/clocks/TimeReading.h"

namespace math {

/// What the analog and the digital clock share: a time of day, its texts and voices, a face, and a cover to hide it.
class ClockBase : public engine::Layout {
public:
    using Reading = TimeReading::Reading;
    /// The style that has a clock pick one.
    static constexpr int anyStyle = 0;

    virtual void setClockSize(int side);
    /// Any hour and minute, wrapped into a day: a minute of 60 is the next hour's o'clock.
    virtual void setTime(int hour, int minute);
    /// Hides the time behind a question mark.
    virtual void setMissingTime();
    /// Takes the question mark away, and shows the time again.
    virtual void showMissingTime();
    int getHour() const { return getTime().hour(); }
    int getMinute() const { return getTime().minute(); }
    time::TimeOfDay getTime() const { return _reading.time(); }

    void show(float delay, animation::ObjectShowType type);
    /// Ends by removing the clock.
    void destroy(float delay, animation::ObjectShowType type);

    /// How it writes and says its time.
    const TimeReading& reading() const { return _reading; }
    std::string getTimeNumber(Reading reading) const { return _reading.getTimeNumber(reading); }
    std::string getTimeSemiText(Reading reading) const { return _reading.getTimeSemiText(reading); }
    std::string getTimeText(Reading reading) const { return _reading.getTimeText(reading); }
    std::vector<std::string> getTimeAudios(Reading reading, bool numbersOnly = false) const {
        return _reading.getTimeAudios(reading, numbersOnly);
    }

    // The time as items without a picture, whose "name_1" is the 24-hour reading and "name_n" the 12-hour one: as a
    // short text, in digits and in words. Each setTime makes new ones.
    const ImageRef& getImgOfClock() const { return _clockItem; }
    const ImageRef& getImgNumberOfClock() const { return _numberItem; }
    const ImageRef& getImgTextOfClock() const { return _textItem; }

protected:
    static constexpr int usualSide = 200;

    /// The kind names the folder of the faces. A style that is not among them is chosen at random.
    ClockBase(std::string_view kind, int style, int styleCount);

private:
    TimeReading _reading;
    /// Within the theme, and without an extension.
    std::string _faceName;
    engine::Node* _face;
    engine::Node* _cover = nullptr;
    ImageRef _clockItem;
    ImageRef _numberItem;
    ImageRef _textItem;
};

}  // namespace math
