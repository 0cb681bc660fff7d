#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/ColorPad.h"

/// White pictures, of which the child colours the biggest, the smallest, the same, the different, so many, or the one
/// in a given place.
class Vesk_ColorObject final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;

private:
    /// `bigOrSmall` is drawn as the quiz is made.
    enum class Task { big, small, same, different, quantity, ordinal, any, bigOrSmall };

    /// Read once, with its defaults, and checked.
    struct Options {
        /// The child picks the colour from pens, rather than tapping.
        bool withPad;
        Task task;
        Key key;
        /// For a quantity: how many objects there are, and how many are wanted.
        int mostObjects;
        kit::Range wanted;
        /// Of the kinds of pictures, and of the objects that are alike.
        kit::Range kinds;
        kit::Range alike;
        /// What a kind's pictures share.
        std::string same;
        std::vector<std::string> colors;
        /// The pens beyond one for each kind.
        kit::Range extraPens;
        engine::Size objectSize;
        /// The values of the objects, whose order the task asks about.
        kit::Range values;

        static Options read(const Json& game, const Json& options);
    };

    /// The white picture of a thing, and its coloured twins.
    struct Kind {
        ImageRef white;
        Images colored;
    };

    void drawKinds(int count, const std::string& sameKey);
    void chooseColors(const Options& options, int extraPens);
    /// How many objects each kind has.
    kit::Numbers drawCounts(const Options& options);
    void createObjects(const kit::Numbers& counts, engine::Size size);
    void giveValues(kit::Range numbers);
    void giveOrdinals();
    void ask();

    bool isWanted(const Math_Object* object) const;
    const std::string& wantedColor() const { return _colors[questionIndex() % _colors.size()]; }
    void onTouchedObject(Math_Object* object);
    void paint(Math_Object* object);
    /// For the pad's hint: an object that the question wants, which has no colour yet.
    std::optional<kit::ColorPad::Paint> nextPaint() const;

    Task _task = Task::small;
    Key _key = Key::number;
    bool _withPad = false;
    std::vector<Kind> _kinds;
    /// Question i asks for colour i; they come round again when the questions are more.
    std::vector<std::string> _colors;
    /// The numbers that a question can name, and the places that the questions ask for.
    kit::Numbers _numbers;
    Images _ordinals;
    /// How many objects answer a question, and how many have been coloured for it.
    int _needed = 1;
    int _painted = 0;
    kit::ColorPad _pad{*this};
    kit::Blocks _pictures{*this, _objects};
};
