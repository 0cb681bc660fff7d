/*
 * Works out heights for two lines as shares of the window's height, and fades in a word at such a
 * height.
 */
#include "quiz/kit/SoLines.h"

#include "engine/Engine.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "quiz/content/widgets/BlockText.h"

using namespace engine;

namespace kit {

SoLevels SoLevels::overBar(float barRatio) {
    const Rect area = belowQuestion(barRatio);
    const float bottom = area.minY() / visibleSize().height;
    const float height = area.size.height / visibleSize().height;
    // A strip from 0.3 to 0.9 puts the lines at 0.75 and 0.45.
    return {bottom + 0.75f * height, bottom + 0.25f * height};
}

SoLevels SoLevels::overAnswers(float lineHeight) {
    const float height = visibleSize().height;
    // The limit works in points, hence the multiplying and dividing by the height; the second line
    // stays at 0.41.
    return {belowQuestionAt(0.71f * height, lineHeight / 2) / height, 0.41f};
}

void addSo(Quiz& quiz, float level, float delay) {
    auto* so = make<Label>(Quiz::getTextByTextGroup("so")->getText("name_1"), math::text::boldFont, 60);
    so->setTextColor(math::text::darkBlue);
    so->setOutline(colors::white, 4);
    quiz.addScenery(so, visibleSize().at(0.5f, level));
    fadeInAfter(so, delay, 0.5f);
}

}  // namespace kit
