/*
 * Follows a picture from its file to the page it is drawn from: decoding and caching, painting a
 * Rendition at some size, and placing it in an Atlas. Placing a picture leaves an upload pending
 * on its page, and PendingPaints takes those uploads and hands each one over in bands. Much of the
 * checking sets two routes to the same pixels against each other, such as rows against a whole
 * bitmap, or a part against the full picture. The atlas tests call beginFrame before placing and
 * move time with the driver, because pages are kept or given up according to what recent frames
 * placed and when. They watch pages and pixels through weak pointers, or through isGivenUp while a
 * shared pointer holds the page.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <png.h>

#include <algorithm>

#include "DrawSupport.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "engine/draw/Atlas.h"
#include "engine/draw/Font.h"
#include "engine/draw/Sprite.h"

using namespace engine;
using namespace engine::test;

namespace {

/// The bands that are handed over, put together.
struct Banded {
    // Has to be as large as the whole picture before the first band arrives, since bands are
    // written into it and never enlarge it.
    Bitmap whole;

    // The row top is where the band starts in the whole picture; rows inside the band count from
    // 0.
    void operator()(int top, const Bitmap& band) {
        for (int y = 0; y < band.getHeight(); ++y) {
            for (int x = 0; x < band.getWidth(); ++x) whole.setPixel(x, top + y, band.getPixel(x, y));
        }
    }
};

Bitmap handedOver(const PendingPaints::Paint& paint) {
    Banded banded{Bitmap(paint.width, paint.height)};
    // Passed by reference, so that the bands land in this object even where the callable is copied
    // on the way.
    paint.handOver(std::ref(banded));
    return std::move(banded.whole);
}

TEST(Textures, WhatIsMissingOrDamagedIsNoSprite) {
    Driver driver;
    const std::string png = *files::read(saved("good.png", Bitmap(8, 8, red)));
    // A PNG's width is at bytes 16 to 19, after the signature of 8 bytes and the length and name
    // of the first chunk. This one claims 2^31 - 1 pixels, the most that the format permits, and
    // must be refused without trying to hold them.
    const std::string huge = std::string(png).replace(16, 4, "\x7F\xFF\xFF\xFF");
    for (const std::string& file : {std::string("none.png"), saved("empty.png", ""), saved("huge.png", huge),
                                    saved("short.png", png.substr(0, 50)), saved("bad.jpg", "\xFF\xD8 no picture")}) {
        missing::clear();
        EXPECT_EQ(Sprite::create(file), nullptr) << file;
        EXPECT_EQ(missing::list().size(), 1u) << file;
    }
    EXPECT_FALSE(textures::addSheet(saved("bad.plist", "<plist><dict>")));

    missing::clear();
    // Only the compressed data is damaged, just behind the chunk's name. The header still reads
    // well, so the sprite is made; the failure shows when its pixels are wanted, which then come
    // out clear.
    const std::string garbled = std::string(png).replace(png.find("IDAT") + 4, 6, "??????");
    EXPECT_EQ(make<Sprite>(saved("garbled.png", garbled))->getPixelAt({4, 4}), colors::clear);
    EXPECT_EQ(missing::list().size(), 1u);
}

TEST(Textures, AJpegGivesItsSizeAtOnceAndItsPixelsWhenTheyAreNeeded) {
    Driver driver;
    const Color orange{250, 120, 10};
    Bitmap picture(40, 30, orange);
    // The surface borrows the picture's pixels without copying them, so the picture has to outlive
    // it. A row is 40 pixels of 4 bytes.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(picture.getPixels().data(), 40, 30, 32, 40 * 4, SDL_PIXELFORMAT_RGBA32);
    const std::string path = files::writableFolder() + "photo.jpg";
    ASSERT_EQ(IMG_SaveJPG(surface, path.c_str(), 95), 0);
    SDL_FreeSurface(surface);

    const TextureRef photo = textures::get(path);
    ASSERT_TRUE(photo);
    EXPECT_EQ(std::pair(photo->getPixelWidth(), photo->getPixelHeight()), std::pair(40, 30));
    EXPECT_TRUE(photo->remakesPixels()) << "it is decoded only when drawn or hit";
    const Color shown = photo->getBitmap()->getPixel(20, 15);
    // JPEG loses a little colour even at quality 95, hence the margin of 8.
    for (const auto& [got, wanted] : {std::pair{shown.r, orange.r}, {shown.g, orange.g}, {shown.b, orange.b}})
        EXPECT_NEAR(got, wanted, 8);
}

TEST(Textures, AFileIsSharedUntilItIsRewritten) {
    Driver driver;
    textures::setContentScale(2);
    const std::string file = saved("thing.png", Bitmap(8, 4, red));
    const TextureRef first = textures::get(file);
    // The size is in stage units: 8 by 4 pixels at a content scale of 2.
    EXPECT_EQ(first->getSize(), Size(4, 2));
    EXPECT_EQ(textures::get(file), first);

    saved("thing.png", *files::read(saved("other.png", Bitmap(8, 4, blue))));
    EXPECT_EQ(textures::get(file)->getBitmap()->getPixel(0, 0), blue);
    // The older texture keeps the older picture, although the file had been rewritten before this
    // test asked for its pixels.
    EXPECT_EQ(first->getBitmap()->getPixel(0, 0), red);
}

TEST(Textures, UnusedPicturesAreDroppedAndUsedOnesKept) {
    Driver driver;
    const std::string png = *files::read(saved("kept.png", Bitmap(1024, 1024, red)));
    const TextureRef kept = textures::get(files::writableFolder() + "kept.png");
    for (int i = 0; i < 40; ++i) textures::get(saved(fmt::format("{}.png", i), png));
    // Each picture decodes to 1024 * 1024 * 4 bytes, 4 MiB. Keeping all forty would take 160 MiB,
    // so the cache has to drop some while it is being filled.
    EXPECT_LT(textures::getCachedBytes(), 40u << 20);
    textures::dropUnused();
    // What is left is the one picture that the test still holds.
    EXPECT_EQ(textures::getCachedBytes(), 4u << 20);
}

TEST(Textures, ASheetFrameIsTurnedBackAndGetsItsMargins) {
    Driver driver;
    // Each pixel's colour is its own position in the sheet, so a pixel of the frame tells where it
    // was taken from.
    saved("sheet.png", pictureOf(4, 4, [](int x, int y) { return Color{x, y, 0}; }));
    const std::string sheet = saved("sheet.plist", R"(<plist><dict><key>frames</key><dict>
        <key>a b.png</key><dict><key>frame</key><string>{{1,1},{3,2}}</string><key>rotated</key><true/>
            <key>offset</key><string>{1,-1}</string><key>sourceSize</key><string>{5,4}</string></dict>
        </dict></dict></plist>)");
    ASSERT_TRUE(textures::addSheet(sheet));
    const auto picture = textures::get("a b.png")->getBitmap();
    // The frame is 3 by 2 in a source of 5 by 4. Centred, it would have a margin of 1 on each
    // side; the offset moves it 1 to the right and, as its y counts upwards, 1 down. It therefore
    // covers columns 2 to 4 and rows 2 and 3, and (1, 1) is margin.
    EXPECT_EQ(picture->getPixel(1, 1), colors::clear);
    // Turned, the frame takes 2 columns and 3 rows of the sheet from (1, 1). Its top left pixel is
    // stored at (2, 1) and its bottom right one at (1, 3).
    EXPECT_EQ(picture->getPixel(2, 2), Color(2, 1, 0));
    EXPECT_EQ(picture->getPixel(4, 3), Color(1, 3, 0));

    textures::removeSheet(sheet);
    EXPECT_FALSE(textures::exists("a b.png"));
}

TEST(Textures, EveryFormOfPictureFileIsReadAsTheSameColours) {
    // Two pixels: an orange and a half-clear blue, in each form that a file may hold them.
    struct Case {
        const char* what;
        png_uint_32 format;
        std::vector<png_byte> pixels;
        Color first, second;
    };
    const std::vector<Case> cases{
        {"colour and alpha", PNG_FORMAT_RGBA, {250, 120, 10, 255, 0, 0, 200, 128}, {250, 120, 10}, {0, 0, 200, 128}},
        {"colour", PNG_FORMAT_RGB, {250, 120, 10, 0, 0, 200}, {250, 120, 10}, {0, 0, 200}},
        {"grey", PNG_FORMAT_GRAY, {90, 200}, {90, 90, 90}, {200, 200, 200}},
        {"grey and alpha", PNG_FORMAT_GA, {90, 255, 200, 64}, {90, 90, 90}, {200, 200, 200, 64}},
        {"sixteen bits", PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_LINEAR, {}, {255, 255, 255}, {0, 0, 0}},
    };
    for (const Case& each : cases) {
        png_image image{.version = PNG_IMAGE_VERSION, .width = 2, .height = 1, .format = each.format};
        // Linear samples are 16 bits each: white, then black.
        const std::vector<png_uint_16> wide{65535, 65535, 65535, 65535, 0, 0, 0, 65535};
        // The sixteen-bit case leaves its bytes empty, which selects the wide samples instead.
        const void* pixels = each.pixels.empty() ? static_cast<const void*>(wide.data()) : each.pixels.data();
        png_alloc_size_t size = 0;
        // Called without a buffer, libpng only works out the size; the second call writes the file
        // into a string of that size.
        ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr)) << each.what;
        std::string file(size, '\0');
        ASSERT_TRUE(png_image_write_to_memory(&image, file.data(), &size, 0, pixels, 0, nullptr)) << each.what;
        const auto bitmap = Bitmap::decode(file);
        ASSERT_TRUE(bitmap) << each.what;
        EXPECT_EQ(bitmap->getPixel(0, 0), each.first) << each.what;
        EXPECT_EQ(bitmap->getPixel(1, 0), each.second) << each.what;
        // Row by row, the same.
        std::vector<Color> rows;
        // Assigning rather than appending is enough because the picture has a single row.
        EXPECT_TRUE(
            Bitmap::decodeRows(file, 2, 1, [&](int, auto pixels) { rows.assign(pixels.begin(), pixels.end()); }));
        EXPECT_EQ(rows, std::vector(bitmap->getPixels().begin(), bitmap->getPixels().end())) << each.what;
        // The caller states the size it expects, and a file of another size is refused: this one
        // is 1 row high, not 2.
        EXPECT_FALSE(Bitmap::decodeRows(file, 2, 2, [](int, auto) {})) << each.what << ": another size";
    }
    EXPECT_FALSE(Bitmap::decode(std::string("\x89PNG\r\n\x1a\n") + "not a picture")) << "a damaged file";
}

TEST(Textures, ALargeFileIsPaintedFromItsRowsAsFromItsWholePicture) {
    Driver driver;
    // Odd sides and a varying alpha, so that halving meets incomplete squares at the edges and
    // colours have to be premultiplied.
    const Bitmap picture = pictureOf(1301, 707, [](int x, int y) {
        return Color{x * 7 % 256, y * 3 % 256, (x ^ y) % 256, (x + 2 * y) % 256};
    });
    const std::string file = *files::read(saved("large.png", picture));
    const TextureRef whole = Texture::fromBitmap(picture);
    int wholeDecodings = 0;
    // Offers both ways to its pixels, a whole decoding that counts its calls and a reader of rows.
    // The count has to stay at 0, which shows that the renditions below get by with the rows.
    auto fromRows = std::make_shared<Texture>(
        1301, 707, 1.f,
        [&] {
            ++wholeDecodings;
            return Bitmap::decode(file);
        },
        Texture::Pixels::Remade);
    fromRows->readRowsWith([&](const Texture::RowTaker& take) { return Bitmap::decodeRows(file, 1301, 707, take); });
    // A level halves the picture that many times, and eighths scale it to that many eighths of its
    // size. The list mixes both with grey and with partial areas, as each of them changes which
    // rows are needed.
    for (const Rendition& rendition :
         {Rendition{}, Rendition{.level = 1}, Rendition{.level = 2, .grey = true},
          Rendition{.level = 1, .area = Rendition::areaFor(*whole, {0.5f, 0.9f, 0.2f, 0.1f}, 1)},
          Rendition{.level = 3, .area = Rendition::areaFor(*whole, {0.9f, 0.3f, 0.1f, 0.3f}, 3)},
          Rendition{.eighths = 6}, Rendition{.grey = true, .eighths = 5}}) {
        // The same rendition is made three times: from the bitmap, from the rows in one piece, and
        // from the rows in bands. All three must agree to the last bit.
        const Bitmap expected = rendition.paint(*whole), painted = rendition.paint(*fromRows);
        EXPECT_TRUE(std::ranges::equal(painted.getPixels(), expected.getPixels())) << rendition.level;
        Banded banded{Bitmap(expected.getWidth(), expected.getHeight())};
        EXPECT_TRUE(rendition.paintInBands(*fromRows, std::ref(banded))) << rendition.level;
        EXPECT_TRUE(std::ranges::equal(banded.whole.getPixels(), expected.getPixels())) << rendition.level;
    }
    EXPECT_EQ(wholeDecodings, 0);

    // A damaged file is painted clear, and reported.
    missing::clear();
    // The damage starts some way into the compressed data, so reading can begin well and fail
    // later on.
    saved("large.png", std::string(file).replace(file.find("IDAT") + 400, 6, "??????"));
    const TextureRef broken = textures::get(files::writableFolder() + "large.png");
    EXPECT_FALSE(Rendition{.level = 1}.paintInBands(*broken, [](int, const Bitmap&) {})) << "it is painted whole";
    const Bitmap damaged = Rendition{.level = 1}.paint(*broken);
    EXPECT_TRUE(std::ranges::all_of(damaged.getPixels(), [](Color pixel) { return pixel == colors::clear; }));
    // Painting in bands and painting whole both met the damage, but the file is reported once.
    EXPECT_EQ(missing::list().size(), 1u);
}

TEST(Textures, ARenditionAtFullSizeIsPremultipliedAndBordered) {
    const Color pixels[] = {{200, 100, 50, 128}, {255, 255, 255, 255}, {90, 200, 17, 1}, {10, 20, 30, 0}};
    // Colours are multiplied by alpha / 255 and rounded to the nearest: 200 * 128 / 255 is 100.4
    // and gives 100. At an alpha of 1 the green of 200 becomes 0.8 and so 1, while 90 and 17 fall
    // to 0.
    const Color premultiplied[] = {{100, 50, 25, 128}, {255, 255, 255, 255}, {0, 1, 0, 1}, {0, 0, 0, 0}};
    Bitmap picture(4, 1);
    for (int x = 0; x < 4; ++x) picture.setPixel(x, 0, pixels[x]);
    const TextureRef texture = Texture::fromBitmap(std::move(picture));

    const Bitmap full = Rendition{}.paint(*texture);
    // The 4 by 1 picture gains a border of one pixel on each side. The clamp below says what the
    // border holds: columns 0 and 5 repeat the first and the last pixel, and the rows above and
    // below repeat the only row.
    ASSERT_EQ(full.getWidth(), 6);
    ASSERT_EQ(full.getHeight(), 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(full.getPixel(x, y), premultiplied[std::clamp(x - 1, 0, 3)]) << x << "," << y;
    }
    // Grey keeps the alpha; halving takes the premultiplied mean of each pair.
    EXPECT_EQ(Rendition{.grey = true}.paint(*texture).getPixel(1, 1), greyed(premultiplied[0]));
    // The mean of the first two premultiplied pixels, with halves rounded up: (100 + 255) / 2 =
    // 177.5 gives 178, and the alphas 128 and 255 give 192.
    EXPECT_EQ(Rendition{.level = 1}.paint(*texture).getPixel(1, 1), Color(178, 153, 140, 192));
}

TEST(Textures, ALargePictureShownALittleSmallerIsPaintedAtAboutThatSize) {
    const TextureRef large = Texture::fromBitmap(Bitmap(1366, 900)), small = Texture::fromBitmap(Bitmap(300, 200));
    struct Case {
        // A reference, so the textures named in the cases have to outlive the list; both are
        // locals of the test.
        const TextureRef& texture;
        float magnification;
        int level;
        PixelArea area;
        int eighths;
    };
    // The magnification is rounded up to whole eighths, with a little slack so that a tiny excess
    // costs nothing: 0.752 is 6.016 eighths and stays at 6, while 0.76 is 6.08 and goes to 7. The
    // result is capped at 8, the full size. Small pictures, partial areas and levels above 0 are
    // also left at 8.
    for (const auto& [texture, magnification, level, area, eighths] : {
             Case{large, 0.75f, 0, {}, 6},
             Case{large, 0.7496f, 0, {}, 6},
             Case{large, 0.752f, 0, {}, 6},
             Case{large, 0.76f, 0, {}, 7},
             Case{large, 0.56f, 0, {}, 5},
             Case{large, 0.9f, 0, {}, 8},
             Case{large, 1.5f, 0, {}, 8},
             Case{large, 0.4f, 1, {}, 8},
             Case{small, 0.75f, 0, {}, 8},
             Case{large, 0.75f, 0, {0, 0, 600, 400}, 8},
         }) {
        EXPECT_EQ(Rendition::eighthsFor(*texture, magnification, level, area), eighths) << magnification;
    }

    // Each of the picture's pixels covers six eighths of a painted one: the four go into three.
    const Color pixels[] = {{80, 0, 0, 255}, {0, 160, 0, 255}, {0, 0, 240, 255}, {40, 40, 40, 255}};
    Bitmap picture(4, 1);
    for (int x = 0; x < 4; ++x) picture.setPixel(x, 0, pixels[x]);
    const Bitmap painted = Rendition{.eighths = 6}.paint(*Texture::fromBitmap(std::move(picture)));
    ASSERT_EQ(painted.getWidth(), 3 + 2);
    ASSERT_EQ(painted.getHeight(), 1 + 2);
    // The first painted pixel takes six eighths of the first source pixel and two of the second:
    // 80 * 0.75 = 60 and 160 * 0.25 = 40. The next takes half each of the second and third, and
    // the last takes two eighths of the third and six of the fourth.
    EXPECT_EQ(painted.getPixel(1, 1), Color(60, 40, 0, 255));
    EXPECT_EQ(painted.getPixel(2, 1), Color(0, 80, 120, 255));
    EXPECT_EQ(painted.getPixel(3, 1), Color(30, 30, 90, 255));

    // Between two eighths, a picture that shrinks a little keeps the larger rendition that it has.
    Driver driver;
    Atlas atlas;
    atlas.beginFrame();
    const AtlasSlot larger = atlas.place(large, {.eighths = 7});
    const AtlasSlot smaller = atlas.place(large, {.eighths = 6});
    // The request for six eighths is answered with the slot painted at seven, so a slow zoom
    // doesn't repaint the picture at each step.
    EXPECT_EQ(smaller.page, larger.page);
    EXPECT_EQ(smaller.area, larger.area);
    EXPECT_NE(atlas.place(large, {.eighths = 5}).page, larger.page) << "two eighths smaller is painted anew";
}

TEST(Textures, APartOfALargePictureIsPaintedAloneWithThePixelsOfTheWhole) {
    // Odd sides, so that the last squares of a level are cut short.
    const TextureRef texture = Texture::fromBitmap(pictureOf(2301, 2113, [](int x, int y) {
        return Color{x * 7 % 256, y * 3 % 256, (x ^ y) % 256, (x + y) % 256};
    }));
    struct Case {
        Rect part;
        int level;
    };
    // The parts are fractions of the picture. The last one has a negative width, running left from
    // 0.61 to 0.41, and others touch an edge, where there is no neighbour to include.
    for (const auto& [part, level] :
         {Case{{0.3f, 0.2f, 0.1f, 0.15f}, 0}, Case{{0.3f, 0.2f, 0.1f, 0.15f}, 2}, Case{{0.9f, 0.9f, 0.1f, 0.1f}, 1},
          Case{{0, 0, 0.2f, 0.01f}, 2}, Case{{0.61f, 0.5f, -0.2f, 0.1f}, 1}}) {
        const PixelArea area = Rendition::areaFor(*texture, part, level);
        ASSERT_FALSE(area.isWhole()) << part.origin.x << " " << level;
        const Bitmap whole = Rendition{.level = level}.paint(*texture);
        const Bitmap alone = Rendition{.level = level, .area = area}.paint(*texture);
        // Every texel that filtering reaches from inside the part, one beyond it on each side.
        const int square = 1 << level, left = area.x / square, top = area.y / square;
        const float low = std::min(part.origin.x, part.origin.x + part.size.width);
        const int first = int(std::floor(low * texture->getPixelWidth() / square)) - 1;
        // With a part from 0.3 to 0.4 of 2301 pixels at level 0, the texels run from 690.3 to
        // 920.4. One more on the left makes first 689, and last is 921.
        const int last = int(std::ceil((low + std::abs(part.size.width)) * texture->getPixelWidth() / square));
        EXPECT_LE(left, std::max(first, 0));
        // Two columns of each painted bitmap are border, so the width less 2 counts the real
        // texels. The smaller bound applies where the part reaches the picture's right edge.
        EXPECT_GE(left + alone.getWidth() - 2, std::min(last + 1, whole.getWidth() - 2));
        for (int y = 1; y < alone.getHeight() - 1; ++y) {
            for (int x = 1; x < alone.getWidth() - 1; ++x) {
                // Both bitmaps start with one border pixel, so the same x and y need only the
                // area's offset. The loops leave out the border itself, because the part's border
                // needn't match the inside of the whole picture.
                ASSERT_EQ(alone.getPixel(x, y), whole.getPixel(left + x, top + y)) << x << "," << y << " " << level;
            }
        }
    }
    // A small picture shares a page whole, and so does a part that needs most of a large one.
    EXPECT_TRUE(Rendition::areaFor(*Texture::fromBitmap(Bitmap(300, 300)), {0, 0, 0.1f, 0.1f}, 0).isWhole());
    EXPECT_TRUE(Rendition::areaFor(*texture, {0.1f, 0.1f, 0.8f, 0.8f}, 0).isWhole());
}

TEST(Textures, PendingPicturesArePaintedAsTheyWouldBeOneByOneAndInTurn) {
    Driver driver;
    std::vector<TextureRef> pictures;
    // Large ones, each with a page of its own, more of them than there are helpers; one of them is damaged.
    const auto isLarge = [](int i) { return i == 1 || i == 2 || i == 7 || i == 10 || i == 11; };
    for (int i = 0; i < 12; ++i) {
        const auto colorAt = [i](int x, int y) { return Color{i * 20, x % 256, y % 256, 100 + i}; };
        // Files are painted by helpers, large ones a band at a time; a made picture, and one that is gone, on the
        // calling thread.
        const int width = isLarge(i) ? 700 + i : 40 + i, height = isLarge(i) ? 400 + i : 30;
        // The file is written, read back and saved once more further down, which lets picture 10
        // be damaged in between.
        std::string file = *files::read(saved(fmt::format("{}.png", i), pictureOf(width, height, colorAt)));
        if (i == 10) file.replace(file.find("IDAT") + 400, 6, "??????");
        pictures.push_back(i == 5   ? Texture::fromBitmap(pictureOf(30, 20, colorAt))
                           : i == 9 ? Texture::fromBitmap(Bitmap(4, 4))
                                    : textures::get(saved(fmt::format("{}.png", i), file)));
    }
    Atlas atlas;
    atlas.beginFrame();
    std::vector<std::shared_ptr<AtlasPage>> pages;
    for (const TextureRef& picture : pictures) {
        const auto& page = atlas.place(picture, {.level = picture == pictures[3] ? 1 : 0}).page;
        // Lists each page once, in the order of its first use. PendingPaints is given the pages in
        // this order, and the paints are expected in it as well.
        if (std::ranges::find(pages, page) == pages.end()) pages.push_back(page);
    }
    std::vector<AtlasPage::Upload> uploads;
    // Copied now because PendingPaints empties the pages' lists, and the loop below needs to know
    // what to expect.
    for (const auto& page : pages) uploads.insert(uploads.end(), page->pending.begin(), page->pending.end());
    // Lets go of the picture after it was placed. The upload refers to it weakly, so there is
    // nothing left to paint, and next has to pass over it without a gap or an empty result.
    pictures[9].reset();

    PendingPaints paints(pages);
    EXPECT_TRUE(std::ranges::all_of(pages, [](const auto& page) { return page->pending.empty(); }));
    for (const AtlasPage::Upload& upload : uploads) {
        const TextureRef texture = upload.texture.lock();
        if (!texture) continue;
        const auto paint = paints.next();
        ASSERT_TRUE(paint);
        EXPECT_EQ(std::pair(paint->x, paint->y), std::pair(upload.x, upload.y));
        const Bitmap alone = upload.rendition.paint(*texture);
        // The damaged picture is compared like the others: whichever way it is painted, the result
        // has to be the same.
        EXPECT_TRUE(std::ranges::equal(handedOver(*paint).getPixels(), alone.getPixels()));
    }
    EXPECT_FALSE(paints.next());

    // Helpers whose bands are not all taken are let go, whatever they had begun.
    for (const int taken : {0, 2}) {
        std::vector<std::shared_ptr<AtlasPage>> again;
        for (const TextureRef& picture : pictures) {
            if (!picture) continue;
            const auto& page = atlas.place(picture, {.level = 1 + taken}).page;
            if (std::ranges::find(again, page) == again.end()) again.push_back(page);
        }
        PendingPaints left(again);
        for (int i = 0; i < taken; ++i) EXPECT_TRUE(left.next()) << taken;
    }
}

TEST(Textures, ShownPicturesLetGoOfPixelsThatCanBeDecodedAgain) {
    Driver driver;
    saved("sheet.png", pictureOf(4, 4, [](int x, int y) { return Color{x, y, 0}; }));
    ASSERT_TRUE(textures::addSheet(saved("sheet.plist", R"(<plist><dict><key>frames</key><dict>
        <key>part.png</key><dict><key>frame</key><string>{{1,1},{2,2}}</string></dict>
        </dict></dict></plist>)")));
    saved("digits.png", pictureOf(4, 4, [](int x, int y) { return Color{x, y, 9}; }));
    const std::shared_ptr<Font> digits =
        Font::load(saved("digits.fnt",
                         "info size=4\ncommon lineHeight=4 base=4\npage id=0 file=\"digits.png\"\n"
                         "char id=49 x=1 y=1 width=2 height=2 xoffset=0 yoffset=0 xadvance=4 page=0\n"));
    ASSERT_TRUE(digits);
    struct Case {
        const char* what;
        TextureRef texture;
        bool letsGo;
    };
    // The first three can be read from their files again. The last comes from a function and is
    // not marked as remade, so its pixels have to be kept.
    const Case cases[] = {
        {"a file", textures::get(saved("file.png", Bitmap(6, 6, green))), true},
        {"a sheet's frame", textures::get("part.png"), true},
        {"a bitmap font's character", digits->getImage(U'1', {.pixelsPerEm = 4}).texture, true},
        {"pixels made by the program",
         std::make_shared<Texture>(6, 6, 1.f, [] { return std::make_shared<Bitmap>(6, 6); }), false},
    };
    std::vector<std::pair<std::weak_ptr<const Bitmap>, Color>> decoded;
    for (const Case& each : cases) {
        // This pointer ends with each turn of the loop, and only weak ones are stored. The test
        // itself keeps no pixels alive.
        const auto pixels = each.texture->getBitmap();
        decoded.emplace_back(pixels, pixels->getPixel(1, 1));
    }
    const std::weak_ptr<const Bitmap> wholeSheet = textures::get(files::writableFolder() + "sheet.png")->getBitmap(),
                                      fontPage = textures::get(files::writableFolder() + "digits.png")->getBitmap();

    Atlas atlas;
    // Places each texture anew in 200 frames, as a screen that goes on showing them would, which
    // gives the pixels time to be dropped while the textures stay in use.
    for (int frame = 0; frame < 200; ++frame) {
        driver.step();
        atlas.beginFrame();
        for (const Case& each : cases) atlas.place(each.texture, {});
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(decoded[i].first.expired(), cases[i].letsGo) << cases[i].what;
        // What a hit test reads is decoded again.
        EXPECT_EQ(cases[i].texture->getBitmap()->getPixel(1, 1), decoded[i].second) << cases[i].what;
    }
    // The sheet and the font's page, from which the parts were cut, have to go as well; keeping
    // them would hold far more than the parts need.
    EXPECT_TRUE(wholeSheet.expired());
    EXPECT_TRUE(fontPage.expired());
}

TEST(Textures, ALargePictureLeftOutOfTheFramesForTwoSecondsLetsGoOfItsPageHoweverFewWereBuilt) {
    Driver driver;
    const TextureRef large = Texture::fromBitmap(Bitmap(1200, 600, green));
    Atlas atlas;
    atlas.beginFrame();
    const std::weak_ptr<AtlasPage> page = atlas.place(large, {}).page;
    // A screen at rest builds a frame now and then, and what each of them draws keeps its page.
    for (int frame = 0; frame < 3; ++frame) {
        // Three seconds is longer than the two for which an unseen page is kept, but the frame
        // built before had drawn this one. A long pause between frames does not count as being
        // left out.
        driver.wait(3);
        atlas.beginFrame();
        ASSERT_FALSE(page.expired()) << "frame " << frame;
        atlas.place(large, {});
    }
    // This frame comes 1.5 seconds after the picture was last placed and leaves it out, which is
    // still too soon. The next comes after 2.5 seconds, and the page goes.
    driver.wait(1.5f);
    atlas.beginFrame();
    EXPECT_FALSE(page.expired());
    driver.wait(1);
    atlas.beginFrame();
    EXPECT_TRUE(page.expired());
}

TEST(Textures, ANewLargePictureTakesTheRoomOfThoseThatTheLastFrameLeftOut) {
    Driver driver;
    const TextureRef stays = Texture::fromBitmap(Bitmap(1200, 600, green)),
                     leaves = Texture::fromBitmap(Bitmap(1200, 600, blue)),
                     comes = Texture::fromBitmap(Bitmap(1200, 600, colors::white));
    Atlas atlas;
    atlas.beginFrame();
    // As the list shown last holds them.
    const std::shared_ptr<AtlasPage> staying = atlas.place(stays, {}).page, leaving = atlas.place(leaves, {}).page;
    driver.wait(0.1f);
    atlas.beginFrame();
    atlas.place(stays, {});
    driver.wait(0.1f);
    atlas.beginFrame();
    EXPECT_FALSE(leaving->isGivenUp) << "only a new large picture makes room";
    // Before what the last frame showed is placed again.
    atlas.place(comes, {});
    EXPECT_TRUE(leaving->isGivenUp);
    EXPECT_FALSE(staying->isGivenUp);
    EXPECT_EQ(atlas.place(stays, {}).page, staying);
    EXPECT_NE(atlas.place(leaves, {}).page, leaving) << "what comes back is copied in again";
}

TEST(Textures, SmallPicturesOfManyHeightsFillTheRowsBeneathEachOther) {
    Driver driver;
    // A tall picture and many short ones: the short ones fill the page's width beside it, then the rows below.
    std::vector<TextureRef> pictures{Texture::fromBitmap(Bitmap(450, 450, green))};
    // The heights go round 20, 50, 80, 110 and 140, so neighbours seldom match and simple rows
    // would waste the room above the shorter ones.
    for (int i = 0; i < 60; ++i) pictures.push_back(Texture::fromBitmap(Bitmap(100, 20 + i % 5 * 30, blue)));
    Atlas atlas;
    atlas.beginFrame();
    std::shared_ptr<AtlasPage> page;
    std::vector<Rect> areas;
    int paintedArea = 0;
    for (const TextureRef& picture : pictures) {
        const AtlasSlot& slot = atlas.place(picture, {});
        ASSERT_TRUE(!page || slot.page == page);
        page = slot.page;
        areas.push_back(slot.area);
        // With their borders.
        paintedArea += (picture->getPixelWidth() + 2) * (picture->getPixelHeight() + 2);
    }
    // Rows of their own would leave most of the page's width empty.
    EXPECT_LE(page->filledRows * page->width, paintedArea * 5 / 4);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
            // Areas that merely touch have an intersection without width or height, and that is
            // allowed.
            EXPECT_TRUE(areas[i].intersectedWith(areas[j]).size.width <= 0 ||
                        areas[i].intersectedWith(areas[j]).size.height <= 0)
                << i << " and " << j << " overlap";
        }
    }
}

/// Twelve pictures that fill more than half of a shared page between them.
std::vector<TextureRef> picturesOf(Color color) {
    std::vector<TextureRef> pictures;
    // New textures at each call, so two sets never share a slot even when their colours are equal.
    for (int i = 0; i < 12; ++i) pictures.push_back(Texture::fromBitmap(Bitmap(500, 200, color)));
    return pictures;
}

/// Frames a second apart that draw one picture alone.
void drawOnly(Driver& driver, Atlas& atlas, const TextureRef& picture, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        // Waits before the frame begins, so even the first of these frames is a second later than
        // the one before the call.
        driver.wait(1);
        atlas.beginFrame();
        atlas.place(picture, {});
    }
}

/// A shared page that holds the last screen's pictures, drawn when nobody has touched the app since it started, and
/// pictures of another screen.
struct AfterTheLastScreen {
    AfterTheLastScreen() {
        // Lets time pass without a touch before anything is placed, so the stage can count as calm
        // in the tests that start from here.
        driver.wait(4);
        atlas.beginFrame();
        for (const TextureRef& picture : last) atlas.place(picture, {});
    }

    // Declared first, so it is made before the textures and the atlas and destroyed after them.
    // The structured bindings in the tests below follow this order of members.
    Driver driver;
    const std::vector<TextureRef> last = picturesOf(green), next = picturesOf(blue);
    Atlas atlas;
};

TEST(Textures, ASharedPageThatHoldsMostlyTheLastScreenIsGivenUpForWhatIsShown) {
    AfterTheLastScreen screens;
    auto& [driver, last, shown, atlas] = screens;
    const std::shared_ptr<AtlasPage> page = atlas.place(shown[0], {}).page;
    EXPECT_FALSE(page->isGivenUp) << "what was drawn lately is most of it";
    // Six seconds in which the old screen's twelve pictures go undrawn, so most of the page is now
    // out of use.
    drawOnly(driver, atlas, shown[0], 6);
    EXPECT_TRUE(stage::isCalm());
    EXPECT_FALSE(page->isGivenUp) << "a calm screen is not moved to another page, and so stays still";
    input::touchDown({1, 1});
    input::touchUp({1, 1});
    // The touch takes effect with a step, and the atlas looks at its pages when a frame begins;
    // the order of these calls matters.
    driver.step();
    atlas.beginFrame();
    atlas.place(shown[0], {});
    EXPECT_TRUE(page->isGivenUp) << "the next touch lets it go";
    // In use from here on, as a screen that somebody plays on.
    stage::markInUse(40);
    const std::shared_ptr<AtlasPage> refilled = atlas.place(shown[0], {}).page;
    // Taken right after the first picture is placed, so the new page starts with what is drawn and
    // not with a copy of the old page.
    EXPECT_LT(refilled->filledRows, page->filledRows);
    for (const TextureRef& picture : shown) atlas.place(picture, {});
    for (int frame = 0; frame < 4; ++frame) {
        driver.wait(1);
        atlas.beginFrame();
        for (const TextureRef& picture : shown) atlas.place(picture, {});
    }
    EXPECT_FALSE(refilled->isGivenUp) << "a page that holds what is shown stays";
    for (int frame = 0; frame < 3; ++frame) {
        driver.wait(5);
        atlas.beginFrame();
        for (const TextureRef& picture : shown) atlas.place(picture, {});
    }
    EXPECT_FALSE(refilled->isGivenUp) << "nor is it refilled when the screen is drawn only every few seconds";
}

TEST(Textures, ACalmScreenOnWhichNewPicturesComeIsRefilledAtTheNextFrame) {
    // Nobody touches the app while one activity follows another by itself.
    AfterTheLastScreen screens;
    auto& [driver, last, next, atlas] = screens;
    const std::shared_ptr<AtlasPage> page = atlas.place(last[0], {}).page;
    // Ages the other eleven pictures of the last screen by four seconds, so that the page is ready
    // to be given up and only the calm holds it back.
    drawOnly(driver, atlas, last[0], 4);
    ASSERT_TRUE(stage::isCalm());
    ASSERT_FALSE(page->isGivenUp) << "a calm screen that shows nothing new stays where it is";
    // Placed in the frame that is already under way. The pages must not change in the middle of
    // it, so the refill waits for the next beginFrame.
    for (const TextureRef& picture : next) atlas.place(picture, {});
    const std::shared_ptr<AtlasPage> overflow = atlas.place(next.back(), {}).page;
    ASSERT_NE(overflow, page) << "the next activity's pictures run over the page of the last one's";
    driver.wait(1);
    atlas.beginFrame();
    EXPECT_TRUE(page->isGivenUp) << "the pages are refilled with what is shown, as the screen is drawn anew anyway";
    EXPECT_TRUE(overflow->isGivenUp);
    const std::shared_ptr<AtlasPage> refilled = atlas.place(next[0], {}).page;
    // Without the old pictures, the whole new set fits on a single page.
    for (const TextureRef& picture : next) EXPECT_EQ(atlas.place(picture, {}).page, refilled);
}

TEST(Textures, APictureThatCanBeDecodedAgainLetsGoOfItsPixelsOncePainted) {
    Driver driver;
    const TextureRef large = textures::get(saved("large.png", Bitmap(600, 600, green)));
    const TextureRef small = textures::get(saved("small.png", Bitmap(40, 40, green)));
    const TextureRef made = Texture::fromBitmap(Bitmap(40, 40, green));
    // Asks for the pixels, which decodes them, and keeps a weak pointer only. From here on it
    // depends on the texture whether they stay.
    const auto decoded = [](const TextureRef& texture) { return std::weak_ptr<const Bitmap>(texture->getBitmap()); };
    const auto largePixels = decoded(large), smallPixels = decoded(small), madePixels = decoded(made);

    Atlas atlas;
    // A zoom asks for each picture at two sizes.
    for (const int level : {1, 0}) {
        atlas.beginFrame();
        std::vector<std::shared_ptr<AtlasPage>> pages;
        for (const TextureRef& texture : {large, small, made}) pages.push_back(atlas.place(texture, {level}).page);
        PendingPaints paints(pages);
        int painted = 0;
        while (const auto paint = paints.next()) {
            EXPECT_EQ(handedOver(*paint).getPixel(10, 10), green);
            ++painted;
        }
        // Three paints for three textures. A page that stands in the list twice must not have its
        // uploads painted twice.
        EXPECT_EQ(painted, 3);
    }
    EXPECT_TRUE(largePixels.expired()) << "the driver's copy is the only one that it needs";
    EXPECT_TRUE(smallPixels.expired());
    EXPECT_FALSE(madePixels.expired()) << "pixels made by the program cannot be made again";
    EXPECT_EQ(large->getBitmap()->getPixel(300, 300), green) << "a hit test decodes it again";
}

}  // namespace
