/*
 * Turns a game's set-up into the scenes to be played, each with its trees, its mixed cards and its
 * question's voice. The words of "text_info" are paired up at random, two trees to a scene, while
 * the sets of "game_data" come already grouped. Both ways end in makeSet, which keeps a scene to
 * four cards and makes sure that each tree has its own.
 */
#include "games/choice/birdie/BirdieSets.h"

#include "engine/Random.h"
#include "games/framework/GameOptions.h"
#include "quiz/content/model/Image.h"

using namespace engine;
using namespace commongames;
using math::requireSetup;

namespace singbirdie {

namespace {

DataSet makeSet(Items trees, Items wrongCards, std::string questionAudio = {}) {
    requireSetup(!trees.empty() && trees.size() <= mostCards, "a set needs one to four trees");
    for (const DataAdapter& tree : trees) requireSetup(!tree.path.empty(), "a tree has no picture to show");

    shuffleList(wrongCards);
    Items answers = trees;
    answers.insert(answers.end(), wrongCards.begin(), wrongCards.end());
    // The trees' own cards stand first and are at most four, so the cut drops only wrong ones:
    // three trees and four wrong cards make seven, of which one wrong card stays. The shuffle
    // above decides which.
    answers.resize(std::min(answers.size(), mostCards));
    shuffleList(answers);
    return {std::move(answers), std::move(trees), std::move(questionAudio)};
}

std::vector<DataSet> pairUp(Items items) {
    shuffleList(items);
    const int count = static_cast<int>(items.size());
    std::vector<DataSet> sets;
    for (int k = 0; k < count; k += 2) {
        // With an odd count the last item takes a partner that has already been used: of five
        // items, the one at index 4 is paired with one of 0 to 3.
        const Items trees{items[k], items[k + 1 < count ? k + 1 : randomInt(0, count - 2)]};
        Items others = items;
        // Compared by text, so that another item with the word of a tree cannot turn up as the
        // wrong card.
        std::erase_if(others,
                      [&](const auto& item) { return item.text == trees[0].text || item.text == trees[1].text; });
        requireSetup(!others.empty(), "\"text_info\" needs three different words");
        sets.push_back(makeSet(trees, {pickOne(others)}));
    }
    return sets;
}

/// An item whose "number" is 0 is written and spoken in its phonic parts.
Items readCards(const GameSetup& setup, const Json& ids) {
    Items cards;
    for (const Json& id : ids.getArray()) {
        DataAdapter& card = cards.emplace_back(setup.needItem(id.getRawString("")));
        const math::ImageRef image = findImage(setup.images, card.id);
        card.list = {card.audio};
        if (image->getComparisonValue("number") != 0) continue;

        card.text.clear();
        // The last part is followed by a space too. Trees and wrong cards both pass through here,
        // so equal words still compare equal.
        for (const std::string& part : image->getTextsPhonic("name_p")) card.text += part + ' ';
        requireSetup(!card.text.empty(), "an item has no phonic parts to show");
        card.list = image->getAudiosPhonic("name_p");
    }
    return cards;
}

}  // namespace

Plan readPlan(const GameSetup& setup) {
    if (setup.config.has("text_info")) return {pairUp(setup.needKnownItems(setup.config["text_info"], 3)), true};

    Plan plan{{}, readTrueOnlyMode(setup.config, "is_audio_touch")};
    for (const Json& set : needArray(setup.config, "game_data")) {
        Items trees = readCards(setup, set["text_true"]);
        shuffleList(trees);
        plan.sets.push_back(makeSet(std::move(trees), readCards(setup, set["text_false"]),
                                    setup.needItem(set.getRawString("", "question")).audio));
    }
    shuffleList(plan.sets);
    return plan;
}

}  // namespace singbirdie
