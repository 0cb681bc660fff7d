#pragma once

#include "tools/pack/content/Sources.h"

namespace pack::content {

/// The items that a list stands for, whole and each with an "id" of its own. An entry of the list is the name of an
/// item of the library, a query on the library, or an item written out.
Json::Array resolveItems(const Json& list, const Definitions& library);

}  // namespace pack::content
