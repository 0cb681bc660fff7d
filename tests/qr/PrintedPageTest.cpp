#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/Files.h"
#include "platform/Camera.h"
#include "platform/desktop/QrCode.h"

using platform::Frame;

namespace {

/// The printed pages, at 150 dots an inch on A4, with their code in a square of 360 dots at the lower right.
const std::string pages[] = {"worksheet-pk-1", "worksheet-pk-2", "worksheet-pk-3", "worksheet-k-1", "worksheet-k-2",
                             "worksheet-k-3",  "worksheet-g1-1", "worksheet-g1-2", "worksheet-g1-3"};
constexpr int codeLeft = 1240 - 100 - 360, codeTop = 1754 - 130 - 360, codeSize = 360;

std::string pageFile(const std::string& folder, const std::string& name) {
    return engine::files::programFolder() + "content/worksheets/" + folder + name + ".png";
}

/// What a camera of 640x480 sees of the page held up to it: the code's square `side` pixels wide in the middle,
/// through a lens out of focus by a Gaussian blur of that spread, with the noise of a dim room.
Frame photoOf(const Frame& page, double side, double blur, unsigned seed) {
    constexpr int width = 640, height = 480;
    const double scale = codeSize / side;
    const double left = codeLeft + codeSize / 2.0 - width / 2.0 * scale;
    const double top = codeTop + codeSize / 2.0 - height / 2.0 * scale;
    const auto paper = [&](int x, int y) {
        return x < 0 || y < 0 || x >= page.width || y >= page.height
                   ? 255.0
                   : double(page.grey[std::size_t(y * page.width + x)]);
    };
    // Each pixel is the mean of the page's dots under it.
    std::vector<double> seen(std::size_t(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int x0 = int(left + x * scale), y0 = int(top + y * scale);
            const int x1 = std::max(x0 + 1, int(left + (x + 1) * scale)),
                      y1 = std::max(y0 + 1, int(top + (y + 1) * scale));
            double sum = 0;
            for (int py = y0; py < y1; ++py) {
                for (int px = x0; px < x1; ++px) sum += paper(px, py);
            }
            seen[std::size_t(y * width + x)] = sum / ((x1 - x0) * (y1 - y0));
        }
    }
    const int reach = int(std::ceil(3 * blur));
    std::vector<double> kernel;
    for (int i = -reach; i <= reach; ++i) kernel.push_back(std::exp(-i * i / (2 * blur * blur)));
    double total = 0;
    for (const double weight : kernel) total += weight;
    // A row and then a column at a time.
    for (const bool rows : {true, false}) {
        std::vector<double> blurred(seen.size());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                double sum = 0;
                for (int i = -reach; i <= reach; ++i) {
                    const int at = std::clamp((rows ? x : y) + i, 0, (rows ? width : height) - 1);
                    sum += kernel[std::size_t(i + reach)] * seen[std::size_t(rows ? y * width + at : at * width + x)];
                }
                blurred[std::size_t(y * width + x)] = sum / total;
            }
        }
        seen = std::move(blurred);
    }
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 6);
    Frame frame{width, height, std::vector<std::uint8_t>(seen.size())};
    // A dim room: the paper is grey and the ink not quite black.
    for (std::size_t i = 0; i < seen.size(); ++i)
        frame.grey[i] = std::uint8_t(std::clamp(25 + seen[i] * 0.8 + noise(random), 0.0, 255.0));
    return frame;
}

TEST(PrintedPage, EachCodeReadsFromAPhotoFromAfarAndOutOfFocus) {
    for (const char* folder : {"", "vi/"}) {
        for (const std::string& name : pages) {
            const Frame page = platform::PictureCamera::load(pageFile(folder, name));
            ASSERT_FALSE(page.isEmpty()) << folder << name;
            const std::string sharp = platform::desktop::readQrCode(photoOf(page, 300, 0.5, 1));
            EXPECT_THAT(sharp, testing::StartsWith("https://link.zumbo.example/")) << folder << name;
            // The code 160 pixels wide, 5 of them a module, which the blur spreads over 3 or 4.
            for (unsigned seed = 1; seed <= 2; ++seed) {
                EXPECT_EQ(platform::desktop::readQrCode(photoOf(page, 160, 1.5, seed)), sharp) << folder << name;
            }
        }
    }
}

TEST(PrintedPage, PrintedAtItsFullSizeItIsA4) {
    for (const char* folder : {"", "vi/"}) {
        for (const std::string& name : pages) {
            const std::string png = engine::files::read(pageFile(folder, name)).value_or("");
            const auto at = png.find("pHYs");
            ASSERT_NE(at, std::string::npos) << folder << name;
            const auto number = [&](std::size_t offset) {
                std::uint32_t value = 0;
                for (std::size_t i = 0; i < 4; ++i) value = value << 8 | std::uint8_t(png[at + offset + i]);
                return value;
            };
            // Dots a metre, across and down, and the unit: the metre.
            EXPECT_EQ(number(4), 5906u) << folder << name;
            EXPECT_EQ(number(8), 5906u) << folder << name;
            EXPECT_EQ(png[at + 12], 1);
            const Frame page = platform::PictureCamera::load(pageFile(folder, name));
            EXPECT_NEAR(page.width * 1000.0 / number(4), 210, 0.5);
            EXPECT_NEAR(page.height * 1000.0 / number(8), 297, 0.5);
        }
    }
}

}  // namespace
