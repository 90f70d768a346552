/*
 * Gives a test a folder of its own that goes away with the object, and small helpers to write,
 * read and list files.
 */
#pragma once

#include "support/uuid.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace quillora::fakes {

class TemporaryFolder {
public:
    TemporaryFolder() { std::filesystem::create_directory(path); }
    // A copy would name the same folder and remove it while the other still used it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() { std::filesystem::remove_all(path); }

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("quillora-test-" + random_uuid());
};

inline std::string read_file(const std::filesystem::path& path) {
    std::ostringstream content;
    // A file that can't be opened reads as an empty text, just like an empty file.
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

inline void write_file(const std::filesystem::path& path, std::string_view content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

inline std::set<std::string> names_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    // Not recursive: subfolders are listed by name, but not their content.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

} // namespace quillora::fakes
