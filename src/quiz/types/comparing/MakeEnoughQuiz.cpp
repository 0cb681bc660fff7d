/*
 * Asks the child to make as many things as there are owners: by tapping the group with the same
 * count, by colouring white things, or by dragging copies into slots. initQuiz draws the number of
 * owners and the extra and creates what the chosen mode needs; onStart then places and shows it,
 * so it relies on all of that being there. Colouring and copying record their progress in _painted
 * and _placed. They end by themselves when the owners' count is reached, or, with the done option,
 * when onDone finds exactly that count. Colouring also brings its own ending, guide and self-play,
 * which the other modes leave to the base class.
 */
#include "quiz/types/comparing/MakeEnoughQuiz.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/ActivityData.h"
#include "quiz/kit/Comparing.h"
#include "quiz/kit/Things.h"

using namespace engine;
using Mode = MakeEnoughQuiz::Mode;

namespace {

// The owners in the match mode; the other modes size theirs by _size, from the width of the
// screen.
constexpr Size modelSize{90, 90};
constexpr Size sourceSize{140, 140};
// The share of the screen's height that the bottom panel with the two answer groups takes.
constexpr float panelShare = 0.4f;
constexpr int placedZ = 10;

/// Moves them at once, before they are shown.
template <class Block>
void moveBy(const std::vector<Block*>& blocks, Vec2 offset) {
    for (Block* block : blocks) block->setPosition(block->getPosition() + offset);
}

}  // namespace

// The counts of the two answer groups in random order: the owners' own count, and one that is off
// by the extra. For 3 owners and an extra of 1 they are 3 and 2, or 3 and 4. Where taking away
// would go below zero, as with 1 owner and an extra of 2, the wrong group is always the larger,
// here 3. A wrong group of zero things is possible, when the extra equals the owners.
kit::Numbers MakeEnoughQuiz::answerCounts(int owners, int extra) {
    const bool fewer = owners - extra >= 0 && randomInt(0, 1) == 0;
    kit::Numbers counts{owners, fewer ? owners - extra : owners + extra};
    shuffleList(counts);
    return counts;
}

MakeEnoughQuiz::Options MakeEnoughQuiz::Options::read(const Json& options) {
    Options read;
    // Any other word copies.
    read.mode = kit::readModeOr(options, Mode::match, {"game", "game_mode"},
                                {{"match", Mode::match}, {"color", Mode::color}, {"copy", Mode::copy}}, Mode::copy);
    read.owners = kit::readRange(options, {1, 1}, {"game", "number"}, kit::oneOrMore);
    // With no extra the two groups would both be right, and every thing or slot would be needed.
    read.extra = kit::readRange(options, {1, 1}, {"game", "over_number"}, kit::oneOrMore);
    // The match mode drops the option, since a tap on a group is already the whole answer.
    read.done = kit::readFlag(options, false, {"game", "done"}) && read.mode != Mode::match;
    read.pairs = kit::readFlag(options, false, {"game", "align_pair"});
    read.same = kit::readPictureKey(options, "none", {"icon", "same"});
    return read;
}

void MakeEnoughQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions());
    _owners = drawNumber(_options.owners);
    _extra = drawSecondNumber(_options.extra);
    // The longest row holds the owners' count plus the extra, so each place gets an equal share of
    // the width, less 20 points of gap. On a width of 1000, 4 places get 250 each and the size
    // stops at 120; 10 places get 100 each and the size is 80. The two rules meet at a share of
    // 140.
    const float share = visibleSize().width / static_cast<float>(_owners + _extra);
    _size = share > 140 ? Size{120, 120} : Size{share - 20, share - 20};
    Images pictures;
    switch (_options.mode) {
        case Mode::match:
            pictures = kit::byRole(_data->getImages(2, _options.same));
            createMatch(pictures);
            break;
        case Mode::color: createColoring(); break;
        case Mode::copy:
            pictures = kit::byRole(_data->getImages(2, _options.same));
            createCopying(pictures);
            break;
    }
    // Colouring leaves the list of pictures empty, because it picks its own, so the question gets
    // the owner, the coloured and the white picture instead.
    askAbout(_options.mode == Mode::color ? Images{_objects.front()->getImageSource(), _colored, _white} : pictures);
    flow.selfPlay = Flow::Pace{3, 1};
}

void MakeEnoughQuiz::createMatch(const Images& pictures) {
    const kit::Numbers counts = answerCounts(_owners, _extra);
    // Rows of five, rounded up, for the largest count: 5 things take one row, 6 take two. The
    // owners' count is one of the two, so the model fits in as many rows as the answers.
    const int rows = (std::ranges::max(counts) + 4) / 5;
    const Objects owners = createPictures(_owners, pictures[0], modelSize, TouchPermission::tap);
    _model = createGroup(0, owners, std::max(10, 5 * rows), modelSize);
    _model->setGroupQueue(5, rows);
    _model->setBackground(groupBG());
    _counter.addSet(owners);
    _objects = owners;
    const float side = panelShare * visibleSize().height / 5;
    for (const int count : counts) {
        const Objects things = createPictures(count, pictures[1], {side, side});
        // The model has the id 0, so the answer groups get 1 and 2.
        Math_Group* group =
            createGroup(static_cast<int>(_groups.size()) + 1, things, std::max(10, 5 * rows), {side, side});
        group->setGroupQueue(5, rows);
        group->setBackground(groupBG());
        // Recognised by its count, as the shuffle hides which one is right. This needs an extra
        // that is not zero, or both groups would match and the later one would win.
        if (count == _owners) _right = group;
        _groups.push_back(group);
    }
    // Only after the loop is the right group known.
    _chooser.offer(_right);
}

void MakeEnoughQuiz::createColoring() {
    const Images all = _data->getImages(0, _options.same, kqdata::White::With);
    // The last is the white one to colour, the owners have the role 0, and the first other is the colour it takes.
    _white = all.back();
    const auto owner = std::ranges::find_if(all.begin(), all.end() - 1,
                                            [](const ImageRef& p) { return p->getComparisonValue("role") == 0; });
    const auto colored = std::ranges::find_if(all.begin(), all.end() - 1,
                                              [](const ImageRef& p) { return p->getComparisonValue("role") != 0; });
    // Both searches stop before the white picture at the end, so "not found" is all.end() - 1 here
    // and not all.end().
    math::requireSetup(owner != all.end() - 1 && colored != all.end() - 1,
                       "its pictures lack an owner or a coloured thing beside the white one");
    _colored = *colored;
    _objects = createPictures(_owners, *owner, _size);
    _things = createPictures(_owners + _extra, _white, _size, TouchPermission::tap);
    for (Math_Object* thing : _things) {
        // The colour value goes along with the picture: onColor changes both, and a wrong answer
        // in onDone sets both back.
        thing->setComparisonValue("color", std::string("white"));
        thing->setTouchCallback([this](Math_Object* t) { onColor(t); });
    }
}

void MakeEnoughQuiz::createCopying(const Images& pictures) {
    _objects = createPictures(_owners, pictures[0], _size * 0.9f, TouchPermission::tap);
    _counter.addSet(_objects);
    // More slots than owners, so that filling every slot is not the answer and the child has to
    // count.
    for (int id = 0; id < _owners + _extra; ++id) _slots.push_back(createSlot(id, _size));
    _source = createObject(0, TouchPermission::drag, pictures[1], nullptr, sourceSize);
    _source->useBMFont(fontIndex());
    _copies.rules = {.onLift = [this](Math_Object* copy) { onLift(copy); },
                     .onDrop = [this](Math_Object* copy, Math_Group*, Math_Group*, Vec2 point) { onDrop(copy, point); },
                     .nextMove = [this] { return nextCopy(); }};
    _copies.take(_source);
    _dragers.push_back(_source);
}

void MakeEnoughQuiz::onStart() {
    quizBegan();
    switch (_options.mode) {
        case Mode::match: return showMatch();
        case Mode::color: return showColoring();
        case Mode::copy: return showCopying();
    }
}

void MakeEnoughQuiz::showMatch() {
    onShowBottomBar(0, panelShare);
    const Size screen = visibleSize();
    // Halfway between the top of the bottom panel and the top of the room below the question.
    _model->setPosition(
        {0.5f * screen.width, 0.5f * (kit::belowQuestion(panelShare).maxY() + panelShare * screen.height)});
    addChildNode(_model, 1);
    _model->onShow(0);
    // Which of the two is right is drawn, as they are made in the order of the counts.
    kit::layOutInLine(kit::Nodes(_groups), kit::band(0, panelShare, 10));
    for (Math_Group* group : _groups) {
        kit::narrow(group, screen.width / 2 - 40);
        addChildNodeToBottomPanel(group, 1);
    }
    kit::enter(kit::Nodes(_groups), {.type = kit::ObjectShowType::bottom, .delay = 0.5f, .gap = 0.1f});
}

void MakeEnoughQuiz::showColoring() {
    const Size screen = visibleSize();
    const float h = _size.height;
    kit::layOutInLine(kit::Nodes(_things), {{0, screen.height * 0.5f - h}, {screen.width, 2 * h}});
    moveBy(_things, {0, -0.8f * h});
    // The distance between neighbours in the row; a single thing has none, and reading a second
    // would go past the end.
    const float step = _things.size() > 1 ? _things[1]->getPosition().x - _things[0]->getPosition().x : 0;
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        const Vec2 below = _things[i]->getPosition();
        // Owner i stands right above thing i when pairs are asked for. Otherwise the shorter row
        // is moved by half of what it lacks, to stand centred: with 1 extra and a step of 150, by
        // 75 points. Pairing would show the child which things are left over.
        _objects[i]->setPosition({below.x + (_options.pairs ? 0 : step * _extra / 2), below.y + 1.6f * h});
    }
    _pictures.showWhereTheyAre({.gap = 0.1f});
    _row.showWhereTheyAre({.delay = 0.3f, .gap = 0.1f});
    if (_options.done) showDoneButton(screen.at(0.5f, 0.15f));
}

void MakeEnoughQuiz::showCopying() {
    const Size screen = visibleSize();
    const float h = _size.height;
    Vec2 source = screen.at(0.5f, 0.15f);
    if (_options.done) {
        // The button takes its place from the source's first position, so it must be placed before
        // the source moves to the left.
        showDoneButton(source + Vec2{150, 0});
        source -= Vec2{150, 0};
    }
    _source->setPosition(source);
    addChildNode(_source, 1);
    _source->onShow(0.5f);
    kit::layOutInLine(kit::Nodes(_slots), {{0, 0.65f * screen.height - h}, {screen.width, 2 * h}});
    for (Math_Slot* slot : _slots) slot->fitSlotSize();
    moveBy(_slots, {0, -0.8f * h});
    if (_options.pairs) {
        for (std::size_t i = 0; i < _objects.size(); ++i)
            _objects[i]->setPosition(_slots[i]->getPosition() + Vec2{0, 1.6f * h});
    } else {
        // A line of their own, centred on the screen and spaced without regard to the slots, so
        // that the owners do not show which slots are spare.
        kit::layOutInLine(kit::Nodes(_objects), {{0, 0.65f * screen.height - h}, {screen.width, 2 * h}});
        moveBy(_objects, {0, 0.8f * h});
    }
    _pictures.showWhereTheyAre({.gap = 0.1f});
    _places.showWhereTheyAre({.delay = 0.3f, .gap = 0.1f});
}

void MakeEnoughQuiz::showDoneButton(Vec2 at) {
    Math_Answer* button = kit::makeDoneButton(*this, at, [this](Math_Answer* b) { onDone(b); });
    addChildNode(button);
    button->onShow(0, kit::ObjectShowType::fade);
}

void MakeEnoughQuiz::onColor(Math_Object* thing) {
    // A painted thing is locked, so a second tap neither counts it twice nor paints it again.
    // Self-play comes through here too.
    if (getState() != State::playing || thing->isLocked()) return;
    interruptQuestion();
    thing->onTouchObject(true);
    thing->setImage(_colored);
    thing->setComparisonValue("color", _colored->getText("color", math::MathLanguage::English));
    thing->setLocked(true);
    // Kept in the order of painting, which is the order in which the owners receive them at the
    // end.
    _painted.push_back(thing);
    // Without the button the last needed thing ends the quiz: with 3 owners, the third one
    // painted. With it the child may paint too many, and onDone judges.
    if (!_options.done && std::ssize(_painted) == _owners) solve();
}

void MakeEnoughQuiz::onLift(Math_Object* copy) {
    if (copy == _source) {
        // A new source waits where this one stood.
        _source = copy->clone();
        _source->onShow(0, kit::ObjectShowType::fade);
        std::ranges::replace(_dragers, copy, _source);
    }
    // The slot is freed at the lift, so that a drop back on the same slot finds it empty.
    for (Math_Slot* slot : _slots) {
        if (slot->getLinker() == copy) slot->removeLinker();
    }
    // Nothing is erased for a copy fresh from the source, which has no number yet. For one that
    // was placed, the others close the gap: when 2 is lifted from 1, 2 and 3, the 3 becomes 2.
    if (std::erase(_placed, copy) > 0) {
        copy->hideValueTextWithAnimation(false);
        numberCopies();
    }
    // The source is larger than the slots, so a copy takes the slots' size once it is lifted, and
    // its number is scaled to match.
    copy->setContentSize(_size);
    copy->fitObjectSize();
    copy->setValueTextSize(0.35f * _size.height);
}

void MakeEnoughQuiz::onDrop(Math_Object* copy, Vec2 point) {
    Math_Slot* slot = getSlotAtPoint(_slots, point);
    // A slot holds one copy; a drop beside the slots, or on a full one, takes the copy away.
    if (!slot || slot->isUsed() || getState() != State::playing) {
        disableControlQuiz(0.25f);
        // A copy that was really dragged turns away with a sound; one that was only touched just
        // fades.
        const bool moved = copy->isMoved();
        if (moved) onMovebackAudio();
        std::erase(_dragers, copy);
        return copy->onHide(0, moved ? kit::ObjectShowType::rotate : kit::ObjectShowType::fade);
    }
    copy->leaveParent();
    addChildNode(copy, placedZ);
    // Added before the numbering and the spoken count, both of which include this copy.
    _placed.push_back(copy);
    numberCopies();
    copy->showValueTextWithAnimation(true);
    say(math::number::getNumberAudio(static_cast<int>(_placed.size())));
    slot->setLinker(copy);
    // With the button nothing is locked or solved here, so the child can go past the right count.
    if (_options.done) return;
    copy->setLocked(true);
    std::erase(_dragers, copy);
    if (std::ssize(_placed) == _owners) {
        interruptQuestion();
        solve();
    }
}

// Numbers follow the order of placing, not the order of the slots, so the highest one is how many
// copies lie in slots.
void MakeEnoughQuiz::numberCopies() {
    for (int i = 0; i < std::ssize(_placed); ++i) {
        _placed[i]->setComparisonValue("number", i + 1);
        _placed[i]->setValueText(i + 1);
    }
}

int MakeEnoughQuiz::filledSlots() const {
    return static_cast<int>(std::ranges::count_if(_slots, &Math_Slot::isUsed));
}

Math_Slot* MakeEnoughQuiz::firstFreeSlot() const {
    const auto free = std::ranges::find_if(_slots, [](const Math_Slot* s) { return !s->isUsed(); });
    return free == _slots.end() ? nullptr : *free;
}

void MakeEnoughQuiz::onDone(Math_Answer* button) {
    if (getState() != State::playing) return;
    // Only the exact count is right: with 3 owners, both 2 and 4 are wrong.
    const int made = _options.mode == Mode::color ? static_cast<int>(_painted.size()) : filledSlots();
    button->onAnimationClick(made == _owners);
    if (made == _owners) {
        acceptAnswer();
        return onExplanation(true);
    }
    countWrongAnswer();
    // Everything is undone, and the child begins again.
    if (_options.mode == Mode::color) {
        // The exchange empties _painted at once, while the loop goes on over the old list.
        for (Math_Object* thing : std::exchange(_painted, {})) {
            thing->setImage(_white);
            thing->setComparisonValue("color", std::string("white"));
            // Unlocked, or onColor would ignore the next tap on it.
            thing->setLocked(false);
        }
        return;
    }
    for (Math_Slot* slot : _slots) {
        if (Math_Object* copy = slot->getLinker()) {
            slot->removeLinker();
            std::erase(_dragers, copy);
            copy->onHide(0);
        }
    }
    // Without this the next copy would go on counting from the ones taken away.
    _placed.clear();
}

void MakeEnoughQuiz::onEndingDisplay(Callback callback, float delay) {
    if (_options.mode != Mode::color) return Quiz::onEndingDisplay(std::move(callback), delay);
    disableControlQuiz();
    // Each owner receives a thing, in a zigzag row.
    const float h = _size.height;
    // Stops at the shorter list, as fewer things may be painted than there are owners.
    for (std::size_t i = 0; i < _objects.size() && i < _painted.size(); ++i) {
        Math_Object* owner = _objects[i];
        // Every second owner rises by 0.9 of the height, which makes room for the thing that comes
        // to stand beside each.
        const Vec2 place = owner->getPosition() + Vec2{0, i % 2 == 1 ? 0.9f * h : 0};
        const float wait = 0.5f + 0.2f * static_cast<float>(i);
        owner->run(sequence(delayFor(wait), moveTo(0.2f, place)));
        _painted[i]->run(sequence(delayFor(wait), moveTo(0.2f, place + Vec2{0.75f * _size.width, 0})));
    }
    // The caller's ending waits for the last move. With 3 owners, the last one starts after 0.9
    // seconds and takes 0.2, which is the 1.1 added here.
    Quiz::onEndingDisplay(std::move(callback), delay + 0.5f + 0.2f * static_cast<float>(_owners));
}

// The next step for the guide and self-play: the button once the count is exact, else a copy from
// the source into the first free slot. An empty move means that there is nothing to show, as when
// more slots are filled than there are owners.
kit::GroupMoves::Move MakeEnoughQuiz::nextCopy() const {
    const int filled = filledSlots();
    if (_options.done && filled == _owners) return {.done = true};
    Math_Slot* slot = firstFreeSlot();
    if (filled < _owners && slot) return {.object = _source, .into = slot};
    return {};
}

bool MakeEnoughQuiz::coloredEnough() const {
    // Too many also counts as enough here. Self-play then presses the button, which is judged
    // wrong and clears the things, and it begins again.
    return _options.done && std::ssize(_painted) >= _owners;
}

Math_Object* MakeEnoughQuiz::nextToColor() const {
    // The lock marks what is painted, so this is the first white thing in the row, or null when
    // none is left.
    const auto white = std::ranges::find_if(_things, [](const Math_Object* t) { return !t->isLocked(); });
    return white == _things.end() ? nullptr : *white;
}

void MakeEnoughQuiz::onGuideStarted() {
    if (_options.mode != Mode::color) return Quiz::onGuideStarted();
    if (coloredEnough()) return guide()->guideByTouch(_doneButton->getWorldPosition());
    const Math_Object* white = nextToColor();
    white ? guide()->guideByTouch(white->getGuidePoint()) : guide()->guideNone();
}

void MakeEnoughQuiz::onAutoTesting() {
    if (_options.mode != Mode::color) return Quiz::onAutoTesting();
    playItself(3, 1, [this] {
        // A step may come after the quiz is solved, when nothing more should be pressed or
        // painted.
        if (getState() != State::playing) return;
        if (coloredEnough()) return onDone(_doneButton);
        if (Math_Object* white = nextToColor()) onColor(white);
    });
}
