#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"

namespace placevalue {

/// What is asked about the number shown.
enum class FindStyle { digitInPlace, numberOfBlocks, writtenNumber, missingInSentence, valueOfDigit };

/// The digit of the place: 0 the ones, 1 the tens, 2 the hundreds.
int digitAt(int number, int place);
/// The number of places that a number has: 1 up to 9, 2 up to 99, and so on.
int placesOf(int number);
/// The wrong values of a digit's worth: the number's last one, two or three digits, and the digit in other places.
kit::Numbers worthMistakes(int number, int place);

}  // namespace placevalue

/// A number is shown in digits, in words, as base-ten blocks or as a sentence of its places with a part missing. The
/// child taps the digit of a place, the worth of a digit, the number, or the missing part.
class Vesk_FindNumberQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum class Show { digits, words, places };

    void showAsBlocks(int number);
    /// The number as it is shown: in digits, in words, or as a sentence of its places with one of them asked.
    void writeNumber();
    void underline(int place);

    placevalue::FindStyle _style = placevalue::FindStyle::digitInPlace;
    Show _show = Show::digits;
    int _number = 0;
    int _place = 0;
    /// The digit whose worth is asked is underlined in the number.
    bool _underlined = false;
    Math_Object* _written = nullptr;
    /// The sentence of places with the missing one written in, shown once it is found.
    std::string _completed;
    Objects _shown;
    kit::AnswerRow _row{*this};
    kit::Blocks _blocks{*this, _shown};
};
