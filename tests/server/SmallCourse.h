#pragma once

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "server/content/Zip.h"

inline std::string contentsOf(const std::filesystem::path& file) {
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

/// The code in the last message of a server's outbox that holds one. A message ends in a blank line.
inline std::string lastCodeIn(const std::filesystem::path& outbox) {
    static const std::regex message("\n[^\n0-9]*([0-9]{4})[^\n]*\n\n");
    const std::string text = contentsOf(outbox);
    // A message at a time from the end, each with the line's end before it: a long test's outbox holds thousands.
    for (std::size_t end = text.size(); end > 2;) {
        const std::size_t before = text.rfind("\n\n", end - 3);
        const std::size_t start = before == std::string::npos ? 0 : before + 1;
        std::string code;
        for (auto found = std::sregex_iterator(text.begin() + start, text.begin() + end, message);
             found != std::sregex_iterator(); ++found) {
            code = (*found)[1];
        }
        if (!code.empty() || start == 0) return code;
        end = start + 1;
    }
    return "";
}

/// Writes a content folder with one grade, one skill, lesson 7 and a second lesson of the given id.
inline void writeSmallCourse(const std::filesystem::path& folder, int secondLessonId = 8) {
    std::filesystem::create_directories(folder / "archives");
    for (const std::string name : {"count", "intro", "game_12", "common"}) {
        std::ofstream(folder / "archives" / (name + ".zip")) << server::zipOneFile("config.json", name);
    }
    std::ofstream(folder / "catalogue.json") << R"({
        "common_resource": "common.zip",
        "games": [{"id": 1001, "name": "CountAndAnswer"}, {"id": 12, "name": "Balloons", "archive": "game_12.zip"}],
        "grades": [{"id": 295, "name": "Pre-K", "skills": [{"id": 101, "name": "Counting", "lessons": [
            {"id": 7, "title": "Count to 3", "parts": [
                {"activities": []},
                {"is_random": true, "activities": [
                    {"id": 5, "name": "fruit", "game_id": 1001, "quantity": 2, "archive": "count.zip",
                     "tutorial": {"id": 900, "game_id": 1002, "archive": "intro.zip", "status": true}}]}]},
            {"title": "Count to 5", "id": )" << secondLessonId
                                             << "}]}]}]}";
}
