#include "quiz/types/measurement/MissingInClockFaceQuiz.h"

#include <numeric>

#include "engine/Engine.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/widgets/clocks/AnalogClock.h"

using namespace engine;

void MissingInClockFaceQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _side = kit::readInt(readOptions(), 450, {"game", "size"}, {100, 1000});
    // A number that the activity's own pool gives must be one of the dial's.
    _missing = drawNumber({1, 12});
    math::requireSetup(_missing >= 1 && _missing <= 12, "the covered number must be an hour of the dial");

    kit::Numbers others(12);
    std::iota(others.begin(), others.end(), 1);
    const kit::Numbers answers = kit::withWrongAnswers({_missing}, others, 3);
    _row.buildNumbers(answers);
    _row.onRight = [this](Math_Answer*) { _clock->showMissingNumber(); };

    _clock = make<math::AnalogClock>();
    _clock->setTime(_missing, 0);
    askAbout(_missing);
    // Every optional part, whatever its key, names one of the answers, the right one first: by its text of that key,
    // or by its name where a number has none.
    for (const std::string& key : _question->getOptionalKeys()) {
        std::vector<math::resource::Text> texts;
        for (const int answer : answers) {
            const ImageRef number = math::number::getNumber(answer);
            const math::resource::Text text = number->getTextValue(key);
            texts.push_back(text.text.empty() ? number->getTextValue("name_1") : text);
        }
        _question->setOptionalTexts(key, texts);
    }
}

void MissingInClockFaceQuiz::onStart() {
    quizBegan();
    constexpr float rowShare = 0.3f;
    const Rect area = kit::belowQuestion(rowShare, 20);
    _clock->setClockSize(static_cast<int>(std::min<float>(_side, area.size.height - 20)));
    addScenery(_clock, area.center(), 10);
    keepToTheEnd(_clock);
    _clock->show(0, kit::ObjectShowType::scale);
    _clock->setMissingNumber(_missing);
    _row.show(kit::band(0, rowShare));
    // At the end they go down together, half a second after the clock.
    _row.exit = {.type = kit::ObjectShowType::bottom, .delay = 0.5f, .gap = 0};
}
