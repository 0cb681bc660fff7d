#pragma once

#include <string>

#include "engine/Value.h"
#include "engine/detail/Service.h"

namespace engine {

/// The settings in memory, and the JSON file that they are kept in.
class SettingsStore : public Service<SettingsStore> {
public:
    explicit SettingsStore(std::string path);
    ~SettingsStore() { flush(); }

    const Value& all() const { return _values; }
    void set(std::string_view key, Value value);
    void erase(std::string_view key);
    bool flush();

private:
    std::string _path;
    Value _values = ValueMap{};
    bool _changed = false;
};

}  // namespace engine
