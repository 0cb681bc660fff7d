#pragma once

#include "data/RunActivity.h"

class Math_Quiz;

/// A quiz of the type that the activity names, set up but not started. Null for an unknown type, and when the
/// activity's files are unusable.
Math_Quiz* createQuizForActivity(const kq::db::RunActivity& activity);
