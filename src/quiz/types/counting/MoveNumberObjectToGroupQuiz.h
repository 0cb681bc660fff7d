#pragma once

#include "quiz/kit/GroupFiller.h"
#include "quiz/kit/GroupLook.h"

/// The child builds groups of given sizes by dragging objects into them, all in one question or one in each.
class MoveNumberObjectToGroupQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onExplanation(bool correct) override;

private:
    /// What names the groups: their numbers, their pictures, people, both the number and the picture, colours, or the
    /// texts that the options list.
    enum class Names { none, number, picture, person, numberAndPicture, color, exactly };

    /// Read once, with its defaults, and checked.
    struct Options {
        /// Each group is filled with copies of its own picture, from a supply that never runs out.
        bool copying;
        bool byDoneButton;
        /// One question a group, instead of all the groups in one.
        bool groupByGroup;
        kit::Range total;
        int groups;
        /// How many objects a group wants.
        kit::Range wanted;
        /// Several kinds of pictures, one a group, when copying.
        bool severalKinds;
        /// What the pictures share, and in what the first one differs from the others.
        std::string same;
        std::string different;
        /// The first picture of the activity comes first.
        bool firstPictureFirst;
        engine::Size objectSize;
        /// A group takes only the objects that match its own pictures.
        bool alike;
        Names names;
        /// The names, when they are given exactly.
        std::vector<std::string> exactNames;
        kit::GroupLook look;

        static Options read(const Json& options);
        /// A free group holds as many as a group may want.
        int capacity() const { return look.capacity(wanted.maximum); }
    };

    kit::Numbers drawTargets(const Options& options, int total);
    Images drawPictures(const Options& options, int kinds);
    Images drawNames(const Options& options) const;
    void createGroups(const Options& options, engine::Size objectSize);
    void ask();

    /// These three are indexed by a group's id. There may be more pictures, which fit no group, and no names.
    kit::Numbers _targets;
    Images _pictures;
    Images _names;
    kit::GroupFiller _filler{*this};
};
