#include "quiz/kit/DataPictures.h"

#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/kit/GroupLook.h"

using namespace engine;

namespace kit {
namespace {

/// The share of a table's cell that the name under its picture may take across.
constexpr float nameRoom = 0.92f;

constexpr Size freeArea{800, 270};

}  // namespace

DataPictures DataPictures::read(const Json& options, bool tables) {
    const Arrangement other = Arrangement::free;
    const Arrangement arrangement =
        tables ? readModeOr(options, Arrangement::queue, {"object", "display", "type"},
                            {{"line", Arrangement::queue}, {"table", Arrangement::table}, {"free", Arrangement::free}},
                            other)
               : readModeOr(options, Arrangement::queue, {"object", "display", "type"},
                            {{"line", Arrangement::queue}, {"free", Arrangement::free}}, other);
    return {.arrangement = arrangement,
            .columns = readInt(options, 5, {"object", "display", "max_line"}, {1, 20}),
            .title = tables ? readText(options, "", {"object", "display", "table_title"}) : "",
            .size = readSize(options, {"object", "size"}, {80, 80})};
}

Quiz::Objects DataPictures::make(const math::Images& pictures) const {
    Quiz::Objects objects;
    for (const math::ImageRef& picture : pictures) {
        Math_Object* object =
            Quiz::createObject(std::ssize(objects), Quiz::TouchPermission::none, picture, nullptr, size);
        if (arrangement == Arrangement::table) {
            object->setComparisonValue(2);
            object->setObjectSize(size);
            object->setValueTextByKey("group_name");
            object->lowerText();
            object->setValueTextSize(0.3f * size.height);
            if (Label* name = object->getLabelValue(); name->getWidth() > nameRoom * size.width) {
                // A name of several words, as Vietnamese names often are, takes two smaller lines.
                object->setValueTextSize(0.2f * size.height);
                name->setHAlign(HAlign::Center);
                name->setMaxLineWidth(nameRoom * size.width);
            }
            object->fitValueTextSize();
            object->setTextPosition(size.at(0.5f, 0.2f));
            object->getImage()->setPosition(size.at(0.5f, 0.65f));
            object->showValueTextWithAnimation(false);
        }
        objects.push_back(object);
    }
    return objects;
}

Math_Group* DataPictures::group(const Quiz::Objects& objects, int tableRows) const {
    const int count = std::ssize(objects);
    Math_Group* group = Quiz::createGroup(0, objects, count, size);
    switch (arrangement) {
        case Arrangement::queue: group->setGroupQueue(columns, (count + columns - 1) / columns); break;
        case Arrangement::table: group->setGroupTable(columns, tableRows, Quiz::frameBG()); break;
        case Arrangement::free: group->setGroupSize(freeArea, true); break;
    }
    group->setBackground(Quiz::groupBG(), 0.3f);
    if (!title.empty()) group->setGroupName(title);
    return group;
}

void DataPictures::fit(Math_Group* group, Rect area) const {
    if (arrangement != Arrangement::table) {
        fitInto(group, area.size);
    } else if (group->getWidth() > 0 && group->getHeight() > 0) {
        group->setScale(std::min({1.f, area.size.width / group->getWidth(), area.size.height / group->getHeight()}));
    }
    group->setPosition(area.center());
}

}  // namespace kit
