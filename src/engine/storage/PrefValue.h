#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace Velloran {

/// The empty alternative stands for whatever else was put in the file by hand; it reads as every type's default.
using PrefValue = std::variant<std::monostate, int, float, std::string>;
using PrefValues = std::map<std::string, PrefValue, std::less<>>;
using PrefKeys = std::set<std::string, std::less<>>;

} // namespace Velloran
