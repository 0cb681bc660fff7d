// Activities of the course with options changed as an author may write them, laid out as the app unpacks them.
#pragma once

#include <rapidjson/document.h>
#include <rapidjson/pointer.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "CountingFixture.h"
#include "DrawnBar.h"

/// An activity of the course with some of its options changed, and perhaps the questions or the pictures of another.
struct Authored {
    std::string type;
    std::string base;
    /// Options by their dotted path under "data"; null removes one.
    std::string options;
    std::string questionsOf = {};
    std::string itemsOf = {};
    /// The value of the first keyword, where the questions of another type number theirs from 0.
    int firstKeyword = 0;
    /// Comparison values of pictures changed, by the picture's id: {"fish-fin": {"number": 40}}.
    std::string pictures = {};
    /// The lines that the question bar takes: every question is made so long.
    int questionLines = 1;
};

/// The course's activity as it stands, each of its questions made so many lines long.
inline Authored asItStands(std::string type, std::string base, int questionLines = 3) {
    return {.type = std::move(type), .base = std::move(base), .options = "{}", .questionLines = questionLines};
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// A quiz's every question made so long that the bar takes so many lines.
inline void lengthenQuestions(const std::string& file, int lines) {
    if (lines <= 1) return;
    rapidjson::Document questions;
    questions.Parse(readFile(file).c_str());
    if (!questions.IsObject() || !questions.HasMember("question")) return;
    // A line of the bar holds some seventy letters in any window, and a slot is taken as a word of eight. The last line
    // holds two words.
    constexpr float lineLetters = 70;
    for (auto& language : questions["question"].GetArray()) {
        for (auto& question : language["value"].GetArray()) {
            auto& parts = question["template"];
            if (!parts.IsArray() || parts.Empty()) continue;
            std::size_t letters = 0;
            int order = 0;
            for (const auto& part : parts.GetArray()) {
                letters += part.HasMember("text") && part["text"].IsString() ? part["text"].GetStringLength() + 1 : 8;
                order = std::max(order, part["order"].GetInt() + 1);
            }
            const float wanted = (static_cast<float>(lines) - 1) * lineLetters + 10 - static_cast<float>(letters);
            std::string text;
            for (float added = 0; added < std::max(wanted, 10.0f); added += 5) text += " look";
            auto& allocator = questions.GetAllocator();
            rapidjson::Value voices(rapidjson::kArrayType);
            for (const auto& part : parts.GetArray()) {
                if (part.HasMember("audios") && part["audios"].IsArray() && !part["audios"].Empty()) {
                    voices.CopyFrom(part["audios"], allocator);
                    break;
                }
            }
            rapidjson::Value added(rapidjson::kObjectType);
            added.AddMember("text", rapidjson::Value(text.c_str(), allocator), allocator);
            added.AddMember("audios", voices, allocator);
            added.AddMember("order", order, allocator);
            added.AddMember("type", "template", allocator);
            added.AddMember("highlight", false, allocator);
            parts.PushBack(added, allocator);
        }
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    questions.Accept(writer);
    std::ofstream(file) << text.GetString();
}

class AuthoredActivities : public Counting {
protected:
    using Counting::Counting;

    /// Lays the activity out in the folder, as the app would unpack it. A quiz's options lie under "data", a game's at
    /// the top of its configuration.
    void layOut(const Authored& authored, const std::string& folder) {
        const play::CourseEntry* base = courseEntry(authored.base);
        ASSERT_NE(base, nullptr) << authored.base;
        const auto copyFrom = [&](const std::string& name, std::initializer_list<const char*> parts) {
            const play::CourseEntry* entry = courseEntry(name);
            ASSERT_NE(entry, nullptr) << name;
            play::installFiles(*entry);
            const std::filesystem::path from = entry->activity.getGamePath();
            for (const char* part : parts) {
                if (!std::filesystem::exists(from / part)) continue;
                std::filesystem::copy(
                    from / part, std::filesystem::path(folder) / part,
                    std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
            }
        };
        play::installFiles(*base);
        std::filesystem::copy(
            base->activity.getGamePath(), folder,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        if (!authored.questionsOf.empty()) copyFrom(authored.questionsOf, {"question.json", "audios"});
        if (!authored.itemsOf.empty()) copyFrom(authored.itemsOf, {"icons.json", "images", "audios"});
        if (authored.firstKeyword != 0) renumberKeywords(folder + "question.json", authored.firstKeyword);
        if (!authored.pictures.empty()) changePictures(folder + "icons.json", authored.pictures);
        lengthenQuestions(folder + "question.json", authored.questionLines);

        rapidjson::Document config;
        config.Parse(readFile(folder + "config.json").c_str());
        rapidjson::Document changes;
        changes.Parse(authored.options.c_str());
        ASSERT_TRUE(changes.IsObject()) << authored.options;
        for (auto& [path, value] : changes.GetObject()) {
            std::string pointer = (base->isGame() ? "/" : "/data/") + std::string(path.GetString());
            std::ranges::replace(pointer, '.', '/');
            if (value.IsNull()) {
                rapidjson::Pointer(pointer.c_str()).Erase(config);
            } else {
                rapidjson::Pointer(pointer.c_str()).Set(config, rapidjson::Value(value, config.GetAllocator()));
            }
        }
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        config.Accept(writer);
        std::ofstream(folder + "config.json") << text.GetString();
    }

    static void renumberKeywords(const std::string& file, int first) {
        rapidjson::Document questions;
        questions.Parse(readFile(file).c_str());
        for (auto& language : questions["question"].GetArray()) {
            for (auto& question : language["value"].GetArray()) {
                for (auto& part : question["keyword"].GetArray()) {
                    for (auto& keyword : part["keyword"].GetArray())
                        keyword["value"].SetInt(keyword["value"].GetInt() + first);
                }
            }
        }
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        questions.Accept(writer);
        std::ofstream(file) << text.GetString();
    }

    static void changePictures(const std::string& file, const std::string& changes) {
        rapidjson::Document icons;
        icons.Parse(readFile(file).c_str());
        rapidjson::Document wanted;
        wanted.Parse(changes.c_str());
        ASSERT_TRUE(wanted.IsObject()) << changes;
        int changed = 0;
        for (auto& language : icons.GetArray()) {
            for (auto& icon : language["icons"].GetArray()) {
                const auto change = wanted.FindMember(icon["icon_id"]);
                if (change == wanted.MemberEnd()) continue;
                for (auto& [key, value] : change->value.GetObject()) {
                    for (auto& comparison : icon["comparision"].GetArray()) {
                        if (comparison["key"] != key) continue;
                        comparison["value"].CopyFrom(value, icons.GetAllocator());
                        ++changed;
                    }
                }
            }
        }
        ASSERT_GT(changed, 0) << "no picture has " << changes;
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        icons.Accept(writer);
        std::ofstream(file) << text.GetString();
    }

    /// Starts the activity and waits for the child's first move; false when set-up refuses it.
    bool begin(const Authored& authored, const TemporaryFolder& folder) {
        layOut(authored, folder.path());
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, play::entryInFolder(folder.path(), authored.type)));
        if (quiz) awaitTurn();
        return quiz;
    }

    /// Starts the activity with a few seeds and, once its pieces have come in, checks that none reaches under the
    /// question bar, by the foot that the bar is drawn to, or stands over the answers.
    void expectClearOfTheBarAndTheAnswers(const Authored& authored) {
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            seedRandom(seed);
            const TemporaryFolder folder;
            ASSERT_TRUE(begin(authored, folder));
            app.wait(1.5f);
            float answersTop = 0;
            for (const Math_Answer* answer : shown<Math_Answer>())
                answersTop = std::max(answersTop, answer->getWorldBox().maxY());
            const Objects pieces = shown<Math_Object>();
            ASSERT_FALSE(pieces.empty());
            for (const Math_Object* piece : pieces) {
                const Rect box = piece->getWorldBox();
                EXPECT_LE(box.maxY(), quiztest::roomTop(*quiz) + 1)
                    << piece->getValueText() << " reaches under the bar";
                EXPECT_GE(box.minY(), answersTop - 1) << piece->getValueText() << " stands over the answers";
            }
        }
    }

    play::Outcome play(const Authored& authored, play::Player player) {
        const TemporaryFolder folder;
        layOut(authored, folder.path());
        return play::playActivity(app, play::entryInFolder(folder.path(), authored.type), player).outcome;
    }
};
