#include "core/DebugSwitches.h"

#include "platform/Config.h"

// The panel is the developers' own: its rows read as they always have, in every language.
std::vector<DebugSwitches::Switch> DebugSwitches::debugSwitches() {
    const platform::Config& config = platform::config();
    return {
        {"key.debug.environment.dev", "Môi trường v2 Product  (" + config.hosts.api + ")"},
        {"key.debug.environment.test", "Môi trường Test (" + config.testHosts.api + ")"},
        {"key.debug.act.details", "Hiển thị chi tiết activity đang học"},
        {"key.debug.global.device", "Giả lập thiết bị nước ngoài"},
        {"key.debug.parental.gate", "Tắt khóa bảng tính"},
        {"key.debug.default.profile", "Tạo profile mặc định"},
        {"key.debug.beta.lessons", "Giới hạn các lesson được học"},
    };
}
