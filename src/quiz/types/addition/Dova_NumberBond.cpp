/*
 * Shows a number bond, a whole joined by lines to its two parts, and asks for a missing round, for
 * the sentence that fits it, or for the right one of two bonds. initQuiz picks the mode, draws the
 * bond and creates rounds and answers without placing them; onStart lays them out, and placeBond
 * sets each bond's rounds and lines. The order first part, second part, whole is shared by the
 * Round values, the rounds of a bond and the places in placeBond, so they can only change
 * together.
 */
#include "quiz/types/addition/Dova_NumberBond.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/draw/DrawNode.h"
#include "engine/widgets/ImageView.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;

namespace {

constexpr float numberRound = 200;
constexpr float pictureRound = 250;
constexpr Size markSize{170, 170};
constexpr Color lineColor{82, 172, 47, 255};
constexpr float partWholeLineRadius = 5;
constexpr float partWholeButtonsShare = 0.3f;
constexpr float sentenceBar = 0.25f;
// Counts the right sentence too, so at most two wrong ones are offered.
constexpr int sentences = 3;
constexpr Size boxSize{450, 450};

/// Which round of a bond is missing.
enum Round { firstPart, secondPart, whole };

}  // namespace

Dova_NumberBond::Options Dova_NumberBond::Options::read(const Json& options) {
    Options read;
    // Every other mode shows two bonds, of which one is right.
    read.modes = kit::readModesOr(options, {"game", "game_options"},
                                  {{"answer_whole", Mode::whole},
                                   {"answer_part", Mode::part},
                                   {"choose_sentence", Mode::sentence},
                                   {"two_bonds", Mode::twoBonds}},
                                  Mode::twoBonds, kit::mayBeEmpty);
    read.wholes = kit::readRange(options, {5, 10}, {"game", "range"}, {2, kit::anyNumber.maximum});
    read.carry = kit::readFlag(options, false, {"game", "carry"});
    // Every other word shows pictures, and every other sign takes away.
    read.pictures = kit::readModeOr(options, false, {"game", "display"}, {{"number", false}, {"picture", true}}, true);
    // The sign matters only to the sentences, so it is read only when that mode can come up;
    // otherwise the field keeps its default.
    if (std::ranges::count(read.modes, Mode::sentence) > 0)
        read.addition = kit::readModeOr(options, true, {"game", "operator"}, {{"add", true}, {"sub", false}}, false);
    return read;
}

void Dova_NumberBond::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    // An empty list of modes asks for the whole.
    _mode = options.modes.empty() ? Mode::whole : pickOne(options.modes);
    const kit::Bond bond = kit::drawBond(drawNumber(options.wholes), options.carry);
    // Set before any round is made, because createRound goes by it: without a picture the rounds
    // hold numbers and are smaller.
    if (options.pictures) _picture = _data->getImage();

    if (_mode == Mode::whole || _mode == Mode::part) {
        const int missing = _mode == Mode::whole ? whole : randomInt(firstPart, secondPart);
        createBond(bond, missing);
        _row.buildNumbers(kit::bondChoices(missing == firstPart    ? bond.first
                                           : missing == secondPart ? bond.second
                                                                   : bond.whole));
        // The bond stands whole before the quiz moves on.
        _row.onRight = [this](Math_Answer*) {
            _mark->setValueText(kit::spell(_markValue, kit::Numerals::digits));
            _mark->showValueTextWithAnimation();
        };
    } else if (_mode == Mode::sentence) {
        // -1 is no round, so none of them gets a question mark.
        createBond(bond, -1);
        buildSentences(bond, options.addition);
    } else {
        buildTwoBonds(bond);
    }
    askAbout(_picture ? Images{_picture} : Images{});
    // The rounds of the bond, with its lines.
    flow.sceneryFade = {.delay = 0.15f, .seconds = 0.35f};
}

// Returns the round filled but not yet placed. A missing one shows "?" even in a bond of pictures,
// and keeps its value in _markValue for the end.
ImageView* Dova_NumberBond::createRound(int value, bool missing) {
    const float side = _picture ? pictureRound : numberRound;
    auto* round = make<ImageView>(getUIPath("gameui/numberbond/bg.png"));
    round->setFixedSize({side, side});
    // `share` is a position within the round as a part of its size, so {0.5, 0.5} is the middle.
    const auto add = [&](Math_Object* content, Vec2 share) {
        content->setPosition(round->getContentSize().at(share.x, share.y));
        round->addChild(content);
        _contents.push_back(content);
    };
    if (missing) {
        _mark = kit::createText(*this, getTextByTextGroup("?"), markSize);
        _markValue = value;
        add(_mark, {0.5f, 0.5f});
    } else if (!_picture) {
        add(createNumberLabel(value, markSize), {0.5f, 0.5f});
    } else {
        const float pictureSide = kit::pictureSideInRound(value, side);
        // A picture for each place, so the child can count the round's value.
        for (const Vec2 place : kit::placesInRound(value))
            add(createObject(0, TouchPermission::none, _picture, nullptr, {pictureSide, pictureSide}), place);
    }
    return round;
}

void Dova_NumberBond::createBond(const kit::Bond& bond, int missing) {
    _bonds.push_back({createRound(bond.first, missing == firstPart), createRound(bond.second, missing == secondPart),
                      createRound(bond.whole, missing == whole)});
}

void Dova_NumberBond::buildSentences(const kit::Bond& bond, bool addition) {
    math::Images items{kit::Sentence::of(bond.sentence(addition)).item("")};
    for (const kit::Fact& wrong : kit::wrongBondSentences(bond, addition)) {
        // The right sentence is already in the list, so the loop stops after two wrong ones, or
        // earlier when there are fewer.
        if (std::ssize(items) == sentences) break;
        items.push_back(kit::Sentence::of(wrong).item(""));
    }
    _row.build(items, {.type = math::common::AnswerType::text, .animal = std::nullopt});
}

// The right bond is made first and so has index 0, as has its box. The wrong one differs in a
// round picked at random, which may be a part or the whole.
void Dova_NumberBond::buildTwoBonds(const kit::Bond& bond) {
    createBond(bond, -1);
    createBond(kit::wrongBond(bond, randomInt(firstPart, whole)), -1);
    for (int id = 0; id < 2; ++id) {
        Math_Group* box = createGroup(id, {}, 1, {100, 100});
        box->setGroupSize(boxSize);
        box->setBackground(groupBG());
        _groups.push_back(box);
    }
    // Offered while the right box is still at the front; onStart shuffles the boxes later.
    _chooser.offer(_groups.front());
}

void Dova_NumberBond::onStart() {
    quizBegan();
    if (_mode == Mode::twoBonds) {
        shuffleList(_groups);
        kit::layOut(_groups, kit::belowQuestion(0, 20));
        // After the shuffle a box's position no longer tells which bond is its own, but its id
        // still does. The area starts at {0, 0} because the rounds become children of the box.
        for (Math_Group* box : _groups) placeBond(_bonds[box->getId()], {{0, 0}, box->getContentSize()}, box);
        _boxes.showWhereTheyAre(_boxes.exit, 1);
        return;
    }
    if (_mode == Mode::sentence) {
        fixAnswerSize(0.25f * getWidth(), 0.22f * getWidth());
        _row.showInBar(sentenceBar);
    } else {
        _row.show(kit::band(0, partWholeButtonsShare, 20));
    }
    // The bond keeps clear of the bar of sentences by another 0.03 of the height.
    placeBond(_bonds.front(),
              kit::belowQuestion(_mode == Mode::sentence ? sentenceBar + 0.03f : partWholeButtonsShare, 20), nullptr);
}

// Without a box the bond becomes scenery of the quiz itself; with one, its lines and rounds are
// added to the box and `area` is in the box's own coordinates.
void Dova_NumberBond::placeBond(const Rounds& rounds, Rect area, Node* box) {
    // The whole stands above the middle, and the parts below it to each side, all apart.
    if (!box) area.size.height -= 20;
    const float side = rounds.front()->getWidth();
    // Never enlarges. Rounds of 250 in a box of 450 by 450 get min(1, 450 / 475, 450 / 650), about
    // 0.69.
    const float scale = std::min({1.f, area.size.height / (1.9f * side), area.size.width / (2.6f * side)});
    // At least 0.7 of a round to each side, so the centres of the parts are 1.4 rounds apart and
    // do not touch; in a wide area they spread further. In the example 0.7 * 173 = 121 is more
    // than 0.15 * 450 = 67.5.
    const float apart = std::max(0.15f * area.size.width, 0.7f * side * scale);
    const Vec2 places[]{{area.center().x - apart, area.minY() + 0.5f * side * scale},
                        {area.center().x + apart, area.minY() + 0.5f * side * scale},
                        {area.center().x, area.maxY() - 0.5f * side * scale}};
    auto* lines = make<DrawNode>();
    // The lines run from centre to centre and lie in a lower layer than the rounds, which cover
    // their ends.
    for (const Vec2 part : {places[firstPart], places[secondPart]})
        lines->drawSegment(part, places[whole], partWholeLineRadius * scale, lineColor);
    box ? box->addChild(lines, 2) : addScenery(lines, {}, 0);
    kit::fadeInAfter(lines, 0.5f);
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        rounds[i]->setScale(scale);
        box ? box->addChild(rounds[i], 3) : addScenery(rounds[i], places[i], 1);
        rounds[i]->setPosition(places[i]);
        kit::fadeInAfter(rounds[i], 0, 0.35f);
    }
}
