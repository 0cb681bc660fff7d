#include "engine/backend/GlRenderer.h"

#include <GLES2/gl2.h>

#include "engine/Runtime.h"
#include "engine/Stage.h"
#include "engine/draw/Atlas.h"
#include "engine/draw/Bitmap.h"

namespace engine {
namespace {

enum Attribute : GLuint { positionAttribute, uvAttribute, colorAttribute };

constexpr const char* vertexShader = R"(
    uniform vec4 projection;
    uniform vec2 uvScale;
    attribute vec2 position;
    attribute vec2 uv;
    attribute vec4 color;
    varying vec2 place;
    varying vec4 tint;
    void main() {
        gl_Position = vec4(position * projection.xy + projection.zw, 0.0, 1.0);
        place = uv * uvScale;
        tint = color;
    })";

// A software rasteriser runs this for every pixel, so it does nothing that the atlas can do beforehand.
constexpr const char* paintShader = R"(
    precision highp float;
    uniform sampler2D page;
    varying vec2 place;
    varying vec4 tint;
    void main() {
        gl_FragColor = texture2D(page, place) * tint;
    })";

constexpr const char* cutOutShader = R"(
    precision highp float;
    uniform sampler2D page;
    uniform float threshold;
    varying vec2 place;
    varying vec4 tint;
    void main() {
        if (texture2D(page, place).a * tint.a <= threshold) discard;
        gl_FragColor = tint;
    })";

void attachShader(GLuint program, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

const void* bufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void pointAtVertices(int first) {
    using Vertex = DrawList::Vertex;
    const auto member = [&](std::size_t offset) { return bufferOffset(first * sizeof(Vertex) + offset); };
    glVertexAttribPointer(positionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), member(offsetof(Vertex, position)));
    glVertexAttribPointer(uvAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), member(offsetof(Vertex, uv)));
    glVertexAttribPointer(colorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          member(offsetof(Vertex, color)));
}

using PixelBox = GlRenderer::PixelBox;

/// The pixels that a batch's scissor lets through.
PixelBox scissorOf(const Rect& area, const Letterbox& box) {
    const Vec2 low = box.origin + area.origin * box.pixelsPerPoint,
               high = box.origin + area.at(1, 1) * box.pixelsPerPoint;
    return {static_cast<int>(std::lround(low.x)), static_cast<int>(std::lround(low.y)),
            static_cast<int>(std::lround(high.x)), static_cast<int>(std::lround(high.y))};
}

/// Every pixel that anything drawn within the area can touch, and one more on each side.
PixelBox pixelsAround(const Rect& area, const Letterbox& box, Size surface) {
    const Vec2 low = box.origin + area.origin * box.pixelsPerPoint,
               high = box.origin + area.at(1, 1) * box.pixelsPerPoint;
    const PixelBox around{static_cast<int>(std::floor(low.x)) - 1, static_cast<int>(std::floor(low.y)) - 1,
                          static_cast<int>(std::ceil(high.x)) + 1, static_cast<int>(std::ceil(high.y)) + 1};
    return around.within({0, 0, static_cast<int>(surface.width), static_cast<int>(surface.height)});
}

/// The points that a batch's triangles cover, within its scissor.
Rect reachOf(const DrawList::Batch& batch, std::span<const DrawList::Vertex> vertices,
             std::span<const std::uint16_t> indices) {
    if (batch.indexCount == 0) return {};
    Vec2 low = vertices[batch.firstVertex + indices[batch.firstIndex]].position, high = low;
    for (const std::uint16_t index : indices.subspan(batch.firstIndex, batch.indexCount)) {
        const Vec2 at = vertices[batch.firstVertex + index].position;
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    return Rect{low, {high.x - low.x, high.y - low.y}}.intersectedWith(batch.scissor);
}

void setStencil(const DrawList::Batch& batch) {
    const bool paints = batch.effect == DrawList::Effect::Paint;
    glColorMask(paints, paints, paints, paints);
    if (paints && batch.stencil == 0) return glDisable(GL_STENCIL_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, batch.stencil, 0xFF);
    const GLenum change = batch.effect == DrawList::Effect::RaiseStencil ? GL_INCR : GL_DECR;
    glStencilOp(GL_KEEP, GL_KEEP, paints ? GL_KEEP : change);
}

GLuint createTexture(int width, int height, GLint filtering = GL_LINEAR) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
        glTexParameteri(GL_TEXTURE_2D, filter, filtering);
    }
    for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, wrap, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return id;
}

}  // namespace

Letterbox::Letterbox(Size surface) : pixelsPerPoint(visibleSize().scaleToFit(surface)) {
    const Size margin = (surface - visibleSize() * pixelsPerPoint) / 2;
    origin = {std::round(margin.width), std::round(margin.height)};
}

Vec2 windowToWorld(Vec2 point, Size window, Size surface) {
    const Letterbox box(surface);
    const Vec2 pixel = surface.at(point.x / std::max(window.width, 1.f), 1 - point.y / std::max(window.height, 1.f));
    return (pixel - box.origin) / box.pixelsPerPoint;
}

// The cut-out program is linked when a clip first needs it: the first screens have none, and a software renderer
// takes milliseconds of the start to link one.
GlRenderer::GlRenderer() : _paint(link(paintShader)) {
    std::array<GLuint, 2> buffers{};
    glGenBuffers(buffers.size(), buffers.data());
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    for (const GLuint attribute : {positionAttribute, uvAttribute, colorAttribute})
        glEnableVertexAttribArray(attribute);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
    glClearColor(0, 0, 0, 1);
}

GlRenderer::Program GlRenderer::link(const char* fragmentShader) {
    const GLuint id = glCreateProgram();
    attachShader(id, GL_VERTEX_SHADER, vertexShader);
    attachShader(id, GL_FRAGMENT_SHADER, fragmentShader);
    glBindAttribLocation(id, positionAttribute, "position");
    glBindAttribLocation(id, uvAttribute, "uv");
    glBindAttribLocation(id, colorAttribute, "color");
    glLinkProgram(id);
    GLint linked = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (!linked) throw StartError("The graphics driver cannot run OpenGL ES 2 shaders.");
    return {id, glGetUniformLocation(id, "projection"), glGetUniformLocation(id, "threshold"),
            glGetUniformLocation(id, "uvScale")};
}

void GlRenderer::project(const Program& program) const {
    glUseProgram(program.id);
    glUniform4f(program.projection, _projection[0], _projection[1], _projection[2], _projection[3]);
}

void GlRenderer::renderWhole(const DrawList& list, Size surface) {
    uploadPending(list);
    drawList(list, surface, nullptr);
    // A window's swap would hand the frame to the driver, but an offscreen surface's does nothing: unflushed, the
    // driver would keep every frame's work, and what it holds, until something made it wait.
    glFlush();
}

void GlRenderer::render(const DrawList& list, Size surface) {
    _surfaceShowsLast = false;
    renderWhole(list, surface);
}

std::vector<GlRenderer::PixelBox> GlRenderer::renderChanges(const DrawList& list, Size surface,
                                                            std::span<const Rect> areas, Surface holds) {
    // The frame before is finished first: a software renderer would otherwise keep several frames' work in hand, and
    // every picture that they draw, tens of megabytes through a lesson.
    glFinish();
    const std::vector<Rect> changed(areas.begin(), areas.end());
    // The first picture goes straight to the window, sooner; where the surface forgets, the frame to keep is made
    // for the next.
    if (holds != Surface::Forgets || !std::exchange(_hasRendered, true) || !keepFrameOf(surface)) {
        const bool inPart = holds == Surface::HoldsLast && _surfaceShowsLast;
        uploadPending(list);
        drawList(list, surface, inPart ? &changed : nullptr);
        glFlush();
        _kept.isCurrent = false;
        _surfaceShowsLast = true;
        // A frame in which nothing changed is shown again because the window lost its picture: it is shown whole.
        std::vector<PixelBox> boxes;
        if (inPart) {
            const Letterbox box(surface);
            for (const Rect& area : changed) {
                if (const PixelBox around = pixelsAround(area, box, surface); !around.isEmpty())
                    boxes.push_back(around);
            }
        }
        if (boxes.empty()) boxes.push_back(PixelBox::whole(surface));
        return boxes;
    }
    uploadPending(list);
    glBindFramebuffer(GL_FRAMEBUFFER, _kept.frame.id);
    drawList(list, surface, _kept.isCurrent ? &changed : nullptr);
    _kept.isCurrent = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    copyKeptFrame(surface);
    _surfaceShowsLast = true;
    return {PixelBox::whole(surface)};
}

std::unique_ptr<Bitmap> GlRenderer::capture(const DrawList& list, Size surface) {
    std::optional<Framebuffer> apart = Framebuffer::make(surface);
    if (!apart) {
        render(list, surface);
        return readPixels(surface);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, apart->id);
    renderWhole(list, surface);
    std::unique_ptr<Bitmap> pixels = readPixels(surface);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    apart->drop();
    return pixels;
}

// The kept frame, pixel for pixel, alpha and all.
void GlRenderer::copyKeptFrame(Size surface) {
    const float width = surface.width, height = surface.height;
    const DrawList::Vertex corners[] = {{{0, 0}, {0, 0}, colors::white},      {{width, 0}, {1, 0}, colors::white},
                                        {{0, height}, {0, 1}, colors::white}, {{0, height}, {0, 1}, colors::white},
                                        {{width, 0}, {1, 0}, colors::white},  {{width, height}, {1, 1}, colors::white}};
    glViewport(0, 0, surface.width, surface.height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glColorMask(true, true, true, true);
    glUseProgram(_paint.id);
    glUniform4f(_paint.projection, 2 / width, 2 / height, -1, -1);
    glUniform2f(_paint.uvScale, 1, 1);
    glBindTexture(GL_TEXTURE_2D, _kept.frame.texture);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STREAM_DRAW);
    pointAtVertices(0);
    glDrawArrays(GL_TRIANGLES, 0, std::size(corners));
    glEnable(GL_BLEND);
    glFlush();
}

void GlRenderer::uploadPending(const DrawList& list) {
    setAsideDeadPages(list);
    std::vector<std::shared_ptr<AtlasPage>> filling;
    for (const DrawList::Batch& batch : list.getBatches()) {
        if (!batch.page->pending.empty() && std::ranges::find(filling, batch.page) == filling.end()) {
            filling.push_back(batch.page);
        }
    }
    // A texture that changes between draw calls would make the driver wait for them. The helpers paint while each
    // texture is made tall enough for all that comes into it, at once.
    PendingPaints paints(filling);
    for (const auto& page : filling) bindPage(page, page->filledRows);
    const AtlasPage* bound = nullptr;
    int boundRows = 0;
    while (auto paint = paints.next()) {
        const int rows = paint->y + paint->height;
        if (paint->page.get() != bound || rows > boundRows) {
            bound = paint->page.get();
            boundRows = bindPage(paint->page, rows).height;
        }
        paint->handOver([&](int top, const Bitmap& pixels) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, paint->x, paint->y + top, pixels.getWidth(), pixels.getHeight(), GL_RGBA,
                            GL_UNSIGNED_BYTE, pixels.getPixels().data());
        });
    }
    for (const PageTexture& texture : _setAside) glDeleteTextures(1, &texture.id);
    _setAside.clear();
}

// Within an area, everything is drawn again that may touch it, in its order, and nothing outside it.
void GlRenderer::drawList(const DrawList& list, Size surface, const std::vector<Rect>* areas) {
    glViewport(0, 0, surface.width, surface.height);
    glColorMask(true, true, true, true);
    const bool usesStencil = std::ranges::any_of(
        list.getBatches(), [](const DrawList::Batch& batch) { return batch.effect != DrawList::Effect::Paint; });
    const Letterbox box(surface);
    const Vec2 pixel{2 / surface.width, 2 / surface.height};
    _projection = {pixel.x * box.pixelsPerPoint, pixel.y * box.pixelsPerPoint, pixel.x * box.origin.x - 1,
                   pixel.y * box.origin.y - 1};
    for (const Program& program : {_paint, _cutOut}) {
        if (program.id) project(program);
    }
    const std::span vertices(list.getVertices());
    const std::span indices(list.getIndices());
    glBufferData(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data(), GL_STREAM_DRAW);

    if (!areas) {
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT | (usesStencil ? GL_STENCIL_BUFFER_BIT : 0));
        glEnable(GL_SCISSOR_TEST);
        for (const DrawList::Batch& batch : list.getBatches()) drawBatch(batch, scissorOf(batch.scissor, box));
        return;
    }
    // A box draws only the batches whose triangles reach into it: a draw call more for each box costs the renderer
    // its setup even where it touches no pixel.
    std::vector<PixelBox> reaches;
    reaches.reserve(list.getBatches().size());
    for (const DrawList::Batch& batch : list.getBatches()) {
        reaches.push_back(pixelsAround(reachOf(batch, vertices, indices), box, surface));
    }
    glEnable(GL_SCISSOR_TEST);
    for (const Rect& area : *areas) {
        const PixelBox around = pixelsAround(area, box, surface);
        if (around.isEmpty()) continue;
        glScissor(around.left, around.bottom, around.right - around.left, around.top - around.bottom);
        glColorMask(true, true, true, true);
        glDisable(GL_STENCIL_TEST);
        glClear(GL_COLOR_BUFFER_BIT | (usesStencil ? GL_STENCIL_BUFFER_BIT : 0));
        for (std::size_t i = 0; i < reaches.size(); ++i) {
            const DrawList::Batch& batch = list.getBatches()[i];
            const PixelBox inside = scissorOf(batch.scissor, box).within(around);
            if (!inside.isEmpty() && !reaches[i].within(around).isEmpty()) drawBatch(batch, inside);
        }
    }
}

bool GlRenderer::keepFrameOf(Size surface) {
    if (_cannotKeep) return false;
    if (_kept.frame.id && _kept.frame.size == surface) return true;
    _kept.frame.drop();
    _kept.isCurrent = false;
    if (auto made = Framebuffer::make(surface)) {
        _kept.frame = *made;
        return true;
    }
    // Then every frame is drawn whole, straight onto the surface.
    _cannotKeep = true;
    return false;
}

std::optional<GlRenderer::Framebuffer> GlRenderer::Framebuffer::make(Size size) {
    Framebuffer made{.size = size};
    made.texture = createTexture(size.width, size.height, GL_NEAREST);
    glGenRenderbuffers(1, &made.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, made.stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, size.width, size.height);
    glGenFramebuffers(1, &made.id);
    glBindFramebuffer(GL_FRAMEBUFFER, made.id);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, made.stencil);
    const bool isComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (isComplete) return made;
    made.drop();
    return std::nullopt;
}

void GlRenderer::Framebuffer::drop() {
    if (id) glDeleteFramebuffers(1, &id);
    if (stencil) glDeleteRenderbuffers(1, &stencil);
    if (texture) glDeleteTextures(1, &texture);
    *this = {};
}

GlRenderer::PixelBox GlRenderer::PixelBox::within(const PixelBox& other) const {
    return {std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
            std::min(top, other.top)};
}

void GlRenderer::drawBatch(const DrawList::Batch& batch, const PixelBox& scissor) {
    const bool cutsOut = batch.alphaThreshold >= 0;
    if (cutsOut && !_cutOut.id) {
        _cutOut = link(cutOutShader);
        project(_cutOut);
    }
    glUseProgram(cutsOut ? _cutOut.id : _paint.id);
    if (cutsOut) glUniform1f(_cutOut.threshold, batch.alphaThreshold);
    const PageTexture& texture = bindPage(batch.page);
    glUniform2f((cutsOut ? _cutOut : _paint).uvScale, 1,
                static_cast<float>(batch.page->height) / static_cast<float>(texture.height));
    glScissor(scissor.left, scissor.bottom, scissor.right - scissor.left, scissor.top - scissor.bottom);
    setStencil(batch);
    pointAtVertices(batch.firstVertex);
    glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_SHORT,
                   bufferOffset(batch.firstIndex * sizeof(GLushort)));
}

// A page that the atlas gave up may still be in the list shown last, but it is never drawn again. The software
// rasteriser holds a deleted texture's memory until it next draws, so a page that replaces it, filled before that,
// would lie beside it: it takes over a dead texture of the height that its rows need instead, whose memory it fills.
// A taller one goes, so that a page refilled with fewer rows holds less.
void GlRenderer::setAsideDeadPages(const DrawList& list) {
    std::erase_if(_textures, [&](const PageTexture& texture) {
        const std::shared_ptr<AtlasPage> page = texture.page.lock();
        const bool isDead =
            !page || (page->isGivenUp &&
                      std::ranges::none_of(list.getBatches(), [&](const auto& batch) { return batch.page == page; }));
        if (isDead) _setAside.push_back(texture);
        return isDead;
    });
}

GlRenderer::PageTexture& GlRenderer::bindPage(const std::shared_ptr<AtlasPage>& page, int rows) {
    // In steps of a band of rows, so that a page a little past half full does not take a texture of its whole height.
    constexpr int band = 64;
    const int height = std::min((std::max(rows, 1) + band - 1) / band * band, page->height);
    const auto known =
        std::ranges::find(_textures, page, [](const PageTexture& texture) { return texture.page.lock(); });
    if (known == _textures.end()) {
        const auto fits = std::ranges::find_if(_setAside, [&](const PageTexture& texture) {
            return texture.width == page->width && texture.height == height;
        });
        if (fits == _setAside.end()) {
            return _textures.emplace_back(PageTexture{page, createTexture(page->width, height), page->width, height});
        }
        const PageTexture taken{page, fits->id, fits->width, fits->height};
        _setAside.erase(fits);
        glBindTexture(GL_TEXTURE_2D, taken.id);
        return _textures.emplace_back(taken);
    }
    if (height <= known->height) {
        glBindTexture(GL_TEXTURE_2D, known->id);
        return *known;
    }
    // The rows that it holds are copied into a taller texture, through a framebuffer that reads the old one.
    GLint drawingInto = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawingInto);
    const GLuint grown = createTexture(page->width, height);
    GLuint reader = 0;
    glGenFramebuffers(1, &reader);
    glBindFramebuffer(GL_FRAMEBUFFER, reader);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, known->id, 0);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, page->width, known->height);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawingInto));
    glDeleteFramebuffers(1, &reader);
    glDeleteTextures(1, &known->id);
    known->id = grown;
    known->height = height;
    return *known;
}

std::unique_ptr<Bitmap> GlRenderer::readPixels(Size surface) const {
    const int width = surface.width, height = surface.height;
    auto bitmap = std::make_unique<Bitmap>(width, height);
    Color* const pixels = bitmap->getPixels().data();
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(pixels + y * width, pixels + (y + 1) * width, pixels + (height - 1 - y) * width);
    }
    return bitmap;
}

}  // namespace engine
