#include "quiz/types/position/WhoStandRightPlaceQuiz.h"

#include "engine/Engine.h"
#include "engine/Random.h"

using namespace engine;

namespace {

constexpr float sceneBarShare = 0.3f;

int roleOf(const math::ImageRef& picture) {
    return picture->getComparisonValue("role");
}

}  // namespace

WhoStandRightPlaceQuiz::Options WhoStandRightPlaceQuiz::Options::read(const Json& game) {
    Size size = game.getSize("object_size");
    math::requireSetup(size.width >= 0 && size.height >= 0, "its object_size has a side below nothing");
    // A size without one of its sides, or with a side of nothing, is the usual one.
    if (size.width == 0 || size.height == 0) size = {400, 400};
    return {.role = kit::readInt(game, 0, "choose_position"), .sceneSize = size};
}

void WhoStandRightPlaceQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions()["game"]);
    Images things = _data->getImages(0, "pair");
    const auto scene = std::ranges::find(things, 0, roleOf);
    math::requireSetup(scene != things.end(), "its pair has no scene of role 0");
    const ImageRef picture = *scene;
    things.erase(scene);
    math::requireSetup(things.size() >= 2, "its pair has fewer than two things beside its scene");
    shuffleList(things);
    if (options.role != 0) {
        // The one that stands there is among the two, and the other one is another, where the pair has one.
        const auto there = std::ranges::find(things, options.role, roleOf);
        math::requireSetup(there != things.end(), "nothing in its scene has role " + std::to_string(options.role));
        std::iter_swap(things.begin(), there);
        const auto other = std::find_if(things.begin() + 1, things.end(),
                                        [&](const ImageRef& thing) { return roleOf(thing) != options.role; });
        if (other != things.end()) std::iter_swap(things.begin() + 1, other);
    }
    const Images candidates{things[0], things[1]};
    Images buttons = candidates;
    shuffleList(buttons);
    const int right = buttons[0] == candidates[0] ? 0 : 1;
    _row.build(
        buttons,
        {.type = math::common::AnswerType::text_icon, .size = {300, 110}, .animal = std::nullopt, .shuffled = false},
        right);
    // Both are right when both stand there.
    if (options.role != 0 && roleOf(buttons[1 - right]) == options.role) _row.buttons()[1 - right]->setCorrect();

    _scene = createObject(0, TouchPermission::none, picture, nullptr, options.sceneSize);
    _scene->fixHeightObject();
    askAbout({picture, candidates[0], candidates[1]});
}

void WhoStandRightPlaceQuiz::onStart() {
    quizBegan();
    const Rect area = kit::belowQuestion(sceneBarShare, 20);
    const float fit = std::min({1.f, area.size.width / _scene->getWidth(), area.size.height / _scene->getHeight()});
    if (fit < 1) {
        _scene->setContentSize(_scene->getContentSize() * fit);
        _scene->fitObjectSize();
    }
    _scene->setPosition(area.center());
    _shown.showWhereTheyAre();
    // The two buttons share one width of a fifth to three tenths of the screen, and rise in turn below the scene.
    const float width = visibleSize().width;
    fixAnswerSize(0.3f * width, 0.2f * width);
    _row.show(kit::band(0, sceneBarShare), 0.5f, kit::ObjectShowType::bottom, kit::stagger);
    _row.exit = {.type = kit::ObjectShowType::bottom, .gap = kit::stagger};
}
