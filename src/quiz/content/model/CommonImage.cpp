/*
 * Loads the shared picture sets on demand and keeps them in memory, so activities that draw on one
 * set see the same items and the same used marks. Both reset and getUnuseImages reach a set
 * through setOf, which reads and shuffles it on first access.
 */
#include "quiz/content/model/CommonImage.h"

#include <fmt/format.h>

#include "core/kqhelper/Device.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/Shared.h"
#include "quiz/content/model/ResHelper.h"

namespace kqdata {

CommonImage* CommonImage::getInstance() {
    return &engine::shared<CommonImage>();
}

std::string CommonImage::folderCommon(CommonType type) {
    return fmt::format("{}common_resource/{}/{}/", engine::files::writableFolder(),
                       kqhelper::device::isRetina() ? "hdr" : "hd", static_cast<int>(type));
}

std::string CommonImage::folderCommonJson(CommonType type) {
    return folderCommon(type) + "icons.json";
}

void CommonImage::reset(CommonType type) {
    math::Images& set = setOf(type);
    for (const math::ImageRef& image : set) image->used = false;
    engine::shuffleList(set);
}

math::Images CommonImage::getUnuseImages(CommonType type) {
    // Only the list is copied, not the items: erasing here leaves the set whole, and marking a
    // returned image drops it from the next call.
    math::Images unused = setOf(type);
    std::erase_if(unused, [](const math::ImageRef& image) { return image->used; });
    return unused;
}

math::Images& CommonImage::setOf(CommonType type) {
    std::optional<math::Images>& set = _sets.at(static_cast<int>(type));
    // An empty optional means not yet read; a set that was read and came out empty is not read
    // again.
    if (!set) {
        set = type == CommonType::none
                  ? math::Images{}
                  : math::resource::ResHelper::getImages(folderCommonJson(type), {}, folderCommon(type));
        engine::shuffleList(*set);
    }
    return *set;
}

}  // namespace kqdata
