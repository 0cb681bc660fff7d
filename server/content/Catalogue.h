#pragma once

#include "server/call/Json.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

namespace server {

/// The packed course, in the shapes that the app asks for. It is read at the first request, not at start-up.
class Catalogue {
public:
    /// Archives are served below this path. The app gets addresses without a host, so that the ones it stores stay
    /// good when the server comes back on another port.
    static constexpr std::string_view kArchivePath = "/archives/";

    struct Course {
        /// Of the catalogue's text: the same course has the same one.
        int checksum = 0;
        Json categories;
        Json games;
        Json lessons;
        std::optional<Json> commonResource;
        std::map<std::int64_t, Json> partsByLesson;

        /// The developer test screens' view of the course: a tree of grades ("L1 Pre-K"), their skills and, as the
        /// skills' units, the lessons, each unit with the flat list of its activities under the unit's id.
        Json developerCategories;
        std::map<std::int64_t, Json> activitiesByUnit;
    };

    explicit Catalogue(std::filesystem::path folder) : _folder(std::move(folder)) {}

    /// Throws std::runtime_error when the catalogue is missing or damaged.
    const Course& course();

    std::filesystem::path archiveFolder() const { return _folder / "archives"; }

private:
    std::filesystem::path _folder;
    std::optional<Course> _course;
};

}  // namespace server
