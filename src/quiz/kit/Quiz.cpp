/*
 * Carries a quiz from a right answer to the next question or the end, and gives quiz types shared
 * helpers for drawing numbers, filling the question and making blocks. solve accepts the answer
 * and, after a delay, reaches goOn through onExplanation; goOn reads `flow` to choose the next
 * step. Hints and self-play both ask nextPart, so the order in `_parts` decides which move comes
 * next. addScenery fills `_extraWidgets`, which fadeOutScenery goes through once onComplete has
 * hidden the parts.
 */
#include "quiz/kit/Quiz.h"

#include "core/media/SequenceAudio.h"
#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/media/AudioHelper.h"

using namespace engine;

namespace kit {

std::string spell(int number, Numerals numerals) {
    return numerals == Numerals::digits ? std::to_string(number) : math::number::getNumberText(number);
}

math::Images numberItems(const Numbers& numbers) {
    math::Images items;
    for (const int number : numbers) items.push_back(math::number::getNumber(number));
    return items;
}

std::vector<math::resource::Text> textsOf(const math::Images& items, std::string_view key) {
    std::vector<math::resource::Text> texts;
    for (const math::ImageRef& item : items) texts.push_back(item->getTextValue(key));
    return texts;
}

void fillOpenParts(math::question::QuestionStore& question, const math::Images& items,
                   const std::vector<std::pair<std::string_view, std::vector<math::resource::Text>>>& own) {
    for (const std::string& key : question.getOptionalKeys()) {
        // A key named in `own` wins over the items, even with an empty list of texts; of two
        // entries with one key, the first counts.
        const auto given = std::ranges::find(own, std::string_view(key), [](const auto& entry) { return entry.first; });
        question.setOptionalTexts(key, given != own.end() ? given->second : textsOf(items, key));
    }
}

std::function<bool(int)> questionsBefore(int n) {
    // `n` is copied into the function, which can therefore outlive this call. With 2, it is true
    // for 0 and 1 and false from 2 on.
    return [n](int question) { return question < n; };
}

void Quiz::onStartQuestion() {
    enableControlQuiz();
}

void Quiz::onExplanation(bool correct) {
    correct ? goOn() : countWrongAnswer();
}

void Quiz::goOn() {
    flow.movesOnQuietly(questionIndex()) ? nextQuestion(flow.pause) : celebrateAndGoOn(flow.pause);
}

void Quiz::onComplete() {
    for (Part* part : _parts) part->hide();
    // The fade and the end delay start together. By default the fade is over after 0.25 s and the
    // end comes at 0.5 s; a type that sets a longer fade needs a longer `flow.endDelay` to show it
    // whole.
    fadeOutScenery(flow.sceneryFade.delay, flow.sceneryFade.seconds);
    quizEnded(flow.endDelay);
}

Part* Quiz::nextPart() const {
    const auto part = std::ranges::find_if(_parts, [](const Part* each) { return !each->isDone(); });
    return part == _parts.end() ? nullptr : *part;
}

bool Quiz::withholdsHint() {
    // A hint that the player asked for is given even where `flow.showsHint` is false.
    if (flow.showsHint || guide()->isRequestedByPlayer()) return false;
    guide()->guideNone();
    return true;
}

void Quiz::onGuideStarted() {
    if (withholdsHint()) return;
    const Part* part = nextPart();
    part ? part->hint() : guide()->guideNone();
}

void Quiz::onAutoTesting() {
    if (!flow.selfPlay) return Math_Quiz::onAutoTesting();
    playItself(flow.selfPlay->first, flow.selfPlay->between, [this] {
        // The part is looked up anew for each move, since the last move may have finished one.
        // When all parts are done, the tick passes without a move.
        if (Part* part = nextPart()) part->playMove();
    });
}

void Quiz::playEffect(const std::string& file) {
    math::AudioHelper::getInstance()->playEffect(file);
}

void Quiz::solve(float delay) {
    acceptAnswer();
    explainAfter(delay, [this] { onExplanation(true); });
}

void Quiz::interruptQuestion() {
    cutQuestionShort();
}

void Quiz::say(std::vector<std::string> files) {
    // Files that come while the question is spoken are dropped, not kept for later.
    if (isSpeaking()) return;
    if (_voice) _voice->stop();
    _voice = libs::SequenceAudio::speak(std::move(files), *this);
}

void Quiz::onCleanup() {
    Math_Quiz::onCleanup();
    if (_voice) _voice->stop();
}

void Quiz::playItself(float firstDelay, float pace, Callback move) {
    // Each tick sets up the next one, with `pace` in place of the first delay: 1 and 2 give ticks
    // at 1, 3 and 5 s. The loop stops only at a tick that finds the quiz ended; while control is
    // blocked, a tick skips its move and the loop goes on.
    _selfPlay.after(firstDelay, [this, pace, move] {
        if (_state == State::ended) return;
        if (_state == State::playing && isControlEnabled()) move();
        playItself(pace, pace, move);
    });
}

int Quiz::drawNumber(Range range) {
    return drawNumbers(range, 1).front();
}

Numbers Quiz::drawNumbers(Range range, int count) {
    _data->setRangeOfData(range.minimum, range.maximum);
    return _data->getNumbers(count);
}

int Quiz::drawSecondNumber(Range range) {
    _data->setRangeOfData2nd(range.minimum, range.maximum);
    return _data->getNumber2nd();
}

Numbers Quiz::drawSecondNumbers(Range range, int count) {
    _data->setRangeOfData2nd(range.minimum, range.maximum);
    return _data->getNumbers2nd(count);
}

void Quiz::askAbout(const Images& items) {
    // Must come first, because it builds the question whose open parts are filled next.
    parseQuestion();
    _question->setOptionalTexts(items);
}

void Quiz::askAbout(int number, const Images& items) {
    using Texts = std::vector<math::resource::Text>;
    // This builds the question, so it runs before the texts for the number are set.
    askAbout(items);
    const ImageRef item = math::number::getNumber(number);
    _question->setOptionalTexts("number", Texts{item->getTextValue("name_1")});
    _question->setOptionalTexts("number_text", Texts{item->getTextValue("name_n")});
    // The part keeps its key "name_n" and gets the "name_1" texts, so that 1 goes with "apple" and
    // not "apples".
    if (number != 1) return;
    Texts singulars;
    for (const ImageRef& each : items) singulars.push_back(each->getTextValue("name_1"));
    _question->setOptionalTexts("name_n", singulars);
}

void Quiz::requireOneQuestion() const {
    math::requireSetup(_question->getNumberQuestions() == 1, "nothing is left to do in its second question");
}

Quiz::Objects Quiz::createPictures(int count, const ImageRef& picture, Size size, TouchPermission touch) {
    Objects objects;
    for (int i = 0; i < count; ++i) objects.push_back(createObject(i, touch, picture, nullptr, size));
    return objects;
}

Math_Object* Quiz::createNumberCard(int number, Size size, Numerals numerals, TouchPermission touch,
                                    ImageRef plate) const {
    Math_Object* card = createNumberObject(number, touch, number, std::move(plate), size);
    card->setValueText(spell(number, numerals));
    if (numerals == Numerals::digits) card->useBMFont(_fontIndex);
    // Fitting comes last, since the text and its font both decide how much room it takes.
    card->fitValueTextSize();
    return card;
}

void Quiz::saysItsName(Math_Object* object) {
    object->setTouchCallback([this](Math_Object* tapped) {
        // Speech is checked at the moment of the tap, so the callback can be set while the
        // question is still being spoken.
        if (!isSpeaking()) tapped->playAudio("name_1");
    });
}

Math_Group* Quiz::createTenFrames(int id, const Objects& objects, int capacity, Size objectSize) {
    // Rounds up to whole frames: 10 needs one, 11 needs two, and a capacity of 0 still gets one.
    const int frames = std::max((capacity + 9) / 10, 1);
    Math_Group* group = createGroup(id, objects, capacity, objectSize);
    if (frames <= 2) {
        // A capacity of 20 gives a grid of 5 by 4; one of 25 needs three frames and gives 10 by 3.
        group->setGroupFrames(5, 2 * frames, frameBG());
    } else {
        group->setGroupFrames(10, frames, frameBG());
    }
    return group;
}

void Quiz::addAll(const Nodes& nodes, int z) {
    for (Node* node : nodes) addChildNode(node, z);
}

void Quiz::addScenery(Node* node, Vec2 position, int z) {
    node->setPosition(position);
    addChildNode(node, z);
    _extraWidgets.emplace_back(node);
}

Node* Quiz::addDivider(Vec2 center, float length) {
    auto* line = make<ImageView>(getUIPath("common/line/line_1.png"));
    // The length is set as the height, and the quarter turn below lays the line level.
    line->setFixedSize({line->getWidth(), length});
    line->setRotation(90);
    addScenery(line, center);
    fadeInAfter(line, 0.5f);
    return line;
}

void Quiz::fadeOutScenery(float delay, float seconds) {
    for (Node* node : _extraWidgets) {
        // A lasting node is passed over before its own fade is looked up, so keepToTheEnd wins
        // over fadeAtTheEnd.
        if (std::ranges::count(_lasting, node) > 0) continue;
        const auto own = std::ranges::find(_ownFades, node, &std::pair<Node*, Flow::Fade>::first);
        const Flow::Fade fade = own == _ownFades.end() ? Flow::Fade{delay, seconds} : own->second;
        fadeOutAfter(node, fade.delay, fade.seconds);
    }
}

}  // namespace kit
