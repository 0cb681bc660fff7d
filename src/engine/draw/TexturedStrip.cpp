#include "engine/draw/TexturedStrip.h"

namespace engine {
namespace {

/// A stretch between two ribs is cut at no more seams than this.
constexpr int maxSeams = 4096;

}  // namespace

TexturedStrip::TexturedStrip(TextureRef texture) : _texture(std::move(texture)) {}

void TexturedStrip::setTexture(TextureRef texture) {
    _texture = std::move(texture);
}

// A texture in an atlas cannot wrap round, so the ribbon is cut wherever the texture starts again.
void TexturedStrip::setRibs(std::span<const Rib> ribs) {
    _corners.clear();
    for (std::size_t i = 1; i < ribs.size(); ++i) {
        const Rib &from = ribs[i - 1], &to = ribs[i];
        const float span = to.along - from.along;
        if (!(span > 0 && span < maxSeams)) continue;
        const int pieces = std::ceil(to.along) - std::floor(from.along);
        for (int piece = 0; piece < pieces; ++piece) {
            const float seam = std::floor(from.along) + piece;
            for (const float along : {std::max(seam, from.along), std::min(seam + 1, to.along)}) {
                const float t = (along - from.along) / span;
                _corners.push_back({from.top.lerp(to.top, t), {along - seam, 0}});
                _corners.push_back({from.bottom.lerp(to.bottom, t), {along - seam, 1}});
            }
        }
    }
}

void TexturedStrip::draw(DrawList& list, const DrawState& state) {
    if (!_texture) return;
    constexpr std::array<std::uint16_t, 6> indices{0, 1, 2, 2, 1, 3};
    for (std::size_t first = 0; first < _corners.size(); first += 4) {
        list.addMesh(state, _texture, std::span(_corners).subspan(first, 4), indices);
    }
}

}  // namespace engine
