/*
 * Runs a real server on a content folder written afresh for each test, and asks it over HTTP for
 * short links, archives, pictures and workbooks. The constructor writes the index and the files
 * before it starts the server on them. Each served file holds its own distinct text, so a body
 * tells which file an address led to.
 */
#include "server/content/Worksheets.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <fstream>

#include "engine/Driver.h"
#include "server/Server.h"

namespace fs = std::filesystem;

namespace {

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// A server whose course has one book: a page with a film, and a cover.
class WorksheetServer : public testing::Test {
protected:
    WorksheetServer() {
        const fs::path content = folder.path() + "content";
        write(content / "catalogue.json", "{}");
        write(content / "worksheets.json", R"({
            "pages": [{"id": 123456789, "short": "wsv1k2", "link": "appworksheet?page=2&activity_id=123456789",
                       "archive": "worksheet-k-2_abc.zip"}],
            "covers": [{"short": "wsv1kcover", "link": "appworksheet?grade=k"}],
            "films": [{"id": 987654321, "archive": "intro-make-ten_def.zip"}]})");
        write(content / "archives/worksheet-k-2_abc.zip", "page");
        write(content / "archives/intro-make-ten_def.zip", "film");
        write(content / "worksheets/worksheet-k-2.png", "picture");
        write(content / "worksheets/vi/worksheet-k-2.png", "bức tranh");
        write(content / "worksheets/vi/workbook.zip", "sách bài tập");
        server.emplace(server::Options{.dataDir = folder.path() + "data", .contentDir = content});
    }
    httplib::Result get(const std::string& path) { return httplib::Client(server->url()).Get(path); }

    // Declared before the server, so the server is destroyed first and its files outlast it. The
    // server is optional so that it can be built after the files are written.
    engine::TemporaryFolder folder;
    std::optional<server::Server> server;
};

TEST_F(WorksheetServer, AnswersShortLinksByTheLastPieceOfTheirPath) {
    const std::pair<std::string, std::string> cases[] = {
        {"https://link.zumbo.example/wsv1k2", "http://zumbo.example/appworksheet?page=2&activity_id=123456789"},
        {"https%3A%2F%2Fother.example%2Fwsv1kcover%3Fx%3D1", "http://zumbo.example/appworksheet?grade=k"},
        {"https://link.zumbo.example/wsv1k9", ""},
        {"https://link.zumbo.example/", ""},
        {"", ""},
    };
    for (const auto& [link, resolved] : cases) {
        const auto result = get("/links/resolve?link=" + link);
        ASSERT_TRUE(result) << link;
        EXPECT_EQ(result->status, resolved.empty() ? 404 : 200) << link;
        EXPECT_EQ(result->body, R"({"link":")" + resolved + R"("})") << link;
    }
}

TEST_F(WorksheetServer, ServesTheArchivesOfPagesAndFilmsByIdAndNothingElse) {
    // An empty body marks a 404. Both "_hd" and "_hdr" give a page, while "_sd" gives none, and a
    // film's folder and file must name the same id. "vi-VN" picks the folder "vi", and "en-US",
    // which has no folder, falls back on the plain picture. A language with a path behind it still
    // gives only the "vi" picture. The workbook exists in "vi" alone, so without a language there
    // is nothing to serve.
    const std::pair<std::string, std::string> cases[] = {
        {"/live/lesson/zip/ac_123456789_hd.zip", "page"},
        {"/live/lesson/zip/ac_123456789_hdr.zip", "page"},
        {"/platform/zip/ac_987654321/ac_987654321_hd.zip", "film"},
        {"/worksheets/worksheet-k-2.png", "picture"},
        {"/worksheets/worksheet-k-2.png?lang=en-US", "picture"},
        {"/worksheets/worksheet-k-2.png?lang=vi-VN", "bức tranh"},
        {"/live/workbook/workbook.zip?lang=vi-VN", "sách bài tập"},
        {"/upload/app/ebook/workbook.zip?lang=vi-VN", "sách bài tập"},
        {"/worksheets/worksheet-k-2.png?lang=vi%2F..%2F..%2Fcatalogue.json", "bức tranh"},
        {"/live/lesson/zip/ac_5_hd.zip", ""},
        {"/live/lesson/zip/ac_123456789_sd.zip", ""},
        {"/platform/zip/ac_987654321/ac_123456789_hd.zip", ""},
        {"/live/workbook/workbook.zip", ""},
        {"/worksheets/..%2Fcatalogue.json", ""},
    };
    for (const auto& [path, body] : cases) {
        const auto result = get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, body.empty() ? 404 : 200) << path;
        // A refusal is judged by its status alone, whatever its body says.
        if (!body.empty()) {
            EXPECT_EQ(result->body, body) << path;
        }
    }
}

}  // namespace
