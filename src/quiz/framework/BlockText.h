#pragma once

#include "quiz/content/widgets/BlockText.h"
