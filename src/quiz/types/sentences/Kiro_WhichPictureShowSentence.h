#pragma once

#include <optional>

#include "quiz/kit/Blocks.h"
#include "quiz/kit/Chooser.h"

namespace sentence_pictures {

/// A picture of `total` objects: the first `first` of one kind and the rest of another, or the rest taken away.
struct Picture {
    int first = 0;
    int second = 0;
    int total = 0;

    bool operator==(const Picture&) const = default;
};

/// Pictures near the right one, which show another sentence. With only a number asked, they show another total
/// (addition) or another number left (subtraction).
std::vector<Picture> nearPictures(const Picture& right, bool addition, bool showsSentence);

/// The right picture first, then up to count - 1 near ones at random. Fails the set-up when fewer than two can be had.
std::vector<Picture> draw(kit::Range sums, bool addition, bool showsSentence, int count);

/// The side of the objects, for the largest picture.
float objectSide(int largestTotal);

}  // namespace sentence_pictures

/// A sentence, or the number that it makes, and pictures of additions or of taking away. The child taps the picture
/// that shows the sentence.
class Kiro_WhichPictureShowSentence final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    /// Read once, with its defaults, and checked.
    struct Options {
        bool showsSentence = true;
        bool addition = true;
        bool inRows = true;
        /// How many pictures to draw; three when the options name none.
        std::optional<kit::Range> pictures;
        kit::Range sums;

        static Options read(const Json& options);
    };

    /// At the end the groups leave to the right and the left in turn, a tenth of a second apart.
    kit::Blocks _pictures{
        *this,
        _groups,
        {.type = kit::ObjectShowType::right, .gap = kit::stagger, .alternate = kit::ObjectShowType::left}};
    kit::Chooser _chooser{*this, _groups};
};
