// The engine's foundations. Nodes that draw are in draw/, widgets and layouts in widgets/, animations in media/;
// include those one by one. docs/engine.md is the guide.
#pragma once

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Events.h"
#include "engine/Files.h"
#include "engine/Geometry.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Shared.h"
#include "engine/Stage.h"
#include "engine/Tasks.h"
#include "engine/Value.h"
