// The course's question texts read against the rules that judge their answers: what a question asks is what its rule
// takes, in both languages, in every activity that the course plays with that rule.
#include "CountingFixture.h"
#include "tools/play/Course.h"

namespace {

/// One line of a question as the child reads it, with each slot written as <key>.
std::string lineOf(const Json& value) {
    std::vector<Json> parts = value.getArray("template");
    std::ranges::sort(parts, {}, [](const Json& part) { return part.getInt(0, "order"); });
    std::string line;
    for (const Json& part : parts) {
        std::string word = part.getString("", "text");
        if (part.getString("", "type") == "optional") {
            for (const Json& slot : value.getArray("optional")) {
                if (slot.getInt(-1, "order") == part.getInt(0, "order")) word = "<" + slot.getString("", "type") + ">";
            }
        }
        if (part.getString("", "type") == "keyword") {
            word = "[";
            for (const Json& keyword : value.getArray("keyword")) {
                if (keyword.getInt(-1, "order") != part.getInt(0, "order")) continue;
                for (const Json& choice : keyword.getArray("keyword"))
                    word += (word.size() > 1 ? "|" : "") + choice.getString("", "text");
            }
            word += "]";
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return line + value.getString("", "ending");
}

struct Question {
    std::string name;
    Json options;
    /// Every line, in English and in Vietnamese.
    std::vector<std::string> english, vietnamese;
};

/// A rule of a quiz type, and what the wording of each question that it judges must say.
struct Rule {
    const char* type;
    /// Whether an activity's options play this rule.
    std::function<bool(const Json& options)> plays;
    /// What its whole question must hold, in each language; and what it must not.
    const char* english;
    const char* vietnamese;
    const char* notEnglish = nullptr;
};

class QuestionWording : public Counting {
protected:
    /// The course's activities of the type, read from their files once each.
    std::vector<Question> questionsOf(const std::string& type) {
        std::vector<Question> found;
        std::set<std::string> seen;
        for (const play::CourseEntry& entry : course()) {
            if (entry.isGame() || entry.type() != type || !seen.insert(entry.name()).second) continue;
            play::installFiles(entry);
            const std::string folder = entry.activity.getGamePath();
            Question question{entry.name(), Json::fromFile(folder + "config.json")["data"]};
            for (const Json& language : Json::fromFile(folder + "question.json").getArray("question")) {
                auto& lines = language.getString("", "lang") == "vi" ? question.vietnamese : question.english;
                for (const Json& value : language.getArray("value")) lines.push_back(lineOf(value));
            }
            found.push_back(std::move(question));
        }
        return found;
    }
    static std::string whole(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + " ";
        return text;
    }
};

bool hasWord(const Json& options, const math::JSON::Path& path, std::string_view word) {
    return options.getString("", path) == word;
}

/// Whether the sum's digit rules put the greater or the smaller number first.
bool ordersItsNumbers(const Json& options) {
    return std::ranges::any_of(options.getArray({"math", "special_config"}), [](const Json& rule) {
        const std::string mode = rule.getString("", "mode");
        return mode == "greater" || mode == "smaller";
    });
}

TEST_F(QuestionWording, EachQuestionAsksWhatItsRuleTakes) {
    const Rule rules[]{
        // The right group has as many things as owners: a group with more also gives each owner one, so the question
        // says that none is left over.
        {"ChooseCorrectGroupQuiz",
         [](const Json& o) {
             return hasWord(o, {"game", "type"}, "enough");
         },
         "none left over", "không thừa"},
        {"MakeEnoughQuiz",
         [](const Json& o) {
             return o.getString("match", {"game", "game_mode"}) == "match";
         },
         "none left over", "không thừa"},
        // A group with none of the thing; three of the same thing; a count.
        {"ChooseCorrectGroupQuiz",
         [](const Json& o) {
             return hasWord(o, {"game", "type"}, "spec_number");
         },
         " no ", " không "},
        {"ChooseCorrectGroupQuiz",
         [](const Json& o) {
             return hasWord(o, {"game", "type"}, "comparision");
         },
         "same", "giống"},
        // As many of one as of the other, which a yes or a no answers.
        {"CompareGroupSizeQuiz",
         [](const Json& o) {
             return o.getStrings({"game", "relation"}) == std::vector<std::string>{"as_many"};
         },
         "as many", "bằng"},
        {"CompareNumberOfObjectsQuiz",
         [](const Json& o) {
             return hasWord(o, {"game", "game_rule"}, "as_many");
         },
         "as many", "bằng"},
        // A sum to start from one of its numbers draws two that differ, so that one is the greater.
        {"CompleteSentenceWithBlockQuiz", ordersItsNumbers, "Start from the", "Bắt đầu"},
        {"CompleteSentenceQuiz", ordersItsNumbers, "Start from the", "Bắt đầu"},
        // The pattern of jumps is continued: no question asks for the jump, which nothing takes.
        {"Dova_MissingNumber",
         [](const Json& o) {
             return o.getInt(1, {"game", "step"}) > 1;
         },
         "", "", "How big is each jump?"},
        // What is taken away may be one thing: no number stands before a plural or a plural verb that it may not
        // agree with ("Tap 1 bananas", "1 go away").
        {"Dova_NumberInSubtraction",
         [](const Json& o) {
             return o.getBool(false, {"game", "icon", "touch"});
         },
         "", "", "Tap <number> <name_n>"},
        {"Dova_NumberInSubtraction",
         [](const Json& o) {
             return o.getString("", {"math", "number"}).empty();
         },
         "", "", ". <number> go away"},
        // A 24-hour time names its part of the day as the day's table parts it: noon, the afternoon, the evening and
        // the night.
        {"FillTimeShowAtClockQuiz", [](const Json& o) { return o.getBool(false, "level"); },
         "[After noon|In the evening|At night|At noon]", "[Buổi chiều|Buổi tối|Ban đêm|Buổi trưa]"},
    };
    for (const Rule& rule : rules) {
        int played = 0;
        for (const Question& question : questionsOf(rule.type)) {
            if (!rule.plays(question.options)) continue;
            ++played;
            SCOPED_TRACE(question.name);
            EXPECT_THAT(whole(question.english), testing::HasSubstr(rule.english));
            EXPECT_THAT(whole(question.vietnamese), testing::HasSubstr(rule.vietnamese));
            if (rule.notEnglish) {
                EXPECT_THAT(whole(question.english), testing::Not(testing::HasSubstr(rule.notEnglish)));
            }
        }
        EXPECT_GT(played, 0) << "no activity of the course plays the rule of " << rule.type << " that asks for \""
                             << rule.english << "\"";
    }
}

/// The other way round: a question that asks to start from the greater number is played by a rule that draws one.
TEST_F(QuestionWording, ASumStartedFromTheGreaterNumberHasOne) {
    for (const char* type : {"CompleteSentenceWithBlockQuiz", "CompleteSentenceQuiz"}) {
        for (const Question& question : questionsOf(type)) {
            SCOPED_TRACE(question.name);
            if (whole(question.english).find("Start from the") != std::string::npos) {
                EXPECT_TRUE(ordersItsNumbers(question.options)) << whole(question.english);
            }
        }
    }
}

// A question that names a part which its type never fills would be shown and said with a gap in it ("Is  greater
// than, less than or equal to the number of pictures?"): such an activity is refused as it loads, naming the part and
// the type, whichever type it is.
TEST_F(QuestionWording, APartThatTheTypeNeverFillsIsRefusedAsTheActivityLoads) {
    const struct {
        const char* type;
        const char* activity;
        /// The activity whose questions it is given.
        const char* questionsOf;
        const char* part;
    } cases[]{
        {"Tarn_EstimationQuantity", "g1-pick-the-jar", "g1-sign-10", "<number>"},
        {"CountAndAnswerQuiz", "count-5", "g1-sign-10", "<number>"},
        {"MakeInequalityCorrectQuiz", "compare-numbers-yes-no", "find-word-9", "<number_text>"},
        {"CountAndAnswerQuiz", "count-5", "g1-color-largest-20", "[smallest|largest]"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("{} with the questions of {}", each.type, each.questionsOf));
        const TemporaryFolder folder;
        ASSERT_TRUE(copyOfActivity(each.activity, folder));
        const play::CourseEntry* other = courseEntry(each.questionsOf);
        ASSERT_NE(other, nullptr);
        play::installFiles(*other);
        const std::string from = other->activity.getGamePath();
        const auto over = std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
        std::filesystem::copy(from + "question.json", folder.path() + "question.json", over);
        std::filesystem::copy(from + "audios", folder.path() + "audios", over);
        testing::internal::CaptureStderr();
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, play::entryInFolder(folder.path(), each.type)));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(quiz, nullptr) << "it plays: " << question();
        EXPECT_THAT(log, testing::HasSubstr(fmt::format("a part {} that {} does not fill", each.part, each.type)));
    }
}

}  // namespace
