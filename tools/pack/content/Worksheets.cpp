#include "tools/pack/content/Worksheets.h"

#include <fmt/format.h>
#include <zlib.h>

#include <array>
#include <map>

#include "platform/desktop/QrCode.h"
#include "tools/pack/content/Activity.h"

namespace pack::content {
namespace {

/// Short links are printed under the default prefix, which the built-in server answers.
constexpr std::string_view printedLinkPrefix = "https://link.zumbo.example/";
constexpr int canvasWidth = 1000;
constexpr int canvasHeight = 600;
/// A page of A4 at 150 dots an inch.
constexpr int pageDotsPerInch = 150;
constexpr int pageWidth = 1240;
constexpr int pageHeight = 1754;
constexpr int codeSize = 360;

/// The code as one SVG path of its dark modules, in a square of `size` with a quiet zone of four modules.
std::string codeSvg(const std::string& text, int x, int y, int size) {
    const auto modules = platform::desktop::makeQrCode(text);
    const int side = int(modules.size()) + 8;
    std::string path;
    for (std::size_t row = 0; row < modules.size(); ++row) {
        for (std::size_t column = 0; column < modules[row].size(); ++column) {
            if (modules[row][column]) path += fmt::format("M{} {}h1v1h-1z", column + 4, row + 4);
        }
    }
    return fmt::format(
        "<svg x='{}' y='{}' width='{}' height='{}' viewBox='0 0 {} {}' shape-rendering='crispEdges'>"
        "<rect width='{}' height='{}' fill='white'/><path d='{}' fill='black'/></svg>",
        x, y, size, size, side, side, side, side, path);
}

/// The PNG with its resolution, in a pHYs chunk after its header, so that printed at 100% it has the size that it
/// was drawn for.
Bytes withResolution(const Bytes& png, int dotsPerInch) {
    // The signature, then the header's length, type, 13 bytes and check.
    constexpr std::size_t afterHeader = 8 + 4 + 4 + 13 + 4;
    if (png.size() < afterHeader || png.compare(12, 4, "IHDR") != 0) return png;
    const auto bigEndian = [](std::uint32_t value) {
        return std::array<char, 4>{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    };
    // Dots a metre, the unit given by the last byte.
    const auto perMetre = bigEndian(std::uint32_t(std::lround(dotsPerInch / 0.0254)));
    std::string chunk = "pHYs";
    chunk.append(perMetre.data(), 4).append(perMetre.data(), 4).push_back('\1');
    const auto check =
        bigEndian(std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), uInt(chunk.size()))));
    const auto length = bigEndian(9);
    return png.substr(0, afterHeader) + std::string(length.data(), 4) + chunk + std::string(check.data(), 4) +
           png.substr(afterHeader);
}

Json drawing(const Json& layers, const Json& extra = Json()) {
    Json all = Json::array({Json::object({{"fill", "white"}})});
    for (const Json& layer : layers.items()) all.push(layer);
    if (!extra.isNull()) {
        for (const Json& layer : extra.items()) all.push(layer);
    }
    return Json::object({{"size", Json::array({canvasWidth, canvasHeight})}, {"layers", all}});
}

Json text(const std::string& words, int fontSize, int y, int height, const char* font = "bold") {
    return Json::object({{"text", words},
                         {"fontSize", fontSize},
                         {"font", font},
                         {"color", "ink"},
                         {"at", Json::array({pageWidth / 2, y})},
                         {"size", Json::array({pageWidth - 160, height})}});
}

/// A printed text in the language of a page: the English as written, or its Vietnamese.
using Wording = std::function<std::string(const Json& english)>;

/// What a parent prints: the title, the task, the drawing and the code. The title is the one that the page's screen
/// shows.
Json printable(const Json& book, const Json& page, int number, const std::string& link, const Wording& words,
               const std::string& title) {
    const Json pageNumber = Json(fmt::format("Page {}", number)).from(page.origin());
    const Json scanning = Json(
                              "Scan the code with Zumbo Math\nto hear the question, see the answer\n"
                              "and play the lessons.")
                              .from(page.origin());
    return Json::object(
        {{"size", Json::array({pageWidth, pageHeight})},
         {"layers",
          Json::array(
              {Json::object({{"fill", "white"}}),
               text(fmt::format("{} · {}", words(book.at("title")), words(pageNumber)), 36, 90, 60, "semibold"),
               text(title, 72, 200, 110), text(words(page.at("subtitle")), 44, 320, 80, "medium"),
               Json::object({{"picture", drawing(page.at("drawing"))},
                             {"at", Json::array({pageWidth / 2, 760})},
                             {"size", Json::array({canvasWidth + 40, canvasHeight + 40})}}),
               Json::object(
                   {{"svg", codeSvg(link, pageWidth - 100 - codeSize, pageHeight - 130 - codeSize, codeSize)}}),
               Json::object({{"text", words(scanning)},
                             {"fontSize", 40},
                             {"font", "medium"},
                             {"color", "ink"},
                             {"at", Json::array({(pageWidth - codeSize - 100) / 2, pageHeight - 130 - codeSize / 2})},
                             {"size", Json::array({pageWidth - codeSize - 260, 200})}})})}});
}

}  // namespace

Json addWorksheets(const Json& books, Packer& packer, const Sources& sources, Bundle& served,
                   const CourseLinks& course) {
    Json pages = Json::array();
    Json covers = Json::array();
    Json films = Json::array();
    // The pages are printed in both languages, the Vietnamese in a folder "vi/"; a text with no Vietnamese yet is
    // printed in English, and listed among the untranslated.
    const std::pair<std::string, Wording> languages[2] = {
        {"", [](const Json& english) { return english.string(); }},
        {"vi/", [&sources](const Json& english) { return sources.vietnamese.of(english).value_or(english.string()); }}};
    // Every printable page of a language in one archive, for a parent to print the books at once.
    std::map<std::string, Bundle> workbooks;
    for (const auto& [bookName, book] : books.members()) {
        book.allowOnly({"grade", "cover", "title", "pages"});
        covers.push(Json::object({{"short", book.at("cover")}, {"link", "appworksheet?grade=" + bookName}}));
        for (const auto& [number, page] : book.at("pages").members()) {
            page.allowOnly({"short", "title", "subtitle", "question", "lessons", "drawing", "answer"});
            const std::string name = fmt::format("worksheet-{}-{}", bookName, number);
            const int id = course.pageId(name, page);
            const int pageNumber = std::stoi(number);

            Json data = Json::array();
            for (const Json& pair : page.at("lessons").items()) {
                if (!pair.isArray() || pair.items().size() != 2) pair.fail("a page's lesson is [lesson, film]");
                // The app plays every film of a page as the lesson intro of game 171.
                const Json& filmName = pair.items()[1];
                const Json type = resolveActivity(sources.activities.find(filmName), sources.activities)["type"];
                if (type.text() != "IntroQuiz") filmName.fail("a page's film must be an intro of the type IntroQuiz");
                const Json film = course.activity(pair.items()[1]);
                films.push(film);
                data.push(
                    Json::object({{"level_id", course.lessonId(pair.items()[0])}, {"guided_video_id", film.at("id")}}));
            }
            const Json config = Json::object({{"data", data},
                                              {"grade", book.at("grade")},
                                              {"page", pageNumber},
                                              {"title", page.at("title")},
                                              {"subtitle", page.at("subtitle")},
                                              {"anh_dap_an", Json::array({"answer"})},
                                              {"audio_cauhoi", Json::array({"question"})}});
            const Json items =
                Json::array({Json::object({{"id", "question"}, {"name", page.at("question")}}),
                             Json::object({{"id", "answer"},
                                           {"name", "the answer"},
                                           {"picture", drawing(page.at("drawing"), page.at("answer"))}})});
            const Json definition =
                Json::object({{"config", config}, {"texts", Json::array({"title", "subtitle"})}, {"items", items}})
                    .from(page.origin());
            const std::string archive =
                course.archive(name, activityFiles(definition, packer, sources).zip(page.origin()));

            const std::string query =
                fmt::format("appworksheet?version=1&page={}&grade={}&activity_id={}", pageNumber, bookName, id);
            const std::string shortLink = page.at("short").string();
            // The page's screen is headed by the skill of its first lesson, and the printed page with it.
            const Json& lessons = page.at("lessons");
            const auto skill = lessons.items().empty() ? std::array<std::string, 2>{}
                                                       : course.skillName(lessons.items().front().items()[0]);
            for (std::size_t language = 0; language < std::size(languages); ++language) {
                const auto& [folder, words] = languages[language];
                const std::string title = skill[language].empty() ? words(page.at("title")) : skill[language];
                const Product picture(
                    fmt::format("print-resolution 1 {}", pageDotsPerInch), page.origin(),
                    [](const std::vector<Bytes>& inputs) { return withResolution(inputs[0], pageDotsPerInch); },
                    {packer.picture(
                        printable(book, page, pageNumber, std::string(printedLinkPrefix) + shortLink, words, title),
                        1)});
                served.add(fmt::format("worksheets/{}{}.png", folder, name), picture);
                workbooks[folder].add(fmt::format("{}.png", name), picture);
            }
            pages.push(Json::object(
                {{"id", id}, {"name", name}, {"short", shortLink}, {"link", query}, {"archive", archive}}));
        }
    }
    for (const auto& [folder, workbook] : workbooks)
        served.add(fmt::format("worksheets/{}workbook.zip", folder), workbook.zip());
    return Json::object({{"pages", pages}, {"covers", covers}, {"films", films}});
}

}  // namespace pack::content
