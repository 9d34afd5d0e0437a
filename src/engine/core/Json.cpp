/*
 * Reads JSON assets through handles that point into one shared, parsed document. LoadObject checks
 * the size before it reads and parses, and accepts only an object at the top. Indexing and Items
 * then hand out further handles that share ownership of that document, and the typed getters test
 * the type before they convert.
 */
#include "engine/core/Json.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace Velloran {
namespace {

// The library parses and frees without recursion, but copies with it: values are only ever pointed at, so that no
// depth of nesting can overflow the stack.
using Value = nlohmann::json;

// A null handle reads as JSON null, so lookups can be chained through absent members.
const Value& Read(const std::shared_ptr<const void>& value) {
    static const Value missing;
    return value ? *static_cast<const Value*>(value.get()) : missing;
}

bool IsOversized(std::string_view path) {
    const auto file = Assets::Locate(path, ".json");
    std::error_code error;
    // On failure file_size returns the largest value, which would pass for oversized. The error is
    // tested last because the call has to set it first.
    return file && std::filesystem::file_size(*file, error) > Json::MaxFileSize && !error;
}

} // namespace

std::optional<Json> Json::LoadObject(std::string_view path) {
    if (IsOversized(path)) {
        Log::Error("'{}' is too large: more than {} bytes", path, MaxFileSize);
        return std::nullopt;
    }
    const auto text = Assets::Read(path, ".json");
    if (!text) return std::nullopt;

    std::string reason;
    try {
        auto document = std::make_shared<const Value>(Value::parse(*text));
        if (document->is_object()) return Json(std::move(document));
        reason = fmt::format("found {}", document->type_name());
    } catch (const Value::exception& error) {
        reason = error.what();
    }
    // The parser quotes the text that it stumbled on, however long that is.
    Log::Error("'{}' is not a JSON object: {:.300}", path, reason);
    return std::nullopt;
}

Json Json::operator[](std::string_view key) const {
    const Value& object = Read(value);
    // On anything but an object, find returns end, so indexing a number or a list gives a missing
    // value.
    const auto member = object.find(key);
    // The new pointer shares ownership of the document but points at the member, so it stays valid
    // after the parent handle is gone.
    return member == object.end() ? Json(nullptr) : Json({value, &*member});
}

bool Json::IsNull() const {
    return Read(value).is_null();
}

int Json::Int(int defaultValue) const {
    if (!Read(value).is_number()) return defaultValue;
    const auto number = Read(value).get<double>();
    const int whole = TruncateToInt(number);
    // 2.5 truncates to 2 and 3000000000 stops at 2147483647; neither equals the number read, so
    // both give the default, while 4.0 gives 4.
    return whole == number ? whole : defaultValue;
}

float Json::Float(float defaultValue) const {
    if (!Read(value).is_number()) return defaultValue;
    const auto number = Read(value).get<double>();
    // A double such as 1e39 does not fit in a float and gives the default.
    return std::abs(number) <= std::numeric_limits<float>::max() ? static_cast<float>(number) : defaultValue;
}

bool Json::Bool(bool defaultValue) const {
    return Read(value).is_boolean() ? Read(value).get<bool>() : defaultValue;
}

std::string Json::Text(std::string_view defaultValue) const {
    return Read(value).is_string() ? Read(value).get<std::string>() : std::string(defaultValue);
}

std::vector<Json> Json::Items() const {
    std::vector<Json> items;
    if (!Read(value).is_array()) return items;
    for (const Value& item : Read(value)) items.push_back(Json({value, &item}));
    return items;
}

std::vector<std::string> Json::Texts() const {
    return List([](const Json& item) { return item.Text(); });
}

} // namespace Velloran
