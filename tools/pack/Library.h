#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/pack/Json.h"

namespace pack {

/// All that the sources have named, by section ("pictures", "layouts"...), for other sources to "use".
class Library {
public:
    void define(const std::string& section, const std::string& name, Json definition);

    /// Of several with one name, the nearest to `user` in the folder tree; of those, the first defined.
    const Json* find(const std::string& section, const std::string& name, const Origin& user,
                     const std::vector<const Json*>& except = {}) const;

    /// The source with every "use" worked in and every null member gone. A string is the name to use.
    Json resolve(const std::string& section, const Json& source) const;

private:
    std::multimap<std::pair<std::string, std::string>, Json> _definitions;
};

}  // namespace pack
