/*
 * Gives typed access to engine::settings. Setters go through store, which flushes at once unless
 * _isHolding is set, and getters go through storedOr.
 */
#include "core/TWDefault.h"

#include "engine/Settings.h"
#include "engine/Shared.h"

using namespace engine;

namespace {

Value storedOr(std::string_view key, Value fallback) {
    // The fallback serves a missing key alone: a stored 0, false or empty text is returned as it
    // is.
    return settings::has(key) ? settings::get(key) : std::move(fallback);
}

}  // namespace

TWDefault* TWDefault::getInstance() {
    return &shared<TWDefault>();
}

void TWDefault::store(std::string_view key, Value value) {
    settings::set(key, std::move(value));
    if (!_isHolding) settings::flush();
}

void TWDefault::saveHeld() {
    // Holds do not nest: one call ends them all. Without a hold it just flushes.
    _isHolding = false;
    settings::flush();
}

void TWDefault::setIntegerForKey(std::string_view key, int value) {
    store(key, value);
}

int TWDefault::getIntegerForKey(std::string_view key, int fallback) const {
    return storedOr(key, fallback).asInt();
}

void TWDefault::setFloatForKey(std::string_view key, float value) {
    store(key, value);
}

float TWDefault::getFloatForKey(std::string_view key, float fallback) const {
    return storedOr(key, fallback).asFloat();
}

void TWDefault::setBoolForKey(std::string_view key, bool value) {
    store(key, value);
}

bool TWDefault::getBoolForKey(std::string_view key, bool fallback) const {
    return storedOr(key, fallback).asBool();
}

void TWDefault::setStringForKey(std::string_view key, std::string_view value) {
    store(key, value);
}

std::string TWDefault::getStringForKey(std::string_view key, std::string_view fallback) const {
    return storedOr(key, fallback).asString();
}

void TWDefault::deleteValueForKey(std::string_view key) {
    settings::erase(key);
    // Follows the same rule as store: while saves are held, the removal waits for saveHeld().
    if (!_isHolding) settings::flush();
}
