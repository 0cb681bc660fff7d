/*
 * Checks how source text turns into plain JSON and how mistakes in it are reported. The first test
 * unrolls ranges and expressions alone, the second resolves templates through a Library, and the
 * last sends whole sources through the Workshop's install. Results are mostly compared as dumped
 * text, so the order of keys and the spelling of numbers count too.
 */
#include "tests/pack/Workshop.h"
#include "tools/pack/Expand.h"
#include "tools/pack/Library.h"

namespace pack {
namespace {

Json parse(std::string_view text) {
    return Json::parse(text, "source.json");
}

// Ranges include their end, and a third number is the step. A text that is one expression alone
// gives a number, so "{n}" becomes 0 and not "0". Listed items keep their spelling, as 02 does in
// "a02". Division keeps fractions: i = 2 gives 1 + 6/4 = 2.5. An index past the list wraps: the
// second item has index 1, and 1 + 1 = 2 comes round to 'x'.
TEST(Sources, RangesAndExpressionsUnroll) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"{n=0..20..10}": "{n}"})", R"({"0":0,"10":10,"20":20})"},
        {R"({"{c=a..b}{n=1,02}": "{upper(c)}!"})", R"({"a1":"A!","a02":"A!","b1":"B!","b02":"B!"})"},
        {R"({"{n=12,40,121}": "{ordinal(n)}"})",
         R"({"12":"twelfth","40":"fortieth","121":"one hundred twenty-first"})"},
        {R"([{"for": "i=1..4", "if": "{i % 2 == 0}", "x": "{1 + i*3/4}"}])", R"([{"x":2.5},{"x":4}])"},
        {R"({"{name}": {"for": [{"name": "a"}, {"name": "b"}], "c": "{['x','y'][index+1]}"}})",
         R"({"a":{"c":"y"},"b":{"c":"x"}})"},
        {R"([2, 2.0, "{{a}", /* note */ ])", R"([2,2.0,"{a}"])"},
        // A short list serves a longer range by going round.
        {R"({"{n=1..3}": "{['x','y'][n]}"})", R"({"1":"y","2":"x","3":"y"})"},
    };
    for (const auto& [source, expected] : cases) EXPECT_EQ(substitute(parse(source), {}).dump(), expected) << source;
}

TEST(Sources, TemplatesTakeParametersAndTheNearestWins) {
    Library library;
    library.define("layouts", "card",
                   Json::parse(R"({"params": {"n": 1}, "size": 10, "tag": "{n*w}", "z": 1, "children": [1]})",
                               "assets/kit/a.json"));
    // Both definitions stay, told apart by the folder of their file. The "card" used inside this
    // one means the kit's, not itself.
    library.define("layouts", "card", Json::parse(R"({"use": "card", "name": "pond"})", "assets/pond/a.json"));
    const auto resolve = [&](const char* text, const char* file) {
        return library.resolve("layouts", Json::parse(text, file));
    };

    // Takes the pond's card, which builds on the kit's. The tag is worked out with the caller's
    // values: n is 3 and w comes from the size 20, so 3 * 20 = 60.
    const Json near =
        resolve(R"({"use": "card", "n": 3, "size": 20, "z": null, "children": [2]})", "assets/pond/b.json");
    EXPECT_EQ(near["name"], Json("pond"));
    EXPECT_EQ(near["tag"], Json(60));
    // A null takes an inherited key away, and a parameter is used up by the template.
    EXPECT_FALSE(near.has("z") || near.has("n"));
    EXPECT_EQ(flatten(near["children"]), (Json::Array{1, 2}));
    // From another folder only the kit's card is in reach: no name "pond", and the tag is 1 * 10.
    EXPECT_EQ(resolve(R"("card")", "assets/farm/b.json").dump(), R"({"size":10,"tag":10,"z":1,"children":[1]})");
}

TEST_F(Workshop, AFaultStopsTheRunWithFileLineAndReason) {
    // Each fault lies on the second line.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"pictures", R"("a.png": "red-appel")", "red-apple"},
        {"pictures", R"("a.png": {"art": "frog", "szie": 3})", "\"szie\" means nothing"},
        {"pictures", R"("a.png": {"use": "plate", "color": "teal"})", "no colour"},
        {"pictures", R"("a.png": "<g>")", "faulty SVG"},
        {"pictures", R"("me.png": "me.png")", "contains itself"},
        {"pictures", R"("a.png": {"text": "{n}"})", "no variable \"n\""},
        {"pictures", R"("{n=1,1}.png": "{['frog','cat'][index]}")", "already made, differently"},
        {"data", R"("../a.json": 1)", "no plain relative path"},
        {"voices", R"("{n=1..3}.mp3": "{['Hooray!', 'Great job!', 'Super!'][n]}")", "write [n-1]"},
        {"layouts", R"("a.csb": {"type": "image", "picture": "gone.png"})", "nothing makes \"gone.png\""},
        {"layouts", R"("a.csb": {"use": "title", "textKey": "lb.gone"})", "no text \"lb.gone\""},
        {"texts", R"("lb.a": {"en": "A"})", "no text in \"vi\""},
        {"texts", R"("lb.a": ["A" "B"])", "Missing a comma"},
        {"animations", R"("a.gaf": {"use": "zumbo", "sequences": {"a": {"part": "tail"}}})", "no part \"tail\""},
        {"sounds", R"("a.mp3": {"notes": "C4 H2"})", "\"H2\" is no pitch"},
        {"sounds", R"("a.mp3": {"notes": ". ."})", "silent"},
    };
    for (const auto& [section, line, reason] : cases) {
        using namespace testing;
        const std::string source = fmt::format("{{\"{}\": {{\n{}}}}}", section, line);
        // install both builds the bundle and makes its files, so a fault counts at whichever of
        // the two steps it shows.
        EXPECT_THAT([&] { install(source); },
                    ThrowsMessage<SourceError>(AllOf(StartsWith("source.json:2: "), HasSubstr(reason))))
            << line;
    }
}

}  // namespace
}  // namespace pack
