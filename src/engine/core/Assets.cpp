/*
 * Resolves asset paths against a list of root folders, tried in order. `Read` goes through
 * `Locate`, so both settle on the same file, while `List` merges what it finds in all roots. Paths
 * are checked before the disk is touched.
 */
#include "engine/core/Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace Velloran {
namespace {

namespace fs = std::filesystem;

bool StaysInside(std::string_view path) {
    // The system would take a zero byte as the end of the name, dropping the extension with the
    // rest.
    if (path.find('\0') != std::string_view::npos) return false;
    const fs::path parts(path);
    return parts.is_relative() && std::ranges::none_of(parts, [](const fs::path& part) { return part == ".."; });
}

} // namespace

std::optional<std::string> Assets::Locate(std::string_view path, std::string_view extension) {
    if (!StaysInside(path)) return std::nullopt;
    for (const std::string& folder : Get().folders) {
        // The extension is appended as text, so "v1.2" becomes "v1.2.ogg" and keeps its own dot.
        const fs::path file = fs::path(folder) / path += extension;
        std::error_code ignored;
        if (fs::is_regular_file(file, ignored)) return file.string();
    }
    return std::nullopt;
}

std::optional<std::string> Assets::Read(std::string_view path, std::string_view extension) {
    const auto file = Locate(path, extension);
    if (!file) return std::nullopt;
    const std::ifstream stream(*file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream contents;
    contents << stream.rdbuf();
    return std::move(contents).str();
}

std::vector<std::string> Assets::List(std::string_view folder, std::string_view extension) {
    if (!StaysInside(folder)) return {};
    std::set<std::string> paths;
    for (const std::string& root : Get().folders) {
        std::error_code error;
        // A root without this folder sets `error`, which skips the loop and moves on to the next
        // root.
        fs::recursive_directory_iterator entry(fs::path(root) / folder, error);
        for (; !error && entry != fs::end(entry); entry.increment(error)) {
            if (entry->path().extension() != extension) continue;
            // Relative to the root, not to `folder`, so that the result can be given to `Read` as
            // it is.
            paths.insert(entry->path().lexically_relative(root).replace_extension().generic_string());
        }
    }
    return {paths.begin(), paths.end()};
}

} // namespace Velloran
