// The groups of pictures of ChooseCorrectGroupQuiz: of one kind or several, pairs, or one thing in colours.
#include <numeric>

#include "quiz/types/comparing/choosegroup/ChooseCorrectGroupQuiz.h"

using namespace engine;
using kit::Numbers;
using Game = ChooseCorrectGroupQuiz::Game;

math::Images ChooseCorrectGroupQuiz::drawPictures() {
    const Draw& draw = _draw;
    switch (draw.game) {
        case Game::enough: {
            // The two of a pair stand in the order of their roles: the owner first.
            return kit::byRole(_data->getImages(draw.kinds, "pair"));
        }
        case Game::alike: return _data->getImages(draw.kinds, _options.same);
        default: break;
    }
    if (_options.colours) {
        Images colours = _data->getImages(draw.groups, "name_1");
        math::requireSetup(std::ssize(colours) == draw.groups, "it has too few colours of one thing for its groups");
        return colours;
    }
    return _data->getImages(draw.kinds);
}

void ChooseCorrectGroupQuiz::createPictureGroups(const Counts& counts, const Images& pictures) {
    const Draw& draw = _draw;
    math::requireSetup(std::ssize(pictures) >= (_options.colours ? draw.groups : draw.kinds),
                       "it has too few pictures for its kinds");
    kit::GroupLook look = _options.look;
    // Every group of pictures lies on a plate of well rounded corners, in frames too, so that the group that is
    // tapped is seen whole.
    look.corners = 1;
    look.plateUnderFrames = true;
    int largest = 0;
    for (const Numbers& kinds : counts.groups)
        largest = std::max(largest, std::accumulate(kinds.begin(), kinds.end(), 0));
    if (draw.game == Game::enough && look.type == kit::GroupLook::GroupType::queue) {
        // A row for each of the two kinds, so that the child can match them one to one.
        look.columns = std::max(5, std::ranges::max(counts.groups.front()));
        for (const Numbers& pair : counts.groups) look.columns = std::max(look.columns, std::ranges::max(pair));
        look.rows = 2;
    }
    std::vector<Objects> all;
    // A picture fitted to the width that comes out taller than the cells, or one fitted to the height that comes out
    // wider, gives every cell its size.
    Size cell = _options.things.size;
    for (int id = 0; id < std::ssize(counts.groups); ++id) {
        const auto pictureOf = [&](int kind) {
            return draw.game == Game::alike ? pictures[id == 0 ? 0 : kind]
                   : _options.colours       ? pictures[id]
                                            : pictures[kind];
        };
        const Objects objects = kit::createKinds(counts.groups[id], pictureOf, _options.things.size,
                                                 TouchPermission::none, _options.mixed, _options.things.fit);
        for (const Math_Object* object : objects) {
            const bool taller = _options.things.fit == kit::Fit::width && object->getHeight() > cell.height;
            const bool wider = _options.things.fit == kit::Fit::height && object->getWidth() > cell.width;
            if (taller || wider) cell = object->getContentSize();
        }
        _objects.insert(_objects.end(), objects.begin(), objects.end());
        all.push_back(objects);
    }
    for (int id = 0; id < std::ssize(all); ++id) {
        Math_Group* group = look.create(id, all[id], cell, std::max(largest, 1));
        if (!_options.mixed) group->setArrangeObjects(math::group::GroupArrange::grouped);
        // Pictures smaller than their cells stand on the cells' floor; in a column of cells, on their left.
        group->setItemsAlign(_options.things.fit == kit::Fit::height ? Math_Group::ItemAlign::left
                                                                     : Math_Group::ItemAlign::bottom);
        _groups.push_back(group);
    }
}
