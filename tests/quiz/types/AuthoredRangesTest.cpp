// Every option that an author may write, drawn at the ends of its range and between, plays to its end with every piece
// in the window and clear of the question bar, or is refused at set-up: a figure that reaches the bar or the edge for
// some allowed value is found here, and not by a child.
//
// The ranges are those that the course's activities of each type span, widened to the limits that the table of limits
// in docs/quiz-types.md gives (its column "Drawn"), every row of which is read or fails the check, and the words of
// each mode are those that the type's readers know.
// CI plays a fixed sample: each type and game at each size, with all its options at their upper ends, at their lower
// ends and drawn between, one player each. ZUMBO_AUTHORED_DRAW=full plays every option alone at both ends and between,
// every word of its modes and a few draws of all at once, on three activities of each type, with questions of one, two
// and three lines, for the right, the clumsy and the random player; ZUMBO_AUTHORED_REPORT=FILE writes each fault found
// there as a line of JSON, and ZUMBO_AUTHORED_KEEP=DIR keeps its activity there, for `zumbo-play run --folder`;
// ZUMBO_AUTHORED_TYPE=T draws for that type or game alone, and ZUMBO_AUTHORED_TRACE=1 names each case as it begins.
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <ranges>
#include <regex>
#include <set>
#include <sstream>

#include "Authored.h"
#include "core/kqhelper/String.h"
#include "tools/play/Session.h"

namespace {

bool drawsInFull() {
    const char* draw = std::getenv("ZUMBO_AUTHORED_DRAW");
    return draw && std::string_view(draw) == "full";
}

struct Bounds {
    int low = 0;
    int high = 0;
    void widen(int value) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
};

/// An option that the course's activities of a type set, by its dotted path under the options.
struct Option {
    enum class Kind {
        /// {"minimum": a, "maximum": b}, or "min" and "max".
        range,
        number,
        flag,
        /// One word of a mode.
        word,
        /// A list of words of a mode, of which one is drawn.
        words,
    };
    std::string path;
    Kind kind = Kind::number;
    Bounds bounds;
    std::vector<std::string> words;
    std::string low = "minimum", high = "maximum";
};

/// The limits that docs/quiz-types.md gives an author, by type and option: "`game.number_answer` ..12" in the table's
/// column "Drawn", the lower end being the course's where it is left out.
struct Limit {
    std::optional<int> low;
    int high = 0;

    bool operator==(const Limit&) const = default;
};
using Limits = std::map<std::string, std::map<std::string, Limit>>;

/// The table of limits as the check reads it, with each row that it cannot read, which would otherwise limit nothing.
struct LimitsTable {
    Limits limits;
    /// Every type that a row names, with a limit to draw or without.
    std::set<std::string> types;
    std::vector<std::string> unreadable;
};

/// The cells of a row of a table, trimmed; none for a line that is no row.
std::vector<std::string> cellsOf(std::string_view line) {
    if (line.size() < 2 || !line.starts_with('|') || !line.ends_with('|')) return {};
    std::vector<std::string> cells;
    for (const auto cell : std::views::split(line.substr(1, line.size() - 2), '|'))
        cells.push_back(kqhelper::string::normalizeSpaces(std::string_view(cell.begin(), cell.end())));
    return cells;
}

/// Reads the table from its header to the first line that is no row. Each row has four cells: the types that it
/// limits ("`KiloGame`", or several apart by commas), what stays, why, and in "Drawn" nothing or the limits to draw to,
/// apart by commas ("`game.number_sentences` 2..16, `game.answer` ..6"), which hold for each of its types.
LimitsTable readLimits(std::istream& in) {
    const std::regex types(R"(`[A-Za-z_0-9]+`(, `[A-Za-z_0-9]+`)*)");
    const std::regex type(R"(`([A-Za-z_0-9]+)`)");
    const std::regex ranges(R"((`[a-z_.]+` \d*\.\.\d+(, `[a-z_.]+` \d*\.\.\d+)*)?)");
    const std::regex range(R"(`([a-z_.]+)` (\d*)\.\.(\d+))");
    LimitsTable table;
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        if (!inTable) {
            inTable = line == "| Type | Limit that stays | Why | Drawn |";
            continue;
        }
        if (line.starts_with("|---")) continue;
        if (!line.starts_with("|")) break;
        const std::vector<std::string> cells = cellsOf(line);
        if (cells.size() != 4 || !std::regex_match(cells[0], types) || !std::regex_match(cells[3], ranges)) {
            table.unreadable.push_back(line);
            continue;
        }
        for (std::sregex_iterator named(cells[0].begin(), cells[0].end(), type), end; named != end; ++named) {
            table.types.insert((*named)[1]);
            for (std::sregex_iterator each(cells[3].begin(), cells[3].end(), range); each != end; ++each) {
                Limit& limit = table.limits[(*named)[1]][(*each)[1]];
                if ((*each)[2].length() > 0) limit.low = std::stoi((*each)[2]);
                limit.high = std::stoi((*each)[3]);
            }
        }
    }
    return table;
}

LimitsTable documentedLimits() {
    std::ifstream in("docs/quiz-types.md");
    EXPECT_TRUE(in) << "docs/quiz-types.md is read from the source folder";
    LimitsTable table = readLimits(in);
    EXPECT_FALSE(table.limits.empty()) << "the table of limits in docs/quiz-types.md has no column \"Drawn\"";
    return table;
}

/// What an author may set for one type: its activities in the course and the options that they set.
struct TypeOptions {
    std::string type;
    /// Its place among all the course's types, which seeds its draw: drawn alone, it draws what it draws among all.
    std::size_t ordinal = 0;
    std::vector<const play::CourseEntry*> activities;
    std::vector<Option> options;

    Option& option(const std::string& path, Option::Kind kind) {
        auto found = std::ranges::find(options, path, &Option::path);
        if (found == options.end()) {
            found = options.insert(options.end(), {.path = path, .kind = kind});
            found->bounds = {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
        }
        return *found;
    }
    void addWord(const std::string& path, Option::Kind kind, const std::string& word) {
        Option& each = option(path, kind);
        if (std::ranges::find(each.words, word) == each.words.end()) each.words.push_back(word);
    }

    /// Reads what one activity sets. Texts are drawn only where they are the words of a mode.
    void read(const rapidjson::Value& value, const std::string& path) {
        const auto number = [&](const char* key) {
            const auto member = value.FindMember(key);
            return member != value.MemberEnd() && member->value.IsInt() ? std::optional(member->value.GetInt())
                                                                        : std::nullopt;
        };
        if (value.IsObject()) {
            std::set<std::string> taken;
            for (const auto& [low, high] : {std::pair{"minimum", "maximum"}, std::pair{"min", "max"}}) {
                if (!number(low) || !number(high) || path.empty()) continue;
                Option& range = option(path, Option::Kind::range);
                range.low = low;
                range.high = high;
                range.bounds.widen(*number(low));
                range.bounds.widen(*number(high));
                taken = {low, high};
            }
            for (const auto& [key, member] : value.GetObject()) {
                if (!taken.contains(key.GetString()))
                    read(member, path.empty() ? key.GetString() : path + "." + key.GetString());
            }
        } else if (value.IsBool()) {
            option(path, Option::Kind::flag);
        } else if (value.IsInt()) {
            option(path, Option::Kind::number).bounds.widen(value.GetInt());
        } else if (value.IsString()) {
            addWord(path, Option::Kind::word, value.GetString());
        } else if (value.IsArray() && !value.Empty() &&
                   std::ranges::all_of(value.GetArray(), [](const auto& each) { return each.IsString(); })) {
            for (const auto& each : value.GetArray()) addWord(path, Option::Kind::words, each.GetString());
        }
    }

    /// Adds the words that the type's readers know to its options of a mode, found by the end of their paths. A text
    /// that is no mode's is left alone: it names an item or a text of its own activity.
    void addModes(const std::vector<kit::CountedOption>& counted) {
        std::set<std::string> modes;
        for (const kit::CountedOption& each : counted) {
            if (each.kind != type) continue;
            for (Option& option : options) {
                if (option.path != each.option && !option.path.ends_with("." + each.option)) continue;
                modes.insert(option.path);
                if (option.kind != Option::Kind::word && option.kind != Option::Kind::words) continue;
                for (const std::string& word : each.modes) {
                    if (std::ranges::find(option.words, word) == option.words.end()) option.words.push_back(word);
                }
            }
        }
        std::erase_if(options, [&](const Option& option) {
            return option.kind == Option::Kind::word && !modes.contains(option.path);
        });
        std::erase_if(options, [&](const Option& option) {
            return option.kind == Option::Kind::words && !modes.contains(option.path);
        });
    }

    void widenTo(const std::map<std::string, Limit>& limits) {
        for (const auto& [path, limit] : limits) {
            const auto found = std::ranges::find(options, path, &Option::path);
            if (found == options.end()) {
                ADD_FAILURE() << type << " has no option \"" << path << "\" that docs/quiz-types.md limits";
                continue;
            }
            if (limit.low) found->bounds.low = *limit.low;
            found->bounds.high = limit.high;
        }
    }
};

/// Which value of an option a case sets.
enum class End { low, high, between };

/// The option set to a value of its range or to one of its words, as members of Authored's options: a range by its
/// ends, so that what else its object holds stays.
std::string setting(const Option& option, End end, std::mt19937& random, std::size_t word = 0) {
    const auto number = [&] {
        if (end == End::low) return option.bounds.low;
        if (end == End::high) return option.bounds.high;
        return std::uniform_int_distribution(option.bounds.low, option.bounds.high)(random);
    };
    const auto quoted = [](const std::string& text) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writer.String(text.c_str());
        return std::string(buffer.GetString());
    };
    switch (option.kind) {
        case Option::Kind::range: {
            const int value = number();
            return fmt::format(R"("{0}.{1}": {3}, "{0}.{2}": {3})", option.path, option.low, option.high, value);
        }
        case Option::Kind::number: return fmt::format(R"("{}": {})", option.path, number());
        case Option::Kind::flag:
            return fmt::format(R"("{}": {})", option.path,
                               end == End::low    ? false
                               : end == End::high ? true
                                                  : random() % 2 == 0);
        case Option::Kind::word:
        case Option::Kind::words: {
            if (end == End::low) word = 0;
            if (end == End::high) word = option.words.size() - 1;
            const std::string text = quoted(option.words.at(word));
            return fmt::format(R"("{}": {})", option.path,
                               option.kind == Option::Kind::words ? "[" + text + "]" : text);
        }
    }
    return {};
}

/// One play of an activity of the course with options changed.
struct Case {
    const play::CourseEntry* base = nullptr;
    /// By dotted path, as Authored takes them.
    std::string options;
    /// Of the question bar, which a game has not.
    int lines = 1;
    play::Player player = play::Player::Right;
};

constexpr const char* playerNames[] = {"right", "clumsy", "random"};

/// A case of the sample, which plays each type once with each player at each size.
struct SampleCase {
    std::string_view type;
    play::Player player;
    std::string_view window;

    bool operator==(const SampleCase&) const = default;
};

using enum play::Player;

/// Faults of the sample that this check has found and that are not mended yet; the full draw plays them all.
const std::vector<SampleCase> notYetMended{};

struct Part {
    engine::Size window;
    int index;
    int count;
};

class AuthoredRanges : public AuthoredActivities, public testing::WithParamInterface<Part> {
protected:
    AuthoredRanges() : AuthoredActivities(GetParam().window) {}

    /// The types of this part of the course, each with the options that its activities set.
    std::vector<TypeOptions> typesOfThisPart(bool full) {
        const char* onlyType = std::getenv("ZUMBO_AUTHORED_TYPE");
        std::vector<TypeOptions> types;
        for (const play::CourseEntry& entry : course()) {
            const std::string type = entry.type();
            if (type.starts_with("Intro")) continue;
            auto found = std::ranges::find(types, type, &TypeOptions::type);
            if (found == types.end()) found = types.insert(types.end(), {.type = type});
            if (std::ranges::find(found->activities, entry.name(), &play::CourseEntry::name) == found->activities.end())
                found->activities.push_back(&entry);
        }
        std::vector<TypeOptions> part;
        for (std::size_t index = 0; index < types.size(); ++index) {
            types[index].ordinal = index;
            if (onlyType && types[index].type != onlyType) continue;
            if (static_cast<int>(index) % GetParam().count == GetParam().index) part.push_back(std::move(types[index]));
        }
        const Limits limits = documentedLimits().limits;
        for (TypeOptions& type : part) {
            kit::countModesOf(type.type);
            for (const play::CourseEntry* entry : type.activities) {
                play::installFiles(*entry);
                rapidjson::Document config;
                config.Parse(readFile(entry->activity.getGamePath() + "config.json").c_str());
                if (!config.IsObject()) continue;
                if (!entry->isGame()) {
                    if (config.HasMember("data")) type.read(config["data"], "");
                } else {
                    for (const auto& [key, member] : config.GetObject()) {
                        if (!member.IsArray()) type.read(member, key.GetString());
                    }
                }
                // The set-up reads every mode that it uses, and each reader names the words that it knows.
                if (full || entry == type.activities.front()) {
                    seedRandom(1);
                    play::startActivity(app, *entry);
                    app.clearStage();
                }
            }
            type.addModes(kit::countedModes());
            if (const auto limit = limits.find(type.type); limit != limits.end()) type.widenTo(limit->second);
        }
        play::Session::takeMissing();
        return part;
    }

    /// The cases of one type: in full, each option alone at both ends and between, each word of each mode, and all
    /// options drawn at once; else all options at their upper ends, at their lower ends and drawn between.
    static std::vector<Case> casesOf(const TypeOptions& type, std::size_t typeIndex, bool full) {
        std::mt19937 random(static_cast<std::uint32_t>(typeIndex + 1));
        const auto all = [&](End end) {
            std::vector<std::string> settings;
            for (const Option& option : type.options) {
                const std::size_t word = option.words.empty() ? 0 : random() % option.words.size();
                settings.push_back(setting(option, end, random, word));
            }
            return fmt::format("{{{}}}", fmt::join(settings, ", "));
        };
        const bool isGame = type.activities.front()->isGame();
        const int mostLines = isGame ? 1 : 3;
        std::vector<Case> cases;
        if (!full) {
            const auto player = [&](int offset) { return static_cast<play::Player>((typeIndex + offset) % 3); };
            const play::CourseEntry* base = type.activities.front();
            cases.push_back({base, all(End::high), mostLines, player(0)});
            cases.push_back({base, all(End::low), std::min(2, mostLines), player(1)});
            cases.push_back({base, all(End::between), 1, player(2)});
            return cases;
        }
        std::vector<const play::CourseEntry*> bases{type.activities.front()};
        if (type.activities.size() > 2) bases.push_back(type.activities[type.activities.size() / 2]);
        if (type.activities.size() > 1) bases.push_back(type.activities.back());
        for (const play::CourseEntry* base : bases) {
            std::vector<std::pair<std::string, int>> drawn;
            for (int lines = 1; lines <= mostLines; ++lines) drawn.emplace_back("{}", lines);
            int turn = 0;
            for (const Option& option : type.options) {
                const auto alone = [](const std::string& setting) { return "{" + setting + "}"; };
                if (option.kind == Option::Kind::word || option.kind == Option::Kind::words) {
                    for (std::size_t word = 0; word < option.words.size(); ++word)
                        drawn.emplace_back(alone(setting(option, End::between, random, word)), 1 + turn++ % mostLines);
                    continue;
                }
                for (int lines = 1; lines <= mostLines; ++lines) {
                    drawn.emplace_back(alone(setting(option, End::low, random)), lines);
                    drawn.emplace_back(alone(setting(option, End::high, random)), lines);
                }
                if (option.kind != Option::Kind::flag)
                    drawn.emplace_back(alone(setting(option, End::between, random)), 1 + turn++ % mostLines);
            }
            for (int lines = 1; lines <= mostLines; ++lines) {
                drawn.emplace_back(all(End::high), lines);
                drawn.emplace_back(all(End::low), lines);
                drawn.emplace_back(all(End::between), lines);
            }
            for (const auto& [options, lines] : drawn) {
                for (const play::Player player : {play::Player::Right, play::Player::Clumsy, play::Player::Random})
                    cases.push_back({base, options, lines, player});
            }
        }
        return cases;
    }

    /// Plays the case; a description of what went wrong, or nothing when it played or was refused.
    std::optional<std::string> play(const std::string& type, const Case& each, std::uint32_t seed) {
        const TemporaryFolder folder;
        layOut({.type = type, .base = each.base->name(), .options = each.options, .questionLines = each.lines},
               folder.path());
        seedRandom(seed);
        // The random player may have switched the hints off in the lesson's menu, and the others play by them.
        Math_Quiz::guide()->setShowGuide(true);
        const play::PlayResult result = play::playActivity(app, play::entryInFolder(folder.path(), type), each.player);
        const engine::ValueVector missing = play::Session::takeMissing();
        kit::clearUnknownWords();
        // The random player touches for a minute, and need not finish.
        const bool ended = each.player == play::Player::Random || result.outcome == play::Outcome::Finished;
        if (result.outcome == play::Outcome::Refused || (ended && missing.empty())) return std::nullopt;
        if (const char* keep = std::getenv("ZUMBO_AUTHORED_KEEP")) {
            const std::string kept = fmt::format("{}/{}-{}-{}", keep, type, each.base->name(), seed);
            std::filesystem::remove_all(kept);
            std::filesystem::create_directories(kept);
            std::filesystem::copy(folder.path(), kept, std::filesystem::copy_options::recursive);
        }
        constexpr const char* outcomes[] = {"finished", "refused", "stuck"};
        return fmt::format("{}", engine::Value(engine::ValueMap{
                                                   {"outcome", outcomes[static_cast<int>(result.outcome)]},
                                                   {"touches", result.touches},
                                                   {"game_seconds", std::round(result.gameSeconds * 10) / 10},
                                                   {"missing", missing},
                                               })
                                     .toJson());
    }
};

TEST_P(AuthoredRanges, WhatAnAuthorMayWritePlaysInTheWindowOrIsRefused) {
    const bool full = drawsInFull();
    const char* reportPath = std::getenv("ZUMBO_AUTHORED_REPORT");
    std::ofstream report;
    if (reportPath) report.open(reportPath, std::ios::app);
    const engine::Size window = app.options().window;
    const std::string size = fmt::format("{}x{}", window.width, window.height);
    const std::vector<TypeOptions> types = typesOfThisPart(full);
    for (const TypeOptions& type : types) {
        const std::vector<Case> cases = casesOf(type, type.ordinal, full);
        for (std::size_t number = 0; number < cases.size(); ++number) {
            const Case& each = cases[number];
            const std::string what =
                fmt::format("{} {} {} lines {} player {} at {}", type.type, each.base->name(), each.options, each.lines,
                            playerNames[static_cast<int>(each.player)], size);
            const SampleCase sample{type.type, each.player, size};
            const auto listed = [&](const std::vector<SampleCase>& cases) {
                return std::ranges::find(cases, sample) != cases.end();
            };
            if (!full && listed(notYetMended)) continue;
            // A crash names no case, so the cases may be named as they begin.
            if (std::getenv("ZUMBO_AUTHORED_TRACE")) fmt::print(stderr, "playing {}\n", what);
            const std::optional<std::string> fault = play(type.type, each, static_cast<std::uint32_t>(number + 1));
            if (!fault) continue;
            ADD_FAILURE() << what << ": " << *fault;
            if (report.is_open()) {
                report << engine::Value(engine::ValueMap{{"type", type.type},
                                                         {"base", each.base->name()},
                                                         {"options", each.options},
                                                         {"lines", each.lines},
                                                         {"player", playerNames[static_cast<int>(each.player)]},
                                                         {"window", size},
                                                         {"seed", static_cast<int>(number + 1)},
                                                         {"found", *fault}})
                              .toJson()
                       << "\n"
                       << std::flush;
            }
        }
    }
}

using TableOfLimits = Counting;

// Every row of the table of limits is read, and each type that it names is one that the course plays: a row that the
// check skipped, or a type misspelt, would limit nothing while the table still said it did.
TEST_F(TableOfLimits, IsReadWholeAndNamesTypesOfTheCourse) {
    const LimitsTable table = documentedLimits();
    EXPECT_THAT(table.unreadable, testing::IsEmpty());
    for (const std::string& type : table.types) {
        EXPECT_TRUE(std::ranges::any_of(course(), [&](const play::CourseEntry& entry) { return entry.type() == type; }))
            << type << " is named in the table of limits and played by no activity";
    }
}

// A row that names several types limits each of them; a row without its four cells, a type not written as one, or a
// limit to draw not written as a range is named as unreadable. The table ends at the first line that is no row.
TEST(TableOfLimitsReading, ReadsEachTypeOfARowAndNamesWhatItCannotRead) {
    std::istringstream text(R"(Before the table
| `Early` | is no row of it | | `game.x` ..1 |
| Type | Limit that stays | Why | Drawn |
|---|---|---|---|
| `OneQuiz`, `OtherQuiz` | 12 | why | `game.x` ..12, `game.y.z` 2..3 |
| `Unlimited` | what stays | why | |
| `Unranged` | 12 | why | `game.x` 12 |
| `Worded` | 12 | why | up to 12 |
| `Short` | 12 | why |
| Unquoted | 12 | why | `game.x` ..12 |
| `Split` | 12 | why | it | `game.x` ..12 |

| `Late` | after the table | | `game.x` ..1 |
)");
    const LimitsTable table = readLimits(text);
    const std::map<std::string, Limit> both{{"game.x", {std::nullopt, 12}}, {"game.y.z", {2, 3}}};
    EXPECT_EQ(table.limits, (Limits{{"OneQuiz", both}, {"OtherQuiz", both}}));
    EXPECT_THAT(table.types, testing::ElementsAre("OneQuiz", "OtherQuiz", "Unlimited"));
    EXPECT_THAT(table.unreadable, testing::ElementsAre(testing::HasSubstr("`Unranged`"), testing::HasSubstr("`Worded`"),
                                                       testing::HasSubstr("`Short`"), testing::HasSubstr("Unquoted"),
                                                       testing::HasSubstr("`Split`")));
}

/// Each size in parts of the course, which CI runs side by side.
std::vector<Part> parts() {
    constexpr int count = 4;
    std::vector<Part> all;
    for (const engine::Size window : {engine::Size{1024, 768}, engine::Size{2560, 1080}}) {
        for (int index = 0; index < count; ++index) all.push_back({window, index, count});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Course, AuthoredRanges, testing::ValuesIn(parts()), [](const auto& info) {
    return fmt::format("{}x{}_{}", info.param.window.width, info.param.window.height, info.param.index);
});

}  // namespace
