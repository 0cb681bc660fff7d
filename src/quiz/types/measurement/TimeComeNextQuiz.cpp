#include "quiz/types/measurement/TimeComeNextQuiz.h"

#include <cmath>
#include <numeric>
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/draw/Label.h"

#include "quiz/content/widgets/BlockText.h"
#include "quiz/content/widgets/Calendar.h"

using namespace engine;
using math::calendar::Calendar;

namespace {

/// The narrowest card. A card widens to the longest name of its kind.
constexpr Size comeNextCardSize{200, 110};
constexpr float comeNextCaptionSize = 0.25f * comeNextCardSize.height;
/// Of a card's width, what its name may take, clear of the plate's rounded rim.
constexpr float nameShare = 0.85f;
constexpr float barShare = 0.3f;
constexpr float relationFont = 42;
constexpr float gapBesideRelation = 40;
/// Of the screen's height: the sentence with its place and its named card.
constexpr float sentenceHeight = 0.62f;

}  // namespace

TimeComeNextQuiz::Options TimeComeNextQuiz::Options::read(const Json& game) {
    Options options{
        .names = kit::readMode(
            game, Names::weekdays, "time_type",
            {{"date_of_week", Names::weekdays}, {"month_of_year", Names::months}, {"season_of_year", Names::seasons}}),
        // Every other word shows the short names.
        .shortNames = !kit::readModeOr(game, true, "show", {{"fully_name", true}, {"short_name", false}}, false),
        .choices = kit::readRange(game, {3, 3}, "number_answer", {1, 12}),
    };
    // Every word but "come_next" asks for what comes before; a word that is neither is named for the author.
    options.comesAfter = kit::readModesOr(game, "game_play", {{"come_next", true}, {"come_before", false}}, false);
    return options;
}

void TimeComeNextQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions()["game"]);
    _after = pickOne(options.comesAfter);

    math::Images records = options.names == Names::weekdays ? Calendar::getDatesOfWeek()
                           : options.names == Names::months ? Calendar::getMonthsOfYear()
                                                            : Calendar::getSeasonsOfYear();
    std::ranges::sort(records, {}, [](const math::ImageRef& record) { return record->getComparisonValue("number"); });
    // The week is read from Monday, so Sunday is neither asked nor named.
    const int last = static_cast<int>(records.size()) - 1;
    const int lowest = options.names == Names::weekdays ? 1 : 0;
    // Drawn afresh, not from the activity's pool, whose numbers could belong to the other way of asking.
    const int right = _after ? randomInt(lowest + 1, last) : randomInt(lowest, last - 1);
    const int named = _after ? right - 1 : right + 1;

    std::vector<int> others(_after ? last + 1 : last);
    std::iota(others.begin(), others.end(), 0);
    std::erase(others, right);
    shuffleList(others);
    std::vector<int> offered{right};
    const int choices = options.choices.draw();
    while (std::ssize(offered) < choices && !others.empty()) {
        offered.push_back(others.back());
        others.pop_back();
    }

    // Seasons have one name only.
    const std::string caption = options.shortNames && options.names != Names::seasons ? "name_n" : "name_1";
    Size size = comeNextCardSize;
    const auto card = [&](int id, TouchPermission touch, const math::ImageRef& record) {
        Math_Object* made = createObject(id, touch, record, objectBG(), size, false);
        made->setValueTextByKey(caption);
        made->setValueTextSize(comeNextCaptionSize);
        return made;
    };
    _named = card(0, TouchPermission::tap, records[named]);
    // All the cards are as wide as the longest name of their kind ("Tháng Mười Hai") needs, lettered as they are.
    auto* name = make<Label>();
    name->copyTextProperties(*_named->getLabelValue());
    for (const math::ImageRef& record : records) {
        name->setText(record->getText(caption));
        size.width = std::max(size.width, std::ceil(name->getTextSize().width / nameShare));
    }
    _named->setContentSize(size);
    _named->fitObjectSize();
    saysItsName(_named);
    _objects.push_back(_named);
    for (const int index : offered) _cards.addCard(card(index, TouchPermission::drag, records[index]));
    _cards.shuffleCards();
    _cards.addNumberSlot(size, records[right]->getComparisonValue("number"));
    // The card placed says its name, and the ending follows when it has.
    _cards.rules.onPlaced = [this](Math_Slot*, Math_Object* placed) { _placed = placed; };
    // At the end the place shrinks away with the card in it, as the named card does.
    _cards.rules.slotsLeave = kit::Motion{.type = kit::ObjectShowType::scale};
    _cards.rules.onFilled = [this] {
        acceptAnswer();
        disableControlQuiz(0);
        _placed->playAudio("name_1", [this] { onExplanation(true); });
    };

    askAbout({records[named]});
    _question->setKeywordValue(_after ? 0 : 1);
    // The words between the two cards.
    flow.sceneryFade = {.seconds = 0.3f};
    flow.selfPlay = Flow::Pace{.first = 2, .between = 2};
}

void TimeComeNextQuiz::onStart() {
    quizBegan();
    _cards.showInBar(barShare);
    // Cards shrunk to fit the bar fill the place that they are dropped in, beside a named card of their size.
    Math_Slot* place = _cards.slots().front();
    const Size shown = _cards.cards().front()->getContentSize();
    if (shown.width < place->getWidth()) {
        for (Node* block : Nodes{place, _named}) block->setContentSize(shown);
        kit::refit({place, _named});
    }
    Label* relation = math::text::makeCaption(
        relationFont, getTextByTextGroup(_after ? "comes just after" : "comes just before")->getText("name_1"));
    const float middle = 0.5f * getWidth();
    const float height = kit::belowQuestionAt(sentenceHeight * getHeight(), 0.5f * _named->getHeight());
    addScenery(relation, {middle, height});
    kit::fadeInAfter(relation, 0.5f, 0.5f);
    const float offset = 0.5f * relation->getContentSize().width + 0.5f * _named->getWidth() + gapBesideRelation;
    place->setPosition({middle - offset, height});
    _named->setPosition({middle + offset, height});
    addAll({place}, 1);
    kit::showInTurn({place}, 0.5f);
    _namedCard.showWhereTheyAre({.type = kit::ObjectShowType::scale, .delay = 0.5f}, 1);
}
