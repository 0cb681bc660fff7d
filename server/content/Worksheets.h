#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace httplib {
class Server;
class Response;
}  // namespace httplib

namespace server {

/// The printed worksheet books that zumbo-pack wrote: the short links on their pages, the archives of the pages and
/// of their films, and the printable pages. Read at the first request; any thread may ask.
class Worksheets {
public:
    /// Where the worksheet links that short links stand for point. The app's default site is the same.
    static constexpr std::string_view kSite = "http://zumbo.example/";

    explicit Worksheets(std::filesystem::path contentFolder) : _folder(std::move(contentFolder)) {}

    /// The worksheet link that a short link stands for, by the last piece of its path; none when it is unknown.
    std::optional<std::string> resolve(std::string_view shortLink);
    /// The file of a page's or a film's archive; none when the id is unknown.
    std::optional<std::filesystem::path> archiveOf(std::int64_t id);

    /// The workbook and the printable pages of a language: Vietnamese where `lang` begins with "vi", as the app's
    /// requests send it, and else English.
    std::filesystem::path workbook(std::string_view lang) const { return printedIn(lang) / "workbook.zip"; }
    std::filesystem::path printable(const std::string& name, std::string_view lang) const {
        return printedIn(lang) / name;
    }

private:
    struct Books {
        std::map<std::string, std::string, std::less<>> linksByShort;
        std::map<std::int64_t, std::string> archivesById;
    };
    const Books& books();
    std::filesystem::path printedIn(std::string_view lang) const {
        return lang.starts_with("vi") ? _folder / "worksheets" / "vi" : _folder / "worksheets";
    }

    std::filesystem::path _folder;
    std::mutex _mutex;
    std::optional<Books> _books;
};

/// Answers short links at /links/resolve, and serves the archives of pages and films by id, as the lesson-archive
/// and development archive hosts do, the workbook and the printable pages. `send` streams a file, or answers 404.
void mountWorksheets(httplib::Server& http, Worksheets& worksheets,
                     void (*send)(const std::filesystem::path&, const char* type, httplib::Response&));

}  // namespace server
