#include "quiz/types/comparing/CompareNumberOfObjectsQuiz.h"

#include "engine/Engine.h"
#include "quiz/kit/Comparing.h"

using namespace engine;
using kit::SizeRule;

namespace {

/// Of the screen's height, below the pictures: the bar of the kinds' buttons, and the band of the yes and the no.
constexpr float kindsAnswerShare = 0.25f;
constexpr float kindsYesNoShare = 0.3f;
/// The narrowest that the kinds' buttons are fitted to.
constexpr float kindNarrowest = 200;
/// Points between two objects of a row, between rows, and before each row.
constexpr float gap = 20;
constexpr float rowGap = 60;
constexpr float indent = 30;
/// Of the screen's height: the middle of the rows.
constexpr float rowsMiddle = 0.65f;

}  // namespace

CompareNumberOfObjectsQuiz::Options CompareNumberOfObjectsQuiz::Options::read(const Json& options) {
    const Json game = options["game"];
    Options read;
    // Any other rule asks whether there are at least as many.
    read.rule = kit::readModeOr(game, SizeRule::more, "game_rule",
                                {{"more", SizeRule::more}, {"few", SizeRule::less}, {"as_many", SizeRule::asMany}},
                                SizeRule::asMany);
    const bool yesNo = kit::readMode(game, false, "game_type", {{"answer", false}, {"yes_no", true}});
    read.yesNo = read.rule == SizeRule::asMany || yesNo;
    read.kinds = read.rule == SizeRule::asMany ? 2 : kit::readInt(options, 1, {"game", "number_kind"}, {1, 6});
    read.inRows = kit::readFlag(game, true, "object_arange");
    read.size = kit::readSize(options, {"object", "size"});
    read.counts = kit::readRange(options, {1, 5}, {"object", "number"}, kit::oneOrMore);
    // Each kind is a picture of its own, so that its button can be told from the others'; "id" asks for nothing more.
    read.same = kit::readPictureKey(options, "none", {"icon", "same"});
    if (kit::keyNamed(read.same) == math::comparison::Key::id) read.same = "none";
    return read;
}

void CompareNumberOfObjectsQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions());
    const int kinds = _options.kinds;
    const Images pictures = _data->getImagesFilter(std::vector<int>(kinds, 1), _options.same, "id");
    const kit::Numbers counts = drawCounts();
    const int right = kit::rightFor(_options.rule, counts);
    for (int kind = 0; kind < kinds; ++kind) {
        Objects& objects = _kinds.emplace_back(createPictures(counts[kind], pictures[kind], _options.size));
        _objects.insert(_objects.end(), objects.begin(), objects.end());
    }
    if (_options.yesNo) {
        _row.buildYesNo(kit::asYesOrNo(_options.rule, right) == 0);
    } else {
        _row.build(pictures, {.type = AnswerType::text_icon, .animal = std::nullopt, .lowerCase = true}, right);
        // One size for all, within a third of the width and no narrower than 200.
        fixAnswerSize((getWidth() - 80) / 3, kindNarrowest);
    }
    askAbout(pictures);
    const SizeRule rule = _options.rule;
    _question->setKeywordValue(
        kit::keywordOf(rule, {SizeRule::more, SizeRule::less, SizeRule::asMany}));  // "[more|fewer|…]"
    flow.selfPlay = Flow::Pace{3, 2};
}

void CompareNumberOfObjectsQuiz::onStart() {
    quizBegan();
    const float answersShare = _options.yesNo ? kindsYesNoShare : kindsAnswerShare;
    const Rect area = kit::belowQuestion(answersShare + 0.02f, 20);
    if (_options.inRows) {
        layOutRows();
        _pictures.showWhereTheyAre();
    } else {
        shuffleList(_objects);
        _pictures.show(area);
    }
    if (_options.yesNo) return _row.show(kit::band(0, kindsYesNoShare, 20));
    // On the bottom bar, rising one after another from half a second on.
    _row.showInBar(kindsAnswerShare);
    _row.exit.gap = kit::stagger;
}

kit::Numbers CompareNumberOfObjectsQuiz::drawCounts() {
    const kit::Range range = _options.counts;
    const int kinds = _options.kinds;
    // A single kind has nothing to be compared with, and is the one with the most and the fewest.
    if (kinds == 1) return {drawNumber(range)};
    math::requireSetup(range.maximum - range.minimum + 1 >= kinds, "its range has fewer counts than it has kinds");
    // "At least as many" is alike half of the time; otherwise the counts are any of the range, each kind's its own, in
    // the order drawn, so that either kind may have more.
    if (_options.rule == SizeRule::asMany && engine::randomBool()) {
        const int count = drawNumber(range);
        return {count, count};
    }
    return drawNumbers(range, kinds);
}

void CompareNumberOfObjectsQuiz::layOutRows() {
    // The rows stand in random order, each from one left edge, so that the child can match them one to one. They
    // shrink together when the longest or all of them would not fit.
    std::vector<Objects> rows = _kinds;
    shuffleList(rows);
    const float answersShare = _options.yesNo ? kindsYesNoShare : kindsAnswerShare;
    const Rect area = kit::belowQuestion(answersShare + 0.02f, 20);
    const std::size_t longest = std::ranges::max(rows, {}, &Objects::size).size();
    const float across = indent + static_cast<float>(longest) * (_options.size.width + gap);
    const float down = static_cast<float>(rows.size()) * (_options.size.height + rowGap);
    const float scale = std::min({1.f, area.size.width / across, area.size.height / down});
    const Size size = _options.size * scale;
    const float left = area.center().x - across * scale / 2 + indent * scale;
    // From the middle at its share of the height, lower where the first row would reach under the question.
    const float half = (static_cast<float>(rows.size()) - 1) * (size.height + rowGap * scale) / 2;
    float y = std::min(rowsMiddle * getHeight(), area.maxY() - half - size.height / 2) + half;
    for (const Objects& row : rows) {
        float x = left + size.width / 2;
        for (Math_Object* object : row) {
            object->setContentSize(size);
            object->fitObjectSize();
            object->setPosition({x, y});
            x += size.width + gap * scale;
        }
        y -= size.height + rowGap * scale;
    }
}
