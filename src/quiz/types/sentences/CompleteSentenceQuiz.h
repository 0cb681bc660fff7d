#pragma once

#include <map>

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/NumberSentence.h"
#include "quiz/kit/SentenceDraws.h"

namespace complete_sentence {

/// Whether the blanks that are still free can be filled from the numbers, each as often as wanted, so that the
/// sentence is true. `filled` holds the number in each filled blank, by its piece.
bool canComplete(const kit::SentenceTerms& sentence, const std::vector<int>& blanks, std::map<int, int> filled,
                 const kit::Numbers& numbers);
/// Whether a number may fill the blank at that piece: whether the sentence can still come out true with it.
bool takes(const kit::SentenceTerms& sentence, const std::vector<int>& blanks, std::map<int, int> filled, int piece,
           int number, const kit::Numbers& numbers);

/// The numbers offered: every blank's, each once, and near ones up to the count, none below 0, with which no other
/// true sentence can be made.
kit::Numbers answers(const kit::SentenceTerms& sentence, const std::vector<int>& blanks, int count);

}  // namespace complete_sentence

/// A number sentence with blanks, in a row or in a column, which the child fills with number cards or by tapping the
/// number.
class CompleteSentenceQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    /// Writes the row as large as one line in the band can be.
    void fillBand(engine::Rect band);

    bool _dragging = false;
    bool _showsQuestion = false;
    bool _inColumn = false;
    kit::SentenceTerms _sentence;
    std::vector<int> _blanks;
    kit::Numbers _offered;
    /// The number in each filled blank, by its piece.
    std::map<int, int> _placed;
    kit::SentenceRow _row{*this};
    kit::CardsAndSlots _cards{*this};
    kit::AnswerRow _choices{*this};
};
