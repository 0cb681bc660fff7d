#pragma once

#include <string>

#include "analytics/BoundedLog.h"

namespace kq::db {
class RunActivity;
}

enum class AutotestMode { PLAY_ACTIVITY, PLAY_CODE, PLAY_LESSON, TEST_CURRICULUM, TEST_LESSON };

/// Keeps a plain-text log of the activities that are played, for those who test lesson content.
/// The log is "autotest/output.txt" in the data folder; its oldest lines go when it grows too long.
class KQAutoTestManager {
public:
    static KQAutoTestManager* getInstance();
    KQAutoTestManager();

    /// Opens a test run: writes a header and numbers the activities from 1 again.
    void start(AutotestMode mode);

    /// Recording is on at every launch.
    void setSaveLog(bool save) { _saveLog = save; }
    bool isSaveLog() const { return _saveLog; }
    /// The mode of the last run started while recording; PLAY_ACTIVITY before the first.
    AutotestMode getTestMode() const { return _mode; }

    /// Appends a numbered line with the activity's name, its class and the kind.
    void saveActivity(const kq::db::RunActivity& activity, const std::string& kind);
    /// "DEBUG MODE NOT START" while there is no log.
    std::string getLog() const;
    void clear();

private:
    kq::analytics::BoundedLog _log;
    int _nextLine = 1;
    bool _saveLog = true;
    AutotestMode _mode = AutotestMode::PLAY_ACTIVITY;
};
