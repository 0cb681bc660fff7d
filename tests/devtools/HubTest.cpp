/*
 * Walks through the hub of the developer screens by tapping its named buttons, and checks the test
 * recorder and the source lister that go with it. openHub pushes the screen, and the small finders
 * look its parts up anew at each call, so they follow what is on the stage. The recorder is a
 * single shared instance, so tests that depend on its recording switch set it themselves first.
 */
#include "devtools/KQTesting.h"

#include <gmock/gmock.h>

#include "analytics/KQAutoTestManager.h"
#include "data/RunActivity.h"
#include "devtools/SrcPaths.h"
#include "engine/Files.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "settings/popups/KQDebug.h"
#include "tests/devtools/DevtoolsFixture.h"

using namespace engine;
using testing::ElementsAre;
using testing::StartsWith;

namespace {

class Hub : public DevtoolsFixture {
protected:
    KQTesting* openHub() {
        push(KQTesting::createScene());
        return stage::running()->getChildByName<KQTesting>("testing_view");
    }
    static KQAutoTestManager& recorder() { return *KQAutoTestManager::getInstance(); }
    Text* logText() { return app.find("ScrollView")->find<Text>("text"); }
    float logHeight() { return dynamic_cast<ScrollView&>(*app.find("ScrollView")).getInnerSize().height; }
    // Picks the viewer's title by its shape, such as "3/12: GAFs/" and a name for the third of
    // twelve. An empty string means that no such title is on the stage.
    std::string viewerTitle() {
        const auto texts = app.findAll<Text>();
        const auto found = std::ranges::find_if(
            texts, [](Text* text) { return text->getText().find(": GAFs/") != std::string::npos; });
        return found == texts.end() ? "" : (*found)->getText();
    }
};

TEST_F(Hub, TheDebugPanelsTestOpensItOverThePanelItOpensTheTestScreensAndBackReturns) {
    app.show(KQDebug::createView());
    app.wait(1.5f);
    Scene* below = stage::running();
    tap({"button_test"});
    ASSERT_NE(stage::running(), below);
    EXPECT_TRUE(stage::running()->getChildByName<KQTesting>("testing_view"));
    Scene* hub = stage::running();
    for (const auto& [button, view] :
         {std::pair("button_game", "testing_code_view"), std::pair("button_activity", "testing_activity_view")}) {
        tap({button});
        EXPECT_TRUE(stage::running()->getChildByName(view)) << button;
        stage::pop();
        app.wait(0.5f);
        EXPECT_EQ(stage::running(), hub);
    }
    tap({"button_back"});
    EXPECT_EQ(stage::running(), below);
    // Still one panel: opening the hub didn't close it, and coming back didn't add a second.
    EXPECT_EQ(app.findAll<KQDebug>().size(), 1u);
}

TEST_F(Hub, TheLogPanelShowsEmptiesAndHidesTheLog) {
    Node* panel = openHub()->find("panel_log");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isVisible());
    tap({"button_show_log"});
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(logText()->getText(), "DEBUG MODE NOT START");
    EXPECT_EQ(logHeight(), 600);
    // The text hangs from the top: its position follows the inner height, which is 600 while the
    // text is short.
    EXPECT_EQ(logText()->getPosition(), Vec2(0, 600));

    kq::db::RunActivity activity;
    activity.setActivity({.name = "count"});
    // Sixty lines are meant to make the text taller than 600, so that the scroll area has to grow
    // with it.
    for (int line = 0; line < 60; ++line) recorder().saveActivity(activity, "kind");
    tap({"button_hide_log", "button_show_log"});
    const float height = logText()->getContentSize().height;
    EXPECT_GT(height, 600);
    EXPECT_EQ(logHeight(), height);
    EXPECT_EQ(logText()->getPosition(), Vec2(0, height));

    tap({"button_clear_log"});
    EXPECT_EQ(logText()->getText(), "");
    // Clearing empties the text, but the scroll area keeps the height it had.
    EXPECT_EQ(logHeight(), height);
    EXPECT_TRUE(panel->isVisible());
    tap({"button_hide_log"});
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(Hub, ARunStartsTheLogFromThePackagedNoteUnlessRecordingIsOff) {
    // With recording off, start changes neither the log nor the mode.
    recorder().setSaveLog(false);
    recorder().start(AutotestMode::TEST_CURRICULUM);
    EXPECT_EQ(recorder().getLog(), "DEBUG MODE NOT START");
    EXPECT_EQ(recorder().getTestMode(), AutotestMode::PLAY_ACTIVITY);

    recorder().setSaveLog(true);
    recorder().start(AutotestMode::PLAY_LESSON);
    EXPECT_EQ(recorder().getTestMode(), AutotestMode::PLAY_LESSON);
    const std::string note = *files::read("autotest.txt");
    ASSERT_FALSE(note.empty());
    const std::string header = "\n" + std::string(27, '-') + "\nStart save log: mode PLAY LESSON at ";
    const std::string log = recorder().getLog();
    // This must hold before the cut below, as substr throws when its start lies past the end.
    ASSERT_THAT(log, StartsWith(note + header));
    EXPECT_THAT(log.substr(note.size() + header.size()),
                testing::MatchesRegex("[0-9]{2}/[0-9]{1,2}/[0-9]{4}:[0-9]{1,2}h[0-9]{1,2}m[0-9]{1,2}s\n"));
}

TEST_F(Hub, TheSwitchShowsAndTurnsRecording) {
    // Set before the hub opens, since the box takes its first state from the recorder.
    recorder().setSaveLog(false);
    openHub();
    auto* box = app.find("panel")->getChildByName<CheckBox>("enable");
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isSelected());
    tap({"panel"});
    EXPECT_TRUE(recorder().isSaveLog());
    EXPECT_TRUE(box->isSelected());
    tap({"panel"});
    EXPECT_FALSE(recorder().isSaveLog());
    EXPECT_FALSE(box->isSelected());
    // Left on, as the recorder is shared and does not go away with the hub.
    recorder().setSaveLog(true);
}

TEST_F(Hub, TheViewerStepsThroughEveryPackagedAnimation) {
    int count = 0;
    for (const std::string& path : std::filesystem::recursive_directory_iterator(files::packageFolder() + "GAFs") |
                                       std::views::transform([](const auto& entry) { return entry.path().string(); })) {
        count += path.ends_with(".gaf");
    }
    // At least two are needed for Prev and Next to lead anywhere.
    ASSERT_GT(count, 1);
    const std::string total = fmt::format("/{}: GAFs/", count);

    openHub();
    tap({"button_gaf"});
    EXPECT_THAT(viewerTitle(), StartsWith("1" + total));
    ASSERT_TRUE(app.tapText("Prev"));
    EXPECT_THAT(viewerTitle(), StartsWith("1" + total));
    // From the first, count - 1 steps reach the last. One more Next stays there, as Prev did at
    // the first: the viewer doesn't wrap round.
    for (int step = 1; step < count; ++step) ASSERT_TRUE(app.tapText("Next"));
    EXPECT_THAT(viewerTitle(), StartsWith(std::to_string(count) + total));
    ASSERT_TRUE(app.tapText("Next"));
    EXPECT_THAT(viewerTitle(), StartsWith(std::to_string(count) + total));
    ASSERT_TRUE(app.tapText("Prev"));
    EXPECT_THAT(viewerTitle(), StartsWith(std::to_string(count - 1) + total));

    ASSERT_TRUE(app.tapText("Close"));
    EXPECT_EQ(viewerTitle(), "");
    tap({"button_gaf"});
    EXPECT_THAT(viewerTitle(), StartsWith("1" + total));
}

TEST_F(Hub, TheListerSortsTheTreeByExtensionInTheOrderOfItsWalk) {
    const std::string base = files::writableFolder() + "package/";
    // Y.GAF shows that the extension's case doesn't matter. The .png, .c and .json files belong to
    // no list, and the folder whose name ends in a dot is left out together with its contents.
    for (const char* file : {"GAFs/a/x.gaf", "GAFs/b/Y.GAF", "GAFs/b/c.png", "GAFs/h.h", "GAFs/h2.hpp", "GAFs/s.cpp",
                             "GAFs/c.c", "GAFs/d.json", "GAFs/skip./z.gaf", "GAFs/a/deep/s2.cpp"}) {
        ASSERT_TRUE(files::createFolders(base + std::filesystem::path(file).parent_path().string()));
        ASSERT_TRUE(files::write(base + file, ""));
    }
    tools::SrcPaths lister(base);
    // The second run must give the same lists, so run starts afresh instead of adding to them.
    for (int run = 0; run < 2; ++run) {
        lister.run();
        // Folders are listed as they are found but entered last found first. From GAFs the walk
        // finds a and b, enters b and reads Y.GAF, then enters a, reads x.gaf and finds deep.
        EXPECT_THAT(lister.getGafs(), ElementsAre("GAFs/b/Y.GAF", "GAFs/a/x.gaf"));
        EXPECT_THAT(lister.getHeaders(), ElementsAre("../h.h", "../h2.hpp"));
        EXPECT_THAT(lister.getSources(), ElementsAre("../s.cpp", "../a/deep/s2.cpp"));
        EXPECT_THAT(lister.getFolders(), ElementsAre("/a", "/b", "/a/deep"));
    }
    lister.writeData();
    EXPECT_EQ(files::read(files::writableFolder() + "output.txt"),
              "<ItemGroup> \n<ClCompile Include=\"..\\s.cpp\" /> \n<ClCompile Include=\"..\\a\\deep\\s2.cpp\" /> \n"
              "</ItemGroup> \n<ItemGroup> \n<ClInclude Include=\"..\\h.h\" /> \n<ClInclude Include=\"..\\h2.hpp\" /> \n"
              "</ItemGroup> \n--- paths ---- \n..\\a;..\\b;..\\a\\deep;");

    // A missing folder gives empty lists, and the report replaces the last one with its bare
    // frame.
    tools::SrcPaths empty(base + "nothing/");
    empty.run();
    empty.writeData();
    EXPECT_EQ(files::read(files::writableFolder() + "output.txt"),
              "<ItemGroup> \n</ItemGroup> \n<ItemGroup> \n</ItemGroup> \n--- paths ---- \n");
}

}  // namespace
