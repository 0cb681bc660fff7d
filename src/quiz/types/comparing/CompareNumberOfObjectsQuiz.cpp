#include "quiz/types/comparing/CompareNumberOfObjectsQuiz.h"

#include "engine/Engine.h"

using namespace engine;
using kit::SizeRule;

namespace {

/// Of the screen's height, below the pictures.
constexpr float answerShare = 0.25f;
/// Points between two objects of a row, between rows, and before each row.
constexpr float gap = 20;
constexpr float rowGap = 40;
constexpr float indent = 30;

}  // namespace

void CompareNumberOfObjectsQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Json options = readOptions();
    const Json game = options["game"];
    const std::string ruleName = game.getString("more", "game_rule");
    const SizeRule rule =
        kit::modeNamed(ruleName, {{"more", SizeRule::more}, {"few", SizeRule::less}}, SizeRule::asMany);
    const std::string answerType = game.getString("answer", "game_type");
    math::requireSetup(answerType == "answer" || answerType == "yes_no",
                       "the option \"game.game_type\" must be \"answer\" or \"yes_no\"");
    _yesNo = rule == SizeRule::asMany || answerType == "yes_no";
    const int kinds = rule == SizeRule::asMany ? 2 : kit::readInt(options, 1, {"game", "number_kind"}, {2, 6});
    _inRows = game.getBool(true, "object_arange");
    _size = kit::readSize(options, {"object", "size"});
    const kit::Sizes drawn =
        kit::drawSizes(rule, kinds, kit::readRange(options, {1, 5}, {"object", "number"}, kit::oneOrMore));

    // Each kind is a picture of its own, so that its button can be told from the others'; they share what the
    // activity asks them to share.
    const std::string same = options.getString("none", {"icon", "same"});
    const Images pictures = _data->getImagesFilter(std::vector<int>(kinds, 1), same == "id" ? "none" : same, "id");
    for (int kind = 0; kind < kinds; ++kind) {
        Objects& objects = _kinds.emplace_back(createPictures(drawn.sizes[kind], pictures[kind], _size));
        _objects.insert(_objects.end(), objects.begin(), objects.end());
    }
    if (_yesNo) {
        _row.build({getTextByTextGroup("yes"), getTextByTextGroup("no")}, {.shuffled = false},
                   kit::asYesOrNo(rule, drawn.right));
    } else {
        _row.build(pictures,
                   {.type = AnswerType::text_icon, .size = {300, 100}, .animal = std::nullopt, .lowerCase = true},
                   drawn.right);
    }
    askAbout(pictures);
    _question->setKeywordValue(rule == SizeRule::more ? 0 : rule == SizeRule::less ? 1 : 2);
}

void CompareNumberOfObjectsQuiz::onStart() {
    quizBegan();
    if (_inRows) {
        layOutRows();
    } else {
        shuffleList(_objects);
        kit::layOut(_objects, kit::belowQuestion(answerShare + 0.02f, 20));
    }
    addAll(_objects);
    randomShow(_objects);
    _row.show(kit::band(0, answerShare, 20), 0, _yesNo ? kit::ObjectShowType::fade : kit::ObjectShowType::bottom);
}

void CompareNumberOfObjectsQuiz::layOutRows() {
    // The rows stand in random order, each from one left edge, so that the child can match them one to one. They
    // shrink together when the longest or all of them would not fit.
    std::vector<Objects> rows = _kinds;
    shuffleList(rows);
    const Rect area = kit::belowQuestion(answerShare + 0.02f, 20);
    const std::size_t longest = std::ranges::max(rows, {}, &Objects::size).size();
    const float across = indent + static_cast<float>(longest) * (_size.width + gap);
    const float down = static_cast<float>(rows.size()) * (_size.height + rowGap);
    const float scale = std::min({1.f, area.size.width / across, area.size.height / down});
    const Size size = _size * scale;
    const float left = area.center().x - across * scale / 2 + indent * scale;
    float y = area.center().y + (static_cast<float>(rows.size()) - 1) * (size.height + rowGap * scale) / 2;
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

void CompareNumberOfObjectsQuiz::onComplete() {
    _row.hide(_yesNo ? kit::ObjectShowType::fade : kit::ObjectShowType::bottom);
    randomHide(_objects);
    quizEnded();
}

void CompareNumberOfObjectsQuiz::onGuideStarted() {
    _row.hint();
}

void CompareNumberOfObjectsQuiz::onAutoTesting() {
    playItself(3, 2, [this] { _row.playMove(); });
}
