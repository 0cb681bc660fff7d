/*
 * Checks how Label measures, wraps, aligns and shapes its text, and how Font loads, shares and
 * borrows characters. Most tests build a label through the fixture and compare its measurements
 * with those of another label in the same font, so few expectations depend on the glyph widths of
 * that font. The later tests write small font files, damaged ones among them, and load them by the
 * path that saved returns. No frame is drawn here: sizes and letters are read straight after each
 * setter.
 */
#include "engine/draw/Label.h"

#include <gtest/gtest.h>

#include "DrawSupport.h"
#include "engine/Log.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/Font.h"
#include "engine/draw/Texture.h"

using namespace engine;
using namespace engine::test;

namespace {

class LabelTest : public testing::Test {
protected:
    Label* label(std::string text, float size = 40) { return make<Label>(std::move(text), roundedFont(), size); }
    float widthOf(std::string text) { return label(std::move(text))->getWidth(); }

    // Made anew for each test, since gtest builds a fixture object for each one.
    Driver driver;
};

TEST_F(LabelTest, KnowsItsSizeAtOnceOffStage) {
    Label* text = label("seven");
    const float width = text->getWidth();
    // A line is 1.2 times the font size high, so size 40 gives 48. The box is centred on the
    // label's origin, hence a left edge at minus half the width.
    EXPECT_FLOAT_EQ(text->getHeight(), 48);
    EXPECT_FLOAT_EQ(text->getBoundingBox().minX(), -width / 2);

    text->setFontSize(20.5f);
    EXPECT_NEAR(text->getBoundingBox().minX(), -width / 2 * 20.5f / 40, 0.01f);
    text->setText("seven\n\nseven");
    text->setLineSpacing(5);
    EXPECT_EQ(text->getLineCount(), 3);
    // The empty middle line counts: three lines of 1.2 * 20.5 make 73.8, and the two gaps between
    // them add 5 each, 83.8 in all.
    EXPECT_NEAR(text->getHeight(), 3 * 1.2f * 20.5f + 10, 0.01f);
    text->setText("");
    EXPECT_EQ(text->getContentSize(), Size());

    // Spaces at either end of a line are measured, not trimmed.
    EXPECT_NEAR(widthOf(" seven "), width + 2 * widthOf(" "), 0.01f);
    EXPECT_GT(widthOf(" "), 0);
}

TEST_F(LabelTest, WrapsBetweenWordsAndInsideOneOnlyWhenItMust) {
    const struct {
        const char* text;
        const char* roomFor;
        std::vector<int> lineStarts;
    } cases[] = {
        {"one one", "one one", {0}}, {"one one one", "one one", {0, 8}}, {"one   one", "one ", {0, 6}},
        {"ooooo", "oo", {0, 2, 4}},  {"o oooo", "ooo", {0, 2, 5}},       {"one\n", "one", {0, 4}},
        {"WW", "i", {0, 1}},
    };
    // Line starts are character indices. Spaces at a break stay with the line before, so "one
    // one" goes on at 6 even though only one of its three spaces fits. "o oooo" first moves the
    // long word to a line of its own at 2, then cuts it at 5. A line takes at least one character
    // however narrow the room, as "WW" shows.
    for (const auto& [text, roomFor, lineStarts] : cases) {
        Label* wrapped = label(text);
        wrapped->setMaxLineWidth(widthOf(roomFor));
        std::vector<int> starts;
        for (int line = 0; line < wrapped->getLineCount(); ++line) starts.push_back(wrapped->getLineStart(line));
        EXPECT_EQ(starts, lineStarts) << text;
    }
}

TEST_F(LabelTest, AlignsAndShrinksInItsDimensions) {
    Label* text = label("subtraction");
    text->setDimensions({400, 100});
    text->setAlignment(HAlign::Right, VAlign::Bottom);
    EXPECT_FLOAT_EQ(text->getLineBox(0).maxX(), 400);
    EXPECT_NEAR(text->getLineBox(0).minY(), 0, 0.01f);

    text->setOverflow(Overflow::Shrink);
    EXPECT_EQ(text->getFittedFontSize(), 40);
    text->setDimensions({100, 100});
    EXPECT_EQ(text->getLineCount(), 1) << "a word shrinks rather than breaks";
    // Accepts 97.99 to 100.01: the shrunk word has to nearly fill the width of 100, not merely fit
    // into it.
    EXPECT_NEAR(text->getTextSize().width, 99, 1.01f);
    EXPECT_EQ(text->getContentSize(), Size(100, 100));
}

TEST_F(LabelTest, LettersGoByCharacterAndEndWithTheirText) {
    Label* text = label("số ba");
    EXPECT_EQ(text->getLength(), 5);
    // Index 2 is the space, which has no letter; -1 and 5 lie just outside the five characters.
    for (const int none : {-1, 2, 5}) EXPECT_EQ(text->getLetter(none), nullptr);
    const Ref<Letter> letter = text->getLetter(3);
    EXPECT_EQ(text->getLetter(3), letter);
    EXPECT_GT(letter->getX(), widthOf("số "));
    EXPECT_LT(letter->getX(), widthOf("số b"));

    letter->setOpacity(0);
    text->setText("số bảy");
    // New text detaches the old letters, even where the same character keeps its index: the "b" at
    // 3 gets a fresh letter without the opacity set above. The Ref keeps the old one alive for
    // this check.
    EXPECT_EQ(letter->getParent(), nullptr);
    EXPECT_EQ(text->getLetter(3)->getOpacity(), 255);
}

TEST_F(LabelTest, SeparateAccentsJoinTheirLetterAndBrokenTextIsShown) {
    const Size whole = label("ệ")->getLetter(0)->getContentSize();
    for (const char* spelling : {"e\u0323\u0302", "e\u0302\u0323", "ê\u0323"}) {
        EXPECT_EQ(label(spelling)->getLetter(0)->getContentSize(), whole);
        EXPECT_EQ(label(spelling)->getLetter(1), nullptr);
    }
    // In UTF-8, FF can't occur and E1 opens a sequence that is cut off here; each counts as one
    // character beside the "a".
    EXPECT_EQ(label("a\xFF\xE1")->getLength(), 3);
}

TEST_F(LabelTest, SwapsToABitmapFontAndBorrowsWhatThatLacks) {
    saved("digits.png", Bitmap(64, 64, red));
    const std::string digits = saved("digits.fnt",
                                     "info face=\"A b\" size=60\r\ncommon lineHeight=80 base=60\r\n"
                                     "page id=0 file=\"digits.png\"\r\n"
                                     "char id=49 x=0 y=0 width=30 height=50 xoffset=2 yoffset=10 xadvance=40 page=0\r\n"
                                     "kerning first=49 second=49 amount=-4\r\n");
    textures::setContentScale(2);
    Label* text = label("11");
    ASSERT_TRUE(text->setFont(digits, 0));
    // Two advances of 40 less the kerning of 4 make 76 pixels, which the content scale of 2 turns
    // into 38; the line height of 80 becomes 40 in the same way.
    EXPECT_NEAR(text->getWidth(), 38, 0.01f);
    EXPECT_NEAR(text->getHeight(), 40, 0.01f);

    fonts::setFallback(roundedFont());
    text->setText("x");
    // The borrowed character is sized to match the bitmap font: 60 pixels at content scale 2 are
    // 30.
    EXPECT_FLOAT_EQ(text->getWidth(), label("x", 30)->getWidth());
}

TEST_F(LabelTest, AMissingOrDamagedFontIsRecordedAndTheDefaultStandsIn) {
    fonts::setDefault(roundedFont());
    const std::string cutShort = saved("short.ttf", files::read(roundedFont())->substr(0, 300));
    for (const std::string& font : {std::string("none.ttf"), cutShort, saved("bad.fnt", "char id=49 width=-4")}) {
        missing::clear();
        EXPECT_EQ(Label::create("one", font, 40), nullptr);
        EXPECT_EQ(make<Label>("one", font, 40)->getWidth(), widthOf("one"));
        // Both create and make asked for the font, yet it is listed once.
        EXPECT_EQ(missing::list().size(), 1u) << font;
    }
}

TEST_F(LabelTest, OneFaceUnderManyNamesIsOpenedOnce) {
    const std::string face = *files::read(roundedFont());
    const auto first = Font::load(saved("bold.ttf", face));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Font::load(saved("title.ttf", face)), first);
    // Fonts are shared by the contents of the file, so one extra byte at the end makes another
    // font.
    EXPECT_NE(Font::load(saved("other.ttf", face + '\0')), first);

    // Names that only the cache holds go when it is full, and so does their face; one held elsewhere stays.
    const std::weak_ptr<Font> dropped = Font::load(saved("dropped.ttf", face + "  "));
    for (int name = 0; name < 30; ++name) Font::load(saved(fmt::format("alias{}.ttf", name), face));
    EXPECT_FALSE(dropped.expired());
    EXPECT_NE(Font::load(saved("new.ttf", face + "   ")), nullptr);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(Font::load(saved("bold.ttf", face)), first);
}

TEST_F(LabelTest, ABitmapFontTakesItsCharactersFromItsImageOffset) {
    saved("sheet.png", pictureOf(64, 64, [](int x, int) { return x < 32 ? red : blue; }));
    const std::string digits = saved("sheet.fnt",
                                     "info size=60\ncommon lineHeight=80 base=60\npage id=0 file=\"sheet.png\"\n"
                                     "char id=49 x=0 y=0 width=30 height=50 xoffset=0 yoffset=0 xadvance=40 page=0\n");
    const auto colourOf = [](const std::shared_ptr<Font>& font) {
        return font->getImage(U'1', {.pixelsPerEm = 60}).texture->getBitmap()->getPixel(10, 10);
    };
    EXPECT_EQ(colourOf(Font::load(digits)), red);
    EXPECT_EQ(colourOf(Font::load(digits, {32, 0})), blue);
    // Asked for again without the offset, the font still gives red, so the offset is part of what
    // tells cached fonts apart.
    EXPECT_EQ(colourOf(Font::load(digits)), red);

    Label* text = label("1");
    ASSERT_TRUE(text->setFont(digits, 0, {32, 0}));
    EXPECT_TRUE(text->hasBitmapFont());
}

}  // namespace
