/*
 * Answers worksheet requests from an index that is parsed once, on the first lookup, into one map
 * from short links to links and one from ids to archive names. The lookups share that index under
 * one mutex. The routes take an id, a name or a language out of the request, have it turned into a
 * path, and leave the sending to `send`.
 */
#include "server/content/Worksheets.h"

#include <fmt/format.h>
#include <httplib.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

#include "server/call/Json.h"

namespace fs = std::filesystem;

namespace server {
namespace {

// A file that cannot be opened gives an empty text, which then fails to parse and so counts as a
// course without worksheets.
std::string textOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isString(const rapidjson::Value& value, const char* key) {
    return value.IsObject() && value.HasMember(key) && value[key].IsString();
}

}  // namespace

// The caller holds _mutex. Even an empty result is kept, so the file is not read again while this
// object lives, and the returned reference stays valid.
const Worksheets::Books& Worksheets::books() {
    if (_books) return *_books;
    Books books;
    rapidjson::Document document;
    // A course packed without worksheets has none; that is no fault of a request.
    document.Parse(textOf(_folder / "worksheets.json").c_str());
    if (!document.HasParseError() && document.IsObject()) {
        for (const char* list : {"pages", "covers"}) {
            if (!document.HasMember(list) || !document[list].IsArray()) continue;
            for (const auto& entry : document[list].GetArray()) {
                // Entries without both texts are passed over. emplace keeps the first of two
                // entries with the same short link.
                if (isString(entry, "short") && isString(entry, "link"))
                    books.linksByShort.emplace(entry["short"].GetString(), entry["link"].GetString());
            }
        }
        for (const char* list : {"pages", "films"}) {
            if (!document.HasMember(list) || !document[list].IsArray()) continue;
            for (const auto& entry : document[list].GetArray()) {
                if (isString(entry, "archive") && entry.HasMember("id") && entry["id"].IsInt64())
                    books.archivesById.emplace(entry["id"].GetInt64(), entry["archive"].GetString());
            }
        }
    }
    return *(_books = std::move(books));
}

std::optional<std::string> Worksheets::resolve(std::string_view shortLink) {
    // "a/b/c7?x=1" is cut to "a/b/c7" and then to "c7". Without a "/", rfind gives npos, and npos
    // + 1 is 0, so the whole text is kept.
    const std::string_view path = shortLink.substr(0, shortLink.find_first_of("?#"));
    const std::string_view last = path.substr(path.rfind('/') + 1);
    const std::scoped_lock lock(_mutex);
    const auto& links = books().linksByShort;
    const auto found = links.find(last);
    if (last.empty() || found == links.end()) return std::nullopt;
    return std::string(kSite) + found->second;
}

std::optional<fs::path> Worksheets::archiveOf(std::int64_t id) {
    const std::scoped_lock lock(_mutex);
    const auto& archives = books().archivesById;
    const auto found = archives.find(id);
    if (found == archives.end()) return std::nullopt;
    return _folder / "archives" / found->second;
}

void mountWorksheets(httplib::Server& http, Worksheets& worksheets,
                     void (*send)(const fs::path&, const char* type, httplib::Response&)) {
    // The handlers hold a reference to `worksheets`, which must therefore outlive the server's use
    // of them.
    http.Get("/links/resolve", [&worksheets](const httplib::Request& request, httplib::Response& response) {
        const auto link = worksheets.resolve(request.get_param_value("link"));
        if (!link) response.status = 404;
        response.set_content(Json::object({{"link", link.value_or("")}}).text(), "application/json");
    });
    const auto byId = [&worksheets, send](const httplib::Request& request, httplib::Response& response) {
        const std::string digits = request.matches[1].str();
        // The patterns let through one to nine digits, so stoll can neither fail nor overflow.
        const auto archive = worksheets.archiveOf(std::stoll(digits));
        if (!archive) {
            response.status = 404;
            return;
        }
        send(*archive, "application/zip", response);
    };
    // Nine digits at most: every id of the course has nine.
    http.Get(R"(/live/lesson/zip/ac_(\d{1,9})_(?:hd|hdr)\.zip)", byId);
    // \1 makes the file repeat its folder's id: ac_12/ac_12_hd.zip matches, and ac_12/ac_13_hd.zip
    // does not.
    http.Get(R"(/platform/zip/ac_(\d{1,9})/ac_\1_(?:hd|hdr)\.zip)", byId);
    // The scan screen asks for the workbook by the first address, and the grown-ups' menu by the second.
    const auto workbook = [&worksheets, send](const httplib::Request& request, httplib::Response& response) {
        send(worksheets.workbook(request.get_param_value("lang")), "application/zip", response);
    };
    http.Get("/live/workbook/workbook.zip", workbook);
    http.Get("/upload/app/ebook/workbook.zip", workbook);
    // The pattern admits no "/" in the name, so it stays a single file name within the language's
    // folder.
    http.Get(R"(/worksheets/(worksheet-[a-z0-9]{1,8}-\d{1,3}\.png))",
             [&worksheets, send](const httplib::Request& request, httplib::Response& response) {
                 send(worksheets.printable(request.matches[1].str(), request.get_param_value("lang")), "image/png",
                      response);
             });
}

}  // namespace server
