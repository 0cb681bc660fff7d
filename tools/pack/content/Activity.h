#pragma once

#include "tools/pack/Packer.h"
#include "tools/pack/content/Sources.h"

namespace pack::content {

/// An activity's definition laid over those that it extends, with the short forms of its options written out.
Json resolveActivity(const Json& definition, const Definitions& activities);

/// What the archive of a resolved activity holds.
/// `name` is the activity's, for the Vietnamese that a text has in it alone.
Bundle activityFiles(const Json& activity, Packer& packer, const Sources& sources, const std::string& name = {});

}  // namespace pack::content
