#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Service.h"

namespace Velloran {

/// Finds the game's files by a path without extension, such as "Levels/level_001". A path that would leave the assets
/// folder finds nothing. Nothing is logged here; a missing asset means something different to each caller.
class Assets : public Service<Assets> {
public:
    /// The file's name on disk. The extension includes its dot.
    static std::optional<std::string> Locate(std::string_view path, std::string_view extension);
    static std::optional<std::string> Read(std::string_view path, std::string_view extension);
    /// The paths of the assets of one kind in a folder and below it, sorted.
    static std::vector<std::string> List(std::string_view folder, std::string_view extension);

    /// The first folder that has an asset gives it.
    explicit Assets(std::vector<std::string> assetFolders) : folders(std::move(assetFolders)) {}

private:
    std::vector<std::string> folders;
};

} // namespace Velloran
