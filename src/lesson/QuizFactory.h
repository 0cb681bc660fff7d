#pragma once

#include <string_view>
#include <vector>

#include "data/RunActivity.h"

class Math_Quiz;

/// A quiz of the type that the activity names, set up but not started. Null for an unknown type, and when the
/// activity's files are unusable.
Math_Quiz* createQuizForActivity(const kq::db::RunActivity& activity);
/// The names of the types that the factory makes, in the order of their names.
std::vector<std::string_view> quizTypeNames();
