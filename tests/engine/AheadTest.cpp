/*
 * Checks that what was read before a screen opens is used in place of the disk, and that the font
 * and picture caches can take objects opened outside them. One test reads files ahead, spoils them
 * on the disk and sees which content a load gets. The other compares pointers to tell whether a
 * cache took the offered object or kept its own. Both also look at the list of missing files,
 * because reading ahead and adopting must add nothing to it.
 */
#include "engine/Ahead.h"

#include <gmock/gmock.h>

#include "FileFixture.h"
#include "engine/draw/Font.h"
#include "engine/draw/Texture.h"
#include "engine/media/AnimationAsset.h"

namespace engine {
namespace {

constexpr std::string_view twoFrameAnimation = R"({"animation": 1, "size": [20, 10], "fps": 30, "frames": 2,
    "pictures": {"dot": {"file": "dot.png"}}, "parts": [{"picture": "dot"}]})";
constexpr const char* face = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

using FilesAheadTest = FileFixture;

TEST_F(FilesAheadTest, TheScreenReadsAnAnimationFromWhatWasReadAheadOnceAndTheRestFromTheDisk) {
    writePicture("dot.png", 4, 4);
    write("dot.gaf", twoFrameAnimation);
    write("spare.gaf", twoFrameAnimation);
    FilesAhead ahead([&] {
        return ScreenFiles{
            .animations = {folder.path() + "dot.gaf", folder.path() + "spare.gaf", folder.path() + "none.gaf"},
            .pictureScale = 1};
    });
    ahead.finish();
    ahead.handOver();
    // A missing file is for the screen to find missing.
    EXPECT_THAT(missing::list(), testing::IsEmpty());
    // The disk now holds damaged text, so a load that succeeds must have used what was read ahead.
    write("dot.gaf", "damaged");
    write("spare.gaf", "damaged");

    EXPECT_NE(AnimationAsset::create("dot.gaf"), nullptr);
    EXPECT_THAT(missing::list(), testing::IsEmpty());
    ahead.letGo();
    // The asset cache would still answer for dot.gaf, so it is emptied after letGo to force a read
    // from the disk. The two damaged files and the absent one then make three records.
    AnimationAsset::purgeCache();
    EXPECT_EQ(AnimationAsset::create("dot.gaf"), nullptr);
    EXPECT_EQ(AnimationAsset::create("spare.gaf"), nullptr);
    EXPECT_EQ(AnimationAsset::create("none.gaf"), nullptr);
    EXPECT_EQ(missing::list().size(), 3u);
}

TEST_F(FilesAheadTest, TheCachesTakeAFontOrPictureOpenedElsewhereUnlessTheyHoldItOrItsScaleDiffers) {
    const fonts::Opened opened = fonts::open(face);
    ASSERT_NE(opened.font, nullptr);
    fonts::adopt(opened);
    EXPECT_EQ(Font::load(face), opened.font);

    writePicture("sea.png", 4, 4);
    writePicture("sky.png", 4, 4);
    const std::string sea = folder.path() + "sea.png", sky = folder.path() + "sky.png";
    // The picture opened at scale 2 is not taken, so get opens another. The later offer at scale 1
    // comes when sea.png is already held and changes nothing.
    const TextureRef atTwice = textures::openFile(sea, 2);
    textures::adopt(sea, atTwice, 2);
    const TextureRef held = textures::get("sea.png");
    EXPECT_NE(held, atTwice);
    textures::adopt(sea, textures::openFile(sea, 1), 1);
    EXPECT_EQ(textures::get("sea.png"), held);

    const TextureRef adopted = textures::openFile(sky, 1);
    textures::adopt(sky, adopted, 1);
    EXPECT_EQ(textures::get("sky.png"), adopted);
    EXPECT_EQ(textures::openFile(folder.path() + "none.png", 1), nullptr);
    EXPECT_THAT(missing::list(), testing::IsEmpty());
}

}  // namespace
}  // namespace engine
