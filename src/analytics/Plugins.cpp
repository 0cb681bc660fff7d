#include "analytics/Plugins.h"

#include "analytics/EventFile.h"
#include "core/NativeBridge.h"
#include "engine/Shared.h"

using namespace engine;

namespace kq::analytics {
namespace {

std::string textOnly(const Value& value) {
    return value.isString() ? value.toJson() : "";
}

std::string numberOrText(const Value& value) {
    return value.isNumber() ? value.toJson() : textOnly(value);
}

std::string numberTextOrNull(const Value& value) {
    return value.isNumber() || value.isString() ? value.toJson() : "null";
}

}  // namespace

Firebase* Firebase::getInstance() {
    return &shared<Firebase>();
}

void Firebase::logEvent(const std::string& name, const EventParams& params) {
    record("firebase", "event", name, toJsonObject(params, numberOrText));
}

void Firebase::setIdentifier(const std::string& id) {
    record("firebase", "identifier", id);
}

void Firebase::setUserProperties(const UserProperties& properties) {
    record("firebase", "properties", "", toJsonObject({properties.begin(), properties.end()}, textOnly));
}

void Firebase::initCloudMessaging() {
    if (const std::string token = NativeBridge::getDeviceToken(); !token.empty()) listener.OnTokenReceived(token);
}

Facebook* Facebook::getInstance() {
    return &shared<Facebook>();
}

void Facebook::logEvent(const std::string& name, const EventParams& params) {
    record("facebook", "event", name, toJsonObject(params, numberTextOrNull));
}

void Facebook::setIdentifier(const std::string& id) {
    record("facebook", "identifier", id);
}

void Facebook::setUserProperties(const UserProperties& properties) {
    record("facebook", "properties", "", toJsonObject({properties.begin(), properties.end()}, numberTextOrNull));
}

}  // namespace kq::analytics
