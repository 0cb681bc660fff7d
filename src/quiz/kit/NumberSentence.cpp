/*
 * Builds number sentences as lists of word items and lays them out as objects, in a row or a
 * column. `Sentence` gathers the words, and `SentenceRow::build` makes one piece for each,
 * counting even places as numbers and odd ones as signs. Blanks and left-out pieces are kept by
 * the index of their piece, so they are chosen after `build` and before `show`. `show` places the
 * pieces for the form in use, and `showPlaced` then lays each slot over its piece and brings
 * everything in. `reveal` may come later and moves an edge-to-edge row again, and `hide` takes
 * pieces and slots away together.
 */
#include "quiz/kit/NumberSentence.h"

#include "engine/Engine.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/widgets/BlockText.h"

using namespace engine;

namespace kit {

Sentence Sentence::sumOf(const Numbers& addends) {
    Sentence sum;
    // The plus goes before each addend but the first, so 2, 3, 4 reads "2 + 3 + 4", and no addends
    // give an empty sentence.
    for (const int addend : addends) (sum._words.empty() ? sum : sum.sign("+")).number(addend);
    return sum;
}

Sentence Sentence::of(const Fact& fact) {
    const Numbers numbers = fact.reading();
    Sentence sentence;
    sentence.number(numbers[0]).sign(fact.addition ? "+" : "-").number(numbers[1]).sign("=").number(numbers[2]);
    return sentence;
}

Sentence Sentence::equation(const Numbers& terms, std::string_view sign) {
    Sentence sentence;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        // The sign before the last term is the equals sign: 9, 2, 3, 4 with "-" gives 9 - 2 - 3 =
        // 4. Two terms give only "a = b", without the sign passed in.
        if (i > 0) sentence.sign(i + 1 == terms.size() ? "=" : sign);
        sentence.number(terms[i]);
    }
    return sentence;
}

Sentence& Sentence::number(int value) {
    _words.push_back(math::number::getNumber(value));
    return *this;
}

Sentence& Sentence::word(math::ImageRef item) {
    _words.push_back(std::move(item));
    return *this;
}

Sentence& Sentence::sign(std::string_view text) {
    const math::ImageRef item = Quiz::getOperator(text);
    // A text with no operator item, such as "?", is looked up in the text table instead.
    _words.push_back(item ? item : Quiz::getTextByTextGroup(text));
    return *this;
}

Sentence& Sentence::then(const Sentence& more) {
    _words.insert(_words.end(), more._words.begin(), more._words.end());
    return *this;
}

math::ImageRef Sentence::item(std::string_view separator) const {
    return math::resource::ResHelper::mergeImages(_words, separator);
}

SentenceLook SentenceLook::read(const Json& sentence) {
    const bool shown = readFlag(sentence, false, "show");
    // A sentence that is not shown counts as digits, whatever its other options say.
    return {.shown = shown,
            .numbers = digitsIf(!shown || readFlag(sentence, true, "number")),
            .signs = digitsIf(!shown || readFlag(sentence, true, "operator"))};
}

PicturesOverSentence PicturesOverSentence::below(float barRatio, bool withPictures, bool withSentence) {
    const Rect area = belowQuestion(barRatio + 0.03f, 20);
    // With only one of the two in use, both get the whole area, so the caller can read either
    // without asking which is shown.
    if (!withPictures || !withSentence) return {area, area};
    // The sentence is one line, drawn well inside its pieces: it needs no more than this, and what the child counts
    // takes the rest.
    constexpr float sentenceHeight = 100;
    // An area 400 high gives the sentence 100 and the pictures 300; one only 200 high gives 80 and
    // 120, so that the pictures always keep at least 0.6 of it.
    const float lower = std::min(sentenceHeight, 0.4f * area.size.height);
    return {{area.origin + Vec2{0, lower}, {area.size.width, area.size.height - lower}},
            {area.origin, {area.size.width, lower}}};
}

Math_Object* createText(const Quiz& quiz, math::ImageRef item, Size size) {
    Math_Object* text = Quiz::createObject(0, Quiz::TouchPermission::none, std::move(item), nullptr, size, false);
    text->useBMFont(quiz.fontIndex());
    return text;
}

// The returned function holds on to the text's pointer, so the text must still exist when the
// answer comes.
std::function<void(Math_Answer*)> completes(Math_Object* text, math::ImageRef whole) {
    return [text, whole = std::move(whole)](Math_Answer*) {
        text->setValueText(whole->getText("name_1"));
        // A sentence that grows longer than the screen is written smaller, so that it is read whole.
        const float room = visibleSize().width - 80;
        // The size shrinks in proportion to the excess: a text 1200 wide with room for 1000 goes
        // from size 60 to 50.
        if (const float width = text->getLabelValue()->getWidth(); width > room)
            text->setValueTextSize(text->getValueTextSize() * room / width);
        text->showValueTextWithAnimation();
    };
}

bool hasWords(const math::resource::Image& item) {
    return item.getText("name_n") != item.getText("name_1");
}

Math_Object* createWords(math::ImageRef item, Size size, float share, Quiz::TouchPermission touch,
                         math::ImageRef plate) {
    Math_Object* words = Quiz::createObject(0, touch, std::move(item), std::move(plate), size, false);
    words->setValueTextByKey("name_n");
    words->lowerText();
    // The size is set before the width is measured, since the width depends on it. It is set again
    // after widening, so that the words keep their share of the height.
    words->setValueTextSize(share * size.height);
    // A long word takes the room that it needs, with a margin.
    const float width = words->getLabelValue()->getWidth();
    if (width > size.width) {
        words->setObjectSize({width + 50, size.height});
        words->setValueTextSize(share * size.height);
    }
    words->showValueTextWithAnimation(false);
    return words;
}

void SentenceRow::build(const Sentence& sentence, Size pieceSize, Form form) {
    build(sentence, pieceSize, Numerals::digits, Numerals::digits, form);
}

void SentenceRow::build(const Sentence& sentence, Size pieceSize, Numerals numbers, Numerals signs, Form form) {
    _pieces.clear();
    _blanks.clear();
    _leftOut.clear();
    _form = form;
    for (const math::ImageRef& word : sentence.words()) {
        // The number of pieces so far is the index of the one about to be made, so this must be
        // read before the piece is added. It holds only for sentences in which numbers and signs
        // alternate, starting with a number.
        const Numerals numerals = _pieces.size() % 2 == 0 ? numbers : signs;
        if (numerals == Numerals::words && hasWords(*word)) {
            // A number in words is about as tall as digits would be; a sign in words keeps to the cards' size.
            const bool isNumber = _pieces.size() % 2 == 0;
            _pieces.push_back(createWords(word, pieceSize, isNumber ? 0.55f : 0.3f));
            continue;
        }
        _pieces.push_back(createText(_quiz, word, pieceSize));
        // In a row, a text is fitted to its piece. In a column it keeps its size, and the pieces
        // are widened below instead, so that all the digits stay equally large.
        if (form == Form::row) _pieces.back()->fitValueTextSize();
    }
    if (form == Form::row) return;
    // The numbers stand at the even places, and all take the room of the widest.
    float widest = pieceSize.width;
    // The extra is 0.2 of the height on each side of the text, the margin that `align` keeps on
    // the right: a text 150 wide in a piece 100 high asks for 190.
    for (std::size_t i = 0; i < _pieces.size(); i += 2)
        widest = std::max(widest, _pieces[i]->getLabelValue()->getWidth() + 0.4f * pieceSize.height);
    for (std::size_t i = 0; i < _pieces.size(); i += 2) {
        _pieces[i]->setObjectSize({widest, pieceSize.height});
        align(static_cast<int>(i));
    }
}

// Places the middle of the text so that its right edge lies 0.2 of the height inside the piece.
// With a piece 190 by 100 and a text 150 wide, the middle is at 95 and the edge at 170. The middle
// depends on the text's width, so this must run again whenever the text or the piece's size
// changes.
void SentenceRow::align(int index) {
    if (_form != Form::column || index % 2 != 0) return;
    Math_Object* number = piece(index);
    const float half = 0.5f * number->getLabelValue()->getWidth();
    number->setTextPosition({number->getWidth() - 0.2f * number->getHeight() - half, 0.5f * number->getHeight()});
}

// Only the text shown changes. The piece keeps its item, from which `reveal` reads "name_1" again.
void SentenceRow::conceal(int index, const std::string& mark) {
    piece(index)->setValueText(mark);
    align(index);
}

void SentenceRow::reveal(int index) {
    piece(index)->setValueTextByKey("name_1");
    align(index);
    piece(index)->showValueTextWithAnimation();
    // A piece without a parent is not on the board yet, and `show` will measure it anyway, so only
    // a row already shown is spaced again.
    if (_edgeToEdge && _form == Form::row && piece(index)->getParent()) respaceEdgeToEdge();
}

void SentenceRow::leaveOut(int index) {
    conceal(index);
    _leftOut.push_back(index);
}

Math_Slot* SentenceRow::makeBlank(int index) {
    conceal(index);
    const Math_Object* blank = piece(index);
    // The slot's id is the index of its piece, by which the other methods find one from the other.
    // The size given here is provisional: `showPlaced` sets it again from the piece.
    return _blanks.emplace_back(Quiz::createSlot(index, blank->getContentSize(), blank->getComparisonValue()));
}

// Widens the pieces and not the slots, which take over the size in `showPlaced`, so it must be
// called before the row is shown. With cards 80 and 140 wide, a blank of 100 becomes 140, and one
// of 160 stays as it is.
void SentenceRow::makeRoomFor(const Quiz::Objects& cards) {
    float widest = 0;
    for (const Math_Object* card : cards) widest = std::max(widest, card->getContentSize().width);
    for (const Math_Slot* blank : _blanks) {
        Math_Object* place = piece(blank->getId());
        const Size size = place->getContentSize();
        if (size.width < widest) place->setObjectSize({widest, size.height});
    }
}

Nodes SentenceRow::blocks() const {
    Nodes all = _pieces;
    all.insert(all.end(), _blanks.begin(), _blanks.end());
    return all;
}

void SentenceRow::show(Rect area, float delay) {
    if (_form == Form::column) {
        placeInColumn(area);
    } else {
        // A plate takes precedence over edge to edge. A column draws its own plate in
        // `placeInColumn`.
        _plated ? placeOnPlate(area) : _edgeToEdge ? placeEdgeToEdge(area) : placeInLine(area);
    }
    showPlaced(delay);
}

void SentenceRow::showPlaced(float delay) {
    // The slots copy size, scale and position only now, when the pieces have their final ones, so
    // that a card fits the place left for it.
    for (Math_Slot* slot : _blanks) {
        slot->setSlotSize(piece(slot->getId())->getContentSize());
        slot->setScale(piece(slot->getId())->getScale());
        slot->setPosition(piece(slot->getId())->getPosition());
    }
    _quiz.addAll(blocks(), 1);
    showInTurn(blocks(), delay, ObjectShowType::scale, 0);
    if (_plate) fadeInAfter(_plate, delay);
}

Quiz::Objects SentenceRow::placedPieces() const {
    Quiz::Objects placed;
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        if (std::ranges::find(_leftOut, static_cast<int>(i)) == _leftOut.end()) placed.push_back(_pieces[i]);
    }
    return placed;
}

void SentenceRow::placeLeftOut(float gap) {
    // Each one is placed from the piece before it, so that one must have its position already. Of
    // two neighbours left out, the earlier must therefore have been left out first. The first
    // piece of a sentence has nothing before it and is skipped.
    for (const int index : _leftOut) {
        if (index == 0) continue;
        const Math_Object* before = piece(index - 1);
        Math_Object* each = piece(index);
        each->setScale(before->getScale());
        each->setPosition(before->getPosition() +
                          Vec2{0.5f * (before->getWidth() + each->getWidth()) + gap, 0} * before->getScale());
    }
}

void SentenceRow::placeInLine(Rect area) {
    // The words of a sentence stand close together, however wide the area is.
    const Quiz::Objects placed = placedPieces();
    float width = 30;
    float tallest = 0;
    for (const Math_Object* each : placed) {
        // Three pieces 100 wide ask for 30 + 3 * 120 = 390, and the area's width is the limit.
        width += each->getWidth() + 20;
        tallest = std::max(tallest, each->getHeight());
    }
    // Rows are laid out with a gap above and below each piece, which a low area must not take from the pieces.
    const float height = std::max(area.size.height, tallest + 45);
    layOutInLine(placed, Rect::around(area.center(), {std::min(width, area.size.width), height}));
    // This has to follow the layout, since it reads the positions and scales given there.
    placeLeftOut(20);
}

void SentenceRow::respaceEdgeToEdge() {
    // The revealed text takes the room that it needs, and the row stays centred where it stands.
    const Quiz::Objects placed = placedPieces();
    const Math_Object* first = placed.front();
    const Math_Object* last = placed.back();
    const float scale = first->getScale();
    // The middle is measured from the row's outer edges before `fitToText` changes the widths. A
    // row from 100 to 500 has its middle at 300, and if it grows to 460 it then starts at 70. The
    // scale stays as it was.
    const float middle = (first->getPosition().x - 0.5f * first->getWidth() * scale + last->getPosition().x +
                          0.5f * last->getWidth() * scale) /
                         2;
    fitToText();
    float width = 0;
    for (const Math_Object* each : placed) width += each->getWidth() * scale;
    float x = middle - 0.5f * width;
    for (Math_Object* each : placed) {
        each->run(moveTo(0.2f, {x + 0.5f * each->getWidth() * scale, each->getPosition().y}));
        x += each->getWidth() * scale;
    }
}

void SentenceRow::placeEdgeToEdge(Rect area) {
    // The widths must be final before the row is placed, because its scale is worked out from
    // them.
    fitToText();
    placeSideBySide(area, 0, {});
}

void SentenceRow::fitToText() {
    constexpr float textRoom = 40;
    constexpr float markShare = 0.6f;
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        Math_Object* each = _pieces[i];
        const std::string text = each->getValueText();
        const bool blank =
            std::ranges::any_of(_blanks, [&](const Math_Slot* slot) { return slot->getId() == static_cast<int>(i); });
        // A blank keeps its width for the card that goes into it, and a piece concealed without a
        // mark has no text to measure.
        if (blank || text.empty()) continue;
        // At the text's own size, which a piece too narrow for it may have shrunk.
        each->setObjectSize(each->getContentSize());
        // A "?" in a piece 100 high makes it 60 wide; a text 90 wide makes it 130.
        const float width =
            text == "?" ? markShare * each->getHeight() : each->getLabelValue()->getContentSize().width + textRoom;
        each->setObjectSize({width, each->getHeight()});
    }
}

Size SentenceRow::placeSideBySide(Rect area, float gap, Size margin) {
    // Side by side and shrunk alike until the row, with its margin, fits the area.
    float width = -gap;
    float tallest = 0;
    const Quiz::Objects placed = placedPieces();
    for (const Math_Object* each : placed) {
        // The width started at minus one gap, so only the gaps between pieces count: three pieces
        // of 100 with gaps of 8 make 316.
        width += each->getWidth() + gap;
        tallest = std::max(tallest, each->getHeight());
    }
    // The tighter of width and height decides, and 1 keeps a small row from being enlarged. A row
    // 920 wide in an area of 500 with a margin of 40 is halved.
    const float scale =
        std::min({1.f, (area.size.width - margin.width) / width, (area.size.height - margin.height) / tallest});
    float x = area.center().x - 0.5f * width * scale;
    for (Math_Object* each : placed) {
        each->setScale(scale);
        each->setPosition({x + 0.5f * each->getWidth() * scale, area.center().y});
        x += (each->getWidth() + gap) * scale;
    }
    placeLeftOut(gap);
    // The size is given as drawn but without the margin, which the plate adds for itself.
    return Size{width, tallest} * scale;
}

void SentenceRow::placeOnPlate(Rect area) {
    constexpr Size margin{40, 24};
    // The margin kept free here is the one added to the plate below, so the plate stays within the
    // area as well.
    const Size row = placeSideBySide(area, 8, margin);

    _plate = make<ImageView>(Quiz::getUIPath(_platePicture));
    _plate->setSliced(true);
    _plate->setContentSize(row + margin);
    _quiz.addScenery(_plate, area.center(), 0);
}

void SentenceRow::placeInColumn(Rect area) {
    // Rows of numbers, the signs in a column of their own on the left, and a gap for the line above the result.
    constexpr float rowGap = 10;
    constexpr float lineGap = 30;
    constexpr Size margin{50, 40};
    // Five pieces, as in 8 + 5 = 13, make three rows. A column needs at least two numbers with a
    // sign between them: the second piece gives the width of the sign column, and the line is
    // drawn between the last two rows.
    const std::size_t count = (_pieces.size() + 1) / 2;
    const Size number = piece(0)->getContentSize();
    const float signWidth = piece(1)->getWidth();
    const Size natural{signWidth + number.width,
                       number.height * static_cast<float>(count) + rowGap * static_cast<float>(count - 1) + lineGap};
    const float scale = std::min(
        {1.f, (area.size.width - margin.width) / natural.width, (area.size.height - margin.height) / natural.height});
    const float left = area.center().x - 0.5f * natural.width * scale;
    const float numberX = left + (signWidth + 0.5f * number.width) * scale;
    const auto rowY = [&](std::size_t row) {
        // The last row is pushed down by 20 more, which makes the gap above it 30 instead of 10.
        // With three rows 100 high at full scale, the middles lie 50, 160 and 290 below the top.
        const float fromTop = (number.height + rowGap) * static_cast<float>(row) + 0.5f * number.height +
                              (row + 1 == count ? lineGap - rowGap : 0);
        return area.center().y + (0.5f * natural.height - fromTop) * scale;
    };
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        Math_Object* each = _pieces[i];
        each->setScale(scale);
        if (i % 2 == 0) {
            each->setPosition({numberX, rowY(i / 2)});
        } else {
            // A sign stands before the term that follows it; the equals sign gives way to the line.
            each->setPosition({left + 0.5f * signWidth * scale, rowY((i + 1) / 2)});
            // The last sign is the second piece from the end, index 3 of five. It is emptied but
            // stays in the list, so the indexes of the other pieces still hold.
            if (i + 2 == _pieces.size()) each->setValueText("");
        }
    }
    const float right = left + natural.width * scale;
    // The rows are equally high, so halfway between their middles is also the middle of the gap:
    // 225 from the top for rows at 160 and 290.
    const float lineY = 0.5f * (rowY(count - 2) + rowY(count - 1));
    auto* line = make<DrawNode>();
    line->drawLine({left, lineY}, {right, lineY}, 4, math::text::darkBlue);
    _quiz.addScenery(line, {}, 1);
    fadeInAfter(line, 0.3f);
    if (!_plated) return;
    _plate = make<ImageView>(Quiz::getUIPath(_platePicture));
    _plate->setSliced(true);
    _plate->setContentSize(natural * scale + margin);
    _quiz.addScenery(_plate, area.center(), 0);
}

void showRows(const std::vector<SentenceRow*>& rows, Rect area, float delay) {
    const bool twoColumns = rows.size() > 3;
    const std::size_t perColumn = twoColumns ? (rows.size() + 1) / 2 : rows.size();
    // Counting at least one row keeps an empty list from dividing by zero.
    const float pitch = area.size.height / static_cast<float>(std::max<std::size_t>(perColumn, 1));
    const float width = twoColumns ? 0.475f * visibleSize().width : area.size.width;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t row = twoColumns ? i / 2 : i;
        const bool alone = !twoColumns || (i + 1 == rows.size() && rows.size() % 2 == 1);
        const float x = alone ? area.center().x : area.minX() + area.size.width * (i % 2 == 0 ? 0.25f : 0.75f);
        const float y = area.maxY() - pitch * (static_cast<float>(row) + 0.5f);
        rows[i]->show(Rect::around({x, y}, {width - 20, pitch - 20}), delay + stagger * static_cast<float>(i));
    }
}

void SentenceRow::hide() {
    // The two delays add up: with an exit after 1 second, a further delay of 0.5 and a gap of 0.2,
    // the third piece leaves at 1.9.
    const float delay = (exit ? exit->delay : 0) + piecesLeave.delay;
    const float gap = piecesLeave.gap.value_or(0);
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        Nodes piece{_pieces[i]};
        // A slot goes in the same turn as its piece, so that a card does not outstay the place it
        // fills.
        for (Math_Slot* blank : _blanks) {
            if (blank->getId() == static_cast<int>(i)) piece.push_back(blank);
        }
        hideInTurn(piece, delay + gap * static_cast<float>(i), piecesLeave.type, 0);
    }
    // Without an exit the plate is left to go with the scenery. With one it is kept and fades from
    // the exit's own delay, to which the pieces' further delay is not added.
    if (!exit || !_plate) return;
    _quiz.keepToTheEnd(_plate);
    fadeOutAfter(_plate, exit->delay, exit->seconds);
}

}  // namespace kit
