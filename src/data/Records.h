// The rows of the main database, as plain values. Their fields bear the names of their columns.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace kq::db {

/// The columns that a record is written to, in the order in which its values are bound.
using Columns = std::span<const char* const>;

/// A school grade of the curriculum.
struct Grade {
    int grade_id = 0;
    int lang_id = 0;
    std::string name;

    static Columns columns();
    bool operator==(const Grade&) const = default;
};

/// A topic of a grade.
struct Skill {
    int skill_id = 0;
    int grade_id = 0;
    int lang_id = 0;
    /// Its place among the skills of its grade.
    int weight = 0;
    std::string name;

    static Columns columns();
    bool operator==(const Skill&) const = default;
};

/// A lesson of a skill. The state and the two learned counts are not stored with it: screens fill them in
/// from kq::Profile.
struct Lesson {
    enum class State { Locked = 0, Current = 1, Learned = 2 };

    int lesson_id = 0;
    int skill_id = 0;
    int lang_id = 0;
    /// Its place among the lessons of its skill.
    int weight = 0;
    std::string name;
    State state = State::Current;
    /// The activities done, which is also where the lesson resumes.
    int learned_step = 0;
    /// The parts done, 0 to 3.
    int learned_coin = 0;
    double size = 0;
    /// For each of the three parts, whether its activities are shuffled.
    std::vector<bool> random_info;

    static Columns columns();
    bool operator==(const Lesson&) const = default;
};

/// A quiz type or a mini-game.
struct Game {
    int game_id = 0;
    /// The name of the class that plays its activities.
    std::string name;
    std::string resource;
    std::string thumb;

    static Columns columns();
    bool operator==(const Game&) const = default;
};

/// One appearance of an activity in a lesson. An intro (a tutorial) is an activity of lesson 0.
struct Activity {
    int activity_id = 0;
    std::string name;
    int game_id = 0;
    int lesson_id = 0;
    /// How many times it is played in a row; 0 leaves it out.
    int quantity = 0;
    /// Its place within its part.
    int order_by = 0;
    /// 1 to 3.
    int part = 0;
    /// Where its archive is; the last segment names the downloaded file.
    std::string url;
    /// The activity id of its intro.
    int tutorial_id = 0;
    /// 1 when its intro plays the first time that its game comes up in the lesson.
    int status = 0;

    static Columns columns();
    bool operator==(const Activity&) const = default;
};

/// A child.
struct Profile {
    /// The values of `gender`, as the servers and the backups carry them.
    static constexpr int noGender = 0, boy = 1, girl = 2;

    int profile_id = 0;
    std::string name;
    /// The path of the picture.
    std::string avatar;
    int grade_id = 0;
    int gender = boy;
    int age = 0;
    /// Travels to and from the account server; it is not stored on the device.
    std::string description;

    static Columns columns();
    bool operator==(const Profile&) const = default;
};

/// The signed-in parent. The access token is kept apart from it.
struct User {
    int user_id = 0;
    std::string name;
    std::string email;
    std::string phone;
    std::string address;
    std::string config_item;
    std::string user_name;
    /// Not stored.
    bool flag = false;

    bool operator==(const User&) const = default;
};

/// A message from the server to the parent.
struct Notification {
    int notification_id = 0;
    std::string title;
    std::string message;
    std::string url;
    /// Seconds since 1970.
    int date = 0;
    bool read = false;

    static Columns columns();
    bool operator==(const Notification&) const = default;
};

/// A lesson's shuffle flags as they are stored: bit 0 for part 1, and so on.
unsigned packShuffleFlags(const std::vector<bool>& flags);
/// Always three flags.
std::vector<bool> unpackShuffleFlags(unsigned bits);

}  // namespace kq::db
