/*
 * Writes test runs as plain text: a header for each start, then a numbered line for each activity.
 * The recording switch gates both writers, while reading and clearing work regardless of it. The
 * counter belongs to the object and not to the file, so clearing the log does not restart the
 * numbers.
 */
#include "analytics/KQAutoTestManager.h"

#include "core/RkDate.h"
#include "data/RunActivity.h"
#include "engine/Files.h"
#include "engine/Shared.h"

using namespace engine;

namespace {

constexpr std::uintmax_t maxLogBytes = 512 << 10;
constexpr size_t nameBytes = 11;

const char* nameOf(AutotestMode mode) {
    constexpr std::array names{"PLAY ACTIVITY", "PLAY CODE", "PLAY LESSON", "TEST CURRICULUM", "TEST LESSON"};
    const auto index = static_cast<size_t>(mode);
    // The names must keep the order of the enum; a value outside the list gets the first name.
    return names[index < names.size() ? index : 0];
}

}  // namespace

KQAutoTestManager* KQAutoTestManager::getInstance() {
    return &shared<KQAutoTestManager>();
}

KQAutoTestManager::KQAutoTestManager() : _log(files::writableFolder() + "autotest/output.txt", maxLogBytes) {}

void KQAutoTestManager::start(AutotestMode mode) {
    if (!_saveLog) return;
    _mode = mode;
    _nextLine = 1;
    // A new log begins with the text of autotest.txt, or empty when there is none.
    if (!_log.exists()) _log.append(files::readIfPresent("autotest.txt").value_or(""));
    _log.append(fmt::format("\n---------------------------\nStart save log: mode {} at {}\n", nameOf(mode),
                            RkDate::getCurrentDate().toPrettyStringFull()));
}

void KQAutoTestManager::saveActivity(const kq::db::RunActivity& activity, const std::string& kind) {
    if (!_saveLog) return;
    _log.append(fmt::format("#{:06} ** {} ** {} ** {}\n", _nextLine++, activity.getActivity().name.substr(0, nameBytes),
                            activity.getClassName(), kind));
}

std::string KQAutoTestManager::getLog() const {
    return _log.read().value_or("DEBUG MODE NOT START");
}

void KQAutoTestManager::clear() {
    _log.clear();
}
