#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/TapEveryRight.h"

/// Pictures to touch: all that share a property, the big (or small) ones of a kind, or those as long as a
/// picture that stands apart; or, reversed, all that do not.
class ChoosePerfectObjectsQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onExplanation(bool correct) override;

private:
    /// Read once, with its defaults, and checked. The counts are drawn here.
    struct Options {
        /// The property keys that the fitting pictures share, without "size".
        std::vector<std::string> keys;
        bool sizes = false;
        bool reversed = false;
        /// Whether the pictures are matched with one that stands apart, by their length.
        bool againstOne = false;
        engine::Size size;
        bool inLine = true;
        /// How many pictures there are, and how many of them fit: both drawn as the quiz begins.
        kit::Range totals{3, 3};
        kit::Range fittings{1, 1};
        bool keptFirst = true;
        int firstIndex = 0;
        std::string filter;

        static Options read(const Json& options);
    };

    math::Images drawFitting();
    math::Images drawAgainstOne();
    void addCopiesAtTheOtherSize(math::Images& pictures, kit::Numbers& levels);
    bool fits(const Math_Object* object) const;
    bool isRight(const Math_Object* object) const;
    /// The picture that the others are to be as long as.
    Math_Object* createApart();
    void sizeApart(Math_Object* apart) const;
    /// The pictures and the one apart drawn smaller where the widest is wider than that.
    void fitAcross(Math_Object* apart, float across);

    Options _options;
    bool _askBig = false;
    int _count = 3;
    int _fitting = 1;
    math::ImageRef _reference;
    kit::Blocks _pictures{*this, _objects};
    kit::TapEveryRight _tapper{*this, _objects};
};
