#include "quiz/types/measurement/Tarn_Calendar.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/Language.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/widgets/Calendar.h"

using namespace engine;
using namespace math::calendar;

namespace {

/// Without a box of its own, the page is at most so wide; with or without one, it is so much lower than its room.
constexpr float widestPage = 600;
constexpr float spareHeight = 10;

/// The first of the values, and others of the list, taken from its end, up to three in all.
std::vector<int> withTwoOthers(int right, std::vector<int> others) {
    std::erase(others, right);
    shuffleList(others);
    std::vector<int> values{right};
    while (values.size() < 3 && !others.empty()) {
        values.push_back(others.back());
        others.pop_back();
    }
    return values;
}

/// A day of the month as a child hears it: "the 17th", and in Vietnamese "ngày 17", where "thứ 17" would sound like a
/// weekday.
math::ImageRef dateOfMonth(int day) {
    if (math::contentLanguage() != math::MathLanguage::Vietnamese) return math::ordinal::getOrdinal(day);
    return math::resource::ResHelper::mergeImages({kit::Quiz::getTextByTextGroup("day"), math::number::getNumber(day)});
}

}  // namespace

Tarn_Calendar::Options Tarn_Calendar::Options::read(const Json& game) {
    Options options{
        .day = kit::readModeOr(game, Day::last, "date_ask",
                               {{"rand", Day::random}, {"end", Day::last}, {"first", Day::first}}, Day::first),
        .highlight = kit::readFlag(game, true, "highlight"),
        .mondayStart = kit::readFlag(game, true, "monday_start"),
        .years = game.has("year") ? std::optional(kit::readRange(game, {}, "year", {1, 9999})) : std::nullopt,
        .size = kit::readSize(game, "calendar_size", {}),
    };
    // Every word but "day_of_week" asks for a date; a word that is neither is named for the author.
    options.asks = kit::readModesOr(game, "game_option", {{"day_of_week", Ask::weekday}, {"date", Ask::date}},
                                    Ask::date, kit::mayBeEmpty);
    if (options.asks.empty()) options.asks.push_back(Ask::weekday);
    return options;
}

void Tarn_Calendar::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions()["game"]);
    _ask = pickOne(options.asks);
    _size = options.size;

    const int month = drawSecondNumber({0, 11});
    const int year = options.years ? options.years->draw() : DateModel().getYear();
    _page = make<Calendar>(MonthModel(month, year, options.mondayStart));
    const int days = MonthModel(month, year, options.mondayStart).getNumberDays();
    const int asked = options.day == Day::random ? randomInt(1, days) : options.day == Day::last ? days : 1;
    const DateModel date = _page->getDateOfMonth(asked);

    math::Images answers;
    math::Images words;
    const bool vietnamese = math::contentLanguage() == math::MathLanguage::Vietnamese;
    if (_ask == Ask::weekday) {
        _page->setHighlightDateOfMonth(asked, options.highlight);
        std::vector<int> weekdays(daysInWeek);
        std::iota(weekdays.begin(), weekdays.end(), 0);
        for (const int weekday : withTwoOthers(date.getDayOfWeek(), weekdays)) {
            answers.push_back(Calendar::getDatesOfWeek(weekday).at(0));
        }
        words = {vietnamese ? math::number::getNumber(asked) : math::ordinal::getOrdinal(asked),
                 math::ordinal::getOrdinal(1)};
    } else {
        const MonthModel page(month, year, options.mondayStart);
        for (const int day : withTwoOthers(asked, daysOnWeekday(page, date.getDayOfWeek()))) {
            answers.push_back(dateOfMonth(day));
        }
        words = {Calendar::getDatesOfWeek(date.getDayOfWeek()).at(0),
                 math::ordinal::getOrdinal(placeAmongItsWeekday(date))};
    }
    _row.build(answers, {.size = {200, 100}, .animal = math::common::AnswerGAF::medium});

    askAbout();
    _question->setOptionalTexts("name_1", std::vector{words.front()->getTextValue("name_1")});
    // A weekday's place is said in words in Vietnamese, "Chủ nhật thứ ba", where "thứ 3" would be a second weekday.
    const char* place = _ask == Ask::date && vietnamese ? "name_n" : "name_1";
    _question->setOptionalTexts("number_text", std::vector{words.back()->getTextValue(place)});
    flow.selfPlay = Flow::Pace{.first = 2, .between = 2};
}

void Tarn_Calendar::onStart() {
    quizBegan();
    constexpr float barShare = 0.3f;
    const Rect area = kit::belowQuestion(barShare, 20);
    // The page's height follows from its width: it is as wide as its box lets it be, and never wider than the room
    // above the answers.
    const bool sized = _size.width > 0 && _size.height > 0;
    const float height = area.size.height - spareHeight;
    const Size box = sized ? Size{std::min(_size.width, area.size.width), std::min(_size.height, height)}
                           : Size{std::min(area.size.width, widestPage), height};
    _page->setCalendarSize({box.width, 0});
    const float scale = std::min(1.f, box.height / _page->getContentSize().height);
    _page->setCalendarSize({_page->getContentSize().width * scale, 0});
    addScenery(_page, area.center());
    keepToTheEnd(_page);
    _page->show(0, kit::ObjectShowType::scale);
    _row.showInBar(barShare);
    // At the end they go down a tenth of a second apart.
    _row.exit = {.type = kit::ObjectShowType::bottom, .gap = kit::stagger};
}
