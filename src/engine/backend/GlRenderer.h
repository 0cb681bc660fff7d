#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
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
    /// A box of whole pixels, from the surface's lower left corner.
    struct PixelBox {
        int left = 0, bottom = 0, right = 0, top = 0;

        static PixelBox whole(Size surface) {
            return {0, 0, static_cast<int>(surface.width), static_cast<int>(surface.height)};
        }
        bool isEmpty() const { return right <= left || top <= bottom; }
        PixelBox within(const PixelBox& other) const;
    };

    /// Throws StartError.
    GlRenderer();

    /// What a window's surface holds when a frame is drawn on it.
    enum class Surface {
        /// The frame last shown on it.
        HoldsLast,
        /// Nothing yet, but each frame shown on it from now on: a surface that keeps its frames, just made anew.
        HoldsNext,
        /// Nothing that can be counted on.
        Forgets,
    };

    /// Draws the whole list on the surface.
    void render(const DrawList& list, Size surface);
    /// Draws the list, only within the areas where what lies outside them is the last list drawn, and gives the
    /// boxes of the surface to show. `areas` are in world points. Where the surface holds the frame that this drew
    /// on it last, and nothing has been drawn on it since, just the areas are drawn straight onto it; where it holds
    /// nothing, the list is drawn into a frame kept from one list to the next, which is copied onto the surface
    /// whole, or straight onto the surface where the driver can keep no frame.
    std::vector<PixelBox> renderChanges(const DrawList& list, Size surface, std::span<const Rect> areas, Surface holds);
    /// The surface no longer holds what was drawn on it, whatever it is said to hold: the next list that
    /// renderChanges() draws is drawn onto it whole, or copied onto it whole from the kept frame.
    void forgetSurface() { _surfaceShowsLast = false; }
    /// The whole list as it would be shown, drawn apart from the surface, which is left as it was.
    std::unique_ptr<Bitmap> capture(const DrawList& list, Size surface);
    /// What was last rendered.
    std::unique_ptr<Bitmap> readPixels(Size surface) const;

private:
    struct Program {
        unsigned id = 0;
        int projection = -1;
        int threshold = -1;
        int uvScale = -1;
    };
    /// A page's texture holds only its rows up to the last that has been filled, rounded up to a band of 64, and
    /// grows as they fill.
    struct PageTexture {
        std::weak_ptr<AtlasPage> page;
        unsigned id = 0;
        int width = 0;
        int height = 0;
    };

    /// A frame drawn apart from the surface, with a stencil of its own.
    struct Framebuffer {
        unsigned id = 0;
        unsigned texture = 0;
        unsigned stencil = 0;
        Size size;

        /// None where the driver cannot make one.
        static std::optional<Framebuffer> make(Size size);
        void drop();
    };
    /// A frame that lasts from one list to the next, so that only what changed need be drawn where the surface
    /// holds nothing.
    struct KeptFrame {
        Framebuffer frame;
        /// Whether it holds the list that renderChanges() drew last.
        bool isCurrent = false;
    };

    static Program link(const char* fragmentShader);
    /// Uses the program, with the projection of the list being drawn.
    void project(const Program& program) const;
    void renderWhole(const DrawList& list, Size surface);
    void copyKeptFrame(Size surface);
    void uploadPending(const DrawList& list);
    /// All of it when there are no areas.
    void drawList(const DrawList& list, Size surface, const std::vector<Rect>* areas);
    bool keepFrameOf(Size surface);
    /// Sets aside the textures of pages that the list does not draw from and that nothing will draw from again.
    void setAsideDeadPages(const DrawList& list);
    /// Binds the page's texture, made tall enough for rows up to `rows`, and gives it.
    PageTexture& bindPage(const std::shared_ptr<AtlasPage>& page, int rows = 0);
    void drawBatch(const DrawList::Batch& batch, const PixelBox& scissor);

    Program _paint;
    /// None until a batch cuts out.
    Program _cutOut;
    /// From points to clip space: the scale and the offset, for x and y.
    std::array<float, 4> _projection{};
    KeptFrame _kept;
    bool _cannotKeep = false;
    bool _hasRendered = false;
    /// Whether the surface was last given the list that renderChanges() drew, rather than another drawn on it.
    bool _surfaceShowsLast = false;
    std::vector<PageTexture> _textures;
    /// Textures of dead pages, for new pages to take over while a list's pictures are copied in.
    std::vector<PageTexture> _setAside;
};

}  // namespace engine
