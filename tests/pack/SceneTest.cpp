/*
 * Packs small JSON sources with the Workshop fixture and reads the result back, mostly through the
 * engine itself, so that the packer and its reader are held to one format. In the engine tests,
 * install fills `package`, a Driver is pointed at that folder, and the search path is set before
 * anything is fetched by name. Variant, content scale and search path are set by free functions,
 * so their order against the fetches matters. The test of motions needs no Driver: it reads the
 * packed keys as JSON.
 */
#include <functional>

#include "engine/Files.h"
#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/media/AnimationObject.h"
#include "engine/widgets/LayoutLoader.h"
#include "tests/pack/Workshop.h"

using namespace engine;

namespace pack {
namespace {

/// A packed file with words has a Vietnamese twin of its own, which the engine takes in its place while the screens are
/// in Vietnamese, and no longer once they are not; `inVietnamese` checks more meanwhile.
void expectVietnameseTwin(const std::filesystem::path& package, const std::string& folder, const std::string& file,
                          const std::string& twin, const std::function<void()>& inVietnamese) {
    const std::filesystem::path packed = package / folder;
    // An ASSERT returns from this helper alone, so the calling test still runs what follows the
    // call.
    ASSERT_TRUE(std::filesystem::exists(packed / twin));
    EXPECT_NE(readFile(packed / file), readFile(packed / twin));

    Driver driver({.packageFolder = package / ""});
    files::setSearchPaths({"hd"});
    // Held across both switches of the variant, as the last check compares with this same
    // reference.
    const TextureRef english = textures::get(file);
    textures::setVariant("vi");
    EXPECT_NE(textures::get(file), english);
    // Has to run between the two calls of setVariant, or it would meet the English files.
    inVietnamese();
    textures::setVariant("");
    EXPECT_EQ(textures::get(file), english) << "without a variant the file shows itself";
}

TEST_F(Workshop, TheEngineReadsWhatIsPackedAlikeAtBothQualities) {
    install(R"({
        "fonts": {"fonts/bold.ttf": "bold"},
        "sheets": {"s.plist": {"a&b.png": {"art": "frog", "size": [30, 50]}}},
        "bitmapFonts": {"f/f.fnt": {"size": 100, "color": "sun", "edge": "ink"}},
        "animations": {"g/z.gaf": {"use": "zumbo", "size": 300, "sequences": {"hi": {"use": "zumbo-wave", "seconds": 2}}}},
        "layouts": {"a.csb": {"use": "popup", "card": [600, 400], "content": [
            {"use": "button", "name": "ok", "text": "OK", "at": ["50%", 80], "onClick": "onOk"}]}}})");
    std::vector<Size> labelSizes;
    // One round at content scale 1 and one at 2. Sizes must not follow the scale: the sprite
    // measures 30 by 50 in both.
    for (const auto& [quality, scale] : {std::pair{"hd", 1.f}, {"hdr", 2.f}}) {
        Driver driver({.packageFolder = package / ""});
        files::setSearchPaths({quality});
        textures::setContentScale(scale);

        ASSERT_TRUE(textures::addSheet("s.plist"));
        EXPECT_EQ(make<Sprite>("a&b.png")->getContentSize(), (Size{30, 50}));
        labelSizes.push_back(make<Label>("12", "f/f.fnt")->getContentSize());

        const auto* zumbo = AnimationObject::create("g/z.gaf");
        ASSERT_TRUE(zumbo);
        // The 2 seconds asked for end at frame 60, which makes 30 frames a second.
        EXPECT_EQ(zumbo->getSequences().at("hi").end, 60);

        int clicks = 0;
        driver.show(loadLayout("a.csb", {{"onOk", [&] { ++clicks; }}}));
        // These numbers fit a stage of 1024 by 768 with the card in its middle: its left edge is
        // at (1024 - 600) / 2 = 212 and its bottom edge at (768 - 400) / 2 = 184. The button sits
        // at 50% of 600, so x is 212 + 300 = 512, and 80 above the bottom edge.
        driver.tap(Vec2{512, 184 + 80});
        EXPECT_EQ(clicks, 1);
    }
    // Rules out that the sizes agree merely because both labels are empty.
    EXPECT_GT(labelSizes[0].width, 80);
    EXPECT_EQ(labelSizes[0], labelSizes[1]);
}

TEST_F(Workshop, APictureWithWordsShowsThemInTheLanguageOfTheScreens) {
    install(R"({"pictures": {"games/title.png": {"vi": {"Hungry Shark": "Cá mập đói"}, "size": [300, 100], "layers": [
        {"use": "ribbon", "color": "sea", "size": [300, 100], "at": [150, 50], "text": "Hungry Shark", "fontSize": 30}]}}})");
    expectVietnameseTwin(package, "hd/", "games/title.png", "games/vi/title.png",
                         [] { EXPECT_EQ(textures::get("games/title.png"), textures::get("games/vi/title.png")); });
}

TEST_F(Workshop, AnAnimationWithWordsCutsItsPicturesFromTheAtlasOfTheLanguageOfTheScreens) {
    install(
        R"({"animations": {"g/cheer.gaf": {"vi": {"Good job!": "Giỏi lắm!"}, "size": [400, 120], "seconds": 1, "parts": {
        "ribbon": {"use": "ribbon", "size": [400, 120], "at": [200, 60], "text": "Good job!", "fontSize": 40,
                   "motions": {"use": "pulse"}}}}}})");
    // The atlas lies straight in the package and not below a quality, hence the empty folder.
    expectVietnameseTwin(package, "", "g/cheer.gaf.png", "g/vi/cheer.gaf.png",
                         [] { EXPECT_TRUE(AnimationObject::create("g/cheer.gaf")); });

    // Two pictures in English, and one that would stand for both parts in Vietnamese.
    EXPECT_THROW(bundleOf(R"({"animations": {"g/two.gaf": {"vi": {"Go": "Đi"}, "size": [200, 100], "parts": {
        "a": {"text": "Go", "size": [100, 100], "at": [50, 50]},
        "b": {"text": "Đi", "size": [100, 100], "at": [150, 50]}}}}})"),
                 SourceError);
}

// Lengths double, as 200 / 100 = 2, and y turns round, so a rise of 5 becomes -10. Nested motions
// combine: shifts add up, (1 + 2) * 2 = 6, and scales multiply, 2 * 3 = 6. With two passes over
// frames 0 to 10, frame 5 ends the first at 10 and frame 6 is a fifth into the second, at 2;
// "hold" keeps the value from sliding between them. A spin reaches 360 at frame 11, so that frame
// 10 does not repeat frame 0.
TEST_F(Workshop, MotionsBecomeKeysOnTheUprightStage) {
    // The figure is drawn at twice its canvas, and its sequence has frames 0 to 10.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {R"({"y": [0, 5], "ease": "linear"})", "y", "[[0,0.0],[10,-10.0],[11,-10.0]]"},
        {R"({"motions": [{"x": 1}, {"x": 2}]})", "x", "[[0,6.0],[11,6.0]]"},
        {R"({"motions": [{"scale": 2}, {"scaleX": 3}]})", "scaleX", "[[0,6.0],[11,6.0]]"},
        {R"({"x": [0, 5], "ease": "linear", "times": 2})", "x",
         R"([[0,0.0],[5,10.0,"hold"],[6,2.0],[10,10.0],[11,10.0]])"},
        {R"({"use": "spin"})", "rotation", "[[0,0.0],[11,360.0]]"},
        {R"({"visible": [true, false]})", "visible", R"([[0,true],[4,true,"hold"],[5,false],[11,false]])"},
    };
    // Every track listed ends with a key at 11, one past the last frame.
    for (const auto& [motion, track, keys] : cases) {
        const Bundle bundle = bundleOf(fmt::format(
            R"({{"animations": {{"a.gaf": {{"size": 200, "canvas": 100, "frames": 11, "parts": {{
                "dot": {{"fill": "sun", "size": 10, "at": [20, 10], "motions": [{}]}}}}}}}}}})",
            motion));
        const Json packed = Json::parse(store.read(bundle.files().at("a.gaf")), "a.gaf");
        const Json& dot = packed["parts"].items()[0]["children"].items()[0];
        // The point [20, 10] doubles to [40, 20], and y is then counted from the other edge: 200 -
        // 20 = 180.
        EXPECT_EQ(dot["pivot"].dump(), "[40.0,180.0]");
        EXPECT_EQ(dot["tracks"][track].dump(), keys) << motion;
    }
}

}  // namespace
}  // namespace pack
