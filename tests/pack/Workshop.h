#pragma once

#include <gmock/gmock.h>

#include "engine/Driver.h"
#include "tools/pack/Files.h"
#include "tools/pack/Packer.h"
#include "tools/pack/Store.h"

namespace pack {

/// A packer that knows the kit, with a store in a temporary folder.
class Workshop : public testing::Test {
protected:
    Workshop() {
        Bundle kit;
        packer.addFolder("assets/kit", kit);
    }

    Bundle bundleOf(std::string_view source) {
        Bundle bundle;
        packer.addSource(Json::parse(source, "source.json"), bundle);
        return bundle;
    }

    /// Packs the source into `package`, and gives how many files that had to make.
    int install(std::string_view source) {
        const int before = store.madeCount();
        store.install(bundleOf(source), package);
        return store.madeCount() - before;
    }

    engine::TemporaryFolder folder;
    std::filesystem::path package = folder.path() + "data";
    Packer packer{"node_modules"};
    Store store{folder.path() + "cache", 2};
};

}  // namespace pack
