// Activities whose files name other files, some of them outside the activity's folder.
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/Engine.h"
#include "tools/play/Course.h"
#include "tools/play/Player.h"

using namespace engine;

namespace {

// Each test gets its own session, course and temporary folder. The constructor skips the first run
// before it reads the course, and the cases of one test share the folder.
class ContentPaths : public testing::Test {
protected:
    ContentPaths() {
        app.skipFirstRun();
        course = play::readCourse(app);
    }

    // The name has to be one of the course's, for the search result is dereferenced as it comes.
    // The reference points into course and holds while that vector is left alone.
    const play::CourseEntry& entry(const std::string& name) const {
        return *std::ranges::find(course, name, &play::CourseEntry::name);
    }

    /// Starts the activity from a copy of its files in which one text of one file is replaced. Gives whether it came
    /// up, and what the log said.
    std::pair<bool, std::string> startChanged(const std::string& name, const std::string& file, const std::string& from,
                                              const std::string& to) {
        const play::CourseEntry& original = entry(name);
        play::installFiles(original);
        // The folder still holds the files of the case before, so the copy has to overwrite: this
        // puts back the text changed last time, and without the option copying onto an existing
        // file throws.
        std::filesystem::copy(
            original.activity.getGamePath(), folder.path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        std::string text = files::read(original.activity.getGamePath() + file).value_or("");
        // Only the first match is replaced, so a text that ends at a slash, such as
        // "path":"audios/, changes one path and leaves its file name standing.
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        EXPECT_TRUE(files::write(folder.path() + file, text));

        testing::internal::CaptureStderr();
        Node* started = play::startActivity(app, play::entryInFolder(folder.path(), original.type()));
        return {started != nullptr, testing::internal::GetCapturedStderr()};
    }

    play::Session app;
    std::vector<play::CourseEntry> course;
    TemporaryFolder folder;
};

TEST_F(ContentPaths, AFileNamedOutsideTheActivitysFolderRefusesItsSetUpWithTheReason) {
    struct Case {
        std::string activity, file, from, to;
        bool inside;
    };
    const std::string picture = R"("path":"images/apple.png")";
    const std::string planeIntro = R"("audio_intro":"ask")";
    // A path is judged by where it ends: images/../../secret.png goes one folder down and two up,
    // so it ends one above the activity's.
    const Case cases[]{
        {"how-many-fruits-3", "icons.json", picture, R"("path":"../../../../../../../../../tmp/secret.png")", false},
        {"how-many-fruits-3", "icons.json", picture, R"("path":"images/../../secret.png")", false},
        {"how-many-fruits-3", "icons.json", R"("path":"audios/apple.mp3")", R"("path":"audios/../../../apple.mp3")",
         false},
        {"how-many-fruits-3", "question.json", R"("path":"audios/)", R"("path":"../audios/)", false},
        {"plane-count-3", "config.json", planeIntro, R"("audio_intro":"../../../../x.mp3")", false},
        {"plane-count-3", "icons.json", R"("path":"images/)", R"("path":"../../images/)", false},
        // A ".." that stays inside, and an absolute path, which lies in the folder too.
        {"how-many-fruits-3", "icons.json", picture, R"("path":"images/../images/apple.png")", true},
        {"how-many-fruits-3", "icons.json", picture, R"("path":"/images/apple.png")", true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.activity + ": " + each.to);
        const auto [started, log] = startChanged(each.activity, each.file, each.from, each.to);
        EXPECT_EQ(started, each.inside);
        // The reason has to be logged exactly when the start is refused, so an activity that fails
        // for some other cause does not pass as refused.
        EXPECT_EQ(log.find("lies outside its folder") != std::string::npos, !each.inside) << log;
    }
}

}  // namespace
