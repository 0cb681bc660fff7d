#pragma once

#include <algorithm>
#include <vector>

#include "core/kqhelper/String.h"
#include "engine/Random.h"

namespace libs::vector_utils {

template <class T>
void shuffle(std::vector<T>& items) {
    engine::shuffleList(items);
}

/// Sorts the items and drops the repeats.
template <class T>
void make_unique(std::vector<T>& items) {
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
}

}  // namespace libs::vector_utils

namespace libs::str_utils {

using kqhelper::string::split;

}  // namespace libs::str_utils
