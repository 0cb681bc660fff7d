/*
 * Lets a developer pick activities by grade, skill and unit, and plays them in the game scene. The
 * categories come in one reply and are narrowed locally; each choice resets the levels below it to
 * their first entry and asks the server for the activities of the resulting unit. Ticked
 * activities collect in _playSelection, which onStart converts to rows and hands to a
 * LessonPreparer. The preparer's callbacks drive the rest: download, then extract, then the push
 * of the game. Replies carry request numbers, so that a late one can't overwrite newer lists, and
 * _busy blocks a second start during preparation.
 */
#include "devtools/KQTestingActivity.h"

#include <algorithm>
#include <cctype>
#include <tuple>

#include <fmt/format.h>

#include "analytics/KQAutoTestManager.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "lesson/KQGameScene.h"

using namespace engine;
using namespace tw::network::api;
using kqhelper::language::formatDisplayText;
using kqhelper::language::getDisplayTextForKey;

namespace tw::order {
namespace {

/// What C's atoi reads of a short text: blanks, a sign and the digits after them.
int leadingNumber(std::string_view text) {
    // Reads at most two characters when called from numberKey, so the sum can't overflow; a longer
    // text of digits could.
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    int number = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        number = number * 10 + (text[at] - '0');
    }
    return negative ? -number : number;
}

template <class Entry>
bool keyThenName(const Entry& a, const Entry& b, char letter, char endMark, bool needsEndMark = false) {
    // Compares by number first and by the whole name on a tie, so "S2-x" comes before "S10-y",
    // which plain text order would reverse. The tuples only refer to the temporary keys, which
    // live until the end of this expression, so they must not be stored in variables.
    return std::forward_as_tuple(numberKey(a.name, letter, endMark, needsEndMark), a.name) <
           std::forward_as_tuple(numberKey(b.name, letter, endMark, needsEndMark), b.name);
}

}  // namespace

// Takes the text between the first such letter and the first end mark and reads it as a number:
// "S12-Add" with 'S' and '-' gives "12" and so 12. Without an end mark the rest of the name is the
// key, so "U7" gives 7, unless the mark is required. A name that doesn't fit gives 0 and sorts
// before the numbered ones.
int numberKey(std::string_view name, char letter, char endMark, bool needsEndMark) {
    const size_t start = name.find(letter);
    const size_t end = name.find(endMark);
    // A mark at or before the letter would make the length below negative, which wraps to a huge
    // unsigned value.
    if (start == name.npos || (end != name.npos && end <= start)) return 0;
    if (end == name.npos && needsEndMark) return 0;
    const std::string_view key = name.substr(start + 1, end == name.npos ? name.npos : end - start - 1);
    // A key of three or more characters counts as no number, so "S123-x" gives 0, and so does a
    // long word after the letter.
    return key.size() >= 3 ? 0 : leadingNumber(key);
}

// Grades go by plain text order, with no number taken out: "Grade 10" comes before "Grade 2".
bool gradeBefore(const Category& a, const Category& b) {
    return a.name < b.name;
}

bool skillBefore(const Category& a, const Category& b) {
    return keyThenName(a, b, 'S', '-');
}

bool unitBefore(const Category& a, const Category& b) {
    return keyThenName(a, b, 'U', '-');
}

// The underscore is required here: "A5_Count" has the key 5, but "A5" alone has 0.
bool activityBefore(const Activity& a, const Activity& b) {
    return keyThenName(a, b, 'A', '_', true);
}

}  // namespace tw::order

namespace {

/// A row is a cell of its own size, 250 by 70, narrower only where a narrow window's column is.
constexpr Size rowSize{250, 70};
// Shown for a level with nothing chosen. The order follows Kind, which is the index here as it is
// for the panels.
constexpr std::string_view placeholders[] = {"grade", "skill", "unit", "activity"};

// Works on its own copy and returns it, so the result of a filter can be passed straight in.
template <class Entry, class Before>
std::vector<Entry> sorted(std::vector<Entry> entries, Before before) {
    std::ranges::sort(entries, before);
    return entries;
}

}  // namespace

KQTestingActivity::KQTestingActivity() {
    load("csb/test/testing_activity.csb", "testing_activity_view",
         {{"onStart", [this] { onStart(); }}, {"onBack", [this] { onBack(); }}, {"requestCate", [this] {
                                                                                     onReload();
                                                                                 }}});
}

KQTestingActivity::~KQTestingActivity() = default;

// The code is the index into the keys: 0 while loading, 1 and 2 for categories that came or did
// not, 3 and 4 the same for activities. A code outside that range gives empty text.
std::string KQTestingActivity::getStatus(int code) {
    static const char* const keys[] = {"devtools.activity.status.loading", "devtools.activity.status.course",
                                       "devtools.activity.status.course_failed", "devtools.activity.status.activities",
                                       "devtools.activity.status.activities_failed"};
    return code >= 0 && code < static_cast<int>(std::size(keys)) ? getDisplayTextForKey(keys[code]) : "";
}

// Each ten percent adds one run, starting from 1: 0 gives 1, 50 gives 6 and 99 gives 10. The test
// for 100 keeps it at 10, where the division would give 11.
int KQTestingActivity::repeatCountFor(int percent) {
    return percent > 99 ? 10 : percent / 10 + 1;
}

void KQTestingActivity::findNodes() {
    auto* choices = need("choose_panel");
    const char* const panelNames[] = {"panel_grade", "panel_skill", "panel_unit", "panel_activity"};
    for (int kind = Grade; kind <= ActivityRow; ++kind) {
        // The names stand in the order of Kind, so each panel lands at the index by which the
        // other methods reach it.
        Node* panel = choices->need(panelNames[kind]);
        _panels[kind] = {panel->need<ListView>("data"), panel->need<Text>("select")};
    }
    _status = need<Text>("status");
    _repeatLabel = need<Text>("slider_value");
    _slider = need<Slider>("slider");
}

void KQTestingActivity::onEnter() {
    TestScreen::onEnter();
    // A later entry changes only the status line; the lists, the choices and the repeat count stay
    // as they were left.
    if (_initialised) return setStatus(getDisplayTextForKey("devtools.activity.status.choose"));
    _initialised = true;
    // Has to come before the rest, which uses the slider, the labels and the lists through the
    // pointers found here.
    findNodes();
    _slider->onChange([this] {
        _repeatCount = repeatCountFor(_slider->getPercent());
        _repeatLabel->setText(std::to_string(_repeatCount));
    });
    // At 50 percent the slider stands for 6, but the count stays 5 until the slider is moved.
    _repeatCount = 5;
    _repeatLabel->setText(std::to_string(_repeatCount));
    _slider->setPercent(50);
    requestCategories();
    // The games have no list on this screen; onStart only checks that some have arrived.
    Helper::getGamesFromServer(*this, [this](std::vector<Game> games) { _games = std::move(games); });
}

void KQTestingActivity::onExit() {
    _preparer.reset();
    TestScreen::onExit();
}

void KQTestingActivity::onBack() {
    kqhelper::ui::playTap();
    stage::pop();
}

void KQTestingActivity::onReload() {
    kqhelper::ui::playTap();
    requestCategories();
}

void KQTestingActivity::setStatus(const std::string& text) {
    _status->setText(text);
}

// Empties the lists at once, without waiting for the reply, so that no row of the old tree can be
// chosen in the meantime.
void KQTestingActivity::requestCategories() {
    setStatus(getStatus(0));
    _categories.clear();
    _grades.clear();
    _skills.clear();
    _units.clear();
    _unitActivities.clear();
    _unit = kNoCategory;
    _lastActivity = kNoActivity;
    _playSelection.clear();
    for (const Panel& panel : _panels) panel.list->removeAllItems();
    // An activities reply on its way belongs to a unit of the lists just emptied.
    ++_activitiesRequest;
    // Each request takes the next number and its reply is used only if no newer one was sent:
    // after two quick reloads, the reply to the first is dropped.
    const int request = ++_categoriesRequest;
    Helper::getCategoriesFromServer(*this, [this, request](std::vector<Category> categories) {
        if (request == _categoriesRequest) onRequestCategoriesCompleted(std::move(categories));
    });
}

void KQTestingActivity::onRequestCategoriesCompleted(std::vector<Category> categories) {
    _grades.clear();
    _skills.clear();
    _units.clear();
    _categories = std::move(categories);
    // An empty list is reported as a failure, since a reply that can't be read also arrives as an
    // empty list.
    setStatus(getStatus(_categories.empty() ? 2 : 1));
    _grades = sorted(Helper::getGrades(_categories), tw::order::gradeBefore);
    if (_grades.empty()) {
        _grade = _skill = _unit = kNoCategory;
    } else {
        // The first entry is chosen at each level, so a full tree shows a complete path and its
        // activities without a tap.
        _grade = _grades.front();
        selectFirstSkill();
    }
    // fillList only appends. The lists were emptied when this request was sent, so nothing is
    // doubled here.
    fillList(Grade, _grades);
    fillList(Skill, _skills);
    fillList(Unit, _units);
    updateSelected();
    requestActivitiesIds();
}

// Rebuilds the skills for the current _grade, which the caller must set first, and goes on to the
// units. A grade without skills clears the units too, as they would belong to the grade before.
void KQTestingActivity::selectFirstSkill() {
    _skills = sorted(Helper::getSubCategories(_grade, _categories), tw::order::skillBefore);
    if (_skills.empty()) {
        _skill = _unit = kNoCategory;
        _units.clear();
        return;
    }
    _skill = _skills.front();
    selectFirstUnit();
}

// Depends on _skill in the same way; a skill without units leaves _unit unset, and then no
// activities are requested.
void KQTestingActivity::selectFirstUnit() {
    _units = sorted(Helper::getSubCategories(_skill, _categories), tw::order::unitBefore);
    _unit = _units.empty() ? kNoCategory : _units.front();
}

template <class Entry>
void KQTestingActivity::fillList(Kind kind, const std::vector<Entry>& entries) {
    ListView* list = _panels[kind].list;
    for (int index = 0; index < static_cast<int>(entries.size()); ++index) {
        // A row carries its index in the vector, and onSelected looks the entry up by it, so the
        // vector must be sorted before this and not reordered while its rows are shown.
        KQTestingCell* row = KQTestingCell::createCell(entries[index].name, index, kind);
        if (!row) continue;
        row->selectCallback = [this](int at, int rowKind, bool selected) { onSelected(at, rowKind, selected); };
        // A column 200 wide gives rows of 200 by 70, one of 400 gives 250 by 70.
        row->setCellSize({std::min(list->getContentSize().width, rowSize.width), rowSize.height});
        list->addItem(row);
    }
}

void KQTestingActivity::onSelected(int index, int kind, bool selected) {
    // A row left from an earlier reply may lie beyond the list that is current now.
    const size_t counts[] = {_grades.size(), _skills.size(), _units.size(), _unitActivities.size()};
    // The kind is checked before it is used as an index into the counts, so the order of these
    // tests matters.
    if (kind < Grade || kind > ActivityRow || index < 0 || static_cast<size_t>(index) >= counts[kind]) return;
    _lastActivity = kNoActivity;
    switch (kind) {
        case Grade:
            _grade = _grades[index];
            selectFirstSkill();
            // A new grade changes both levels below it, so both lists are rebuilt; a new skill
            // changes the units alone.
            showChoice({Skill, Unit});
            break;
        case Skill:
            _skill = _skills[index];
            selectFirstUnit();
            showChoice({Unit});
            break;
        case Unit:
            _unit = _units[index];
            showChoice({});
            break;
        default:
            _lastActivity = _unitActivities[index];
            if (selected) {
                // Activities are kept in the order of ticking, which is the order in which onStart
                // hands them on.
                _playSelection.push_back(_lastActivity);
            } else {
                // Removal goes by id and takes out each entry with that id. The id is copied into
                // the test, so it does not depend on _lastActivity.
                std::erase_if(_playSelection,
                              [id = _lastActivity.id](const Activity& chosen) { return chosen.id == id; });
            }
            updateSelected();
    }
}

// Expects the choices and the vectors to be up to date already; it brings the labels and the lists
// below into line with them and then asks for the unit's activities.
void KQTestingActivity::showChoice(std::initializer_list<Kind> levelsBelow) {
    updateSelected();
    for (const Kind kind : levelsBelow) {
        _panels[kind].list->removeAllItems();
        fillList(kind, kind == Skill ? _skills : _units);
    }
    requestActivitiesIds();
}

// The activity label shows the row touched last, even when that touch took it out of the
// selection.
void KQTestingActivity::updateSelected() {
    const std::string* names[] = {&_grade.name, &_skill.name, &_unit.name, &_lastActivity.name};
    const bool unset[] = {isUnset(_grade), isUnset(_skill), isUnset(_unit), isUnset(_lastActivity)};
    for (int kind = Grade; kind <= ActivityRow; ++kind) {
        _panels[kind].label->setText(unset[kind] ? std::string(placeholders[kind]) : *names[kind]);
    }
}

void KQTestingActivity::requestActivitiesIds() {
    if (isUnset(_unit)) return;
    // If a second unit is chosen before the first has answered, the numbers differ and the first
    // reply is ignored, whichever comes in first.
    const int request = ++_activitiesRequest;
    Helper::getActivitiesFromServer(
        *this,
        [this, request](std::vector<Activity> activities) {
            if (request == _activitiesRequest) onRequestActivitiesCompleted(std::move(activities));
        },
        _unit, kNoLession);
}

void KQTestingActivity::onRequestActivitiesCompleted(std::vector<Activity> activities) {
    _unitActivities = std::move(activities);
    if (_unitActivities.empty()) {
        setStatus(getStatus(4));
    } else {
        setStatus(getStatus(3));
        // Sorted before the rows are made, so that their indexes fit the sorted list.
        std::ranges::sort(_unitActivities, tw::order::activityBefore);
    }
    _panels[ActivityRow].list->removeAllItems();
    // The new rows have not been ticked yet, so choices made among the old ones must not be played
    // with them.
    _playSelection.clear();
    fillList(ActivityRow, _unitActivities);
    updateSelected();
}

void KQTestingActivity::onStart() {
    if (_busy) return;
    kqhelper::ui::playTap();
    if (_games.empty()) {
        // Start waits for the list of games; it has to be pressed again.
        Helper::getGamesFromServer(*this, [this](std::vector<Game> games) { _games = std::move(games); });
        return;
    }
    // The rows of the run before are dropped here, or they would be prepared and played again.
    _runList.clear();
    _converted.clear();
    if (_playSelection.empty()) return;
    setStatus(getDisplayTextForKey("devtools.activity.status.fetching"));
    _preparer.reset();
    for (const Activity& activity : _playSelection) _converted.push_back(activity.convert());
    // Busy before the preparer starts, so that a failure that it reported at once would find the flag to clear.
    _busy = true;
    _preparer = std::make_unique<kq::utils::LessonPreparer>(_converted, false,
                                                            static_cast<kq::utils::LessonPrepareObserver&>(*this));
    _preparer->prepare();
}

void KQTestingActivity::onGotActivitiesOfLessons(const kq::db::Lesson&) {
    // The first of the preparer's steps: prepare leads here, the download leads to
    // onLessonPrepared, and extracting leads to onLessonExtracted or its failure.
    _preparer->startDownload();
}

void KQTestingActivity::onLessonDownloadProgress(const kq::db::Lesson& lesson, float percent) {
    // The format writes six decimals, so 42.5 appears as 42.500000.
    setStatus(formatDisplayText("devtools.activity.status.downloading", {lesson.name, fmt::format("{:f}", percent)}));
}

void KQTestingActivity::onLessonPrepared(const kq::db::Lesson&) {
    _preparer->extract();
}

void KQTestingActivity::onLessonPrepareFailed(const kq::db::Lesson&, const std::string&) {
    setStatus(getDisplayTextForKey("devtools.activity.status.failed"));
    // Cleared on failure too, or Start would stay blocked.
    _busy = false;
}

void KQTestingActivity::onLessonExtracted(const kq::db::Lesson&) {
    // The run list is built from the rows converted in onStart, so it keeps the order of the
    // selection; the lesson passed in is not used.
    for (const kq::db::Activity& row : _converted) _runList.emplace_back(row);
    setStatus(getDisplayTextForKey("devtools.activity.status.starting"));
    _busy = false;
    // The recorder is started before the game scene is created and pushed.
    KQAutoTestManager::getInstance()->start(AutotestMode::PLAY_ACTIVITY);
    stage::push(KQGameScene::createScene(_runList, _repeatCount, false));
}

void KQTestingActivity::onLessonExtractFailed(const kq::db::Lesson&) {
    // The preparer has told the developer; Start may try again.
    _busy = false;
}
