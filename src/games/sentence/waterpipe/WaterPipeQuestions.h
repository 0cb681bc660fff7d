// The sentences of the water-pipe game, as its configuration lists them.
#pragma once

#include <string>
#include <vector>

#include "games/framework/GameSetup.h"
#include "games/framework/Rounds.h"

namespace waterpipe {

/// The most pieces that one sentence offers: more do not fit in a row on the narrowest screen.
constexpr std::size_t mostChoices = 5;

/// A word of the sentence, or a piece that the child may move into a gap.
struct PartInfo {
    commongames::DataAdapter item;
    /// Shown as the item's picture, in the sentence and on its piece.
    bool isImage = false;
    /// In the sentence: the word is left out, and a gap stands for it. For a piece: it is a copy of such a word.
    bool isText = false;
};

/// One sentence of the game: its words in order, the gaps among them and the pieces offered for the gaps.
struct QuestionInfo {
    std::vector<PartInfo> parts;
    /// The pieces, right ones and wrong ones mixed.
    std::vector<PartInfo> choices;
    /// The voice of the whole sentence, or empty.
    std::string sentenceAudio;

    /// The words that are left out, in the order of the sentence.
    std::vector<PartInfo> blanks() const;
    /// The voice of the last gap whose word is the text; empty when none is.
    std::string answerSoundFor(const std::string& text) const;
    /// The sentence as it is laid out: runs of plain words, each joined into one text with a space after each word,
    /// alternating with the gaps and pictures. It begins and ends with a run, and any run may be empty.
    std::vector<PartInfo> getWords() const;
};

/// Reads every sentence under "data": its "word" list (ids compared byte for byte; "is_text" leaves a word out,
/// "is_image" shows its picture), its "wrong_answer" pieces and the item of its "sentence", whose voice reads it. An
/// unknown id, a sentence with no word left out, a picture without a picture file or more pieces than fit fail the
/// set-up.
commongames::Rounds<QuestionInfo> readQuestions(const commongames::GameSetup& setup);

}  // namespace waterpipe
