#include "quiz/kit/DataPictures.h"

#include "core/Palette.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/widgets/WidgetParts.h"
#include "quiz/kit/GroupLook.h"

using namespace engine;

namespace kit {
namespace {

/// The share of a table's cell that the name under its picture may take across.
constexpr float nameRoom = 0.92f;

/// The share of a name's width that the longer of its two lines may take.
constexpr float halfLine = 0.6f;

constexpr Size freeArea{800, 270};

/// Gives the object's name its size in a table whose cells are designed so high, no smaller than a child reads.
void readableName(Math_Object* object, float designHeight) {
    object->setValueTextSize(0.3f * designHeight);
    Label* name = object->getLabelValue();
    name->setFontSize(std::max(name->getFontSize(), palette::smallestTextSize));
}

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
        objects.push_back(Quiz::createObject(std::ssize(objects), Quiz::TouchPermission::none, picture, nullptr, size));
    }
    if (arrangement != Arrangement::table) return objects;

    // A name under a table's picture is no smaller than a child reads. The cells widen for the longest word, and a
    // name of several words, as Vietnamese names often are, breaks into lines in cells that are taller by as much.
    Size cell = size;
    for (Math_Object* object : objects) {
        object->setComparisonValue(2);
        object->setObjectSize(size);
        object->setValueTextByKey("group_name");
        object->lowerText();
        readableName(object, size.height);
        // No word breaks, and no name takes more than two lines.
        const Label& name = *object->getLabelValue();
        cell.width =
            std::max(cell.width, std::max(math::widget::widestWord(name), halfLine * name.getWidth()) / nameRoom);
    }
    const float line = objects.empty() ? 0 : objects.front()->getLabelValue()->getLineHeight();
    float tallest = line;
    for (const Math_Object* object : objects) {
        Label* name = object->getLabelValue();
        name->setMaxLineWidth(nameRoom * cell.width);
        tallest = std::max(tallest, name->getTextSize().height);
    }
    cell.height += tallest - line;
    for (Math_Object* object : objects) {
        // The picture keeps the size that it has in a cell of the given size.
        const Size picture = object->getImage()->getContentSize();
        object->setObjectSize(cell);
        object->getImage()->setFixedSize(picture);
        readableName(object, size.height);
        Label* name = object->getLabelValue();
        name->setHAlign(HAlign::Center);
        name->setMaxLineWidth(nameRoom * cell.width);
        object->fitValueTextSize();
        // The name's lines stand from where one line stands in a cell of the given size, and the picture above them.
        const float nameBottom = 0.2f * size.height - line / 2;
        object->setTextPosition({cell.width / 2, nameBottom + name->getTextSize().height / 2});
        object->getImage()->setPosition({cell.width / 2, cell.height - 0.35f * size.height});
        object->showValueTextWithAnimation(false);
    }
    return objects;
}

Math_Group* DataPictures::group(const Quiz::Objects& objects, int tableRows) const {
    const int count = std::ssize(objects);
    // A table's cells are as large as its objects, which their names may have widened.
    const bool table = arrangement == Arrangement::table && !objects.empty();
    Math_Group* group = Quiz::createGroup(0, objects, count, table ? objects.front()->getContentSize() : size);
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
        const float scale = std::min({1.f, area.size.width / group->getWidth(), area.size.height / group->getHeight()});
        group->setScale(scale);
        // A name that the shrinking makes too small to read grows back, its lines broken where they are, as far as
        // its cell's room across allows: a name of two lines, as Vietnamese names often are, is narrower than its cell.
        for (Math_Object* object : group->getListActive()) {
            Label* name = object->getLabelValue();
            const float width = name->getTextSize().width;
            const float room = object->getWidth();
            if (width <= 0) continue;
            const float growth = std::min(palette::smallestTextSize / scale / name->getFontSize(), room / width);
            if (growth <= 1) continue;
            name->setMaxLineWidth(room);
            name->setFontSize(growth * name->getFontSize());
        }
    }
    group->setPosition(area.center());
}

}  // namespace kit
