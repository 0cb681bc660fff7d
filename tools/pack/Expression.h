#pragma once

#include <string_view>

#include "tools/pack/Expand.h"

namespace pack {

/// The value of what stands between braces in a source: a variable, arithmetic, a function or a choice.
Json evaluate(std::string_view expression, const Variables& variables, const Origin& origin);

/// False for null, false, 0, and an empty string or list.
bool isTrue(const Json& value);

}  // namespace pack
