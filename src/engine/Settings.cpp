/*
 * Keeps the settings as one map in memory, read from JSON when the store is built and written back
 * whole by flush(). The functions in settings forward to that store, where an edit only raises
 * _changed until flush() clears it.
 */
#include "engine/Settings.h"

#include "engine/Files.h"
#include "engine/detail/SettingsStore.h"

namespace engine {

SettingsStore::SettingsStore(std::string path) : _path(std::move(path)) {
    if (!files::exists(_path)) return;
    const auto stored = Value::fromJson(files::readIfPresent(_path).value_or(""));
    if (stored && stored->isMap()) {
        _values = *stored;
    } else {
        // Text that does not parse, or whose root is no map, such as [1], is set aside and the
        // store starts empty.
        files::setAside(_path);
    }
}

void SettingsStore::set(std::string_view key, Value value) {
    if (_values.has(key) && _values[key] == value) return;
    _values.editMap()[std::string(key)] = std::move(value);
    _changed = true;
}

void SettingsStore::erase(std::string_view key) {
    if (_values.editMap().erase(std::string(key)) > 0) _changed = true;
}

bool SettingsStore::flush() {
    // With an empty path nothing is written and the changes count as saved. A failed write leaves
    // _changed set.
    if (_changed && (_path.empty() || files::write(_path, _values.toJson(), files::Access::OwnerOnly)))
        _changed = false;
    return !_changed;
}

namespace settings {

Value get(std::string_view key) {
    return SettingsStore::get().all()[key];
}

bool has(std::string_view key) {
    return SettingsStore::get().all().has(key);
}

void set(std::string_view key, Value value) {
    SettingsStore::get().set(key, std::move(value));
}

void erase(std::string_view key) {
    SettingsStore::get().erase(key);
}

void clear() {
    // Walks a copy, since erase() takes entries out of the stored map.
    for (const auto& [key, value] : ValueMap(SettingsStore::get().all().asMap())) erase(key);
}

const Value& all() {
    return SettingsStore::get().all();
}

bool flush() {
    return SettingsStore::get().flush();
}

}  // namespace settings
}  // namespace engine
