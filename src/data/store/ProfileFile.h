#pragma once

#include <optional>
#include <string>

#include "data/Profile.h"
#include "data/store/Database.h"

namespace kq {

/// One child's own database: texts by key, and the progress in each lesson.
class ProfileFile {
public:
    /// What becomes of progress that is stored already.
    enum class Merge { Overwrite, KeepLarger };

    /// Makes the file and its tables when they are missing. Throws std::runtime_error when it cannot.
    explicit ProfileFile(int profileId);

    /// The values under which the child's own fields are kept.
    static SavedProgress::Values fieldsOf(const db::Profile& profile);
    /// The key of the skill that was played last in a grade.
    static std::string lastSkillKey(int gradeId);

    int profileId() const { return _profileId; }

    /// All or nothing.
    bool save(const SavedProgress& contents, Merge merge = Merge::Overwrite);

    std::optional<std::string> value(const std::string& key) const;
    LessonStatus status(int lessonId) const;
    /// All but the child's own fields. Nothing when it cannot be read.
    std::optional<SavedProgress> progress() const;

private:
    int _profileId;
    db::Database _database;
};

}  // namespace kq
