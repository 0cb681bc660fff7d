/*
 * Gives both services one way of recording: each call becomes a record under the service's name,
 * and two writers picked at construction turn the values of events and of user properties into
 * JSON.
 */
#include "analytics/Plugins.h"

#include "core/NativeBridge.h"
#include "engine/Shared.h"

using namespace engine;

namespace kq::analytics {
namespace {

std::string textOnly(const Value& value) {
    // Empty means that the value is left out. A string's own JSON cannot be mistaken for that,
    // since even an empty text has its quotes.
    return value.isString() ? value.toJson() : "";
}

std::string numberOrText(const Value& value) {
    return value.isNumber() ? value.toJson() : textOnly(value);
}

std::string numberTextOrNull(const Value& value) {
    return value.isNumber() || value.isString() ? value.toJson() : "null";
}

}  // namespace

void FilePlugin::logEvent(const std::string& name, const EventParams& params) {
    record(_service, "event", name, toJsonObject(params, _eventValue));
}

void FilePlugin::setIdentifier(const std::string& id) {
    record(_service, "identifier", id);
}

void FilePlugin::setUserProperties(const UserProperties& properties) {
    // The properties are copied into event parameters so that the same function can write them;
    // they have no name of their own.
    record(_service, "properties", "", toJsonObject({properties.begin(), properties.end()}, _propertyValue));
}

Firebase* Firebase::getInstance() {
    return &shared<Firebase>();
}

Firebase::Firebase() : FilePlugin("firebase", numberOrText, textOnly) {}

void Firebase::initCloudMessaging() {
    if (const std::string token = NativeBridge::getDeviceToken(); !token.empty()) listener.OnTokenReceived(token);
}

Facebook* Facebook::getInstance() {
    return &shared<Facebook>();
}

Facebook::Facebook() : FilePlugin("facebook", numberTextOrNull, numberTextOrNull) {}

}  // namespace kq::analytics
