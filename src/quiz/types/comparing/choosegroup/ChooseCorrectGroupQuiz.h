#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/Chooser.h"
#include "quiz/kit/GroupLook.h"
#include "quiz/kit/Things.h"

/// Groups of pictures, tally marks or base-ten blocks: the child taps the one group that has the number asked for,
/// as many of two things that belong together, none of the first thing, or one thing over and over. The counts of
/// every mode are in Counts.cpp, and the groups that show them in PictureGroups.cpp and MarkGroups.cpp.
class ChooseCorrectGroupQuiz final : public kit::Quiz {
public:
    /// What makes the right group right.
    enum class Game { total, enough, none, alike };
    /// How a group shows its number.
    enum class Show { pictures, tally, blocks };
    /// How the numbers of tally marks and blocks stand to the asked one: near it, with its tens, or whole tens.
    enum class Near { near, ones, tens };

    /// What the counts are drawn from.
    struct Draw {
        Game game = Game::total;
        Show show = Show::pictures;
        Near near = Near::near;
        int groups = 2;
        /// Kinds of picture in a group; tally marks and blocks have one.
        int kinds = 1;
        kit::Range quantity{1, 3};
    };
    /// The asked number, and each group's count of each kind. Group 0 is the right one and no other group is.
    struct Counts {
        int asked = 0;
        std::vector<kit::Numbers> groups;
    };
    /// The range from which the asked number is drawn, without repeats, by the quiz.
    static kit::Range askedRange(const Draw& draw);
    /// The counts for the asked number drawn from that range, taken from the valid cases. Fails the set-up when the
    /// range cannot give every group its own count.
    static Counts drawCounts(const Draw& draw, int drawn);

    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    /// Read once, with its defaults, and checked.
    struct Options {
        /// All but the kinds, which are drawn from their range.
        Draw draw;
        kit::Range kinds;
        bool inColumn = false;
        /// The number is read in tens and ones.
        bool tensAndOnes = false;
        /// Each group shows its own colour of one thing.
        bool colours = false;
        kit::ThingLook things;
        bool mixed = false;
        kit::GroupLook look;
        std::string same;

        static Options read(const Json& options);
    };

    // The groups (PictureGroups.cpp, MarkGroups.cpp)

    math::Images drawPictures();
    void createPictureGroups(const Counts& counts, const math::Images& pictures);
    void createMarkGroups(const Counts& counts);

    void ask(const Counts& counts, const math::Images& pictures);
    std::vector<std::string> answerVoice() const;

    Options _options;
    Draw _draw;
    int _asked = 0;
    math::ImageRef _named;
    /// The groups come and go from the left and the right in turn, all at once.
    static constexpr kit::Motion inTurn{
        .type = kit::ObjectShowType::left, .gap = 0, .alternate = kit::ObjectShowType::right};
    kit::Blocks _boxes{*this, _groups, inTurn};
    /// The right group says its number and what it counts.
    kit::Chooser _chooser{*this, _groups};
};
