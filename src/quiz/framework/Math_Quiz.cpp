/*
 * Runs the course that quiz types share, from set-up to the report of completion. The constructor
 * stacks the layers and a touch blocker, and trySetUp turns an exception from initQuiz into a
 * logged failure. From quizBegan on, timers carry the quiz forward: the question bar starts, the
 * state becomes playing, and after acceptAnswer and quizEnded the bars leave and completion is
 * reported. Whether touches get through depends on _blocked and _quizPaused together.
 */
#include "quiz/framework/Math_Quiz.h"

#include <fmt/format.h>

#include "analytics/KQAutoTestManager.h"
#include "core/media/SequenceAudio.h"
#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/generators/BitmapFonts.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/LessonData.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/widgets/BlockPictures.h"
#include "quiz/framework/QuizCelebration.h"
#include "quiz/framework/QuizTracking.h"

using namespace engine;

namespace {

/// Calls the function with each object and slot, and with its delay.
void inWaves(const math::func::Nodes& nodes, float delay, auto function) {
    // The delays are worked out for all nodes, so one that is neither an object nor a slot is
    // skipped but still uses up its place in the waves.
    const std::vector<float> waves = math::animation::waveDelays(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (auto* object = dynamic_cast<Math_Object*>(nodes[i])) function(object, delay + waves[i]);
        if (auto* slot = dynamic_cast<Math_Slot*>(nodes[i])) function(slot, delay + waves[i]);
    }
}

}  // namespace

// The quiz keeps its blocks as plain pointers, so it holds the pool's current set to keep them
// valid after a resetAll. The set is chosen here once: blocks made after a later reset belong to
// another set, which this quiz does not hold.
Math_Quiz::Math_Quiz() : _pooledBlocks(Math_Pool::getInstance()->share()) {
    const Size screen = visibleSize();
    setContentSize(screen);
    _contentLayer = addLayer(anchor::center, screen.center(), 2);
    // Both panels hang by their near edge on the screen's far edge, the right one by its left side
    // and the bottom one by its top, so whatever they carry begins out of sight.
    _rightPanel = addLayer(anchor::left, screen.at(anchor::right), 8);
    _bottomPanel = addLayer(anchor::top, screen.at(anchor::bottom), 8);
    _dragLayer = addLayer(anchor::center, screen.center(), 10);
    _touchBlocker = addLayer(anchor::center, screen.center(), topZ - 1);
    _touchBlocker->setTouchEnabled(true);
    updateBlocker();
}

Layout* Math_Quiz::addLayer(Vec2 anchor, Vec2 position, int z) {
    auto* layer = make<Layout>(visibleSize());
    layer->setAnchorPoint(anchor);
    layer->setPosition(position);
    addChild(layer, z);
    return layer;
}

bool Math_Quiz::trySetUp(const kq::db::RunActivity& activity) {
    try {
        initQuiz(activity);
        math::requireSetup(_question != nullptr, "it has no question bar");
        // Every type fills the parts of its questions as it sets up; a part that it never fills would be shown and
        // said as a gap in the sentence.
        if (const std::string part = _question->firstEmptyPart(); !part.empty()) {
            math::failSetup(
                fmt::format("its question has a part {} that {} does not fill", part, activity.getClassName()));
        }
        return true;
    } catch (const std::exception& error) {
        // The names come from the parameter, which is valid even if an override throws before
        // _runActivity has been filled. Blocks made up to the failure stay in the pool's set until
        // the next resetAll.
        logError("The activity \"{}\" ({}) cannot be played: {}", activity.getActivity().name, activity.getClassName(),
                 error.what());
        return false;
    }
}

void Math_Quiz::initQuiz(kq::db::RunActivity activity) {
    _runActivity = std::move(activity);
    _gamePath = _runActivity.getGamePath();
    // These lines set the voice and the done button back to their defaults, so an override that
    // wants others has to choose them after calling this.
    _voiceId = math::resource::defaultVoiceId;
    _useDone = false;
    _fontIndex = randomInt(1, math::func::bitmapFontCount);
}

Json Math_Quiz::readConfig() const {
    // Its captions are in the child's language; the rest is the same in both.
    const Json config = Json::fromFile(math::resource::ResHelper::inContentLanguage(_gamePath, "config.json"));
    math::requireSetup(config.isObject(), "its config.json is missing or broken");
    return config;
}

Json Math_Quiz::readOptions() {
    const Json options = readConfig()["data"];
    setupDataManager(options);
    return options;
}

kqdata::ActivityData* Math_Quiz::setupDataManager(const Json& options) {
    // Without a "random" block the numbers come shuffled and the pictures in order, as the two
    // defaults differ.
    const bool numbersInOrder = options.getBool(false, {"random", "data"});
    const bool picturesInOrder = options.getBool(true, {"random", "image"});
    const std::string commonSet = options.getString("none", {"random", "common"});
    _data = kqdata::LessonData::getInstance()->getActivityData(_runActivity, commonSet);
    _data->setGetSequenceData(numbersInOrder);
    _data->setGetSequenceImage(picturesInOrder);
    // The report names randomness, which is the reverse of the flags: numbers in order are written
    // as "datr no".
    KQAutoTestManager::getInstance()->saveActivity(
        _runActivity,
        fmt::format("{}, imgr {}, datr {}", commonSet, picturesInOrder ? "no" : "yes", numbersInOrder ? "no" : "yes"));
    return _data.get();
}

math::Images Math_Quiz::getImageList() const {
    return math::resource::ResHelper::getImages(_gamePath + "icons.json", {}, _gamePath);
}

Math_Object* Math_Quiz::createObject(int id, TouchPermission touch, ImageRef picture, ImageRef plate, Size size,
                                     bool showPicture) {
    Math_Object* object = Math_Pool::getInstance()->getObject();
    object->setEnable(id, touch, std::move(picture), std::move(plate));
    object->setObjectSize(size);
    if (!showPicture) {
        object->setImageVisible(false);
        object->setValueTextByKey("name_1");
        object->showValueTextWithAnimation(false);
    }
    return object;
}

Math_Object* Math_Quiz::createNumberObject(int id, TouchPermission touch, int number, ImageRef plate, Size size) {
    // Passing false hides the number's picture and shows its name as text instead.
    return createObject(id, touch, math::number::getNumber(number), std::move(plate), size, false);
}

Math_Slot* Math_Quiz::createSlot(int id, Size size, math::comparison::Value wanted, ImageRef frame) {
    Math_Slot* slot = Math_Pool::getInstance()->getSlot();
    slot->setEndble(id, std::move(frame));
    slot->setSlotSize(size);
    slot->setSlotCmpValue(std::move(wanted));
    return slot;
}

Math_Group* Math_Quiz::createGroup(int id, const Math_Group::Objects& objects, int capacity, Size objectSize) {
    Math_Group* group = Math_Pool::getInstance()->getGroup();
    group->setEnable(id, objects, capacity);
    group->setObjectSize(objectSize);
    return group;
}

Math_Answer* Math_Quiz::createAnswer(ImageRef item, AnswerType type, AnswerCallback tapped, Size size) {
    Math_Answer* answer = Math_Pool::getInstance()->getAnswer();
    answer->setEnable(std::move(item), type, std::move(tapped), size);
    return answer;
}

void Math_Quiz::setDebugText() {
    constexpr std::string_view name = "debug_text";
    // Removing the former label by its name lets this be called again without stacking a second
    // text on the first.
    removeChildByName(name);
    auto* label =
        make<Label>(fmt::format("{} - {}", _runActivity.getClassName(), _runActivity.getActivity().name), "", 18);
    label->setName(std::string(name));
    label->setTextColor({255, 0, 0});
    label->setAnchorPoint(anchor::bottom);
    label->setPosition({getWidth() / 2, 5});
    addChild(label, 9);
}

void Math_Quiz::quizBegan(float delay, bool autoHideQuestion, int firstQuestion) {
    guide()->startGuide(*this, [this] { onGuideStarted(); });
    // The last quiz's questions have to be read before the tracker is given this bar, because
    // setAutoShow compares the two lists to tell whether the questions are repeated.
    _question->setAutoShow(QuizTracking::getInstance()->getQuestions());
    QuizTracking::getInstance()->updateQuestion(_question);
    _quizPaused = false;
    disableControlQuiz();
    _autoHideQuestion = autoHideQuestion;
    // Until the delay has passed the state is not yet playing. The bar's onStart then arms a timer
    // of its own, so the question's callback may come later still.
    _beginning.after(delay, [this, firstQuestion] {
        _question->onStart(true, firstQuestion);
        _state = State::playing;
    });
}

void Math_Quiz::disableControlQuiz(float seconds) {
    // An earlier timed block must not cut this one short. If a wrong answer blocks touches for
    // 0.25 seconds and a right one follows 0.1 seconds later, the old timer would otherwise give
    // touches back during the celebration.
    _unblocking.cancel();
    _blocked = true;
    updateBlocker();
    if (seconds > 0) _unblocking.after(seconds, [this] { enableControlQuiz(); });
}

void Math_Quiz::enableControlQuiz() {
    _unblocking.cancel();
    _blocked = false;
    updateBlocker();
}

bool Math_Quiz::isControlEnabled() const {
    // Enabling control during a pause clears _blocked but leaves the blocker up; both flags have
    // to be off before touches get through.
    return !_blocked && !_quizPaused;
}

void Math_Quiz::updateBlocker() {
    // The blocker stops touches by being visible. Code that changes _blocked or _quizPaused must
    // call this afterwards, or the screen keeps its former behaviour.
    _touchBlocker->setVisible(!isControlEnabled());
}

void Math_Quiz::acceptAnswer() {
    stopSpeakQuestion();
    _state = State::answered;
    disableControlQuiz();
}

void Math_Quiz::countWrongAnswer() {
    disableControlQuiz(0.25f);
    countWrongAnswerAtOnce();
}

void Math_Quiz::countWrongAnswerAtOnce() {
    guide()->increamentIncorrect(!_speaking);
}

void Math_Quiz::onEndingDisplay(Callback done, float delay) {
    disableControlQuiz();
    QuizCelebration::getInstance()->showCelebration(*this, std::move(done), delay, _runActivity.getShowCeleb());
}

void Math_Quiz::celebrateAndGoOn(float delay) {
    // Goes through the virtual onEndingDisplay, so a type that replaces the celebration has to
    // call its callback, or the quiz stays at this question.
    onEndingDisplay([this] { nextQuestion(); }, delay);
}

void Math_Quiz::quizEnded(float delay) {
    stopSpeakQuestion();
    _state = State::ended;
    // A quiz can end before its delayed start. If that timer were left running, it would start the
    // bar again and set the state back from ended to playing.
    _beginning.cancel();
    guide()->stopGuide();
    hideQuestionBox(delay);
    _ending.after(delay, [] {
        const std::string whoosh = fmt::format("common/inout_{}.mp3", randomInt(1, 4));
        libs::SequenceAudio::create({whoosh, whoosh})->play();
    });
}

void Math_Quiz::hideQuestionBox(float delay) {
    // A mini bar is not hidden here and counts like no bar at all. With a delay of 2 seconds this
    // gives 2.5: the question begins to leave at 2, and completion is reported at 1.5, one second
    // before the end. A short delay cannot make that time negative.
    const float seconds = _bar == Bar::none || _bar == Bar::mini ? delay + 0.5f : hideBar(delay);
    _question->onHide(seconds - 0.5f);
    _completing.after(std::max(seconds - 1, 0.f), [this] { reportCompletion(); });
}

void Math_Quiz::reportCompletion() {
    // The flag is set before the call, so a callback that leads back here does not report twice,
    // and it is not used up while no callback is set. Calling a copy keeps the function alive even
    // if it replaces the stored one.
    if (const auto complete = _completeCallback; complete && !std::exchange(_reported, true)) complete(true);
}

float Math_Quiz::onHide(bool cleanup) {
    const float seconds = hideBar(0);
    _hiding.after(seconds, [this, cleanup] { removeFromParent(cleanup ? Cleanup::Yes : Cleanup::No); });
    return seconds;
}

void Math_Quiz::onCleanup() {
    if (_questionAudio) _questionAudio->stop();
    _speaking = false;
}

void Math_Quiz::addTo(Node* parent, Node* node, int z) {
    parent->addChild(node, z);
    // The node itself is examined, not its children. A block that lies inside another node is not
    // given the drag layer by this.
    if (auto* object = dynamic_cast<Math_Object*>(node)) object->setSuperNode(_dragLayer);
    if (auto* group = dynamic_cast<Math_Group*>(node)) group->setSuperNode(_dragLayer);
}

void Math_Quiz::addChildNodeToMiniBar(Node* node, int z) {
    if (!_miniBar) {
        logWarning("a node was given to the mini bar while none is shown");
        return;
    }
    addTo(_miniBar, node, z);
}

bool Math_Quiz::isOnBar(const Node& node) const {
    return std::ranges::any_of(std::initializer_list<const Node*>{_rightPanel, _bottomPanel, _miniBar.get()},
                               [&](const Node* bar) { return bar && (&node == bar || node.isDescendantOf(bar)); });
}

void Math_Quiz::randomShow(const Nodes& blocks, float delay, ShowType type) {
    inWaves(blocks, delay, [type](auto* block, float wait) { block->onShow(wait, type); });
}

void Math_Quiz::randomHide(const Nodes& blocks, float delay, ShowType type) {
    inWaves(blocks, delay, [type](auto* block, float wait) { block->setDisable(wait, type); });
}

Math_Slot* Math_Quiz::getSlotAtPoint(Vec2 point) const {
    return getSlotAtPoint(_slots, point);
}

Math_Slot* Math_Quiz::getSlotAtPoint(const std::vector<Math_Slot*>& slots, Vec2 point) {
    const std::vector<Math_Slot*> near = getSlotsAtPoint(slots, point);
    // Because of the margin, neighbouring slots may both accept the same point, and the nearest
    // centre decides. Of two that are equally far, the earlier in the list wins; an empty list
    // gives null.
    const auto nearest = std::ranges::min_element(
        near, {}, [point](const Math_Slot* slot) { return slot->getWorldPosition().distanceTo(point); });
    return nearest == near.end() ? nullptr : *nearest;
}

std::vector<Math_Slot*> Math_Quiz::getSlotsAtPoint(const std::vector<Math_Slot*>& slots, Vec2 point) {
    constexpr float margin = 50;
    std::vector<Math_Slot*> near;
    for (Math_Slot* slot : slots) {
        if (!slot->isUsed() && slot->isPointInnerSlot(point, margin)) near.push_back(slot);
    }
    return near;
}

void Math_Quiz::popObjectFromDragers(const Math_Object* object) {
    // An object that is not in the list is ignored. Erasing shifts the entries behind it, so this
    // must not be called from a loop that walks _dragers.
    if (const auto entry = std::ranges::find(_dragers, object); entry != _dragers.end()) _dragers.erase(entry);
}

void Math_Quiz::addNumberLine(int count, float spacing, Vec2 center) {
    const auto place = [this](Node* piece, Vec2 position) {
        piece->setPosition(position);
        addChildNode(piece, 1);
        _extraWidgets.emplace_back(piece);
    };
    auto* line = make<ImageView>();
    math::func::setSlicedPicture(line, getUIPath("common/line/numberline.png"), 0.4f, 0);
    line->setFixedSize({count * spacing, line->getNaturalSize().height});
    place(line, center);
    for (int i = 0; i < count; ++i) {
        place(make<ImageView>(getUIPath("common/line/numberpoint.png")),
              center + Vec2{(i - (count - 1) / 2.f) * spacing, 0});
    }
}

void Math_Quiz::setBackGroundQuiz(const std::string& picture) {
    if (_background) _background->removeFromParent();
    auto* view = make<ImageView>(getUIPath(picture));
    // A picture at least as wide as the quiz keeps its own size and is centred, so whatever
    // exceeds the screen is cut off equally on both sides.
    if (view->getWidth() < getWidth()) view->setFixedSize(getContentSize());
    view->setPosition(getContentSize().center());
    addChild(view, 0);
    _background = view;
}
