#pragma once

#include <string>
#include <vector>

#include "quiz/content/model/Image.h"

namespace math::question {

/// One choice of a keyword part.
struct Keyword {
    /// The number by which the quiz selects this choice.
    int value = 0;
    resource::Text text;
};

/// A part of a sentence.
struct Structure {
    enum class Type {
        Fixed = 0,
        /// A slot that the quiz fills with texts of the items in play.
        Optional = 1,
        /// One of a list of choices.
        Keyword = 2
    };

    int order = 0;
    Type type = Type::Fixed;
    resource::Text text;
    std::vector<Keyword> keywords;
    /// A position in `keywords`; -1 until the question bar chooses.
    int selectedKeyword = -1;
    int optionalIndex = -1;
    /// The key of the items' texts that fill the slot.
    std::string optionalKey;
    /// Empty until the question bar fills the slot.
    std::vector<resource::Text> optionalTexts;
    bool highlight = false;
    bool showIcon = false;
    /// The picture that `showIcon` asks for, once the slot has been filled from items.
    std::string iconPath;
};

struct Question {
    int index = 0;
    std::vector<Structure> parts;
    std::string ending;
};

/// Reads the English sentences of a folder's "question.json". A missing or broken file gives no questions.
class Parse {
public:
    /// One question a sentence; or, with `single`, `count` questions from the first sentence, the slots of each
    /// carrying the question's number as their index.
    static std::vector<Question> parseQuestion(const std::string& folder, const std::string& audioPrefix, bool single,
                                               int count);
    /// Sentence i, counts[i] times over. The slots of each question carry its number as their index.
    static std::vector<Question> parseQuestionWithLoops(const std::string& folder, const std::string& audioPrefix,
                                                        const std::vector<int>& counts);
};

}  // namespace math::question
