#include "quiz/types/sentences/ChooseVerticalSentence.h"

#include <algorithm>

#include "engine/Random.h"

using namespace engine;

namespace choose_vertical {

std::vector<Triple> wrongCards(int a, int b, bool withCounters) {
    const int s = a + b;
    std::vector<Triple> all{{a, b, s + 1}, {a, b, s - 1}, {a + 1, b, s}, {a, b + 1, s}};
    if (withCounters) {
        all.insert(all.end(), {{a + 1, b, s + 1}, {a, b + 1, s + 1}});
        if (a >= 2) all.push_back({a - 1, b, s - 1});
        if (b >= 2) all.push_back({a, b - 1, s - 1});
    }
    if (s >= 21) all.insert(all.end(), {{a, b, s + 10}, {a, b, s - 10}});
    // A difference shows z - y = x, so no number may go below 0, and none may be the right card.
    std::vector<Triple> wrong;
    for (const Triple& each : all) {
        if (std::min({each.x, each.y, each.z}) >= 0 && each != Triple{a, b, s} && std::ranges::count(wrong, each) == 0)
            wrong.push_back(each);
    }
    engine::shuffleList(wrong);
    return wrong;
}

}  // namespace choose_vertical

namespace {

/// Each column comes onto its card a moment after the cards.
constexpr float columnDelay = 0.1f;

/// Read once, with its defaults, and checked.
struct ChooseVerticalOptions {
    /// Of which one is drawn: an addition, or a subtraction.
    std::vector<bool> signs;
    bool counters;
    kit::NumberMode mode;
    bool carry;
    /// More than can be drawn play with those that can: the right card and at most ten wrong ones, which two rows
    /// hold, each still as large as a child reads it on a window of 4:3.
    int count;
    kit::Range range;

    static ChooseVerticalOptions read(const Json& game) {
        // Any sign but "+" subtracts; any other mode draws whole tens.
        ChooseVerticalOptions options{.signs = kit::readModesOr(game, "operators", {{"+", true}, {"-", false}}, false),
                                      .counters = kit::readFlag(game, false, "show_icon"),
                                      .mode = kit::readModeOr(game, kit::NumberMode::split, "random",
                                                              {{"free", kit::NumberMode::split},
                                                               {"double", kit::NumberMode::halvedDoubles},
                                                               {"tens", kit::NumberMode::tens}},
                                                              kit::NumberMode::tens),
                                      .carry = kit::readFlag(game, false, "carry"),
                                      .count = kit::readInt(game, 2, "number_sentence", {2, kit::anyCount.maximum}),
                                      .range = kit::readRange(game, {5, 20}, "range", {0, 999})};
        return options;
    }
};

}  // namespace

void ChooseVerticalSentence::initQuiz(kq::db::RunActivity activity) {
    using choose_vertical::Triple;
    Quiz::initQuiz(std::move(activity));
    const ChooseVerticalOptions options = ChooseVerticalOptions::read(readOptions()["game"]);
    const auto& [signs, counters, mode, carry, count, range] = options;
    _addition = engine::pickOne(signs);
    _sum = kit::drawAddition(mode, range, carry);

    math::Images pictures;
    if (counters) {
        if (_addition) {
            pictures = _data->getImages(2, "kind");
        } else {
            pictures.push_back(_data->getImage());
        }
        for (int j = 0; j < _sum.sum; ++j) {
            const ImageRef& picture = j < _sum.first ? pictures.front() : pictures.back();
            _icons.push_back(createObject(j, TouchPermission::none, picture, nullptr, {80, 80}));
        }
    }

    std::vector<Triple> cards{{_sum.first, _sum.second, _sum.sum}};
    std::vector<Triple> wrong = choose_vertical::wrongCards(_sum.first, _sum.second, counters);
    while (std::ssize(cards) < count && !wrong.empty()) {
        cards.push_back(wrong.back());
        wrong.pop_back();
    }
    _cards.plate = "common/groupbg.png";
    _cards.tappedPlate.clear();
    _cards.inRows = true;
    for (const Triple& card : cards) {
        // A difference reads from the top z - y = x.
        const kit::Numbers rows =
            _addition ? kit::Numbers{card.x, card.y, card.z} : kit::Numbers{card.z, card.y, card.x};
        const kit::Sentence sentence = kit::Sentence::equation(rows, _addition ? "+" : "-");
        const float width = 55 * static_cast<float>(QuizNumbers::splitNumber(std::max(card.z, 1)).size()) + 170;
        Math_Object* made = _cards.add(sentence.item(), &card == &cards.front(), {width, 350});
        made->hideValueTextWithAnimation(false);
        auto& column = _columns.emplace_back(std::make_unique<kit::SentenceRow>(*this));
        column->build(sentence, {90, 90}, kit::SentenceRow::Form::column);
    }
    askAbout(pictures);
    requireOneQuestion();
}

void ChooseVerticalSentence::onStart() {
    quizBegan(0.5f, true);
    // The whole screen, below the question bar.
    Rect area = kit::belowQuestion(0, 20);
    if (!_icons.empty()) {
        const float width = _icons.size() > 10 ? 1024 : 100 * static_cast<float>(_icons.size()) + 30;
        // Between the question and the cards.
        _counters.show(
            Rect::around(getContentSize().at(0.5f, 0.68f), {std::min(width, getWidth() - 40), 0.2f * getHeight()}));
        area = kit::band(0, 0.6f, 20);
    }
    _cards.show(area);
    // Each column stands on its card.
    for (Math_Object* card : _cards.cards()) {
        const Size size = card->getContentSize();
        _columns.at(card->getID())->show(Rect::around(card->getPosition(), size), columnDelay);
    }
}

void ChooseVerticalSentence::onSpeakQuestionDone() {
    if (!_addition && !_icons.empty() && !_darkened) {
        _darkened = true;
        after(0.75f, [this] {
            for (std::size_t j = static_cast<std::size_t>(_sum.first); j < _icons.size(); ++j)
                _icons[j]->onTouchObject(true, 0, 180);
        });
    }
    Quiz::onSpeakQuestionDone();
}
