/*
 * Turns a lesson's activities into the flat list of entries that is played, together with the size
 * of each part and the places where play may resume. forLesson sorts, repeats, marks and, where
 * asked, shuffles the entries part by part, while forTest and of build simpler lists without
 * checkpoints. PartSizes turns a step into parts done, and startIndex turns the index where a
 * child left off into one to start from. The same activities, shuffle flags and seed must be
 * passed in again for a saved index to mean the same entry.
 */
#include "lesson/PlayList.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

using kq::db::RunActivity;

namespace lesson {
namespace {

PlayList::Entries expandPart(const PlayList::Entries& activities, int part, std::set<int>& gamesMet) {
    PlayList::Entries entries;
    for (const RunActivity& activity : activities) {
        const kq::db::Activity& row = activity.getActivity();
        // Parts count from 1 in the rows, but from 0 in PartSizes.
        if (row.part != part) continue;
        // A quantity of zero gives no entry, and does not count as having met the game.
        for (int copy = 0; copy < row.quantity; ++copy) {
            RunActivity& entry = entries.emplace_back(activity);
            // Only the last copy of an activity celebrates, and none does in the last part. With a
            // quantity of 3 in part 1, that is the copy numbered 2.
            entry.setShowCeleb(part < partCount && copy == row.quantity - 1);
            // The set is shared by all the parts, so a game's intro is marked on the first entry
            // made for it in the whole lesson. insert tells whether the game is new.
            entry.setPlayIntro(gamesMet.insert(row.game_id).second ? row.status : 0);
        }
    }
    return entries;
}

/// Written out, because std::shuffle may differ between builds and a saved lesson must come back in its order.
void shuffle(PlayList::Entries& entries, std::mt19937& random) {
    // Works from the back: each place is swapped with one at or before it, drawn from the
    // generator. The standard fixes the numbers of mt19937, so a seed gives the same order
    // everywhere. A part of n entries uses n - 1 numbers, and the next shuffled part goes on from
    // there; a change here reorders the runs that children have left unfinished.
    for (std::size_t left = entries.size(); left > 1; --left) std::swap(entries[left - 1], entries[random() % left]);
}

}  // namespace

int PartSizes::endOf(int parts) const {
    // Takes from 0 to partCount parts. With sizes 5, 3 and 4, two parts end at 8.
    return std::accumulate(sizes.begin(), sizes.begin() + parts, 0);
}

int PartSizes::partsDone(int step) const {
    // An empty part is done together with the one before it: with sizes 3, 0 and 2, step 3 gives
    // two parts done. Step 0 gives none, even when the first part is empty.
    int done = 0;
    while (step > 0 && done < partCount && step >= endOf(done + 1)) ++done;
    return done;
}

PlayList PlayList::forLesson(Entries activities, const std::vector<bool>& shuffledParts, std::uint32_t seed) {
    // The id settles equal places in the order, so the list does not depend on the order in which
    // the rows arrive.
    std::ranges::stable_sort(activities, {}, [](const RunActivity& each) {
        return std::pair(each.getActivity().order_by, each.getActivity().activity_id);
    });
    PlayList list;
    std::set<int> gamesMet;
    std::mt19937 random(seed);
    for (int part = 0; part < partCount; ++part) {
        Entries entries = expandPart(activities, part + 1, gamesMet);
        // The flags may be fewer than the parts; a part without one keeps its order.
        if (part < std::ssize(shuffledParts) && shuffledParts[part]) shuffle(entries, random);
        list.parts.sizes[part] = static_cast<int>(entries.size());
        for (RunActivity& entry : entries) {
            // The checkpoint is the index after this entry, which is not yet in the list: a
            // celebration at index 3 gives 4. It is taken after the shuffle, so the checkpoints
            // ascend.
            if (entry.getShowCeleb()) list.checkpoints.push_back(list.size() + 1);
            list.entries.push_back(std::move(entry));
        }
    }
    return list;
}

PlayList PlayList::forTest(const Entries& activities, int repetitions) {
    // Without this the loop below would never end, as no number of repetitions makes three entries
    // out of nothing.
    if (activities.empty()) return {};
    while (std::ssize(activities) * repetitions < partCount) ++repetitions;
    PlayList list;
    for (RunActivity entry : activities) {
        entry.setShowCeleb(true);
        entry.setPlayIntro(0);
        // The copies of one activity stand next to each other. Two activities asked for once are
        // raised to two copies each, which gives four entries in parts of 2, 1 and 1.
        list.entries.insert(list.entries.end(), repetitions, entry);
    }
    // The last two entries are parts of their own, so that the progress bar has all three.
    list.parts = {{list.size() - 2, 1, 1}};
    return list;
}

PlayList PlayList::of(Entries entries) {
    PlayList list;
    list.entries = std::move(entries);
    // With the other parts empty, all three are done at once when the last entry is.
    list.parts = {{list.size(), 0, 0}};
    return list;
}

int PlayList::startIndex(int resumeIndex) const {
    // An index at or past the end is a finished run, or one from a longer list, and starts over.
    if (resumeIndex >= size()) return 0;
    // Finds the first checkpoint beyond the index, and the one before it is the answer. With
    // checkpoints 4 and 8, index 5 goes back to 4, index 8 stays, and index 3 starts at 0.
    const auto beyond = std::ranges::upper_bound(checkpoints, resumeIndex);
    return beyond == checkpoints.begin() ? 0 : *std::prev(beyond);
}

}  // namespace lesson
