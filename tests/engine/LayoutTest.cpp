/*
 * Loads layout files written by each test and checks where nodes are placed, which object a
 * callback reaches, how timelines move nodes and what happens to damaged files. Most tests write a
 * screen whose root fills the view, load it, and then look up nodes by name. The numbers expected
 * are those of a view of 1024 by 768, unless a test lays the tree out again at another size.
 */
#include <fmt/format.h>

#include "FileFixture.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/LayoutFile.h"
#include "engine/widgets/LayoutLoader.h"

namespace engine {
namespace {

class Layouts : public FileFixture {
protected:
    // Both root and timelines are pasted in as raw JSON, the second as the inside of an array. A
    // damaged piece therefore damages the whole file.
    void writeLayout(const std::string& name, const std::string& root, const std::string& timelines = "") {
        write(name, R"({"layout": 1, "root": )" + root + R"(, "timelines": [)" + timelines + "]}");
    }
    void writeScreen(const std::string& children, const std::string& timelines = "") {
        writeLayout("screen.csb",
                    R"({"type": "layout", "width": "100%", "height": "100%", "children": [)" + children + "]}",
                    timelines);
    }
};

// Loads its own file while it is constructed and binds onPick to itself, so the count belongs to
// this one tile and not to the screen around it.
struct Tile : Layout {
    Tile() {
        loadLayout(*this, "tile.csb", {{"onPick", [this] { ++picks; }}});
    }
    int picks = 0;
};

TEST_F(Layouts, PlaceNodesAtAnyWidth) {
    writePicture("a.png", 40, 20);
    const struct {
        const char* members;
        Rect narrow;
        Rect wide;
    } cases[] = {
        {R"("x": "50%+10", "y": 100)", {502, 90, 40, 20}, {886, 90, 40, 20}},
        {R"("right": 8, "top": 8, "scale": 2)", {936, 720, 80, 40}, {1704, 720, 80, 40}},
        {R"("left": 12, "right": 12, "bottom": 0, "height": 50)", {12, 0, 1000, 50}, {12, 0, 1768, 50}},
        {R"("left": 0, "bottom": 0, "width": "25%")", {0, 0, 256, 128}, {0, 0, 448, 224}},
    };
    // In the first case the centre is at 50% of 1024 plus 10, or 522, and half of the 40 wide
    // picture puts the left edge at 502. At 1792 the same sum gives 886. In the last case the
    // width is 256 and the height follows the picture's shape, giving 128.
    for (const auto& [members, narrow, wide] : cases) {
        SCOPED_TRACE(members);
        writeScreen(std::string(R"({"type": "image", "name": "it", "picture": "a.png", )") + members + "}");
        Node* root = loadLayout("screen.csb");
        EXPECT_EQ(root->need("it")->getBoundingBox(), narrow);
        // The same tree is laid out again, so the sizes must be worked out from the file's members
        // and not from the earlier result.
        doLayout(*root, {1792, 768});
        EXPECT_EQ(root->need("it")->getBoundingBox(), wide);
    }
}

TEST_F(Layouts, BindCallbacksToTheClassThatLoadedThem) {
    // The class must be known before the screen is loaded, since the file refers to it by name.
    registerLayoutClass<Tile>("Tile");
    writeLayout("tile.csb", R"({"type": "layout", "class": "Tile", "width": 100, "height": 100, "children": [
        {"type": "layout", "name": "face", "width": "100%", "height": "100%", "onClick": "onPick"}]})");
    writeScreen(R"({"type": "file", "file": "tile.csb", "name": "tile", "right": 0, "width": 200},
        {"type": "layout", "name": "close", "tag": 7, "width": 90, "height": 90, "onClick": "onClose"},
        {"type": "button", "onClick": "onNothing"})");

    int closedBy = 0;
    Node* root =
        driver.show(loadLayout("screen.csb", {{"onClose", [&](Widget* sender) { closedBy = sender->getTag(); }}}));
    driver.tap("close");
    driver.tap("face");
    auto* tile = root->need<Tile>("tile");
    EXPECT_EQ(closedBy, 7);
    EXPECT_EQ(tile->picks, 1);
    // One child shows that the tile's content was not added twice, by its constructor and again by
    // the screen's file entry.
    EXPECT_EQ(tile->getChildren().size(), 1u);
    // The screen's width of 200 replaces the file's 100, and right 0 puts the tile at 1024 - 200 =
    // 824. The face fills the new width.
    EXPECT_EQ(tile->need("face")->getWorldBox(), Rect(824, 0, 200, 100));
    EXPECT_EQ(missing::list(), std::vector<std::string>{"callback: screen.csb: onNothing"});
}

TEST_F(Layouts, TimelinesMoveFromTheRestingPlaceHoweverTheyAreCutShort) {
    writeScreen(R"({"name": "card", "x": "50%"})",
                R"({"name": "show", "frames": 30, "tracks": {"card": {"x": [[0, "-100%"], [30, 0]]}}})");
    Node* root = driver.show(loadLayout("screen.csb"));
    playTimeline(*root, "show");
    // The resting place is 512, half of the width, and the track starts a full width to the left:
    // 512 - 1024 = -512.
    EXPECT_EQ(root->need("card")->getX(), -512);
    driver.step(10);

    int ends = 0;
    // Played again while the card is on its way. The track must count from the resting 512 and not
    // from where the card was, or it would end in the wrong place.
    playTimeline(*root, "show", [&] { ++ends; });
    driver.step(25);
    EXPECT_EQ(ends, 0);
    // A timeline that does not exist still calls its end, so code that waits for it goes on. With
    // the end of "show" that makes two.
    playTimeline(*root, "absent", [&] { ++ends; });
    driver.step(10);
    EXPECT_EQ(ends, 2);
    EXPECT_NEAR(root->need("card")->getX(), 512, 0.01);
}

TEST_F(Layouts, ADamagedFileIsRefusedWithOneRecord) {
    for (const char* child :
         {"{", "7", R"({"type": "wheel"})", R"({"x": "half"})", R"({"z": 1e300})", R"({"color": "red"})",
          R"({"type": "layout", "gradient": ["#000000"]})", R"({"type": "text", "align": "up"})",
          R"({"type": "image", "picture": "../../../../x.png"})", R"({"type": "file", "file": "csb/../../x.csb"})",
          R"({"type": "text", "font": "fonts/../../../x.ttf"})"}) {
        SCOPED_TRACE(child);
        missing::clear();
        writeScreen(child);
        EXPECT_FALSE(loadLayout("screen.csb"));
        // The overload that fills a given node must refuse as well, and the second failure for the
        // same file adds no record.
        EXPECT_FALSE(loadLayout(*make<Node>(), "screen.csb"));
        EXPECT_EQ(missing::list().size(), 1u);
    }
    missing::clear();
    // The screen includes itself, so loading has to stop by itself and record this once.
    writeScreen(R"({"type": "file", "file": "screen.csb"})");
    loadLayout("screen.csb");
    EXPECT_EQ(missing::list().size(), 1u);
}

TEST_F(Layouts, AFileWrittenAnewTakesThePlaceOfWhatWasReadOfIt) {
    // An activity's files are written anew whenever it is installed, and its layouts are read again each time.
    std::weak_ptr<const LayoutFile> earlier;
    // The widths have three, four and two digits, so the new text is once longer and once shorter
    // than the one before.
    for (const int width : {100, 2000, 30}) {
        SCOPED_TRACE(width);
        writeLayout("tile.csb", fmt::format(R"({{"type": "layout", "width": {}, "height": 100}})", width));
        const std::shared_ptr<const LayoutFile> read = LayoutFile::load("tile.csb");
        ASSERT_TRUE(read);
        EXPECT_EQ(read->root.members["width"].asInt(), width);
        EXPECT_EQ(LayoutFile::load("tile.csb"), read);
        EXPECT_TRUE(earlier.expired());
        earlier = read;
    }
}

}  // namespace
}  // namespace engine
