/*
 * Turns drawings into PNG or JPEG products, and sets them into other SVG or onto a shared sheet. A
 * drawing's elements and box are first wrapped into a whole SVG document by document(), which both
 * raster() and trimmed() hand to librsvg. Products carry a recipe text and a function that makes
 * the bytes, so nothing is rendered while they are being built; trimmed() does parse the picture
 * at once, to measure it. GLib objects are held by Owned, and GLib errors become exceptions
 * through Fault.
 */
#include "tools/pack/picture/Drawing.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

namespace pack {
namespace {

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using Owned = std::unique_ptr<T, Unref>;

/// Collects the fault of a GLib call.
struct Fault {
    // Does nothing when no error was set, so a Fault can be left unused.
    ~Fault() { g_clear_error(&error); }
    void check(bool ok) const {
        if (!ok) throw std::runtime_error(error ? error->message : "the picture cannot be drawn");
    }
    GError* error = nullptr;
};

// The size is rounded to whole points before scaling, so that the larger quality is an exact
// multiple of the smaller: a width of 10.4 gives 10 and 20 pixels, where scaling first would give
// 21. Without preserveAspectRatio='none' the box would keep its proportions and could leave a thin
// gap at an edge of the rounded size. Tiny pictures still get one pixel.
std::string document(const Drawing& drawing, double scale) {
    const auto [corner, size] = drawing.box;
    return fmt::format(
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='{}' height='{}' "
        "viewBox='{} {} {} {}' preserveAspectRatio='none'>{}</svg>",
        std::max(1.0, std::round(std::round(size.x) * scale)), std::max(1.0, std::round(std::round(size.y) * scale)),
        corner.x, corner.y, size.x, size.y, drawing.elements);
}

Owned<RsvgHandle> parse(const std::string& svg) {
    Fault fault;
    Owned<RsvgHandle> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &fault.error));
    fault.check(handle != nullptr);
    return handle;
}

Bytes encode(GdkPixbuf* pixels, bool jpeg) {
    Bytes bytes;
    // gdk-pixbuf hands over the encoded file in pieces; returning true asks for the next one.
    const auto append = [](const gchar* data, gsize count, GError**, gpointer out) -> gboolean {
        static_cast<Bytes*>(out)->append(data, count);
        return true;
    };
    Fault fault;
    fault.check(gdk_pixbuf_save_to_callback(pixels, append, &bytes, jpeg ? "jpeg" : "png", &fault.error,
                                            jpeg ? "quality" : "compression", jpeg ? "92" : "4", nullptr));
    return bytes;
}

// Copies a frame onto the sheet and repeats its outermost pixels once around it. A 10x6 frame at
// (5, 5) thus covers x 4 to 15 and y 4 to 11, so a corner needs a free pixel on each side within
// the sheet, and neighbours need two between them to keep their rings apart.
void paste(const Bytes& png, GdkPixbuf* sheet, int x, int y) {
    Fault fault;
    const Owned<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type("png", &fault.error));
    fault.check(
        loader &&
        gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(png.data()), png.size(), &fault.error) &&
        gdk_pixbuf_loader_close(loader.get(), &fault.error));
    // Borrowed from the loader, which has to stay alive until the copying is done.
    GdkPixbuf* frame = gdk_pixbuf_loader_get_pixbuf(loader.get());
    const int width = gdk_pixbuf_get_width(frame), height = gdk_pixbuf_get_height(frame);
    gdk_pixbuf_copy_area(frame, 0, 0, width, height, sheet, x, y);
    gdk_pixbuf_copy_area(sheet, x, y, 1, height, sheet, x - 1, y);
    gdk_pixbuf_copy_area(sheet, x + width - 1, y, 1, height, sheet, x + width, y);
    // The rows come after the side columns and are two pixels wider than the frame, which also
    // fills the four corners of the ring.
    gdk_pixbuf_copy_area(sheet, x - 1, y, width + 2, 1, sheet, x - 1, y - 1);
    gdk_pixbuf_copy_area(sheet, x - 1, y + height - 1, width + 2, 1, sheet, x - 1, y + height);
}

}  // namespace

Product Drawing::raster(double scale, std::string_view path) const {
    const bool jpeg = path.ends_with(".jpg");
    std::string svg = document(*this, scale);
    // Holds the format and the complete SVG, including the scaled size, so any change to these
    // changes the recipe. It must be built before the text is moved into the function below.
    const std::string recipe = (jpeg ? "jpeg 1 " : "png 1 ") + svg;
    return {recipe, origin, [svg = std::move(svg), jpeg](const std::vector<Bytes>&) {
                const Owned<GdkPixbuf> pixels(rsvg_handle_get_pixbuf(parse(svg).get()));
                // This librsvg call reports no GError, so a null result gets the general message.
                Fault().check(pixels != nullptr);
                return encode(pixels.get(), jpeg);
            }};
}

void Drawing::addTo(Bundle& out, const std::string& path) const {
    for (const auto& [folder, scale] : qualities) out.add(folder + path, raster(scale, path));
}

std::string Drawing::addTo(Bundle& out) const {
    // Equal drawings get equal paths and are added once. Looking in the first quality's folder is
    // enough, because addTo() fills both folders together.
    const std::string path = fmt::format("drawn/{:.16}.png", hashOf(document(*this, 1)));
    if (!out.has(qualities[0].first + path)) addTo(out, path);
    return path;
}

// The nested viewBox maps the box's own corner to the given one: a 10x20 box at (3, 4), placed at
// (50, 60) with scale 2, fills 20x40 and its point (3, 4) lands on (50, 60).
std::string Drawing::placed(Pair corner, double scale) const {
    return fmt::format("<svg x='{}' y='{}' width='{}' height='{}' viewBox='{} {} {} {}'>{}</svg>", corner.x, corner.y,
                       box.size.x * scale, box.size.y * scale, box.corner.x, box.corner.y, box.size.x, box.size.y,
                       elements);
}

Drawing Drawing::trimmed() const {
    constexpr double margin = 1;
    const RsvgRectangle viewport{0, 0, box.size.x, box.size.y};
    RsvgRectangle ink{}, logical{};
    try {
        Fault fault;
        fault.check(rsvg_handle_get_geometry_for_layer(parse(document(*this, 1)).get(), nullptr, &viewport, &ink,
                                                       &logical, &fault.error));
    } catch (const std::runtime_error& error) {
        // Thrown again with the origin, so that the message can be traced to the source of the
        // picture.
        throw SourceError(origin, error.what());
    }
    // The ink is measured from the box's corner, cut to the box, widened by a point and rounded
    // outwards: ink from 4.3 to 9.6 gives 3 to 11. Ink that touches the edge lets the new box
    // reach one point beyond the old.
    const Pair low{std::floor(std::max(ink.x, 0.0) - margin), std::floor(std::max(ink.y, 0.0) - margin)};
    const Pair high{std::ceil(std::min(ink.x + ink.width, box.size.x) + margin),
                    std::ceil(std::min(ink.y + ink.height, box.size.y) + margin)};
    if (high.x <= low.x || high.y <= low.y) throw SourceError(origin, "this picture is empty");
    // Adding the old corner returns from measured positions to the coordinates that the elements
    // use.
    return {elements, {box.corner + low, high - low}, origin};
}

// Corner i belongs to frame i, so both lists need the same length and order. The recipe names the
// size and the corners, since these shape the result but are not part of the frames.
Product collage(Pair size, std::vector<Product> frames, std::vector<Pair> corners, Origin origin) {
    std::string recipe = fmt::format("collage 1 {} {}", size.x, size.y);
    for (const Pair& corner : corners) recipe += fmt::format(" {} {}", corner.x, corner.y);
    const auto make = [size, corners = std::move(corners)](const std::vector<Bytes>& pngs) {
        const Owned<GdkPixbuf> sheet(gdk_pixbuf_new(GDK_COLORSPACE_RGB, true, 8, int(size.x), int(size.y)));
        // A new pixbuf holds arbitrary memory; zero makes it fully transparent.
        gdk_pixbuf_fill(sheet.get(), 0);
        for (std::size_t i = 0; i < pngs.size(); ++i) paste(pngs[i], sheet.get(), int(corners[i].x), int(corners[i].y));
        return encode(sheet.get(), false);
    };
    return {recipe, std::move(origin), make, std::move(frames)};
}

}  // namespace pack
