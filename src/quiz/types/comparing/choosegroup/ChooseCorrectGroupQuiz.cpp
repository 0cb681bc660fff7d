/*
 * Prepares a question answered by choosing one of several groups, which hold pictures or stand for
 * a number as tally marks or blocks. Options::read settles which combinations are allowed, and
 * initQuiz copies the drawing rules into _draw, draws the counts, builds the groups and then the
 * question. The chooser is handed its group while that one is still at the front of _groups;
 * onStart shuffles them only afterwards. ask() also leaves the picture's name in _named for
 * answerVoice(), so the voice is put together last.
 */
#include "quiz/types/comparing/choosegroup/ChooseCorrectGroupQuiz.h"

#include "engine/Engine.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/kit/Comparing.h"

using namespace engine;
using Game = ChooseCorrectGroupQuiz::Game;
using Show = ChooseCorrectGroupQuiz::Show;
using Near = ChooseCorrectGroupQuiz::Near;

ChooseCorrectGroupQuiz::Options ChooseCorrectGroupQuiz::Options::read(const Json& options) {
    Options read;
    Draw& draw = read.draw;
    draw.groups = kit::readInt(options, 2, {"game", "group"}, {2, 6});
    read.inColumn = !kit::readFlag(options, true, {"game", "align"});
    // Groups that are all alike have no right one, so no other word has a meaning.
    draw.game = kit::readMode(options, Game::total, {"game", "type"},
                              {{"total_number", Game::total},
                               {"enough", Game::enough},
                               {"spec_number", Game::none},
                               {"comparision", Game::alike}});
    draw.quantity = kit::readRange(options, {1, 3}, {"game", "quantity"});
    const bool blocks = kit::readFlag(options, false, {"game", "tens_ones_enable"});
    const bool tally = !blocks && kit::readFlag(options, false, {"game", "tally_enable"});
    // Blocks override both the tally flag and the type of game that was read, while tally marks
    // with another type are refused by the check below.
    if (blocks) draw.game = Game::total;
    draw.show = blocks ? Show::blocks : tally ? Show::tally : Show::pictures;
    math::requireSetup(draw.show == Show::pictures || draw.game == Game::total,
                       "tally marks show only a number to find");
    read.tensAndOnes = kit::readFlag(options, false, {"game", "tens_ones_display"});
    // Every other word draws whole tens.
    draw.near =
        kit::readModeOr(options, Near::near, {"game", "tens_ones_number"},
                        {{"default", Near::near}, {"answer_ones", Near::ones}, {"tens", Near::tens}}, Near::tens);
    read.colours = kit::readFlag(options, false, {"game", "image_same_name_diff_color"});
    read.things = kit::ThingLook::read(options);
    // The settings of picture groups are read and checked only where pictures are shown. For marks
    // they keep their defaults, and initQuiz does not draw from kinds.
    if (draw.show == Show::pictures) {
        read.kinds = kit::readRange(options, {}, {"group", "kind"}, kit::oneOrMore);
        math::requireSetup(draw.game != Game::enough || read.kinds == kit::Range{2, 2},
                           "its things come in pairs of two kinds");
        math::requireSetup(draw.game != Game::alike || read.kinds.minimum >= 2,
                           "a group of one kind of thing looks like all the others");
        read.mixed = kit::readMode(options, false, {"group", "sort"}, {{"kind", false}, {"mix", true}});
        read.look = kit::GroupLook::read(options["group"], "frame");
        read.same = kit::readPictureKey(options, "none", {"icon", "same"});
    }
    return read;
}

void ChooseCorrectGroupQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions());
    // A copy, because the number of kinds is drawn into it for this round while _options stays as
    // read.
    _draw = _options.draw;
    if (_draw.show == Show::pictures) _draw.kinds = _options.kinds.draw();
    const Draw& draw = _draw;
    // Picture games of the other two types draw no number in advance: they pass 0, and the number
    // asked about is taken from what drawCounts returns.
    const bool drawsAsked = draw.show != Show::pictures || draw.game == Game::total || draw.game == Game::enough;
    const Counts counts = drawCounts(draw, drawsAsked ? drawNumber(askedRange(draw)) : 0);
    _asked = counts.asked;
    const Images pictures = draw.show == Show::pictures ? drawPictures() : Images{};
    if (draw.show == Show::pictures) {
        createPictureGroups(counts, pictures);
    } else {
        createMarkGroups(counts);
    }
    // Has to come before onStart, which shuffles _groups and may leave another group at the front.
    _chooser.offer(_groups.front());
    flow.selfPlay = Flow::Pace{3, 2};
    ask(counts, pictures);
    // The number and the name are said, and the celebration follows them: at once, but half a second later for one.
    _chooser.rules.voice = answerVoice();
    if (_draw.game == Game::total && _asked != 1) flow.pause = 0;
}

void ChooseCorrectGroupQuiz::ask(const Counts& counts, const Images& pictures) {
    using Texts = std::vector<math::resource::Text>;
    // Only a count of things is singular for one; pairs, things left out and things alike are many.
    if (_draw.game == Game::total) {
        askAbout(counts.asked, pictures);
    } else {
        askAbout(pictures);
        // The number's texts are set by hand here, since this form of askAbout is given only the
        // pictures.
        const ImageRef number = math::number::getNumber(counts.asked);
        _question->setOptionalTexts("number", Texts{number->getTextValue("name_1")});
        _question->setOptionalTexts("number_text", Texts{number->getTextValue("name_n")});
    }
    // Null when marks are shown, as they come without pictures; answerVoice() then says the number
    // alone.
    _named = pictures.empty() ? nullptr : pictures.front();
    if (!_options.tensAndOnes) return;
    using math::number::TensOnesFixed;
    // Replaces the number texts set above, so it must stay after them. For 34, "number" is the
    // tens and ones of 34, and "number_text" those of its last digit, 4.
    _question->setOptionalTexts(
        "number",
        Texts{math::number::getNumberAsTensOnes(counts.asked, TensOnesFixed::ALL_PLACES)->getTextValue("name_1")});
    _question->setOptionalTexts(
        "number_text",
        Texts{math::number::getNumberAsTensOnes(counts.asked % 10, TensOnesFixed::ALL_PLACES)->getTextValue("name_1")});
}

// Joins the recordings of the number and of the thing's name, in that order. It reads _asked and
// _named, so both must be set first; games of other types get an empty list.
std::vector<std::string> ChooseCorrectGroupQuiz::answerVoice() const {
    if (_draw.game != Game::total) return {};
    using math::number::TensOnesFixed;
    const ImageRef number = _options.tensAndOnes ? math::number::getNumberAsTensOnes(_asked, TensOnesFixed::ALL_PLACES)
                                                 : math::number::getNumber(_asked);
    std::vector<std::string> voice = number->getAudios("name_1");
    if (_named && _draw.show == Show::pictures) {
        // Only exactly 1 takes the singular: 3 is followed by the recording of the plural, and so
        // would 0 be.
        const std::vector<std::string> name = _named->getAudios(_asked == 1 ? "name_1" : "name_n");
        voice.insert(voice.end(), name.begin(), name.end());
    }
    return voice;
}

void ChooseCorrectGroupQuiz::onStart() {
    quizBegan();
    shuffleList(_groups);
    const Rect area = kit::belowQuestion(0.03f, 20);
    if (_options.inColumn) {
        kit::layOutInColumn(kit::Nodes(_groups), area);
        // The column has already placed the groups, so they are shown as they stand. The narrowing
        // below is for a row only, where they share the width.
        _boxes.showWhereTheyAre(inTurn, 1);
        return;
    }
    // Each group gets an equal part of the width less 20: four groups in an area 1000 wide may be
    // 230 wide each.
    for (Math_Group* group : _groups) kit::narrow(group, area.size.width / static_cast<float>(_groups.size()) - 20);
    _boxes.show(area, inTurn, 1);
}
