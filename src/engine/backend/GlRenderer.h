#pragma once

#include <memory>
#include <vector>

#include "engine/draw/DrawList.h"

namespace engine {

class Bitmap;

/// Where the stage lies on a surface: as large as fits, in the middle, on whole pixels.
struct Letterbox {
    explicit Letterbox(Size surface);

    float pixelsPerPoint;
    /// In pixels, from the surface's lower left corner.
    Vec2 origin;
};

/// The world point under a point of a window, given in the window's units from its upper left corner. On a dense
/// display those units are larger than the surface's pixels.
Vec2 windowToWorld(Vec2 point, Size window, Size surface);

/// Draws lists with OpenGL ES 2. Its context must be current for as long as it lives, and owns all that it makes.
class GlRenderer {
public:
    /// Throws StartError.
    GlRenderer();

    void render(const DrawList& list, Size surface);
    /// What was last rendered.
    std::unique_ptr<Bitmap> readPixels(Size surface) const;

private:
    struct Program {
        unsigned id = 0;
        int projection = -1;
        int threshold = -1;
    };
    struct PageTexture {
        std::weak_ptr<AtlasPage> page;
        unsigned id = 0;
    };

    static Program link(const char* fragmentShader);
    void dropDeadPages();
    void bindPage(const std::shared_ptr<AtlasPage>& page);
    void drawBatch(const DrawList::Batch& batch, const Letterbox& box);

    Program _paint;
    Program _cutOut;
    std::vector<PageTexture> _textures;
};

}  // namespace engine
