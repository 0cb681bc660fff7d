#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "quiz/content/model/Question.h"

namespace math::question {

/// A stretch of a composed question, counted in characters: a coloured word, or the room for a picture.
struct Highlight {
    int start = 0;
    int length = 0;
    engine::Color color;
    /// Empty for a coloured word.
    std::string path;
};

struct Composition {
    std::string text;
    std::vector<Highlight> highlights;
};

/// The questions of one quiz, which fills their open parts during its set-up. A part that was left open, and a
/// question that does not exist, read as empty.
class QuestionStore {
public:
    void pushData(Question question) { _questions.push_back(std::move(question)); }
    int getNumberQuestions() const { return static_cast<int>(_questions.size()); }
    /// The current question; the last one once all have been asked.
    const Question& getData() const;

    /// The keys of all optional parts, each once.
    std::vector<std::string> getOptionalKeys() const;
    /// Each optional part of that key shows the entry at its own index: the item's text for the key, or the text.
    void setOptionalTexts(std::string_view key, const Images& items);
    void setOptionalTexts(std::string_view key, const std::vector<resource::Text>& texts);
    /// The same for one question alone, whose parts of that key then show these texts whatever the others show.
    void setOptionalTexts(int question, std::string_view key, const std::vector<resource::Text>& texts);
    /// Fills the parts of every key from the items. Keys that need something else are set afterwards.
    void setOptionalTexts(const Images& items);
    /// Shows the items' numbers for the key, spoken by their names; -1 for an item without that number.
    void setOptionalTextsComp(std::string_view key, const Images& items);

    /// Every keyword part that has a choice of this value takes it.
    void setKeywordValue(int value);
    /// One value for each question.
    void setKeywordValues(const std::vector<int>& values);
    /// The choice at that place of the current question's first keyword part that has so many; empty when none has.
    std::string getKeywordByIndex(int index) const;
    /// The choice of the current question's first keyword part, and its text; empty without such a part.
    int getSelectedKeywordIndex() const;
    std::string getSelectedKeyword() const;
    /// The selected index of a question without a keyword part.
    static constexpr int noKeyword = 100;

    std::vector<resource::Text> getQuestionTexts(int index) const;
    Composition compose(int index) const;
    std::string getQuestionTextValue(int index) const { return compose(index).text; }
    std::string getQuestionTextValue() const { return getQuestionTextValue(_currentIndex); }
    /// The bare words, by which the questions of two quizzes are compared.
    std::string getQuestionTextValueCmp(int index) const;
    std::vector<std::string> getQuestionTextValuesCmp() const;
    std::vector<std::string> getQuestionVoices(int voiceId, int index) const;
    std::vector<std::string> getQuestionVoices(int voiceId) const { return getQuestionVoices(voiceId, _currentIndex); }
    /// Whether the current question has an open part: one of a key or a choice that shows nothing, being left open or
    /// filled with blanks alone.
    bool hasOpenPart() const;
    /// The first open part of any question, as its file writes it ("<number>", "<name_1:1>", "[more|fewer]"); empty
    /// when every part shows something.
    std::string firstEmptyPart() const;

    /// The colour that the word names; orange for any other word.
    static engine::Color getHighlightColor(std::string_view word);

protected:
    std::vector<Question> _questions;
    int _currentIndex = 0;

private:
    const Question& questionAt(int index) const;
    const Structure* firstKeywordPart() const;
    static void fill(Question& question, std::string_view key, const std::vector<resource::Text>& texts,
                     const Images& pictures);
    void fill(std::string_view key, const std::vector<resource::Text>& texts, const Images& pictures);
};

}  // namespace math::question
