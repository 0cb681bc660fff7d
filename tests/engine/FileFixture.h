#pragma once

#include <gtest/gtest.h>

#include "engine/Driver.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/draw/Bitmap.h"
#include "engine/draw/Label.h"

namespace engine {

/// An engine with a font, and a searched folder that a test fills with its own files.
class FileFixture : public testing::Test {
protected:
    FileFixture() {
        files::setSearchPaths({folder.path()});
        fonts::setDefault("/usr/share/fonts/truetype/andika/Andika-Regular.ttf");
        missing::clear();
    }

    void write(const std::string& name, std::string_view text) {
        ASSERT_TRUE(files::write(folder.path() + name, text));
    }
    void writePicture(const std::string& name, int width, int height) {
        ASSERT_TRUE(Bitmap(width, height, colors::white).savePng(folder.path() + name));
    }

    TemporaryFolder folder;
    Driver driver;
};

}  // namespace engine
