// The groups of ChooseCorrectGroupQuiz that show their number as tally marks or as base-ten blocks.
#include "quiz/kit/BaseTenBlocks.h"
#include "quiz/types/comparing/choosegroup/ChooseCorrectGroupQuiz.h"

using namespace engine;
using kit::Numbers;
using Show = ChooseCorrectGroupQuiz::Show;

void ChooseCorrectGroupQuiz::createMarkGroups(const Counts& counts) {
    const bool blocks = _draw.show == Show::blocks;
    const std::map<int, ImageRef> marks = kit::blocksOfOneColor(*_data);
    std::vector<Objects> all;
    for (const Numbers& group : counts.groups) {
        const int n = group.front();
        if (blocks) {
            // The tens, then a tower of five and one of the ones left, as the ones of a tally are a five and the rest.
            all.push_back(kit::createTowers(kit::towersFor(n, marks), _options.things.size.height));
            continue;
        }
        // A five of tally marks for each five, then the marks left.
        const auto mark = [&](int count) {
            const auto found = marks.find(count);
            math::requireSetup(found != marks.end(), "its tally marks lack a picture of " + std::to_string(count));
            return found->second;
        };
        Objects objects;
        for (int five = 0; five < n / 5; ++five)
            objects.push_back(createPictures(1, mark(5), _options.things.size).front());
        if (n % 5 > 0) objects.push_back(createPictures(1, mark(n % 5), _options.things.size).front());
        all.push_back(objects);
    }
    int capacity = 1;
    for (const Objects& objects : all) capacity = std::max(capacity, static_cast<int>(objects.size()));
    Size cell = _options.things.size;
    for (const Objects& objects : all) {
        if (!objects.empty()) cell = objects.front()->getContentSize();
    }
    for (int id = 0; id < std::ssize(all); ++id) {
        _objects.insert(_objects.end(), all[id].begin(), all[id].end());
        Math_Group* group = kit::GroupLook{.columns = capacity, .rows = 1}.create(id, all[id], cell, capacity);
        // Marks and towers of different heights stand on the floor of their cells.
        group->setItemsAlign(Math_Group::ItemAlign::bottom);
        _groups.push_back(group);
    }
}
