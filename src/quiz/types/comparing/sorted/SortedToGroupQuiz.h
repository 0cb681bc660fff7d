#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/GroupLook.h"
#include "quiz/kit/GroupMoves.h"
#include "quiz/kit/Sorting.h"
#include "quiz/kit/Things.h"

/// Things or numbers on a panel, and groups beside or above it: the child drags each into the group where it belongs,
/// by a property, by its size, or by a number rule. Each drop is judged at once, or the done button judges them all.
/// Its set-up is here; the pictures, the numbers, the layout and the judging each have a file beside it.
class SortedToGroupQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;
    void onExplanation(bool correct) override;

private:
    enum class Mode { picture, size, oddEven, tens, placeValue };
    static bool showsNumbers(Mode mode) {
        return mode == Mode::oddEven || mode == Mode::tens || mode == Mode::placeValue;
    }
    /// What is done with the sets beyond the groups: there are none, they may stay on the panel, they have a group of
    /// their own that is added, or the last group takes them.
    enum class Leftover { none, mayStay, ownGroup, lastGroup };

    /// Read once, with its defaults, and checked.
    struct Options {
        Mode mode = Mode::picture;
        math::comparison::Key key = math::comparison::Key::id;
        /// The key of the pictures' texts that name the sets.
        std::string pictureKey;
        bool byDoneButton = false;
        int groups = 2;
        Leftover leftover = Leftover::lastGroup;
        /// Whether a group is matched against its set from the start, rather than by the first thing it takes.
        bool bySample = false;
        bool named = true;
        bool exampleInEach = false;
        bool panelAtSide = true;
        kit::Range perSet;
        /// How many things there are in all, when the options say.
        std::optional<int> totalMinimum;
        std::optional<int> totalMaximum;
        engine::Size size;
        kit::GroupLook look;
        kit::SetKeys sets;
        int reference = -1;
        kit::Range numbers;
        /// The places that may be asked about: 0 the ones, 1 the tens.
        std::vector<int> places;

        static Options read(const Json& options);
    };

    kit::Numbers drawSetSizes();
    void nameGroups();
    void createObjects();
    void createGroups();
    void ask();

    /// Pictures: in sets that differ in the key, or one set drawn big and small.
    void drawPictures();
    math::ImageRef picturesName(int group) const;
    /// Numbers: odd and even ones, tens and others, or those with the digit in the place asked about and the others.
    void drawNumbers();
    math::ImageRef numbersName(int group) const;

    void placeExamples();
    void placeForGood(Math_Object* object, Math_Group* group);
    void resize(Math_Object* object, engine::Size size) const;

    const Math_Object* referenceOf(const Math_Group* group) const;
    bool matches(const Math_Object* reference, const Math_Object* object) const;
    /// The first thing of each kind, in their order.
    Objects oneOfEachKind(const Objects& things) const;
    bool belongs(const Math_Object* object, const Math_Group* group) const;
    /// Where the object is to go next, or null when it stays.
    Math_Group* targetOf(const Math_Object* object) const;
    /// Whether the sorting is right; fills the wrong and the unsorted objects.
    bool checkComplete();
    void drop(Math_Object* object, Math_Group* from, Math_Group* to, engine::Vec2 point);
    void sendBack(Math_Object* object);
    /// A thing to its group, or out of one where it does not belong, or else the done button.
    kit::GroupMoves::Move nextMove() const;

    Options _options;
    kit::NumberSort _numberSort = kit::NumberSort::oddEven;
    int _digit = 0;
    /// With one group of numbers sorted by odd and even: whether it takes the odd ones.
    bool _oddGroup = false;
    /// 0 ones, 1 tens.
    int _place = 0;
    kit::Numbers _setSizes;
    Images _pictures;
    /// The first picture of each set.
    Images _samples;
    kit::Numbers _levels;
    Images _names;
    /// One for each group, never shown: what the group stands for.
    Objects _groupSamples;
    /// The group that takes what belongs to no other, under the rules that have one.
    Math_Group* _lastGroup = nullptr;
    engine::Size _restSize;
    engine::Size _inGroupSize;
    Objects _wrong;
    Objects _unsorted;

    kit::GroupMoves _moves{*this, _groups};
    kit::Blocks _things{*this, _objects, {.type = kit::ObjectShowType::scale}};
    kit::Blocks _boxes{*this, _groups};
};
