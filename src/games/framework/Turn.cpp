/*
 * Plays the sounds of a child's answers, keeps the two counts, and finds the button that stands
 * for a word. Each way of answering passes through `count`, which also silences the question begun
 * by `ask`, so a new way of answering has to call it too. `draw` picks a file and `playOn` sends
 * it to its channel, where an empty name ends quietly.
 */
#include "games/framework/Turn.h"

#include <fmt/format.h>

#include "engine/Node.h"
#include "engine/Random.h"
#include "games/framework/Sounds.h"

namespace commongames {

namespace {

void playOn(Channel channel, const std::string& file) {
    if (file.empty()) return;
    if (channel == Channel::effect) {
        playEffect(file);
    } else {
        playSound(file);
    }
}

}  // namespace

std::string answerName(std::string_view word) {
    return fmt::format("answer_{}", word);
}

std::optional<Move> tapOnAnswer(const engine::Node& game, const std::string& word) {
    const engine::Node* button = word.empty() ? nullptr : game.find(answerName(word));
    // While the button still runs an action there is no move, because the point read here could be
    // out of date by the time of the tap.
    if (!button || button->getActionCount() > 0) return std::nullopt;
    return Move::tapAt(button->getWorldBox().center());
}

AnswerSound::AnswerSound(std::string file) {
    if (!file.empty()) _files.push_back(std::move(file));
}

AnswerSound AnswerSound::numbered(std::string_view pattern, int first, int last) {
    AnswerSound sound;
    // Both ends are included: 1 to 2 gives two files, and a `first` above `last` gives none, which
    // is a silent sound.
    for (int number = first; number <= last; ++number) {
        sound._files.push_back(fmt::format(fmt::runtime(pattern), number));
    }
    return sound;
}

std::string AnswerSound::draw() const {
    if (_files.size() <= 1) return _files.empty() ? std::string() : _files.front();
    return engine::pickOne(_files);
}

void AnswerSound::play(Channel channel) const {
    playOn(channel, draw());
}

void AnswerSound::play(Channel channel, std::size_t place) const {
    // Places count from 0, and one past the end plays nothing.
    if (place < _files.size()) playOn(channel, _files[place]);
}

void Answers::ask(std::vector<std::string> voices, const engine::Owner& owner, engine::Callback done) {
    if (_question) _question->stop();
    _question = libs::SequenceAudio::speak(std::move(voices), owner, std::move(done));
}

bool Answers::count(bool right) {
    // The member is emptied before `stop` is called, so a later answer finds no question to stop
    // again.
    if (_question) std::exchange(_question, nullptr)->stop();
    ++(right ? _right : _wrong);
    return right;
}

bool Answers::answer(bool right, const std::string& voice) {
    (right ? _rightSound : _wrongSound).play(_channel);
    if (right) playSound(voice);
    return count(right);
}

bool Answers::answerWith(bool right, std::size_t place, const std::string& voice) {
    (right ? _rightSound : _wrongSound).play(_channel, place);
    if (right) playSound(voice);
    return count(right);
}

std::string Answers::soundOf(bool right) {
    count(right);
    return (right ? _rightSound : _wrongSound).draw();
}

void Answers::answerAfterVoice(const std::string& voice, const engine::Owner& owner) {
    // Counting comes first because it stops the question, which would otherwise go on under the
    // voice.
    count(true);
    speak({voice, _rightSound.draw()}, owner);
}

}  // namespace commongames
