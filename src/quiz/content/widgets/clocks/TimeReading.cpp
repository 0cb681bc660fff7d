/*
 * Turns a time of day into digits, phrases and lists of voices, each in a 24-hour and a 12-hour
 * reading. The phrase methods ask time::phraseOf first and fall back on plain numbers where the
 * reading has no use for the phrase. Texts and voices choose their phrases separately, so a change
 * to one has to be weighed in the other. Vietnamese has branches of its own, because its hour
 * comes first.
 */
#include "quiz/content/widgets/clocks/TimeReading.h"

#include <fmt/format.h>

#include "core/kqhelper/String.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/Image.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/widgets/BlockText.h"

using math::number::getNumberAudio;
using math::resource::ResHelper;

namespace math {
namespace {

using Audios = std::vector<std::string>;
using time::Phrase;

std::string wordsOf(int hour) {
    return text::capitalized(number::getNumberText(hour));
}

Audios say(std::string_view words) {
    return ResHelper::getTextByTextGroup(words)->getAudios("name_1");
}

/// The word of the content's language.
std::string word(std::string_view english) {
    return ResHelper::getTextByTextGroup(english)->getText("name_1");
}

/// Vietnamese reads the hour first and the rest after "giờ": "ba giờ rưỡi", "bốn giờ kém mười lăm", "ba giờ sáng".
bool hourFirst() {
    return contentLanguage() == MathLanguage::Vietnamese;
}

/// What a 12-hour time ends with: "a.m." or "p.m.", or in Vietnamese the part of the day.
std::string_view partWords(time::TimeOfDay time) {
    return hourFirst() ? time::partOfDay(time) : time::halfOfDay(time);
}

// Keeps the order given, which is the order of speech. An empty part adds nothing, which is how
// callers leave a word out.
Audios joined(std::initializer_list<Audios> parts) {
    Audios all;
    for (const Audios& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace

// The 12-hour short text is bare digits such as "3:30 p.m.", so its voice is asked for numbers
// only. The other two forms let the voice say "half past".
ImageRef TimeReading::shortTextItem(const std::string& id) const {
    return makeItem(&TimeReading::getTimeSemiText, true, id);
}

ImageRef TimeReading::digitsItem(const std::string& id) const {
    return makeItem(&TimeReading::getTimeNumber, false, id);
}

ImageRef TimeReading::wordsItem(const std::string& id) const {
    return makeItem(&TimeReading::getTimeText, false, id);
}

ImageRef TimeReading::item(Form form) const {
    switch (form) {
        case Form::digits: return digitsItem();
        case Form::shortText: return shortTextItem();
        case Form::words: break;
    }
    return wordsItem();
}

// Lowers the whole text before raising its first letter, so "half past Seven p.m." becomes "Half
// past seven p.m.". It fills a new item and takes the voices over as they are.
ImageRef TimeReading::caption(Form form) const {
    const ImageRef written = item(form);
    ImageRef caption = ResHelper::createImage("");
    for (const char* key : {"name_1", "name_n"}) {
        caption->addProperty(key, text::capitalized(kqhelper::string::toLower(written->getText(key))),
                             written->getAudios(key));
    }
    return caption;
}

// Calls the given text method once for each reading. The voices come from getTimeAudios whatever
// the form, so only `numbersOnly` can make them differ between forms.
ImageRef TimeReading::makeItem(TextForm form, bool numbersOnly, const std::string& id) const {
    ImageRef item = ResHelper::createImage("");
    item->id = id;
    for (const auto& [key, reading] : {std::pair{"name_n", Reading::TwelveHour}, {"name_1", Reading::TwentyFourHour}}) {
        item->addProperty(key, (this->*form)(reading), getTimeAudios(reading, numbersOnly));
    }
    return item;
}

// Midnight's 0 is read as the dial's top hour in the 24-hour reading too, while 15:20 keeps its
// 15.
int TimeReading::spokenHour(Reading reading) const {
    if (reading == Reading::TwelveHour) return _time.dialHour();
    return _time.hour() == 0 ? time::hoursOnDial : _time.hour();
}

// Vietnamese cannot use inDigits12, since it ends the time with a part of the day: 15:05 is "3:05"
// and that word. The minute is padded to two digits, the hour is not.
std::string TimeReading::getTimeNumber(Reading reading) const {
    if (reading == Reading::TwentyFourHour) return time::inDigits24(_time);
    if (hourFirst()) return fmt::format("{}:{:02} {}", _time.dialHour(), _time.minute(), word(partWords(_time)));
    return time::inDigits12(_time);
}

// Only the full and the half hour have a short phrase, and only in the 24-hour reading: 15:30 is
// "half past 3", but 15:15 stays "15:15". The 12-hour reading passes both branches by and is
// written in digits.
std::string TimeReading::getTimeSemiText(Reading reading) const {
    if (reading == Reading::TwentyFourHour && hourFirst()) {
        const Phrase phrase = time::phraseOf(_time);
        const int hour = time::phraseHour(_time);
        if (phrase == Phrase::oClock) return fmt::format("{} {}", hour, word("o'clock"));
        if (phrase == Phrase::halfPast) return fmt::format("{} {} {}", hour, word("o'clock"), word("half past"));
    } else if (reading == Reading::TwentyFourHour) {
        const Phrase phrase = time::phraseOf(_time);
        if (phrase == Phrase::oClock) return fmt::format("{} o'clock", time::phraseHour(_time));
        if (phrase == Phrase::halfPast) return fmt::format("half past {}", time::phraseHour(_time));
    }
    return getTimeNumber(reading);
}

// The quarters are put in words only in the 24-hour reading: 15:45 is "Quarter to Four" there, but
// "3:45 p.m." in the 12-hour one. The hour comes from phraseHour, because a quarter to names the
// hour ahead.
std::string TimeReading::getTimeText(Reading reading) const {
    const Phrase phrase = time::phraseOf(_time);
    const std::string hour = wordsOf(time::phraseHour(_time));
    if (hourFirst()) {
        const std::string hours = fmt::format("{} {}", hour, word("o'clock"));
        // The space belongs to the ending, so the 24-hour reading, which has none, leaves no blank
        // behind.
        const std::string half = reading == Reading::TwelveHour ? " " + word(partWords(_time)) : "";
        if (phrase == Phrase::oClock) return hours + half;
        if (phrase != Phrase::none && (reading == Reading::TwentyFourHour || phrase == Phrase::halfPast))
            return fmt::format("{} {}{}", hours, word(time::wordsOf(phrase)), half);
        return getTimeNumber(reading);
    }
    if (reading == Reading::TwelveHour) {
        const std::string_view half = time::halfOfDay(_time);
        if (phrase == Phrase::oClock) return fmt::format("{} o'clock {}", hour, half);
        if (phrase == Phrase::halfPast) return fmt::format("half past {} {}", hour, half);
        return getTimeNumber(reading);
    }
    switch (phrase) {
        case Phrase::oClock: return hour + " o'clock";
        case Phrase::quarterPast: return "Quarter past " + hour;
        case Phrase::halfPast: return "Half past " + hour;
        case Phrase::quarterTo: return "Quarter to " + hour;
        case Phrase::none: break;
    }
    return getTimeNumber(reading);
}

Audios TimeReading::getTimeAudios(Reading reading, bool numbersOnly) const {
    const Phrase phrase = time::phraseOf(_time);
    const Audios phraseHour = getNumberAudio(time::phraseHour(_time));
    // Two hours are kept apart: at 15:45 the phrase needs four, but the numbers need three in the
    // 12-hour reading or fifteen in the 24-hour one. Swapping them would voice another time.
    const Audios hour = getNumberAudio(spokenHour(reading));
    if (hourFirst()) {
        // "Giờ" is always said: a bare "ba sáng" is no time.
        const Audios half = reading == Reading::TwelveHour ? say(partWords(_time)) : Audios{};
        const bool named = phrase != Phrase::none && (reading == Reading::TwentyFourHour || phrase == Phrase::halfPast);
        if (phrase == Phrase::oClock) return joined({phraseHour, say("o'clock"), half});
        if (named && !numbersOnly) return joined({phraseHour, say("o'clock"), say(time::wordsOf(phrase)), half});
        return joined({hour, say("o'clock"), getNumberAudio(_time.minute()), half});
    }
    if (reading == Reading::TwelveHour) {
        const Audios half = say(time::halfOfDay(_time));
        // With `numbersOnly` 15:00 is said as three and "p.m.", with no minutes, and 15:30 as
        // three, thirty and "p.m.".
        if (phrase == Phrase::oClock) return joined({phraseHour, numbersOnly ? Audios{} : say("o'clock"), half});
        if (phrase == Phrase::halfPast && !numbersOnly) return joined({say("half past"), phraseHour, half});
        return joined({hour, getNumberAudio(_time.minute()), half});
    }
    // `numbersOnly` plays no part here: 15:30 is "half past" and three either way, and 15:20 is
    // fifteen and twenty.
    switch (phrase) {
        case Phrase::oClock: return joined({phraseHour, say("o'clock")});
        case Phrase::quarterPast:
        case Phrase::halfPast:
        case Phrase::quarterTo: return joined({say(time::wordsOf(phrase)), phraseHour});
        case Phrase::none: break;
    }
    return joined({hour, getNumberAudio(_time.minute())});
}

}  // namespace math
