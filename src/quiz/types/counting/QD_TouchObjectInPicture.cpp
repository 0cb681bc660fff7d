/*
 * Builds a scene with items at the places written in the scene's own tracing, and asks for some of
 * them, one a question. initQuiz sorts the pictures by role, takes the first as the scene, lets
 * placeItems create the rest, and draws the targets from the items that were placed. onStart moves
 * scene and items together, and onStartQuestion hands the chooser the target with the question's
 * index. Targets, question pictures and keywords therefore have to keep one order.
 */
#include "quiz/types/counting/QD_TouchObjectInPicture.h"

#include <algorithm>

#include "engine/Engine.h"
#include "quiz/content/geometry/KQTrace.h"
#include "quiz/kit/Staging.h"

using namespace engine;

namespace {

int roleOf(const math::ImageRef& item) {
    return item->getComparisonValue("role");
}

/// Read once, with its defaults, and checked.
struct TouchObjectOptions {
    Size sceneSize;
    Size itemSize;
    /// How many items are asked for, one a question.
    int asked;

    static TouchObjectOptions read(const Json& game) {
        return {.sceneSize = kit::readSize(game, "size"),
                .itemSize = kit::readSize(game, "item_size"),
                .asked = kit::readInt(game, 2, "number", kit::oneOrMore)};
    }
};

}  // namespace

void QD_TouchObjectInPicture::initQuiz(kq::db::RunActivity activity) {
    Math_Quiz::initQuiz(std::move(activity));
    const TouchObjectOptions options = TouchObjectOptions::read(readOptions()["game"]);
    Images items = _data->getImages(0, "pair");
    // The lowest role is the scene. The order of the others matters too, as a place numbered 3
    // takes the third item.
    std::ranges::stable_sort(items, {}, roleOf);
    const ImageRef scene = items.front();
    items.erase(items.begin());

    _scene = createObject(0, TouchPermission::none, scene, nullptr, options.sceneSize);
    _scene->fixHeightObject();
    _scene->setPosition(getContentSize().center());
    // The places are worked out from the scene's position and size, so both must be set by now.
    placeItems(items, scene->tracing, options.itemSize);

    _targets = _objects;
    shuffleList(_targets);
    // No item is asked for twice: 6 wanted with 4 placed make 4 questions.
    _targets.resize(std::min<std::size_t>(options.asked, _targets.size()));
    Images asked;
    std::vector<int> keywords;
    for (const Math_Object* target : _targets) {
        asked.push_back(target->getImageSource());
        // An odd role selects keyword 1, an even one keyword 0.
        keywords.push_back(roleOf(asked.back()) % 2);
    }
    parseQuestion(true, static_cast<int>(asked.size()));
    // One item a question; only the last is celebrated.
    flow.movesOnQuietly = kit::questionsBefore(static_cast<int>(_targets.size()) - 1);
    flow.endDelay = 0.75f;
    _question->setOptionalTexts(asked);
    _question->setOptionalTexts("name_n", Images(asked.size(), scene));
    _question->setKeywordValues(keywords);
}

void QD_TouchObjectInPicture::placeItems(const Images& items, const std::string& tracing, Size itemSize) {
    const math::KQTrace trace = math::KQTrace::create(tracing);
    math::requireSetup(!trace.points.empty(), "its scene has no places for items");
    for (const math::KQPoint& point : trace.points) {
        // Places count from 1, so this also guards the index on the next line. An item without a
        // place is not created.
        math::requireSetup(point.order >= 1 && point.order <= std::ssize(items), "a place in its scene has no item");
        Math_Object* item = createObject(point.order, TouchPermission::tap, items[point.order - 1], nullptr, itemSize);
        item->setPosition(math::KQTrace::getLocation(point, _scene->getPosition(), _scene->getContentSize()));
        _objects.push_back(item);
    }
}

void QD_TouchObjectInPicture::onStart() {
    quizBegan();
    // In the middle of the screen, unless its top would then lie under the question bar: then just below the bar,
    // and its items go along with it.
    Vec2 at = _scene->getPosition();
    at.y = kit::wholeBelowQuestion(_scene->getContentSize(), at).y;
    // Taken before the scene moves, or it would be zero and the items would stay behind.
    const Vec2 shift = at - _scene->getPosition();
    _scene->setPosition(at);
    for (Math_Object* item : _objects) item->setPosition(item->getPosition() + shift);
    addChildNode(_scene, 1);
    _scene->onShow(0, ShowType::fade);
    addAll(_objects);
    randomShow(_objects, 0.5f);
}

void QD_TouchObjectInPicture::onStartQuestion() {
    Quiz::onStartQuestion();
    _chooser.offer(_targets[questionIndex()]);
}

void QD_TouchObjectInPicture::onComplete() {
    // The scene is not among the objects, so it has to be hidden separately.
    _scene->onHide(0, ShowType::rotate);
    Quiz::onComplete();
}
