#include "platform/KQQRScanHelper.h"

#include "engine/Shared.h"

KQQRScanHelper* KQQRScanHelper::getInstance() {
    return &engine::shared<KQQRScanHelper>();
}
