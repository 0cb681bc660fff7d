#include "quiz/kit/NamedCells.h"

#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/framework/BlockPictures.h"
#include "quiz/framework/BlockText.h"

using namespace engine;

namespace kit {

NamedCells::NamedCells(const math::Images& headings, const std::vector<math::comparision::Value>& wanted, Size cellSize)
    : _headings(headings), _cellSize(cellSize) {
    math::requireSetup(!headings.empty() && headings.size() == wanted.size(), "its table has no cells");
    for (std::size_t i = 0; i < wanted.size(); ++i)
        _cells.push_back(Quiz::createSlot(static_cast<int>(i), cellSize, wanted[i]));
}

void NamedCells::show(Quiz& quiz, Rect area) {
    constexpr float headingHeight = 70;
    constexpr float margin = 24;
    const float columnWidth = std::max(_cellSize.width * 1.6f, 230.f);
    const Size board{columnWidth * _cells.size() + margin, _cellSize.height + headingHeight + 2 * margin};
    const Vec2 center = area.center();

    auto* plate = make<ImageView>();
    math::func::setSlicedPicture(plate, Quiz::getUIPath("common/groupbg.png"), 0.3f, 0.3f);
    plate->setFixedSize(board);
    quiz.addScenery(plate, center, 1);
    fadeInAfter(plate, 0.25f);

    const float left = center.x - columnWidth * (_cells.size() - 1) / 2.f;
    const float cellY = center.y - board.height / 2 + margin + _cellSize.height / 2;
    const float headingY = cellY + _cellSize.height / 2 + headingHeight / 2 + 4;
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        const float x = left + columnWidth * i;
        Label* heading = math::text::makeCaption(38, _headings[i]->getText("name_1"));
        quiz.addScenery(heading, {x, headingY}, 2);
        fadeInAfter(heading, 0.25f);
        _cells[i]->setPosition({x, cellY});
        quiz.addChildNode(_cells[i], 2);
        _cells[i]->onShow(0.5f);
    }
}

math::Images placeHeadings(int digits) {
    static const std::vector<std::string> places{"ones", "tens", "hundreds", "thousands", "ten thousands"};
    math::requireSetup(digits >= 1 && digits <= std::ssize(places), "its number has no places to head");
    math::Images headings;
    for (int place = digits - 1; place >= 0; --place) headings.push_back(Quiz::getTextByTextGroup(places[place]));
    return headings;
}

}  // namespace kit
