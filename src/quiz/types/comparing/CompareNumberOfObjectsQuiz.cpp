#include "quiz/types/comparing/CompareNumberOfObjectsQuiz.h"

#include "engine/Engine.h"
#include "quiz/kit/Comparing.h"

using namespace engine;
using kit::SizeRule;

namespace {

/// Of the screen's height, below the pictures.
constexpr float kindsAnswerShare = 0.25f;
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
    // A single kind has nothing to be compared with, and is the one with the most and the fewest.
    kit::Sizes drawn = kinds == 1 ? kit::Sizes{{drawNumber(_options.counts)}, 0}
                                  : kit::drawSizes(_options.rule, kinds, _options.counts);
    const Images pictures = _data->getImagesFilter(std::vector<int>(kinds, 1), _options.same, "id");
    // Counts that differ stand either way round, so that "at least as many" is as often yes as no. The coin comes
    // after the pictures, so that it does not follow the draw of whether the counts are alike.
    if (_options.rule == SizeRule::asMany && kinds == 2 && engine::randomBool()) {
        std::ranges::reverse(drawn.sizes);
        drawn.right = kit::rightFor(_options.rule, drawn.sizes);
    }
    for (int kind = 0; kind < kinds; ++kind) {
        Objects& objects = _kinds.emplace_back(createPictures(drawn.sizes[kind], pictures[kind], _options.size));
        _objects.insert(_objects.end(), objects.begin(), objects.end());
    }
    if (_options.yesNo) {
        _row.buildYesNo(kit::asYesOrNo(_options.rule, drawn.right) == 0);
    } else {
        _row.build(pictures,
                   {.type = AnswerType::text_icon, .size = {300, 100}, .animal = std::nullopt, .lowerCase = true},
                   drawn.right);
        _row.exit = {.type = kit::ObjectShowType::bottom, .gap = kit::stagger};
    }
    askAbout(pictures);
    const SizeRule rule = _options.rule;
    _question->setKeywordValue(
        kit::keywordOf(rule, {SizeRule::more, SizeRule::less, SizeRule::asMany}));  // "[more|fewer|…]"
    flow.selfPlay = Flow::Pace{3, 2};
}

void CompareNumberOfObjectsQuiz::onStart() {
    quizBegan();
    const Rect area = kit::belowQuestion(kindsAnswerShare + 0.02f, 20);
    if (_options.inRows) {
        layOutRows();
        _pictures.showWhereTheyAre();
    } else {
        shuffleList(_objects);
        _pictures.show(area);
    }
    _row.show(kit::band(0, kindsAnswerShare, 20), 0,
              _options.yesNo ? kit::ObjectShowType::fade : kit::ObjectShowType::bottom);
}

void CompareNumberOfObjectsQuiz::layOutRows() {
    // The rows stand in random order, each from one left edge, so that the child can match them one to one. They
    // shrink together when the longest or all of them would not fit.
    std::vector<Objects> rows = _kinds;
    shuffleList(rows);
    const Rect area = kit::belowQuestion(kindsAnswerShare + 0.02f, 20);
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
