/*
 * Checks how clocks write, say and draw a time, and how calendars lay out and letter a month. The
 * readings are compared with tables in English and in Vietnamese. Then each minute of the day is
 * "listened" to: the recordings are turned back into words, the words into a time, and that time
 * is compared with the one set. Dates are checked on their models alone, and calendar pages by the
 * texts and highlights found on the screen.
 */
#include <map>
#include <optional>
#include <span>

#include "core/kqhelper/Language.h"
#include "engine/draw/Label.h"
#include "quiz/content/model/Image.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/widgets/Calendar.h"
#include "quiz/content/widgets/clocks/AnalogClock.h"
#include "quiz/content/widgets/clocks/DigitalClock.h"
#include "tests/quiz/framework/QuizFixture.h"

using namespace engine;
using namespace math;
using namespace math::calendar;

namespace {

using Clocks = BlocksFixture;
using Calendars = BlocksFixture;

/// The recordings of numbers and special words.
std::vector<std::string> recordingsOf(const std::vector<std::string>& words) {
    std::vector<std::string> files;
    for (const std::string& word : words) {
        // The first character is enough to tell the two kinds apart, as no word in the tables
        // begins with a digit.
        const ImageRef item =
            std::isdigit(word[0]) ? number::getNumber(std::stoi(word)) : resource::ResHelper::getTextByTextGroup(word);
        // An item without a recording throws here, so it cannot pass as an empty name in both
        // lists.
        files.push_back(item->getAudios("name_1").at(0));
    }
    return files;
}

/// A time as the clock writes and says it, in the 24-hour and the 12-hour reading; "said" names numbers and words.
struct Reading {
    int hour, minute;
    // The short text is what getImgOfClock writes. The two others are the texts "name_1" and
    // "name_n" of getImgTextOfClock, for the 24-hour and the 12-hour reading.
    std::string shortText, words, twelveHourWords;
    std::vector<std::string> said, twelveHourSaid;
};

// One clock goes through all the cases, so nothing of an earlier time may linger in a later
// reading.
void expectReadings(AnalogClock& clock, std::span<const Reading> cases) {
    for (const Reading& time : cases) {
        clock.setTime(time.hour, time.minute);
        const ImageRef item = clock.getImgTextOfClock();
        EXPECT_EQ(clock.getImgOfClock()->getText("name_1"), time.shortText);
        EXPECT_EQ(item->getText("name_1"), time.words);
        EXPECT_EQ(item->getText("name_n"), time.twelveHourWords);
        EXPECT_EQ(item->getAudios("name_1"), recordingsOf(time.said));
        EXPECT_EQ(item->getAudios("name_n"), recordingsOf(time.twelveHourSaid));
    }
}

TEST_F(Clocks, WriteAndSayTheTimeAsPeopleDo) {
    // The two readings part at the quarters: 23:45 is "Quarter to Twelve", named by the coming
    // hour, in the first, and 11:45 p.m. in the second. At the half hour both use the phrase.
    const Reading cases[]{
        {9, 0, "9 o'clock", "Nine o'clock", "Nine o'clock a.m.", {"9", "o'clock"}, {"9", "o'clock", "a.m."}},
        // A phrase names the hour as the dial does, in both readings.
        {15,
         30,
         "half past 3",
         "Half past Three",
         "half past Three p.m.",
         {"half past", "3"},
         {"half past", "3", "p.m."}},
        {15, 0, "3 o'clock", "Three o'clock", "Three o'clock p.m.", {"3", "o'clock"}, {"3", "o'clock", "p.m."}},
        // Midnight is twelve, never zero.
        {0, 0, "12 o'clock", "Twelve o'clock", "Twelve o'clock a.m.", {"12", "o'clock"}, {"12", "o'clock", "a.m."}},
        {0, 5, "00:05", "00:05", "12:05 a.m.", {"12", "5"}, {"12", "5", "a.m."}},
        {0, 15, "00:15", "Quarter past Twelve", "12:15 a.m.", {"quarter past", "12"}, {"12", "15", "a.m."}},
        {12, 45, "12:45", "Quarter to One", "12:45 p.m.", {"quarter to", "1"}, {"12", "45", "p.m."}},
        {23, 45, "23:45", "Quarter to Twelve", "11:45 p.m.", {"quarter to", "12"}, {"11", "45", "p.m."}},
        {14, 15, "14:15", "Quarter past Two", "2:15 p.m.", {"quarter past", "2"}, {"2", "15", "p.m."}},
        // A minute of 60 is the next hour's o'clock.
        {9, 60, "10 o'clock", "Ten o'clock", "Ten o'clock a.m.", {"10", "o'clock"}, {"10", "o'clock", "a.m."}},
        {7, 20, "07:20", "07:20", "7:20 a.m.", {"7", "20"}, {"7", "20", "a.m."}},
        {0,
         30,
         "half past 12",
         "Half past Twelve",
         "half past Twelve a.m.",
         {"half past", "12"},
         {"half past", "12", "a.m."}},
        {21, 45, "21:45", "Quarter to Ten", "9:45 p.m.", {"quarter to", "10"}, {"9", "45", "p.m."}},
    };
    expectReadings(*make<AnalogClock>(), cases);
}

TEST_F(Clocks, ReadTheHourFirstInVietnamese) {
    // "o'clock" is said after the hour even before plain minutes, so 7:20 is three recordings and
    // a part of the day, where English has two and "a.m.". At 12:45 the first reading names the
    // coming hour, 1, and the second stays with 12 and 45.
    const Reading cases[]{
        {9, 0, "9 giờ", "Chín giờ", "Chín giờ sáng", {"9", "o'clock"}, {"9", "o'clock", "in the morning"}},
        {15,
         30,
         "3 giờ rưỡi",
         "Ba giờ rưỡi",
         "Ba giờ rưỡi chiều",
         {"3", "o'clock", "half past"},
         {"3", "o'clock", "half past", "in the afternoon"}},
        {12,
         45,
         "12:45",
         "Một giờ kém mười lăm",
         "12:45 trưa",
         {"1", "o'clock", "quarter to"},
         {"12", "o'clock", "45", "at noon"}},
        {7, 20, "07:20", "07:20", "7:20 sáng", {"7", "o'clock", "20"}, {"7", "o'clock", "20", "in the morning"}},
        // The part of the day goes by the hour, from its first hour to the last: sáng from 1 to 10, trưa 11 and 12,
        // chiều 13 to 18, tối 19 to 21, and đêm from 22 to 0.
        {1, 0, "1 giờ", "Một giờ", "Một giờ sáng", {"1", "o'clock"}, {"1", "o'clock", "in the morning"}},
        {10, 50, "10:50", "10:50", "10:50 sáng", {"10", "o'clock", "50"}, {"10", "o'clock", "50", "in the morning"}},
        {11, 0, "11 giờ", "Mười một giờ", "Mười một giờ trưa", {"11", "o'clock"}, {"11", "o'clock", "at noon"}},
        {13, 0, "1 giờ", "Một giờ", "Một giờ chiều", {"1", "o'clock"}, {"1", "o'clock", "in the afternoon"}},
        {18,
         30,
         "6 giờ rưỡi",
         "Sáu giờ rưỡi",
         "Sáu giờ rưỡi chiều",
         {"6", "o'clock", "half past"},
         {"6", "o'clock", "half past", "in the afternoon"}},
        {19,
         15,
         "19:15",
         "Bảy giờ mười lăm phút",
         "7:15 tối",
         {"7", "o'clock", "quarter past"},
         {"7", "o'clock", "15", "in the evening"}},
        {21,
         45,
         "21:45",
         "Mười giờ kém mười lăm",
         "9:45 tối",
         {"10", "o'clock", "quarter to"},
         {"9", "o'clock", "45", "in the evening"}},
        {22, 0, "10 giờ", "Mười giờ", "Mười giờ đêm", {"10", "o'clock"}, {"10", "o'clock", "at night"}},
        {0,
         30,
         "12 giờ rưỡi",
         "Mười hai giờ rưỡi",
         "Mười hai giờ rưỡi đêm",
         {"12", "o'clock", "half past"},
         {"12", "o'clock", "half past", "at night"}},
    };
    // The language is a setting of the whole program and not of the clock, so it is chosen before
    // the clock is made.
    kqhelper::language::setDisplayLangId(4);
    expectReadings(*make<AnalogClock>(), cases);
    // A failed expectation does not end the function, so the language is put back after a wrong
    // reading too.
    kqhelper::language::setDisplayLangId(1);
}

/// What a voice names: the hour and minute that it says, and the half of the day if it says one.
struct Heard {
    // An hour of -1 means that no number has been heard yet. By that listen() knows the first
    // number from the second.
    int hour = -1, minute = 0;
    // Empty when the voice names no half of the day, which is not the same as naming the
    // afternoon.
    std::optional<bool> morning;
    /// The first number said, before a phrase moves the hour.
    int saidHour = -1;
    // True for a plain "o'clock" as well as for the quarters and the half.
    bool phrased = false;
};

/// Listens to the recordings of a time as a child would: numbers, the phrases, "a.m." and "p.m.".
using Words = std::map<std::string, std::string>;

/// The word of each recording of a number of minutes, a phrase or a half of the day.
Words wordsOfRecordings() {
    Words wordOf;
    // The numbers 0 to 59 cover the hours as well as the minutes.
    for (int number = 0; number < 60; ++number)
        wordOf[recordingsOf({std::to_string(number)}).at(0)] = std::to_string(number);
    for (const char* word : {"o'clock", "quarter past", "half past", "quarter to", "a.m.", "p.m."}) {
        wordOf[recordingsOf({word}).at(0)] = word;
    }
    return wordOf;
}

// Only the order of the numbers matters: the first is the hour and the next the minute, wherever
// the phrase stands. "Quarter to" and "12" give 11:45, with 12 kept as the hour said.
Heard listen(const std::vector<std::string>& files, const Words& wordOf) {
    Heard heard;
    std::string phrase;
    for (const std::string& file : files) {
        // A recording that was not learnt beforehand throws here, so an unexpected word cannot be
        // passed over in silence.
        const std::string& word = wordOf.at(file);
        if (word == "a.m." || word == "p.m.")
            heard.morning = word == "a.m.";
        else if (std::isdigit(word[0]))
            (heard.hour < 0 ? heard.hour : heard.minute) = std::stoi(word);
        else
            phrase = word;
    }
    if (phrase == "quarter past") heard.minute = 15;
    if (phrase == "half past") heard.minute = 30;
    // Kept before "quarter to" takes an hour off: "quarter to 1" is heard as 0:45, though the
    // voice did not say zero.
    heard.saidHour = heard.hour;
    heard.phrased = !phrase.empty();
    if (phrase == "quarter to") heard.hour -= 1, heard.minute = 45;
    return heard;
}

TEST_F(Clocks, SayAndShowTheSameTimeAtEveryMinuteOfTheDay) {
    auto* clock = make<AnalogClock>();
    const Words words = wordsOfRecordings();
    for (int minute = 0; minute < time::minutesInDay; ++minute) {
        // The minutes of the whole day are wrapped into hours, so 75 becomes 1:15.
        const time::TimeOfDay shown = time::TimeOfDay::wrapped(0, minute);
        clock->setTime(shown.hour(), shown.minute());
        SCOPED_TRACE(time::inDigits24(shown));
        for (const ImageRef& item : {clock->getImgOfClock(), clock->getImgTextOfClock()}) {
            // The 12-hour voice names the very time, the 24-hour one the time on the dial.
            const Heard twelve = listen(item->getAudios("name_n"), words);
            // The value is read on the next line, so a voice without a half of the day has to stop
            // the case here.
            ASSERT_TRUE(twelve.morning.has_value());
            // The remainder turns 12 into 0 before the half of the day is added: 12 a.m. is hour
            // 0, 12 p.m. is 12 and 3 p.m. is 15.
            ASSERT_EQ(time::TimeOfDay::wrapped(twelve.hour % 12 + (*twelve.morning ? 0 : 12), twelve.minute), shown);
            const Heard full = listen(item->getAudios("name_1"), words);
            // A phrase says no half of the day, so "half past 3" must do for 15:30 as well. Only
            // the look of the dial can be compared.
            ASSERT_TRUE(time::looksAlikeOnDial(time::TimeOfDay::wrapped(full.hour, full.minute), shown));
            ASSERT_NE(twelve.saidHour, 0) << "the hour is never said as zero";
            ASSERT_NE(full.saidHour, 0);
            if (full.phrased) {
                ASSERT_LE(full.saidHour, 12) << "a phrase names the hour on the dial";
            }
        }
        // What is written beside it says the half of the day that the voice says.
        ASSERT_TRUE(clock->getImgTextOfClock()->getText("name_n").ends_with(shown.isMorning() ? "a.m." : "p.m."));
        ASSERT_EQ(clock->getImgOfClock()->getText("name_n"), time::inDigits12(shown));
    }
}

TEST_F(Clocks, ShowTheTimeUntilItIsHidden) {
    auto* dial = driver.show(make<AnalogClock>(7));
    dial->setTime(21, 45);
    // At 21:45 the hour hand stands at 9.75 hours of 30 degrees each, 292.5, and the minute hand
    // at 45 minutes of 6 degrees each, 270.
    EXPECT_FLOAT_EQ(driver.find("hour")->getRotation(), 292.5f);
    EXPECT_FLOAT_EQ(driver.find("minute")->getRotation(), 270);
    // Showing one hand after the time was hidden must leave the other one hidden.
    dial->setMissingTime();
    dial->showHand(AnalogClock::Hand::Minute);
    EXPECT_FALSE(driver.find("hour"));
    EXPECT_TRUE(driver.find("minute"));

    auto* digital = driver.show(make<DigitalClock>());
    digital->setShowSemiText(true);
    digital->setTime(15, 30);
    digital->hideMinuteNumbers();
    // While a part is hidden the hour keeps its 24-hour form and "p.m." is left out. Both change
    // once the whole time shows, as in "3:05 p.m.".
    EXPECT_TRUE(driver.findText("15:--"));
    // A new time shows both parts again: the minutes hidden just before are back when only the
    // hour is hidden.
    digital->setTime(15, 5);
    digital->hideHourNumbers();
    EXPECT_TRUE(driver.findText("--:05"));
    digital->showHourNumbers();
    EXPECT_TRUE(driver.findText("3:05 p.m."));
    digital->hideMinuteNumbers();
    digital->showMinuteNumbers();
    EXPECT_TRUE(driver.findText("3:05 p.m."));
    digital->setTime(15, 30);
    digital->showAllNumbers();
    EXPECT_TRUE(driver.findText("3:30 p.m."));

    digital->destroy(0, ShowType::left);
    driver.wait(0.6f);
    EXPECT_FALSE(driver.find<DigitalClock>());
}

TEST(Dates, FollowTheGregorianCalendar) {
    // Months count from 0, so 1 is February. 2000 divides by 400 and is a leap year; 2100 divides
    // only by 100 and is not.
    for (const auto& [year, days] : {std::pair{2023, 28}, {2024, 29}, {2000, 29}, {2100, 28}}) {
        EXPECT_EQ(MonthModel(1, year, false).getNumberDays(), days) << year;
    }
    EXPECT_EQ(MonthModel(11, 2023, false).getNumberDays(), 31);
    // The 32nd of January runs on to the 1st of February 2023, a Wednesday, which is 3 when Sunday
    // is 0.
    EXPECT_EQ(DateModel(32, 0, 2023).getDayOfWeek(), 3);
    EXPECT_EQ(DateModel(31, 11, 2023) + 1, DateModel(1, 0, 2024));
    EXPECT_EQ(DateModel(1, 2, 2024) - 1, DateModel(29, 1, 2024));
    // The difference is in days and has a sign: from 1 April back to 1 March is -31.
    EXPECT_EQ(DateModel(1, 2, 2024) - DateModel(1, 3, 2024), -31);
    DateModel moved(1, 0, 2024);
    moved.setDate(2);
    EXPECT_EQ(moved.getDayOfWeek(), 2) << "the weekday follows the new date";
    moved.setMonth(1);
    EXPECT_EQ(moved.getDayOfWeek(), 5) << "and the new month";
    moved.setYear(2025);
    EXPECT_EQ(moved.getDayOfWeek(), 0) << "and the new year";
    // A month's length follows its month and its year too.
    MonthModel month(0, 2023, false);
    month.setMonth(1);
    EXPECT_EQ(month.getNumberDays(), 28);
    month.setYear(2024);
    EXPECT_EQ(month.getNumberDays(), 29);
}

TEST_F(Calendars, PutEachDayUnderItsWeekday) {
    // The model's last value starts the week on Monday. January 2023 begins on a Sunday, so its 31
    // days fill five rows from Sunday, but six from Monday, where the 1st stands alone in the
    // first row.
    const struct {
        MonthModel month;
        std::string title, firstWeekday;
        int weeks;
    } cases[]{
        {{0, 2023, false}, "JANUARY 2023", "Sun", 5},
        {{0, 2023, true}, "JANUARY 2023", "Sun", 6},
        {{1, 2015, false}, "FEBRUARY 2015", "Sun", 4},
        {{6, 2023, false}, "JULY 2023", "Sat", 6},
    };
    for (const auto& each : cases) {
        auto* page = driver.show(make<Calendar>(each.month));
        page->setCalendarSize({300, 0});
        // Setting the same size twice must not scale the page a second time.
        page->setCalendarSize({300, 0});
        // The height follows from the width, as the given one is 0. With five weeks it is (57 x 5
        // + 275) / 2 = 280.
        EXPECT_EQ(page->getContentSize(), Size(300, (57 * each.weeks + 275) / 2.f));
        EXPECT_TRUE(driver.findText(each.title));
        // The 22nd is three whole weeks after the 1st, so both stand in the same column.
        for (const char* day : {"1", "22"})
            EXPECT_EQ(driver.findText(day)->getX(), driver.findText(each.firstWeekday)->getX());
        // Otherwise the next round could find the texts of this page.
        page->removeFromParent();
    }
}

// On a page of its own width, the weekdays' names are 0.55 of a cell high and the days' numbers 0.75.
TEST_F(Calendars, LetterTheWeekdaysAndTheDaysByTheHeightOfACell) {
    driver.show(make<Calendar>(MonthModel(0, 2023, false)));
    const auto fontSizeOf = [&](std::string_view text) {
        const auto* shown = dynamic_cast<Label*>(driver.findText(text));
        // A text that is not found gives size 0, which fails the comparison instead of reading
        // through a null pointer.
        return shown ? shown->getFontSize() : 0;
    };
    // A cell is 57 high here: 0.55 x 57 = 31.35 and 0.75 x 57 = 42.75.
    EXPECT_FLOAT_EQ(fontSizeOf("Mon"), 31.35f);
    EXPECT_FLOAT_EQ(fontSizeOf("22"), 42.75f);
}

TEST_F(Calendars, HighlightOnlyDaysOfTheMonth) {
    auto* page = driver.show(make<Calendar>(MonthModel(0, 2023, false)));
    page->setHighlightDateOfWeek(sunday, true);
    page->setHighlightDateOfWeek(7, true);
    page->setHighlightDateOfMonth(32, true);
    page->setHighlightDateOfMonth(8, false);
    // The Sundays are 1, 8, 15, 22 and 29, and the 8th is switched off again. Weekday 7 and day 32
    // do not exist and add nothing.
    EXPECT_EQ(driver.findAll([](Node& node) { return node.getName() == "highlight"; }).size(), 4u);
    // A day past the end of the month gives its last day.
    EXPECT_EQ(page->getDateOfMonth(40).getDate(), 31);
    MonthModel month = page->getMonthData();
    EXPECT_FALSE(month.getMondayStart());
    month.setMondayStart(true);
    EXPECT_EQ(make<Calendar>(month)->numberDaysInFirstWeek(), 1);
    // The month changed above is a copy, so this page still starts on Sunday and has seven days in
    // its first row.
    EXPECT_EQ(page->numberDaysInFirstWeek(), 7);
}

}  // namespace
